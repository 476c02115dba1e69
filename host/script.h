#pragma once
// The script language: one command per line, `#` starts a comment, blank lines
// are ignored. Coordinates are window points (1024 x 768, origin lower left, y up).
//
//   wait S | frames N | down X Y | move X Y | up X Y | cancel X Y | tap X Y
//   drag X1 Y1 X2 Y2 [S] | rub X Y N | key back | key N | background | foreground
//   set KEY bool true|false | set KEY float F | activity on|off | dump | snapshot FILE
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace host {

struct Command {
    enum class Kind {
        Wait, Frames, Down, Move, Up, Cancel, Tap, Drag, Rub, Key,
        Background, Foreground, SetBool, SetFloat, Activity, Dump, Snapshot,
    };
    Kind kind = Kind::Frames;
    std::int64_t count = 0;  // frames to pass (wait, frames), moves (drag, rub)
    engine::Vec2 from;       // the touch point; the start of a drag
    engine::Vec2 to;         // the end of a drag
    int keyCode = 0;
    std::string text;        // stored key (set), file (snapshot)
    bool flag = false;       // set bool's value; activity on
    float value = 0.0f;      // set float's value

    // Touches and keys: refused while the app is in the background.
    bool isInput() const;
};

struct ParsedLine {
    std::optional<Command> command;  // empty for a blank or comment line
    std::string error;               // non-empty: what is wrong with the line
};

ParsedLine parseLine(std::string_view line);

// The frames a `wait S` passes: round(S * 60).
std::int64_t framesForSeconds(double seconds);

}  // namespace host
