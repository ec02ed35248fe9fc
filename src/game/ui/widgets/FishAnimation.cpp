/*
 * Runs a figure's skeleton clips: a trick plays once, and its completion clears isPlaying and
 * returns to the idle loop.
 */
#include "game/ui/widgets/FishAnimation.h"

#include "engine/animation/Skeleton.h"

FIELDS(FishAnimation);
FIELDS(FishAnimation2);
FIELDS(MultiplicityReward);
FIELDS(RewardArea);

void FishAnimation::OnCreate() {
    skeletonGraphic = node->GetComponent<Skeleton>();
    PlayIdle();
}

void FishAnimation::PlayIdle() {
    skeletonGraphic->Play(skeletonGraphic->HasClip("Lockidle") ? "Lockidle" : "idle", true);
}

void FishAnimation::Play(std::string_view animationName) {
    // A name the skeleton lacks falls back to a common trick.
    if (!isPlaying) PlayOnce(skeletonGraphic->HasClip(animationName) ? animationName : "Lockactive");
}

void FishAnimation::PlayOnce(std::string_view clip) {
    isPlaying = true;
    const auto onComplete = [this] {
        isPlaying = false;
        PlayIdle();
    };
    skeletonGraphic->Play(clip)->completed.Add({this, onComplete});
}

void FishAnimation2::PlayIdle() { skeletonGraphic->Play(state == 1 ? "Lockidle02" : "Lockidle01", true); }

void FishAnimation2::Play(std::string_view) {
    if (isPlaying) return;
    PlayOnce(state == 1 ? "active02" : "active01");
    // Flipped while the trick plays, so its completion picks the new pose's idle: active01 is
    // followed by Lockidle02.
    state = 1 - state;
}
