// The handbook's window of the boards that keep one: one area a chain, each item a cell that is locked until the
// item was first put on the board, then pays 5 coins on its tap; a chain whose every item was collected offers its
// reward, once a run. A board says where its handbook lives and what it reads by a `MergeHandbookBook`; a board
// whose reward entries show more (the door board's) has its own area class over `MergeHandbookArea`.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <vector>

class CanvasGroup;
class Image;
class Skeleton;
class OneRewardTip;
class MergeHandBookAlert;
class ResQueue;

// One board's handbook, as its window reads and changes it.
struct MergeHandbookBook {
    std::vector<int> (*ids)(int type) = nullptr; // the chain's items, in table order
    int (*state)(int id) = nullptr;
    bool (*isTop)(int id) = nullptr; // the last of its chain: no arrow after it
    std::string (*icon)(int id) = nullptr;
    std::string (*atlas)() = nullptr;
    void (*collect)(int id) = nullptr; // state 2, saved
    bool (*claimed)(int type) = nullptr;
    bool (*allCollected)(int type) = nullptr;
    std::optional<RewardConfigSet> (*reward)(int type) = nullptr;
    void (*setClaimed)(int type) = nullptr; // saved
    bool (*onlyUnclaimed)(int& type) = nullptr;
    const char* firstClaimHint = "";
    // The coins of a cell's tap pop out over the whole book rather than over the cell's own area.
    bool popsOverBook = false;
    // The board whose run the book is of.
    ActivityType board = ActivityType::None;
};

class MergeHandbookCell final : public Component {
public:
    Ref<Node> bg;
    Ref<Image> icon;
    Ref<Node> arrow;
    Ref<Node> lockObj;
    Ref<Node> waitingFx; // found and not yet collected
    // A found item's skeleton, where the board draws one: it idles until the item is collected, then plays its click.
    Ref<Skeleton> spine;
    std::string spineIdleAnimName = "idle";
    std::string spineClickAnimName = "click";
    Ref<Node> popParent; // where its coins pop out; the cell itself without one
    int id = 0;
    int state = 0;
    const MergeHandbookBook* book = nullptr;

    void Init(const MergeHandbookBook& book, int itemId, bool showArrow, Callback<int> onCollect);
    void OnClickBtn();

private:
    Callback<int> clickCallback;

    COMPONENT(MergeHandbookCell, Component);
};

class MergeHandbookArea : public Component {
public:
    int showType = 0;
    Ref<Node> layoutGroup;
    Ref<MergeHandbookCell> handbookCellPrefab;
    Ref<Node> handbookRewardsRoot;
    Ref<Node> handbookRewardPrefab; // one entry of the chain's reward
    Ref<Node> handbookRewardBtn;
    Ref<Node> rewardCompleteBg;
    Ref<Node> claimedObj;

    // 0 some item not collected, 1 all collected and the reward waiting, 2 the reward claimed.
    int GetState() const;
    void Build(MergeHandBookAlert& window);
    void OnClickCell(int itemId);
    void OnClickHandbookRewardBtn();

protected:
    // The reward's entries, their look by the area's state, the chain just completed and the reward just claimed.
    virtual void BuildRewards();
    virtual void Refresh();
    virtual void OnChainCompleted();
    virtual void OnRewardClaimed();

    const MergeHandbookBook& Book() const;
    std::vector<Ref<Node>> rewards;
    std::optional<RewardConfigSet> rewardConfigSet;
    Ref<MergeHandBookAlert> window;

private:
    COMPONENT(MergeHandbookArea, Component);
};

// One entry of a chain's reward that shows its state: waiting, claimable behind its glow, or claimed, dimmed under
// its tick.
class MergeHandbookOneReward final : public Component {
public:
    Ref<OneRewardTip> oneRewardTip;
    Ref<Node> checkTrans;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> completeBackLight;
    Ref<Node> claimArea;

    // `state`: the area's, 0 waiting, 1 claimable, 2 claimed.
    void Init(const RewardConfig& reward, int state);
    void Refresh(int state);
    // The chain is complete: the entry springs and its glow comes on.
    void ShowRewardActiveFx();
    // The reward is claimed: it pops out, the entry dims and a second later its tick grows in.
    void PlayPickRewardAnim();
    void SetAlpha(float alpha);
    void SetCheckActive(bool shown);

protected:
    void OnDestroy() override;

private:
    RewardConfig reward;

    COMPONENT(MergeHandbookOneReward, Component);
};

// An area whose reward entries are `MergeHandbookOneReward`: the chain's completion brings them alive a second
// later (and, the first time a run, points at the claim), and the claim pops them out and ticks them.
class MergeHandbookRewardArea final : public MergeHandbookArea {
public:
    void PlayActiveAnim();
    void PlayPickRewardsAnim();

protected:
    void BuildRewards() override;
    void Refresh() override;
    void OnChainCompleted() override;
    void OnRewardClaimed() override;

private:
    std::vector<Ref<MergeHandbookOneReward>> entries;

    COMPONENT(MergeHandbookRewardArea, MergeHandbookArea);
};

// The pictures of every chain's reward (the `HandbookReward` strings of an item table), loaded through the queue
// before a book opens; `paths` keeps them for their release when it closes.
void PreloadHandbookRewards(ResQueue* queue, const std::vector<std::string>& handbookRewards,
                            std::vector<std::string>& paths);
// Lets them go as the book closes.
void ReleaseHandbookRewards(std::vector<std::string>& paths);

// What a book reads of its board's item table (`Cfg`, rows with Id, Type, Level, Icon and HandbookReward) and of the
// found states its board keeps (`States`, by id).
namespace MergeHandbookTable {

// What the book pays, each its board's run's once and noted with the run, in the frame that pays it, so that one taken
// on each of the account's two devices apart, from one copy of the save, is paid once when their copies meet: a found
// cell's coins on its first tap (by the cell), and a chain's reward once every item of it was collected (by the chain;
// false, and nothing paid, when it cannot be claimed). The chain's claim mark is set with it.
void PayCell(const MergeHandbookBook& book, int id);
bool PayChain(const MergeHandbookBook& book, int type);
// A chain completed and never claimed, which an ended board's leftovers pay: whether its reward is noted paid in the
// run that ends at `end` (claimed here, or on the other device, whose notes came with its copy), and its note, as its
// claim's would have been.
bool ChainPaid(ActivityType board, int type, int64_t end);
void NoteChainPaid(ActivityType board, int type, const std::string& reward, int64_t end);

// The items of a chain, in table order.
template <class Cfg>
std::vector<int> Ids(int type) {
    std::vector<int> ids;
    for (const auto& row : Cfg::Rows())
        if (row.Type == type) ids.push_back(row.Id);
    return ids;
}
template <auto& States>
int State(int id) {
    const int* state = States.Find(id);
    return state ? *state : 0;
}
template <class Cfg>
bool IsTop(int id) {
    const auto* row = Cfg::getVo(id);
    return row && row->Level == 1;
}
template <class Cfg>
std::string Icon(int id) {
    const auto* row = Cfg::getVo(id);
    return row ? row->Icon : std::string();
}
// Every chain's reward string.
template <class Cfg>
std::vector<std::string> Rewards() {
    std::vector<std::string> rewards;
    for (const auto& row : Cfg::Rows())
        if (!row.HandbookReward.empty()) rewards.push_back(row.HandbookReward);
    return rewards;
}

}

class MergeHandBookAlert : public BaseAlert {
public:
    std::vector<Ref<MergeHandbookArea>> areas;
    Ref<Node> mask;
    Ref<Node> hand;
    Callback<> closeCallback;

    virtual const MergeHandbookBook& Book() const = 0;
    void SetMaskActive(bool shown);
    void ShowClickGuide(bool shown, Vec3 position);
    // Scrolls the list so that the chain's area stands in view, then points at its claim button.
    void ScrollToTipsPos(int itemType);
    void OnCloseBtn() override;
    void OnEscape() override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // A waiting reward: the list scrolls to it first, under the mask (else the hand points at once).
    virtual bool ScrollsToWaitingReward() const { return false; }

private:
    Ref<MergeHandbookArea> AreaOf(int itemType) const;

    COMPONENT(MergeHandBookAlert, BaseAlert);
};
