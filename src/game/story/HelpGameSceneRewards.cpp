// The markers along a room's progress bar, each with one reward for reaching its count of tasks, and the chest that
// the finished room gives.
//
// A marker's reward is granted in the frame that records the task that reaches its count, so a failed load, a closed
// room or a quit in the middle of the flight cannot lose it; the marker itself only shows it leaving.
#include "game/story/HelpGameSceneUI.h"
#include "game/story/StoryU.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Pointer.h"
#include "game/config/StoryTables.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// Below this unlocked level CheckAutoShowBoxRewards returns first, so the chest's list does not
// open by itself.
constexpr int kAutoTipLevel = 4;

// The middle rewards of a chapter, by the count of tasks at which each stands.
std::vector<std::pair<int, RewardConfig>> MidRewardsOf(int sceneId) {
    std::vector<std::pair<int, RewardConfig>> rewards;
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    // A room with no chapter row or no middle rewards gives an empty list, which InitMidRewards
    // takes to mean no markers.
    if (!chapter || chapter->MidReward.empty()) return rewards;
    const RewardConfigSet set = RewardConfigSet::ParseStr(chapter->MidReward);
    const std::vector<std::string> counts = Strings::Split(chapter->MidRewardIndex, '|');
    // Rewards and counts are paired by position, and the shorter list sets the end: counts "3|7"
    // with three rewards give (3, first) and (7, second), and the third is dropped.
    for (size_t i = 0; i < set.rewardConfigList.size() && i < counts.size(); ++i)
        rewards.emplace_back(Strings::ParseInt(counts[i]).value_or(0), set.rewardConfigList[i]);
    return rewards;
}

// A reward line under `holder`, dressed for one reward: its count, its time or nothing for a single item.
// A marker shows its reward bare; the chest's list names each, as every chest's list does, so that one hammer reads as
// a hammer.
void AddRewardTip(Ref<Node> holder, const RewardConfig& reward, Ref<HelpGameSceneUI> screen, bool named) {
    // The prefab arrives later, so everything that dresses the line happens in the callback, where
    // the holder may already be gone.
    ResU::Instantiate(RewardBoxContentTip::RewardPrefabPath, holder,
                      {screen.Get(), [screen, holder, reward, named](const std::string& path, Ref<Node> tip) {
                           if (!tip) return ResU::UnloadAsset(path);
                           // The path is registered before the holder is tested, so the screen
                           // still releases the asset when the tip itself is thrown away.
                           screen->AddNeedUnloadPath(path);
                           // A marker picked or released, or a list rebuilt, during the load
                           // destroys the holder, and the late tip goes with it.
                           if (!holder) return Destroy(tip);
                           tip->SetLocalPosition(Vec3(0));
                           tip->SetLocalScale(1);
                           if (const Ref<OneRewardTip> line = tip->GetComponent<OneRewardTip>())
                               line->Init(reward, -1, true, {}, true, named);
                           tip->SetActive(true);
                       }});
}

}

// Grants what the counts from `before` (exclusive) to `after` (inclusive) reach in the current room.
void HelpGameSceneUI::GrantMidRewardsReached(int before, int after) {
    // Reads the chapter table and not the markers on the bar, so the grant does not depend on what
    // is drawn. With markers at 3, 5 and 7, a step from 2 to 5 grants 3 and 5; the next step from
    // 5 to 7 grants only 7, because the lower bound is excluded.
    for (const auto& [count, reward] : MidRewardsOf(Record().mCurrentHelpSceneId)) {
        if (count > before && count <= after) RewardU::PickReward(RewardConfigSet{{reward}});
    }
}

void HelpGameSceneUI::ReleaseMidRes() {
    for (auto& [count, marker] : _midRewards) {
        if (marker) Destroy(marker);
    }
    _midRewards.clear();
    // The dictionary is emptied but stays in place; InitMidRewards drops it when the next room has
    // no middle rewards.
    if (_midRewardConfigSetDic) _midRewardConfigSetDic->clear();
}

Routine HelpGameSceneUI::InitMidRewardsNextFrame() {
    // InitMidRewards measures the bar once and does not move the markers afterwards, so the bar
    // needs its final width by the time these two frames have passed.
    co_await NextFrame(2);
    InitMidRewards();
}

void HelpGameSceneUI::InitMidRewards() {
    const std::vector<std::pair<int, RewardConfig>> rewards = MidRewardsOf(curLoadedSceneId);
    if (rewards.empty()) {
        _midRewardConfigSetDic.reset();
        return;
    }
    const Ref<Node> bar = progress->node->Find("Splits");
    if (!bar) return;
    // A total of zero would divide by zero in the placing below, so it counts as at least one.
    const int total = std::max(1, Record().GetScenceTotalDecorationCount(-1));
    const float width = bar->Size().x;
    const int done = Record().GetHadDecoratedCount();
    for (const auto& [count, reward] : rewards) {
        // Counts already reached were granted when their task was recorded, so they get no marker:
        // with 3 tasks done, a reward at 3 is skipped and one at 4 is shown.
        if (count <= done) continue;
        const Ref<Node> marker = Instantiate(_midRewardObj, bar);
        // Puts the marker in the middle of its task's segment, measured from the bar's centre. For
        // a width of 600, 10 tasks and count 3 this is 60 * 2.5 - 300 = -150.
        marker->SetAnchoredPosition({width / float(total) * (float(count) - 0.5f) - width * 0.5f, 0});
        // Starts at nothing so that PlayShowOneMiniReward can grow it; while the markers are
        // hidden it stays at this size until they are next shown.
        marker->SetLocalScale(0);
        marker->SetActive(true);
        // The count is the key for both the marker and its reward, so the counts within one
        // chapter need to differ.
        _midRewards[count] = marker;
        if (!_midRewardConfigSetDic) _midRewardConfigSetDic.emplace();
        (*_midRewardConfigSetDic)[count] = RewardConfigSet{{reward}};
        if (const Ref<Node> content = marker->Find("content")) AddRewardTip(content, reward, this, false);
        PlayShowOneMiniReward(marker, 0.5f);
    }
}

// True only while the marker still waits on the bar; once TryPickRewards has taken it, the same
// count answers false.
bool HelpGameSceneUI::HasPickRewards(int finishCount) const { return _midRewards.contains(finishCount); }

void HelpGameSceneUI::TryPickRewards(int finishCount) {
    const auto found = _midRewards.find(finishCount);
    if (found == _midRewards.end()) return;
    const Ref<Node> marker = found->second;
    // Taken out of the map before the animation, so a second call for this count does nothing, and
    // hiding or showing the markers cannot kill the sequence that destroys this one.
    _midRewards.erase(found);
    RewardConfigSet rewards;
    if (_midRewardConfigSetDic) {
        if (const auto set = _midRewardConfigSetDic->find(finishCount); set != _midRewardConfigSetDic->end())
            rewards = set->second;
        _midRewardConfigSetDic->erase(finishCount);
    }
    if (!marker) return;
    // Granted with the task that reached it; here it rises out of its marker and flies to its counters.
    if (rewards.Count() > 0 && rootObj) {
        const Ref<Node> content = marker->Find("content");
        // The flight starts from where the marker stands now, before the sequence below moves it.
        RewardU::PopUpRewards2(rewards, rootObj, (content ? content : marker)->Position(), 50, 100, 0, true, 0.6f,
                               true);
    }
    // A growing tween from PlayShowOneMiniReward may still be running and would fight the sequence
    // over the scale.
    Tween::KillAll(marker);
    Tween::Sequence()
        .Append(Tween::Scale(marker, 1.35f, 0.15f).SetEase(Ease::OutQuad))
        .Join(Tween::LocalMoveY(marker, marker->LocalPosition().y + 40, 0.3f))
        .AppendInterval(0.15f)
        .Append(Tween::Scale(marker, 0, 0.3f).SetEase(Ease::InBack))
        .AppendCallback(Unowned([marker] {
            // The callback is not tied to the screen, so the marker may have been destroyed with
            // its bar by the time it runs.
            if (marker) Destroy(marker);
        }))
        .SetTarget(marker);
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

void HelpGameSceneUI::ShowMidRewards() {
    // Delayed shows test this flag when they come due, so it is set along with the scale.
    _midRewardsShowed = true;
    for (auto& [count, marker] : _midRewards) {
        if (!marker || !marker->ActiveInHierarchy() || marker->LocalScale().x >= 1) continue;
        // Sets the full size at once, and stops a running tween first so that it cannot overwrite
        // it.
        Tween::KillAll(marker);
        marker->SetLocalScale(1);
    }
}

void HelpGameSceneUI::PlayShowMidRewards(float delay) {
    _midRewardsShowed = true;
    for (auto& [count, marker] : _midRewards) {
        // Markers already at full size are left alone, so a repeated call does not make them
        // bounce again.
        if (marker && marker->ActiveInHierarchy() && marker->LocalScale().x < 1) PlayShowOneMiniReward(marker, delay);
    }
}

void HelpGameSceneUI::PlayShowOneMiniReward(Ref<Node> marker, float delay) {
    DelayedCall(delay, {this, [this, marker] {
                            // Tested again after the delay, so a HideAllMidRewards in between wins
                            // over a show that was asked for earlier.
                            if (!_midRewardsShowed || !marker) return;
                            Tween::KillAll(marker);
                            Tween::Scale(marker, 1, 0.2f).SetEase(Ease::OutBack);
                        }});
}

void HelpGameSceneUI::HideAllMidRewards() {
    // Clearing the flag also disarms shows still waiting out their delay, which the loop below
    // cannot reach.
    _midRewardsShowed = false;
    for (auto& [count, marker] : _midRewards) {
        if (!marker || !marker->ActiveInHierarchy() || marker->LocalScale().x <= 0) continue;
        Tween::KillAll(marker);
        marker->SetLocalScale(0);
    }
}

// ---------------------------------------------------------------------------------------------------- the chest

void HelpGameSceneUI::PrepareBoxTips() {
    const RewardConfigSet& set = Record().GetScenceRewardConfigSet(false);
    if (!rewardBoxTipList) return;
    const Ref<Node> row = rewardBoxTipList->Find("template");
    if (!row) return;
    for (const Ref<Node>& child : rewardBoxTipList->Children()) {
        // Rows from the last opening are removed and only the template is kept, so repeated calls
        // rebuild the list and do not lengthen it.
        if (child != row) Destroy(child);
    }
    row->SetActive(false);
    for (const RewardConfig& reward : set.rewardConfigList) {
        const Ref<Node> item = Instantiate(row, rewardBoxTipList);
        item->SetName("reward");
        item->SetActive(true);
        if (const Ref<Node> holder = item->Find("holder")) AddRewardTip(holder, reward, this, true);
    }
}

void HelpGameSceneUI::GiftBoxBtnCallback() {
    if (rewardBoxSpineAni) {
        if (const Ref<Skeleton> chest = rewardBoxSpineAni->GetComponentInChildren<Skeleton>())
            chest->Play("jump", false, 0);
    }
    // The list is rebuilt before the short wait, which gives the reward lines a head start on
    // loading.
    PrepareBoxTips();
    DelayedCall(0.14f, {this, &HelpGameSceneUI::ShowBoxTips});
}

void HelpGameSceneUI::ShowBoxTips() {
    // Works as a switch: a call while the list is open closes it, which is how a second press on
    // the chest shuts it.
    if (boxTipShowing) return HideBoxTips(true);
    boxTipShowing = true;
    // A closing tween may still be pulling the scale to 0, against the opening one.
    Tween::KillAll(rewardBoxContentTip);
    rewardBoxContentTip->SetActive(true);
    rewardBoxContentTip->SetLocalScale(0);
    Tween::Scale(rewardBoxContentTip, 1, 0.2f).SetEase(Ease::OutBack);
    // The markers stay hidden while the list is open; HideBoxTips brings them back.
    HideAllMidRewards();
}

void HelpGameSceneUI::ShowAutoBoxTips() {
    // ShowBoxTips would close a list that is already open, so it is closed here first and then
    // opened afresh.
    if (boxTipShowing) HideBoxTips(false);
    ShowBoxTips();
    // The handle is kept so that HideBoxTips can cancel it; otherwise a list closed and reopened
    // by hand within the three seconds would be shut by the old timer.
    boxTipsAutoHide = DelayedCall(3, {this, [this] {
                                          if (boxTipShowing) HideBoxTips(true);
                                      }});
}

void HelpGameSceneUI::HideBoxTips(bool isAni) {
    boxTipShowing = false;
    boxTipsAutoHide.Cancel();
    Tween::KillAll(rewardBoxContentTip);
    if (isAni) {
        Tween::Scale(rewardBoxContentTip, 0, 0.15f).OnComplete({this, [this] {
                                                                    rewardBoxContentTip->SetActive(false);
                                                                }});
    } else {
        // Both ways of closing end at scale 0 and inactive; this one skips the shrinking.
        rewardBoxContentTip->SetLocalScale(0);
        rewardBoxContentTip->SetActive(false);
    }
    PlayShowMidRewards(0.1f);
}

void HelpGameSceneUI::CheckBoxTipsOutsidePress() {
    if (!boxTipShowing || !Input::PointerPressed()) return;
    const Ref<Node> pressed = Pointer::Selected();
    // A press on the chest is left to its own callback. Closing here as well would make
    // ShowBoxTips find the list closed and open it again 0.14 seconds later.
    if (pressed && giftBoxBtn && (pressed == giftBoxBtn->node || pressed->IsChildOf(giftBoxBtn->node))) return;
    // A pack's icon or line inside the tip explains the pack itself.
    if (pressed &&
        (pressed->GetComponentInParent<CardPackItemWithNum>() || pressed->GetComponentInParent<CardPackTxtTips>()))
        return;
    // Also reached when the press hit no node at all.
    HideBoxTips(false);
}

void HelpGameSceneUI::CheckAutoShowBoxRewards(float delay) {
    if (PlayerData::MaxUnlockLevelId() < kAutoTipLevel) return;
    if (NewFriendExperienceU::GetShowHelpBtnFingerType() != 0) return;
    if (PrefsU::GetInt("StarPagePoped", 0) < 1) return;
    // Zero means not read yet or not stored: a missing or unreadable value also gives 0, which
    // lets the list open.
    if (catchedLastHelpSceneTime == 0)
        catchedLastHelpSceneTime = Strings::ParseInt64(PrefsU::GetString("LastHelpSceneTime")).value_or(0);
    const int64_t now = TimeU::Now();
    if (catchedLastHelpSceneTime != 0 && TimeU::isSameDay(catchedLastHelpSceneTime, now)) return;
    // The day is marked before the delayed opening, so it counts as used even if the screen goes
    // away first, and later calls on the same day stop above.
    catchedLastHelpSceneTime = now;
    PrefsU::SetString("LastHelpSceneTime", std::to_string(now));
    PrepareBoxTips();
    DelayedCall(delay, {this, &HelpGameSceneUI::ShowAutoBoxTips});
}

void HelpGameSceneUI::ShowGetRewardLayer() {
    RescueTempDecorateU::RuvEvent_BTest("GetReward", "");
    HelpGameData& record = Record();
    const RewardConfigSet set = record.GetScenceRewardConfigSet(true);
    // Keeps the chest to one grant for each room: with 4 stored and room 5 current it is given and
    // 5 is stored, and a second call finds 5 < 5 false. Grant, mark and save come before the
    // flight, which only shows the reward.
    if (record.mHadGetFinishBoxSceneId < record.mCurrentHelpSceneId) {
        RewardU::PickReward(set);
        record.mHadGetFinishBoxSceneId = record.mCurrentHelpSceneId;
        record.SaveData();
    }
    Ref<Node> clone;
    if (rewardBoxSpineAni) {
        // The copy is what flies, handed to the observers with the rewards, while the chest itself
        // is hidden in its place. Without a chest they receive a null node.
        clone = Instantiate(rewardBoxSpineAni, rewardBoxSpineAni->Parent());
        clone->SetLocalPosition(rewardBoxSpineAni->LocalPosition());
        rewardBoxSpineAni->SetActive(false);
    }
    ObserverMgr::notifyObserver("MainSceneUI_FlyRewardBox", clone, set, std::string("HelpSceneBox"));
    for (const RewardConfig& reward : set.rewardConfigList) {
        if (reward.itemId == 2)
            EventMgr::RuvEvent2("Coin_Acquire", "K2",
                                Format("{0}_{1}", record.mCurrentHelpSceneId, reward.rewardCount));
    }
    const Ref<HelpGameSceneUI> self(this);
    Delay(0.25f, Unowned([self] {
              // The screen may have been destroyed during the quarter second, so the reference is
              // tested before leaving.
              if (self) self->OnExit(true);
          }));
}
