// Filling the window when it opens and each time the tab comes back: which boards are locked, which tab starts,
// and the ladder's week with its count-down or its claim.
#include "game/social/RankAlert.h"

#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/DeviceU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamHelper.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

// With no row in the table this returns 0, so a level of 0 or more never falls below it and the
// ladder's lock then rests on its end time alone.
int LadderStartLevel() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::LadderTournament));
    return row ? row->StartLevel : 0;
}

// The event's end of the week, or the ladder record's while the event has none of its own yet.
int64_t LadderEndTime() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
    return end > 0 ? end : PlayerData::GetLadderData().LadderEndTime;
}

}

// ---- filling ----

void RankAlert::InitView(bool isRestartLadder) {
    // While this flag is down TryRefreshLadderProgress returns early, so no tier is paid or shown
    // before the board has been filled again.
    _isLadderFillData = false;
    _isLadderRestart = isRestartLadder;
    FirebaseDbMgr::LoadRankLocalData();
    const int level = PlayerData::MaxUnlockLevelId();
    // True means locked: level 20 is below kUnlockLevel and locks all three boards, level 21 opens
    // them.
    isUnlock = level < kUnlockLevel;
    for (const Ref<Node>& mark : {ladderSelectObj, playerSelectObj, teamSelectObj, localSelectObj})
        mark->SetActive(false);
    globalSelectObj->SetActive(true);
    // Until the week has been opened on this device the ladder has no board to show.
    isLadderUnlock = level < LadderStartLevel() || LadderEndTime() <= 0;
    if (isUnlock) {
        SelectTab(Players);
        if (ladderCdObj) ladderCdObj->SetActive(false);
        for (const Ref<Node>& root : {ladderContent, playerContent, teamContent}) root->SetActive(false);
        _unlockTipTxt = "2004601";
        RefreshUnlockTip();
        unlockTip->node->SetActive(true);
        return HideLoading();
    }
    if (isLadderUnlock) {
        SelectTab(Players);
        // Without a connection the time-out view replaces the tip and the player board, so this
        // comes before either is set up.
        if (DeviceU::IsNoInternet()) return ShowTimeOut();
        _unlockTipTxt = "2005428";
        RefreshUnlockTip();
        ShowOnly(playerContent);
        if (ladderCdObj) ladderCdObj->SetActive(false);
        ClearScrollIcons();
        // Rows already held are shown again by passing a null list, which spares a request.
        if (!userGlobalRankDatas.empty()) return ShowGlobalUserRank(nullptr, false, true);
        return RequestUsers(true);
    }
    SelectTab(Ladder);
    const Ref<LadderInfo> panel = TierPanel();
    if (panel) LadderInfo::PreLoad({});
    ladderSelectObj->SetActive(true);
    // This has to run before the boards are requested, because it sets _isLadderFinished, which
    // decides below whether fresh data is asked for.
    RefreshLadderHeader(true);
    if (panel) panel->RefreshLastShownLadderInfo();
    // A saved world board is enough to go on without a connection; only when both are missing does
    // the time-out view come up.
    if (!DeviceU::IsNoInternet() || FirebaseDbMgr::rankLocalData().GetGlobalLadderRank()) {
        ShowOnly(ladderContent);
        if (myLadderRankItem) myLadderRankItem->node->SetActive(false);
        ClearScrollIcons();
        if (!ladderGlobalRankDatas.empty() && LadderCacheYoung(true)) return ShowGlobalLadderRank(nullptr, false, true);
        // The time-out and the loading view start before the requests go out, so even an immediate
        // answer arrives after them.
        SetTimeOut();
        ShowLoading();
        const bool fresh = _isLadderFinished;
        TeamHelper::GetLadderRank(fresh, true,
                                  {this, [this](const LadderRankListData& list, bool saved,
                                                bool) { ShowGlobalLadderRank(&list, saved, false); }},
                                  {});
        // The region's board is asked for together with the world's but only kept, ready for a
        // switch to it and for the claim, which needs both places.
        TeamHelper::GetLadderRank(fresh, false, {this, &RankAlert::UpdateLocalLadderRank}, {});
        return;
    }
    ShowTimeOut();
}

// The count-down or the end of the week, the claim button and the tier panel.
void RankAlert::RefreshLadderHeader(bool restartCountdown) {
    // Comes first because everything below reads the _isLadderFinished it sets.
    RefreshLadderCountdown(restartCountdown);
    if (ladderInfoObj) ladderInfoObj->SetActive(!_isLadderFinished);
    RefreshLadderClaimLabel();
    if (ladderClaimBtn) {
        ladderClaimBtn->node->SetActive(_isLadderFinished);
        // OnLadderClaimBtnClick turns the button off, so each refresh of the header makes it
        // usable again.
        ladderClaimBtn->SetInteractable(true);
    }
    // Once the week is over, the next week's board is fetched ahead, so that RefreshNextLadderInfo
    // can turn the board without waiting. A list already held is not fetched again.
    if (_isLadderFinished && !_nextLadderRankListData)
        TeamHelper::PreLoadNextGlobalLadderRanks({this, &RankAlert::PreLoadNextGlobalLadderRank});
}

// Places count from 0, so the world pays 0 to 49 and the region 0 to 19, the same ranges
// OnLadderClaimBtnClick uses. World place 50 with region place 19 is still due; 50 with 20 is not.
// A negative place counts as none.
void RankAlert::RefreshLadderClaimLabel() {
    if (!_isLadderFinished || !ladderClaimBtnTxt) return;
    const bool due = (ActivityMgr::LadderGlobalRank >= 0 && ActivityMgr::LadderGlobalRank < 50) ||
                     (ActivityMgr::LadderLocalRank >= 0 && ActivityMgr::LadderLocalRank < 20);
    ladderClaimBtnTxt->SetTextId(due ? "1001021" : "1001003");
}

void RankAlert::RefreshLadderCountdown(bool restartCountdown) {
    const int64_t end = LadderEndTime();
    // An end equal to the present second already counts as finished.
    _isLadderFinished = end <= TimeU::Now();
    if (ladderCdObj) ladderCdObj->SetActive(true);
    ladderCdTime->node->SetActive(!_isLadderFinished);
    if (ladderFinishedTxt) ladderFinishedTxt->node->SetActive(_isLadderFinished);
    // Without restartCountdown a running count-down is left as it is; ShowInMain relies on this
    // when the tab merely comes back.
    if (!_isLadderFinished && restartCountdown)
        ladderCdTime->SetEndTime(end, {this, &RankAlert::OnLadderCountdownFinish});
}

void RankAlert::RefreshUnlockTip() {
    if (_unlockTipTxt.empty()) return;
    // The tip's template gives it an id, which wins over a text set: the level goes with the id.
    if (_unlockTipTxt == "2005428") return unlockTip->SetTextId("2005428", {LadderStartLevel()});
    if (_unlockTipTxt == "2004601") return unlockTip->SetTextId("2004601", {kUnlockLevel});
    unlockTip->SetTextId(_unlockTipTxt);
}

void RankAlert::OnEscape() { TabWindow::BackKeyGoesHome(); }

// Hiding also switches off the six scroll buttons one by one. Showing goes on past the unlock tip
// only when the ladder is open and is the selected tab.
void RankAlert::ShowInMain(bool isShow) {
    if (!isShow) {
        node->SetActive(false);
        for (const Ref<ButtonEx>& each :
             {ladderTopBtn, ladderBottomBtn, playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
            if (each) each->node->SetActive(false);
        return RefreshUnlockTip();
    }
    CheckLoading();
    node->SetActive(true);
    RefreshUnlockTip();
    if (isUnlock || isLadderUnlock || curSelectIdx != Ladder) return;
    isLadderUnlock = PlayerData::MaxUnlockLevelId() < LadderStartLevel();
    if (isLadderUnlock) return;
    RefreshLadderHeader(false);
    PlayerData::GetProfileData().CheckLadderRankBadge();
    if (ladderContent->ActiveInHierarchy() && ladderInfoObj && ladderInfoObj->ActiveInHierarchy())
        GuideMgr::CheckLadderGuide();
    if (const Ref<LadderInfo> panel = TierPanel()) panel->RefreshLastShownLadderInfo();
    // While a load is still on screen the board is left to that request; otherwise the tab is
    // opened again as if clicked.
    if (!_isShowLoading) OnLadderTabClick();
}

// Runs when the timer set by RefreshLadderCountdown ends. It swaps only the clock for the finished
// text; the claim button is switched by RefreshLadderHeader.
void RankAlert::OnLadderCountdownFinish() {
    _isLadderFinished = true;
    ladderCdTime->node->SetActive(false);
    if (ladderFinishedTxt) ladderFinishedTxt->node->SetActive(true);
    PlayerData::GetProfileData().CheckLadderRankBadge();
}
