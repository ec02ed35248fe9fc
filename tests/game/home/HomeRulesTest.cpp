// The home scene's rules that need no screen: mail and review requests, the release schedule, the display nodes.
#include "engine/render/Image.h"
#include "engine/ui/UiStage.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/player/ActivityData.h"
#include "game/player/MaxLvData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

namespace {

// Puts a MainScene component on a bare node without launching the game, so the checks below can be
// called directly on it.
Ref<MainScene> NewScene() { return Node::Create("MainScene")->AddComponent<MainScene>(); }

TEST(HomeRules, MailIsDueOnlyForACompensationWithRewards) {
    const Ref<MainScene> scene = NewScene();
    // The part before the first bar and what follows it decide together: 1 or 2 with something
    // behind it is due, 1 with nothing behind it is not, and 3 is not, although it carries the
    // same 2_100.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"1|", false}, {"3|2_100", false}, {"1|2_100", true}, {"2|2_100|3_2", true}};
    for (const auto& [mail, due] : cases) {
        PlayerData::SetMailStr(mail);
        EXPECT_EQ(scene->CheckMailPick(), due) << mail;
    }
}

TEST(HomeRules, TheReviewIsAskedByTheEventAndThenAfterLevels41141And551) {
    struct Case {
        int stage, level, reviewed;
        bool due;
    };
    // At stage 2 the level 140 is one short and 141 is enough. The fourth case is held back by the
    // reviewed flag, and stage 4 asks no more, even at level 900.
    const std::vector<Case> cases = {
        {2, 140, 0, false}, {2, 141, 0, true}, {3, 551, 0, true}, {1, 41, 1, false}, {4, 900, 0, false}};
    for (const Case& c : cases) {
        // A fresh scene for each case, because a scene that has asked once answers false from then
        // on.
        const Ref<MainScene> scene = NewScene();
        PrefsU::SetInt("HadShowStoreReviewAlert", c.stage);
        PrefsU::SetInt("StoreReviewed", c.reviewed);
        PlayerData::SetMaxUnlockLevelId(c.level);
        EXPECT_EQ(scene->CheckStoreReviewAlert(), c.due) << c.stage << " at " << c.level;
        EXPECT_FALSE(scene->CheckStoreReviewAlert()) << "asked at most once in a visit";
        DestroyNow(scene->node);
    }
}

TEST(HomeRules, TheScheduleAppliesItsLatestEntryThatHasOpenedAndAdvancesTheSaveOnlyWhenAsked) {
    // Offsets are in milliseconds, so a negative one gives the text of a moment already past.
    const auto stamp = [](int64_t fromNow) { return DateTime::FromStamp(TimeU::Now() + fromNow).ToString(); };
    constexpr int64_t kDay = 86'400'000;
    // The entry for 100 opened two days ago, the one for 200 yesterday, and the one for 300 opens
    // tomorrow, so 200 is the latest that counts.
    GameMgr::maxLvJson =
        MaxLvJson{{{"1", 100, 5, stamp(-2 * kDay)}, {"1", 200, 8, stamp(-kDay)}, {"1", 300, 9, stamp(kDay)}}};
    PlayerData::SetMaxLvData({.MaxLevel = 50});
    GameMgr::curMaxLvData.reset();
    MainScene::CheckCurMaxLv();
    ASSERT_TRUE(GameMgr::curMaxLvData);
    EXPECT_EQ(GameMgr::curMaxLvData->MaxLevel, 200);
    // Choosing the entry leaves the save at 50; it moves to 200 only through CheckNextMaxLv.
    EXPECT_EQ(PlayerData::GetMaxLvData().MaxLevel, 50);
    MainScene::CheckNextMaxLv();
    EXPECT_EQ(PlayerData::GetMaxLvData().MaxLevel, 200);

    // Reached already: nothing changes.
    GameMgr::curMaxLvData.reset();
    MainScene::CheckCurMaxLv();
    EXPECT_FALSE(GameMgr::curMaxLvData);
}

struct DisplayNodes : UiStage {};

TEST_F(DisplayNodes, ACircleGaugeTurnsAsItFillsAndCallsBackWhenFull) {
    const Ref<ProcessNode> gauge = AddBox({100, 100})->AddComponent<ProcessNode>();
    gauge->progressType = ProcessNode::ProgressType::Circle;
    gauge->progressImage = AddBox({100, 100}, gauge->node)->AddComponent<Image>();
    static int full = 0;
    // The fill runs from 0.125 to 0.875, that is 0.125 + 0.75 * p, and the angle is -360 times the
    // fill: at p = 0.5 the fill is 0.5 and the angle -180.
    for (const auto& [p, fill, angle] :
         std::vector<std::tuple<float, float, float>>{{0, 0.125f, -45}, {0.5f, 0.5f, -180}, {1, 0.875f, -315}}) {
        gauge->SetProgress(p, 0, [] { ++full; });
        EXPECT_NEAR(gauge->progressImage->FillAmount(), fill, 1e-5) << p;
        EXPECT_NEAR(ProcessNode::GetRangeAngle(gauge->progressImage->node->LocalEulerAngles().z - 360), angle, 1e-3)
            << p;
    }
    EXPECT_EQ(full, 1);
}

TEST_F(DisplayNodes, ATimeNodeAlreadyPastCallsBackOnceAFrame) {
    const Ref<TimeNode> timer = AddBox({10, 10})->AddComponent<TimeNode>();
    static int updates = 0, ends = 0;
    const auto end = [] { ++ends; };
    const auto update = [] { ++updates; };
    timer->SetEndTime_AllowOverTime(TimeU::Now() - 1, 0, end, update);
    // No frame passes between the two calls, so the second adds to neither counter.
    timer->SetEndTime_AllowOverTime(TimeU::Now() - 1, 0, end, update);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(updates, 1);
}

}
