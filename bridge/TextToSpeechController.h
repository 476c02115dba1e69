#pragma once
// The speech operations. There is no queue: every new text cuts off the one being
// spoken. The language is accepted for the callers' sake, but the activity picks
// the voice itself, so it is not handed on.
#include <string>

#include "engine/layer.h"

class TextToSpeechController : public engine::Layer {
public:
    static void text_To_Speech(const char* text, std::string language);
    static void stopSpeech();
};
