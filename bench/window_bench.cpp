// What one level frame costs the window: drawn by the renderer, then shown.
// Each level is taken 3 s after its build, and level 1 also with its zoom view
// open (its largest pictures, most of them see-through). The frame is shown in
// the window at its start size (1024 x 768) and maximised on a 1920 x 1080
// screen (1920 x 1080, the frame scaled to 1440 x 1080). The showing needs a
// display; without one those cases are skipped.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/host.h"
#include "host/paths.h"
#include "host/render/frame.h"
#include "host/render/painter.h"
#include "host/window/window.h"

namespace {

// Level N 3 s after its build, or level 1 played into its zoom view.
std::unique_ptr<host::Host> levelAt(int level, bool zoomView) {
    host::Options o;
    o.level = level;
    auto h = std::make_unique<host::Host>(o);
    std::string script = "wait 3\n";
    if (zoomView) {
        std::ifstream in(host::projectPath("playthroughs/level1.txt"));
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        script = text.substr(0, text.find("\n# z1:")) + "\nwait 2\n";
    }
    h->run(script);
    return h;
}

window::Window* theWindow(std::string& why) {
    static std::unique_ptr<window::Window> window = [&]() -> std::unique_ptr<window::Window> {
        auto w = window::Window::connect(why);
        if (w && !w->open("Glimmerfold", why)) w.reset();
        return w;
    }();
    if (!window && why.empty()) why = "no window";
    return window.get();
}

void BM_DrawLevelFrame(benchmark::State& state, bool zoomView) {
    auto h = levelAt(static_cast<int>(state.range(0)), zoomView);
    render::ImageCache images;
    for (auto _ : state) benchmark::DoNotOptimize(render::drawCurrentFrame(images));
}

// Gives the window this size and waits until the display has given it.
bool sizeWindow(window::Window& window, int width, int height) {
    window.resize(width, height);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    SDL_Event e;
    while (window.size().width != width || window.size().height != height) {
        if (std::chrono::steady_clock::now() > until) return false;
        while (window.poll(e)) {
        }
        SDL_Delay(5);
    }
    return true;
}

void BM_DrawAndShowLevelFrame(benchmark::State& state, bool zoomView, bool maximised) {
    std::string why;
    window::Window* window = theWindow(why);
    if (!window) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!sizeWindow(*window, maximised ? 1920 : 1024, maximised ? 1080 : 768)) {
        state.SkipWithError("the display did not resize the window");
        return;
    }
    auto h = levelAt(static_cast<int>(state.range(0)), zoomView);
    render::ImageCache images;
    for (auto _ : state) window->show(render::drawCurrentFrame(images));
}

BENCHMARK_CAPTURE(BM_DrawLevelFrame, at_3s, false)->DenseRange(1, 6)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLevelFrame, zoom_view, true)->Arg(1)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAndShowLevelFrame, at_3s, false, false)->DenseRange(1, 6)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAndShowLevelFrame, zoom_view, true, false)->Arg(1)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAndShowLevelFrame, at_3s_maximised, false, true)->DenseRange(1, 6)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAndShowLevelFrame, zoom_view_maximised, true, true)->Arg(1)->ArgName("level")->Unit(benchmark::kMillisecond);

}  // namespace
