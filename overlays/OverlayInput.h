#pragma once
// The listeners that the settings panel and the exit popup register alike, each
// with the overlay's own scene-graph priority. Neither consumes a touch: the
// level under them hears every touch as well, and goes by the globals (a touch
// pressed on the exit popup is marked, and the panel and the level skip it).
#include "engine/engine.h"

// began, moved and ended go to the overlay's handlers; a cancelled touch ends
// like any other.
template <class Overlay>
void listenTouchesOf(Overlay* overlay) {
    engine::TouchCallbacks callbacks;
    callbacks.began = [overlay](const engine::Touches& t) { overlay->onTouchesBegan(t); };
    callbacks.moved = [overlay](const engine::Touches& t) { overlay->onTouchesMoved(t); };
    callbacks.ended = [overlay](const engine::Touches& t) { overlay->onTouchesEnded(t); };
    callbacks.cancelled = callbacks.ended;
    engine::Director::get().input().addTouchListener(overlay, std::move(callbacks));
}

template <class Overlay>
void listenKeysOf(Overlay* overlay) {
    engine::Director::get().input().addKeyListener(overlay, [overlay](int key) { overlay->onKeyReleased(key); });
}
