// The team treasure's windows: the main window (the team's total against its third chest, the bar with the three
// chests, the member board, the claim after the end), a chest of its bar, and the start window.
#pragma once

#include "engine/scene/Routine.h"
#include "game/events/team/TeamEventAlert.h"

#include <optional>

class ChangeSprite;
class CanvasGroup;
class ProgressEx;
class RewardBoxContentTip;
class TeamBadge;
class TeamTreasureAlert;
struct TeamTreasureRewardVo;

namespace TeamTreasureRules {
// The bit of the treasure's reward mask for chest `index` (0 to 2), and the one that marks the rank reward granted.
inline int ChestBit(int index) { return 1 << (index + 1); }
inline constexpr int kRankRewardBit = 1 << 4;
// The bar's value for a total against the three thresholds: the chests stand at 17 %, 55 % and 97 % of the bar.
int GetDisplayValue(int curScore, int s1, int s2, int s3);
// The player's rank reward of the finished week, once: granted and marked in one save. Empty when none is due.
std::optional<RewardConfigSet> GrantRankReward(const RewardConfigSet* reward);
}

class TeamTreasureRewardBox final : public Component {
public:
    Ref<ChangeSprite> _boxImg; // 0 closed, 1 open
    Ref<Node> _completeObj, _targetObj;
    Ref<TextLabelEx> _targetNumTxt;
    Ref<ButtonEx> _openBtn, _rewardBtn;
    Ref<CanvasGroup> _openEff;
    Ref<Node> _claimEff;
    int _idx = -1;
    bool _isNoContribution = false, _isCanOpen = false, _isClaimed = false;
    bool _isTimeEnd = false, _isFinished = false, _isNotAllowed = false;
    const TeamTreasureRewardVo* _rewardVo = nullptr;
    RewardConfigSet _rewardCfg;
    Callback<int, Ref<Node>> _onRewardBtnCallback;
    Ref<TeamTreasureAlert> _mainAlert;
    std::optional<RewardConfigSet> _rankRewards;

    void Init(Ref<TeamTreasureAlert> mainAlert, int idx, int totalScore, bool isTimeEnd, bool isFinished,
              std::optional<RewardConfigSet> rankReward, Callback<int, Ref<Node>> onRewardBtnCallback);
    bool HasReward() const;
    bool ClaimReward();
    int GetRewardCount() const { return _rewardCfg.Count(); }
    void PlayAni();
    void OnRewardBtnClick();
    void OnOpenBtnClick();
    const RewardConfigSet& RewardCfg() const { return _rewardCfg; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkTaken();
    void Draw();
    Routine OpenRewardBox(RewardConfigSet rewardCfg);
    std::vector<std::string> loadedPaths;
    void OnDestroy() override;

    COMPONENT(TeamTreasureRewardBox, Component);
};

class TeamTreasureAlert final : public TeamEventAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTreasure/TeamTreasureAlert";

    Ref<VariableRingList> _scrollList;
    Ref<TeamTreasureRankCell> _myRankItem;
    Ref<RewardBoxContentTip> _rewardTip;
    Ref<TeamBadge> _teamBadge;
    Ref<TextLabelEx> _teamNameTxt, _teamTreasureScoreTxt, _teamTreasureCompleteTxt, _rewardDescTxt;
    Ref<Node> _rewardProgressObj, _rewardProgressGrayObj;
    Ref<ProgressEx> _scoreProgress, _scoreProgressGray;
    Ref<TeamTreasureRewardBox> _rewardObj1, _rewardObj2, _rewardObj3;
    Ref<TeamTreasureRewardBox> _rewardGrayObj1, _rewardGrayObj2, _rewardGrayObj3;
    Ref<ScrollView> _scrollRect;
    bool _isListDrag = false, _isFillData = false;
    bool _isFinished = false, _isNotAllowed = false, _isAllChestClaimed = false;
    int _totalScore = 0;
    bool isFirstShowMyItem = false;
    int _progressScore1 = -1, _progressScore2 = -1, _progressScore3 = -1;
    std::optional<RewardConfigSet> _myReward;
    const TeamTreasureRewardVo* _myVo = nullptr;
    std::vector<const TeamTreasureRewardVo*> _teamTreasureRewards;

    static void PreLoad(ResQueue* queue);
    // Opens it the way every opener does: its assets queued first.
    static void Open(int openAnimation, int showBlackBgType);
    ActivityType activityType() const override { return ActivityType::TeamTreasure; }

    bool CheckFinish();
    void PlayAutoClaimBottomAni();
    void OnRewardBoxClose();
    void OnRewardBtnClick(int idx, Ref<Node> rewardTran);
    void OnCloseBtn() override;
    void OnClaimBtnClick();
    void OnHelpClick();
    // The rank reward the player is due after the end and has not had yet.
    bool HasPendingRankReward() const { return _myReward.has_value(); }
    const std::vector<TeamEventMemberData>& TeamTreasureMemberDatas() const { return board.rows; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void CheckEvent(bool isFinished) const override;
    std::string_view RoleTemplate() const override;
    std::string_view MemberRewardText() const override { return "2005115"; }
    void UpdateUI() override;

private:
    std::array<Ref<TeamTreasureRewardBox>, 3> Chests(bool isGray) const;
    void UpdateLastUI();
    void ShowCurState(bool isGray);
    Routine PlayCurStateAni(bool isGray, int lastScore);
    Routine ClaimRewards();
    void SetProgressData(bool isGray, int curScore);
    void SetProgressAni(bool isGray, int curScore);
    void ShowTotal(int total);
    void SetUpChests(bool isGray, int total, bool withRank);
    void UpdateFinish();
    void UpdateFinishShow();
    void FillBoard();
    void SetMyItemPos();
    // `came`: the answer brought the team's record.
    void OnGetTeamInfo(bool came);
    void ShowLoading();
    void GetTeamInfoTimeout();
    void OnCountdownFinishCD();
    void SendFinishEvent();
    bool IsGray() const;
    std::optional<RewardConfigSet> OwnRankReward() const;
    RoutineHandle claimRoutine;

    COMPONENT(TeamTreasureAlert, TeamEventAlert);
};
