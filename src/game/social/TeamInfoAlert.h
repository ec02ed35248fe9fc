// A team's card: its badge, name, description, requirements and score, its members best first, and the way to join
// it, or, for the player's own team, to edit it and to leave it.
#pragma once

#include "engine/scene/Delay.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/BaseAlert.h"

#include <map>

class ButtonEx;
class Payload;
class RingList;
class TeamBadge;
class TextLabelEx;

class TeamInfoAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamInfoAlert";

    Ref<Node> topBg, topBg_LevelPass, content, topContent, bgRect, membersObj;
    Ref<TextLabelEx> titleTxt;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, descTxt, memberNumTxt, requiredLvTxt, teamTypeTxt, scoreTxt;
    Ref<Node> highScoreObj, mediumScoreObj, loadingObj, teamInfoObj;
    Ref<RingList> memberList;
    Ref<ButtonEx> joinBtn, leaveBtn, editBtn;

    bool isMyTeam = false;
    bool isOpenState = false;
    std::optional<TeamData> curTeamData;
    TeamRole myRole = TeamRole::None;
    std::vector<TeamMemberData> memberDatas;
    // By member id, in database form.
    std::map<std::string, TeamMemberActivityData> memberActivityDatas;
    int teamScore = 0;
    int coLeaderCount = 0;
    int beforLeaveTeamId = -1;
    bool isGetTeamInfoSuccess = false;
    bool isListDrag = false;
    Vec2 leftPos{-20, -20};
    // The team just joined, and what its chat holds, for the team tab to show at once.
    std::optional<TeamData> joinTeamData;
    std::vector<ChatMessage> joinTeamMsgList;
    std::vector<LifeRequest> joinLifeRequestlist;
    std::vector<CardRequest> joinCardRequests;

    // -1 for the player's own team. Forced reads another team afresh.
    static void Show(int teamId, bool isForce);
    void InitView(int teamId, bool isOpen, bool isForce);
    void ShowInfo(const TeamData* team);
    void UpdateOtherInfo(int teamId);
    void ShowEntryAni();
    void OnUpdateTeamInfo();
    // The edit window changed the record in place.
    void OnEditBack();
    // A profile card wrote a member's refreshed entry into this team: [player id, team id].
    void OnPlayerInfoChange(const Payload& ids);
    // The order of the card: level, then keys, then role, then name.
    static void SortMembers(std::vector<TeamMemberData>& members);

    void OnJoinBtnClick();
    void OnLeaveBtnClick();
    void OnEditBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    void BeginDragMemberList();
    void ShowTeamView();
    void ShowOtherInfo(const TeamData* team);
    void LeaveTeam();
    void OnLeaveTeam();
    void OnRefreshTeam(bool isSuccess, int teamId);
    void OnJoinTeam(bool isSuccess);
    void OnGetTeamInfo(const TeamData* team);
    void OnJoinListsRead(const std::vector<CardRequest>& cards);
    void ShowLoading(bool isShow);
    void OpenChange();

    DelayHandle joinTimeout;

    COMPONENT(TeamInfoAlert, BaseAlert);
};
