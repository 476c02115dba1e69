#pragma once
// The spoken instruction as a caption over the frame, as the activity's speech
// shows on a desktop: a band near the window's bottom edge with the text in it,
// wrapped to the window's width, for a few seconds of the clock or until the
// next text replaces it.
#include <cstdint>
#include <string>

namespace render {
class Frame;
}

namespace window {

class Caption {
public:
    static constexpr std::int64_t kShownFrames = 4 * 60;

    // An empty text takes the caption down.
    void show(std::string text, std::int64_t nowFrame);
    void hide() { text_.clear(); }
    bool showing(std::int64_t nowFrame) const;
    const std::string& text() const { return text_; }

    // Draws it over the frame while it lasts; otherwise leaves the frame alone.
    void drawOver(render::Frame& frame, std::int64_t nowFrame) const;

private:
    std::string text_;
    std::int64_t from_ = 0;
};

}  // namespace window
