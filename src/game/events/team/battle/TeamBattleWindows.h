// The team battle's window: the countdown, the team board of the battle group and the member board behind two
// tabs, and after the end the team's place with its reward and the claim.
#pragma once

#include "game/events/team/TeamMemberBoard.h"
#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

class ButtonEx;
class RingList;
class ResQueue;
class ScrollView;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class VariableRingList;
struct TeamData;

class TeamBattleAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamBattle/TeamBattleAlert";

    Ref<Node> _content, _midContent;
    Ref<VariableRingList> _playerList;
    Ref<RingList> _teamList;
    Ref<TeamBattlePlayerCell> _myRankItem;
    Ref<TeamBattleTeamCell> _myTeamItem;
    Ref<TxtContentTip> _rankRewardTxtTip;
    Ref<ButtonEx> _closeBtn, _helpBtn, _claimBtn, _battleBtn, _teamBtn;
    Ref<Text_Time> _cdTime;
    Ref<TextLabelEx> _txtFinished, _txtClaim, _finishedRankTxt, _finishedCoinTxt, _finishedCoinShadowTxt;
    Ref<Node> _goBottom, _goLoading, _roleRoot, _connectionLostObj, _finishedObj, _finishedCoinObj,
        _finishedNoRewardObj, _finishedCoinTran, _battleSelectedObj, _teamSelectedObj;
    Ref<ScrollView> _playerScrollRect, _teamScrollRect;
    int _scrollH = 0;
    Vec2 _midOffsetMin{0, 0};
    bool _isListDrag = false, _isTeamListDrag = false, _isPlayerListShowed = false;
    bool _isFillPlayerData = false, _isFillTeamData = false, _isGetTeamInfoSuccess = false, _isTimeEnd = false;
    bool isUpdated = false, isFirstShowMyTeamItem = false, _hasData = false, _isInTeamRank = false;
    std::optional<RewardConfigSet> _myTeamRankReward, _myTeamPlayerReward;
    std::optional<TeamBattleRankData> _myTeamBattleData;
    TeamMemberBoard::Rows board;

    static void PreLoad(ResQueue* queue);
    static void Open(int openAnimation, int showBlackBgType);
    // The team takes part: placed in this week's group, or big enough to be placed.
    static bool TeamTakesPart(const TeamData& team);
    ActivityType activityType() const override { return ActivityType::TeamBattle; }
    bool useGM() const override { return true; }

    void UpdateUI_Local(bool isForce);
    bool CheckFinish();
    void OnCloseBtn() override;
    void OnEscape() override;
    void PreClose() override;
    void OnClaimBtnClick();
    void OnHelpClick();
    void OnBattleBtnClick();
    void OnTeamBtnClick();
    void OnRankRewardClick(Ref<Node> rewardTran);
    void OnTeamRewardClick(Ref<Node> rewardTran);
    bool HasPendingReward() const { return _myTeamRankReward || _myTeamPlayerReward; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartLoading();
    void ShowLoading();
    void GetTeamInfoTimeout();
    void OnCountdownFinishCD();
    void UpdateUI();
    void UpdateBattleList();
    void UpdatePlayerList();
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void SetMyItemPos();
    void SetMyTeamItemPos();
    void SendEventOnClose();
    void CloseView();
    void CloseView_KeepBlackBg();
    void FlyTeamReward(RewardConfigSet team, std::optional<RewardConfigSet> member);
    const TeamEventMemberData* Mine() const;

    COMPONENT(TeamBattleAlert, BaseAlert);
};
