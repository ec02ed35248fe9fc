/*
 * Shows a decoration task's icon and price on a button and animates its arrival and departure.
 * Arrival scales the node itself, while departures scale Root(), which is the same node when no
 * inner root is set. Each departure raises playIdex, and CancelPendingHideTweens resets it before
 * the button is used again.
 */
#include "game/story/HGDecorateBtn.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(HGDecorateBtn, FIELD(rootTransform), FIELD(iconImg), FIELD(priceText), FIELD(rootAnimator), FIELD(autoBind));

namespace {

constexpr float kSquash = 0.6f;
constexpr float kSquashSeconds = 0.083333336f;

}

void HGDecorateBtn::InitViewByDecorateId(int scene, int decorationid) {
    const DecorationTaskVo* task = DecorationTaskCFG::getVo(std::to_string(decorationid));
    if (!task) return;
    sceneId = scene;
    decorationId = decorationid;
    if (!autoBind && iconImg && !task->Icon.empty()) {
        sprPath = ResU::LoadSpriteFromNotAtlas(iconImg, "HelpGameBtn", task->Icon, {}, true);
    }
    if (priceText) priceText->SetTextStr(NumberU::GetHumenReadStr(task->CostStarNumberNew));
}

void HGDecorateBtn::PlayAppear() {
    // A count above 0 means that the button was asked to leave and has not been reset since. This
    // is only logged; the animation still plays.
    if (playIdex > 0) DebugEx::LogError("错误的装修按钮显示！");
    Tween::KillAll(node);
    node->SetLocalScale(0);
    Tween::Scale(node, 1, 0.5f).SetEase(Ease::OutBack).OnComplete({this, &HGDecorateBtn::OnAppeared});
}

void HGDecorateBtn::OnAppeared() {
    ObserverMgr::notifyObserver("HelpGame_DecorateBtnShowEnd", node, std::to_string(decorationId));
}

void HGDecorateBtn::PlayDisAppear(std::string_view triggerStr) {
    playIdex += 1;
    if (triggerStr == "disappear_0") return PlayDisappear();
    if (triggerStr == "disappear_1") return PlaySmallBigAni();
    PlaySmallBigDisappear();
}

void HGDecorateBtn::PlayDisAppearByType(int animType) {
    if (animType < 2) return PlayDisAppear("disappear_1");
    if (animType == 3) return PlayDisAppear("disappear_0");
    if (animType == 2) PlayDisAppear(GetRootScaleVal() < 0.6f ? "disappear_3" : "disappear_2");
}

void HGDecorateBtn::PlayDisappear() {
    sequence1.Kill();
    Tween::KillAll(node);
    Tween::KillAll(Root());
    // The time shrinks with the scale to keep the speed even: about 0.167 s from scale 1, 0.083 s
    // from 0.5.
    const float seconds = GetRootScaleVal() / 6.0f;
    sequence1 = Tween::Sequence().Append(Tween::Scale(Root(), 0, seconds)).SetTarget(node);
    Delay(node, seconds, {this, [this] { node->SetActive(false); }});
}

void HGDecorateBtn::PlaySmallBigAni() {
    sequence1.Kill();
    Tween::KillAll(node);
    sequence1 = Tween::Sequence()
                    .Append(Tween::Scale(Root(), kSquash, kSquashSeconds))
                    .Append(Tween::Scale(Root(), 1, 0.13333334f))
                    .SetTarget(node);
}

void HGDecorateBtn::PlaySmallBigDisappear() {
    sequence1.Kill();
    Tween::KillAll(node);
    // Scale 1 takes the full 0.083 s down to 0.6 and scale 0.8 half of that; below 0.6 the result
    // is negative and is clamped where it is used. The 0.38333333 below is the sum of the two
    // later steps.
    const float first = (GetRootScaleVal() - kSquash) * kSquashSeconds / 0.4f;
    sequence1 = Tween::Sequence()
                    .Append(Tween::Scale(Root(), kSquash, std::max(0.0f, first)))
                    .Append(Tween::Scale(Root(), 1.3f, 0.21666667f))
                    .Append(Tween::Scale(Root(), 0, 0.16666667f))
                    .SetTarget(node);
    Delay(node, std::max(0.0f, first + 0.38333333f), {this, [this] { node->SetActive(false); }});
}

void HGDecorateBtn::CancelPendingHideTweens() {
    sequence1.Kill();
    Tween::KillAll(node);
    Tween::KillAll(Root());
    Root()->SetLocalScale(1);
    // Without this, a hide that is already scheduled would still deactivate the reset button. The
    // node is not reactivated here.
    CancelDelays(node);
    playIdex = 0;
}

float HGDecorateBtn::GetRootScaleVal() const { return Root()->LocalScale().x; }

void HGDecorateBtn::UnloadAssets() {
    // The path is emptied as it is handed over, so a second call, such as the one from OnDestroy,
    // does not unload twice.
    if (!sprPath.empty()) ResU::UnloadAsset(std::exchange(sprPath, {}));
}
