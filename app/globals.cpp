/*
 * Defines the game's shared globals and a reset that gives each its load-time value again; a
 * starting value changed in one place must change in the other, or a later run in the same process
 * starts differently.
 */
#include "app/globals.h"

bool isExitShow = false;
bool isTouchOnExitPopup = false;
std::string strVocalLang = "en-us";
int whichLevelSelected = 0;
int whichLevelScreen = 1;
bool isStartedFirstTime = false;
float viewScaleY = 0.0f;
bool isLoadingScreen = false;
int AdsNo = 1;
int Whichadsclick = 0;
int whichAdds_open = 0;

void resetGlobals() {
    isExitShow = false;
    isTouchOnExitPopup = false;
    strVocalLang = "en-us";
    whichLevelSelected = 0;
    whichLevelScreen = 1;
    isStartedFirstTime = false;
    viewScaleY = 0.0f;
    isLoadingScreen = false;
    AdsNo = 1;
    Whichadsclick = 0;
    whichAdds_open = 0;
}
