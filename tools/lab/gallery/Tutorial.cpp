// The tutorial overlay: level 1's first swap, a booster at its unlock level, and the rescue countdown's step.
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"

#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"

namespace {

void EnterAsNewPlayer(Driver& driver, int level) {
    driver.SaveReturningPlayer(level);
    PlayerData::SetGuidedMask(0);
    PlayerData::SetGuidedMask2(0);
    driver.Launch();
    LevelPlay::Enter(driver, level);
}

void WaitForStep(Driver& driver, int step) {
    driver.WaitUntil("the tutorial's step", [step] {
        const Ref<GuideView> view = GuideView::usingGuide;
        return view && view->showReady && view->CurrentStep() && view->CurrentStep()->Step == step;
    });
    driver.Wait(0.8f);
}

}

SCREEN(TutorialFirstSwap) {
    EnterAsNewPlayer(driver, 1);
    WaitForStep(driver, 1);
}

SCREEN(TutorialHammer) {
    EnterAsNewPlayer(driver, 8);
    WaitForStep(driver, 1);
}

SCREEN(TutorialHammerOnBoard) {
    EnterAsNewPlayer(driver, 8);
    WaitForStep(driver, 1);
    driver.Tap("Hammer");
    WaitForStep(driver, 2);
}
