/*
 * Drives the common alert, the toast and the waiting overlay on an open stage, through taps, the
 * back button and direct calls. Each test starts its own Driver and moves time on with its waits,
 * so the lengths of those waits are part of what is checked.
 */
#include "lab/Driver.h"

#include "game/core/ObserverMgr.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

TEST(Messages, EachAnswerRunsItsOwnCallbackOnceAndThenThePopUpQueue) {
    static std::string heard;
    Driver driver;
    driver.OpenStage();
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { heard += ";"; });
    const auto ask = [&] {
        UIMgr::Instance()->ShowCommonAlert({.btnCount = 2,
                                            .onSure = [] { heard += "sure"; },
                                            .onClose = [] { heard += "close"; },
                                            .onCancel = [] { heard += "cancel"; }});
        return driver.WaitForWindow("CommonAlert").As<CommonAlert>();
    };
    ask();
    driver.Tap("cancelBtn");
    ask();
    driver.PressBack();
    const Ref<CommonAlert> window = ask();
    window->OnSureClick();
    // The held Ref still reaches the window after its first answer; a second click must add
    // neither "sure" nor another ";".
    window->OnSureClick();
    EXPECT_EQ(heard, "cancel;close;sure;");
}

TEST(Messages, ASecondToastBeginsAgainAndTheLastOneClosesItself) {
    Driver driver;
    driver.OpenStage();
    UIMgr::Instance()->ShowTip("first");
    driver.Wait(1.5f);
    UIMgr::Instance()->ShowTip("second");
    // Now 2.5 s after the first toast but only 1 s into the second, which must not close on the
    // first one's time.
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("second"));
    driver.WaitForWindowToClose("TipView", 1.2f);
}

TEST(Messages, TheWaitingOverlayBlocksTouchesUntilAnErrorHasBeenShown) {
    Driver driver;
    driver.OpenStage();
    DisconnectAlert::Show();
    driver.WaitForWindow("DisconnectAlert");
    WaitingAlert::ShowLoading(true);
    driver.Step();
    // The alert's sureBtn lies under the overlay, so an empty list shows that it is blocked; the
    // tap at the end shows it freed.
    EXPECT_TRUE(driver.ReachableControls().empty());
    WaitingAlert::SetError();
    driver.Wait(2.1f);
    EXPECT_FALSE(WaitingAlert::isOnShow());
    driver.Tap("sureBtn", 1);
}
