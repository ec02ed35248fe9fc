// The key milestones of a level-pass season. The bar in the leaderboard grants every milestone passed since it last
// showed, all at once as it is set up, and then only shows them: it fills segment by segment, pops each reward out,
// and opens the upgrade window when the key level rises. The ladder window lists every milestone with its reward.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/rewards/MilestoneIconU.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

class Animator;
class ButtonEx;
class Image;
class ProgressEx;
class ScrollView;
class SingleReward;
class TextLabelEx;
class TxtContentTip;
struct LevelPassRewardVo;

// The milestone rules, from the season's collect rows (k is a key count).
namespace LevelPassCollect {
constexpr int kFirstUpgradeRank = 6, kSecondUpgradeRank = 12;
const std::vector<const LevelPassRewardVo*>& Rows();
// The milestones reached, up to the season's count of them: every one the table holds is paid and shown.
int ShowLevel(int k);
// The keys of milestone n (1..N); 0 for any other.
int Need(int n);
bool IsKeyLevelRow(const LevelPassRewardVo& row);
// 1 up to stage 1, 2 and 3 for the later stages.
int LookOf(int state);
} // namespace LevelPassCollect

class LevelPassCollectBar final : public Component {
public:
    static constexpr std::string_view kLadderKey = "Prefabs_remote/UI/LevelPass/LevelPassCollectAlert";
    static constexpr std::string_view kUpgradeKey = "Prefabs_remote/UI/LevelPass/LevelPassUpgradeAlert";
    static constexpr float kStepWait = 0.5833333f;

    Ref<Image> _progressBg, _collectImg;
    Ref<ProgressEx> _progress;
    Ref<SingleReward> _reward;
    Ref<Node> _keyReward1, _keyReward2;
    Ref<ButtonEx> _bgBtn, _rewardBtn;
    Ref<Animator> _rewardRoot;
    Ref<Node> _rewardJumpEff, _completedTxt, _completedObj;

    int _lastShowLv = 0, _curShowLv = 0;
    const LevelPassRewardVo* _curRewardVo = nullptr;
    std::optional<RewardConfigSet> _curRewardSet;
    Ref<Node> _mask;

    // Grants what the keys passed since the last showing, then shows it.
    void SetData(Ref<Node> mask);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpenLadder();
    void OnRewardBtn();
    void ShowRewardIcon(const LevelPassRewardVo& row);
    void ShowAllReached();
    void AddStep();
    void SharedStart();
    void PopRewards(const RewardConfigSet& rewards);
    void PlayRewardChange(const LevelPassRewardVo& towards);
    void RestoreRoot();
    void LevelPassUpgrade();
    void UpgradeNotBuilt();
    const LevelPassRewardVo* Target() const;
    Routine OneStep();
    Routine MultiStep(int d);

    MilestoneIconU::LoweredPivot _pivot;
    COMPONENT(LevelPassCollectBar, Component);
};

class LevelPassCollectCell final : public Component {
public:
    Ref<Node> _unlockCanvas;
    Ref<SingleReward> _reward;
    Ref<Node> _keyObj, _completeObj;
    Ref<ButtonEx> _clickBtn;
    int _idx = 0;
    int _curLv = -1;
    Ref<TxtContentTip> _txtTip;
    bool _isCompleted = false;

    void Init(Ref<TxtContentTip> txtTip) { _txtTip = std::move(txtTip); }
    void OnClick();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    COMPONENT(LevelPassCollectCell, Component);
};

class LevelPassCollectLineCell final : public Component {
public:
    Ref<Image> _normalBg, _completeBg;
    Ref<TextLabelEx> _normalTxt, _completeTxt;
    Ref<Node> _effObj;
    int _idx = 0;
    int _curLv = -1;

private:
    void OnCreate() override;
    COMPONENT(LevelPassCollectLineCell, Component);
};

class LevelPassCollectAlert final : public BaseAlert {
public:
    Ref<Node> _innerBg1, _innerBg2, _innerBg3;
    Ref<Image> _alertBg, _titleBg;
    Ref<TextLabelEx> _titleTxt;
    Ref<ButtonEx> _closeBtn;
    Ref<Node> _line;
    Ref<ScrollView> _scrollRect;
    Ref<TxtContentTip> _txtTip;
    std::vector<Ref<LevelPassCollectCell>> _rewardCells;
    std::vector<Ref<LevelPassCollectLineCell>> _lineCells;
    int _curState = -1, _curLv = -1;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    COMPONENT(LevelPassCollectAlert, BaseAlert);
};
