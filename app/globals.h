#pragma once
// The game's few globals, with the values they have when the library is loaded.
#include <string>

extern bool isExitShow;           // the exit popup is open
// The touch under way was pressed on the open exit popup: it is the popup's to
// its end, and the panel and the level under it hear none of it, not its moves
// nor its end. Set by the popup; the screen drops it at the touch's end.
extern bool isTouchOnExitPopup;
extern std::string strVocalLang;  // language handed with every spoken text
extern int whichLevelSelected;    // level picked on the level select, 1 to 6; 0 after its back button
extern int whichLevelScreen;      // page shown by the level select
extern bool isStartedFirstTime;   // this run made the first-launch move of "isFirstTime"
extern float viewScaleY;          // vertical layer scale last read by GetBannerHeight
extern bool isLoadingScreen;      // the loading screen's first seconds; the exit popup ignores taps
// Written by the in-house ad layer for the app's own side; nothing in the game reads them.
extern int AdsNo;                 // the ad number drawn last, 1 to 7
extern int Whichadsclick;         // 1: the banner was tapped; 2: the full ad was
extern int whichAdds_open;        // 1: the full ad was tapped outside its close area

// Back to the load-time values (the library being loaded again).
void resetGlobals();
