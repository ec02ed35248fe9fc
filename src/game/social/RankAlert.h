// The rank tab of the home screen: three boards, the ladder tournament, players and teams, each for the whole world
// and for the player's region. The player's own row always shows the player as now; on the ladder it stays pinned.
#pragma once

#include <array>
#include <optional>

#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/social/RankRows.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class LadderInfo;
class LadderRankCell;
class RewardBoxContentTip;
class RingList;
class ScrollView;
class Text_Time;
class TextLabelEx;

class RankAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Rank/RankAlert";
    static constexpr int kUnlockLevel = 21;
    static constexpr int LADDER_ITEM_HEIGHT = 200;
    static constexpr float kTimeOutSeconds = 10;
    enum Tab { Ladder = 0, Players = 1, Teams = 2 };
    enum Variant { NoneShown = -1, Global = 1, Local = 2 };

    Ref<Node> content, topContent, bgRect;
    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> ladderBtn, playerBtn, teamBtn, globalBtn, localBtn;
    Ref<Node> ladderSelectObj, playerSelectObj, teamSelectObj, globalSelectObj, localSelectObj;
    Ref<Node> ladderContent, playerContent, teamContent, connectionLostObj;
    Ref<RingList> ladderList, playerList, teamList;
    Ref<ButtonEx> ladderTopBtn, ladderBottomBtn, playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn;
    Ref<Node> ladderCdObj, ladderBottomObj, ladderInfoObj, gMRoot;
    Ref<Text_Time> ladderCdTime;
    Ref<TextLabelEx> ladderFinishedTxt, ladderClaimBtnTxt;
    Ref<ButtonEx> ladderClaimBtn;
    Ref<LadderRankCell> myLadderRankItem;
    Ref<RewardBoxContentTip> ladderRewardTip;
    Ref<TextLabelEx> unlockTip;

    int curSelectIdx = Players;
    bool isUnlock = false;       // every board is locked
    bool isLadderUnlock = false; // the ladder's board is locked
    int lastShowLadderState = NoneShown, lastShowUserState = NoneShown, lastShowTeamState = NoneShown;
    // Once a board's first rows have slid in, the rows its list makes later, as the player scrolls, come in place.
    bool ladderRowsIn = false, playerRowsIn = false;
    bool isGetRankInfoSuccess = false;
    std::vector<LadderRankData> ladderGlobalRankDatas, ladderLocalRankDatas, curLadderRankDatas;
    std::vector<UserRankData> userGlobalRankDatas, userLocalRankDatas, curUserRankDatas;
    std::vector<TeamRankData> teamGlobalRankDatas, teamLocalRankDatas, curTeamRankDatas;
    DelayHandle timeOutCall;

    void ShowInMainOnLoaded() { _isShowInMain = true; }
    void ShowInMain(bool isShow);
    void OnEscape() override;
    void UpdateUILayout();
    // Lays the tab out again, widths and all, when the screen has taken another shape since its last layout.
    void FollowScreenShape();
    int LastShowLadderState() const { return lastShowLadderState; }
    // The bottom inset of the home tabs at a design height: 184 up to 1920, 220 from 2300, in between a blend.
    static float BottomInset(float designHeight);
    // Teams whose score could not be reached by their members are left out.
    static std::vector<TeamRankData> ParseTeams(const TeamRankListData& list);
    bool IsShowingLoading() const { return _isShowLoading; }
    bool IsLadderFinished() const { return _isLadderFinished; }
    int MyLadderIdx() const { return _myLadderIdx; }

    void OnLadderTabClick();
    void OnPlayerTabClick();
    void OnTeamTabClick();
    void OnGlobalBtnClick();
    void OnLocalBtnClick();

    // The boards as the backend delivers them; a missing list shows again what is held.
    void ShowGlobalLadderRank(const LadderRankListData* list, bool isUseSaveData, bool isCache);
    void ShowLocalLadderRank(const LadderRankListData* list, bool isUseSaveData, bool isCache);
    void ShowGlobalUserRank(const UserRankListData* list, bool isUseSaveData, bool isCache);
    void ShowLocalUserRank(const UserRankListData* list, bool isUseSaveData, bool isCache);
    void ShowGlobalTeamRank(const TeamRankListData* list, bool isUseSaveData);
    void ShowLocalTeamRank(const TeamRankListData* list, bool isUseSaveData);
    // Kept for later, shown nowhere.
    void UpdateGlobalLadderRank(const LadderRankListData& list, bool isUseSaveData, bool isCache);
    void UpdateLocalLadderRank(const LadderRankListData& list, bool isUseSaveData, bool isCache);
    void UpdateGlobalUserRank(const UserRankListData& list, bool isUseSaveData, bool isCache);

    // ---- The ladder's tiers and its week's end ----

    void TryRefreshLadderProgress();
    void RefreshLadderTierProgress(int lastTierId, int curTierId);
    static void UpdateLadderTierBadge(int curTierId);
    // Grants every tier reward passed since the last grant, once.
    static void PickLadderTierRewards(int curTierId);
    void ShowLadderTierUpgrade(int lastTierId, int curTierId, int lastRewardId);
    void OnLadderClaimBtnClick();
    void RefreshNextLadderInfo();
    void PreLoadNextGlobalLadderRank(const LadderRankListData& list, bool isUseSaveData, bool isCache);
    void GetNextGlobalLadderRank(const LadderRankListData& list, bool isUseSaveData, bool isCache);
    void GetNextGlobalLadderRankFail();
    // The gift box of a rank reward row.
    static std::string RankRewardBox(int idx, bool isLocal);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    bool useGM() const override { return true; }

private:
    void InitView(bool isRestartLadder);
    void RefreshUnlockTip();
    void SelectTab(int tab);
    void ShowVariantMarks(bool global);
    void ShowOnly(Ref<Node> root);
    void ClearScrollIcons();
    void RequestLadder(bool global);
    // While every board is locked the player and team tabs show the level that opens them.
    bool ShowAllLockedTip();
    void OnVariantBtnClick(bool global);
    // The gift box's tip of a ladder row's place: its rank reward, or nothing.
    void ToggleLadderRewardTip(int index, Ref<ButtonEx> button);
    void BindRewardTip(const Ref<LadderRankCell>& cell, int index);
    void RequestUsers(bool global);
    void RequestTeams(bool global);
    void ShowLadder(bool global, const LadderRankListData* list, bool isUseSaveData, bool isCache);
    void ShowUsers(bool global, const UserRankListData* list, bool isUseSaveData, bool isCache);
    void ShowTeams(bool global, const TeamRankListData* list, bool isUseSaveData);
    void FinishShow(Ref<RingList> list, Ref<ButtonEx> top, Ref<ButtonEx> bottom);
    void RefreshLadderHeader(bool restartCountdown);
    // Once the week is over, the claim button reads "Claim" while a rank reward is due and "Continue" otherwise; the
    // player's places are known once a board of the week has been read.
    void RefreshLadderClaimLabel();
    // Only the week's count-down, or its end.
    void RefreshLadderCountdown(bool restartCountdown);
    bool LadderCacheYoung(bool global) const;
    void SetTimeOut();
    void GetRankInfoSuccess();
    void GetRankInfoTimeout();
    void ShowTimeOut();
    void ShowLoading();
    void HideLoading();
    void CheckLoading();
    void SetMyLadderItemData(bool isLocal);
    void SetMyLadderItemPos();
    void OnLadderCountdownFinish();
    void BeginDragLadderList();
    void BeginDragPlayerList();
    void BeginDragTeamList();
    void OnJoinOrLeaveTeamSuccess();
    void OnTeamMemberDataToRank();
    void OnRefreshProfile();
    void OnLanguageChange();
    void OnRemoveAds();
    void SetUIPosition();
    // The tier panel above the ladder's board, once the ladder's own view stands in its place.
    Ref<LadderInfo> TierPanel() const;
    void PresentBox(const std::string& box, const RewardConfigSet& rewards, Callback<> onClose);
    Routine LadderRankRefreshNext();
    void InitNextView_Step1();
    void InitNextView_Step2();
    void UnblockHome();

    bool _isLadderFinished = false;
    std::string _unlockTipTxt;
    bool _isShowInMain = false;
    int _myLadderIdx = -1;
    std::optional<LadderRankData> _myLadderRankData;
    Ref<ScrollView> _ladderScrollRect;
    int _ladderScrollH = 0;
    bool _isLadderFillData = false;
    bool _isLadderRestart = false;
    bool _isShowLoading = false;
    std::optional<LadderRankListData> _nextLadderRankListData;
    bool _isOffsetCached = false;
    Vec2 _contentOffsetMax{0}, _topContentAnchoredPos{0};
    std::optional<std::array<float, 5>> _templateWidths;
    Vec2 _laidOutFor{0};
    std::optional<RewardConfigSet> _claimLocalRewards;
    std::string _claimLocalBox = "RewardBox1";
    Ref<Node> _refreshGlow;
    std::optional<Vec2> _ladderBottomRest; // where the bottom panel stands when it is not dipping

    COMPONENT(RankAlert, BaseAlert);
};
