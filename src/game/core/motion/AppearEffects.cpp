/*
 * Moves, scales and fades nodes in answer to being enabled, to a call or to a press. Most of the
 * work is handed to tweens, which run on by themselves once started; the jump instead keeps its
 * own clock and works out a pose from a key table on each update. The fades set their starting
 * alpha before the tween begins, and the press effect scales from a size remembered at creation.
 */
#include "game/core/motion/AppearEffects.h"

#include <algorithm>
#include <array>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "game/core/motion/EaseU.h"
#include "game/core/motion/TweenUEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(UIMove, FIELD(direct), FIELD(directImage), HANDLER(SetMoveFromText).Named("SetMove"));
FIELDS(JumpScaleAppear, FIELD(speed));
FIELDS(GraphicAppear, FIELD(fadeTime));
FIELDS(CanvasGroupFadeEnter, FIELD(group), FIELD(duration));
FIELDS(BtnScaleAnim, FIELD(button), FIELD(target), FIELD(scale));

namespace {

struct JumpKey {
    float time;
    Ease ease; // of the way up to it
    Vec3 position, scale;
};

// Times are in seconds, written as sixtieths, and must rise from 0 for the search in OnUpdate. At
// speed 1 the jump lasts 17/60, about 0.28 s. The ease of the first key is not read, as no way
// leads up to it.
const std::array<JumpKey, 4> kJumpKeys = {{
    {0, Ease::Linear, {0, 10, 0}, {0.195f, 0.215f, 0.205f}},
    {5 / 60.f, Ease::OutSine, {0, 29, 0}, {0.95f, 1.05f, 1}},
    {11 / 60.f, Ease::InOutSine, {0, -7.1f, 0}, {1.1f, 0.9f, 1}},
    {17 / 60.f, Ease::InSine, {0, 0, 0}, {1, 1, 1}},
}};

void ShowJumpPose(Node& node, Vec3 position, Vec3 scale) {
    node.SetLocalPosition(position);
    node.SetLocalScale(scale);
}

// The arrow's picture points left.
float ArrowAngleAlong(Vec3 offset) {
    // Any sideways part decides alone: (-30, 5) gives 0 and leaves the picture pointing left, (30,
    // 5) gives 180. Only a purely vertical offset turns it up (-90) or down (90).
    if (offset.x != 0) return offset.x > 0 ? 180 : 0;
    return offset.y > 0 ? -90 : 90;
}

}

void UIMove::SetMove(Vec3 offsetPos, float duration, LoopType loopType) {
    // Endless tweens do not finish by themselves, so those of an earlier call must go first or two
    // would drive the same node.
    KillTweens();
    if (direct) {
        direct->SetLocalScale(Vec3(0));
        direct->SetLocalEulerAngles({0, 0, ArrowAngleAlong(offsetPos)});
        TweenUEx::DOScaleU(direct, 1, duration).SetLoops(Tween::kEndless, loopType);
    }
    // Same duration and loop type as the swelling and the move, which keeps the three in step.
    // InExpo holds the arrow nearly opaque for most of the way and fades it towards the end.
    if (direct && directImage) {
        directImage->SetColor(Color::White());
        TweenUEx::DOColorU(directImage, Color::White().WithAlpha(0), duration)
            .SetEase(Ease::InExpo)
            .SetLoops(Tween::kEndless, loopType);
    }
    // The offset is added to the local position the node has at this call.
    TweenUEx::DOLocalMoveU(node, node->LocalPosition() + offsetPos, duration).SetLoops(Tween::kEndless, loopType);
}

void UIMove::SetMoveFromText(const std::string& arguments) {
    const std::vector<std::string> words = Strings::Words(arguments);
    Vec3 offsetPos{0};
    // Words are split first, so the offset must be written without blanks inside it: "-30,0" is
    // one word.
    if (words.size() != 3 || !FromText(words[0], offsetPos)) Fail("SetMove cannot read '{0}'", arguments);
    SetMove(offsetPos, Strings::ParseFloat(words[1]).value(), ParseEnum<LoopType>(words[2]).value());
}

void UIMove::KillTweens() {
    TweenUEx::DOKillU(direct);
    TweenUEx::DOKillU(directImage);
    TweenUEx::DOKillU(node);
}

void JumpScaleAppear::OnEnable() {
    // Shown at once, so that the node is not seen at its old size before the first update.
    ShowJumpPose(*node, kJumpKeys.front().position, kJumpKeys.front().scale);
    end = false;
    t = 0;
}

void JumpScaleAppear::OnUpdate() {
    if (end) return;
    t += Time::Delta() * speed;
    // Finds the first key later than t. Starting at the second key keeps `to - 1` valid even at t
    // = 0. For t = 0.1 the pose lies between the keys at 5/60 and 11/60, a sixth of the way before
    // easing. Past the last key `from` is that key, so the jump ends exactly on its pose.
    const auto to = std::ranges::upper_bound(kJumpKeys.begin() + 1, kJumpKeys.end(), t, {}, &JumpKey::time);
    const JumpKey& from = *(to - 1);
    end = to == kJumpKeys.end();
    if (end) return ShowJumpPose(*node, from.position, from.scale);
    const float share = EaseU::Sample(Math::InverseLerp(from.time, to->time, t), to->ease);
    ShowJumpPose(*node, Math::Lerp(from.position, to->position, share), Math::Lerp(from.scale, to->scale, share));
}

void GraphicAppear::OnEnable() {
    const Ref<Graphic> graphic = node->GetComponent<Graphic>();
    if (!graphic) return;
    graphic->SetAlpha(0);
    Tween::Fade(graphic, 1, fadeTime);
}

void CanvasGroupFadeEnter::OnCreate() {
    if (!group) group = node->GetComponent<CanvasGroup>();
}

void CanvasGroupFadeEnter::OnEnable() {
    if (!group) return;
    group->SetAlpha(0);
    Tween::Float(0, 1, duration, {group, &CanvasGroup::SetAlpha});
}

void BtnScaleAnim::OnCreate() {
    if (!target) target = node;
    // Taken once, so repeated presses do not add up: a target of scale 2 goes to 1.96 and back to
    // 2.
    oriScale = target->LocalScale();
}

void BtnScaleAnim::ShowScale(float factor) {
    // Without a button the target answers every press.
    if (!button || button->Interactable()) target->SetLocalScale(oriScale * factor);
}
