/*
 * Drives the tier panel in two phases: it draws the tier and total saved at the last showing, then
 * moves on to the live ones, animated or at once. RefreshLastShownLadderInfo works only until a
 * live refresh has set _curCount. RefreshLadderInfo compares the shown tier with the held one to
 * pick a single fill, a plain redraw or the multi-tier routine. Emblems and the reward tip arrive
 * by callback, so version counters and a pending tier id make the newest request win. The
 * multi-tier routine locks the home screen's clicks, and disabling or destroying the panel
 * releases them.
 */
#include "game/events/ladder/LadderInfo.h"

#include "engine/core/Format.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderTierAlert.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LadderInfo, REQUIRED(_tipBtn), REQUIRED(_tierBtn), REQUIRED(_nextTierBtn), REQUIRED(_descTxt),
       OPTIONAL(_tierProgressBg), REQUIRED(_tierProgress), REQUIRED(_progressTierObj), REQUIRED(_curTierObj),
       REQUIRED(_curTierNameTxt), REQUIRED(_curMaxTierNameTxt), REQUIRED(_rewardTip), OPTIONAL(_progressEff));

namespace {

constexpr std::string_view kTopText = "2005446";
constexpr int kManyRewards = 9;

LadderData& Ladder() { return PlayerData::GetLadderData(); }
int TopTier() { return GameMgr::LadderMaxId; }
// Tiers with the same emblem index share one path, so comparing paths is enough to tell whether
// another emblem is needed.
std::string EmblemOf(int tierId) { return ItemU::GetLadderTierPath(ActivityMgr::GetLadderTierIdxById(tierId)); }

void LockHome(bool lock) {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(lock, 0);
}

bool HomePresent() {
    const Ref<MainScene> home = MainScene::Instance();
    return home && home->mainSceneUI;
}

}

void LadderInfo::PreLoad(ResQueuePtr queue) {
    const LadderData& ladder = Ladder();
    // A ladder that was never shown has 0 here and starts from tier 1, as in
    // RefreshLastShownLadderInfo. The emblems of tiers 1 and 2 are then queued beside the held
    // tier's, with equal paths queued once.
    const int shown = std::max(1, ladder.LadderLastShowTierId);
    const std::string current = EmblemOf(ladder.LadderTierId), next = EmblemOf(shown + 1), last = EmblemOf(shown);
    LadderArt::Preload(queue, current);
    if (next != current) LadderArt::Preload(queue, next);
    if (!last.empty() && last != current && last != next) LadderArt::Preload(queue, last);
}

void LadderInfo::OnCreate() {
    ResAutoUnloadComponent::OnCreate();
    const std::string packed = "Assets/Res/Prefabs/UI/LadderTournament/";
    for (int i = 0; i <= 5; ++i)
        for (const char* name : {"LadderTierName", "LadderBigBadge", "LadderTier"})
            AddNeedUnloadPath(packed + name + std::to_string(i));
    for (int i : {0, 2, 4, 5}) AddNeedUnloadPath(packed + "TierBannerName" + std::to_string(i));
    if (DeviceU::IsHighDevice()) {
        const std::string remote = "Assets/Res/Prefabs_remote/UI/LadderTournament/";
        for (int i = 2; i <= 5; ++i) AddNeedUnloadPath(remote + "LadderBigBadge" + std::to_string(i));
        for (int i = 0; i <= 5; ++i) AddNeedUnloadPath(remote + "LadderTier" + std::to_string(i));
        for (const char* name :
             {"LadderPromotionGlowParticle_Back", "LadderPromotionGlowParticle_Front", "LadderStarUpGlow"})
            AddNeedUnloadPath(remote + name);
    }
    _tipBtn->OnClick({this, &LadderInfo::OnTipBtnClick});
    _tierBtn->OnClick({this, &LadderInfo::OnTipBtnClick});
    _nextTierBtn->OnClick({this, &LadderInfo::OnNextTierBtnClick});
}

void LadderInfo::OnDisable() { ReleaseHomeClicks(); }

void LadderInfo::OnDestroy() {
    ReleaseHomeClicks();
    _tipBtn->onClick.Remove({this, &LadderInfo::OnTipBtnClick});
    _tierBtn->onClick.Remove({this, &LadderInfo::OnTipBtnClick});
    _nextTierBtn->onClick.Remove({this, &LadderInfo::OnNextTierBtnClick});
    ResAutoUnloadComponent::OnDestroy();
}

void LadderInfo::ReleaseHomeClicks() {
    // The flag is cleared as it is read, so the routine's end, OnDisable and OnDestroy may all
    // call this, and only a lock taken by this panel is undone. Without the call on disable, a
    // panel closed in mid-animation would leave the home screen locked.
    if (!std::exchange(_isForbidClick, false)) return;
    LockHome(false);
}

void LadderInfo::UpdateUILayout() {
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    // Bar and background get the same position to stay aligned. Its y is 4 units greater when a
    // banner can show, and a missing ad manager counts as no banner.
    const Vec2 place{-130, banner ? 76.7f : 72.7f};
    _tierProgress->node->SetAnchoredPosition(place);
    if (_tierProgressBg) _tierProgressBg->SetAnchoredPosition(place);
}

// ---- emblems and names ----

void LadderInfo::LoadTierIcon(int tierId, bool isNextTier, bool showMask) {
    // Each slot numbers its own requests. The number rises even when the path turns out empty, so
    // a load still on its way for that slot is dropped and the emblem already there stays.
    const int version = ++(isNextTier ? _nextTierIconVersion : _tierIconVersion);
    const std::string path = EmblemOf(tierId);
    if (path.empty()) return;
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, isNextTier ? _progressTierObj : _curTierObj,
                      {this, [this, version, tierId, isNextTier, showMask, path](const std::string&, Ref<Node> made) {
                           // A newer request was made for this slot in the meantime. If tier 4 is
                           // asked for as version 1 and tier 5 as version 2, a late tier 4 finds 1
                           // against 2 and is destroyed instead of replacing tier 5.
                           if (version != (isNextTier ? _nextTierIconVersion : _tierIconVersion)) {
                               if (made) DestroyNow(made);
                               return;
                           }
                           if (!made) return DebugEx::LogError(Format("天梯段位图标加载失败，路径：{0}", path));
                           ApplyTierIcon(made, tierId, isNextTier, showMask);
                       }});
}

void LadderInfo::ApplyTierIcon(Ref<Node> made, int tierId, bool isNextTier, bool showMask) {
    const Ref<LadderTier> tier = made->GetComponent<LadderTier>();
    if (!tier) {
        DebugEx::LogError(Format("天梯段位图标缺少 LadderTier 组件，段位：{0}", tierId));
        return DestroyNow(made);
    }
    Ref<LadderTier>& slot = isNextTier ? _nextLadderTier : _ladderTier;
    // The old emblem is hidden before it is destroyed, so the two are not drawn over each other
    // should the removal come later. The comparison with made keeps the new node from being
    // removed as the old one.
    if (slot && slot->node != made) {
        slot->node->SetActive(false);
        Destroy(slot->node);
    }
    const bool top = ActivityMgr::GetLadderTierIdxById(tierId) >= 5;
    made->SetLocalPosition({0, top ? 40.f : 0.f, 0});
    tier->SetTierId(tierId);
    // The held tier is never darkened: only the one still to reach waits behind its mask.
    tier->ShowMask(showMask && isNextTier);
    slot = tier;
}

void LadderInfo::RefreshTierName(int tierId) {
    // The top tier has a label of its own. Exactly one of the two labels is left active, so the
    // name can change in either direction between the top and the tiers below.
    const bool top = tierId >= TopTier();
    const Ref<TextLabelEx> shown = top ? _curMaxTierNameTxt : _curTierNameTxt;
    shown->SetTextStr(ActivityMgr::GetLadderTierNameById(tierId));
    _curMaxTierNameTxt->node->SetActive(top);
    _curTierNameTxt->node->SetActive(!top);
}

// ---- the bar and its text ----

bool LadderInfo::TierSpan(int tierId, int& base, int& width) {
    const LadderRewardVo* row = ActivityMgr::GetLadderTierReward(tierId);
    // Scores are running totals, so a width is the difference of two rows. With scores 10 and 25
    // in rows 1 and 2, tier 2 gets base 10 and width 15, while tier 1 has no row below and starts
    // from 0. A missing row leaves both outputs untouched.
    const LadderRewardVo* below = tierId >= 2 ? ActivityMgr::GetLadderTierReward(tierId - 1) : nullptr;
    if (!row || (tierId >= 2 && !below)) return false;
    base = below ? below->Score : 0;
    // Scores that do not rise give a width of 0 or less and the result is still true, so the
    // caller has to check the width.
    width = row->Score - base;
    return true;
}

void LadderInfo::ShowFull() {
    // Callers set the bar before they come here, so that a rate text written on the way is
    // blanked. The count goes to 0 because RefreshLanguage reads it again.
    _curNextNeedCount = 0;
    _descTxt->SetTextId(std::string(kTopText));
    _tierProgress->rateText->SetTextStr("");
}

void LadderInfo::ShowDone() {
    _tierProgress->SetData(_tierProgress->MaxValue(), _tierProgress->MaxValue());
    ShowFull();
}

void LadderInfo::RefreshLastShownLadderInfo() {
    // _curCount is -1 until TakeLiveState runs. After that the old state must not be drawn over
    // the live one, and a repeated call would only load the emblems again.
    if (_curCount >= 0 || _isShowingLastInfo) return;
    const LadderData& ladder = Ladder();
    const int shown = ladder.LadderLastShowTierId;
    _curTierId = std::max(1, shown);
    _curTierIdx = ActivityMgr::GetLadderTierIdxById(_curTierId);
    // With no tier shown yet the total is 0 and not the carried-over base, so the bar starts empty
    // at tier 1.
    _lastShownTotalCount = shown >= 1 ? ladder.GetLadderTierLastShowItemCount() : 0;
    _isShowingLastInfo = true;
    RefreshTierName(_curTierId);
    RefreshLastShownProgress(_curTierId, _lastShownTotalCount);
    RefreshTierRewardTip(_curTierId);
    LoadTierIcon(_curTierId, false, true);
    LoadTierIcon(_curTierId + 1, true, true);
}

void LadderInfo::RefreshLastShownProgress(int tierId, int totalCount) {
    int base = 0, width = 0;
    if (!TierSpan(tierId, base, width))
        return DebugEx::LogError(Format("天梯历史展示缺少段位分数配置，段位：{0}", tierId));
    if (width <= 0) return DebugEx::LogError(Format("天梯历史展示的进度上限无效，段位：{0}，上限：{1}", tierId, width));
    // The total is counted from the tier's base and kept within the bar. With base 10 and width
    // 15, a total of 18 shows 8 of 15 and leaves 7 missing, while a total of 5 shows 0.
    const int reached = std::clamp(totalCount - base, 0, width);
    // Only a top tier already held at the week's start has to be kept by collecting again. One
    // reached during the week shows a full bar.
    _isNeedKeep = tierId >= TopTier() && Ladder().LadderLastTierId >= TopTier();
    if (tierId < TopTier() || (reached < width && _isNeedKeep)) {
        _tierProgress->SetData(reached, width);
        return ShowNextTip(width - reached, tierId + 1, _isNeedKeep);
    }
    _tierProgress->SetData(width, width);
    ShowFull();
}

void LadderInfo::RefreshLadderInfo(Callback<> onEnd) {
    LadderData& ladder = Ladder();
    if (ladder.LadderClaimRewardIdx < 0) {
        // The first look at the ladder: the first tier's badge and the mark that it was paid go in one frame.
        PlayerData::GetProfileData().AddProfileItem(GameMgr::LadderTierBadgeStartId);
        ladder.SetLadderClaimRewardIdx(0);
        _isFirstOpen = true;
    }
    // The live total is already drawn, so nothing is played. Before the first live refresh
    // _curCount is -1, so a total of 0 still gets through.
    if (_curCount == ladder.GetLadderTierItemCount()) return;
    _callback = std::move(onEnd);
    // The current slot takes the held tier at once, but the next slot begins with the tier after
    // the one last shown, since the bar starts out filling towards that one.
    TakeLiveState(ladder.LadderLastShowTierId + 1);

    const int shown = ladder.LadderLastShowTierId, tier = ladder.LadderTierId;
    if (const std::optional<LadderArt::Span> span = LadderArt::SpanOf(shown)) {
        // Both values are counted from the base of the tier last shown, because the bar starts on
        // that tier's span: last is where the fill begins, and cur is where it ends if the tier is
        // unchanged.
        const int width = span->width, cur = span->Into(ladder.GetLadderTierItemCount(), shown),
                  last = ladder.GetLadderTierLastShowItemCount() - span->base;
        _isNeedKeep = false;
        if (shown >= TopTier()) {
            if (ladder.LadderLastTierId < TopTier()) {
                _tierProgress->SetData(width, width);
                return ShowFull();
            }
            _isNeedKeep = true;
            if (last >= width) {
                _tierProgress->SetData(width, width);
                return ShowFull();
            }
        }
        if (last < width) {
            // Tiers were gained since the last showing. The bar starts at the old progress and the
            // routine takes it from there, while the text already tells the final state.
            if (tier > shown) {
                _tierProgress->SetData(last, width);
                const std::optional<LadderArt::Span> next = LadderArt::SpanOf(tier);
                if (next && tier >= 2) {
                    const int newWidth = next->width, newCur = next->Into(ladder.GetLadderTierItemCount(), tier);
                    StartRoutine(ShowMoreProgressAnim(newCur, newWidth, shown, tier));
                    if (tier >= TopTier())
                        _descTxt->SetTextId(std::string(kTopText));
                    else
                        ShowNextTip(newWidth - newCur, tier + 1, _isNeedKeep);
                }
            } else if (tier < shown) {
                _tierProgress->SetData(cur, width);
                ShowNextTip(width - cur, tier + 1, _isNeedKeep);
            } else {
                // The bar is put at the old value first; without this the fill would start from
                // whatever the bar held before.
                _tierProgress->SetData(last, width);
                _tierProgress->SetProgress(cur, true, kFillSeconds, kLeastFillSeconds);
                if (!_isNeedKeep && tier >= TopTier()) {
                    ShowFull();
                } else if (width - cur > 0 || !_isNeedKeep) {
                    ShowNextTip(width - cur, tier + 1, _isNeedKeep);
                } else {
                    ShowFull();
                }
            }
        }
    }
    RefreshTierRewardTip(tier);
}

// Fills the bar of the tier last shown, then makes a full pass for each tier in between, then
// fills into the held tier. The waits are shares of the duration that SetProgress returns: for
// 0.58 they are 0.522, 0.029 and 0.029 seconds, so the effect restarts and the next emblem is
// requested just before the bar is full.
Routine LadderInfo::ShowMoreProgressAnim(int finalCurCount, int finalMaxCount, int startId, int endId) {
    _catchUpPasses = 0;
    if (HomePresent()) {
        LockHome(true);
        _isForbidClick = true;
    }
    float d = _tierProgress->SetProgress(_tierProgress->MaxValue(), true, kFillSeconds, kLeastFillSeconds);
    if (_progressEff) {
        // The effect is first switched on at scale 0 and so runs unseen. It is later switched off,
        // set to scale 1 and switched on again, which lets it start visibly near the end of the
        // fill.
        _progressEff->SetActive(true);
        _progressEff->SetLocalScale(Vec3(0));
    }
    co_await Seconds(0.9f * d);
    if (_progressEff) {
        _progressEff->SetActive(false);
        _progressEff->SetLocalScale(Vec3(1));
    }
    co_await Seconds(0.05f * d);
    if (_progressEff) _progressEff->SetActive(true);
    LoadTierIcon(startId + 2, true, false);
    co_await Seconds(0.05f * d);
    AudioMgr::PlaySound("MainScene/Prop_Hit3");
    // From tier 3 to tier 6 this runs for i = 4 and 5, from 3 to 4 not at all. A missing row ends
    // the passes but not the routine, so the clicks are still released and the callback still
    // runs.
    for (int i = startId + 1; endId >= i + 1; ++i) {
        co_await Seconds(0.5f);
        const LadderRewardVo* from = ActivityMgr::GetLadderTierReward(i);
        const LadderRewardVo* to = ActivityMgr::GetLadderTierReward(i + 1);
        if (!from || !to) break;
        ++_catchUpPasses;
        _tierProgress->SetData(0, to->Score - from->Score);
        d = _tierProgress->SetProgress(to->Score - from->Score, true, kFillSeconds, kLeastFillSeconds);
        co_await Seconds(0.9f * d);
        if (_progressEff) _progressEff->SetActive(false);
        co_await Seconds(0.05f * d);
        if (_progressEff) _progressEff->SetActive(true);
        LoadTierIcon(i + 2, true, false);
        co_await Seconds(0.05f * d);
        AudioMgr::PlaySound("MainScene/Prop_Hit3");
    }
    if (_catchUpPasses > 0 && _nextLadderTier) _nextLadderTier->ShowMask(true);
    // Below the top the bar restarts at 0 and fills to the count in the held tier. At the top it
    // just stays full, with 100 of 100 standing for any full bar.
    if (Ladder().LadderTierId < TopTier()) {
        co_await Seconds(0.5f);
        _tierProgress->SetData(0, finalMaxCount);
        d = _tierProgress->SetProgress(finalCurCount, true, kFillSeconds, kLeastFillSeconds);
        co_await Seconds(d);
    } else {
        _tierProgress->SetData(100, 100);
        _tierProgress->rateText->SetTextStr("");
    }
    if (HomePresent()) ReleaseHomeClicks();
    // The callback leaves the field before it runs, so it runs once and may itself start a refresh
    // that stores a new one.
    if (const Callback<> done = std::exchange(_callback, {})) done();
}

// The tier held now takes over the labels and the current slot; the next slot shows nextSlotTier.
void LadderInfo::TakeLiveState(int nextSlotTier) {
    const LadderData& ladder = Ladder();
    _isShowingLastInfo = false;
    _lastCount = ladder.GetLadderTierLastShowItemCount();
    _curCount = ladder.GetLadderTierItemCount();
    _curTierId = ladder.LadderTierId;
    _curTierIdx = ActivityMgr::GetLadderTierIdxById(_curTierId);
    RefreshTierName(_curTierId);
    LoadTierIcon(_curTierId, false, true);
    LoadTierIcon(nextSlotTier, true, true);
}

void LadderInfo::RefreshLadderInfo_Force() {
    LadderData& ladder = Ladder();
    // No old progress is played here, so the next slot takes the tier after the held one and the
    // counts are measured on the held tier's span.
    TakeLiveState(ladder.LadderTierId + 1);
    const int tier = ladder.LadderTierId;
    if (const std::optional<LadderArt::Span> span = LadderArt::SpanOf(tier)) {
        const int width = span->width, cur = std::max(span->Into(ladder.GetLadderTierItemCount(), tier), 0);
        _isNeedKeep = false;
        if (tier >= TopTier()) {
            if (ladder.LadderLastTierId < TopTier()) {
                _tierProgress->SetData(width, width);
                ShowFull();
                return RefreshTierRewardTip(tier);
            }
            _isNeedKeep = true;
        }
        if (cur < width) {
            _tierProgress->SetData(cur, width);
            if (!_isNeedKeep && tier >= TopTier())
                ShowFull();
            else
                ShowNextTip(width - cur, tier + 1, _isNeedKeep);
        }
    }
    RefreshTierRewardTip(tier);
}

void LadderInfo::ShowNextTip(int count, int tierId, bool isNeedKeep) {
    // A total past the tier's width (a tier set by hand) is short of nothing.
    count = std::max(count, 0);
    // Kept so that RefreshLanguage can write the same count in another language without touching
    // the bar.
    _curNextNeedCount = count;
    // At the top tier callers pass the tier after it: with a top of 26 they pass 27, and the text
    // then names tier 26 as the one to keep. Below the top the flag changes nothing and the next
    // tier is named.
    const bool keep = isNeedKeep && tierId > TopTier();
    const std::string name = ActivityMgr::GetLadderTierNameById(keep ? TopTier() : tierId);
    _descTxt->SetTextOverId(LanguageMgr::GetFormatText(GetTipTxt(count, keep), {NumberU::GetHumenReadStr(count), name}),
                            true);
}

std::string LadderInfo::GetTipTxt(int count, bool isNeedKeep) {
    const char* one = isNeedKeep ? "2005448" : "2005443";
    const char* few = isNeedKeep ? "2005449" : "2005444";
    const char* many = isNeedKeep ? "2005450" : "2005445";
    if (LanguageMgr::GetLanguage() != Language::RU) return count == 1 ? one : few;
    // Russian goes by the last digit with the teens as an exception: 21 takes the first text, 22
    // the second, and 11 and 12 the third. Other languages use only the first two, and 0 takes the
    // second.
    if (count == 1 || count == 21 || count == 31 || count == 41) return one;
    const int unit = count % 10;
    if (count >= 2 && count <= 44 && unit >= 2 && unit <= 4 && !(count >= 12 && count <= 14)) return few;
    return many;
}

// ---- the reward tip ----

void LadderInfo::RefreshTierRewardTip(int tierId) {
    // Noted on each call, even one that returns early, so that OnTierRewardTipReady comes back to
    // the tier asked for last.
    _pendingRewardTipTierId = tierId;
    if (tierId >= LadderArt::TierRowCount()) return _rewardTip->Hide(false);
    // The reward that reaching the next tier pays.
    const LadderRewardVo* row = ActivityMgr::GetLadderTierReward(tierId + 1);
    if (!row || row->Reward.empty()) return;
    _rewardTip->SetDescTxt(LanguageMgr::GetFormatText("2005432", {ActivityMgr::GetLadderTierNameById(tierId + 1)}));
    // One load runs at a time. With tier 3 loading, a call for tier 5 hides the tip, whose rewards
    // belong to another tier, and leaves the rest to the ready callback, which asks for 5 again.
    if (_isRewardTipLoading) {
        if (tierId != _rewardTipTierId) _rewardTip->Hide(false);
        return;
    }
    if (tierId == _rewardTipTierId) return;
    // Both fields are set before Init, so that a ready callback made from inside it finds them
    // right. Set afterwards, the loading flag would stay on.
    _rewardTipTierId = tierId;
    _isRewardTipLoading = true;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Reward);
    const bool many = int(rewards.rewardConfigList.size()) >= kManyRewards;
    _rewardTip->arrowOffsetX = many ? -220.f : 0.f;
    _rewardTip->Init(rewards, false, many ? DirectionType::RightUp : DirectionType::Up, _nextTierBtn->node,
                     {this, &LadderInfo::OnTierRewardTipReady});
}

void LadderInfo::OnTierRewardTipReady() {
    // The flag has to fall first, or the refresh would return as if the load were still running.
    // If the wanted tier is the one just loaded, the refresh stops at its same-tier check.
    _isRewardTipLoading = false;
    RefreshTierRewardTip(_pendingRewardTipTierId);
}

// ---- buttons ----

void LadderInfo::OnTipBtnClick() {
    // The flag is cleared as it is handed over, so one alert at most is told of the first opening.
    // It is captured by value and does not depend on this panel afterwards.
    const bool firstOpen = std::exchange(_isFirstOpen, false);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LadderTierAlert::PreLoad(queue);
    UIMgr::Instance()->ShowAlert<LadderTierAlert>(
        LadderTierAlert::kKey, Unowned([firstOpen](Ref<LadderTierAlert> alert) { alert->Init(firstOpen); }),
        {.queue = queue});
}

void LadderInfo::OnNextTierBtnClick() {
    if (_isRewardTipLoading || _curTierId >= LadderArt::TierRowCount()) return;
    if (_rewardTip->isOnShow) return _rewardTip->Hide(false);
    if (Ladder().LadderClaimRewardIdx < LadderArt::TierRowCount()) _rewardTip->Show(_nextTierBtn->node);
}

void LadderInfo::RefreshLanguage() {
    // Until the live state is taken, the text must come from the remembered tier and total.
    // Reading the live ladder here would give away progress that has still to be played.
    if (_isShowingLastInfo) {
        RefreshTierName(_curTierId);
        RefreshLastShownProgress(_curTierId, _lastShownTotalCount);
        return RefreshTierRewardTip(_curTierId);
    }
    const int tier = Ladder().LadderTierId;
    RefreshTierName(tier);
    if (tier < TopTier()) {
        ShowNextTip(_curNextNeedCount, tier + 1, false);
        _rewardTip->SetDescTxt(LanguageMgr::GetFormatText("2005432", {ActivityMgr::GetLadderTierNameById(tier + 1)}));
    } else if (_isNeedKeep) {
        const std::string name = ActivityMgr::GetLadderTierNameById(TopTier());
        _descTxt->SetTextOverId(LanguageMgr::GetFormatText(GetTipTxt(_curNextNeedCount, true),
                                                           {NumberU::GetHumenReadStr(_curNextNeedCount), name}),
                                true);
    } else {
        ShowFull();
    }
}
