#pragma once
// Every call the game makes to the app's activity goes through here. Each call
// looks the static method up again, calls it when found and releases the class;
// a failed lookup skips the call silently and the game goes on.

namespace activity {

inline constexpr const char* kActivityClass = "com/vintorelle/Quenmorrow/AppActivity";

// One activity call: a static void method without argument, or with one UTF-8 text.
// True when the method was found and called.
bool callStatic(const char* method, const char* signature);
bool callStatic(const char* method, const char* signature, const char* utf8Text);

// The four services of the activity.
void showMore();                        // the more-apps page
void showInterstitial();                // a full-screen interstitial ad
void playTextToSpeech(const char* text);
void stopTextToSpeech();

}  // namespace activity
