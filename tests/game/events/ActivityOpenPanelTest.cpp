// The console's event panel: its families' toggles, through the switchboard.
#include "game/events/switchboard/ActivityOpen_GM.h"

#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gmock/gmock.h>

namespace {

using enum ActivityType;

class EventPanel : public testing::Test {
protected:
    EventPanel() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(30);
        ActivityListCFG::items["34"] = {.Id = 34, .StartType = "0", .StartLevel = 99};
        ActivityMgr::Init();
        QVConst::kDebugMode = 0;
        panel = Node::Create("ActivityOpen_GM")->AddComponent<ActivityOpen_GM>();
    }

    bool Toggle(const std::string& name) {
        return ActivityOpen_GM::Table().toggleInits.at("InitToogle_" + name)(*panel);
    }
    void Tick(const std::string& name, bool on) {
        ActivityOpen_GM::Table().toggleValues.at("OnToggleValue_" + name)(*panel, on);
    }

    Ref<ActivityOpen_GM> panel;
};

}

TEST_F(EventPanel, EveryFamilyHasItsTogglesAndAllReadUntickedAtFirst) {
    const GMHandlers& table = ActivityOpen_GM::Table();
    EXPECT_EQ(table.options.size(), 9u);
    ASSERT_EQ(table.toggles.size(), 28u);
    for (const GMHandlers::Control& toggle : table.toggles) EXPECT_FALSE(Toggle(toggle.name)) << toggle.name;
    EXPECT_EQ(table.options[0].options.size(), 8u);
    EXPECT_EQ(table.options[7].options.at(20), "年礼包");
}

TEST_F(EventPanel, OnOpensTheEventOffClosesItAndUntickingHandsItBack) {
    Tick("On_SuperColor", true);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(SuperColor).State, 1);
    EXPECT_TRUE(Toggle("On_SuperColor"));
    Tick("Off_SuperColor", true);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(SuperColor).State, 0);
    EXPECT_TRUE(Toggle("Off_SuperColor"));
    Tick("Off_SuperColor", false);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(SuperColor), ActivitySwitchboard::kNormal);
}

TEST_F(EventPanel, OnForcesTheRestOfTheFamilyClosedAndTheCrossedCoinLabelsHold) {
    // Option 0, labelled as the piggy bank, is the coin challenge; neither is built, so it stays closed.
    Tick("On_CoinActivity", true);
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
    panel->_teamActivityIndex = 5;
    EXPECT_EQ(panel->GetSelectedTeamActivityType(), None);
    Tick("On_TeamActivity", true); // an index outside the list does nothing
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(TeamTournament), ActivitySwitchboard::kNormal);
}

TEST_F(EventPanel, ForcingTheSuperColourAgainKeepsItsOpeningsAndItsFailure) {
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(SuperColor)] =
        ActivityInfo{.Id = int(SuperColor), .State = 1, .EndTime = -1, .OpenTimes = 3};
    data.SuperColorHasFailedAfterActivation = true;
    Tick("On_SuperColor", true);
    const ActivityInfo info = data.GetActivityInfo(SuperColor);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(info.OpenTimes, 4); // closed, then opened once more by its check
    EXPECT_TRUE(data.SuperColorHasFailedAfterActivation);
    Tick("Off_SuperColor", true);
    EXPECT_EQ(data.GetActivityInfo(SuperColor).State, 0);
    EXPECT_EQ(data.GetActivityInfo(SuperColor).OpenTimes, 4);
}
