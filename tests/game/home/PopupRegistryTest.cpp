// The home visit's pop-ups as the game defines them, held against what the features register: every kind of entry in
// its place of the creation order with a maker that creates it, and every live event that announces itself with its
// condition, its window and its own row's place in the queue. A kind left without its maker is named.
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/shop/IapMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using PT = PopupEntryType;

// The creation order of the queue's entries, from 1.
constexpr PopupEntryType kRegistryCreationOrder[] = {
    PT::HelpGameGuide,
    PT::ReturnReward,
    PT::MailRewards,
    PT::LevelPassFinish,
    PT::BoosterPick,
    PT::Rescue24,
    PT::CardReissue,
    PT::Mission1Main,
    PT::Mission2Main,
    PT::OneOneOneRewards,
    PT::CollectActivityFlyReward,
    PT::CollectActivityLvUp,
    PT::BattlePassPaidRewards,
    PT::MysteriousPalaceRewards,
    PT::BalloonDogRewards,
    PT::BattlePassActivityItems,
    PT::BattlePassBuy,
    PT::MergeEndlessRewards,
    PT::MergeActivity,
    PT::CoinChallengeRewards,
    PT::BattlePassLevelMax,
    PT::LevelCupEnd,
    PT::LevelHamburgerCupEnd,
    PT::TeamTreasureEnd,
    PT::TeamBattleEnd,
    PT::TeamTournamentEnd,
    PT::TeamTournamentUpgrade,
    PT::CardGift,
    PT::WeekGiftEnd,
    PT::WeekGiftStart,
    PT::NewDailySignStart,
    PT::CardEnd,
    PT::CardStart,
    PT::SuperColorActived,
    PT::SuperColorLossOffer,
    PT::EditNameGuide,
    PT::TeamGuide,
    PT::ShopSpinGuide,
    PT::BattlePassGuide,
    PT::Rescue24Guide,
    PT::LadderGuide,
    PT::ActivityPopup,
    PT::ActivityJumpItem,
    PT::AutoEnterHelpMode,
    PT::DecrateAllGuide,
    PT::LadderUpgrade,
    PT::GameStartAfterWin,
    PT::Milestone,
};

using AT = ActivityType;

// Windows that have their form in the queue although no visit finds them due.
constexpr AT kRegistryWindowsNeverDue[] = {AT::NewDailySign};

// Every kind announces itself, each by its own condition, unless its folder says that it never does (several have
// entries of their own): a new kind that registers neither is named.
std::vector<AT> Announced() {
    std::vector<AT> kinds;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind)
        if (!ActivityPopups::IsSilent(AT(kind))) kinds.push_back(AT(kind));
    return kinds;
}

std::vector<AT> Silent() {
    std::vector<AT> kinds;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind)
        if (ActivityPopups::IsSilent(AT(kind))) kinds.push_back(AT(kind));
    return kinds;
}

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
    ASSERT_EQ(std::size(kRegistryCreationOrder), 48u);
    int place = 0;
    for (const PopupEntryType type : kRegistryCreationOrder) {
        ++place;
        EXPECT_EQ(PopupEntries::PlaceOf(type), place) << EnumName(type);
        if (type == PT::ActivityPopup) continue; // one an event, below
        const PopupEntryPtr made = Scene()->EntryOf(int(type));
        EXPECT_TRUE(made) << EnumName(type) << " has no maker";
        if (made) EXPECT_EQ(made->entryType, type);
    }
    // Those that never open over the mask of the window before them: a window without a mask of its own, or a guide.
    const std::set<PopupEntryType> withoutMask = {
        PT::MailRewards,       PT::CardReissue,     PT::CollectActivityLvUp, PT::EditNameGuide, PT::TeamGuide,
        PT::ShopSpinGuide,     PT::BattlePassGuide, PT::Rescue24Guide,       PT::LadderGuide,   PT::ActivityJumpItem,
        PT::AutoEnterHelpMode, PT::DecrateAllGuide, PT::LadderUpgrade};
    for (const PopupEntryPtr& e : Scene()->DisplayList())
        EXPECT_EQ(e->needBlack, !withoutMask.contains(e->entryType)) << e->Name();
    // Every kind the game declares, not only those above: a kind added to the list of kinds without its place in the
    // order or its maker is never due, and is named.
    for (const PopupEntryType type : EnumValues<PopupEntryType>()) {
        if (type == PT::None || type == PT::ActivityPopup) continue;
        EXPECT_GT(PopupEntries::PlaceOf(type), 0) << EnumName(type) << " has no place in the creation order";
        EXPECT_TRUE(Scene()->EntryOf(int(type))) << EnumName(type) << " has no maker";
    }
}

TEST_F(PopupRegistry, TheTournamentsRiseKeepsItsPlaceAndFlagsWithoutATableRow) {
    AutoPopupAlertCFG::items.erase(std::to_string(int(PT::TeamTournamentUpgrade)));
    Scene()->BuildPopupQueue();
    const PopupEntryPtr rise = Scene()->EntryOf(int(PT::TeamTournamentUpgrade));
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->checkOrder, 93);
    EXPECT_EQ(rise->displayOrder, 83);
    EXPECT_TRUE(rise->needForbidClick);
    EXPECT_FALSE(rise->isLimitedByPopNum);
}

TEST_F(PopupRegistry, EveryAnnouncingEventHasItsConditionItsWindowAndItsOwnRowsPlace) {
    const std::vector<AT> announced = Announced();
    ASSERT_GT(announced.size(), 50u);
    for (const AT type : announced) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        const std::string missing =
            Format(": register ACTIVITY_POPUP(ActivityType::{0}, {&Check, &Open, &PreLoad}) from its folder, or "
                   "ACTIVITY_NO_POPUP(ActivityType::{0}) when it never announces itself in the queue",
                   type);
        EXPECT_TRUE(kind && kind->check) << EnumName(type) << " has no condition" << missing;
        EXPECT_TRUE(kind && kind->run) << EnumName(type) << " has no window" << missing;
    }
    for (const AT type : kRegistryWindowsNeverDue) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        EXPECT_TRUE(kind && kind->run) << EnumName(type) << " has no window";
    }
    for (const AT type : Silent()) {
        const ActivityPopupKind* kind = ActivityPopups::Of(type);
        EXPECT_FALSE(kind && kind->check) << EnumName(type) << " announces itself, and says that it never does";
    }
    // A window of the queue that sells a pack of the store, as its event's row says, is due by a condition of its
    // own: one that no visit finds due is a sale no player reaches.
    for (int id = kFirstActivityKind; id <= kLastActivityKind; ++id) {
        const ActivityListVo* row = ActivityListCFG::getVo(id);
        const ActivityPopupKind* kind = ActivityPopups::Of(AT(id));
        if (!row || !kind || !kind->run) continue;
        const std::vector<std::string> parts = Strings::Split(row->Parameter, '|');
        const auto sold = std::ranges::find_if(parts, [](const std::string& p) { return IapMgr::GetProductByName(p); });
        if (sold == parts.end()) continue;
        EXPECT_TRUE(kind->check) << EnumName(AT(id)) << " sells " << *sold
                                 << " in a window of the queue that no visit finds due";
    }

    // Each event's entry sits where its own row's priority puts it, the tiers of a series included.
    const AutoPopupAlertVo* base = AutoPopupAlertCFG::getVo(std::to_string(int(PT::ActivityPopup)));
    const int baseOrder = base ? base->displayOrder : 0;
    std::set<int> withEntry;
    int lastOrder = -1;
    for (const PopupEntryPtr& e : Scene()->DisplayList()) {
        if (e->entryType != PT::ActivityPopup) continue;
        const ActivityListVo* row = ActivityListCFG::getVo(int(e->entryId));
        ASSERT_TRUE(row) << EnumName(e->entryId);
        EXPECT_EQ(e->displayOrder, baseOrder + row->Priority) << EnumName(e->entryId);
        EXPECT_GE(e->displayOrder, lastOrder) << EnumName(e->entryId);
        lastOrder = e->displayOrder;
        withEntry.insert(int(e->entryId));
    }
    for (const AT type : announced) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(type));
        if (!row || row->ShowTiming.empty() || row->ShowTiming == "0") continue;
        EXPECT_TRUE(withEntry.contains(int(type))) << EnumName(type) << " has no entry of its own row";
    }
}

}
