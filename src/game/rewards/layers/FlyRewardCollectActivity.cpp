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

FIELDS(FlyRewardCollectActivity, REQUIRED(rewardBoxLayer), REQUIRED(rewardRoot), REQUIRED(getRewardBtn),
       REQUIRED(title), REQUIRED(tapToContinueTxt), REQUIRED(descTxt), REQUIRED(tapToContinueAnimator),
       OPTIONAL(bgEffect), OPTIONAL(bgCanvasGroup));

namespace {

constexpr int kLongestCellWait = 300;

bool IsCollectingEvent(ActivityType type) {
    return type == ActivityType::CollectPlane || type == ActivityType::CollectRed;
}

std::string BattlePassTitle() {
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

void FlyRewardCollectActivity::SortRewards(RewardConfigSet& rewards) {
    std::ranges::stable_sort(rewards.rewardConfigList, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = FlyRewardAnimU::GetRewardPriority(a), pb = FlyRewardAnimU::GetRewardPriority(b);
        return pa != pb ? pa > pb : a.itemId < b.itemId;
    });
}

std::optional<FlyRewardCollectActivity::Layout> FlyRewardCollectActivity::LayoutFor(int n, int designHeight,
                                                                                    float banner) {
    const float h = float(designHeight), high = ScreenU::BestSize.y, low = ScreenU::DesignSize.y;
    if (n <= 9) {
        if (h > low) return Layout{.layerRaise = banner, .tapY = banner};
        return Layout{.layerRaise = banner, .titleY = -227, .descY = -420, .tapY = 17};
    }
    const int rows = n < 16 ? (n + 2) / 3 : (n + 3) / 4;
    const float t = h >= high ? 0 : h <= low ? 1 : (high - h) / (high - low);
    Layout layout;
    layout.titleY = -326 + 160 * t;
    if (rows == 4) {
        layout.layerRaise = 100 * t;
        layout.descY = -520 + 160 * t;
        layout.tapY = 183 - 83 * t;
    } else {
        layout.layerRaise = 140 * t;
        layout.descY = -520 + 210 * t;
        layout.tapY = n < 16 ? 100 : 183 - 83 * t;
        if (n < 16) layout.layerScale = 1 - 0.14f * t;
    }
    if (n >= 16) layout.layerScale = 0.86f;
    layout.tapY += banner;
    return layout;
}

void FlyRewardCollectActivity::SetUIPosition() {
    const int n = rewardConfigSet ? rewardConfigSet->Count() : 0;
    const float banner = RewardScreen::CanShowBanner() ? 130 : 0;
    const int h = ScreenU::ds_height();
    const std::optional<Layout> layout = LayoutFor(n, h, banner);
    if (!layout) return;
    const auto raise = [](Ref<Node> part, float by) { part->SetLocalPosition(part->LocalPosition() + Vec3(0, by, 0)); };
    const Ref<Node> tap = tapToContinueAnimator->node;
    if (n <= 9) {
        raise(rewardBoxLayer, layout->layerRaise);
        if (h > ScreenU::DesignSize.y) return raise(tap, layout->tapY);
        title->node->SetAnchoredPosition({0, layout->titleY});
        return raise(tap, layout->tapY);
    }
    rewardBoxLayer->SetLocalScale(layout->layerScale);
    rewardBoxLayer->SetOffsetMax(rewardBoxLayer->OffsetMax() + Vec2(0, layout->layerRaise));
    title->node->SetAnchoredPosition({0, layout->titleY});
    tap->SetAnchoredPosition({0, layout->tapY});
}

void FlyRewardCollectActivity::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    tapToContinueTxt->SetTextId("1002013");
    title->node->SetLocalScale(0);
    descTxt->node->SetLocalScale(0);
    getRewardBtn->OnClick({this, &FlyRewardCollectActivity::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
}

void FlyRewardCollectActivity::TakeSingleObject(Ref<Node> obj) {
    rewardObj = obj->GetComponent<SingleReward>();
    singleRewardList->assign({rewardObj});
    rewardConfigSet.reset();
    SetUIPosition();
    StartRoutine(FlyOneReward());
}

void FlyRewardCollectActivity::TakeSet(const RewardConfigSet& rewards) {
    rewardObj = nullptr;
    rewardConfigSet = rewards;
    SetUIPosition();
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

void FlyRewardCollectActivity::GetRewards() {
    initRewardCount = 0;
    const int n = rewardConfigSet->Count();
    FlyRewardAnimU::GetCollectActivityRewardPos(n, startPosList, endPosList);
    const SingleRewardType type = CellTypeOf(activityType);
    for (int i = 0; i < n; ++i) {
        const RewardConfig entry = rewardConfigSet->rewardConfigList[n - 1 - i];
        const Vec2 start = startPosList.at(i);
        const auto arrived = [this, entry, start, type](const std::string& path, Ref<Node> made) {
            ++initRewardCount;
            if (!made) return ResU::UnloadAsset(path);
            AddNeedUnloadPath(path);
            made->SetLocalPosition(Vec3(start, 0));
            made->SetLocalScale(0.1f);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            cell->SetData(entry, type, {}, 0, true);
            cell->root->SetActive(false);
            singleRewardList->push_back(cell);
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
}

Routine FlyRewardCollectActivity::ShowMoreRewardAni() {
    GetRewards();
    AudioMgr::PlaySound("MainScene/Gift_box_open");
    Tween::Scale(title->node, title->CheckLimitScale(40), 1.f / 3).SetEase(Ease::OutBack).SetDelay(1.f / 12);
    Tween::Scale(descTxt->node, 1, 1.f / 3).SetEase(Ease::OutBack).SetDelay(0.25f);
    co_await Seconds(7.f / 60);
    co_await NextFrame();
    for (int frames = 0; initRewardCount < rewardConfigSet->Count() && frames < kLongestCellWait; ++frames)
        co_await NextFrame();
    const bool single = rewardConfigSet->Count() == 1;
    co_await FlyRewardAnimU::ShowCollectActivityRewards(singleRewardList, endPosList, single ? bgEffect : Ref<Node>(),
                                                        single ? bgCanvasGroup : Ref<CanvasGroup>(), 0.05f, true);
    co_await Seconds(0.1f);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

Routine FlyRewardCollectActivity::FlyOneReward() {
    Tween::Scale(title->node, title->CheckLimitScale(40), 1.f / 3).SetEase(Ease::OutBack).SetDelay(0.5f);
    Tween::Scale(descTxt->node, 1, 1.f / 3).SetEase(Ease::OutBack).SetDelay(2.f / 3);
    const Ref<Node> cell = rewardObj->node;
    NodeU::MoveToNewParentAndCorrectPos(cell, rewardBoxLayer);
    startPos = cell->LocalPosition();
    endPos = {0, 0, startPos.z};
    cell->SetAsFirstSibling();
    AudioMgr::PlaySound("MainScene/Get_Rewards");
    const Vec3 s = startPos, e = endPos;
    Tween flight;
    if (s.y < 0) {
        const Vec3 p1{s.x - 0.2f * (e.x - s.x), s.y + 0.5f * (e.y - s.y), s.z};
        const Vec3 p2{e.x - 0.5f * (e.x - s.x), e.y + 2 * (e.y - s.y), s.z};
        const auto place = [cell, s, p1, p2, e](float u) {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(u, s, p1, p2, e));
        };
        flight = Tween::Float(0, 1, 0.65f, {cell, place}).SetEase(Ease::OutSine).SetTarget(cell);
    } else {
        const Vec3 p1{s.x - 0.2f * (s.x - e.x), s.y + 0.3f * (s.y - e.y), s.z};
        const auto place = [cell, s, p1, e](float u) {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(u, s, p1, e));
        };
        flight = Tween::Float(0, 1, 0.65f, {cell, place}).SetEase(Ease::InCubic).SetTarget(cell);
    }
    Tween::Scale(cell, 1.2f, 0.65f).SetEase(Ease::OutSine);
    co_await Seconds(0.65f);
    flight.Kill();
    FlyRewardAnimU::LandInRewardRoot(cell, rewardRoot);
    FlyRewardAnimU::FadeInBackdrop(bgCanvasGroup, bgEffect, endPos);
    co_await Seconds(0.1f);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

void FlyRewardCollectActivity::OnTapBtnClick() {
    if (isRewardsDisappear) return DisappearItems();
    if (isNeedFly) return FlyItems();
    CloseView(false);
}

void FlyRewardCollectActivity::FlyItems() { Collect(false); }
void FlyRewardCollectActivity::DisappearItems() { Collect(true); }

void FlyRewardCollectActivity::Collect(bool disappear) {
    if (std::exchange(isClicked, true)) return;
    const bool packs = rewardConfigSet && CardMgr::HaveCardPackReward(*rewardConfigSet);
    DelayedCall(0.25f, {this, [this, packs, disappear] {
                            getRewardBtn->SetInteractable(false);
                            if (packs)
                                PlayOpenCardPackAnim();
                            else
                                StartRoutine(disappear ? DisappearRoutine() : FlyOutRoutine());
                            HideTapToContinueText();
                        }});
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
    if (IsCollectingEvent(activityType)) ObserverMgr::notifyObserver("MainSceneUI_CollectActivityRewardsFinished");
    co_await Seconds(1.4f);
    CloseView(true);
}

Routine FlyRewardCollectActivity::DisappearRoutine() {
    co_await Seconds(0.25f);
    for (const Ref<SingleReward>& cell : *singleRewardList) {
        if (!cell) continue;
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

void FlyRewardCollectActivity::CloseViewWithDisappear() {
    RewardLayerU::RefreshBars();
    OnCloseBtn();
    closeCallback();
}

void FlyRewardCollectActivity::CloseView(bool isFly) {
    if (IsClosed()) return;
    RewardLayerU::RefreshBars();
    if (isFly) {
        OnCloseBtn_KeepBlackBg();
        if (!closeCallback) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    } else {
        OnCloseBtn();
    }
    closeCallback();
}

void FlyRewardCollectActivity::PlayOpenCardPackAnim() {
    OnCloseBtn_KeepBlackBg();
    const RewardConfigSet all = *rewardConfigSet;
    const Callback<> onClose = closeCallback;
    const auto afterFlight = [onClose] {
        RewardLayerU::OnFlyRewardEnd(Unowned([onClose] {
            if (onClose) return onClose();
            ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        }));
    };
    const auto packsDone = [all, afterFlight] { RewardU::FlyReward(all, Unowned(afterFlight)); };
    CardMgr::Instance()->ShowOpenCardPackAlert(all, 1, Unowned(packsDone), false);
}

void FlyRewardCollectActivity::ShowTapToContinueText() { FlyRewardAnimU::ShowTapToContinueText(tapToContinueAnimator); }

void FlyRewardCollectActivity::HideTapToContinueText() { FlyRewardAnimU::HideTapToContinueText(tapToContinueAnimator); }

void FlyRewardCollectActivity::OnDestroy() {
    BaseAlert::OnDestroy();
    if (rewardObj) Destroy(rewardObj->node);
    for (const Ref<SingleReward>& cell : *singleRewardList)
        if (cell && cell != rewardObj) Destroy(cell->node);
    singleRewardList->clear();
    isClicked = false;
}
