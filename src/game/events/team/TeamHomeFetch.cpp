// The home screen's look at the player's team as it starts: the team battle's and tournament's standings, rewards
// and unclaimed counts, so that their buttons show the rank and the end dot without a window opened first; and the
// team mates' requests for lives that the player can still answer, counted on the team tab.
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"

namespace {

// An ended event's window waits in the pop-up queue for the team's record and standings, which come after the queue
// has looked at it when the cached copy is old (a player back after a while): once they are here, it is asked again.
void OfferAgain(const std::vector<PopupEntryType>& entries) {
    if (const Ref<MainScene> scene = MainScene::Instance())
        for (const PopupEntryType entry : entries) scene->OfferAgain(entry);
}

// Loads one team event's standings while it is not closed; the answer rebuilds its rewards, redraws its button and
// offers its pop-ups again.
void LoadTeamEvent(Ref<MainSceneUI> screen, ActivityType type, void (*setState)(int64_t),
                   void (*load)(bool, Callback<bool>, Callback<>), void (*rebuild)(), int (*countUnclaimed)(),
                   std::initializer_list<PopupEntryType> entries) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    if (info.State <= 0) return;
    setState(info.EndTime);
    load(TimeU::Now() >= info.EndTime,
         {screen,
          [screen, type, rebuild, countUnclaimed, entries = std::vector(entries)](bool) {
              rebuild();
              countUnclaimed();
              screen->OnUpdateActiveBtn_WithoutCheck(type);
              OfferAgain(entries);
          }},
         {});
}

}

void MainSceneUI::FetchTeamAtStart() {
    const int teamId = PlayerData::GetTeamData().TeamId;
    if (teamId < 1) return;
    if (FirebaseDbMgr::myTeamData()) return OnGetTeamInfoCallback();
    TeamHelper::GetTeamInfo(teamId, {this, &MainSceneUI::OnGetTeamInfo});
}

void MainSceneUI::OnGetTeamInfo(const TeamData*) { OnGetTeamInfoCallback(); }

void MainSceneUI::OnGetTeamInfoCallback() {
    const Ref<MainSceneUI> screen(this);
    if (FirebaseDbMgr::myTeamData()) {
        LoadTeamEvent(screen, ActivityType::TeamBattle, &ActivityMgr::SetTeamBattleState,
                      &FirebaseDbMgr::LoadTeamBattleData, &ActivityMgr::InitTeamBattleRewards,
                      &ActivityMgr::CheckTeamBattleUnClaimRewards, {PopupEntryType::TeamBattleEnd});
        LoadTeamEvent(screen, ActivityType::TeamTournament, &ActivityMgr::SetTeamTournamentState,
                      &FirebaseDbMgr::LoadTeamTournamentData, &ActivityMgr::InitTeamTournamentRewards,
                      &ActivityMgr::CheckTeamTournamentUnClaimRewards,
                      {PopupEntryType::TeamTournamentEnd, PopupEntryType::TeamTournamentUpgrade});
        OfferAgain({PopupEntryType::TeamTreasureEnd});
    }
    TeamHelper::GetLivesRequestList({this, &MainSceneUI::OnLifeRequestBack}, {});
}

// A request counts while it is a team mate's, still short of lives, and not answered by the player in this team.
void MainSceneUI::OnLifeRequestBack(const std::vector<LifeRequest>& requests) {
    int count = 0;
    for (const LifeRequest& request : requests)
        if (!TeamText::IsOwnId(request.userId) && request.count < request.needCount &&
            !TeamLifeMsg::HasHelped(request.id))
            ++count;
    if (!IsDestroyed() && mainBottomUI) mainBottomUI->CheckMainTeamRedPoint(count);
}
