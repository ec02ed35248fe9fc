#include "engine/core/Fault.h"
#include "game/events/new_friend/NewFriendExperienceU.h"

void NewFriendExperienceU::RepairNewbiTestStar() { NOT_BUILT(); }
bool NewFriendExperienceU::IsInFingerGuideUsing(int) {
    NOT_BUILT();
    return false;
}
