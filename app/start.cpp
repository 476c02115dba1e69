#include "app/start.h"

#include "app/GameApplication.h"
#include "app/globals.h"
#include "engine/log.h"

namespace {
constexpr int kAndroidLogDebug = 3;

// The one application object, kept for the rest of the process and never deleted
// at exit (the engine it talks to may be gone by then). On a device the hook runs
// once; the desktop host calls it per run, and a new run replaces the previous
// object instead of piling them up.
GameApplication* theApplication = nullptr;
}  // namespace

extern "C" void quenmorrow_main() {
    engine::androidLog(kAndroidLogDebug, "main", "%s", __func__);
    resetGlobals();
    delete theApplication;
    theApplication = nullptr;
    theApplication = new GameApplication();
}
