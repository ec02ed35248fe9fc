// The customer behind an order: entering with the plate, idling, cheering once the board holds the order and
// happy while it stays ready, leaving when served.
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

constexpr float kPlateGrow = 0.3f;
// Shorter than kPlateGrow, so the figure appears while the plate is still growing.
constexpr float kCharacterShows = 0.2f;
constexpr float kLeaveShrink = 0.3f;
// Food and texts wait 0.15 s and shrink for 0.3 s, so the plate starts to shrink at 0.45 s, just
// as they are gone.
constexpr float kPlateShrinkDelay = 0.45f;

// A skeleton with no current animation counts as a match, so a figure that has not played yet may
// start. The skeleton must not be null.
bool Playing(const Ref<Skeleton>& skeleton, std::initializer_list<std::string_view> names) {
    const std::string current = skeleton->CurrentName();
    if (current.empty()) return true;
    for (const std::string_view name : names)
        if (current == name) return true;
    return false;
}

}

void Merge6Order::PlayCharacterAppear(bool ready) {
    // A routine still waiting from an earlier call would otherwise show the figure and start its
    // animation a second time.
    _characterAppearRoutine.Stop();
    _characterAppearRoutine = StartRoutine(CharacterAppear(ready));
}

Routine Merge6Order::CharacterAppear(bool ready) {
    // What the last customer's exit shrank comes back with the plate.
    for (const Ref<Image>& food : _foodItemSlots) {
        // Exit tweens are killed before the scale is set, as a running one would shrink the food
        // again. KillAll finds them because the exit gives each its node as target.
        Tween::KillAll(food->node);
        food->node->SetLocalScale(Vec3(1));
    }
    for (const Ref<TextLabelEx>& text : {_smileCountText, _coinCountText}) {
        Tween::KillAll(text->node);
        text->node->SetLocalScale(Vec3(1));
    }
    Tween::KillAll(_plateRoot);
    _plateRoot->SetLocalScale(Vec3(0));
    Tween::Scale(_plateRoot, Vec3(1), kPlateGrow).SetEase(Ease::OutBack).SetTarget(_plateRoot);
    const Ref<Node> figure = _characterSkeleton->node;
    // Hidden during the wait, so the last customer's pose does not show over the growing plate.
    figure->SetActive(false);
    co_await Seconds(kCharacterShows);
    figure->SetActive(true);
    if (ready) {
        _characterSkeleton->Play("complete");
        _characterSkeleton->Queue("happy", true)->SetMix(CharacterCompleteToHappyMixDuration);
    } else {
        _characterSkeleton->PlayThenLoop("appear", "idle");
    }
}

// "happy" waits for the end of "complete", and only while the order is still ready.
void Merge6Order::PlayOrderCompleteAnim() {
    // Lets "appear", "disappear" and a running "complete" play on instead of cutting them short.
    if (!_characterSkeleton || !Playing(_characterSkeleton, {"idle", "happy"})) return;
    const TrackEntryPtr complete = _characterSkeleton->Play("complete");
    complete->completed.Add(
        {this, [this](TrackEntry&) {
             // Another animation may have taken over by now, such as the exit, and must not be
             // replaced. Whether the order is ready is read here, at the end, because the board
             // may have lost an item since "complete" began.
             if (!_characterSkeleton || _characterSkeleton->CurrentName() != "complete") return;
             if (_wasAllNeedsSatisfied)
                 _characterSkeleton->Play("happy", true)->SetMix(CharacterCompleteToHappyMixDuration);
             else
                 PlayCharacterIdle();
         }});
}

void Merge6Order::PlayCharacterIdle() {
    // "disappear" is left to finish because its end is what hides the figure.
    if (_characterSkeleton && _characterSkeleton->CurrentName() != "disappear") _characterSkeleton->Play("idle", true);
}

float Merge6Order::PlayCharacterDisappearAnim() {
    // Without this a customer served within the first 0.2 s would be shown again and play its
    // entry over the exit.
    _characterAppearRoutine.Stop();
    const float leaves = _characterSkeleton ? _characterSkeleton->Duration("disappear") : 0;
    if (_characterSkeleton) {
        const Ref<Node> figure = _characterSkeleton->node;
        // Hidden at the end of "disappear", not before.
        _characterSkeleton->Play("disappear")->completed.Add({figure, [figure](TrackEntry&) {
                                                                  figure->SetActive(false);
                                                              }});
    }
    for (const Ref<Image>& food : _foodItemSlots)
        Tween::Scale(food->node, Vec3(0), kLeaveShrink).SetEase(Ease::InBack).SetDelay(0.15f).SetTarget(food->node);
    for (const Ref<TextLabelEx>& text : {_smileCountText, _coinCountText})
        Tween::Scale(text->node, Vec3(0), kLeaveShrink).SetDelay(0.15f).SetTarget(text->node);
    // The plate may still be growing from the entry, and that tween would work against the
    // shrinking one.
    Tween::KillAll(_plateRoot);
    Tween::Scale(_plateRoot, Vec3(0), kLeaveShrink)
        .SetEase(Ease::InBack)
        .SetDelay(kPlateShrinkDelay)
        .SetTarget(_plateRoot);
    // Returns how long the whole exit takes: a "disappear" of 1.2 s gives 1.2, one of 0.5 s gives
    // the plate's 0.75, and so does a missing skeleton.
    return std::max(leaves, kPlateShrinkDelay + kLeaveShrink);
}
