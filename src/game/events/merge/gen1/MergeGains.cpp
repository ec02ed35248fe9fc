// A won level's boxes at home: they jump into their board's button, and once the last has landed the button shows
// its red dot while boxes wait to be opened. The count is let go only then, so that a button that could not play (away,
// or its node not come yet) shows the same boxes at the next visit.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"

#include <algorithm>

namespace {

// A board's jump takes a second whatever its count.
constexpr float kBoxesJumpTime = 1;

struct BoardGain {
    ActivityType type;
    int* boxes;
    bool (*redPoint)();
};

const BoardGain kBoardGains[] = {
    {ActivityType::Merge, &ActivityMgr::levelMergeNum, &ActivityMgr::CheckMergeRedPoint},
    {ActivityType::Merge2, &ActivityMgr::levelMerge2Num, &ActivityMgr::CheckMerge2RedPoint},
    {ActivityType::Merge3, &ActivityMgr::levelMerge3Num, &ActivityMgr::CheckMerge3RedPoint},
    {ActivityType::Merge4, &ActivityMgr::levelMerge4Num, &ActivityMgr::CheckMerge4RedPoint},
    {ActivityType::Merge5, &ActivityMgr::levelMerge5Num, [] { return ActivityMgr::CheckMerge5RedPoint(false); }},
    {ActivityType::Merge6, &ActivityMgr::levelMerge6Num, &ActivityMgr::CheckMerge6RedPoint},
};

float PresentBoxesWon(MainSceneUI& ui, ActivityType type) {
    const auto gain = std::ranges::find(kBoardGains, type, &BoardGain::type);
    if (gain == std::end(kBoardGains)) return 0;
    const Ref<ActivityButton> button = ui.ActivityBtn(type);
    const BoardGain* board = &*gain;
    const auto landed = Unowned([button, board] {
        if (button && button->activityNode && board->redPoint()) button->activityNode->ShowRed();
        *board->boxes = 0;
    });
    return ui._TryPlayActsssivityRewards(button, *board->boxes, ActivityMgr::isDoubleReward, landed) ? kBoxesJumpTime
                                                                                                     : 0;
}

}

ACTIVITY_REWARDS("MergeBtn", &PresentBoxesWon);
ACTIVITY_REWARDS("Merge2Btn", &PresentBoxesWon);
ACTIVITY_REWARDS("Merge3Btn", &PresentBoxesWon);
ACTIVITY_REWARDS("Merge4Btn", &PresentBoxesWon);
ACTIVITY_REWARDS("Merge5Btn", &PresentBoxesWon);
ACTIVITY_REWARDS("Merge6Btn", &PresentBoxesWon);
