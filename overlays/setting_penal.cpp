#include "overlays/setting_penal.h"

#include "app/ScreenFrame.h"
#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "levels/levels.h"
#include "overlays/ExitPopoupView.h"
#include "overlays/OverlayInput.h"
#include "screens/Layout.h"
#include "screens/LevelScreen.h"

using namespace engine;

namespace {

constexpr double kTopBarDelay = 0.4;
constexpr double kTopBarPressTime = 0.3;
constexpr double kPopupScaleIn = 0.3;
constexpr double kPopupPressTime = 0.2;
constexpr int kPopupZ = 5;
constexpr int kExitPopupZ = 100;

enum PopupButton { kMoreApps = 1, kReplay = 2, kLevelSelect = 3 };

// Where the completion popup's buttons sit, in design points.
constexpr Vec2 kPopupButtonPlaces[3] = {{327, 212}, {506, 212}, {688, 212}};

Scene* sceneOf(const Node* node) {
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    return const_cast<Scene*>(dynamic_cast<const Scene*>(root));
}

}  // namespace

setting_penal* setting_penal::create() { return createNode<setting_penal>(); }

bool setting_penal::init() {
    if (!Layer::init()) return false;
    isExitShow = false;
    isLoadingScreen = false;

    const Size win = Director::get().getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    sx = winWidth / 1024.0f;
    sy = winHeight / 768.0f;
    s = (sx + sy) / 2.0f;

    // Built but never shown: scale 0 keeps them out of sight and out of reach.
    for (int i = 0; i < 4; ++i) {
        Picture* picture = Picture::create(engine::format("Setting_%d.png", i + 1));
        picture->setPosition(50 * sx, 720 * sy);
        picture->setScale(0.0f);
        addChild(picture);
        settingsPictures[i] = picture;
    }

    moreAppsButton = Picture::create("Ms_MoreApps.png");
    moreAppsButton->setScale(sx, sy);
    moreAppsButton->setPosition(956 * sx, 699 * sy);
    addChild(moreAppsButton);
    moreAppsButton->runAction(layout::pulse(s));

    backButton = Picture::create("LS_BackButton.png");
    backButton->setScale(sx, sy);
    backButton->setPosition(75 * sx, 699 * sy);
    addChild(backButton);

    // The popup layer covers the design space and scales about its centre, so
    // it grows out of the middle of the screen.
    popupLayer = Layer::create();
    addChild(popupLayer, kPopupZ);
    popupLayer->setScale(0.0f);
    popupBackground = Picture::create("cmpBG.png");
    popupBackground->setPosition(512 * sx, 384 * sy);
    popupBackground->setScale(sx, sy);
    popupLayer->addChild(popupBackground);
    for (int i = 0; i < 3; ++i) {
        Picture* button = Picture::create(engine::format("cmpBtn%d.png", i + 1));
        button->setPosition(kPopupButtonPlaces[i].x * sx, kPopupButtonPlaces[i].y * sy);
        button->setScale(sx, sy);
        popupLayer->addChild(button);
        popupButtons[i] = button;
    }

    listenKeysOf(this);
    listenTouchesOf(this);
    scheduleUpdate();
    return true;
}

bool setting_penal::isCompletePopupOpen() const { return popupLayer->getScale() == 1.0f; }

void setting_penal::showCompletePopup() {
    showfullads();
    popupLayer->runAction(EaseBackOut::create(ScaleTo::create(kPopupScaleIn, 1.0f)));
}

void setting_penal::showfullads() { activity::showInterstitial(); }

bool setting_penal::ownsRunningScene() const {
    const Director& director = Director::get();
    const Scene* mine = sceneOf(this);
    return mine && mine == director.getRunningScene() && mine != director.outgoingScene() &&
           !director.hasPendingScene();
}

void setting_penal::Level_page() {
    // A tap made just before replay or level select must not open a popup on the
    // level being left: it would set isExitShow after the next level cleared it,
    // and that level would then ignore every touch.
    if (!ownsRunningScene()) return;
    openExitPopup();
}

void setting_penal::more_app() {
    if (!ownsRunningScene()) return;
    activity::showMore();
}

void setting_penal::openExitPopup() {
    if (isExitShow) return;
    ExitPopoupView* popup = ExitPopoupView::create();
    if (!popup) return;
    addChild(popup, kExitPopupZ);
    isExitShow = true;
    Store& store = Director::get().store();
    store.setBool("rectads", true);
    store.flush();
}

void setting_penal::onTouchesBegan(const Touches& touches) {
    // Into our own space first: a panel squeezed to zero height gives a point
    // that hits nothing.
    const Vec2 point = convertToNodeSpace(touches.front().getLocation());
    if (isExitShow || isTouchOnExitPopup) return;
    if (isCompletePopupOpen()) {
        completePopupTouched(point);
        return;
    }

    // The press runs alongside the more-apps pulse; a second tap while the call
    // waits adds no second call.
    auto press = [this](Picture* button) {
        Director::get().audio().playEffect("buttons.mp3");
        button->runAction(Sequence::create({ScaleTo::create(kTopBarPressTime, 0.95f * sx, 0.95f * sy),
                                            ScaleTo::create(kTopBarPressTime, sx, sy)}));
    };
    if (moreAppsButton->getBoundingBox().containsPoint(point)) {
        press(moreAppsButton);
        scheduleOnce<&setting_penal::more_app>(kTopBarDelay);
    } else if (backButton->getBoundingBox().containsPoint(point)) {
        press(backButton);
        scheduleOnce<&setting_penal::Level_page>(kTopBarDelay);
    }
}

void setting_penal::completePopupTouched(Vec2 point) {
    // Every button whose box holds the point acts, in order.
    for (int number = 1; number <= 3; ++number) {
        Picture* button = popupButtons[number - 1];
        if (!button->getBoundingBox().containsPoint(point)) continue;
        AudioEngine& audio = Director::get().audio();
        audio.stopAllEffects();
        audio.playEffect("btnClick.mp3");
        button->runAction(Sequence::create({ScaleTo::create(kPopupPressTime, 0.8f * sx, 0.8f * sy),
                                            ScaleTo::create(kPopupPressTime, sx, sy)}));
        switch (number) {
            case kMoreApps: activity::showMore(); break;
            case kReplay: replaceWithFade(createLevelScene(whichLevelSelected)); break;
            case kLevelSelect: replaceWithFade(LevelScreen::createScene()); break;
        }
    }
}

void setting_penal::onTouchesMoved(const Touches&) {}

void setting_penal::onTouchesEnded(const Touches&) {}

void setting_penal::onKeyReleased(int keyCode) {
    if (keyCode == kKeyBack) openExitPopup();
}
