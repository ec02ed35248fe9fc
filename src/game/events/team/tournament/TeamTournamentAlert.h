// The team tournament's window: the countdown, the team's way through two decorated scenes and three bars of
// collect steps, the member board with its title headers and the board of the tournament group, and after the end
// the team's place with the claim. Since the last visit's count it replays the progress: the bars fill box by box,
// shovels fly to the own row, the own row slides up, titles rise and the doors open to the second scene.
// One class, a source file for each topic: lists, result, replay, upgrade, shovel, slide.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/team/tournament/TeamTournamentCells.h"
#include "game/events/team/tournament/TeamTournamentRows.h"
#include "game/online/TeamEventGroups.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <optional>

class BindParticle;
class ButtonEx;
class Graphic;
class Image;
class RewardBoxContentTip;
class ResQueue;
class RingList;
class ScrollView;
class TeamTournamentFirstScene;
class TeamTournamentProgress;
class TeamTournamentSecondScene;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class VariableRingList;
struct TeamData;

class TeamTournamentAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTournament/TeamTournamentAlert";
    static constexpr std::string_view kFirstScene =
        "Assets/Res/Prefabs_remote/UI/TeamTournament/TeamTournamentFirstScene";
    static constexpr std::string_view kSecondScene =
        "Assets/Res/Prefabs_remote/UI/TeamTournament/TeamTournamentSecondScene";
    static constexpr std::string_view kDecorationSet =
        "Assets/Res/Prefabs_remote/UI/TeamTournament/TeamTournamentDecorationSet";
    static constexpr float ITEM_HEIGHT = 188;
    static constexpr float PlayerSlideScaleDuration = 0.13333334f;
    static constexpr std::array<int, 6> ClaimableProgressRewardIdx{0, 1, 2, 4, 5, 6};

    struct RetiringRankHeader {
        Ref<TeamTournamentPlayerCell> Cell;
        TeamTournamentRankRows::Row Row;
        Vec3 CenterLocal{0};
    };

    Ref<Node> _content, _midContent;
    Ref<VariableRingList> _playerList;
    Ref<RingList> _teamList;
    Ref<TeamTournamentPlayerCell> _myRankItem;
    Ref<TeamTournamentTeamCell> _myTeamItem;
    Ref<RewardBoxContentTip> _rewardTip;
    Ref<TxtContentTip> _rankRewardTxtTip;
    Ref<ButtonEx> _closeBtn, _helpBtn;
    Ref<Text_Time> _cdTime;
    Ref<TextLabelEx> _txtFinished;
    Ref<ButtonEx> _claimBtn;
    Ref<Node> _goBottom;
    Ref<TextLabelEx> _txtClaim;
    Ref<Node> _goLoading, _roleRoot, _connectionLostObj, _finishedObj, _finishedCoinObj, _finishedNoRewardObj;
    // The bar, the tabs and both boards, under the scene or, once the result shows, under the result.
    Ref<Node> _boardsRoot;
    Ref<Image> _finishedRewardBox;
    Ref<ButtonEx> _finishedRewardBtn;
    Ref<TextLabelEx> _finishedRankTxt;
    Ref<ButtonEx> _battleBtn, _teamBtn;
    Ref<Node> _battleSelectedObj, _teamSelectedObj;
    std::vector<Ref<Graphic>> _graphics1, _graphics2, _graphics3;
    Ref<Node> _chefTitleBg1, _chefTitleBg2;
    Ref<TeamTournamentProgress> _progress1, _progress2, _progress3;
    Ref<Node> _bottomBg1, _bottomBg2, _bottomBg3;
    Ref<BindParticle> _shovelHitEffect;

    static void PreLoad(ResQueue* queue);
    // Opens it after its preload, as every opener does.
    static void Open(int openAnimation, int showBlackBgType);
    // The team takes part: placed in this week's group, or big enough to be placed.
    // A team of this many members or more takes part at once.
    static constexpr int kMembersToTakePart = 10;
    static bool TeamTakesPart(const TeamData& team);
    // The scene (0, 1, 2) and step of a count.
    static void GetShownSceneStep(int score, int& sceneIdx, int& stepIdx);
    ActivityType activityType() const override { return ActivityType::TeamTournament; }
    bool useGM() const override { return true; }

    void OnCloseBtn() override;
    void OnEscape() override;
    void OnHelpClick();
    void OnClaimBtnClick();
    void OnBattleBtnClick();
    void OnTeamBtnClick();
    void OnFinishedRewardClick();
    void OnRewardBoxClose();
    void PlayAutoClaimBottomAni();
    void RefreshView();
    void CloseView();
    void CloseView_KeepBlackBg();
    void ShowMemberRank(bool playSlide);
    void ShowTeamRank();
    void ScrollMyPlayerToCenter();
    void RebuildMemberRankRows();
    void HideRankTextTip();
    bool ShouldAnimateMemberRankByScore() const;
    Ref<TeamTournamentPlayerCell> GetPlayerCellForRank(int rankIndex) const;
    bool TryGetMyMemberRank(int& rankIndex, int& listScore) const;
    void ShowTxtTip(Ref<Node> go, Vec3 pos, std::string desc, DirectionType direction);
    void ShowRewardTxtTip(Ref<Node> go, Vec3 pos, RewardConfigSet rewards, std::string desc, DirectionType direction);
    bool IsProgressAnimBlockingClick() const;
    bool HasPendingReward() const { return _myTeamRankReward || _myTeamPlayerReward; }
    bool IsReplaying() const { return IsProgressAnimBlockingClick(); }
    bool IsTimeEnd() const { return _isTimeEnd; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // ---- lists (TeamTournamentAlert.cpp) ----
    void InitView();
    void OnGetTeamInfo();
    void OnGetTournamentInfo(bool success);
    void ShowLoading();
    void GetTeamInfoTimeout();
    void OnCountdownFinishCD();
    void UpdateUI();
    void UpdatePlayerList();
    void UpdateBattleList();
    void BindCell(Ref<RingCell> cell, int row);
    Vec2 GetItemSize(int row) const;
    void ApplyPlayerRowPresentation(const Ref<TeamTournamentPlayerCell>& cell, const TeamTournamentRankRows::Row& row);
    void SetMyItemPos();
    void SetMyTeamItemPos();
    void OnRankRewardClick(Ref<Node> rewardTran);
    void OnTeamRankRewardClick(Ref<Node> rewardTran, std::optional<RewardConfigSet> rewards, std::string desc);
    void ShowRankRewardTip(Ref<Node> rewardTran, const std::optional<RewardConfigSet>& rewards, bool forceDown,
                           bool forceUp);
    bool IsTeamCellCoveredFromTop(const Ref<Node>& button) const;
    void SetUIPosition();
    bool IsShowBanner() const;
    void HideBannerOnWideScreen();
    void ResumeBanner();
    void OnShowBanner(bool shown);
    void HideChefTitleOnFinish();
    bool ShouldOpenMemberRank() const;

    // ---- result (TeamTournamentAlertResult.cpp) ----
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void PlaceBoards();
    bool CheckFinish();
    void SendEventOnClose();
    void SetMainSceneForbidClick(bool block);
    void FlyTeamRankReward(RewardConfigSet reward1, std::optional<RewardConfigSet> reward2);
    static void ShowReward2AfterCardPack(RewardConfigSet reward1, std::optional<RewardConfigSet> reward2);

    // ---- replay (TeamTournamentAlertReplay.cpp) ----
    void OnPreSceneReady();
    Routine PlaySwitchAnimation();
    Routine PlayFirstSceneSwitchAnimation();
    Routine PlaySecondSceneSwitchAnimation();
    Routine PlayThirdSceneSwitchAnimation();
    Routine PlayRewardSegments(Ref<TeamTournamentProgress> progress, int targetScore, bool playScene,
                               bool deferUpgradeRank);
    void OnProgress3LoopFilled(int reached);
    void PlayRewardReachEffect(Ref<Node> rewardRect, int siblingIdx);
    static bool ProgressRewardHasCardPack(int idx);
    void MarkProgressShown();
    void SetProgressAnimClickBlock(bool block);
    void RefreshSceneGraphics(int sceneIdx);
    void RefreshBottomBg();
    void OnFirstSceneAnimDone();
    void SwitchToSecondScene(int sceneIdx);
    void PlaySecondSceneProgress(int sceneIdx);

    // ---- stage upgrade (TeamTournamentAlertUpgrade.cpp) ----
    void StartStageUpgrade(int tier);
    Routine PrepareTitleFlyTarget();
    void TrySwitchAfterFirstUpgrade();
    Routine PlayAfterFirstSceneSwitchAnimation();
    Routine PlayAfterSecondSceneSwitchAnimation();
    Routine FlushDeferredRank();
    void CaptureUpgradeBadgeFly(Ref<Node> from);
    Routine PlayUpgradeBadgeFlyToMyTitle();
    void PlayUpgradeBadgeFly(Ref<Node> to, Callback<> onComplete);
    void ClearUpgradeBadgeFly();
    void FinishUpgradeBadgeFly();

    // ---- shovels (TeamTournamentAlertShovel.cpp) ----
    void QueueShovelAndRank(Ref<TeamTournamentProgress> progress, int rawScore, bool forceImmediate);
    Routine FlyShovelAndUpdateRankAfter(RoutineHandle previous, Ref<Node> from, int addCount, int rawScore,
                                        bool immediate);
    Routine WaitMemberListReady();
    Routine FlyShovelToMyCell(Ref<Node> from, int addCount, bool immediate);
    void PlayShovelFly(Ref<Node> from, Ref<Node> to, int addCount, Callback<> onComplete);
    Ref<Node> AddShovelFlyCount(Ref<Node> shovel, int addCount);
    Ref<Node> CreateShovelFlyShadow(Ref<Node> flyRoot, Ref<Image> srcImg, Vec2 srcSize);
    void FinishShovelFly();
    void ClearShovelFly();
    void PlayShovelHitEffect(Vec3 worldPos, float scale);
    static Vec3 GetRectCenterWorld(const Ref<Node>& rect);
    void LogRankAnimMs(std::string_view step) const;
    bool ApplyMyShownScore(int rawScore);
    void RefreshMyCupNumOnly();
    void RefreshMyTitleOnly();
    void RefreshMyRankCells();
    Ref<TeamTournamentPlayerCell> GetVisibleMyPlayerCell() const;
    Ref<Node> GetMyListScoreRect() const;
    Ref<Node> GetVisibleMyScoreRect() const;
    int MyIndex() const;

    // ---- the own row's slide (TeamTournamentAlertSlide.cpp) ----
    Routine UpdateMyRankByScore(int rawScore);
    int GetMyRankIndexForCurrentScore() const;
    // The own row's index in the board's order were it to stand at `listScore`.
    int MyRankIndexAtScore(int listScore) const;
    void PlayPlayerFirstSlideToThird(Callback<> onComplete);
    void PlayPlayerSlideScale();
    void StartPlayerSlideScroll();
    void UpdatePlayerSlideFrame(float progress);
    void SettlePlayerSlideClone();
    void FinishPlayerSlide();
    void ReleasePlayerSlide();
    void ClearPlayerSlideClone();
    void InvokePlayerSlideComplete();
    void CreateRetiringRankHeaders(const TeamTournamentRankRows& before, const Ref<TeamTournamentPlayerCell>& source,
                                   const Ref<Node>& viewport);
    void ReloadPlayerRows(float contentY);
    float GetPlayerRowVisualOffset(int rowIndex) const;
    void PlaceCloneCenter(const Ref<Node>& clone, Vec3 contentPoint) const;

    Ref<ScrollView> _playerScrollRect, _teamScrollRect;
    int _scrollH = 0;
    Vec2 _midOffsetMin{0, 0};
    Vec2 _boardsOffsetMax{0, 0}; // the boards' top edge under the scene
    bool _isListDrag = false, _isPlayerListShowed = false, _isTeamListDrag = false;
    bool _isFillPlayerData = false, _isFillTeamData = false, _isLoadingRankData = false, _isTimeEnd = false;
    bool isUpdated = false, isFirstShowMyTeamItem = false, _hasData = false;
    std::optional<RewardConfigSet> _myTeamRankReward, _myTeamPlayerReward;
    // The own row lives in the list; it is found by the player's id, wherever a sort put it.
    bool _hasMyData = false;
    TeamTournamentMemberData* Mine();
    const TeamTournamentMemberData* Mine() const;
    std::vector<TeamTournamentMemberData> _teamTournamentMemberDatas;
    std::optional<TeamTournamentRankData> _myTeamTournamentData;
    int _myTeamTournamentRank = -1;
    bool _isInTeamRank = false;
    const TeamData* _myTeamData = nullptr;
    Ref<Node> _playerSlideClone;
    Tween _playerSlideTween;
    Ref<TeamTournamentPlayerCell> _playerSlideCloneCell;
    Vec3 _playerSlideBaseScale{1};
    Callback<> _playerSlideOnComplete;
    std::optional<TeamTournamentRankRows> _playerRows;
    std::optional<TeamTournamentRankTransition> _rankTransition;
    Vec3 _slideCloneStartLocal{0};
    float _slidePlayerStart = 0, _slideContentFromY = 0, _slideContentTargetY = 0;
    int _slideDestRank = 0;
    std::vector<RetiringRankHeader> _retiringRankHeaders;
    float _rankHitTime = 0, _rankHitRealtime = 0, _shovelFlyAnimStartRealtime = 0;
    Ref<Node> _shovelFlyObj;
    Tween _shovelFlyTween;
    Callback<> _shovelFlyOnComplete;
    Ref<Node> _shovelFlyShadow;
    float _memberListWaitUntil = -1;
    Ref<TeamTournamentFirstScene> _firstScene;
    Ref<TeamTournamentSecondScene> _secondScene;
    int _curSceneIdx = 0, _curStepIdx = 0, _preSceneIdx = 0, _preStepIdx = 0;
    int _preScore = 0, _curScore = 0, _openRankRawScore = 0, _shownRawScore = 0, _shovelCountFromScore = 0;
    RoutineHandle _shovelRankFlow;
    bool _pendingRankAfterShovels = false, _holdPlayerList = false;
    // The boards were drawn, out of patience, from the team record the game held.
    bool _drawnPastPatience = false;
    Ref<Node> _progressClickBlock;
    bool _hideBannerOnWide = false;
    int _shovelHitPlayId = 0;
    int _deferredRankScore = -1;
    Ref<Node> _upgradeBadgeFlyGo;
    Tween _upgradeBadgeFlyTween;
    Callback<> _upgradeBadgeFlyOnComplete;
    // The switch after the first title: both the second scene's arrival and the title window's close.
    bool _secondSceneLoadFinished = false, _upgradeClosed = false;
    bool _claimed = false;

    COMPONENT(TeamTournamentAlert, BaseAlert);
};
