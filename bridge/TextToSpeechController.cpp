/*
 * Speech requests become static calls into the activity, with no state kept here.
 */
#include "bridge/TextToSpeechController.h"

#include "bridge/ActivityCall.h"

void TextToSpeechController::text_To_Speech(const char* text, std::string /*language*/) {
    stopSpeech();
    // A null text reaches the activity as an empty string.
    activity::playTextToSpeech(text);
}

void TextToSpeechController::stopSpeech() { activity::stopTextToSpeech(); }
