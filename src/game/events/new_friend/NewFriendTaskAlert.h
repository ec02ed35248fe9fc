// The new player's task list: a row a task, each with its reward to claim once its level is reached, and the final
// bonus at the end.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <vector>

class ButtonEx;
class Image;
class ProgressEx;
class ResQueue;
class RingList;
class SingleReward;
class TextLabelEx;
struct NewFriendTaskVo;

// The rule that every view of the tasks reads, with L the next level to play.
namespace NewFriendTaskU {

struct Progress {
    int target = 1;  // T: the level of the task, or of the event that it waits for
    int current = 0; // what its bar shows of T
    bool reached = false;
};
Progress ProgressOf(const NewFriendTaskVo& task);
bool IsClaimed(const NewFriendTaskVo& task);
// The icon's name in the task atlas; a merge event's task by the merge event's look.
std::string IconOf(const NewFriendTaskVo& task);

struct Claim {
    RewardConfigSet task;      // the task's rewards, granted
    RewardConfigSet bigReward; // granted with the last task's claim, else empty
    bool isLast = false;       // every task is claimed: the event has finished
};
// A reached task not yet claimed: its mark, its rewards and, with the last one, the event's end and the big reward,
// saved together. Null when nothing was due.
std::optional<Claim> ClaimTask(const NewFriendTaskVo& task);
int ClaimedCount();
// The tasks, and the big reward, that the account's other device claimed, taken in with its copy (whose wallet brought
// their rewards): claimed here too, for nothing more. Saved when any was new.
void TakeTasksPaidElsewhere();
// The notes of what the list paid, for the console's reset that opens it again with nothing claimed.
void ForgetTasksPaid();

}

class NewFriendTaskAlert;

class NewFriendTaskCell final : public RingCell {
public:
    Ref<Node> bg1, bg2, bg3, completeObj;
    Ref<Image> taskIcon;
    Ref<TextLabelEx> lvText;
    Ref<SingleReward> reward;
    Ref<Node> normalObj;
    Ref<ProgressEx> progress;
    Ref<TextLabelEx> normalDescTxt;
    Ref<Node> claimObj;
    Ref<TextLabelEx> claimDescTxt;
    Ref<Node> finishedObj;
    Ref<TextLabelEx> finishedDescTxt;
    Ref<ButtonEx> rewardBtn;
    Ref<Node> claimEff;

    Callback<> claimStartCallback;
    Callback<Ref<Node>> claimEndCallback;

    void InitComponent() override;
    void Refresh() override;
    void InitView();
    void SetEnterAnimFlag(bool hasPlayed) { hasPlayEnterAnim = hasPlayed; }
    void ShowRoot();
    void OnPointerClick();
    int State() const { return state; }

protected:
    void OnDestroy() override;

private:
    void ShowState(int shown);
    Routine ClaimAnim();
    Routine EnterAnim();

    const NewFriendTaskVo* taskVo = nullptr;
    RewardConfigSet rewardConfig;
    int state = 0;
    bool hasPlayEnterAnim = false;
    std::vector<std::string> unloadPaths;
    COMPONENT(NewFriendTaskCell, RingCell);
};

class NewFriendTaskAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/NewFriendTask/NewFriendTaskAlert";

    Ref<Node> content;
    Ref<ButtonEx> closeBtn;
    Ref<ProgressEx> rewardProgress;
    Ref<SingleReward> bigReward;
    Ref<RingList> itemRingList;
    Ref<Node> mask;

    // Called with 2 when the player closes the window, with 1 after the big reward has flown.
    Callback<int> closeCallback;

    // Queues the rows' assets; without a queue it only starts loading them.
    static void PreLoad(ResQueue* queue);
    void CloseView();
    void OnEscape() override;
    void ShowMask();
    void UpdateProgress(Ref<Node> posTran);
    int FinishCount() const { return finishCount; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    void Init();
    Routine ProgressRoutine(Vec3 from, int target);
    float FlyEnergyToProgressBar(Vec3 start, int endIdx);

    int finishCount = 0;
    int lockCount = 0;
    RewardConfigSet bigRewardCfgSet;
    bool isRingListInit = false;
    std::vector<int> endIdxs;
    COMPONENT(NewFriendTaskAlert, BaseAlert);
};
