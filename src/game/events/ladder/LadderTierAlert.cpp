/*
 * Draws the ladder's tiers as a scrolling list, with the top tier in a cell of its own and a line
 * whose height follows the player's items. On start the list window first pays the top tier's
 * reward if it is due, then fills the top cell, the list and the line, because the cells read the
 * claim index that the payment moves. Each cell takes its state from the player's ladder data and
 * the reward table, then loads its art through callbacks that may come after the cell has moved to
 * another tier. When _isFirstOpen is set, closing the list leads to the start window, and closing
 * that one to the badge window.
 */
#include "game/events/ladder/LadderTierAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The code tests each OPTIONAL member it uses for null, and uses the REQUIRED ones mostly
// untested. A member moved from REQUIRED to OPTIONAL needs such tests added. "click" is also the
// trigger that SwingLock sets.
FIELDS(LadderTierCell, OPTIONAL(_normalObj), OPTIONAL(_firstObj), REQUIRED(_completeObj), REQUIRED(_rewardObj),
       REQUIRED(_bigBadgeObj), OPTIONAL(_firstBigBadgeObj), REQUIRED(_ladderTierObj), REQUIRED(_tierBannerNameObj),
       REQUIRED(_peopleNumTxt), REQUIRED(_tmpReward), OPTIONAL(_rewardLayoutGroup), OPTIONAL(_bgBtn),
       OPTIONAL(_unlockObj).Clips("click"));
FIELDS(LadderTierAlert, REQUIRED(_closeBtn), REQUIRED(_contentObj), REQUIRED(_tierInfoList), REQUIRED(_tierProgress),
       REQUIRED(_topTierInfo));
FIELDS(LadderStartAlert, OPTIONAL(_descTxt), REQUIRED(_closeBtn), REQUIRED(_sureBtn), REQUIRED(_tierObj));

namespace {

constexpr const char* kIconFolder = "Assets/ResourcesAssets/Textures/Atlas/Common_Icon/";
constexpr std::array<const char*, 12> kIcons{
    "Icon_Coin",         "Icon_ItemArrow",           "Icon_ItemCannon",  "Icon_ItemExchange",
    "Icon_ItemHammer",   "Icon_LifeEndless2",        "Icon_SpecialBomb", "Icon_SpecialBombEndless",
    "Icon_SpecialColor", "Icon_SpecialColorEndless", "Icon_SpecialRow",  "Icon_SpecialRowEndless"};

// A piece that arrives for a tier the row no longer shows.
void DropStale(const Ref<Node>& made) {
    if (made) DestroyNow(made);
}

using LadderArt::Replace;

}

// ---- a tier's row ----

LadderTierCell::RewardLayout LadderTierCell::LayoutFor(int rewards) {
    // More rewards mean a smaller scale. Four keep the scale of two or three but sit closer
    // together, 3 apart instead of 28, as they share one line of four columns.
    if (rewards <= 1) return {1.4f, {28, 14}};
    if (rewards <= 3) return {1.2f, {28, 14}};
    if (rewards == 4) return {1.2f, {3, 14}};
    return {1.06f, {22, 2}};
}

void LadderTierCell::OnCreate() {
    RingCell::OnCreate();
    // The template only serves to be copied, so it stays hidden and SetData switches each copy on.
    if (_tmpReward) _tmpReward->node->SetActive(false);
    if (_bgBtn) _bgBtn->OnClick({this, &LadderTierCell::OnBgClick});
}

void LadderTierCell::OnDestroy() {
    if (_bgBtn) _bgBtn->onClick.Remove({this, &LadderTierCell::OnBgClick});
    RingCell::OnDestroy();
}

// The list runs from high tiers to low. With 26 tiers it has 25 rows: index 0 gives 26 - 1 - 0 =
// tier 25, and index 24 gives tier 1. Tier 26 is the window's separate top cell. An index of -1
// means the cell stands outside the list and keeps what it was given by hand.
void LadderTierCell::Refresh() {
    if (mScrollIndex == -1) return;
    SetData(LadderArt::TierRowCount() - 1 - mScrollIndex, false);
}

void LadderTierCell::SetData(int tierId, bool isForce) {
    // A cell filled by hand drops its list index, so a later Refresh returns early instead of
    // putting another tier in it.
    if (isForce) mScrollIndex = -1;
    _tierId = tierId;
    const LadderData& ladder = PlayerData::GetLadderData();
    // The claim index marks all tiers up to one above it as done: at 4, tiers 1 to 5 show as
    // completed and tier 6 still shows its reward.
    _isCompleted = ladder.LadderClaimRewardIdx >= tierId - 1;
    if (_firstObj) {
        if (_normalObj) _normalObj->SetActive(tierId != 1);
        // Tier 1 has a look of its own. Its node is hidden by a scale of 0 and so stays active,
        // unlike _normalObj, which is switched off.
        _firstObj->SetLocalScale(Vec3(tierId == 1 ? 1.f : 0.f));
    }
    _completeObj->SetActive(_isCompleted);
    _rewardObj->SetActive(!_isCompleted);
    if (_unlockObj) _unlockObj->node->SetActive(!_isCompleted);
    // A cell is filled again for other tiers as the list scrolls, so the lines of the last fill go
    // first, even when the new tier shows no rewards.
    for (const Ref<Node>& line : _rewardLines)
        if (line) Destroy(line);
    _rewardLines.clear();
    // The reward that reaching this tier pays.
    const LadderRewardVo* row = ActivityMgr::GetLadderTierReward(tierId);
    if (!_isCompleted && tierId >= 2 && row && !row->Reward.empty()) {
        const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Reward);
        const RewardLayout layout = LayoutFor(int(rewards.rewardConfigList.size()));
        _rewardObj->SetLocalScale(Vec3(layout.scale));
        if (_rewardLayoutGroup) {
            _rewardLayoutGroup->SetSpacing(layout.spacing);
            // Five or more go on two rows between the emblem and the badge.
            _rewardLayoutGroup->SetColumns(rewards.rewardConfigList.size() >= 5 ? 3 : 4);
        }
        for (const RewardConfig& reward : rewards.rewardConfigList) {
            const Ref<OneRewardTip> line = Instantiate(_tmpReward, _rewardObj);
            line->node->SetActive(true);
            line->Init(reward, -1, true, {}, true, false);
            _rewardLines.push_back(line->node);
        }
    }
    _peopleNumTxt->SetTextStr(NumberU::GetHumenReadStr(ActivityMgr::GetLadderTierPlayerCount(tierId)));

    // Each fill takes a new number and its three loads remember it. If the cell goes from tier 9
    // to tier 4 before the art of tier 9 arrives, the numbers differ and the late node is
    // destroyed instead of replacing that of tier 4.
    const int version = ++_loadVersion;
    // Five tiers share one set of art: tier 7 gives (7 - 1) / 5 = 1, and tier 26 gives 5, a set
    // used by it alone.
    const int league = ActivityMgr::GetLadderTierIdxById(tierId);
    // Copied for the badge's callback, so that the mask matches the state this fill was made with.
    const bool completed = _isCompleted;
    ResU::Instantiate(ItemU::GetLadderTierPath(league), _ladderTierObj,
                      {this, [this, version, tierId](const std::string&, Ref<Node> made) {
                           if (version != _loadVersion) return DropStale(made);
                           if (const Ref<LadderTier> tier = Replace(_ladderTier, made)) tier->SetTierId(tierId);
                       }});
    const Ref<Node> badgeParent = tierId == 1 && _firstBigBadgeObj ? _firstBigBadgeObj : _bigBadgeObj;
    ResU::Instantiate(ItemU::GetLadderBigBadgePath(league), badgeParent,
                      {this, [this, version, tierId, completed](const std::string&, Ref<Node> made) {
                           if (version != _loadVersion) return DropStale(made);
                           if (const Ref<LadderBigBadge> badge = Replace(_ladderBigBadge, made)) {
                               badge->SetTierId(tierId);
                               badge->ShowMask(!completed);
                           }
                       }});
    ResU::Instantiate(LadderArt::BannerNamePath(league), _tierBannerNameObj,
                      {this, [this, version, tierId](const std::string&, Ref<Node> made) {
                           if (version != _loadVersion) return DropStale(made);
                           if (const Ref<LadderTierBannerName> name = Replace(_bannerName, made))
                               name->SetTierId(tierId);
                       }});
}

void LadderTierCell::OnBgClick() {
    // The lock is active only on tiers not yet completed, so a tap on a completed one does
    // nothing.
    if (_unlockObj && _unlockObj->node->ActiveSelf()) StartRoutine(SwingLock());
}

Routine LadderTierCell::SwingLock() {
    co_await Seconds(0.05f);
    AudioMgr::PlaySound("MainScene/Lock_Swing");
    if (_unlockObj) _unlockObj->SetTrigger("click");
}

// ---- the list of tiers ----

void LadderTierAlert::PreLoad(ResQueuePtr queue) {
    // These are the same icon paths that OnCreate registers for unloading; both loops read kIcons,
    // which keeps the two in step.
    for (const char* icon : kIcons) LadderArt::Preload(queue, std::string(kIconFolder) + icon);
    for (int banner : {0, 2, 4, 5}) LadderArt::Preload(queue, LadderArt::BannerNamePath(banner));
    for (int league = 0; league <= 5; ++league) {
        LadderArt::Preload(queue, ItemU::GetLadderBigBadgePath(league));
        LadderArt::Preload(queue, ItemU::GetLadderTierPath(league));
    }
}

float LadderTierAlert::LineHeight(int tierId, int inTier, int tierWidth) {
    // Whole tiers below add one pitch each, and the current one adds its share of kLineTierSpan.
    // Tier 3 with 5 of 20 items gives two pitches, the base and a quarter of the span. A width of
    // 0 adds no share, which avoids a division by zero, and the sum is capped at kLineMax.
    const double height = double(tierId - 1) * kTierPitch + kLineBase +
                          (tierWidth > 0 ? double(inTier) * kLineTierSpan / tierWidth : 0.0);
    return float(std::min(height, double(kLineMax)));
}

void LadderTierAlert::OnCreate() {
    BaseAlert::OnCreate();
    for (const char* icon : kIcons) AddNeedUnloadPath(std::string(kIconFolder) + icon);
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0)
        _closeBtn->node->SetAnchoredPosition({-106, -84.f - float(notch)});
    const Ref<Node> root = GetStartAnimationRoot();
    // Dividing the width by the root's scale cancels that scale: at 0.8, a width of 800 becomes
    // 1000. The height is left alone, and a scale of 0 is never divided by.
    if (const float scale = root ? root->LocalScale().x : 1; scale > 0 && scale != 1)
        _contentObj->SetSizeDelta({_contentObj->SizeDelta().x / scale, _contentObj->SizeDelta().y});
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner())
        _contentObj->SetOffsetMin({_contentObj->OffsetMin().x, _contentObj->OffsetMin().y + 170});
}

void LadderTierAlert::OnStart() {
    BaseAlert::OnStart();
    const int rows = LadderArt::TierRowCount();
    if (rows == 0) return;
    LadderData& ladder = PlayerData::GetLadderData();
    // The test needs every lower tier marked as claimed, and the new index of LadderMaxId - 1
    // makes it fail next time. This stands before the top cell is filled, so that the cell shows
    // the tier as completed at once.
    if (ladder.LadderTierId >= GameMgr::LadderMaxId && ladder.LadderClaimRewardIdx == GameMgr::LadderMaxId - 2) {
        // The top tier's own reward: paid here once, saved in the same frame as the mark that it was paid.
        RewardU::PickReward(RewardConfigSet::ParseStr(ActivityMgr::LadderTierRewards().back()->Reward));
        LadderArt::NoteTierRowsPaid(rows - 2, rows);
        ladder.SetLadderClaimRewardIdx(GameMgr::LadderMaxId - 1);
    }
    _topTierInfo->SetData(rows, true);
    _tierInfoList->Init(rows - 1,
                        {this, [](Ref<Node> row) -> Ref<RingCell> { return row->GetComponent<LadderTierCell>(); }});
    // The inverse of the sum in Refresh: with 26 tiers, tier 7 is at index 18. The top tier would
    // give -1 as it has no row in the list, so it is held at 0.
    if (const int tier = ActivityMgr::GetLadderTierByItemCount(); tier > 0)
        _tierInfoList->SkipToIndex(std::max(0, rows - 1 - tier));
    if (ladder.LadderTierId < 1) return;
    const std::optional<LadderArt::Span> span = LadderArt::SpanOf(ladder.LadderTierId);
    // Without a span for the tier the line keeps the size it already has.
    if (!span) return;
    const int inTier = span->Into(ladder.GetLadderTierItemCount(), ladder.LadderTierId);
    _tierProgress->SetSizeDelta({kLineWidth, LineHeight(ladder.LadderTierId, inTier, span->width)});
}

void LadderTierAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &LadderTierAlert::OnCloseBtn});
}

void LadderTierAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LadderTierAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

// The list is closed before the start window is asked for, and that window's art goes into the
// queue handed over with the request.
void LadderTierAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    if (!_isFirstOpen) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LadderStartAlert::PreLoad(queue);
    UIMgr::Instance()->ShowAlert(LadderStartAlert::kKey, {.queue = queue});
}

// ---- the start window ----

void LadderStartAlert::PreLoad(ResQueuePtr queue) { LadderArt::Preload(queue, ItemU::GetLadderTierPath(0)); }

void LadderStartAlert::OnStart() {
    BaseAlert::OnStart();
    AddNeedUnloadPath(ResU::Instantiate(ItemU::GetLadderTierPath(0), _tierObj,
                                        {this, [](const std::string&, Ref<Node> made) {
                                             // A load that brings no node leaves the emblem's
                                             // place empty, and the window still works.
                                             if (!made) return;
                                             made->SetLocalScale(Vec3(1));
                                             if (const Ref<LadderTier> tier = made->GetComponent<LadderTier>())
                                                 tier->SetTierId(1);
                                         }}));
}

void LadderStartAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &LadderStartAlert::OnCloseBtn});
    // Both buttons share one handler, so the badge window follows whichever way the player leaves.
    _sureBtn->OnClick({this, &LadderStartAlert::OnCloseBtn});
}

void LadderStartAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LadderStartAlert::OnCloseBtn});
    _sureBtn->onClick.Remove({this, &LadderStartAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void LadderStartAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The badge preloaded here and the one passed to Init must be the same id, or the window would
    // open on art that was not queued.
    ShowBadgeAlert::Preload(GameMgr::LadderTierBadgeStartId, *queue);
    UIMgr::Instance()->ShowAlert<ShowBadgeAlert>(ShowBadgeAlert::kKey, Unowned([](Ref<ShowBadgeAlert> alert) {
                                                     alert->Init(GameMgr::LadderTierBadgeStartId, {}, {});
                                                 }),
                                                 {.queue = queue});
}
