/*
 * Turns one observer slot into two by forwarding. Each override wraps its arguments in a small
 * lambda, and both() runs that lambda on one observer and then on the other. The calls are plain
 * and synchronous, so an event is through both observers before the engine's call returns. Nothing
 * is queued, copied or filtered on the way.
 */
#pragma once
// Hands every engine event to two observers, the first one first: the trace, and
// whoever else watches the run (the window).
#include "engine/observer.h"

namespace host {

class ObserverPair final : public engine::Observer {
public:
    // Keeps references only, so both observers must outlive the pair. A pair is an observer
    // itself, so pairs can be nested to reach a third one.
    ObserverPair(engine::Observer& first, engine::Observer& second) : first_(first), second_(second) {}

    using Vec2 = engine::Vec2;
    using sv = std::string_view;
    // Capturing by reference is enough here and below, since the lambda is finished before the
    // arguments go away. A new engine event needs a forwarder of its own in this list.
    void sceneRunning(sv type) override { both([&](Observer& o) { o.sceneRunning(type); }); }
    void fadeStarted(double s, sv type) override { both([&](Observer& o) { o.fadeStarted(s, type); }); }
    void activityCalled(sv method, const char* text) override {
        both([&](Observer& o) { o.activityCalled(method, text); });
    }
    void soundPlayed(sv file, unsigned id, bool loop) override {
        both([&](Observer& o) { o.soundPlayed(file, id, loop); });
    }
    void soundStopped(unsigned id) override { both([&](Observer& o) { o.soundStopped(id); }); }
    void soundStoppedAll() override { both([](Observer& o) { o.soundStoppedAll(); }); }
    void soundPausedAll() override { both([](Observer& o) { o.soundPausedAll(); }); }
    void soundResumedAll() override { both([](Observer& o) { o.soundResumedAll(); }); }
    void musicPaused() override { both([](Observer& o) { o.musicPaused(); }); }
    void musicResumed() override { both([](Observer& o) { o.musicResumed(); }); }
    void musicStopped() override { both([](Observer& o) { o.musicStopped(); }); }
    void particleCreated(sv file, Vec2 at) override { both([&](Observer& o) { o.particleCreated(file, at); }); }
    void storeBoolSet(sv key, bool v) override { both([&](Observer& o) { o.storeBoolSet(key, v); }); }
    void storeFloatSet(sv key, float v) override { both([&](Observer& o) { o.storeFloatSet(key, v); }); }
    void storeFlushed() override { both([](Observer& o) { o.storeFlushed(); }); }
    void debugLog(sv text) override { both([&](Observer& o) { o.debugLog(text); }); }
    void androidLog(int priority, sv tag, sv text) override {
        both([&](Observer& o) { o.androidLog(priority, tag, text); });
    }
    void loopStopped() override { both([](Observer& o) { o.loopStopped(); }); }
    void loopStarted() override { both([](Observer& o) { o.loopStarted(); }); }
    void appEnded() override { both([](Observer& o) { o.appEnded(); }); }
    void error(sv what) override { both([&](Observer& o) { o.error(what); }); }

private:
    // A template, so each lambda is called directly, without a std::function around it.
    template <class Call>
    void both(Call call) {
        // If this call throws, the second observer misses the event. If it raises another event
        // through the pair, the second observer sees that inner event before the outer one.
        call(first_);
        call(second_);
    }
    engine::Observer& first_;
    engine::Observer& second_;
};

}  // namespace host
