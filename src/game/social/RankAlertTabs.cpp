// The tabs and the world or regional choice: a board held in memory shows again at once, any other is asked for.
#include "game/social/RankAlert.h"

#include "game/core/DeviceU.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/social/TeamHelper.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Handles clicks on the ladder, player and team tabs and on the world or regional choice. The tab
// is held in curSelectIdx and the variant in which of the two marks is active; the show operations
// read both and draw nothing for a board that is not chosen, so both are set before any show or
// request. A click passes the lock check and the connection check, clears the screen, then shows
// the held board or asks for it. A request starts the time-out and the loading mark, and its
// answer goes to ShowLadder, ShowUsers or ShowTeams.
void RankAlert::SelectTab(int tab) {
    curSelectIdx = tab;
    ladderSelectObj->SetActive(tab == Ladder);
    playerSelectObj->SetActive(tab == Players);
    teamSelectObj->SetActive(tab == Teams);
}

// These marks are more than decoration: the show operations test ActiveSelf on them to decide
// whether a board may be drawn.
void RankAlert::ShowVariantMarks(bool global) {
    globalSelectObj->SetActive(global);
    localSelectObj->SetActive(!global);
}

void RankAlert::ShowOnly(Ref<Node> root) {
    unlockTip->node->SetActive(false);
    connectionLostObj->SetActive(false);
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent}) each->SetActive(each == root);
    // The buttons to the ends may be missing from the layout, hence the check. They are hidden
    // here along with the boards.
    for (const Ref<ButtonEx>& each :
         {ladderTopBtn, ladderBottomBtn, playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
        if (each) each->node->SetActive(false);
}

// Takes the buttons away from the three lists, so that scrolling does not bring them back;
// FinishShow hands them to the board that is shown.
void RankAlert::ClearScrollIcons() {
    for (const Ref<RingList>& list : {ladderList, playerList, teamList}) list->SetMinMaxScrollIcon({}, {});
}

bool RankAlert::LadderCacheYoung(bool global) const {
    RankLocalData& cache = FirebaseDbMgr::rankLocalData();
    // Age is not worked out here: a null board from the cache counts as too old.
    return global ? cache.GetGlobalLadderRank() != nullptr : cache.GetLocalLadderRank() != nullptr;
}

// ---- the tabs ----

void RankAlert::OnLadderTabClick() {
    SelectTab(Ladder);
    // Despite their names, a true value in either flag keeps the ladder closed and shows the tip.
    // The other two tabs look at isUnlock alone.
    if (isUnlock || isLadderUnlock) {
        _unlockTipTxt = "2005428";
        RefreshUnlockTip();
        ShowVariantMarks(true);
        unlockTip->node->SetActive(true);
        for (const Ref<Node>& each : {ladderContent, playerContent, teamContent, connectionLostObj})
            each->SetActive(false);
        // No answer is awaited here, so a time-out left from an earlier request must not fire over
        // the tip.
        timeOutCall.Cancel();
        return HideLoading();
    }
    if (const Ref<LadderInfo> panel = TierPanel()) panel->RefreshLastShownLadderInfo();
    // The tab reopens on the variant shown last; a state below Local counts as the world board.
    const bool global = lastShowLadderState < Local;
    // Without a connection the ladder can still open from a young cache. The player and team tabs
    // have no such exception.
    if (DeviceU::IsNoInternet() && !LadderCacheYoung(global)) return ShowTimeOut();
    ShowOnly(ladderContent);
    ClearScrollIcons();
    ShowVariantMarks(global);
    const std::vector<LadderRankData>& held = global ? ladderGlobalRankDatas : ladderLocalRankDatas;
    // Both are needed: the rows are drawn from the held list, and the cache tells whether that
    // list may still be used.
    if (!held.empty() && LadderCacheYoung(global))
        return global ? ShowGlobalLadderRank(nullptr, false, true) : ShowLocalLadderRank(nullptr, false, true);
    RequestLadder(global);
}

// Returns true when the tip is up, and the caller must then stop before it shows or requests a
// board.
bool RankAlert::ShowAllLockedTip() {
    if (!isUnlock) return false;
    _unlockTipTxt = "2004601";
    RefreshUnlockTip();
    ShowVariantMarks(true);
    unlockTip->node->SetActive(true);
    return true;
}

void RankAlert::OnPlayerTabClick() {
    SelectTab(Players);
    if (ShowAllLockedTip()) return;
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowOnly(playerContent);
    ClearScrollIcons();
    const bool global = lastShowUserState < Local;
    ShowVariantMarks(global);
    // A held player board is shown again whatever its age; only an empty one leads to a request.
    if (!(global ? userGlobalRankDatas : userLocalRankDatas).empty())
        return global ? ShowGlobalUserRank(nullptr, false, true) : ShowLocalUserRank(nullptr, false, true);
    RequestUsers(global);
}

void RankAlert::OnTeamTabClick() {
    SelectTab(Teams);
    if (ShowAllLockedTip()) return;
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowOnly(teamContent);
    ClearScrollIcons();
    const bool global = lastShowTeamState < Local;
    ShowVariantMarks(global);
    if (!(global ? teamGlobalRankDatas : teamLocalRankDatas).empty())
        return global ? ShowGlobalTeamRank(nullptr, false) : ShowLocalTeamRank(nullptr, false);
    RequestTeams(global);
}

void RankAlert::OnGlobalBtnClick() { OnVariantBtnClick(true); }
void RankAlert::OnLocalBtnClick() { OnVariantBtnClick(false); }

void RankAlert::OnVariantBtnClick(bool global) {
    // The marks move before the checks, so the tapped choice is visible even when a lock or a lost
    // connection ends the click.
    ShowVariantMarks(global);
    if (isUnlock || (isLadderUnlock && curSelectIdx == Ladder)) return;
    if (DeviceU::IsNoInternet() && !(curSelectIdx == Ladder && LadderCacheYoung(global))) return ShowTimeOut();
    connectionLostObj->SetActive(false);
    switch (curSelectIdx) {
    // The board of the other variant stays in sight until this one comes, without its way to the ends.
    case Ladder:
        ShowOnly(ladderContent);
        ladderList->SetMinMaxScrollIcon({}, {});
        if (!(global ? ladderGlobalRankDatas : ladderLocalRankDatas).empty() && LadderCacheYoung(global))
            return ShowLadder(global, nullptr, false, true);
        return RequestLadder(global);
    case Players:
        ShowOnly(playerContent);
        playerList->SetMinMaxScrollIcon({}, {});
        if (!(global ? userGlobalRankDatas : userLocalRankDatas).empty())
            return ShowUsers(global, nullptr, false, true);
        return RequestUsers(global);
    default:
        ShowOnly(teamContent);
        teamList->SetMinMaxScrollIcon({}, {});
        if (!(global ? teamGlobalRankDatas : teamLocalRankDatas).empty()) return ShowTeams(global, nullptr, false);
        return RequestTeams(global);
    }
}

void RankAlert::RequestLadder(bool global) {
    // The time-out and the loading mark start before the call, so that an answer arriving at once
    // finds them in place. The variant is captured by value, and the answer is stored under the
    // one asked for even if the player has switched meanwhile.
    SetTimeOut();
    ShowLoading();
    TeamHelper::GetLadderRank(false, global,
                              {this, [this, global](const LadderRankListData& list, bool saved,
                                                    bool) { ShowLadder(global, &list, saved, false); }},
                              {});
}

void RankAlert::RequestUsers(bool global) {
    SetTimeOut();
    ShowLoading();
    TeamHelper::GetUserRank(false, global, {this, [this, global](const UserRankListData& list, bool saved, bool) {
                                                ShowUsers(global, &list, saved, false);
                                            }});
}

void RankAlert::RequestTeams(bool global) {
    SetTimeOut();
    ShowLoading();
    // The answer for teams carries no cache flag, unlike the ladder and player answers.
    TeamHelper::GetTeamRank(
        global, {this, [this, global](const TeamRankListData& list, bool saved) { ShowTeams(global, &list, saved); }});
}
