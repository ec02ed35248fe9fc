// The home visit's pop-ups as the game defines them, held against what the features register: every kind of entry in
// its place of the creation order with a maker that creates it, and every live event that announces itself with its
// condition, its window and its own row's place in the queue. A kind left without its maker is named.
#include "game/config/HomeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using enum PopupEntryType;

// The creation order of the queue's entries, from 1.
constexpr PopupEntryType kCreationOrder[] = {
    HelpGameGuide,
    ReturnReward,
    MailRewards,
    LevelPassFinish,
    BoosterPick,
    Rescue24,
    CardReissue,
    Mission1Main,
    Mission2Main,
    OneOneOneRewards,
    CollectActivityFlyReward,
    CollectActivityLvUp,
    BattlePassPaidRewards,
    MysteriousPalaceRewards,
    BalloonDogRewards,
    BattlePassActivityItems,
    BattlePassBuy,
    MergeEndlessRewards,
    MergeActivity,
    CoinChallengeRewards,
    BattlePassLevelMax,
    LevelCupEnd,
    LevelHamburgerCupEnd,
    TeamTreasureEnd,
    TeamBattleEnd,
    TeamTournamentEnd,
    TeamTournamentUpgrade,
    CardGift,
    WeekGiftEnd,
    WeekGiftStart,
    NewDailySignStart,
    CardEnd,
    CardStart,
    SuperColorActived,
    SuperColorLossOffer,
    EditNameGuide,
    TeamGuide,
    ShopSpinGuide,
    BattlePassGuide,
    Rescue24Guide,
    LadderGuide,
    ActivityPopup,
    ActivityJumpItem,
    AutoEnterHelpMode,
    DecrateAllGuide,
    LadderUpgrade,
    GameStartAfterWin,
    Milestone,
};

using AT = ActivityType;

// The events whose announcement a visit may find due, each by its own condition.
constexpr AT kAnnounced[] = {
    AT::DailySign,
    AT::Spin,
    AT::CollectPlane,
    AT::CollectRed,
    AT::EndlessGift2,
    AT::BattlePass,
    AT::RemoveAds,
    AT::StoreReview,
    AT::NewbieGift1,
    AT::NewbieGift2,
    AT::WeekendGift,
    AT::WeekendGift2,
    AT::WeekendGift3,
    AT::WeekendGift4,
    AT::WeekendGift5,
    AT::WeekendGift6,
    AT::WeekendGift7,
    AT::WeekendGift8,
    AT::DreamAdventure,
    AT::NewYearGift,
    AT::NewYearGift2,
    AT::NewYearGift3,
    AT::NewYearGift4,
    AT::NewYearGift5,
    AT::NewYearGift6,
    AT::NewYearGift7,
    AT::NewYearGift8,
    AT::Merge2,
    AT::NewFriendTask,
    AT::LevelCup,
    AT::LevelCup2,
    AT::OneOnOne,
    AT::VerticalEndlessGift2,
    AT::Merge,
    AT::EndlessGift,
    AT::VerticalEndlessGift,
    AT::CumulativeWins,
    AT::BalloonRace,
    AT::PiggyBank,
    AT::CoinChallenge,
    AT::MysteriousPalace,
    AT::ThreeRowGift,
    AT::Merge3,
    AT::EndlessGift3,
    AT::VerticalEndlessGift3,
    AT::MonthlyGift,
    AT::MonthlyGift2,
    AT::MonthlyGift3,
    AT::MonthlyGift4,
    AT::MonthlyGift5,
    AT::MonthlyGift6,
    AT::MonthlyGift7,
    AT::MonthlyGift8,
    AT::Merge4,
    AT::EndlessGift4,
    AT::VerticalEndlessGift4,
    AT::Merge5,
    AT::EndlessGift5,
    AT::VerticalEndlessGift5,
    AT::Merge6,
    AT::EndlessGift6,
    AT::VerticalEndlessGift6,
    AT::TeamTreasure,
    AT::TeamBattle,
    AT::TeamTournament,
};

// Windows that have their form in the queue although no visit finds them due.
constexpr AT kWindowsNeverDue[] = {AT::MergeGift2, AT::MergeGift, AT::NewDailySign};

// Events that never announce themselves this way; several have entries of their own.
constexpr AT kNeverAnnounced[] = {AT::WinningStreak, AT::LevelPass,       AT::MergeGift2, AT::SuperColor,
                                  AT::BalloonDog,    AT::MergeGift,       AT::Mission1,   AT::Mission2,
                                  AT::LevelPass2,    AT::Rescue24,        AT::CardGift,   AT::WeekGift,
                                  AT::NewDailySign,  AT::LadderTournament};

class PopupRegistry : public testing::Test {
protected:
    PopupRegistry() {
        driver.SaveAtSecondRoom();
        driver.Launch();
        driver.WaitForHome();
        MainScene::Instance()->BuildPopupQueue();
    }

    static Ref<MainScene> Scene() { return MainScene::Instance(); }

    Driver driver;
};

TEST_F(PopupRegistry, EveryKindOfEntryIsMadeAtItsPlaceInTheCreationOrder) {
    ASSERT_EQ(std::size(kCreationOrder), 48u);
    int place = 0;
    for (const PopupEntryType type : kCreationOrder) {
        ++place;
        EXPECT_EQ(PopupEntries::PlaceOf(type), place) << EnumName(type);
        if (type == ActivityPopup) continue; // one an event, below
        const PopupEntryPtr made = Scene()->EntryOf(int(type));
        EXPECT_TRUE(made) << EnumName(type) << " has no maker";
        if (made) EXPECT_EQ(made->entryType, type);
    }
}

TEST_F(PopupRegistry, EveryAnnouncingEventHasItsConditionItsWindowAndItsOwnRowsPlace) {
    for (const AT type : kAnnounced) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        EXPECT_TRUE(kind && kind->check) << EnumName(type) << " has no condition";
        EXPECT_TRUE(kind && kind->run) << EnumName(type) << " has no window";
    }
    for (const AT type : kWindowsNeverDue) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        EXPECT_TRUE(kind && kind->run) << EnumName(type) << " has no window";
    }
    for (const AT type : kNeverAnnounced) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        EXPECT_FALSE(kind && kind->check) << EnumName(type) << " announces itself";
    }

    // Each event's entry sits where its own row's priority puts it, the tiers of a series included.
    const AutoPopupAlertVo* base = AutoPopupAlertCFG::getVo(std::to_string(int(ActivityPopup)));
    const int baseOrder = base ? base->displayOrder : 0;
    std::set<int> withEntry;
    int lastOrder = -1;
    for (const PopupEntryPtr& e : Scene()->DisplayList()) {
        if (e->entryType != ActivityPopup) continue;
        const ActivityListVo* row = ActivityListCFG::getVo(int(e->entryId));
        ASSERT_TRUE(row) << EnumName(e->entryId);
        EXPECT_EQ(e->displayOrder, baseOrder + row->Priority) << EnumName(e->entryId);
        EXPECT_GE(e->displayOrder, lastOrder) << EnumName(e->entryId);
        lastOrder = e->displayOrder;
        withEntry.insert(int(e->entryId));
    }
    for (const AT type : kAnnounced) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(type));
        if (!row || row->ShowTiming.empty() || row->ShowTiming == "0") continue;
        EXPECT_TRUE(withEntry.contains(int(type))) << EnumName(type) << " has no entry of its own row";
    }
}

}
