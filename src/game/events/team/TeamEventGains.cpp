// A won level's team points at home: they jump into the team treasure's and the team battle's buttons. The battle's
// group is read again as they fly, and its button shows the team's place once they have landed.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

bool IsUnderWay(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type).State > 0; }

// The points are taken whether or not the button can play them.
float JumpPoints(MainSceneUI& ui, ActivityType type, int points, Callback<> landed = {}) {
    const bool doubled = ActivityMgr::isDoubleReward;
    if (!ui._TryPlayActsssivityRewards(ui.ActivityBtn(type), points, doubled, std::move(landed))) return 0;
    return MainSceneUI::JumpTime(points, doubled);
}

float PresentTreasurePoints(MainSceneUI& ui, ActivityType type) {
    const int points = ActivityMgr::TeamTreasureAddNum;
    if (!IsUnderWay(type) || points < 1) return 0;
    ActivityMgr::TeamTreasureAddNum = 0;
    return JumpPoints(ui, type, points);
}

float PresentBattlePoints(MainSceneUI& ui, ActivityType type) {
    const int points = ActivityMgr::TeamBattleAddNum;
    if (!IsUnderWay(type) || points < 1) return 0;
    ActivityMgr::TeamBattleAddNum = 0;
    FirebaseDbMgr::LoadTeamBattleData(false);
    const Ref<ActivityButton> button = ui.ActivityBtn(type);
    return JumpPoints(ui, type, points, Unowned([button] {
                          const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
                          if (!node) return;
                          const TeamBattleRankData* rank = FirebaseDbMgr::GetMyTeamBattleRankData();
                          node->SetRankActive(rank != nullptr);
                          if (rank) node->SetRankText(rank->rankIndex + 1);
                      }));
}

}

ACTIVITY_REWARDS("TeamTreasureBtn", &PresentTreasurePoints);
ACTIVITY_REWARDS("TeamBattleBtn", &PresentBattlePoints);
