// The show operations: the backend's answers and the re-shows from memory, bound to the lists, and the player's
// own ladder row pinned below the list while it is out of view.
#include "game/social/RankAlert.h"

#include "game/config/EventTables.h"
#include "game/core/EventMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

// Puts ranking boards on screen, whether they come as an answer or are already held in memory.
// ShowLadder, ShowUsers and ShowTeams store a passed list under its variant first, then leave if
// the tab or variant on screen is another one. Next they hide the loading mark, copy the chosen
// board into a current vector that the rows point at, bind the ring list to it and go back to the
// top. The ladder also fills a pinned row for the player, whose visibility depends on the scroll
// position, so it is placed after the list has been moved.
template <class Row>
int OwnIndex(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (TeamText::IsOwnId(rows[i].id)) return int(i);
    return -1;
}

}

// ---- the show operations ----

std::vector<TeamRankData> RankAlert::ParseTeams(const TeamRankListData& list) {
    std::vector<TeamRankData> teams;
    const int top = FirebaseDbMgr::localUserRankFirstScore;
    for (const std::string& entry : list.entries) {
        TeamRankData team(entry);
        // With a top of 0 or less no entry is dropped. Otherwise a score must stay below what all
        // members could have if each held the top score: with 10 members and a top of 500, a score
        // of 4999 stays and 5000 is left out.
        if (top < 1 || team.score < team.memberCount * top) teams.push_back(std::move(team));
    }
    return teams;
}

void RankAlert::ShowGlobalLadderRank(const LadderRankListData* list, bool saved, bool cache) {
    ShowLadder(true, list, saved, cache);
}
void RankAlert::ShowLocalLadderRank(const LadderRankListData* list, bool saved, bool cache) {
    ShowLadder(false, list, saved, cache);
}
void RankAlert::ShowGlobalUserRank(const UserRankListData* list, bool saved, bool cache) {
    ShowUsers(true, list, saved, cache);
}
void RankAlert::ShowLocalUserRank(const UserRankListData* list, bool saved, bool cache) {
    ShowUsers(false, list, saved, cache);
}
void RankAlert::ShowGlobalTeamRank(const TeamRankListData* list, bool saved) { ShowTeams(true, list, saved); }
void RankAlert::ShowLocalTeamRank(const TeamRankListData* list, bool saved) { ShowTeams(false, list, saved); }

// Stores the answer and draws nothing. The rows on screen read curLadderRankDatas, a separate
// copy, so they do not change until the next rebuild.
void RankAlert::UpdateGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    if (!IsDestroyed()) ladderGlobalRankDatas = list.entries;
}
void RankAlert::UpdateLocalLadderRank(const LadderRankListData& list, bool, bool) {
    if (IsDestroyed()) return;
    ladderLocalRankDatas = list.entries;
    RefreshLadderClaimLabel();
}
void RankAlert::UpdateGlobalUserRank(const UserRankListData& list, bool, bool) {
    if (!IsDestroyed()) userGlobalRankDatas = list.entries;
}

void RankAlert::ShowLadder(bool global, const LadderRankListData* list, bool saved, bool cache) {
    // A null list is allowed only with cache set, which means showing the board from memory. A
    // null list without it ends here.
    if (IsDestroyed() || (!list && !cache)) return;
    // Stored before the check of the tab, so an answer that comes after the player has moved on is
    // still held for a later click.
    if (list) (global ? ladderGlobalRankDatas : ladderLocalRankDatas) = list->entries;
    if (curSelectIdx != Ladder || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (cache || !saved) {
        // A fresh regional answer also asks for the world board, provided the value read here is
        // at least 60000. That answer goes to UpdateGlobalLadderRank, so it cannot replace the
        // regional board on screen.
        if (!global && !saved && !cache && FirebaseDbMgr::rankLocalData().GetCurGlobalLadderRankCd() >= 60000)
            TeamHelper::GetLadderRank(true, true, {this, &RankAlert::UpdateGlobalLadderRank}, {});
        HideLoading();
    } else {
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    }
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    ladderContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K1" : "K2", "Show");
    const int variant = global ? Global : Local;
    // A passed list always rebuilds. From memory the rows are rebuilt only when the variant
    // differs: coming back to the ladder while Local was shown last, and is shown again, keeps the
    // rows as they are.
    const bool rebuild = list || lastShowLadderState != variant;
    if (rebuild) {
        lastShowLadderState = variant;
        // Must be filled before SetMyLadderItemData and Init, which both read it. The cells keep
        // its address, so it has to live as long as they do.
        curLadderRankDatas = global ? ladderGlobalRankDatas : ladderLocalRankDatas;
        ladderList->SetBeginDragCallback({this, &RankAlert::BeginDragLadderList});
        _isLadderFillData = true;
        SetMyLadderItemData(!global);
        ladderList->Init(int(curLadderRankDatas.size()),
                         {this,
                          [this, global](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<LadderRankCell> cell = row->GetComponent<LadderRankCell>();
                              if (!cell) return {};
                              cell->isLocalRank = !global;
                              if (ladderRowsIn) cell->playEnterAnim = 0;
                              cell->SetRankAlert(this);
                              cell->dataList = &curLadderRankDatas;
                              // With -1 the tip takes the row's curDataIdx at the moment of the
                              // tap, not an index fixed while binding.
                              BindRewardTip(cell, -1);
                              return cell;
                          }},
                         1);
    }
    // The flag is cleared as it is read, so one request for a restart gives one Refresh.
    if (std::exchange(_isLadderRestart, false)) ladderList->Refresh();
    FinishShow(ladderList, ladderTopBtn, ladderBottomBtn);
    ladderRowsIn = true;
    // Has to follow FinishShow, because it reads the content position that the jump to row 0 has
    // just changed.
    SetMyLadderItemPos();
    if (!rebuild) _isLadderFillData = true;
    RefreshLadderClaimLabel();
    TryRefreshLadderProgress();
}

// Unlike ShowLadder, a null list is not turned away when cache is false; the board already held is
// then shown.
void RankAlert::ShowUsers(bool global, const UserRankListData* list, bool saved, bool cache) {
    if (IsDestroyed()) return;
    if (list) (global ? userGlobalRankDatas : userLocalRankDatas) = list->entries;
    if (curSelectIdx != Players || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (cache || !saved) {
        // The same extra request as on the ladder: UpdateGlobalUserRank only stores the world
        // board for a later switch.
        if (!global && !saved && !cache && FirebaseDbMgr::rankLocalData().GetCurGlobalUserRankCd() >= 60000)
            TeamHelper::GetUserRank(true, true, {this, &RankAlert::UpdateGlobalUserRank});
        HideLoading();
    } else {
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    }
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    playerContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K1" : "K2", "Show");
    const int variant = global ? Global : Local;
    if (list || lastShowUserState != variant) {
        lastShowUserState = variant;
        curUserRankDatas = global ? userGlobalRankDatas : userLocalRankDatas;
        playerList->SetBeginDragCallback({this, &RankAlert::BeginDragPlayerList});
        playerList->Init(int(curUserRankDatas.size()),
                         {this,
                          [this, global](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<PlayerRankCell> cell = row->GetComponent<PlayerRankCell>();
                              if (!cell) return {};
                              cell->users = &curUserRankDatas;
                              cell->isLocalRank = !global;
                              // PlayerRankCell slides in only while playEnterAnim is 1, so rows
                              // bound after the first show appear in place.
                              if (playerRowsIn) cell->playEnterAnim = 0;
                              return cell;
                          }},
                         1);
    }
    FinishShow(playerList, playerTopBtn, playerBottomBtn);
    playerRowsIn = true;
}

void RankAlert::ShowTeams(bool global, const TeamRankListData* list, bool saved) {
    if (IsDestroyed()) return;
    // Parsing and filtering happen once, on arrival. If the filter leaves no team, the held board
    // is empty and the next click on the tab asks for it again.
    if (list) (global ? teamGlobalRankDatas : teamLocalRankDatas) = ParseTeams(*list);
    if (curSelectIdx != Teams || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (!saved)
        HideLoading();
    else
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    teamContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K3" : "K4", "Show");
    const int variant = global ? Global : Local;
    if (list || lastShowTeamState != variant) {
        lastShowTeamState = variant;
        // The rows point at this vector, not at the two held boards, so an answer for the other
        // variant can be stored without changing what they read.
        curTeamRankDatas = global ? teamGlobalRankDatas : teamLocalRankDatas;
        teamList->SetBeginDragCallback({this, &RankAlert::BeginDragTeamList});
        teamList->Init(int(curTeamRankDatas.size()),
                       {this,
                        [this, global](Ref<Node> row) -> Ref<RingCell> {
                            const Ref<TeamRankCell> cell = row->GetComponent<TeamRankCell>();
                            if (!cell) return {};
                            cell->teams = &curTeamRankDatas;
                            cell->isLocalRank = !global;
                            return cell;
                        }},
                       1);
    }
    FinishShow(teamList, teamTopBtn, teamBottomBtn);
}

void RankAlert::FinishShow(Ref<RingList> list, Ref<ButtonEx> top, Ref<ButtonEx> bottom) {
    // Inertia goes off before the jump, so a fling still running cannot carry the list away from
    // row 0.
    if (const Ref<ScrollView> scroll = list->GetScrollRect()) scroll->SetInertia(false);
    list->SkipToIndex(0);
    // The buttons are optional; a missing one is passed as an empty node, since reading node from
    // it would fail.
    list->SetMinMaxScrollIcon(top ? top->node : Ref<Node>(), bottom ? bottom->node : Ref<Node>());
}

// ---- the player's own ladder row ----

void RankAlert::SetMyLadderItemData(bool isLocal) {
    // Cleared before the early return, so that without a board SetMyLadderItemPos finds no data
    // and hides the pinned row.
    _myLadderRankData.reset();
    _myLadderIdx = -1;
    if (!myLadderRankItem || curLadderRankDatas.empty()) return;
    _myLadderIdx = OwnIndex(curLadderRankDatas);
    _myLadderRankData = _myLadderIdx >= 0 ? curLadderRankDatas[size_t(_myLadderIdx)]
                                          : LadderRankData(PlayerData::GetAccountId_DB(), "");
    if (_ladderScrollRect) {
        // A player the board does not hold keeps the pinned row for good, so the list ends above it.
        const bool onBoard = _myLadderIdx >= 0;
        const Ref<Node> list = _ladderScrollRect->node;
        list->SetOffsetMin({list->OffsetMin().x, onBoard ? 332.f : 478.f});
        if (ladderBottomBtn) ladderBottomBtn->node->SetAnchoredPosition({0, onBoard ? 350.f : 520.f});
        ladderList->lastOffset = onBoard ? 0 : 40;
        // Read after the lower inset has been set, because that inset, 332 or 478, decides how
        // much height the list has.
        _ladderScrollH = int(_ladderScrollRect->Viewport()->Size().y);
    }
    myLadderRankItem->isLocalRank = isLocal;
    // The board first: the row reads from it whether it draws places at all.
    myLadderRankItem->dataList = &curLadderRankDatas;
    myLadderRankItem->SetData(*_myLadderRankData, _myLadderIdx, true);
    BindRewardTip(myLadderRankItem, _myLadderIdx);
}

void RankAlert::BindRewardTip(const Ref<LadderRankCell>& cell, int index) {
    if (!cell->rewardBtn) return;
    const Ref<ButtonEx> button = cell->rewardBtn;
    const Ref<LadderRankCell> row = cell;
    button->SetOnClick(
        {this, [this, row, index] { ToggleLadderRewardTip(index >= 0 ? index : row->curDataIdx, row->rewardBtn); }});
}

// One tip serves all rows: while it is open, a tap on any reward button closes it. The index
// counts from 0 and the reward table from 1, so index 0 looks up place 1. A place without a reward
// opens nothing and plays no sound.
void RankAlert::ToggleLadderRewardTip(int index, Ref<ButtonEx> button) {
    if (!ladderRewardTip || !button) return;
    if (ladderRewardTip->isOnShow) return ladderRewardTip->Hide(false);
    const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(index + 1, lastShowLadderState == Local);
    if (!row || row->Reward.empty()) return;
    ladderRewardTip->Init(RewardConfigSet::ParseStr(row->Reward), true, DirectionType::RightUp, button->node, {});
    ladderRewardTip->SetWorldPosition(button->node->Position() + Vec3(0, 0.6f, 0));
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void RankAlert::SetMyLadderItemPos() {
    if (!myLadderRankItem) return;
    if (!_myLadderRankData || !_ladderScrollRect) return myLadderRankItem->node->SetActive(false);
    const float y = _ladderScrollRect->Content()->LocalPosition().y;
    // Tests when the row's lower edge has come into the viewport. With a viewport five rows high,
    // index 20 needs the content moved by 20 - 5 + 1 = 16 rows, while index 3 gives -1 and is in
    // view from the start. An index of -1 is never in view.
    const bool inView =
        _myLadderIdx >= 0 && y >= float(_myLadderIdx * LADDER_ITEM_HEIGHT - _ladderScrollH + LADDER_ITEM_HEIGHT);
    myLadderRankItem->node->SetActive(!inView && _isLadderFillData);
    // The list's own copy is drawn only while in view and the pinned one only while it is not, so
    // the two are not seen together.
    if (_myLadderIdx >= 0)
        if (const Ref<RingCell> own = ladderList->GetItemAt(_myLadderIdx))
            if (const Ref<LadderRankCell> row = own.As<LadderRankCell>(); row && row->goRoot)
                row->goRoot->SetActive(inView);
}
