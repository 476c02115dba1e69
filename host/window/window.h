#pragma once
// The desktop window the frames are shown in: an SDL2 window, of the frame's size
// at first, whose own pixels the frame is copied into. The copy, not a GL
// texture: with no graphics card, a GL view is drawn in software at several
// times the cost. The window can be resized and maximised: the frame is then
// scaled to fill it with its shape kept (see fit.h).
#include <memory>
#include <string>

#include "engine/types.h"

struct SDL_Window;
union SDL_Event;

namespace render {
class Frame;
}

namespace window {

class Window {
public:
    // Connects to the display. Without one: null, and what is wrong in `why`.
    static std::unique_ptr<Window> connect(std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window, 1024 x 768, resizable and titled `title`; false with
    // `why` on failure.
    bool open(const std::string& title, std::string& why);
    // Its size in pixels as the display gave it.
    engine::Size size() const;
    // Asks for another size, as a window manager's maximise does (the
    // benchmark's way to a large window); size() has it once the display agrees.
    void resize(int width, int height);

    // Shows the frame at the window's size of the moment.
    void show(const render::Frame& frame);
    // The next waiting event, if any.
    bool poll(SDL_Event& event);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
};

}  // namespace window
