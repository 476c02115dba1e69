#include "host/window/window.h"

#include <SDL.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "host/render/frame.h"
#include "host/window/fit.h"

namespace window {

std::unique_ptr<Window> Window::connect(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandSet = wayland && *wayland;
    // Only a desktop's display will do: SDL would otherwise fall back to drawing
    // off screen, where nobody sees the window. A driver the user names in
    // SDL_VIDEODRIVER still wins, unless it too draws off screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandSet ? "x11,wayland" : "x11");
    // SDL would turn SIGINT and SIGTERM into a close of the window; the run
    // handles them (and SIGHUP) itself, the same with or without the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
                               render::kFrameHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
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

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

namespace {

// The two free sides of the window, black as the cleared view.
void fillBars(SDL_Surface* pixels, const FrameFit& fit) {
    const Uint32 black = SDL_MapRGB(pixels->format, 0, 0, 0);
    SDL_Rect bars[2];
    if (fit.width < pixels->w) {
        bars[0] = {0, 0, fit.x, pixels->h};
        bars[1] = {fit.x + fit.width, 0, pixels->w - fit.x - fit.width, pixels->h};
    } else {
        bars[0] = {0, 0, pixels->w, fit.y};
        bars[1] = {0, fit.y + fit.height, pixels->w, pixels->h - fit.y - fit.height};
    }
    SDL_FillRects(pixels, bars, 2, black);
}

}  // namespace

void Window::show(const render::Frame& frame) {
    // After a resize this is a new surface of the new size.
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) return;
    const FrameFit fit = fitFrame(pixels->w, pixels->h);
    if (fit.width <= 0 || fit.height <= 0) return;
    cairo_surface_t* surface = frame.surface();
    cairo_surface_flush(surface);
    // cairo's RGB24 is one native 32-bit word per pixel, x in the top byte.
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (fit.width == render::kFrameWidth && fit.height == render::kFrameHeight) {
        // At the design size, as the window starts: a plain copy.
        auto* to = static_cast<std::uint8_t*>(pixels->pixels) + fit.y * pixels->pitch +
                   fit.x * pixels->format->BytesPerPixel;
        SDL_ConvertPixels(fit.width, fit.height, SDL_PIXELFORMAT_RGB888, data, stride, pixels->format->format, to,
                          pixels->pitch);
    } else if (SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(data, render::kFrameWidth, render::kFrameHeight,
                                                                      32, stride, SDL_PIXELFORMAT_RGB888)) {
        SDL_Rect to{fit.x, fit.y, fit.width, fit.height};
        SDL_BlitScaled(from, nullptr, pixels, &to);
        SDL_FreeSurface(from);
    }
    fillBars(pixels, fit);
    SDL_UpdateWindowSurface(window_);
}

bool Window::poll(SDL_Event& event) { return SDL_PollEvent(&event) == 1; }

}  // namespace window
