/*
 * Shows either one cell handed in by the caller or a sorted set of rewards, then collects them on
 * a tap. The ShowRewardLayer overloads store the callback and the texts, and TakeSingleObject or
 * TakeSet starts the matching entry routine, FlyOneReward or ShowMoreRewardAni. Both routines
 * unlock the button near their end. A tap then makes the cells vanish through DisappearRoutine if
 * isRewardsDisappear is set, and otherwise goes to FlyRewardGridLayer.
 */
#include "game/rewards/layers/FlyRewardCollectActivity.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextEffects.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(FlyRewardCollectActivity, REQUIRED(rewardRoot));

namespace {

// These two types have their own titles and descriptions, and FlyOutRoutine sends its notification
// for them alone.
bool IsCollectingEvent(ActivityType type) {
    return type == ActivityType::CollectPlane || type == ActivityType::CollectRed;
}

std::string BattlePassTitle() {
    // A theme without a case, such as 4, takes 2012025.
    switch (PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).Theme) {
    case 1: return "2012047";
    case 2: return "2012067";
    case 3: return "2012087";
    case 5: return "20120105";
    case 7: return "2012123";
    case 9: return "2012138";
    case 10: return "2012152";
    default: return "2012025";
    }
}

}

std::string FlyRewardCollectActivity::TitleOf(ActivityType type) {
    using enum ActivityType;
    switch (type) {
    case CollectPlane: return "2005005";
    case CollectRed: return "2005008";
    case BattlePass: return BattlePassTitle();
    case LevelCup: return "2020001";
    case LevelCup2: return "2022011";
    case OneOnOne: return "2019001";
    case Rescue24: return "2004900";
    case TeamTreasure:
    case TeamBattle:
    case TeamTournament: return "2005112";
    default: return "1002027";
    }
}

SingleRewardType FlyRewardCollectActivity::CellTypeOf(ActivityType type) {
    return MergeU::IsMergeActivity(type) ? MergeU::GetSingleRewardTypeByMergeType(type)
                                         : SingleRewardType::CollectActivityReward;
}

// obj must carry a SingleReward, which both callers check. rewardConfigSet is emptied so that no
// set from an earlier call stays beside the single cell.
void FlyRewardCollectActivity::TakeSingleObject(Ref<Node> obj) {
    rewardObj = obj->GetComponent<SingleReward>();
    singleRewardList->assign({rewardObj});
    rewardConfigSet.reset();
    SetUIPosition(false);
    StartRoutine(FlyOneReward());
}

void FlyRewardCollectActivity::TakeSet(const RewardConfigSet& rewards) {
    rewardObj = nullptr;
    rewardConfigSet = rewards;
    SetUIPosition(false);
    // Sorting works on the window's own copy, so the caller's set keeps its order, and it comes
    // before the routine that asks for the cells.
    SortRewards(*rewardConfigSet);
    StartRoutine(ShowMoreRewardAni());
}

void FlyRewardCollectActivity::ShowRewardLayer(Ref<Node> obj, const RewardConfigSet& rewards, ActivityType type,
                                               Callback<> callback) {
    activityType = type;
    isNeedFly = true;
    isRewardsDisappear = false;
    closeCallback = std::move(callback);
    const bool isCollect = IsCollectingEvent(type);
    // Only the two collecting events get their own title here: LevelCup is passed on as None and
    // reads 1002027, where TitleOf(LevelCup) would give 2020001.
    title->SetTextId(TitleOf(isCollect ? type : ActivityType::None));
    descTxt->SetTextId(type == ActivityType::CollectPlane ? "2005012"
                       : type == ActivityType::CollectRed ? "2005013"
                                                          : "1002027");
    descTxt->node->SetActive(true);
    if (obj && obj->GetComponent<SingleReward>()) return TakeSingleObject(obj);
    if (rewards.Count() > 0) TakeSet(rewards);
}

void FlyRewardCollectActivity::ShowRewardLayer(Ref<Node> obj, const RewardConfigSet& rewards, ActivityType type,
                                               bool isLevelPassReward3, Callback<> callback) {
    activityType = type;
    isNeedFly = true;
    isRewardsDisappear = false;
    title->SetTextId("1002027");
    closeCallback = std::move(callback);
    if (obj && obj->GetComponent<SingleReward>())
        TakeSingleObject(obj);
    else if (rewards.Count() > 0)
        TakeSet(rewards);
    descTxt->node->SetActive(isLevelPassReward3);
    if (isLevelPassReward3) descTxt->SetTextId("2004017");
}

void FlyRewardCollectActivity::ShowRewardLayer(const RewardConfigSet& rewards, ActivityType type, bool needFly,
                                               Callback<> callback, bool rewardsDisappear) {
    isNeedFly = needFly;
    isRewardsDisappear = rewardsDisappear;
    activityType = type;
    title->SetTextId(TitleOf(type));
    rewardObj = nullptr;
    closeCallback = std::move(callback);
    if (rewards.Count() > 0) TakeSet(rewards);
    descTxt->node->SetActive(false);
}

// titleName is a text id here, not ready text. activityType and isNeedFly are left as they are, so
// the kind of cell follows the type already stored.
void FlyRewardCollectActivity::ShowRewardLayer(const RewardConfigSet& rewards, std::string_view titleName,
                                               Callback<> callback, bool isNormalTitle) {
    if (isNormalTitle)
        if (const Ref<CurvedLabelText> curve = title->node->GetComponent<CurvedLabelText>()) curve->SetEnabled(false);
    if (titleName.empty())
        title->SetTextId("1002027");
    else
        title->SetTextId(std::string(titleName));
    isRewardsDisappear = false;
    rewardObj = nullptr;
    closeCallback = std::move(callback);
    if (rewards.Count() > 0) TakeSet(rewards);
    descTxt->node->SetActive(false);
}

Routine FlyRewardCollectActivity::ShowMoreRewardAni() {
    GetRewards(CellTypeOf(activityType));
    AudioMgr::PlaySound("MainScene/Gift_box_open");
    Tween::Scale(title->node, title->CheckLimitScale(40), 1.f / 3).SetEase(Ease::OutBack).SetDelay(1.f / 12);
    Tween::Scale(descTxt->node, 1, 1.f / 3).SetEase(Ease::OutBack).SetDelay(0.25f);
    co_await Seconds(7.f / 60);
    co_await NextFrame();
    // The cells and their end positions have to be in place before the animation below reads both
    // lists.
    co_await AwaitCells();
    // The backdrop goes with a lone reward; with several, empty references are passed in its
    // place.
    const bool single = rewardConfigSet->Count() == 1;
    co_await FlyRewardAnimU::ShowCollectActivityRewards(singleRewardList, endPosList, single ? bgEffect : Ref<Node>(),
                                                        single ? bgCanvasGroup : Ref<CanvasGroup>(), 0.05f, true);
    co_await Seconds(0.1f);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

Routine FlyRewardCollectActivity::FlyOneReward() {
    KeepGridBelowTheTexts();
    // The delays are set against the 0.65 s flight: the title starts 0.15 s before the landing,
    // the description just after it, at 0.667 s.
    Tween::Scale(title->node, title->CheckLimitScale(40), 1.f / 3).SetEase(Ease::OutBack).SetDelay(0.5f);
    Tween::Scale(descTxt->node, 1, 1.f / 3).SetEase(Ease::OutBack).SetDelay(2.f / 3);
    const Ref<Node> cell = rewardObj->node;
    NodeU::MoveToNewParentAndCorrectPos(cell, rewardBoxLayer);
    // Read after the change of parent, since local positions now count from rewardBoxLayer. The
    // flight ends at that layer's origin and keeps its depth.
    startPos = cell->LocalPosition();
    endPos = {0, 0, startPos.z};
    cell->SetAsFirstSibling();
    AudioMgr::PlaySound("MainScene/Get_Rewards");
    const Vec3 s = startPos, e = endPos;
    Tween flight;
    if (s.y < 0) {
        // For a start at (100, -400) the control points are (120, -200) and (50, 800). The cell
        // swings slightly outwards, is at y 175 halfway along the curve, and sinks back to 0.
        const Vec3 p1{s.x - 0.2f * (e.x - s.x), s.y + 0.5f * (e.y - s.y), s.z};
        const Vec3 p2{e.x - 0.5f * (e.x - s.x), e.y + 2 * (e.y - s.y), s.z};
        const auto place = [cell, s, p1, p2, e](float u) {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(u, s, p1, p2, e));
        };
        flight = Tween::Float(0, 1, 0.65f, {cell, place}).SetEase(Ease::OutSine).SetTarget(cell);
    } else {
        // From (100, 400) the control point is (80, 520), so the cell lifts a little before it
        // comes down.
        const Vec3 p1{s.x - 0.2f * (s.x - e.x), s.y + 0.3f * (s.y - e.y), s.z};
        const auto place = [cell, s, p1, e](float u) {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(u, s, p1, e));
        };
        flight = Tween::Float(0, 1, 0.65f, {cell, place}).SetEase(Ease::InCubic).SetTarget(cell);
    }
    Tween::Scale(cell, 1.2f, 0.65f).SetEase(Ease::OutSine);
    co_await Seconds(0.65f);
    // The wait and the tween are equally long but need not end on the same frame. Without the
    // kill, a late step could move the cell again after the landing has begun.
    flight.Kill();
    FlyRewardAnimU::LandInRewardRoot(cell, rewardRoot);
    FlyRewardAnimU::FadeInBackdrop(bgCanvasGroup, bgEffect, endPos);
    co_await Seconds(0.1f);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

void FlyRewardCollectActivity::OnTapBtnClick() {
    // Tested first, so a window whose rewards vanish does not reach the base's own handling of the
    // tap.
    if (isRewardsDisappear) return CollectOnce([this] { return DisappearRoutine(); });
    FlyRewardGridLayer::OnTapBtnClick();
}

Routine FlyRewardCollectActivity::FlyOutRoutine() {
    co_await Seconds(0.25f);
    RewardLayerU::OpenCellsInTurn(*this, *singleRewardList);
    co_await Seconds(0.25f);
    RewardLayerU::FadeOutTopBlackBg();
    Tween::Scale(title->node, 0, 0.25f);
    Tween::Scale(descTxt->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    co_await Seconds(0.95f);
    // This goes out about 1.45 s into the routine; the window itself stays 1.4 s longer.
    if (IsCollectingEvent(activityType)) ObserverMgr::notifyObserver("MainSceneUI_CollectActivityRewardsFinished");
    co_await Seconds(1.4f);
    CloseView(true);
}

Routine FlyRewardCollectActivity::DisappearRoutine() {
    co_await Seconds(0.25f);
    for (const Ref<SingleReward>& cell : *singleRewardList) {
        if (!cell) continue;
        // The position is read now and copied into the callback, because the cell may be gone when
        // its vanishing ends.
        const Vec3 at = cell->node->Position();
        Tween vanish = FlyRewardAnimU::ShowDisappearAnim(cell->node);
        if (DeviceU::IsHighDevice())
            vanish.OnComplete(Unowned([at] { FlyRewardAnimU::ShowRewardDisappearParticle(at); }));
    }
    Tween::Scale(title->node, 0, 0.25f);
    Tween::Scale(descTxt->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    co_await Seconds(0.5f);
    CloseViewWithDisappear();
}

// The callback runs after the close, so whatever it opens comes after this window.
void FlyRewardCollectActivity::CloseViewWithDisappear() {
    RewardLayerU::RefreshBars();
    OnCloseBtn();
    closeCallback();
}

void FlyRewardCollectActivity::PlayOpenCardPackAnim() {
    OnCloseBtn_KeepBlackBg();
    // The window is already closing, so the chain below carries its own copies of the set and the
    // callback and touches no member. The packs come first, then packsDone starts the flight of
    // the whole set, and afterFlight follows that.
    const RewardConfigSet all = *rewardConfigSet;
    const Callback<> onClose = closeCallback;
    const auto afterFlight = [onClose] {
        RewardLayerU::OnFlyRewardEnd(Unowned([onClose] {
            // A callback from the caller takes the place of the notification, which goes out only
            // when none was given.
            if (onClose) return onClose();
            ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        }));
    };
    const auto packsDone = [all, afterFlight] { RewardU::FlyReward(all, Unowned(afterFlight)); };
    // The pack window takes over the mask that this one leaves, and lifts it as it closes.
    CardMgr::Instance()->ShowOpenCardPackAlert(all, kAdoptedMask, Unowned(packsDone), false);
}

void FlyRewardCollectActivity::OnDestroy() {
    // The one reward handed over may stand outside the grid's list.
    const bool outside = rewardObj && std::ranges::find(*singleRewardList, rewardObj) == singleRewardList->end();
    // The search above comes before the base's clean-up, while the list is still as the window
    // left it. A cell found in the list is left to the base, so it is not destroyed here as well.
    FlyRewardGridLayer::OnDestroy();
    if (outside) Destroy(rewardObj->node);
}
