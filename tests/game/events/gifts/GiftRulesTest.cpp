// The gift offers' rules with the game's own tables: the weekend gift's tiers from one period to the next, the week
// gift's days after a purchase, the three-row gift's bundle, the newbie gift's return, and the grants of bought packs.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/ProfileItemData.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"
#include "tests/game/events/LoadedLaunches.h"

#include <gtest/gtest.h>

namespace {

using enum ActivityType;

int64_t At(int day, int hour, int minute = 0) { return DateTime(2026, 3, day, hour, minute).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
int StateOf(ActivityType type) { return Events().GetActivityInfo(type).State; }

class GiftRules : public testing::Test {
protected:
    GiftRules() {
        WallClock::Simulate(At(6, 9)); // a Friday morning: the weekend gift's days have begun
        CfgFiles::LoadAll();
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        ConfigMgr::Instance()->iapConfig.ReloadConfig();
        ConfigMgr::Instance()->iapConfig.InitRewards();
        IapMgr::InitCfg();
        PlayerData::SetFirstLoginVersion("2.34.0");
        GameMgr::HadDownloadedActivityList.clear();
        for (const ActivityType type : {NewbieGift1, WeekendGift, ThreeRowGift, WeekGift})
            for (int theme = 0; theme < int(ActivityTheme::Max); ++theme)
                GameMgr::HadDownloadedActivityList.push_back(int(type) + theme * 10000);
        ActivityMgr::Init();
        ActivityMgr::weekendType = None;
        ActivityMgr::newbieType = None;
        ActivityMgr::newbieGift2AllowLoginReopen = true;
    }

    static void Buy(std::string_view name) {
        IapProduct* product = IapMgr::GetProductByName(name);
        ASSERT_TRUE(product) << name;
        // The store's grant without its windows: the pack, then the notice that the week gift hears.
        RewardU::PickIapProduct(*product);
        ObserverMgr::notifyObserver("CoinStore_PaySuccess_Rewards", product);
    }
};

}

// Each new weekend starts one tier up from where a bought period ended, one down from one without a purchase.
TEST_F(GiftRules, AWeekendPeriodStartsFromHowTheLastOneEnded) {
    struct Case {
        int idxBefore;
        ActivityType onSale;
        int idxAfter;
    };
    for (const Case c : {Case{1214, WeekendGift3, 1414}, Case{1414, WeekendGift2, 1313}, Case{1212, WeekendGift, 1212},
                         Case{1219, WeekendGift8, 1919}}) {
        for (int tier = 12; tier <= 19; ++tier) Events().activityInfos[tier] = {.Id = tier, .EndTime = -1};
        Events().WeekEndGiftIdx = c.idxBefore;
        ActivityMgr::CheckWeekendActivity(false, None);
        EXPECT_EQ(ActivityMgr::weekendType, c.onSale) << c.idxBefore;
        EXPECT_EQ(Events().WeekEndGiftIdx, c.idxAfter) << c.idxBefore;
        EXPECT_EQ(StateOf(WeekendGift), c.onSale == WeekendGift ? 1 : 2) << "tiers below the start count as done";
    }
}

TEST_F(GiftRules, ABoughtWeekendTierGivesWayToTheNextAndTheSeriesClosesWithItsDays) {
    ActivityMgr::CheckWeekendActivity(false, None);
    ASSERT_EQ(ActivityMgr::weekendType, WeekendGift);
    EXPECT_EQ(Events().WeekEndGiftIdx, 1212);
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring) << "a March period takes the spring look";
    const int coins = PlayerData::GoldCoin();
    Buy("Sale_1");
    EXPECT_EQ(StateOf(WeekendGift), 2) << "saved with the grant";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2000);
    ActivityMgr::CheckWeekendActivity(false, None);
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift2);
    EXPECT_EQ(Events().WeekEndGiftIdx, 1213);

    // A refresh of one tier leaves the others alone.
    Events().SetActivityState(WeekendGift5, 0);
    ActivityMgr::CheckWeekendActivity(false, WeekendGift4);
    EXPECT_EQ(StateOf(WeekendGift5), 0);

    TimeU::TravelTo(At(9, 9)); // Monday after the turn
    ActivityMgr::CheckWeekendActivity(true, None);
    for (int tier = 12; tier <= 19; ++tier) EXPECT_EQ(StateOf(ActivityType{tier}), 0) << tier;
    EXPECT_EQ(ActivityMgr::weekendType, None);

    // The next weekend: one up from the bought tier, in the plain look that alternates with the season's.
    TimeU::TravelTo(At(13, 9));
    ActivityMgr::CheckWeekendActivity(false, None);
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift2);
    EXPECT_EQ(Events().WeekEndGiftIdx, 1313);
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::None);
}

// Launches of a loaded save, each checking the weekend gift.
class WeekendLaunches : public GiftRules {
public:
    static void LaunchAt(int64_t now) {
        LoadedLaunches::LaunchAt(now, [] { ActivityMgr::CheckWeekendActivity(false, None); });
    }

protected:
    LoadedLaunches::LoadedSave loaded;
};

// A launch with the clock set back days, into a weekend that the save passed without opening it, opens that weekend
// in its turn of the looks; `after` is the launch after it, and the look of the weekend after that is answered. Where
// `ahead` is set, a launch then, into a weekend further ahead than any run lasts, comes before the clock set back.
ActivityTheme NextLookAfterAWeekendOpenedBehind(int64_t after, int64_t ahead = 0) {
    WeekendLaunches::LaunchAt(At(6, 9));
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    WeekendLaunches::LaunchAt(At(18, 12)); // two weeks on: the weekend between passed unopened
    WeekendLaunches::LaunchAt(At(19, 12));
    EXPECT_EQ(ActivityMgr::weekendType, None);
    if (ahead > 0) {
        WeekendLaunches::LaunchAt(ahead);
        EXPECT_EQ(ActivityMgr::weekendType, WeekendGift) << "the weekend met ahead";
    }

    WeekendLaunches::LaunchAt(At(15, 20)); // set back to that weekend's Sunday
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift) << "the weekend the save passed";
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::None);

    WeekendLaunches::LaunchAt(after);
    WeekendLaunches::LaunchAt(At(20, 9)); // the next weekend
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift);
    EXPECT_EQ(Events().WeekEndGiftIdx, 1212);
    return ActivityTheme{Events().GetActivityTheme(WeekendGift)};
}

// Back on the true dates, the next weekend takes the look that follows the last true one, as on the honest road,
// where it took the turn after the weekend opened at the wrong clock.
TEST_F(WeekendLaunches, AWeekendOpenedAtAClockSetBackTakesNoTurnFromTheTrueWeekends) {
    EXPECT_EQ(NextLookAfterAWeekendOpenedBehind(At(19, 13)), ActivityTheme::None);
}

// The same after a launch six weeks ahead, into a weekend of its own: the weekend the save left is the one before that
// launch, whose look the weekend the clock set back met took no turn from.
TEST_F(WeekendLaunches, AWeekendOpenedAtAClockSetBackAfterALaunchFarAheadTakesNoTurnFromTheTrueWeekends) {
    EXPECT_EQ(NextLookAfterAWeekendOpenedBehind(At(19, 13), DateTime(2026, 4, 24, 12).Stamp()), ActivityTheme::None);
    EXPECT_EQ(Events().WeekendGiftNormalThemeIdx, 0);
}

// A clock set back that goes on from there was the true one: its weekend keeps its turn.
TEST_F(WeekendLaunches, AWeekendOpenedAtAClockSetBackThatGoesOnKeepsItsTurn) {
    EXPECT_EQ(NextLookAfterAWeekendOpenedBehind(At(16, 12)), ActivityTheme::Spring);
}

// A save that opened its weekend (the 13th, in the season's look) and lived past that opening, launched once with the
// clock set back days before it: the set-back clock takes the true opening for one made ahead of it and opens a
// weekend of its own. Back on the true dates, the weekend the player is in and the next one wear the looks of the
// honest road, which never met the set-back clock: the next weekend takes the turn after the save's own.
struct SetBackBeforeTheSavesWeekend {
    const char* name;
    int64_t opened, setBack, back;
    ActivityType running; // on the true date back
};

void PrintTo(const SetBackBeforeTheSavesWeekend& c, std::ostream* os) { *os << c.name; }

class WeekendSetBack : public WeekendLaunches, public testing::WithParamInterface<SetBackBeforeTheSavesWeekend> {};

TEST_P(WeekendSetBack, LeavesTheTrueWeekendsTheirTurns) {
    const SetBackBeforeTheSavesWeekend& c = GetParam();
    LaunchAt(c.opened);
    ASSERT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    LaunchAt(c.back - 2 * TimeU::kMsPerDay);
    LaunchAt(c.back - TimeU::kMsPerDay);

    LaunchAt(c.setBack);
    ASSERT_EQ(ActivityMgr::weekendType, WeekendGift) << "the set-back clock's weekend";

    LaunchAt(c.back);
    EXPECT_EQ(ActivityMgr::weekendType, c.running);
    if (c.running != None) EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    LaunchAt(At(20, 9)); // the next weekend
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift);
    EXPECT_EQ(Events().WeekEndGiftIdx, 1212);
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::None);
    EXPECT_EQ(Events().WeekendGiftNormalThemeIdx, 0);
}

INSTANTIATE_TEST_SUITE_P(WeekendLaunches, WeekendSetBack,
                         testing::Values(SetBackBeforeTheSavesWeekend{"IntoTheWeekendBeforeBackAfterItsOwn", At(13, 9),
                                                                      At(7, 20), At(16, 13), None},
                                         SetBackBeforeTheSavesWeekend{"IntoItsOwnBeforeItsOpeningBackAfterIt",
                                                                      At(13, 12), At(13, 9), At(16, 13), None},
                                         SetBackBeforeTheSavesWeekend{"IntoTheWeekendBeforeBackInsideItsOwn", At(13, 9),
                                                                      At(7, 20), At(15, 13), WeekendGift}),
                         [](const testing::TestParamInfo<SetBackBeforeTheSavesWeekend>& info) {
                             return info.param.name;
                         });

// A save inside its weekend (opened the 13th, in the season's look), launched again on the 14th, then once with the
// clock set back days before that opening, on days of no weekend: the set-back clock takes the save's opening for one
// made ahead of it, and ends the weekend. Back inside it on the true date, the weekend is the save's own, counted
// once, in its look and from its tier, and the next takes the other look, as on the honest road: the opening counted
// again was still taken for one made ahead, so the weekend took the record as it was before it and came back in no
// look. The same after a launch two months ahead, past the weekend, before the clock set back.
TEST_F(WeekendLaunches, TheSavesOwnWeekendTakenForOneAheadIsItsOwnAgainWhenTheClockComesBackInsideIt) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "after a launch two months ahead" : "set back from the true clock");
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        for (int tier = 12; tier <= 19; ++tier) Events().activityInfos[tier] = {.Id = tier};
        Events().WeekEndGiftIdx = Events().WeekendGiftNormalThemeIdx = 0;
        LaunchAt(At(13, 12));
        LaunchAt(At(14, 12));
        ASSERT_EQ(ActivityMgr::weekendType, WeekendGift);
        ASSERT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
        if (ahead) LaunchAt(DateTime(2026, 5, 12, 9).Stamp());
        LaunchAt(At(10, 9));
        ASSERT_EQ(ActivityMgr::weekendType, None);

        LaunchAt(At(14, 13));
        EXPECT_EQ(ActivityMgr::weekendType, WeekendGift);
        EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
        EXPECT_EQ(Events().GetActivityInfo(WeekendGift).OpenTimes, 1);
        EXPECT_EQ(Events().WeekEndGiftIdx, 1212);
        LaunchAt(At(20, 9));
        EXPECT_EQ(ActivityMgr::weekendType, WeekendGift);
        EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::None);
        EXPECT_EQ(Events().GetActivityInfo(WeekendGift).OpenTimes, 2);
    }
}

// Activation by any purchase; one day unlocks per 08:00-UTC day the game is opened, never beyond seven.
TEST_F(GiftRules, TheWeekGiftUnlocksADayPerDayPlayedAfterAPurchase) {
    ActivityMgr::CheckWeekGiftActivity();
    ASSERT_EQ(StateOf(WeekGift), 1);
    EXPECT_FALSE(WeekGiftMgr::TryUnlockNextDay()) << "nothing before a purchase";
    TimeU::TravelTo(At(7, 7, 59)); // Saturday before the turn
    Buy("Coin_1");
    EXPECT_TRUE(WeekGiftMgr::IsWeekGiftActivated());
    EXPECT_EQ(PlayerData::GetWeekGiftData().WeekGiftUnlockedDay, 1);
    EXPECT_EQ(PlayerData::GetWeekGiftData().WeekGiftLastUnlockDate, At(6, 8)) << "still the day that began Friday";
    EXPECT_EQ(WeekGiftMgr::GetWeekGiftEndTime(), At(7, 7, 59) + 336LL * 3'600'000);
    EXPECT_FALSE(WeekGiftMgr::TryUnlockNextDay());
    TimeU::TravelTo(At(7, 8));
    EXPECT_TRUE(WeekGiftMgr::TryUnlockNextDay());
    EXPECT_FALSE(WeekGiftMgr::TryUnlockNextDay()) << "one a day";
    TimeU::TravelTo(At(10, 9)); // three days away: one more, not three
    EXPECT_TRUE(WeekGiftMgr::TryUnlockNextDay());
    EXPECT_EQ(PlayerData::GetWeekGiftData().WeekGiftUnlockedDay, 3);
    EXPECT_EQ(WeekGiftMgr::GetUnClaimRewardsCount(), 3);
    for (int day = 11; day <= 16; ++day) {
        TimeU::TravelTo(At(day, 9));
        WeekGiftMgr::TryUnlockNextDay();
    }
    EXPECT_EQ(PlayerData::GetWeekGiftData().WeekGiftUnlockedDay, 7);

    // A second purchase does not move the end again.
    const int64_t end = WeekGiftMgr::GetWeekGiftEndTime();
    Buy("Coin_1");
    EXPECT_EQ(WeekGiftMgr::GetWeekGiftEndTime(), end);

    struct Case {
        int64_t left;
        bool last;
    };
    for (const Case c : {Case{86'400'000, false}, Case{86'399'999, true}, Case{0, false}, Case{-5, false}}) {
        TimeU::TravelTo(end - c.left);
        EXPECT_EQ(WeekGiftMgr::IsInLast24Hours(), c.last) << c.left;
    }
}

TEST_F(GiftRules, TheSeventhClaimClosesTheWeekGiftAndKeepsItsNameStyle) {
    ActivityMgr::CheckWeekGiftActivity();
    Buy("Coin_1");
    PlayerData::GetWeekGiftData().WeekGiftUnlockedDay = 7;
    PlayerData::SetNameStyleId(2);
    PlayerData::GetProfileData().AddProfileItem(2002);
    for (int day = 1; day <= 6; ++day) WeekGiftMgr::ClaimDayReward(day);
    EXPECT_EQ(StateOf(WeekGift), 1);
    EXPECT_EQ(WeekGiftMgr::GetUnClaimRewardsCount(), 1);
    WeekGiftMgr::ClaimDayReward(7);
    EXPECT_EQ(StateOf(WeekGift), 0);
    EXPECT_EQ(PlayerData::NameStyleId(), 2);
    EXPECT_TRUE(PlayerData::GetProfileData().Contains(2002));
}

// The first claim of day 7 wears the gift's name style in the claim's own frame, so that a game stopped before its
// flight to the profile keeps it worn; a later claim puts back nothing the player has taken off.
TEST_F(GiftRules, TheFirstClaimOfDaySevenWearsItsNameStyleAtOnce) {
    ActivityMgr::CheckWeekGiftActivity();
    Buy("Coin_1");
    PlayerData::GetWeekGiftData().WeekGiftUnlockedDay = 7;
    PlayerData::SetNameStyleId(0);
    WeekGiftMgr::ClaimDayReward(6);
    EXPECT_EQ(PlayerData::NameStyleId(), 0);
    WeekGiftMgr::ClaimDayReward(7);
    EXPECT_EQ(PlayerData::NameStyleId(), 2);
    PlayerData::SetNameStyleId(0);
    WeekGiftMgr::ClaimDayReward(7);
    EXPECT_EQ(PlayerData::NameStyleId(), 0);
}

// Past its end with days left to claim, the gift waits in its end state; with none, or unbought, it closes, and its
// name style comes off unless day 7 was claimed.
TEST_F(GiftRules, AnEndedWeekGiftWaitsOnlyForUnclaimedDays) {
    ActivityMgr::CheckWeekGiftActivity();
    Buy("Coin_1");
    WeekGiftMgr::ClaimDayReward(1);
    TimeU::TravelTo(At(10, 9));
    WeekGiftMgr::TryUnlockNextDay();
    TimeU::TravelTo(At(30, 9));
    ActivityMgr::CheckWeekGiftActivity();
    EXPECT_EQ(StateOf(WeekGift), 2);
    EXPECT_TRUE(WeekGiftMgr::IsWeekGiftInEndState());
    WeekGiftMgr::FinishWeekGiftEnd();
    EXPECT_EQ(StateOf(WeekGift), 0);

    PlayerData::SetNameStyleId(2);
    PlayerData::GetProfileData().AddProfileItem(2002);
    ActivityMgr::isWeekGiftNameStyleActive = false;
    EXPECT_EQ(PlayerData::NameStyleId(), 0);
    EXPECT_FALSE(PlayerData::GetProfileData().Contains(2002));
}

TEST_F(GiftRules, TheThreeRowGiftRunsOnItsDaysUntilItsBundleIsBought) {
    ActivityMgr::CheckThreeRowGiftActivity(false);
    EXPECT_EQ(StateOf(ThreeRowGift), 0) << "not on a Friday";
    TimeU::TravelTo(At(7, 9)); // Saturday
    ActivityMgr::CheckThreeRowGiftActivity(true);
    EXPECT_EQ(StateOf(ThreeRowGift), 0) << "a finished caller only asks";
    ActivityMgr::CheckThreeRowGiftActivity(false);
    ASSERT_EQ(StateOf(ThreeRowGift), 1);
    ActivityMgr::PickThreeRowGiftRewards();
    EXPECT_EQ(StateOf(ThreeRowGift), 0);
    TimeU::TravelTo(At(7, 9) + 1000);
    ActivityMgr::CheckThreeRowGiftActivity(true);
    EXPECT_EQ(StateOf(ThreeRowGift), 0);
    TimeU::TravelTo(At(9, 9)); // Monday, past its end
    Events().SetActivityState(ThreeRowGift, 1);
    ActivityMgr::CheckThreeRowGiftActivity(false);
    EXPECT_EQ(StateOf(ThreeRowGift), 0);
}

// The home queue asks afresh at each look: a window held back behind others is still due later in the same visit.
TEST_F(GiftRules, TheThreeRowGiftsWindowIsDueAtEachLookOfTheQueueWhileItRuns) {
    const ActivityPopupKind* dealWindow = ActivityPopups::Of(ThreeRowGift);
    ASSERT_TRUE(dealWindow && dealWindow->check);
    const Ref<MainScene> home = Node::Create("MainScene")->AddComponent<MainScene>();
    TimeU::TravelTo(At(7, 9));
    ActivityMgr::CheckThreeRowGiftActivity(false);
    ASSERT_EQ(StateOf(ThreeRowGift), 1);
    EXPECT_TRUE(dealWindow->check(*home));
    EXPECT_TRUE(dealWindow->check(*home)) << "a second look in the same visit";
    ActivityMgr::PickThreeRowGiftRewards();
    EXPECT_FALSE(dealWindow->check(*home)) << "the bundle bought ends it";
}

// A player who never paid and let the second newbie gift run out gets it back for three days, once a run.
TEST_F(GiftRules, TheSecondNewbieGiftReturnsOnlyToPlayersWhoNeverPaid) {
    Events().activityInfos[int(NewbieGift1)] = {
        .Id = int(NewbieGift1), .State = 1, .EndTime = At(8, 9), .OpenTimes = 1};
    Events().activityInfos[int(NewbieGift2)] = {
        .Id = int(NewbieGift2), .State = 0, .EndTime = At(4, 9), .OpenTimes = 1};
    ActivityMgr::CheckNewbieActivity(None);
    EXPECT_EQ(ActivityMgr::newbieType, NewbieGift1);
    EXPECT_EQ(StateOf(NewbieGift2), 0) << "not while the first gift is open";

    Events().SetActivityState(NewbieGift1, 0);
    ActivityMgr::newbieGift2AllowLoginReopen = true;
    ActivityMgr::CheckNewbieActivity(None);
    EXPECT_EQ(ActivityMgr::newbieType, NewbieGift2);
    EXPECT_EQ(Events().GetActivityInfo(NewbieGift2).EndTime, At(6, 9) + 72LL * 3'600'000);
    Buy("Newbie_2");
    EXPECT_EQ(StateOf(NewbieGift2), 2);

    Events().SetActivityState(NewbieGift2, 0);
    ActivityMgr::newbieGift2AllowLoginReopen = true;
    ActivityMgr::CheckNewbieActivity(None);
    EXPECT_EQ(ActivityMgr::newbieType, None) << "a player who has paid";
    EXPECT_EQ(StateOf(NewbieGift2), 0);
}

// The week gift window's panel: the typed day is kept within the seven, unlocked from this morning's 08:00 with none
// claimed; a fresh record then all seven days unlocked.
TEST_F(GiftRules, TheWeekGiftPanelUnlocksDaysWithinTheWeekWithNoneClaimed) {
    const Ref<Base_GM> panel = Node::Create("Panel")->AddComponent(*Class::Find("WeekGiftAlert_GM")).As<Base_GM>();
    const GMHandlers& table = panel->Handlers();
    EXPECT_EQ(table.inputInits.at("InitInput_Day")(*panel), "1");
    WeekGiftData& gift = PlayerData::GetWeekGiftData();
    for (const auto& [typed, day] : {std::pair("0", 1), std::pair("9", 7), std::pair("4", 4)}) {
        gift.WeekGiftClaimedDays = 0b11;
        table.inputEnds.at("OnInputEnd_Day")(*panel, typed);
        table.clicks.at("OnClick_UnlockDay")(*panel);
        EXPECT_EQ(std::tie(gift.WeekGiftUnlockedDay, gift.WeekGiftClaimedDays), std::tuple(day, 0)) << typed;
        EXPECT_EQ(gift.WeekGiftLastUnlockDate, At(6, 8));
    }
    gift.WeekGiftActivated = 1;
    table.clicks.at("OnClick_Reset")(*panel);
    EXPECT_EQ(std::tie(gift.WeekGiftActivated, gift.WeekGiftUnlockedDay), std::tuple(0, 0));
    table.clicks.at("OnClick_UnlockAll")(*panel);
    EXPECT_EQ(std::tie(gift.WeekGiftUnlockedDay, gift.WeekGiftClaimedDays, gift.WeekGiftLastUnlockDate),
              std::tuple(7, 0, int64_t(0)));
}

// A save inside its weekend (opened the 13th, in the season's look) launched once a month ahead, then on the true date
// again, where the weekend goes on as its opening made it; then once with the clock set back days, before that
// opening, which is no weekend of the set-back clock. Back inside the weekend on the true date, it is the save's own,
// in its look, and the next one takes the other look, as on the honest road; the weekend met a month ahead took with
// it the note of the save's opening, and the weekend came back as a new one in the other look.
TEST_F(WeekendLaunches, AWeekendGoneOnAfterALaunchAheadKeepsItsTurnThroughAClockSetBackBeforeIt) {
    LaunchAt(At(12, 20));
    LaunchAt(At(13, 20));
    ASSERT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    LaunchAt(DateTime(2026, 4, 12, 23, 7).Stamp());
    LaunchAt(At(13, 21));
    ASSERT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    LaunchAt(At(9, 9, 26));
    ASSERT_EQ(ActivityMgr::weekendType, None);

    LaunchAt(At(13, 22));
    EXPECT_EQ(ActivityMgr::weekendType, WeekendGift);
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::Spring);
    LaunchAt(At(20, 9));
    EXPECT_EQ(Events().WeekEndGiftIdx, 1212);
    EXPECT_EQ(Events().GetActivityTheme(WeekendGift), ActivityTheme::None);
}
