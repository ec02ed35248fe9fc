// The coin challenge at home after a level that raised its count: one coin jumps into its button, and once it has
// landed the button shows its red dot when the count reached a new tier.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// Its one coin takes a second.
constexpr float kCoinJumpTime = 1;

// The count is marked as shown whether or not the button can play it; a challenge already at its top shows nothing.
float PresentCountRaised(MainSceneUI& ui, ActivityType type) {
    const ActivityData& data = PlayerData::GetActivityData();
    ActivityMgr::InitCoinChallengeCfg();
    if (!data.IsActivityOpening(type) || data.coinChallengeCount >= ActivityMgr::coinChallengeMaxCount ||
        ActivityMgr::lastCoinChallengeCount >= data.coinChallengeCount)
        return 0;
    ActivityMgr::lastCoinChallengeCount = data.coinChallengeCount;
    const Ref<ActivityButton> button = ui.ActivityBtn(type);
    const auto landed = Unowned([button] {
        if (button && button->activityNode && ActivityMgr::CheckCoinChallengeRedPoint(-1))
            button->activityNode->ShowRed();
    });
    return ui._TryPlayActsssivityRewards(button, 1, false, landed) ? kCoinJumpTime : 0;
}

}

ACTIVITY_REWARDS("CoinChallengeBtn", &PresentCountRaised);
