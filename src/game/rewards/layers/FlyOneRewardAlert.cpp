/*
 * Flies one reward cell to the middle of the window, reveals the texts around it, and on a tap
 * sends the cell off before closing. The overload that takes a RewardConfig builds the cell and
 * calls the one that takes a node; that one starts FlightRoutine, which unlocks the button near
 * its end. A tap goes through FlyItems to HideAndFly, which finishes in CloseView. closeCallback
 * has to be stored before CloseView can run, since CloseView is what calls it.
 */
#include "game/rewards/layers/FlyOneRewardAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FlyOneRewardAlert, REQUIRED(rewardBoxLayer), REQUIRED(rewardRoot), REQUIRED(getRewardBtn), REQUIRED(title),
       REQUIRED(infoTxt), REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator).Clips("TapTxt_BigSmall"),
       OPTIONAL(bgEffect), OPTIONAL(bgCanvasGroup));

namespace {

using RewardLayerU::Frames;

constexpr std::string_view kStartGlow = "Assets/Res/Effects/Particle/UI/MainScene/SuperColorStartPosEff";
constexpr std::string_view kStarBurst = "Assets/Res/Effects/Particle/UI/MainScene/SuperColorStarBurstEff";
// Thirty-five frames at 60 per second, about 0.583 s. The tweens of the flight and the routine's
// waits share it, so they end together.
constexpr float kFlightTime = 35.0f / 60;

}

// The sprite and the cell template are queued for any item, the two effects only under the
// condition on which FlightRoutine creates them. Without a queue nothing is loaded.
void FlyOneRewardAlert::PreLoad(const ResQueuePtr& queue, int itemId, int itemCount) {
    if (!queue) return;
    ResU::LoadItemSprite(itemId, itemCount, false, queue->Counted());
    queue->Load<Template>(RewardU::kSingleRewardPath);
    if (itemId != ItemId::Item_SuperColor || DeviceU::IsLowDevice()) return;
    queue->Load<Template>(kStartGlow);
    queue->Load<Template>(kStarBurst);
}

void FlyOneRewardAlert::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    title->node->SetLocalScale(0);
    getRewardBtn->OnClick({this, &FlyOneRewardAlert::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
}

void FlyOneRewardAlert::ShowRewardLayer(const RewardConfig& rewardConfig, Vec3 fromPos, float fromScale,
                                        std::string_view titleId, std::string_view infoId, std::string_view taptoId,
                                        Callback<> callback) {
    // The cell may arrive after this call has returned, so the texts are copied: a string_view
    // could by then point to a string that is gone.
    const std::string titleText(titleId), infoText(infoId), tapText(taptoId);
    const auto arrived = [=, this](const std::string& path, Ref<Node> made) {
        if (!made) {
            // Without its cell there is nothing to fly: the window closes and its caller goes on.
            ResU::UnloadAsset(path);
            // CloseView calls closeCallback, so it is set first.
            closeCallback = callback;
            return CloseView(false);
        }
        AddNeedUnloadPath(path);
        made->SetPosition(fromPos);
        made->SetLocalScale(fromScale);
        const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
        cell->SetData(rewardConfig, SingleRewardType::None, {}, 0, false);
        cell->SetEndScale(0.7f);
        cell->root->SetActive(true);
        ShowRewardLayer(made, titleText, infoText, tapText, callback);
    };
    ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
}

// An empty id hides the label. The tap text differs: an empty id there keeps the text it has.
void FlyOneRewardAlert::ShowText(Ref<TextLabelEx> label, std::string_view textId) {
    label->node->SetActive(!textId.empty());
    if (!textId.empty()) label->SetTextId(std::string(textId));
}

void FlyOneRewardAlert::ShowRewardLayer(Ref<Node> obj, std::string_view titleId, std::string_view infoId,
                                        std::string_view taptoId, Callback<> callback) {
    closeCallback = std::move(callback);
    isNeedFly = true;
    rewardObj = obj ? obj->GetComponent<SingleReward>() : nullptr;
    if (rewardObj) rewardObj->LeaveTheBox();
    ShowText(title, titleId);
    ShowText(infoTxt, infoId);
    if (!taptoId.empty()) tapToContinueTxt->SetTextId(std::string(taptoId));
    // A null node, or one without a SingleReward, has nothing to fly, so the window closes at once
    // and CloseView finds the closeCallback stored above.
    if (!rewardObj) return CloseView(false);
    StartRoutine(FlightRoutine());
}

Routine FlyOneRewardAlert::FlightRoutine() {
    const Ref<Node> cell = rewardObj->node;
    NodeU::MoveToNewParentAndCorrectPos(cell, rewardBoxLayer);
    AudioMgr::PlaySound("MainScene/Get_Rewards");
    Tween flight;
    if (rewardObj->itemId == ItemId::Item_SuperColor) {
        constexpr float kFrom = 0.5f, kTo = 1.13f;
        cell->SetLocalScale(kFrom);
        startPos = {0, -300, 0};
        endPos = Vec3(0);
        cell->SetLocalPosition(startPos);
        cell->SetAsFirstSibling();
        // The burst loads in its own time, so the tween and the load callback share this holder.
        // It stays empty until the node arrives, and place skips it till then; a burst that comes
        // after the last tween step stays hidden.
        auto burst = std::make_shared<Ref<Node>>();
        if (!DeviceU::IsLowDevice()) {
            ResU::Instantiate(kStartGlow, rewardBoxLayer, {this, [this](const std::string& path, Ref<Node> glow) {
                                                               if (!glow) return;
                                                               AddNeedUnloadPath(path);
                                                               glow->SetLocalPosition(startPos);
                                                               glow->SetAsFirstSibling();
                                                           }});
            ResU::Instantiate(kStarBurst, rewardBoxLayer,
                              {this, [this, burst](const std::string& path, Ref<Node> made) {
                                   if (!made) return;
                                   made->SetActive(false);
                                   AddNeedUnloadPath(path);
                                   made->SetAsFirstSibling();
                                   *burst = made;
                               }});
        }
        // With a start at y -300 and an end at 0, d is 300 and the control points lie at y 180 and
        // 360. Halfway along, the curve is at y 165, so the cell rises past its end and drops back
        // to 0.
        const float d = std::abs(endPos.y - startPos.y);
        const Vec3 c1{0, startPos.y + 1.6f * d, 0}, c2{0, endPos.y + 1.2f * d, 0};
        const auto place = [cell, burst, c1, c2, start = startPos, end = endPos, shown = false](float t) mutable {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(t, start, c1, c2, end));
            cell->SetLocalScale(Math::Lerp(kFrom, kTo, t));
            if (!*burst || shown) return;
            (*burst)->SetLocalPosition(cell->LocalPosition());
            if (t >= 0.9f * kFlightTime) {
                (*burst)->SetActive(true);
                shown = true;
            }
        };
        flight = Tween::Float(0, 1, kFlightTime, {cell, place}).SetEase(Ease::InCubic).SetTarget(cell);
    } else {
        startPos = cell->LocalPosition();
        endPos = {0, 0, startPos.z};
        cell->SetAsFirstSibling();
        // The bend lies half the vertical distance beyond the start, away from the middle. From
        // (200, -400) it is (100, -600), so the cell first dips and then swings up to the centre.
        const Vec3 bend{(startPos.x + endPos.x) / 2, startPos.y + (startPos.y - endPos.y) / 2, startPos.z};
        const auto place = [cell, bend, start = startPos, end = endPos](float t) {
            cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(t, start, bend, end));
        };
        flight = Tween::Float(0, 1, kFlightTime, {cell, place}).SetEase(Ease::InCubic).SetTarget(cell);
        Tween::Scale(cell, 1.2f, kFlightTime).SetEase(Ease::OutSine);
    }
    // The backdrop starts to fade in 1/30 s before the landing; the two waits add up to
    // kFlightTime.
    co_await Seconds(kFlightTime - 1.f / 30);
    FlyRewardAnimU::FadeInBackdrop(bgCanvasGroup, bgEffect, endPos);
    co_await Seconds(1.f / 30);
    // Complete puts the cell exactly at its end even if the last frame fell short, so the landing
    // starts from the right place.
    flight.Complete();
    FlyRewardAnimU::LandInRewardRoot(cell, rewardRoot);
    Tween::Scale(title->node, title->CheckLimitScale(80), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(4));
    infoTxt->node->SetLocalScale(0.13f);
    Tween::Scale(infoTxt->node, 1, Frames(22)).SetEase(Ease::OutBack);
    co_await Seconds(Frames(2));
    getRewardBtn->SetInteractable(true);
    tapToContinueTxt->node->SetActive(true);
    const Ref<Node> tap = tapToContinueAnimator->node;
    tap->SetActive(true);
    tap->SetLocalScale(0.28f);
    Tween::Scale(tap, 1, 0.167f).SetEase(Ease::OutBack).OnComplete({this, [this] {
                                                                        tapToContinueAnimator->Play("TapTxt_BigSmall");
                                                                    }});
}

void FlyOneRewardAlert::OnTapBtnClick() {
    if (isNeedFly) return FlyItems();
    CloseView(false);
}

void FlyOneRewardAlert::FlyItems() {
    // exchange returns the old value, so the first tap passes and later ones stop here; a second
    // HideAndFly would send the same cell off twice.
    if (std::exchange(isClicked, true)) return;
    StartRoutine(HideAndFly());
}

Routine FlyOneRewardAlert::HideAndFly() {
    tapToContinueAnimator->SetEnabled(false);
    const Ref<Node> parts[] = {tapToContinueTxt->node, infoTxt->node};
    for (const Ref<Node>& part : parts) {
        // The growth of infoTxt takes 22 frames and the button opens after two of them, so it may
        // still be running. It is killed so that it does not pull against the tweens started here.
        Tween::KillAll(part);
        Tween::Scale(part, 1.1f, 0.1f);
    }
    co_await Seconds(Frames(6));
    for (const Ref<Node>& part : parts) Tween::Scale(part, 0, 0.15f);
    co_await Seconds(0.15f);
    infoTxt->node->SetActive(false);
    getRewardBtn->SetInteractable(false);
    co_await Seconds(Frames(1));
    if (rewardObj) rewardObj->RewardFly();
    co_await Seconds(0.1f);
    RewardLayerU::FadeOutTopBlackBg();
    Tween::Scale(title->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    // The window stays for 2.35 s after the fade starts, because OnDestroy destroys the cell and
    // an earlier close could cut its flight short.
    co_await Seconds(0.95f);
    co_await Seconds(1.4f);
    CloseView(true);
}

void FlyOneRewardAlert::CloseView(bool isFly) {
    if (IsClosed()) return;
    RewardLayerU::RefreshBars();
    if (isFly) {
        isNextAutoPop = true;
        OnCloseBtn_KeepBlackBg();
    } else {
        OnCloseBtn();
    }
    closeCallback();
}

void FlyOneRewardAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // Even a cell handed in by the caller belongs to the window from ShowRewardLayer on and goes
    // with it.
    if (rewardObj) Destroy(rewardObj->node);
    isClicked = false;
}
