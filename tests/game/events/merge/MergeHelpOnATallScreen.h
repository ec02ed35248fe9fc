// A merge board's rules opened from its help button on a tall phone, with the advert banner at the foot.
#pragma once

#include "engine/animation/Animator.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <string>

// The banner stays below the board, and over the rules as they open: their prompt to tap stands above it. `board` is
// the open board's window and `help` the window of its rules.
inline void ExpectThePromptToTapClearOfTheBanner(Driver& driver, const std::string& board, const std::string& help) {
    const auto banner = [&driver] { return driver.Find("AdvertBanner"); };
    driver.WaitUntil("the banner", [&] { return banner() && banner()->ActiveInHierarchy(); });
    driver.Tap(board + "/helpBtn");
    const auto rules = driver.WaitForWindow(help).As<MergeHelpAlert>();
    driver.Wait(2);
    ASSERT_TRUE(banner()->ActiveInHierarchy());
    EXPECT_GE(driver.ScreenRectOf(rules->tapToContinue->node).y, driver.ScreenRectOf(banner()->Child(0)).Max().y - 0.5f)
        << help;
}
