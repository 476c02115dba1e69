/*
 * Runs a private Xvfb server for the life of one object and lets a test watch and drive its
 * windows over an Xlib connection. The constructor forks the server, learns its display number
 * through a pipe and connects; on failure the name stays empty and why_ says why, so callers check
 * the name first. No window manager is started here, so size, focus and closing are requested
 * directly.
 */
#include "x_display.h"

#include "host/window/fit.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wintest {

namespace {

// An X error (a window gone while it was looked at) is no reason to end the test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Gives "99" for "99\n"; a number cut short by the deadline or end of file is dropped for an empty
// string. A server that dies early ends the wait at once, but only because the parent has closed
// its own copy of the write end.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

}  // namespace

XDisplay::XDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    server_ = ::fork();
    if (server_ == 0) {
        // The server goes with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    const std::string number = server_ > 0 ? readDisplayNumber(fds[0], std::chrono::seconds(20)) : "";
    ::close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start (is it installed?)";
        return;
    }
    name_ = ":" + number;
    // The handler holds for the whole process; Xlib's default one would exit the test.
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        why_ = "cannot connect to the Xvfb on " + name_;
        name_.clear();
        return;
    }
    // Asks for the MapNotify events that anyWindowMapped() reads, so it must come before the
    // program under test starts.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

// The connection closes first, as Xlib ends the process when it finds its server gone. A failed
// fork leaves -1 in server_, and kill(-1) would signal every process it may.
XDisplay::~XDisplay() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

// Only viewable direct children of the root count, so a window created but not yet mapped is
// passed over. 0, no valid window id, means none came in time.
unsigned long XDisplay::waitForWindow(const std::string& wanted, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (display_ && std::chrono::steady_clock::now() < until) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        unsigned long found = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (title(children[i]) == wanted && XGetWindowAttributes(display_, children[i], &a) &&
                    a.map_state == IsViewable)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

std::string XDisplay::title(unsigned long window) {
    char* name = nullptr;
    if (!XFetchName(display_, window, &name) || !name) return {};
    std::string out = name;
    XFree(name);
    return out;
}

int XDisplay::width(unsigned long window) {
    XWindowAttributes a;
    return XGetWindowAttributes(display_, window, &a) ? a.width : 0;
}

int XDisplay::height(unsigned long window) {
    XWindowAttributes a;
    return XGetWindowAttributes(display_, window, &a) ? a.height : 0;
}

bool XDisplay::resizable(unsigned long window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return true;
    const bool fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
                       hints.min_height == hints.max_height;
    // A maximum width below 4096 counts as not resizable even when the minimum is smaller.
    const bool capped = (hints.flags & PMaxSize) && hints.max_width < 4096;
    return !fixed && !capped;
}

// True means the server has the new size, not that the program has redrawn.
bool XDisplay::resize(unsigned long window, int w, int h, std::chrono::milliseconds timeout) {
    XResizeWindow(display_, window, w, h);
    XSync(display_, False);
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (width(window) != w || height(window) != h) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::pair<int, int> XDisplay::windowPixel(unsigned long window, int x, int y) {
    // Design y runs upwards, window y downwards. In a 1600 x 900 window the frame is 1200 x 900 at
    // x = 200, so (535, 174) gives 200 + int(535.5 * 1200 / 1024) = 827 and int(593.5 * 900 / 768)
    // = 695.
    const ::window::FrameFit fit = ::window::fitFrame(width(window), height(window));
    // The middle of the design point's square, through the window's transform.
    return {fit.x + int((x + 0.5) * fit.width / render::kFrameWidth),
            fit.y + int((render::kFrameHeight - 1 - y + 0.5) * fit.height / render::kFrameHeight)};
}

render::Rgb XDisplay::pixel(unsigned long window, int x, int y) {
    const auto [px, py] = windowPixel(window, x, y);
    return rawPixel(window, px, py);
}

render::Rgb XDisplay::rawPixel(unsigned long window, int x, int y) {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Red is the highest of three bytes: 0x336699 gives 0x33, 0x66, 0x99.
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

bool XDisplay::waitForPixel(unsigned long window, int x, int y, render::Rgb colour,
                            std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        // The position is worked out afresh on each pass, so a resize under way is followed.
        const render::Rgb p = pixel(window, x, y);
        if (std::abs(p.r - colour.r) <= 2 && std::abs(p.g - colour.g) <= 2 && std::abs(p.b - colour.b) <= 2)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Reading the events empties the queue, so mapped_ keeps the answer: a window shown once still
// counts after it has closed.
bool XDisplay::anyWindowMapped() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == MapNotify) mapped_ = true;
    }
    return mapped_;
}

void XDisplay::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

// With the focus on None, typed keys are discarded until a window is given the focus.
void XDisplay::unfocus() {
    XSetInputFocus(display_, None, RevertToNone, CurrentTime);
    XSync(display_, False);
}

// Sends what a window manager's close button would: the program decides what to do, and nothing is
// destroyed here. The empty event mask directs the message to the client that created the window.
void XDisplay::close(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

}  // namespace wintest
