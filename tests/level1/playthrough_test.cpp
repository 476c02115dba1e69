// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include "level1_support.h"

using namespace level1test;

namespace {

const leveltest::WholeRun<NailFungalInfection> kRun = {
    .scene = "NailFungalInfection",
    // Keys 1, 2, 3, 31 to 46, then 4 to 7 of the instruction table, as stored.
    .spoken =
        {
            "Wash The Leg",
            "Wipe water with the towel",
            "Click On The Arrow ",
            "Rub The Ice",
            "Apply Some Cream",
            "Put A Drop on Cotton",
            "Apply Cotton On Injury",
            "Clean Out the Rashes",
            "Apply Some Liquid to Remove The Rashes",
            "Take Out The Nail",
            "Put A Drop on Cotton",
            "Apply Cotton On Injury",
            "Apply Cream On Nail",
            "Set the New Nail",
            "Wipe Out the cream",
            "",
            "",
            "Apply Fungal Infection Cream",
            "Rub The Cotton On the Cream",
            "Apply Cream On Infection",
            "Apply Injection",
            "Apply Some Drop",
            "Use Fungal Infection Cream to remove Fungal Infection",
        },
    .firstSpokenAt = "0.200",  // 0.2 s after the build
    .toPage = "",
    .button = "tap 212 368\n",
};

}  // namespace

class Playthrough : public Level1Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) { expectRunToThePopup(playthrough(), kRun); }

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
