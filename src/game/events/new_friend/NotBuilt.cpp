#include "engine/core/Fault.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/events/new_friend/NewFriendTaskInfo.h"

void NewFriendExperienceU::RepairNewbiTestStar() { NOT_BUILT(); }
bool NewFriendExperienceU::IsInFingerGuideUsing(int) {
    NOT_BUILT();
    return false;
}
bool NewFriendExperienceU::HasRescue24AbTest() {
    NOT_BUILT();
    return false;
}
FIELDS(NewFriendTaskInfo);
void NewFriendTaskInfo::Init(LevelDifficultyType) { NOT_BUILT(); }
void NewFriendTaskInfo::ShowLevelSuccess() { NOT_BUILT(); }
void NewFriendExperienceU::Reset() { NOT_BUILT(); }
void NewFriendExperienceU::CheckGameStartGuideFinger(bool, int) { NOT_BUILT(); }
int NewFriendExperienceU::GetUsingFingerGuideMask() {
    NOT_BUILT();
    return 0;
}
void NewFriendExperienceU::FingerGuideUsed(int) { NOT_BUILT(); }
void NewFriendExperienceU::OutFingerGuide(int) { NOT_BUILT(); }
int NewFriendExperienceU::GetShowHelpBtnFingerType() {
    NOT_BUILT();
    return 0;
}
int NewFriendExperienceU::CheckDecorateGuide() {
    NOT_BUILT();
    return 0;
}
