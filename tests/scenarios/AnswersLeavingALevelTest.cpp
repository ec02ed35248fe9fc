// Answers that come in the moment the player leaves a level: the continue button has started the way home, but the
// level's windows are still up, to be closed a few frames later with the level. What an answer shows then would go
// with them: it waits for home, and shows there once, whether or not a tip of the level's was still on show.
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Script.h"

#include "game/core/AnswerRoute.h"
#include "game/core/GameMgr.h"
#include "game/level/logic/BoardLogic.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kLevel = 30;
constexpr const char* kTip = "Your team is full";
constexpr const char* kMessage = "The network has gone";
constexpr const char* kMessageBox = "Prefabs/UI/MainScene/Tips/CommonAlert";

bool BoardAtRest() {
    const Ref<BoardLogic> board = BoardLogic::Current();
    return board && board->isPlayable() && board->IsCalm();
}

class AnswersLeavingALevel : public testing::TestWithParam<bool> {};

}

TEST_P(AnswersLeavingALevel, WhatTheyShowComesAtHomeOnce) {
    const bool tipShowing = GetParam();
    Driver driver;
    driver.LaunchToHome(kLevel);
    Script::Run(driver, "dismiss 60; tap startBtn; window GameStartAlert; play");
    driver.WaitUntil("the board at rest", BoardAtRest);
    Script::Run(driver, "win-board");
    driver.WaitForWindow("LevelSucessAlert", 60);
    if (tipShowing) {
        UIMgr::Instance()->ShowTip("A tip of the level's");
        driver.WaitForWindow("TipView");
    }
    Script::Run(driver, "leave-won");
    driver.WaitUntil("the way home", [] { return SceneMgr::isSceneLoading; });
    ASSERT_FALSE(GameMgr::isSceneLoading) << "the level's windows are still up";

    std::vector<std::string> heard;
    AnswerRoute::Deliver(AnswerKind::Database, [&] {
        UIMgr::Instance()->ShowTip(kTip);
        UIMgr::Instance()->ShowCommonAlert({.content = kMessage, .onOpened = Unowned([&](Ref<BaseAlert> window) {
                                                                     heard.push_back(window->uiOrder == UIOrder::Alert1
                                                                                         ? "opened at home"
                                                                                         : "opened elsewhere");
                                                                 })});
    });
    EXPECT_EQ(AnswerRoute::Kept(), (std::vector<std::string>{std::string(TipView::kKey), std::string(kMessageBox)}));

    driver.WaitForScene("MainScene", 60);
    std::vector<ObjectId> seen;
    int tipsAtHome = 0;
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 150, [&](const std::string& top) {
        if (const Ref<BaseAlert> tip = driver.Window("TipView");
            tip && driver.TextOf("TipView") == kTip && std::ranges::find(seen, tip.Id()) == seen.end()) {
            seen.push_back(tip.Id());
            ++tipsAtHome;
        }
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_TRUE(AnswerRoute::Kept().empty()) << "still kept for home";
    EXPECT_EQ(tipsAtHome, 1) << "the answer's tip";
    EXPECT_EQ(heard, std::vector<std::string>{"opened at home"});
}

INSTANTIATE_TEST_SUITE_P(, AnswersLeavingALevel, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("WithATipOnShow") : std::string("WithNoTipOnShow");
});
