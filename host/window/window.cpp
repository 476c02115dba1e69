#include "host/window/window.h"

#include <SDL.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "host/render/frame.h"

namespace window {

std::unique_ptr<Window> Window::connect(std::string& why) {
    // SDL turns Ctrl-C into a close of the window: the app ends and its trace is
    // written, as a person pressing it expects.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandSet = wayland && *wayland;
    // Only a desktop's display will do: SDL would otherwise fall back to drawing
    // off screen, where nobody sees the window. A driver the user names in
    // SDL_VIDEODRIVER still wins, unless it too draws off screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandSet ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if ((!display || !*display) && !waylandSet) {
            why = "--window needs a display, and there is none (DISPLAY is not set)";
        } else {
            why = std::string("--window needs a display, and ") +
                  (display && *display ? "DISPLAY=" + std::string(display) : "WAYLAND_DISPLAY=" + std::string(wayland)) +
                  " cannot be opened (" + SDL_GetError() + ")";
        }
        return nullptr;
    }
    // These draw into memory: a game nobody could see, or end but with Ctrl-C.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "--window needs a display, and there is none (SDL_VIDEODRIVER=" + driver + " shows nothing on screen)";
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window);
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, std::string& why) {
    // Left to itself SDL may back the window's pixels with a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, render::kFrameWidth,
                               render::kFrameHeight, SDL_WINDOW_SHOWN);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        why = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

engine::Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::show(const render::Frame& frame) {
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) return;
    cairo_surface_t* surface = frame.surface();
    cairo_surface_flush(surface);
    // cairo's RGB24 is one native 32-bit word per pixel, x in the top byte.
    const int w = std::min(render::kFrameWidth, pixels->w);
    const int h = std::min(render::kFrameHeight, pixels->h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface), pixels->format->format, pixels->pixels, pixels->pitch);
    showAgain();
}

void Window::showAgain() { SDL_UpdateWindowSurface(window_); }

bool Window::poll(SDL_Event& event) { return SDL_PollEvent(&event) == 1; }

}  // namespace window
