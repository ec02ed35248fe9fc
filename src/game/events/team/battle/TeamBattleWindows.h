// The team battle's window: the countdown, the team board of the battle group and the member board behind two
// tabs, and after the end the team's place with its reward and the claim.
#pragma once

#include "game/events/team/TeamEventAlert.h"

#include <optional>

class RingList;

class TeamBattleAlert final : public TeamEventAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamBattle/TeamBattleAlert";

    Ref<VariableRingList> _playerList;
    Ref<RingList> _teamList;
    Ref<TeamBattlePlayerCell> _myRankItem;
    Ref<TeamBattleTeamCell> _myTeamItem;
    Ref<ButtonEx> _battleBtn, _teamBtn;
    Ref<TextLabelEx> _finishedRankTxt, _finishedCoinTxt, _finishedCoinShadowTxt;
    Ref<Node> _finishedObj, _finishedCoinObj, _finishedNoRewardObj, _finishedCoinTran, _battleSelectedObj,
        _teamSelectedObj;
    Ref<ScrollView> _playerScrollRect, _teamScrollRect;
    bool _isListDrag = false, _isTeamListDrag = false, _isPlayerListShowed = false;
    bool _isFillPlayerData = false, _isFillTeamData = false;
    bool isFirstShowMyTeamItem = false, _isInTeamRank = false;
    std::optional<RewardConfigSet> _myTeamRankReward, _myTeamPlayerReward;
    std::optional<TeamBattleRankData> _myTeamBattleData;

    static void PreLoad(ResQueue* queue);
    static void Open(int openAnimation, int showBlackBgType);
    // The team takes part: placed in this week's group, or big enough to be placed.
    // A team of this many members or more takes part at once.
    static constexpr int kMembersToTakePart = 10;
    static bool TeamTakesPart(const TeamData& team);
    ActivityType activityType() const override { return ActivityType::TeamBattle; }

    bool CheckFinish();
    void OnCloseBtn() override;
    void OnClaimBtnClick();
    void OnHelpClick();
    void OnBattleBtnClick();
    void OnTeamBtnClick();
    void OnTeamRewardClick(Ref<Node> rewardTran);
    bool HasPendingReward() const { return _myTeamRankReward || _myTeamPlayerReward; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void CheckEvent(bool isFinished) const override;
    std::string_view RoleTemplate() const override;
    std::string_view MemberRewardText() const override { return "2005207"; }
    void UpdateUI() override;

private:
    void StartLoading();
    void ShowLoading();
    void RedrawFromWhatCame();
    void GetTeamInfoTimeout();
    void OnCountdownFinishCD();
    void UpdateBattleList();
    void UpdatePlayerList();
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void SetMyItemPos();
    void SetMyTeamItemPos();
    void SendEventOnClose();
    void FlyTeamReward(RewardConfigSet team, std::optional<RewardConfigSet> member);

    COMPONENT(TeamBattleAlert, TeamEventAlert);
};
