#include "app/start.h"

#include <memory>

#include "app/GameApplication.h"
#include "app/globals.h"
#include "engine/log.h"

namespace {
constexpr int kAndroidLogDebug = 3;

// The one application object, kept for the rest of the process. On a device the
// hook runs once; the desktop host calls it per run, and a new run replaces the
// previous object instead of leaking it.
std::unique_ptr<GameApplication>& theApplication() {
    static std::unique_ptr<GameApplication> app;
    return app;
}
}  // namespace

extern "C" void quenmorrow_main() {
    engine::androidLog(kAndroidLogDebug, "main", "%s", __func__);
    resetGlobals();
    theApplication().reset();
    theApplication() = std::make_unique<GameApplication>();
}
