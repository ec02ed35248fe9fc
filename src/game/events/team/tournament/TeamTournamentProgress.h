// The team tournament's collect bars and their reward boxes. Three bars, one a stage: four boxes for the steps of
// stage 1, four for stage 2, and one for the last step that is paid again every so many items.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/resources/AutoUnloadRes.h"

#include <optional>

class ButtonEx;
class Image;
class ProgressEx;
class TextLabelEx;
struct TeamTournamentRewardVo;

using TournamentTipCallback = Callback<Ref<Node>, Vec3, std::string, DirectionType>;
using TournamentRewardTipCallback = Callback<Ref<Node>, Vec3, RewardConfigSet, std::string, DirectionType>;

class TeamTournamentRewardBox final : public ResAutoUnloadComponent {
public:
    Ref<Image> _boxImg;
    Ref<Node> _completeObj, _targetObj;
    Ref<TextLabelEx> _targetNumTxt;
    Ref<ButtonEx> _rewardBtn;
    int _idx = -1;
    bool _isClaimed = false, _isTimeEnd = false, _isFinished = false;
    const TeamTournamentRewardVo* _rewardVo = nullptr;
    std::optional<RewardConfigSet> _rewardCfg;
    TournamentTipCallback _onShowTxtTip;
    TournamentRewardTipCallback _onShowRewardTxtTip;

    void Init(int idx, bool isTimeEnd, bool isFinished, const RewardConfigSet* rankReward,
              TournamentTipCallback showTxtTip, TournamentRewardTipCallback showRewardTxtTip);
    // Opens the box: grants its reward, then shows a card pack when it holds one. onComplete hears whether a card
    // pack window was closed normally.
    void CliamReward(Callback<bool> onComplete);
    Ref<Node> GetShovelRect() const;
    // Boxes 3 and 7 end a stage and name the title reached there.
    bool IsLastTier() const { return _idx == 3 || _idx == 7; }
    bool HasReward() const;
    int GetRewardCount() const { return _rewardCfg ? _rewardCfg->Count() : 0; }
    const std::optional<RewardConfigSet>& RewardCfg() const { return _rewardCfg; }
    static bool ContainsCardPack(const std::string& rewardStr);
    void OnRewardBtnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine OpenRoutine(Callback<bool> onComplete);
    void ShowCardPackThenComplete(RewardConfigSet rewards, Callback<bool> onComplete);

    COMPONENT(TeamTournamentRewardBox, ResAutoUnloadComponent);
};

class TeamTournamentProgress final : public Component {
public:
    static constexpr float STAGE_RATIO_1 = 0.23f;
    static constexpr float STAGE_RATIO_2 = 0.5f;
    static constexpr float STAGE_RATIO_3 = 0.77f;
    static constexpr float STAGE_RATIO_4 = 1.0f;
    static constexpr int STAGE_VIRTUAL_MAX = 1000;

    Ref<ProgressEx> _progress;
    Ref<TeamTournamentRewardBox> _rewardBox1, _rewardBox2, _rewardBox3, _rewardBox4;
    Ref<TextLabelEx> _descTxt;
    Ref<ButtonEx> _collectItemBtn;
    int _level = 1;
    int _score = 1;
    int _rewardIdx = 0;
    int _loopOrigin = 0;
    TournamentTipCallback _onShowTxtTip;

    // An initScore below 0 stands for the player's own count.
    void Init(int level, TournamentTipCallback showTxtTip, TournamentRewardTipCallback showRewardTxtTip, int initScore);
    int GetNextRewardScore();
    int PlayAnimationToNext(int targetScore, float duration, Callback<> onComplete);
    void PlayAnimationTo(int targetScore, float duration, Callback<> onComplete);
    void PlayRewardAni(Callback<bool> onComplete);
    // Each filled loop is saved as shown and reported to onLoopFilled.
    Routine PlayLoopSegments(int targetScore, float duration, Callback<int> onLoopFilled);
    Ref<Node> GetRewardRect(int idx) const;
    Ref<Node> GetClaimedShovelRect() const;
    Ref<Node> CollectItemRect() const;
    void Kill();
    int Level() const { return _level; }

    // Where a count stands on a stage's bar: the four thresholds sit at 23, 50, 77 and 100 % of it, whatever their
    // counts, and the second bar starts empty at the end of stage 1 (stage1Base).
    static float GetStagedFillRatio(int curCount, int t1, int t2, int t3, int t4, int stage1Base);
    static int StagedValue(float ratio);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<TeamTournamentRewardBox> GetRewardBox(int idx) const;
    void TweenProgress(int target, float duration, Callback<> onComplete);
    void SetStagedProgress(int curCount, int idx1, int idx2, int idx3, int idx4);
    float RatioOf(int count) const;
    void RefreshDescTxt(int remainCount, const std::string& titleKey);
    static void SaveShownScore(int shown);
    void OnCollectItemClick();

    COMPONENT(TeamTournamentProgress, Component);
};
