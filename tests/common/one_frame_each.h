#pragma once
// A script cut into commands of one frame each, so that a test can look at the
// game between any two frames: a wait as single frames, a tap as its down and
// its up, a rub as its moves. A drag stays whole: its moves are the host's to
// place, along the line. Each command carries the comment line that heads
// its section (the first line of a comment that follows a command or a blank
// line), which is how a playthrough names its steps.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace leveltest {

struct OneFrame {
    std::string section;  // e.g. "# z1: rub the ice on the five swellings (128 rubs each)."
    std::string command;  // down, move, up, cancel, key, drag or "frames 1"
    std::string line;     // the script line it is part of, e.g. "tap 440 701"
};

inline std::vector<OneFrame> oneFrameEach(const std::string& script) {
    std::vector<OneFrame> out;
    std::istringstream lines(script);
    std::string line, section;
    bool inComment = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) {
            inComment = false;
            continue;
        }
        if (command[0] == '#') {
            if (!inComment) section = line;
            inComment = true;
            continue;
        }
        inComment = false;
        auto add = [&](const std::string& one) { out.push_back({section, one, line}); };
        if (command == "wait" || command == "frames") {
            double amount = 0;
            words >> amount;
            for (long n = command == "wait" ? std::lround(amount * 60) : std::lround(amount); n > 0; --n)
                add("frames 1");
        } else if (command == "tap") {
            std::string x, y;
            words >> x >> y;
            add("down " + x + " " + y);
            add("up " + x + " " + y);
        } else if (command == "rub") {
            float x = 0, y = 0;
            int n = 0;
            words >> x >> y >> n;
            for (int k = 0; k < n; ++k) {
                std::ostringstream move;
                move << "move " << (k % 2 == 0 ? x - 2 : x + 2) << ' ' << y;
                add(move.str());
            }
        } else {
            add(line);
        }
    }
    return out;
}

}  // namespace leveltest
