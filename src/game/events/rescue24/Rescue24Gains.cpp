// A won level's rescue items at home: they jump into the rescue's button while its run goes on, and the button opens
// when they completed a row of the story.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// Taken whether or not the button can play them.
float PresentItemsWon(MainSceneUI& ui, ActivityType type) {
    const int items = ActivityMgr::Rescue24CollectNum;
    const int state = PlayerData::GetActivityData().GetActivityInfo(type).State;
    if ((state != 1 && state != 2) || items < 1) return 0;
    const Ref<ActivityButton> button = ui.ActivityBtn(type);
    const auto hit = Unowned([button] {
        if (button && button->activityNode && ActivityMgr::GetCurRescue24NormalItemId() >= 0)
            button->activityNode->SetOpen(false, true);
    });
    const bool doubled = ActivityMgr::isDoubleReward;
    const bool played = ui._TryPlayActsssivityRewards(button, items, doubled, {}, hit);
    ActivityMgr::Rescue24CollectNum = 0;
    return played ? MainSceneUI::JumpTime(items, doubled) : 0;
}

}

ACTIVITY_REWARDS("RescueBtn", &PresentItemsWon);
