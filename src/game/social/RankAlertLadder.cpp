// The ladder's tiers, paid as the board shows them, and the week's end: the claim of the two places and the turn
// of the board to the next week.
#include "game/social/RankAlert.h"

#include "engine/tween/Tween.h"
#include "game/config/EventTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/social/TeamHelper.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// Takes the Idx of a reward row, not the player's place. The second-lowest box marks a different
// row on each board: Idx 20 gives RewardBox2 for the region but RewardBox1 for the world, where
// Idx 10 gets RewardBox2.
std::string RankAlert::RankRewardBox(int idx, bool isLocal) {
    switch (idx) {
    case 1: return "RewardBox6";
    case 2: return "RewardBox5";
    case 3: return "RewardBox4";
    case 4: return "RewardBox3";
    default: return idx == (isLocal ? 20 : 10) ? "RewardBox2" : "RewardBox1";
    }
}

// ---- the ladder's tiers ----

void RankAlert::TryRefreshLadderProgress() {
    // Tiers are paid at the moment they are shown, so nothing happens unless the ladder's board is
    // really on screen and filled.
    if (IsDestroyed() || !node->ActiveInHierarchy() || !ladderContent->ActiveInHierarchy()) return;
    if (curSelectIdx != Ladder || isLadderUnlock || !_isLadderFillData) return;
    LadderData& ladder = PlayerData::GetLadderData();
    // Both values are copied before the mark of the last shown tier may be moved below. On a first
    // show last therefore stays under 1, which is how RefreshLadderTierProgress tells it from a
    // tier already shown.
    const int last = ladder.LadderLastShowTierId, cur = ladder.LadderTierId;
    if (last < 1 && cur > 0) ladder.SetLadderLastShowTierId();
    // After the week's end the panel is only redrawn; no tier is paid or announced any more.
    if (_isLadderFinished) {
        if (const Ref<LadderInfo> panel = TierPanel()) panel->RefreshLadderInfo({});
        return;
    }
    RefreshLadderTierProgress(last, cur);
}

// Compares cur with the stored mark, while last is the mark as it was before the caller touched
// it. With last 0, cur 3 and the mark already moved to 3, the first branch pays and announces the
// climb. With last and mark both 2 and cur 4, the second part does.
void RankAlert::RefreshLadderTierProgress(int last, int cur) {
    LadderData& ladder = PlayerData::GetLadderData();
    const Ref<LadderInfo> panel = TierPanel();
    if (cur == ladder.LadderLastShowTierId) {
        if (panel) panel->RefreshLadderInfo({});
        ladder.SetLadderLastShowTierId();
        if (cur > 1 && last < cur) {
            // The first show at a tier above the first: what it passed is paid now.
            UpdateLadderTierBadge(cur);
            // Read before PickLadderTierRewards moves it, because the upgrade window is given the
            // point from which rewards were still unpaid.
            const int claimed = ladder.LadderClaimRewardIdx;
            PickLadderTierRewards(cur);
            ShowLadderTierUpgrade(last, cur, claimed);
        }
        return;
    }
    // A stored tier above the current one means there is no climb to show, so nothing is paid and
    // the mark stays.
    if (ladder.LadderLastShowTierId >= cur) return;
    const int claimed = ladder.LadderClaimRewardIdx;
    if (cur > 1 && last < cur) {
        PickLadderTierRewards(cur);
        UpdateLadderTierBadge(cur);
    }
    // With a panel the upgrade window waits for the panel's callback; without one it opens at
    // once. The rewards are granted by then in both cases.
    if (panel)
        panel->RefreshLadderInfo({this, [this, last, cur, claimed] { ShowLadderTierUpgrade(last, cur, claimed); }});
    else
        ShowLadderTierUpgrade(last, cur, claimed);
    ladder.SetLadderLastShowTierId();
}

// Tier 1 maps to the first badge id itself, so tier 3 gives the start id plus 2. The badge is
// always added to the profile, but it is put on only if the badge worn now has an id from the
// start id upwards; a lower id is left in place.
void RankAlert::UpdateLadderTierBadge(int cur) {
    const int badge = GameMgr::LadderTierBadgeStartId + cur - 1;
    PlayerData::GetProfileData().AddProfileItem(badge);
    if (PlayerData::BadgeId() >= GameMgr::LadderTierBadgeStartId) {
        PlayerData::SetBadgeId(badge);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
    }
}

void RankAlert::PickLadderTierRewards(int cur) {
    LadderData& ladder = PlayerData::GetLadderData();
    const int from = ladder.LadderClaimRewardIdx;
    // At tier cur the player has passed cur - 1 tiers. With 1 paid and cur 4 the rewards in
    // between are granted and the mark becomes 3, so a second call at tier 4 finds 3 >= 3 and pays
    // nothing. Tier 1 with a mark of 0 pays nothing either.
    if (from >= cur - 1) return;
    // The rewards and the mark of how far they were paid are saved in this frame.
    RewardU::PickReward(LadderArt::PassedTierRewards(from, cur));
    LadderArt::NoteTierRowsPaid(from, cur);
    ladder.SetLadderClaimRewardIdx(cur - 1);
}

// Checks the view again because it may run as the panel's callback, after the player has moved to
// another tab. Leaving out the window loses no reward, since both callers pay before they get
// here.
void RankAlert::ShowLadderTierUpgrade(int last, int cur, int claimed) {
    if (IsDestroyed() || !node->ActiveInHierarchy() || !ladderContent->ActiveInHierarchy()) return;
    if (curSelectIdx != Ladder || cur <= 1 || last >= cur) return;
    UIMgr::Instance()->ShowAlert<LadderTierUpgradeAlert>(
        LadderTierUpgradeAlert::kKey,
        {this, [last, cur, claimed](Ref<LadderTierUpgradeAlert> upgrade) { upgrade->SetData(last, cur, claimed); }},
        {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

// ---- the week's end ----

void RankAlert::OnLadderClaimBtnClick() {
    if (!_isLadderFinished) return;
    // Only a week that has ended and is still held pays its places: the claim closes it, so a second call, even
    // when no next week opens, finds nothing to pay.
    const ActivityInfo week = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament);
    if (week.State == ActivityInfo::kClosed || week.EndTime > TimeU::Now()) return;
    // A board that has not answered this week leaves its place unknown, and the claim closes the week: it waits
    // until both places are known, asking again for a board that has not answered.
    constexpr int kUnread = -99;
    const bool worldUnread = ActivityMgr::LadderGlobalRank == kUnread;
    const bool regionUnread = ActivityMgr::LadderLocalRank == kUnread;
    // Only the boards still unread are asked for, and this call ends without claiming. The button
    // stays usable, as it is turned off only further down.
    if (worldUnread || regionUnread) {
        if (worldUnread) TeamHelper::GetLadderRank(true, true, {this, &RankAlert::UpdateGlobalLadderRank}, {});
        if (regionUnread) TeamHelper::GetLadderRank(true, false, {this, &RankAlert::UpdateLocalLadderRank}, {});
        return;
    }
    ladderClaimBtn->SetInteractable(false);
    const Ref<MainScene> home = MainScene::Instance();
    // Home clicks stay blocked while the claim and the turn to the next week run; the paths that
    // end the turn release them through UnblockHome.
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    ladderList->SkipToIndex(0);
    std::optional<RewardConfigSet> global;
    std::string globalBox = "RewardBox1";
    // Kept in members, not locals, because the region's box is opened from a delayed callback long
    // after this method has returned. Both are reset so that an earlier claim's rewards cannot be
    // shown again.
    _claimLocalRewards.reset();
    _claimLocalBox = "RewardBox1";
    // The place counts from 0 and the reward table from 1, so place 2 looks up rank 3. A place
    // outside 0 to 49, or one without a row, leaves global empty and brings no box.
    const int g = ActivityMgr::LadderGlobalRank;
    if (g >= 0 && g <= 49)
        if (const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(g + 1, false)) {
            global = RewardConfigSet::ParseStr(row->Reward);
            globalBox = RankRewardBox(row->Idx, false);
        }
    // The same for the region, where the last paid place is 19, rank 20.
    const int l = ActivityMgr::LadderLocalRank;
    if (l >= 0 && l <= 19)
        if (const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(l + 1, true)) {
            _claimLocalRewards = RewardConfigSet::ParseStr(row->Reward);
            _claimLocalBox = RankRewardBox(row->Idx, true);
        }
    // The places that the account's other device claimed, taken in with its copy (whose wallet brought them), only
    // close the week here.
    if (PlayerData::IsRunPaid(ActivityType::LadderTournament, 0, week.EndTime)) {
        global.reset();
        _claimLocalRewards.reset();
    }
    // The week closes and the rewards are granted before anything is shown, so a kill in between loses nothing
    // and pays nothing twice.
    ActivityMgr::CheckLadderTournamentActivity(true);
    if (global) RewardU::PickReward(*global);
    if (_claimLocalRewards) RewardU::PickReward(*_claimLocalRewards);
    // Both places are noted with the week they end, in the same frame, for a copy of the save on another device that
    // claims the same week apart.
    RewardConfigSet paid = global.value_or(RewardConfigSet{});
    if (_claimLocalRewards) paid.MeregeRewardConfigSet(*_claimLocalRewards);
    // With nothing paid here, including when another device has already claimed, no note is
    // written.
    if (!paid.rewardConfigList.empty())
        PlayerData::NoteRunPaid(ActivityType::LadderTournament, paid.ToStr(), 0, week.EndTime);
    // Saved before the first box is loaded, so the grant does not depend on the animations being
    // seen to their end.
    PrefsU::Save();
    // The board turns to the next week only once the last box has been closed.
    const Callback<> next = {this, &RankAlert::RefreshNextLadderInfo};
    // With both rewards due the world's box comes first. Its closing blocks the home screen again
    // for a quarter of a second, so that nothing can be clicked between the two boxes, and then
    // the region's box opens and leads on to the next week.
    if (global && _claimLocalRewards) {
        return PresentBox(globalBox, *global,
                          {this, [this] {
                               const Ref<MainScene> scene = MainScene::Instance();
                               if (scene && scene->mainSceneUI) scene->mainSceneUI->SetForbidClick(true, 0);
                               DelayedCall(0.25f, {this, [this] {
                                                       UnblockHome();
                                                       PresentBox(_claimLocalBox, *_claimLocalRewards,
                                                                  {this, &RankAlert::RefreshNextLadderInfo});
                                                   }});
                           }});
    }
    if (global) return PresentBox(globalBox, *global, next);
    if (_claimLocalRewards) return PresentBox(_claimLocalBox, *_claimLocalRewards, next);
    // With no reward to show, the click goes straight on to the next week.
    RefreshNextLadderInfo();
}

// Only displays rewards the claim has already granted. The callback keeps its own copies of
// rewards and onClose, since the box may finish loading after this call has returned and its
// reference arguments are gone.
void RankAlert::PresentBox(const std::string& box, const RewardConfigSet& rewards, Callback<> onClose) {
    const std::string path = "Assets/Res/Effects/Spine/UI/MainScene/" + box;
    AddNeedUnloadPath(
        ResU::Instantiate(path, node, {this, [this, rewards, onClose](const std::string&, Ref<Node> made) {
                                           if (!made) return;
                                           made->SetLocalPosition({200, 200, 0});
                                           made->SetLocalScale(0.32f);
                                           UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                                               FlyRewardGiftBoxAndOpen::kKey,
                                               {this,
                                                [made, rewards, onClose](Ref<FlyRewardGiftBoxAndOpen> open) {
                                                    open->ShowRewardLayer(made, rewards, ActivityType::LadderTournament,
                                                                          false, onClose, false);
                                                }},
                                               {.openAnimation = 0, .showBlackBgType = kNoMask});
                                       }}));
}

// Lifts the block set with SetForbidClick(true, 0); without a home scene there is nothing to lift.
void RankAlert::UnblockHome() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(false, 0);
}

// May run twice in one turn. If no next board is held, it requests one and returns;
// GetNextGlobalLadderRank stores the answer and calls back in, and this time the routine starts.
void RankAlert::RefreshNextLadderInfo() {
    // The ended week's rows are dropped from memory and from the local record first, so that they
    // cannot be shown as the new week's.
    ladderGlobalRankDatas.clear();
    ladderLocalRankDatas.clear();
    curLadderRankDatas.clear();
    FirebaseDbMgr::rankLocalData().ResetLadderRankData();
    if (DeviceU::IsNoInternet()) {
        ShowTimeOut();
        return UnblockHome();
    }
    if (TierPanel()) LadderInfo::PreLoad({});
    if (!_nextLadderRankListData) {
        WaitingAlert::ShowLoading(false, 0.2f);
        return TeamHelper::GetLadderRank(true, true, {this, &RankAlert::GetNextGlobalLadderRank},
                                         {this, &RankAlert::GetNextGlobalLadderRankFail});
    }
    ladderGlobalRankDatas = _nextLadderRankListData->entries;
    curLadderRankDatas = ladderGlobalRankDatas;
    // The player's place is the index of their row, counted from 0: a row at index 7 makes the
    // place 7, the eighth rank.
    for (size_t i = 0; i < curLadderRankDatas.size(); ++i)
        if (curLadderRankDatas[i].id == PlayerData::GetAccountId_DB()) ActivityMgr::LadderGlobalRank = int(i);
    StartRoutine(LadderRankRefreshNext());
}

// Stores the list without touching the board, which goes on showing the ended week until the
// claim.
void RankAlert::PreLoadNextGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    if (IsDestroyed()) return;
    GetRankInfoSuccess();
    _nextLadderRankListData = list;
}

void RankAlert::GetNextGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    // The waiting window is closed before the check for a destroyed tab, because it was opened
    // outside this window and would otherwise stay up.
    WaitingAlert::HideLoading();
    if (IsDestroyed()) return;
    GetRankInfoSuccess();
    _nextLadderRankListData = list;
    // An empty list ends the turn here and frees the home screen instead of playing the change of
    // rows.
    if (list.entries.empty()) return UnblockHome();
    RefreshNextLadderInfo();
}

// Brings the view into the new week without a board: the count-down restarts, the tier panel takes
// the claim button's place, the list is emptied and the time-out view is shown. The home screen is
// released last, as no routine follows to do it.
void RankAlert::GetNextGlobalLadderRankFail() {
    WaitingAlert::HideLoading();
    if (IsDestroyed()) return;
    _nextLadderRankListData.reset();
    RefreshLadderCountdown(true);
    if (ladderClaimBtn) ladderClaimBtn->node->SetActive(false);
    if (const Ref<LadderInfo> panel = TierPanel()) panel->RefreshLadderInfo_Force();
    if (ladderInfoObj) ladderInfoObj->SetActive(true);
    SetMyLadderItemData(false);
    SetMyLadderItemPos();
    ladderList->Init(0, {}, 1);
    ShowTimeOut();
    UnblockHome();
}

// Plays the change of weeks in timed steps: the old rows leave, the new ones come in, the glow
// passes over them, and at last the held board is shown in the ordinary way. Waits are written in
// sixtieths of a second.
Routine RankAlert::LadderRankRefreshNext() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    if (GameMgr::IsActivityDownloaded(ActivityType::LadderTournament))
        AddNeedUnloadPath(ResU::Instantiate("Assets/Res/Prefabs_remote/UI/LadderTournament/LadderRefreshNextGlow", node,
                                            {this, [this](const std::string&, Ref<Node> made) {
                                                 if (!made) return;
                                                 _refreshGlow = made;
                                                 made->SetPosition(ladderList->node->Position());
                                                 made->SetActive(false);
                                             }}));
    const int shown = std::max(ladderList->GetShowCount() - 1, 0);
    // The wait grows by 5/60 s for each shown row after the first. Seven rows give shown = 6 and
    // 30/60 + 14/60 = 44/60 s; none or one gives 14/60 s.
    const float stepDelay = float(shown) * 5 / 60 + 14.0f / 60;
    // The bottom panel starts its dip first; the tab is reset two sixtieths later, while the panel
    // is already moving.
    InitNextView_Step2();
    co_await WaitForSecondsU::GetWaitByTime(2.0f / 60);
    InitNextView_Step1();
    ladderList->SetState(1);
    if (myLadderRankItem) myLadderRankItem->ShowRefreshAni_Step1(shown);
    AudioMgr::PlaySound("MainScene/Ladder_Tournament_inout");
    // Two sixtieths have passed since the panel began to move, so they are taken off and the rows
    // change stepDelay after that start.
    co_await WaitForSecondsU::GetWaitByTime(stepDelay - 2.0f / 60);
    // InitNextView_Step1 lowered this flag; it goes up again now that the new week's rows take
    // their places.
    _isLadderFillData = true;
    ladderList->SetState(2);
    SetMyLadderItemData(false);
    SetMyLadderItemPos();
    co_await WaitForSecondsU::GetWaitByTime(2.0f / 60);
    ladderList->SetState(3);
    if (myLadderRankItem) myLadderRankItem->ShowRefreshAni_Step3(shown);
    co_await WaitForSecondsU::GetWaitByTime(16.0f / 60);
    // The glow loads on its own and may be absent or not there yet, so it is tested only when it
    // is needed.
    if (_refreshGlow) {
        _refreshGlow->SetActive(true);
        AudioMgr::PlaySound("MainScene/Ladder_Tournament_refresh");
        co_await WaitForSecondsU::GetWaitByTime(1);
        _refreshGlow->SetActive(false);
    } else {
        // The floor at 0 matters for short lists: 14/60 - 16/60 would be negative, while seven
        // rows leave 28/60 s to wait.
        co_await WaitForSecondsU::GetWaitByTime(std::max(stepDelay - 16.0f / 60, 0.0f));
    }
    if (_nextLadderRankListData) ShowGlobalLadderRank(&*_nextLadderRankListData, false, false);
    // Ends the block set at the start of the routine, after the final board has been put up.
    UnblockHome();
}

void RankAlert::InitNextView_Step1() {
    // With the flag down TryRefreshLadderProgress neither pays nor shows a tier until
    // LadderRankRefreshNext raises it again.
    _isLadderFillData = false;
    _isLadderRestart = true;
    SelectTab(Ladder);
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowVariantMarks(true);
    ShowOnly(ladderContent);
    // The claim button gives way to the tier panel only while the bottom panel is down.
    RefreshLadderCountdown(true);
    _isLadderRestart = false;
}

void RankAlert::InitNextView_Step2() {
    if (!ladderBottomObj) return;
    const Ref<Node> panel = ladderBottomObj;
    // Up a little, down out of sight, up past its place and back to it, wherever the layout put it.
    if (!_ladderBottomRest) _ladderBottomRest = panel->AnchoredPosition();
    // The resting place is recorded only once, so a run that starts while the panel is still
    // moving does not take a dipped position for it and let the panel drift.
    const Vec2 rest = *_ladderBottomRest;
    // The four moves last 10 + 19 + 19 + 10 sixtieths, 58/60 s in all. The panel is lowest after
    // 29/60 s and the callback comes at 30/60 s, so the claim button is exchanged for the tier
    // panel just past the lowest point. A change to one of the first two durations has to move the
    // callback too.
    Tween::Sequence()
        .Append(Tween::AnchoredMove(panel, rest + Vec2(0, 30), 10.0f / 60))
        .Append(Tween::AnchoredMove(panel, rest + Vec2(0, -370), 19.0f / 60))
        .Append(Tween::AnchoredMove(panel, rest + Vec2(0, 30), 19.0f / 60))
        .Append(Tween::AnchoredMove(panel, rest, 10.0f / 60))
        .InsertCallback(0.5f, {this,
                               [this] {
                                   if (const Ref<LadderInfo> info = TierPanel()) info->RefreshLadderInfo_Force();
                                   if (ladderClaimBtn) ladderClaimBtn->node->SetActive(false);
                                   if (ladderInfoObj) ladderInfoObj->SetActive(true);
                               }})
        .SetTarget(panel);
}
