// The rank tab of the home screen: three boards, the ladder tournament, players and teams, each for the whole world
// and for the player's region. The player's own row always shows the player as now; on the ladder it stays pinned.
#pragma once

#include "engine/scene/Delay.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class RingList;
class TeamBadge;
class TextLabelEx;
class UserAvatar;

// A row of the player or the ladder board; the ladder's shows items and tier in place of level and keys.
class PlayerRankCell final : public RingCell {
public:
    static constexpr Color fontColor1 = Color::Bytes(50, 60, 70);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);
    static constexpr Color fontColor3 = Color::Bytes(170, 100, 90);
    static constexpr Color fontColor4 = Color::Bytes(50, 120, 30);

    Ref<Node> goRoot, goBg1, goBg2, medalObj, keyObj;
    Ref<Image> keyBg, keyNumBg, keyIcon;
    Ref<TextLabelEx> rankIdTxt, nameTxt, teamNameTxt, lvNumTxt, lvTxt, keyNumTxt;
    Ref<UserAvatar> userAvatar;
    Ref<ButtonEx> clickBtn, profileBtn;
    Ref<Node> opPanel, opArrowUp, opArrowDown;
    const std::vector<UserRankData>* users = nullptr;
    const std::vector<LadderRankData>* ladder = nullptr;
    bool isLocalRank = false;
    bool isMe = false;
    bool haveKey = false;
    int playEnterAnim = 0; // 1: slide in at the next redraw, then 2
    int recordBtnClickFrame = -100;
    Vec2 leftPos{-20, 0};

    void Refresh() override;
    void ResetState() override;
    void SetData(const UserRankData& row, int index);
    void SetData(const LadderRankData& row, int index);
    void ShowEntryAni(int index);
    // A tap opens the row's panel, or closes it.
    void OnPointerClick();
    void OnProfileBtnClick();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    template <class Row>
    void ShowCommon(const Row& row, int index);

    COMPONENT(PlayerRankCell, RingCell);
};

class TeamRankCell final : public RingCell {
public:
    Ref<Node> goBg1, goBg2, medalObj;
    Ref<TextLabelEx> rankIdTxt, teamNameTxt, teamMemberTxt, teamScoreTxt, teamMember, teamScore;
    Ref<TeamBadge> teamBadge;
    Ref<ButtonEx> clickBtn, viewBtn;
    Ref<Node> opPanelObj, opArrowUp, opArrowDown;
    const std::vector<TeamRankData>* teams = nullptr;
    bool isLocalRank = false;
    bool isMyTeam = false;
    int curTeamId = -1;
    int recordBtnClickFrame = -100;

    void Refresh() override;
    void ResetState() override;
    void SetData(const TeamRankData& row, int index);
    void OnPointerClick();
    void OnViewBtnClick();

protected:
    void OnStart() override;
    void OnUpdate() override;

    COMPONENT(TeamRankCell, RingCell);
};

class RankAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Rank/RankAlert";
    static constexpr int kUnlockLevel = 21;
    enum Tab { Ladder = 0, Players = 1, Teams = 2 };

    Ref<Node> content;
    Ref<ButtonEx> ladderBtn, playerBtn, teamBtn, globalBtn, localBtn;
    Ref<Node> ladderSelectObj, playerSelectObj, teamSelectObj, globalSelectObj, localSelectObj;
    Ref<Node> ladderContent, playerContent, teamContent, connectionLostObj, loadingObj;
    Ref<RingList> ladderList, playerList, teamList;
    Ref<PlayerRankCell> myLadderRankItem;
    Ref<TextLabelEx> unlockTip, ladderCdTime;

    int curSelectIdx = Players;
    bool isUnlock = false;       // every board is locked
    bool isLadderUnlock = false; // the ladder's board is locked
    bool isGlobal = true;
    bool isGetRankInfoSuccess = false;
    std::vector<LadderRankData> ladderGlobalRankDatas, ladderLocalRankDatas, curLadderRankDatas;
    std::vector<UserRankData> userGlobalRankDatas, userLocalRankDatas, curUserRankDatas;
    std::vector<TeamRankData> teamGlobalRankDatas, teamLocalRankDatas, curTeamRankDatas;
    DelayHandle timeOutCall;

    static void ShowInTab();
    void ShowInMain(bool isShow);
    void InitView();
    // Teams whose score could not be reached by their members are left out.
    static std::vector<TeamRankData> ParseTeams(const TeamRankListData& list);

    void OnLadderTabClick();
    void OnPlayerTabClick();
    void OnTeamTabClick();
    void OnGlobalBtnClick();
    void OnLocalBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SelectTab(int tab);
    void ShowBoard();
    void Request();
    void ShowLadder(const LadderRankListData& list, bool global);
    void ShowUsers(const UserRankListData& list, bool global);
    void ShowTeams(const TeamRankListData& list, bool global);
    void Bind();
    void SetTimeOut();
    void GetRankInfoTimeout();
    void ShowTimeOut();
    void ShowLocked(const std::string& tip);
    void UpdateUILayout();
    void OnTeamMemberDataToRank();

    COMPONENT(RankAlert, BaseAlert);
};
