/*
 * Brings a skeleton to a known pose within the current frame, either by replaying a clip from its
 * start or by posing the current tracks at the times they hold.
 */
#include "game/core/motion/SpineAnimationEx.h"

namespace {

void ShowFromSetupPose(Skeleton& skeleton) {
    skeleton.SetToSetupPose();
    // A step of zero applies the tracks to the setup pose without moving their time.
    skeleton.Advance(0);
}

}

namespace SpineAnimationEx {

void ResetToBeginning(Ref<Skeleton> skeleton) {
    if (!skeleton) return;
    if (skeleton->IsInterface()) return Restart(skeleton);
    ShowFromSetupPose(*skeleton);
}

void Restart(Ref<Skeleton> skeleton) {
    if (!skeleton) return;
    const TrackEntryPtr entry = skeleton->Current();
    // With no named animation on track 0 the starting clip is used, keeping the loop flag of an
    // entry if there is one.
    if (entry && !entry->Name().empty())
        ResetAndPlayAnimation(skeleton, entry->Name(), entry->Loops());
    else if (skeleton->HasClip(skeleton->StartingClip()))
        ResetAndPlayAnimation(skeleton, skeleton->StartingClip(), entry ? entry->Loops() : skeleton->StartingLoop());
}

void ResetToTrackTime(Ref<Skeleton> skeleton, float trackTime, int trackIndex) {
    const TrackEntryPtr entry = skeleton ? skeleton->Current(trackIndex) : nullptr;
    if (!entry) return;
    entry->SetTrackTime(trackTime);
    ShowFromSetupPose(*skeleton);
}

void ResetAndPlayAnimation(Ref<Skeleton> skeleton, std::string_view animName, bool loop) {
    if (!skeleton || animName.empty()) return;
    // Clears the other tracks too, so only this animation shapes the pose.
    skeleton->ClearTracks();
    skeleton->Play(animName, loop);
    ShowFromSetupPose(*skeleton);
}

}
