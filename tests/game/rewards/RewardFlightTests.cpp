/*
 * Checks flying rewards, from the sorting and placing helpers up to real flights on a stage.
 * RewardFlyAlert sorts entries into groups and computes where props stand; RewardU::FlyReward
 * shows the flight, queues further requests and runs the caller's callback at the end. The flight
 * tests count those callbacks while the driver moves time on.
 */
#include "engine/core/Strings.h"
#include "game/rewards/RewardFlyAlert.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

std::vector<RewardConfig> Entries(std::string_view text) { return RewardConfigSet::ParseStr(text).rewardConfigList; }

// Entries are joined with | inside a group and groups with a slash, so one string comparison
// covers both the grouping and the order.
std::string Texts(const std::vector<RewardFlyConfig>& groups) {
    std::vector<std::string> texts;
    for (const RewardFlyConfig& group : groups) texts.push_back(group.rewardConfigSet.ToStr());
    return Strings::Join(texts, " / ");
}

}

TEST(RewardFlight, GroupsStarsCoinsPropsAndLivesAndSplitsATimedBooster) {
    // A reward text holds a time only with no count, so the entries that hold both are made here.
    std::vector<RewardConfig> both = Entries("2_100|3_5");
    // Goes between the coins and the stars, so the input order differs from the expected one: 3_5
    // comes out first although the coins lead the list.
    both.insert(both.begin() + 1, RewardConfig{int(ItemId::Item_StartBomb), 2, 1800});
    both.push_back(RewardConfig{int(ItemId::Life), 3, 1800});
    EXPECT_EQ(Texts(RewardFlyAlert::SortRewardConfigs(both, false)), "3_5 / 2_100 / 22_2|22_0_1800 / 1_3_1800")
        << "a booster with both a count and a time flies as the two; lives with both stay one";
    EXPECT_EQ(Texts(RewardFlyAlert::SortRewardConfigs(Entries("21_0_900"), false)), "21_0_900");
    EXPECT_EQ(Texts(RewardFlyAlert::SortRewardConfigs(Entries("51_3|11_1|41_2|21_1|72_3|61_1"), true)),
              "41_2|21_1|11_1|51_3 / 72_3")
        << "boosters to start with, in-level ones, timed ones, profile items; ladder items only in a list";
    EXPECT_EQ(Texts(RewardFlyAlert::SortRewardConfigs(Entries("72_3|31_0_60"), false)), "");
}

TEST(RewardFlight, PropsStandThreeToARowAndTheFirstFliesLast) {
    // Three props form one in the middle and two beside it 140 higher, and the next three start
    // 280 higher: prop 4 stands at -400 + 280 + 140 = 20.
    const Vec2 expected[] = {{0, -400}, {120, -260}, {-120, -260}, {0, -120}, {120, 20}, {-120, 20}};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(RewardFlyAlert::PropPos(k, -400, 120, 140), expected[k]) << k;
    // The start sinks as the first argument grows, from -250 at 1920 to -400 at 2400; the flag
    // lifts it by 140, from -325 to -185.
    EXPECT_FLOAT_EQ(RewardFlyAlert::StartPosY(2110, false), -325);
    EXPECT_FLOAT_EQ(RewardFlyAlert::StartPosY(2110, true), -185);
    EXPECT_FLOAT_EQ(RewardFlyAlert::StartPosY(1920, false), -250);
    EXPECT_FLOAT_EQ(RewardFlyAlert::StartPosY(2400, false), -400);
}

TEST(RewardFlight, ARequestWhileOneFliesWaitsItsTurnAndEveryCallerHearsTheEnd) {
    Driver driver;
    driver.OpenStage();
    int ended = 0;
    const auto count = Unowned([&ended] { ++ended; });
    RewardU::FlyReward(RewardConfigSet::ParseStr("2_100|3_2"), count);
    RewardU::FlyReward(RewardConfigSet::ParseStr("1_1"), count);
    RewardU::FlyReward({ItemId::Item_Hammer, 2}, count);
    // The first request is already flying and does not count as pending, so two of the three are
    // left.
    EXPECT_EQ(RewardU::PendingFlyRewardCount(), 2);
    driver.WaitUntil("every flight", [&] { return ended == 3; }, 20);
    EXPECT_EQ(RewardU::PendingFlyRewardCount(), 0);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(RewardU::kRewardFlyAlertKey));
}

TEST(RewardFlight, NothingThatFliesEndsAtOnceAndOnlyOnce) {
    Driver driver;
    driver.OpenStage();
    int ended = 0;
    RewardU::FlyReward(std::vector<CommonRewardConfig>{}, UIOrder::Alert1, Unowned([&ended] { ++ended; }));
    // No driver step has run since the call, so the callback must come from within FlyReward
    // itself.
    EXPECT_EQ(ended, 1);
    RewardU::FlyReward(RewardConfigSet::ParseStr("61_1_0|31_0_60"), Unowned([&ended] { ++ended; }));
    driver.Wait(1);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(RewardU::kRewardFlyAlertKey));
}

TEST(RewardFlight, ASingleRewardFliesWhateverItsKindFromTheDefaultSpot) {
    Driver driver;
    driver.OpenStage();
    bool ended = false;
    RewardU::FlyReward({ItemId::Item_DoubleTime, 0, 3600}, Unowned([&ended] { ended = true; }));
    // Stays empty until an active cell is found, and the first poll that finds one ends the wait,
    // so the position is taken before the flight moves the cell away.
    std::optional<Vec3> born;
    driver.WaitUntil(
        "a cell",
        [&born] {
            const Ref<BaseAlert> window = UIMgr::Instance()->GetAlert(RewardU::kRewardFlyAlertKey);
            if (!window) return false;
            for (const Ref<SingleReward>& cell : window->node->GetComponentsInChildren<SingleReward>())
                if (cell->node->ActiveInHierarchy()) born = cell->node->LocalPosition();
            return born.has_value();
        },
        1);
    EXPECT_EQ(*born, Vec3(0, -400, 0)) << "the single form lays out nothing";
    driver.WaitUntil("the end", [&ended] { return ended; }, RewardFlyAlert::kSafetyClose + 1);
}
