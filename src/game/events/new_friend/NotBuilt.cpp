/*
 * Gives the task panel and the task list window placeholder bodies that consist of nothing but
 * NOT_BUILT().
 */
#include "engine/core/Fault.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/events/new_friend/NewFriendTaskInfo.h"

FIELDS(NewFriendTaskInfo);
void NewFriendTaskInfo::Init(LevelDifficultyType) { NOT_BUILT(); }
void NewFriendTaskInfo::ShowLevelSuccess() { NOT_BUILT(); }

FIELDS(NewFriendTaskAlert);
void NewFriendTaskAlert::PreLoad(ResQueue*) { NOT_BUILT(); }
