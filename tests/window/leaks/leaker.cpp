// Opens the window as `quenmorrow --window` does, closes it, and leaks a block
// of its own: what a leak of the project's would look like beside the system's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/window/window.h"

namespace {
// Kept out of the optimiser's reach, then dropped: a leak LeakSanitizer must see.
void* volatile held = nullptr;
}  // namespace

int main() {
    std::string why;
    {
        auto window = window::Window::connect(why);
        if (!window || !window->open("Glimmerfold", why)) {
            std::fprintf(stderr, "window_leaker: %s\n", why.c_str());
            return 3;
        }
    }
    held = std::malloc(4321);
    held = nullptr;
    return 0;
}
