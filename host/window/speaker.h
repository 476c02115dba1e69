#pragma once
// Speaks texts aloud through the espeak-ng program, one at a time: a new text
// or a stop cuts off the one being spoken, as the activity's speech does. When
// the program is missing, or has no sound device, nothing is heard and nothing
// is reported: speech is a nicety of the window, not part of the game.
#include <string>
#include <sys/types.h>

namespace window {

class Speaker {
public:
    explicit Speaker(std::string program = "espeak-ng");
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void say(const std::string& text);
    void stop();
    // Collects a voice that has finished by itself.
    void reap();
    // The voice speaking now, or 0.
    pid_t speaking() const { return pid_; }

private:
    std::string program_;
    pid_t pid_ = 0;
};

}  // namespace window
