/*
 * Launches a copy of rewardItem for each granted reward, group after group, and then closes the
 * window and calls back. The InitUI overloads prepare the groups and Begin starts them; from there
 * Fly takes a group and FlySingleReward its entries, each step scheduling the next with
 * DelayedCall. The window closes once isDone says that no group is left and flyRewardNum says that
 * no cell is still under way, or when the safety timer runs out. OnCloseBtn and OnDestroy share
 * hasFinished, so the end of the flight is reported once.
 */
#include "game/rewards/RewardFlyAlert.h"

#include "game/core/DebugEx.h"
#include "game/core/ItemU.h"
#include "game/core/ScreenU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"

FIELDS(RewardFlyAlert, REQUIRED(rewardItem), FIELD(propStartPosY), FIELD(propPosSpaceY), FIELD(propPosSpaceX));

namespace {

constexpr float kNextStar = 0.1f, kNextCoin = 1.7666667f, kNextMainCoin = 0.85f, kNextProp = 0.15f;
constexpr float kNextGroup = 0.35f, kPropStagger = 0.3f;

bool FliesAsItIs(int itemId) { return itemId == ItemId::Star || itemId == ItemId::Item_LadderItem; }

}

// Sorts entries into groups and keeps their order within each. An id that matches no branch is
// dropped, as is a ladder item when isList is false.
std::vector<RewardFlyConfig> RewardFlyAlert::SortRewardConfigs(const std::vector<RewardConfig>& entries, bool isList) {
    using enum ItemId;
    RewardFlyConfig stars, coins, lives, ladder;
    std::vector<RewardConfig> propsA, propsB, propsC, propsD;
    for (const RewardConfig& entry : entries) {
        const int id = entry.itemId;
        if (id == GoldCoin) {
            coins.rewardConfigSet.rewardConfigList.push_back(entry);
        } else if (id == Star) {
            stars.rewardConfigSet.rewardConfigList.push_back(entry);
        } else if (id == Life) {
            lives.rewardConfigSet.rewardConfigList.push_back(entry);
        } else if (ItemU::IsLevelStartBoosterItem(id)) {
            if (entry.rewardTime <= 0) {
                propsA.push_back(entry);
                continue;
            }
            // A start booster with both a count and a time flies as two cells: count 2 with time
            // 600 becomes a plain entry of 2 and a timed entry of 600, which comes after the level
            // boosters.
            if (entry.rewardCount > 0) propsA.push_back({id, entry.rewardCount, 0, entry.weight});
            propsC.push_back({id, 0, entry.rewardTime, entry.weight});
        } else if (ItemU::IsLevelBoosterItem(id)) {
            propsB.push_back(entry);
        } else if (id == Item_MedicalKit || id == Item_MergeGift) {
            propsA.push_back(entry);
        } else if (id == Item_ProfileItem) {
            propsD.push_back(entry);
        } else if (id == Item_LadderItem && isList) {
            ladder.rewardConfigSet.rewardConfigList.push_back(entry);
        }
    }
    // All props form one group, so that they share one layout: untimed start boosters and merge
    // items, level boosters, timed start boosters, then profile items.
    RewardFlyConfig props;
    for (auto* part : {&propsA, &propsB, &propsC, &propsD})
        props.rewardConfigSet.rewardConfigList.insert(props.rewardConfigSet.rewardConfigList.end(), part->begin(),
                                                      part->end());
    std::vector<RewardFlyConfig> groups;
    for (RewardFlyConfig* group : {&stars, &coins, &props, &lives, &ladder})
        if (group->rewardConfigSet.Count() > 0) groups.push_back(std::move(*group));
    return groups;
}

float RewardFlyAlert::StartPosY(int designHeight, bool canShowBanner) {
    const float tall = ScreenU::BestSize.y - 100, usual = ScreenU::DesignSize.y, h = float(designHeight);
    // Between the usual and the tall height the start slides evenly from -250 to -400: halfway it
    // is -325, and a banner lifts that to -185.
    float y = h >= tall ? -400 : h <= usual ? -250 : -250 - 150 * (h - usual) / (tall - usual);
    if (canShowBanner) y += 140;
    return y;
}

// Side cells stand one step of spaceY beyond the middle one. With start -400 and spacings 120 and
// 140, k = 0 to 3 give (0, -400), (120, -260), (-120, -260) and (0, -120).
Vec2 RewardFlyAlert::PropPos(int k, float startY, float spaceX, float spaceY) {
    const int row = k / 3, column = k % 3;
    if (column == 0) return {0, startY + 2 * row * spaceY};
    return {column == 1 ? spaceX : -spaceX, startY + (2 * row + 1) * spaceY};
}

void RewardFlyAlert::SetPropPos(float propStartY, float propSpaceX, float propSpaceY) {
    propStartPosY = propStartY;
    propPosSpaceX = propSpaceX;
    propPosSpaceY = propSpaceY;
    // Makes SetUIPosition keep these values instead of working out its own start.
    isPosSet = true;
}

void RewardFlyAlert::SetUIPosition() {
    if (!isPosSet) propStartPosY = StartPosY(ScreenU::ds_height(), RewardScreen::CanShowBanner());
}

void RewardFlyAlert::InitUI(const RewardFlyConfigSet& flyConfigSet, Callback<> callback, SingleRewardType rewardType) {
    curRewardType = rewardType;
    SetUIPosition();
    // The caller's grouping is flattened here, since SortRewardConfigs makes its own groups by
    // kind.
    std::vector<RewardConfig> entries;
    for (const RewardFlyConfig& group : flyConfigSet.flyConfigList)
        Lists::Append(entries, group.rewardConfigSet.rewardConfigList);
    Begin(SortRewardConfigs(entries, false), std::move(callback));
}

void RewardFlyAlert::InitUI(const std::vector<CommonRewardConfig>& rewardConfigList, Callback<> callback,
                            SingleRewardType rewardType, bool isMainRewardFly) {
    isMainFly = isMainRewardFly;
    curRewardType = rewardType;
    SetUIPosition();
    Begin(SortRewardConfigs(rewardConfigList, true), std::move(callback));
}

// The single reward skips the sorting, so its id is not filtered, and the start position stays as
// the fields hold it.
void RewardFlyAlert::InitUI(const CommonRewardConfig& commonReward, Callback<> callback, SingleRewardType rewardType) {
    curRewardType = rewardType;
    RewardFlyConfig only;
    only.rewardConfigSet.rewardConfigList.push_back(commonReward);
    Begin({std::move(only)}, std::move(callback));
}

void RewardFlyAlert::Begin(std::vector<RewardFlyConfig> groups, Callback<> callback) {
    // The cell in the prefab is only a template; the copies are switched on one by one.
    rewardItem->node->SetActive(false);
    rewardFlyConfigList = std::move(groups);
    finishCallback = std::move(callback);
    // With nothing to fly the window closes at once, and the caller still gets its callback.
    if (rewardFlyConfigList.empty()) {
        isDone = true;
        return OnCloseBtn();
    }
    // Ends the window even if some cell never reports its arrival, so the caller does not wait
    // forever.
    DelayedCall(kSafetyClose, {this, [this] {
                                   if (!IsDestroyed()) OnCloseBtn();
                               }});
    Fly();
}

void RewardFlyAlert::Fly() {
    if (rewardFlyConfigList.empty()) {
        isDone = true;
        // Cells may still be in the air here; in that case the last OnCellArrived closes the
        // window.
        if (flyRewardNum <= 0) OnCloseBtn();
        return;
    }
    isDone = false;
    rewardFlyConfig = std::move(rewardFlyConfigList.front());
    rewardFlyConfigList.erase(rewardFlyConfigList.begin());
    if (rewardFlyConfig.rewardConfigSet.Count() == 0) return Fly();
    curIdx = -1;
    // Kept apart because FlySingleReward erases entries as it goes, while the delays need the full
    // number.
    rewardListLen = rewardFlyConfig.rewardConfigSet.Count();
    FlySingleReward();
}

void RewardFlyAlert::FlySingleReward() {
    std::vector<RewardConfig>& left = rewardFlyConfig.rewardConfigSet.rewardConfigList;
    if (left.empty()) {
        // Reached when the group's last entry has been launched, which does not mean that its cell
        // has landed.
        rewardFlyConfig.flyDoneCallback();
        DelayedCall(kNextGroup, {this, &RewardFlyAlert::Fly});
        return;
    }
    // A copy, because the erase on the next line would leave a reference pointing at something
    // else.
    const RewardConfig entry = left.front();
    left.erase(left.begin());
    ++curIdx;
    const Ref<SingleReward> cell = Instantiate(rewardItem, rewardItem->node->Parent());
    cell->node->SetLocalScale(1);
    cell->node->SetActive(true);
    // Counted before SetData receives the arrival callback, so even an immediate arrival keeps the
    // number right.
    ++flyRewardNum;
    const Callback<> arrived{this, &RewardFlyAlert::OnCellArrived};
    if (FliesAsItIs(entry.itemId) || entry.itemId == ItemId::GoldCoin) {
        cell->node->SetLocalPosition({0, propStartPosY, 0});
        cell->SetData(entry, SingleRewardType::Normal, arrived, 0, true);
        const float next = entry.itemId != ItemId::GoldCoin ? kNextStar : isMainFly ? kNextMainCoin : kNextCoin;
        DelayedCall(next, {this, &RewardFlyAlert::FlySingleReward});
        return;
    }
    cell->node->SetLocalPosition(Vec3(PropPos(curIdx, propStartPosY, propPosSpaceX, propPosSpaceY), 0));
    // Earlier props wait longer. Three props get 0.6, 0.3 and 0, and as they are launched 0.15
    // apart, their waits end at 0.6, 0.45 and 0.3 after the first launch: the last one placed is
    // the first to go.
    const float delay = rewardListLen >= 2 ? float(rewardListLen - 1 - curIdx) * kPropStagger : 0;
    cell->SetData(entry, curRewardType, arrived, delay, true);
    DelayedCall(kNextProp, {this, &RewardFlyAlert::FlySingleReward});
}

void RewardFlyAlert::OnCellArrived() {
    --flyRewardNum;
    // Landing alone is not enough: between two groups the number can fall to zero while more are
    // still to come.
    if (flyRewardNum <= 0 && isDone) OnCloseBtn();
}

void RewardFlyAlert::OnCloseBtn() {
    // The last arrival and the safety timer can both get here; only the first call goes on.
    if (IsDestroyed() || IsClosed()) return;
    BaseAlert::OnCloseBtn();
    // Set before the callback runs, so that a callback which destroys the window does not make
    // OnDestroy report the end again.
    hasFinished = true;
    try {
        // The field is emptied before the call, so the callback cannot run twice. An exception is
        // logged and goes no further, because the line after it must still let a waiting flight
        // start.
        std::exchange(finishCallback, {})();
    } catch (const std::exception& error) {
        DebugEx::LogErrorFormat("RewardFlyAlert CloseBaseAlert Error:{0}", error.what());
    }
    RewardU::OnFlyRewardAlertFinished();
}

void RewardFlyAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // A window that goes with its scene still ends its caller's wait.
    if (hasFinished) return;
    hasFinished = true;
    Guard("the end of a reward flight", std::exchange(finishCallback, {}));
    RewardU::OnFlyRewardAlertFinished();
}
