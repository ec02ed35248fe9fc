/*
 * Schedules the effects of a lucky tap as tween sequences bound to their nodes. StageFlight times
 * the gift box against a flight that the caller runs, and PlayCriticalTextAnim runs the text's pop
 * from first scale to the end callback. Both start their tweens and return at once.
 */
#include "game/events/merge/gen6/Merge6Crit.h"

#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/sound/AudioMgr.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

FIELDS(Merge6CritGiftBox, FIELD(_iconGo), FIELD(_breakParticleBind), FIELD(_lightParticle), FIELD(_backLightParticle));
FIELDS(Merge6CriticalTextPop, FIELD(_criticalText1), FIELD(_criticalText2), FIELD(_canvasGroup));

namespace {

// The pop's beats, in frames of a sixty-a-second animation.
constexpr float Frames(int frames) { return float(frames) / 60; }
constexpr float kPopRise = 100;
constexpr float kLightBeforeLanding = 0.1f;
constexpr float kBreakAfterLight = 0.05f;
constexpr float kGrowSeconds = 0.8333333f;

}

void Merge6CritGiftBox::SetIconActive(bool active) {
    if (_iconGo) _iconGo->SetActive(active);
}

void Merge6CritGiftBox::PlayLight() {
    if (_lightParticle) _lightParticle->Play();
}

void Merge6CritGiftBox::PlayBreakFx() {
    if (_breakParticleBind) _breakParticleBind->PlayFx();
}

void Merge6CritGiftBox::PlayBackLight() {
    if (_backLightParticle) _backLightParticle->Play();
}

void Merge6CritGiftBox::StageFlight(Ref<Node> itemIcon, Ref<Node> piece, float flightSeconds) {
    SetIconActive(true);
    if (itemIcon) itemIcon->SetActive(false);
    const Ref<Merge6CritGiftBox> self(this);
    Tween::Sequence()
        .AppendInterval(std::max(0.f, flightSeconds - kLightBeforeLanding))
        .AppendCallback({self, [self] { self->PlayLight(); }})
        .AppendInterval(kBreakAfterLight)
        .AppendCallback({self,
                         [self, itemIcon] {
                             // Box and picture swap in one callback, so there is neither a gap nor
                             // an overlap between them.
                             self->SetIconActive(false);
                             if (itemIcon) itemIcon->SetActive(true);
                             self->PlayBreakFx();
                         }})
        .SetTarget(node);
    if (!piece) return;
    // The size is read before the scale is zeroed; the other way round the piece would grow to
    // nothing.
    const Vec3 size = piece->LocalScale();
    piece->SetLocalScale(0);
    Tween::Scale(piece, size, kGrowSeconds).SetEase(Ease::OutBack).SetTarget(piece);
}

void Merge6CriticalTextPop::PlayCriticalTextAnim(int critLevel, Vec3 worldPosition, Callback<> onEnd) {
    // onEnd is not called on this path, so a caller must not wait for it at level 0. Levels above
    // 2 do run the pop, with both texts off.
    if (critLevel <= 0) return;
    AudioMgr::PlaySound("MainScene/Merge_General_lucky");
    if (_criticalText1) _criticalText1->node->SetActive(critLevel == 1);
    if (_criticalText2) _criticalText2->node->SetActive(critLevel == 2);

    // Ends a pop still running on this node before it is placed again, or two sequences would
    // drive the same scale and position.
    Tween::CompleteAll(node, true);
    node->SetActive(true);
    node->SetPosition(worldPosition);
    node->SetLocalScale(0);
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    // The steps add up to 16 + 10 + 6 + 8 + 6 + 50 = 96 frames, the 1.6 s of kDuration, so a
    // changed beat means changing that constant too. The rise starts from the local height that
    // SetPosition has just given.
    Tween pop = Tween::Sequence()
                    .AppendInterval(Frames(16))
                    .Append(Tween::Scale(node, 1.5f, Frames(10)))
                    .Append(Tween::Scale(node, 0.8f, Frames(6)))
                    .Append(Tween::Scale(node, 1.1f, Frames(8)))
                    .Append(Tween::Scale(node, 1, Frames(6)))
                    .Append(Tween::LocalMoveY(node, node->LocalPosition().y + kPopRise, Frames(50)));
    // Fades during the rise, from frame 70 to frame 82, so the text is gone before the sequence
    // ends.
    if (_canvasGroup) pop.Insert(Frames(70), Tween::Fade(_canvasGroup, 0, 0.2f));
    pop.OnComplete(std::move(onEnd)).SetTarget(node);
}
