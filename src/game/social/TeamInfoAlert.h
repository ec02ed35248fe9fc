// A team's card: its badge, name, description, requirements and score, its members best first, and the way to join
// it, or, for the player's own team, to edit it and to leave it.
#pragma once

#include "engine/scene/Delay.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TeamBadge;
class TextLabelEx;
class UserAvatar;

// One member of the card. A tap on another member opens what the player may do with them.
class TeamMemberInfoCell final : public Component {
public:
    Ref<UserAvatar> userAvatar;
    Ref<TextLabelEx> nameTxt, lvTxt, keyNumTxt, helpNumTxt, roleTxt, rankIdTxt;
    Ref<Node> goBg1, goBg2, roleObj, roleIcon, keyObj, helpObj, opPanel;
    Ref<ButtonEx> clickBtn, coLeaderBtn, demoteBtn, kickBtn, profileBtn;
    TeamMemberData curData;
    TeamRole curRole = TeamRole::None;
    bool isMe = false;
    bool isInMyTeam = false;
    int coLeaderCount = 0;
    Callback<> opCallback;

    void SetData(int index, const TeamMemberData& member, const TeamData& team, TeamRole viewerRole, int coLeaders,
                 const std::optional<TeamMemberActivityData>& activity);
    void OnClick();
    void OnCoLeaderBtnClick();
    void OnDemoteBtnClick();
    void OnKickBtnClick();
    void OnProfileBtnClick();
    void HidePanel();

    COMPONENT(TeamMemberInfoCell, Component);
};

class TeamInfoAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamInfoAlert";

    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, descTxt, memberNumTxt, requiredLvTxt, teamTypeTxt, scoreTxt;
    Ref<Node> highScoreObj, mediumScoreObj, loadingObj, teamInfoObj, memberList, cellTemplate;
    Ref<ButtonEx> joinBtn, leaveBtn, editBtn;

    bool isMyTeam = false;
    bool isOpenState = false;
    std::optional<TeamData> curTeamData;
    TeamRole myRole = TeamRole::None;
    std::vector<TeamMemberData> memberDatas;
    std::vector<TeamMemberActivityData> memberActivityDatas;
    int teamScore = 0;
    int coLeaderCount = 0;
    int beforLeaveTeamId = 0;
    bool isGetTeamInfoSuccess = false;

    // -1 for the player's own team. Forced reads another team afresh.
    static void Show(int teamId, bool isForce);
    void InitView(int teamId, bool isOpen, bool isForce);
    void ShowInfo(const TeamData* team);
    // The order of the card: level, then keys, then role, then name.
    static void SortMembers(std::vector<TeamMemberData>& members);
    // Whom a leaving leader hands the team to: the first co-leader, else the most levels and keys.
    static std::string Successor(const std::vector<TeamMemberData>& sorted);

    void OnJoinBtnClick();
    void OnLeaveBtnClick();
    void OnEditBtnClick();

protected:
    void OnStart() override;

private:
    void ShowOtherInfo(const TeamData* team);
    void LeaveTeam();
    void OnLeaveTeam();
    void OnRefreshTeam(bool isSuccess, int teamId);
    void OnJoinTeam(bool isSuccess);
    void OnGetTeamInfo(const TeamData* team);
    void OnUpdateTeamInfo();
    void ShowLoading(bool isShow);
    void OpenChange();

    std::vector<Ref<TeamMemberInfoCell>> cells;
    DelayHandle joinTimeout;

    COMPONENT(TeamInfoAlert, BaseAlert);
};
