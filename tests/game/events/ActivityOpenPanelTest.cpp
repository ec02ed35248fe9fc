// The console's event panel: its families' toggles, through the switchboard.
#include "game/events/switchboard/ActivityOpen_GM.h"

#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/shop/WeekGiftData.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using enum ActivityType;

// Works the event panel without a screen, by calling its handlers by name from the panel's table
// as its toggles would. A test sets the drop-down's index on the panel, ticks or unticks a toggle,
// and then reads two things: the switch that ActivitySwitchboard holds for an event, and the
// event's record in the player data. The switch can be forced open, forced closed or normal, where
// normal hands the event back to its own rules. The index has to be set before the tick, since the
// handler acts on the event chosen at that moment.
class EventPanel : public testing::Test {
protected:
    EventPanel() {
        // The clock is fixed because the panel writes start and end times reckoned from the
        // present, and the tests compare them exactly.
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(30);
        // The super colour needs level 99 and the player is at 30, so its own rule would keep it
        // closed. When a test sees it open, the forced switch has done it.
        ActivityListCFG::items["34"] = {.Id = 34, .StartType = "0", .StartLevel = 99};
        ActivityMgr::Init();
        QVConst::kDebugMode = 0;
        panel = Node::Create("ActivityOpen_GM")->AddComponent<ActivityOpen_GM>();
    }

    // Asks for a toggle's state as the panel would draw it and changes nothing. The odd spelling
    // in the key is the one the table uses and has to match it. A name that is not in the table
    // throws from at(), which fails the test.
    bool Toggle(const std::string& name) {
        return ActivityOpen_GM::Table().toggleInits.at("InitToogle_" + name)(*panel);
    }
    // Runs the handler for one toggle only. The other toggle of the pair gets no call of its own,
    // so what it shows afterwards comes from the switchboard.
    void Tick(const std::string& name, bool on) {
        ActivityOpen_GM::Table().toggleValues.at("OnToggleValue_" + name)(*panel, on);
    }

    Ref<ActivityOpen_GM> panel;
};

}

// The panel's controls, held against its families: each family has its On_ and Off_ toggle and, with a drop-down,
// that list with its choices' labels, and nothing else stands on the panel. A family added to the list without its
// controls is named.
TEST_F(EventPanel, EveryFamilyHasItsTogglesAndAllReadUntickedAtFirst) {
    const GMHandlers& table = ActivityOpen_GM::Table();
    // The expected names are gathered in the order of the family list, On before Off, so the
    // comparisons further down hold the order of the controls as well as their presence.
    std::vector<std::string> toggles, options;
    for (const ActivityOpen_GM::FamilyControls& family : ActivityOpen_GM::FamilyList()) {
        toggles.push_back("On_" + family.toggles);
        toggles.push_back("Off_" + family.toggles);
        // An event that On can choose must also be among those the family forces closed; otherwise
        // choosing another one would leave it running beside the new one.
        for (const ActivityType type : family.chosen)
            EXPECT_TRUE(std::ranges::find(family.members, type) != family.members.end())
                << family.toggles << " chooses " << EnumName(type) << ", which it does not force closed";
        // A family without a drop-down has only its two toggles, and nothing more to compare.
        if (family.option.empty()) continue;
        options.push_back(family.option);
        const auto list = std::ranges::find(table.options, family.option, &GMHandlers::Control::name);
        // Skipped so that the end iterator is not read. The missing list is still reported, by the
        // comparison of the option names below.
        if (list == table.options.end()) continue;
        EXPECT_EQ(list->options, family.labels) << family.option;
        EXPECT_TRUE(table.selectInits.contains("InitSelect_" + family.option)) << family.option;
        EXPECT_TRUE(table.selects.contains("OnSelect_" + family.option)) << family.option;
    }
    const auto names = [](const std::vector<GMHandlers::Control>& controls) {
        std::vector<std::string> named;
        for (const GMHandlers::Control& control : controls) named.push_back(control.name);
        return named;
    };
    EXPECT_EQ(names(table.toggles), toggles);
    EXPECT_EQ(names(table.options), options);
    for (const std::string& toggle : toggles) {
        EXPECT_TRUE(table.toggleValues.contains("OnToggleValue_" + toggle)) << toggle;
        // Looked up first because Toggle would throw on a missing name and end the test there;
        // this way each toggle without a state is named.
        if (table.toggleInits.contains("InitToogle_" + toggle))
            EXPECT_FALSE(Toggle(toggle)) << toggle;
        else
            ADD_FAILURE() << toggle << " has no state";
    }
    // Fixed numbers and labels, because the comparison above takes its expected labels from the
    // family list itself and would follow a change there. Positions count from 0, so 18 is the
    // last of 19.
    EXPECT_EQ(table.options[0].options.size(), 19u);
    EXPECT_EQ(table.options[0].options.at(18), "Merge3-圣诞节");
    EXPECT_EQ(table.options[1].options.size(), 8u);
    EXPECT_EQ(table.options[8].options.at(20), "年礼包");
}

TEST_F(EventPanel, OnOpensTheEventOffClosesItAndUntickingHandsItBack) {
    Tick("On_SuperColor", true);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(SuperColor).State, 1);
    EXPECT_TRUE(Toggle("On_SuperColor"));
    Tick("Off_SuperColor", true);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(SuperColor).State, 0);
    EXPECT_TRUE(Toggle("Off_SuperColor"));
    // Unticking Off does not open the event; it only takes the force away and leaves the event to
    // its own rules.
    Tick("Off_SuperColor", false);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(SuperColor), ActivitySwitchboard::kNormal);
}

TEST_F(EventPanel, OnForcesTheRestOfTheFamilyClosedAndTheCrossedCoinLabelsHold) {
    // Option 0, labelled as the piggy bank, is the coin challenge; neither is built, so it stays closed.
    Tick("On_CoinActivity", true);
    // The events of the family that were not chosen are forced closed even though the chosen one
    // cannot open.
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(PiggyBank), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(NewbieGift1), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(NewbieGift2), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(CoinChallenge).State, 0);
    // Team Off forces only the chosen one closed.
    panel->_teamActivityIndex = 1;
    Tick("Off_TeamActivity", true);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamBattle), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamTreasure), ActivitySwitchboard::kNormal);
    EXPECT_EQ(panel->GetSelectedTeamActivityType(), TeamBattle);
    // Past the end of the list the choice reads as None. On then stops before it touches the
    // family, so the tournament's switch is still normal instead of forced closed.
    panel->_teamActivityIndex = 5;
    EXPECT_EQ(panel->GetSelectedTeamActivityType(), None);
    Tick("On_TeamActivity", true); // an index outside the list does nothing
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamTournament), ActivitySwitchboard::kNormal);
}

TEST_F(EventPanel, ForcingTheSuperColourAgainKeepsItsOpeningsAndItsFailure) {
    ActivityData& data = PlayerData::GetActivityData();
    // The whole record is written at once, already open and with three openings behind it, so the
    // tick below forces an event that is running.
    data.activityInfos[int(SuperColor)] =
        ActivityInfo{.Id = int(SuperColor), .State = 1, .EndTime = -1, .OpenTimes = 3};
    data.SuperColorHasFailedAfterActivation = true;
    Tick("On_SuperColor", true);
    const ActivityInfo info = data.GetActivityInfo(SuperColor);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(info.OpenTimes, 4); // closed, then opened once more by its check
    // Forcing reopens the event but keeps what the player did in it: the failure after activation
    // survives.
    EXPECT_TRUE(data.SuperColorHasFailedAfterActivation);
    Tick("Off_SuperColor", true);
    EXPECT_EQ(data.GetActivityInfo(SuperColor).State, 0);
    // Off closes the event and keeps the count of openings at 4. The week gift differs, as its Off
    // sets the count back to 0.
    EXPECT_EQ(data.GetActivityInfo(SuperColor).OpenTimes, 4);
}

// Each family runs its own steps: these stand in for events that are built, to watch the switches and the records.
TEST_F(EventPanel, TheSecondCupOpensAloneAndUntickingLeavesTheFirstClosed) {
    // Must come before the tick: an event that does not count as built stays closed even when On
    // is ticked, as the coin challenge does.
    ActivityHookTable::TreatAsBuilt(LevelCup2);
    panel->_50CupIndex = 1;
    Tick("On_50CupActivity", true);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(LevelCup2), ActivitySwitchboard::kForcedOpen);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(LevelCup), ActivitySwitchboard::kForcedClosed);
    // Only the chosen cup is handed back. The force on the first cup stays until something else
    // lifts it.
    Tick("On_50CupActivity", false);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(LevelCup2), ActivitySwitchboard::kNormal);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(LevelCup), ActivitySwitchboard::kForcedClosed);
}

TEST_F(EventPanel, ThePassesLookIsWrittenForFourteenDaysAndAnotherKindsEntryStays) {
    // An entry that is already stored, to show that the panel appends its own after a semicolon
    // and does not overwrite the setting. The new entry runs from the simulated present, 10 June
    // 12:00, to the same hour on 24 June.
    Prefs::SetString("kActivityTheme", "12^5,2026-06-01 08:00:00,2026-07-01 08:00:00");
    Tick("On_BattlePassActivity", true);
    EXPECT_EQ(Prefs::GetString("kActivityTheme", ""),
              "12^5,2026-06-01 08:00:00,2026-07-01 08:00:00;6^0,2026-06-10 12:00:00,2026-06-24 12:00:00");
}

TEST_F(EventPanel, UntickingTheGiftsOffHandsAllThreeBackEvenOneForcedOpen) {
    ActivityHookTable::TreatAsBuilt(MonthlyGift);
    panel->_giftIndex = 5; // the monthly gift with the Christmas look
    Tick("On_Gift", true);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(MonthlyGift), ActivitySwitchboard::kForcedOpen);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(WeekendGift), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(GameMgr::activityThemeTimeDic.Find(MonthlyGift)->Theme, ActivityTheme::Christmas);
    // Off was never ticked in this test. Unticking it clears the switches of the family without
    // asking how they were set, so the forced open gift goes back to normal like the forced closed
    // one.
    Tick("Off_Gift", false);
    for (const ActivityType gift : {WeekendGift, MonthlyGift, NewYearGift})
        EXPECT_EQ(ActivitySwitchboard::SwitchOf(gift), ActivitySwitchboard::kNormal) << int(gift);
}

TEST_F(EventPanel, TheWeekGiftStartsAFreshRecordAndRunsForItsConfiguredHours) {
    ActivityHookTable::TreatAsBuilt(WeekGift);
    // Level 99 keeps the gift's own rule from opening it, while the duration is still used: 24
    // hours, or 86,400,000 milliseconds, from the moment of the tick.
    ActivityListCFG::items["74"] = {.Id = 74, .StartType = "0", .StartLevel = 99, .Duration = 24};
    WeekGiftData bought;
    // A leftover from an earlier run of the gift. On has to wipe it, or the new run would start
    // out as already activated.
    bought.WeekGiftActivated = 1;
    PlayerData::SetWeekGiftData(bought);
    PlayerData::GetActivityData().SetActivityOpenTimes(WeekGift, 5);
    Tick("On_WeekGift", true);
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(WeekGift);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(info.EndTime, TimeU::Now() + 24 * 3600 * 1000LL);
    EXPECT_EQ(PlayerData::GetWeekGiftData().WeekGiftActivated, 0);
    Tick("Off_WeekGift", true);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(WeekGift).State, 0);
    // The 5 openings set above are gone after Off, so the gift's next run starts its count from
    // zero.
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(WeekGift).OpenTimes, 0);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(WeekGift), ActivitySwitchboard::kForcedClosed);
}

// On for a team event forces the other two closed as well; the team record of each is wiped first.
TEST_F(EventPanel, TheTeamFamilyClosesTheOtherTwoOnOpening) {
    ActivityHookTable::TreatAsBuilt(TeamBattle);
    // Already running before the tick. Forcing it closed must set its record to 0 in the same
    // step, as no later check is called here.
    PlayerData::GetActivityData().SetActivityState(TeamTreasure, 1);
    panel->_teamActivityIndex = 1;
    Tick("On_TeamActivity", true);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamBattle), ActivitySwitchboard::kForcedOpen);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamTreasure), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamTournament), ActivitySwitchboard::kForcedClosed);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(TeamTreasure).State, 0);
}

TEST_F(EventPanel, AMergeBoardForcedOpenStartsAfreshWithItsOffersAndTheOtherBoardsClosed) {
    // Replaces the list, so the second board is the only event whose content counts as downloaded.
    GameMgr::HadDownloadedActivityList = {int(Merge2)};
    ActivityData& data = PlayerData::GetActivityData();
    // Leftovers of an earlier board. Opening has to clear the scores and the bought gifts, or the
    // new board would begin with old progress.
    data.Merge2ShowScore = "5|6";
    data.Merge2Multiple = 3;
    data.Merge2GiftBuyTimes = 1;
    // Lowered first, so that the red point found at the end can only come from the opening.
    ActivityMgr::SetMerge2RedPoint(false);
    panel->_mergeIndex = 7; // the second board at Christmas
    Tick("On_MergeActivity", true);
    EXPECT_TRUE(Toggle("On_MergeActivity"));
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(Merge2), ActivitySwitchboard::kForcedOpen);
    // Its offers open with it once they are built; until then they stay closed.
    for (const ActivityType type : {Merge, EndlessGift, MergeGift, Merge3, Merge6, EndlessGift6})
        EXPECT_EQ(ActivitySwitchboard::SwitchOf(type), ActivitySwitchboard::kForcedClosed) << int(type);
    EXPECT_TRUE(data.IsActivityOpening(Merge2));
    EXPECT_EQ(data.GetActivityTheme(Merge2), ActivityTheme::Christmas);
    // A fresh board starts with 5 items.
    EXPECT_EQ(data.Merge2ItemNum, 5);
    EXPECT_EQ(data.Merge2ShowScore, "");
    EXPECT_EQ(data.Merge2GiftBuyTimes, 0);
    EXPECT_TRUE(ActivityMgr::CheckMerge2RedPoint());
    // Unticked, the whole group goes back to its own rules; the others stay closed.
    Tick("On_MergeActivity", false);
    for (const ActivityType type : {Merge2, EndlessGift2, MergeGift2})
        EXPECT_EQ(ActivitySwitchboard::SwitchOf(type), ActivitySwitchboard::kNormal) << int(type);
    // The first board was forced closed by On and is not part of the chosen group, so unticking
    // leaves it closed.
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(Merge), ActivitySwitchboard::kForcedClosed);
}
