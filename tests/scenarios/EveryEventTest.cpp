#include "lab/EveryEvent.h"
#include "lab/Driver.h"

#include "engine/core/Lists.h"
#include "game/config/HomeTables.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace {

bool IsOpen(ActivityType type) { return !PlayerData::GetActivityData().IsActivityClosed(type); }

}

// Each round holds one kind of every group of rivals, and over the rounds every kind is held at least once.
TEST(EveryEvent, OverItsRoundsEveryRivalIsHeld) {
    std::map<ActivityType, int> held;
    for (int round = 0; round < EveryEvent::Rounds(); ++round) {
        const std::vector<ActivityType> resting = EveryEvent::HeldByRivals(round);
        for (const auto& group : EveryEvent::Rivals()) {
            EXPECT_EQ(std::ranges::count_if(group, [&](ActivityType type) { return !Lists::Contains(resting, type); }),
                      1)
                << "round " << round;
            for (const ActivityType type : group) held[type] += !Lists::Contains(resting, type);
        }
    }
    for (const auto& [type, rounds] : held) EXPECT_GE(rounds, 1) << EnumName(type);
}

// The level from which every kind can be open is the latest start of any built kind's own rule.
TEST(EveryEvent, ItsLevelIsTheLatestStartOfAnyEvent) {
    Driver driver;
    driver.OpenStage();
    int latest = 0;
    for (const ActivityType type : EveryEvent::Kinds())
        if (const ActivityListVo* row = ActivityListCFG::getVo(int(type))) latest = std::max(latest, row->StartLevel);
    EXPECT_EQ(EveryEvent::kLevel, latest);
}

// At its moment, a player at its level has every kind open but those that the round leaves to their rivals, which
// their own rules keep closed: among them a higher tier of one holiday gift series, the other series shut, and the
// coin challenge in place of the piggy bank. The card gift and the new sign-in, which the switch alone does not
// open, are open too.
class EveryEventRound : public testing::TestWithParam<int> {};

TEST_P(EveryEventRound, OpensEveryKindButThoseLeftToTheirRivals) {
    Driver driver({.now = EveryEvent::Moment()});
    driver.LaunchToHome(EveryEvent::kLevel);
    EXPECT_THAT(EveryEvent::Open(driver, GetParam()), testing::IsEmpty());
    const std::vector<ActivityType> resting = EveryEvent::HeldByRivals(GetParam());
    // A holiday series' first tier stays in its period (finished) while a higher one is on offer.
    for (const ActivityType type : EveryEvent::Kinds()) {
        if (Lists::Contains(resting, type))
            EXPECT_FALSE(PlayerData::GetActivityData().IsActivityOpening(type)) << EnumName(type);
        else
            EXPECT_TRUE(IsOpen(type)) << EnumName(type);
    }
    EXPECT_TRUE(IsOpen(ActivityType::CardGift));
    EXPECT_TRUE(IsOpen(ActivityType::NewDailySign));
}

// Round 3 holds the new-year gift's fourth tier and the coin challenge; round 12 the monthly gift's fifth tier and the
// piggy bank.
INSTANTIATE_TEST_SUITE_P(EveryEvent, EveryEventRound, testing::Values(3, 12));

// Away from its moment the kinds whose dates are wrong stay closed, and Open says so.
TEST(EveryEvent, AwayFromItsMomentNamesTheCardGiftAsClosed) {
    Driver driver;
    driver.LaunchToHome(EveryEvent::kLevel);
    EXPECT_THAT(EveryEvent::Open(driver), testing::Contains(ActivityType::CardGift));
}
