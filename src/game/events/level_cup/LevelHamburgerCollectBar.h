// The hamburger cup's milestones of collected cups. The bar in its leaderboard grants every milestone reached since
// it was last shown, all at once as it shows, keeps them for the flight when the window closes, and then only shows
// them: it fills, pops each reward out and swaps to the next one. A tap on it lists every milestone.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/rewards/MilestoneIconU.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <set>
#include <vector>

class Animator;
class Image;
class ProgressEx;
class ResQueue;
class RewardBoxContentTip;
class RingList;
class SingleReward;
class TextLabelEx;
class TxtContentTip;
struct FiftyRewardVo;

class LevelHamburgerCollectBar final : public Component {
public:
    static constexpr float kStepWait = 0.5833333f;

    Ref<Node> _collectRedImg;
    Ref<ProgressEx> _progress;
    Ref<SingleReward> _reward;
    Ref<Image> _boxReward;
    Ref<ButtonEx> _bgBtn, _rewardBtn;
    Ref<Animator> _rewardRoot;
    Ref<RewardBoxContentTip> _rewardTip;
    Ref<Node> _rewardJumpEff, _completedTxt, _completedObj;
    std::string _bgPath, _boxPath;

    int _lastShowLv = 0;
    int _curShowLv = 0;
    int _addCount = 0;
    const FiftyRewardVo* _curRewardVo = nullptr;
    std::optional<RewardConfigSet> _curRewardSet;

    // Grants the milestones reached since the last showing, in the frame that notes the showing, then plays them.
    void SetData(Callback<std::string_view, bool> resLockCallback = {});
    const std::optional<RewardConfigSet>& CollectRewardCfgSet() const { return _collectRewardCfgSet; }
    bool IsPlayingMilestones() const { return bool(_moreRoutine); }
    void OnBgBtn();
    void OnRewardBtn();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetCurReward(const FiftyRewardVo& row);
    void SetRewardIcon(const FiftyRewardVo& row);
    void UpdateData(int collected, int target, const FiftyRewardVo& row);
    void ShowAddAnimation();
    // Pays milestone row `index` and keeps it for the flight; false when it was paid before.
    bool AddCollectRewards(int index, const FiftyRewardVo& row);
    void ShowCompleted();
    void ShowSegmentOf(int level, int cups);
    void SwapTo(const FiftyRewardVo& row, bool isBox);
    void PopRewards(const RewardConfigSet& rewards);
    void SettleOnTarget();
    const FiftyRewardVo* Target() const;
    Routine PlayOneFullProgress();
    Routine PlayMoreFullProgress();

    Callback<std::string_view, bool> _resLockCallback;
    std::optional<RewardConfigSet> _collectRewardCfgSet;
    std::vector<std::string> _rewardIconPaths;
    std::string _boxRewardPath;
    RoutineHandle _moreRoutine;
    MilestoneIconU::LoweredPivot _pivot;
    COMPONENT(LevelHamburgerCollectBar, Component);
};

// One milestone of the list: 1 at the bottom, the last at the top.
class LevelHamburgerCollectCell final : public RingCell, public IClickEx {
public:
    Ref<Node> UpBg, MidBg, DownBg, DoneLvBg, CompleteObj;
    Ref<Animator> UnlockObj;
    Ref<TextLabelEx> lvText;
    Ref<SingleReward> reward;
    Ref<Image> boxReward;
    Ref<ButtonEx> rewardBtn;
    Ref<Node> iconLight;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<TxtContentTip> txtTip;
    Vec2 tipDownPos{0, -80};
    Vec2 tipUpPos{0, 82};

    Callback<> clickCallback;
    Callback<const std::string&> loadCallback;
    int curLv = 0;

    void InitView();
    void InitComponent() override;
    void Refresh() override;
    void ResetState() override {}
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDestroy() override;
    bool Reached() const { return curLv <= curCollectLevel; }

    const FiftyRewardVo* curRewardVo = nullptr;
    std::optional<RewardConfigSet> curRewardSet;
    std::string boxRewardPath;
    int curCollectLevel = -1;
    bool isInited = false;
    // The single item's size in the template: a chest shrinks the item to nothing, and the list reuses its cells.
    float itemScale = -1;
    COMPONENT(LevelHamburgerCollectCell, RingCell);
};

class LevelHamburgerCollectAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCollectAlert";

    Ref<RingList> ringList;
    Ref<ButtonEx> closeBtn;

    static void PreLoad(ResQueue& queue);
    void SetData();

private:
    void OnStart() override;
    void OnDestroy() override;
    Ref<RingCell> MakeCell(Ref<Node> row);
    void ResetCells();
    void OnCellLoad(const std::string& path) { resList.insert(path); }

    std::set<std::string> resList;
    COMPONENT(LevelHamburgerCollectAlert, BaseAlert);
};
