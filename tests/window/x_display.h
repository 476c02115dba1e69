#pragma once
// A private X display for one test: an Xvfb server on a display number it picks
// itself (so tests running side by side never share one), gone with the test,
// and what the tests ask of the windows on it.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include <sys/types.h>

#include "host/render/frame.h"

typedef struct _XDisplay Display;

namespace wintest {

class XDisplay {
public:
    // Starts the server; on failure name() is empty and why() says what went wrong.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }  // e.g. ":3"
    const std::string& why() const { return why_; }

    // The top-level window of this title, once it is mapped; 0 when none came in time.
    unsigned long waitForWindow(const std::string& title, std::chrono::milliseconds timeout);
    std::string title(unsigned long window);
    int width(unsigned long window);
    int height(unsigned long window);
    // Whether a window manager may give the window any size (and so maximise it).
    bool resizable(unsigned long window);
    // What a window manager does when the window is resized; true once it has that size.
    bool resize(unsigned long window, int width, int height, std::chrono::milliseconds timeout);

    // The window pixel (origin top left, y down) that shows design point (x, y)
    // (origin lower left, y up) at the window's size of the moment.
    std::pair<int, int> windowPixel(unsigned long window, int x, int y);
    // The colour the window shows at design point (x, y).
    render::Rgb pixel(unsigned long window, int x, int y);
    // The colour of the window's own pixel (x, y), origin top left.
    render::Rgb rawPixel(unsigned long window, int x, int y);
    // Whether the window shows `colour` at (x, y) within the time (give or take
    // the step or two of 8-bit blending in each channel).
    bool waitForPixel(unsigned long window, int x, int y, render::Rgb colour, std::chrono::milliseconds timeout);

    // Whether any window has been mapped on the display since it started.
    bool anyWindowMapped();

    void focus(unsigned long window);
    void unfocus();
    // What a window manager sends when the window's close button is clicked.
    void close(unsigned long window);

private:
    std::string name_;
    std::string why_;
    pid_t server_ = 0;
    Display* display_ = nullptr;
    bool mapped_ = false;
};

}  // namespace wintest
