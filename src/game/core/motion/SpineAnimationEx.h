// Re-applies or restarts a skeleton's animation and shows the result in this very frame. A missing skeleton is ignored.
#pragma once

#include "engine/animation/Skeleton.h"

namespace SpineAnimationEx {

// On the board, shows the current animations from the setup pose at their present times. On a canvas, restarts.
void ResetToBeginning(Ref<Skeleton> skeleton);
// Plays the animation of track 0 (or else the starting one) again from its first frame.
void Restart(Ref<Skeleton> skeleton);
void ResetToTrackTime(Ref<Skeleton> skeleton, float trackTime, int trackIndex = 0);
void ResetAndPlayAnimation(Ref<Skeleton> skeleton, std::string_view animName, bool loop);

}
