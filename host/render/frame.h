#pragma once
// A drawn frame of the 1024 x 768 window: what the GL view would show on a device.
#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Frame {
public:
    // A black frame, as the view is cleared before anything is drawn.
    Frame();
    ~Frame();
    Frame(Frame&& other) noexcept;
    Frame& operator=(Frame&& other) noexcept;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    cairo_surface_t* surface() const { return surface_; }

    // The pixel covering window point (x, y): origin at the lower left, y up, as
    // in the design space. Outside the window it reads black.
    Rgb at(int x, int y) const;

    bool writePng(const std::string& path, std::string& error) const;

private:
    cairo_surface_t* surface_ = nullptr;
};

class ImageCache;

// Draws the director's current frame: the running scene, or the fade between two.
// Real PNGs are decoded into `images` the first time they are drawn; the
// overload without it decodes them afresh.
Frame drawCurrentFrame(ImageCache& images);
Frame drawCurrentFrame();

}  // namespace render
