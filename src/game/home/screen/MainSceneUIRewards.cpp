// What the last level earned for the live events, shown at home when the pop-up queue reaches it: each event's items
// jump into its button, top down, the left column's button of a row a tenth of a second before the right one's, and
// the queue goes on when the longest of them has landed. Each event says what its gain is from its own folder
// (ACTIVITY_REWARDS); a button whose event shows none is passed over.
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// Between two buttons that start their presentations.
constexpr float kStagger = 0.1f;
// The level pass's keys take at least this long to land.
constexpr float kLevelPassJumpTime = 1;

std::vector<std::string> NodeNames(const std::vector<ActivityLayoutVo>& rows) {
    std::vector<std::string> names;
    for (const ActivityLayoutVo& row : rows) names.push_back(row.NodeName);
    return names;
}

}

float MainSceneUI::JumpTime(int count, bool isDouble) {
    const int shown = std::min(count * ActivityMgr::DoubleFactor(isDouble), ActivityNode::kMaxJumpItems);
    return 1 + 0.1f * float(std::max(shown, 1) - 1);
}

void MainSceneUI::PlayActivityRewards() { StartRoutine(_PlayActivityRewards()); }

Routine MainSceneUI::_PlayActivityRewards() {
    // The rows as they stand now: a presentation may call out to code that rebuilds the lists.
    const std::vector<std::string> left = NodeNames(leftActivityList);
    const std::vector<std::string> right = NodeNames(rightActivityList);
    float maxTime = 0;
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        for (const auto& [names, root] : {std::pair{&left, LeftActivityRoot}, std::pair{&right, RightActivityRoot}}) {
            if (i >= names->size()) continue;
            const float time = _TryPlayActivityRewards(root, (*names)[i]);
            if (time <= 0) continue;
            maxTime = std::max(maxTime, time);
            co_await Seconds(kStagger);
            maxTime -= kStagger;
        }
    }
    const int levelPassKeys = PlayerData::GetActivityData().levelPassCurIdx - GameMgr::levelPassRecordIdx;
    if (levelPassKeys > 0) {
        const Ref<ActivityButton> levelPass = ActivityBtn(ActivityType::LevelPass);
        if (levelPass && levelPass->activityNode) levelPass->activityNode->PlayJumpItems(levelPassKeys, false, {}, {});
        maxTime = std::max(maxTime, kLevelPassJumpTime);
        co_await Seconds(kStagger);
        maxTime -= kStagger;
    }
    if (maxTime > 0) co_await Seconds(maxTime);
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

float MainSceneUI::_TryPlayActivityRewards(Ref<Node>, std::string_view nodeName) {
    // The button is the screen's own, whichever column its row came from.
    const PresentGain present = ActivityEntries::PresentationOf(nodeName);
    return present ? present(*this, ActivityEntries::ButtonType(nodeName)) : 0;
}

bool MainSceneUI::_TryPlayActsssivityRewards(Ref<ActivityButton> activityButton, int count, bool isDouble,
                                             Callback<> callback, Callback<> callback2) {
    if (count < 1 || !activityButton || !activityButton->node->ActiveSelf() || !activityButton->activityNode)
        return false;
    activityButton->activityNode->PlayJumpItems(count, isDouble, std::move(callback), std::move(callback2));
    return true;
}

bool MainSceneUI::_TryPlayActsssivityRewards(Ref<Node> parent, std::string_view key, std::string_view key2, int count,
                                             bool isDouble, Callback<> callback, Callback<> callback2) {
    if (count <= 0 || !parent) return false;
    Ref<Node> target = parent->Find(key);
    if (!target) return false;
    if (!key2.empty()) {
        target = target->Find(key2);
        if (!target) {
            DebugEx::LogErrorFormat("皮肤节点不存在！nodeName:{0}/{1}", key, key2);
            return false;
        }
    }
    const Ref<ActivityNode> node = target->GetComponent<ActivityNode>();
    if (!node) return false;
    node->PlayJumpItems(count, isDouble, std::move(callback), std::move(callback2));
    return true;
}

// --- The collect event's count, cut off when a tab hides the home screen. ---

void MainSceneUI::InterruptCollectActivityPresentation() {
    if (!_collectActivityPresentationStarted || ActivityMgr::levelCollectNum < 1 ||
        _collectActivityPresentationInterrupted)
        return;
    _collectActivityPresentationInterrupted = true;
    if (collectActivityBar) collectActivityBar->StopCollectPresentation();
}

void MainSceneUI::RefreshInterruptedCollectActivity() {
    if (!_collectActivityPresentationInterrupted) return;
    _collectActivityPresentationStarted = false;
    _collectActivityPresentationInterrupted = false;
    ActivityMgr::ResetCollectActivity();
    SetUIPosition(true);
    if (collectActivityBar && collectActivityBar->node->ActiveSelf())
        collectActivityBar->SetData({this, &MainSceneUI::SetResLock});
}

// --- The collect event's count flying into its bar, and rewards opening over the home screen. ---

void MainSceneUI::FlyCollectActivityItems(const Payload& payload) {
    constexpr std::string_view kShowKey = "Prefabs/UI/MainScene/CollectActivity/CollectItemShowAlert";
    if (_collectActivityPresentationInterrupted) return UIMgr::Instance()->CloseAlert(kShowKey);
    if (!collectActivityBar) {
        SetForbidClick(false, 0);
        UIMgr::Instance()->CloseAlert(kShowKey);
        DebugEx::LogError(
            "FlyCollectActivityItems MainSceneUI collectActivityBar == null  MainScene_CheckAutoShowAlert");
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        return;
    }
    const Ref<Node> number = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    if (!number) return UIMgr::Instance()->CloseAlert(kShowKey);
    const Ref<Node> effect = payload.Get<std::optional<Ref<Node>>>(1).value_or(nullptr);
    const std::string effectPath = payload.Get<std::optional<std::string>>(2).value_or("");
    if (effect) effect->SetParent(collectActivityBar->node);
    number->SetParent(collectActivityBar->node);
    collectActivityBar->ShowAddNums(number);
    UIMgr::Instance()->CloseAlert(kShowKey);
    if (!effect) return;
    // The sparkle is let go after its moment, and with the screen should the screen end first.
    AddNeedUnloadPath(effectPath);
    DelayedCall(0.5f, {this, [effect, effectPath] {
                           if (!effectPath.empty()) ResU::UnloadAsset(effectPath);
                           if (!effect) return;
                           effect->SetActive(false);
                           Destroy(effect);
                       }});
}

void MainSceneUI::FlyCollectActivityRewardsFinished() {
    if (collectActivityBar) collectActivityBar->SetEndAni();
}

void MainSceneUI::FlyCollectActivityFinished() { SetUIPosition(true); }

void MainSceneUI::FlyCollectActivityRewards(const Payload& payload) {
    const Ref<Node> reward = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    if (!reward) return;
    const ActivityType type = PlayerData::GetActivityData().IsActivityClosed(ActivityType::CollectPlane)
                                  ? ActivityType::CollectRed
                                  : ActivityType::CollectPlane;
    if (const auto rewards = payload.Get<std::optional<RewardConfigSet>>(1))
        return OpenRewardBox(reward, *rewards, type);
    OpenCollectRewardLayer(reward, false, [type](Ref<FlyRewardCollectActivity> layer, Ref<Node> copy) {
        layer->ShowRewardLayer(copy, RewardConfigSet{}, type);
    });
}

void MainSceneUI::OpenCollectRewardLayer(
    Ref<Node> reward, bool usePopSkipBlack,
    std::function<void(Ref<FlyRewardCollectActivity> layer, Ref<Node> copy)> show) {
    const Ref<Node> copy = CopyRewardOverHome(reward);
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey,
        Unowned([copy, reward, show = std::move(show)](Ref<FlyRewardCollectActivity> layer) {
            if (!layer) return;
            const Ref<SingleReward> cell = copy ? copy->GetComponent<SingleReward>() : nullptr;
            if (cell && reward) cell->CopyData(reward->GetComponent<SingleReward>());
            show(layer, copy);
        }),
        {.openAnimation = 0,
         .loadFailed = Unowned([copy](const std::string&) {
             if (copy) Destroy(copy);
         }),
         .usePopSkipBlack = usePopSkipBlack});
}

void MainSceneUI::FlyMergeActivityRewards(const Payload& payload) { OpenMergeBox(payload, ActivityType::Merge); }
void MainSceneUI::FlyMerge2ActivityRewards(const Payload& payload) { OpenMergeBox(payload, ActivityType::Merge2); }
void MainSceneUI::FlyMerge3ActivityRewards(const Payload& payload) { OpenMergeBox(payload, ActivityType::Merge3); }

void MainSceneUI::OpenMergeBox(const Payload& payload, ActivityType type) {
    const Ref<Node> box = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    const std::optional<RewardConfigSet> rewards = payload.Get<std::optional<RewardConfigSet>>(1);
    if (box && rewards) OpenRewardBox(box, *rewards, type);
}

// The box opens over the screen without a mask; a box whose window fails to come leaves its copy behind, destroyed.
void MainSceneUI::OpenRewardBox(Ref<Node> box, const RewardConfigSet& rewards, ActivityType type) {
    const Ref<Node> copy = CopyRewardOverHome(box);
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([copy, rewards, type](Ref<FlyRewardGiftBoxAndOpen> layer) {
            if (layer) layer->ShowRewardLayer(copy, rewards, type, false, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = Unowned([copy](const std::string&) {
                                                             if (copy) Destroy(copy);
                                                         })});
}
