// A won level's cups at home: they jump into the cup's button; the hamburger cup's streak banner plays as they land,
// and its button opens for a milestone reached. A reward the cup kept for the player (its join reward) is granted as
// the cups fly, and its banner opens on the button once they have landed. Cups won before the player's run had
// started are not shown: the button is drawn afresh after the next cups that are.
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/CupJoinReward.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

// The streak banner's time, and the reward banner's from its opening to its reward's flight.
constexpr float kStreakBannerTime = 1.8f;
constexpr float kRewardBannerTime = 2.5f;

struct CupGain {
    ActivityType type;
    int* cups;
    bool* isDeferred;
    int ActivityData::* start;
    bool isHamburger;
};

const CupGain kCupGains[] = {
    {ActivityType::LevelCup, &ActivityMgr::LevelCupAddNum, &ActivityMgr::IsLevelCupJoinPresentationDeferred,
     &ActivityData::LevelCupStart, false},
    {ActivityType::LevelCup2, &ActivityMgr::LevelHamburgerCupAddNum,
     &ActivityMgr::IsLevelHamburgerCupJoinPresentationDeferred, &ActivityData::LevelHamburgerCupStart, true},
};

ActivityData& CupRecord() { return PlayerData::GetActivityData(); }

// The streak's multiplier as the banner writes it; a streak below 2 multiplies by the first.
std::string Multiple(int streak) {
    const size_t index = size_t(std::clamp(streak - 1, 0, int(ActivityMgr::LevelHamburgerMultipleArr.size()) - 1));
    return "x" + std::to_string(ActivityMgr::LevelHamburgerMultipleArr.at(index));
}

bool StreakChanged() {
    const ActivityData& data = CupRecord();
    return data.LevelHamburgerCupStreakCount > 1 &&
           data.LevelHamburgerCupStreakCount != data.LevelHamburgerCupStreakPreCount;
}

// As the last cup hits the button: the streak's new multiplier, and the button opened for a milestone reached since
// it last showed one, with the count of those waiting.
void OnHamburgerCupsLanded(const Ref<ActivityNode>& node) {
    const ActivityData& data = CupRecord();
    if (StreakChanged())
        node->PlayBanner(Multiple(data.LevelHamburgerCupStreakPreCount), Multiple(data.LevelHamburgerCupStreakCount));
    const int shown = ActivityMgr::LevelHamburgerShowOpenLv;
    const int unclaimed = ActivityMgr::LevelHamburgerUnclaimRewardCount();
    ActivityMgr::LevelHamburgerShowOpenLv = ActivityMgr::GetLevelHamburgerCollectLv(-1);
    if (shown < ActivityMgr::LevelHamburgerShowOpenLv && unclaimed > 0 &&
        TimeU::Now() < data.GetActivityInfo(ActivityType::LevelCup2).EndTime) {
        node->SetOpen(false, true);
        node->ShowRedCount(unclaimed);
    }
}

float PresentCupsWon(MainSceneUI& ui, ActivityType type) {
    const auto gain = std::ranges::find(kCupGains, type, &CupGain::type);
    if (gain == std::end(kCupGains) || *gain->cups < 1) return 0;
    const int cups = *gain->cups;
    ActivityData& data = CupRecord();
    if (data.*gain->start < 1) {
        *gain->isDeferred = true;
        *gain->cups = 0;
        return 0;
    }
    const bool doubled = ActivityMgr::isDoubleReward;
    float delay = MainSceneUI::JumpTime(cups, doubled);
    if (gain->isHamburger && StreakChanged()) delay += kStreakBannerTime;
    const Ref<ActivityButton> button = ui.ActivityBtn(type);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    Callback<> landed;
    if (gain->isHamburger) landed = {node, [node] { OnHamburgerCupsLanded(node); }};
    const bool played = ui._TryPlayActsssivityRewards(button, cups, doubled, {}, std::move(landed));
    if (played && *gain->isDeferred) {
        *gain->isDeferred = false;
        if (const ActivityRefresh* refresh = ActivityEntries::RefreshOf(type)) refresh->update(ui, false);
    }
    *gain->cups = 0;
    if (!played) return 0;
    const ActivityRewards* kept = data.activityRewards.Find(int(type));
    if (!kept) return delay;
    const std::string reward = kept->rewardStr;
    // Granted, and let go of, in one save; one the account's other device was paid for is let go of unshown.
    if (!CupJoinReward::Pay(type)) return delay;
    Delay(ui.node, delay, {node, [node, reward] { node->OpenRewardBanner(reward); }});
    return delay + kRewardBannerTime;
}

}

ACTIVITY_REWARDS("CupBtn", &PresentCupsWon);
ACTIVITY_REWARDS("HamburgerCupBtn", &PresentCupsWon);
