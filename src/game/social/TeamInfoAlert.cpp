#include "game/social/TeamInfoAlert.h"

#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivityType.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/launch/FirebaseMgr.h"
#include "game/launch/GameMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamMemberAlerts.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamMemberInfoCell, REQUIRED(userAvatar), REQUIRED(nameTxt), REQUIRED(lvTxt), REQUIRED(keyNumTxt),
       REQUIRED(helpNumTxt), REQUIRED(roleTxt), REQUIRED(rankIdTxt), REQUIRED(goBg1), REQUIRED(goBg2),
       REQUIRED(roleObj), REQUIRED(roleIcon), REQUIRED(keyObj), REQUIRED(helpObj), REQUIRED(opPanel),
       REQUIRED(clickBtn), REQUIRED(coLeaderBtn), REQUIRED(demoteBtn), REQUIRED(kickBtn), REQUIRED(profileBtn));
FIELDS(TeamInfoAlert, REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(descTxt), REQUIRED(memberNumTxt),
       REQUIRED(requiredLvTxt), REQUIRED(teamTypeTxt), REQUIRED(scoreTxt), REQUIRED(highScoreObj),
       REQUIRED(mediumScoreObj), REQUIRED(loadingObj), REQUIRED(teamInfoObj), REQUIRED(memberList),
       REQUIRED(cellTemplate), REQUIRED(joinBtn), REQUIRED(leaveBtn), REQUIRED(editBtn));

using TeamText::kBadCharacterTip;
using TeamText::Tip;

namespace {

constexpr float kJoinPatience = 10;
constexpr int kMaxCoLeaders = 3;

ActivityInfo EventOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

void ResetWeeklyHelpsWhenStale() {
    const int64_t now = TimeU::Now();
    const int64_t last = PlayerData::HelpsMadeTime();
    if (now >= last + 7 * TimeU::kMsPerDay || (last < now && TimeU::IsBeforeLastFriday(last)))
        PlayerData::SetHelpsMadeWeeklyCount(0);
}

}

// ---- one member ----

void TeamMemberInfoCell::SetData(int index, const TeamMemberData& member, const TeamData& team, TeamRole viewerRole,
                                 int coLeaders, const std::optional<TeamMemberActivityData>& activity) {
    curData = member;
    curRole = viewerRole;
    coLeaderCount = coLeaders;
    isInMyTeam = team.id == PlayerData::GetTeamData().TeamId;
    isMe = TeamText::IsOwnId(member.id);
    rankIdTxt->SetTextStr(std::to_string(index + 1));
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    userAvatar->Init(member.headIconId, member.headBorderId, 0, -99);
    TeamText::ShowPlain(nameTxt, TeamText::NameOr(member.name));
    lvTxt->SetTextStr(std::to_string(std::min(member.lv, GameMgr::maxLevelId_real() + 1)));
    helpObj->SetActive(isInMyTeam);
    int helps = isMe ? PlayerData::HelpsMadeWeeklyCount() : member.helps;
    if (!isMe && !team.memberDatas.empty() && (!activity || TimeU::IsBeforeLastFriday(activity->ActivityTime)))
        helps = 0;
    helpNumTxt->SetTextStr(std::to_string(helps));
    roleObj->SetActive(member.role != TeamRole::None);
    roleIcon->SetActive(member.role == TeamRole::Leader);
    roleTxt->SetTextId(member.role == TeamRole::Leader ? "2004558" : "2004559");
    keyObj->SetActive(member.key >= 1 && member.lv >= GameMgr::maxLevelId_real() + 1);
    keyNumTxt->SetTextStr(std::to_string(member.key));
    // What the buttons offer; the backend checks the role whatever they show.
    const bool leader = viewerRole == TeamRole::Leader;
    const bool manages = isInMyTeam && (leader || (viewerRole == TeamRole::CoLeader && member.role == TeamRole::None));
    coLeaderBtn->node->SetActive(isInMyTeam && leader && member.role == TeamRole::None);
    demoteBtn->node->SetActive(isInMyTeam && leader && member.role == TeamRole::CoLeader);
    kickBtn->node->SetActive(manages);
    opPanel->SetActive(false);
}

void TeamMemberInfoCell::OnClick() {
    if (isMe) return OnProfileBtnClick();
    if (opPanel->ActiveSelf()) return HidePanel();
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    opPanel->SetLocalScale(0);
    opPanel->SetActive(true);
    Tween::Scale(opPanel, 1, 0.2f).SetEase(Ease::OutBack);
}

void TeamMemberInfoCell::HidePanel() { opPanel->SetActive(false); }

void TeamMemberInfoCell::OnCoLeaderBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel();
    const TeamData* own = FirebaseDbMgr::myTeamData();
    if ((own ? own->GetCoLeaderCount() : coLeaderCount) >= kMaxCoLeaders) return Tip("2004568");
    ShowMemberOp<TeamCoLeaderAlert>(curData, opCallback);
}

void TeamMemberInfoCell::OnDemoteBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel();
    ShowMemberOp<TeamDemoteAlert>(curData, opCallback);
}

void TeamMemberInfoCell::OnKickBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel();
    ShowMemberOp<TeamKickOutAlert>(curData, opCallback);
}

void TeamMemberInfoCell::OnProfileBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel();
    if (isMe) return PlayerProfileAlert::Show(1, 1);
    EventMgr::RuvEvent2("Team", "K2", "View");
    PlayerProfileAlert::Show({.playerId = curData.id,
                              .playerName = curData.name,
                              .headIconId = curData.headIconId,
                              .boardId = curData.headBorderId,
                              .nameStyleId = curData.nameStyleId,
                              .badgeId = curData.badgeId,
                              .lv = curData.lv,
                              .key = curData.key,
                              .hasPlayerData = true});
}

// ---- the card ----

void TeamInfoAlert::Show(int teamId, bool isForce) {
    UIMgr::Instance()->ShowAlert<TeamInfoAlert>(
        kKey, Unowned([teamId, isForce](Ref<TeamInfoAlert> card) { card->InitView(teamId, true, isForce); }),
        {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamInfoAlert::OnStart() {
    BaseAlert::OnStart();
    joinBtn->OnClick({this, &TeamInfoAlert::OnJoinBtnClick});
    leaveBtn->OnClick({this, &TeamInfoAlert::OnLeaveBtnClick});
    editBtn->OnClick({this, &TeamInfoAlert::OnEditBtnClick});
    cellTemplate->SetActive(false);
}

void TeamInfoAlert::ShowLoading(bool isShow) { loadingObj->SetActive(isShow); }

void TeamInfoAlert::InitView(int teamId, bool isOpen, bool isForce) {
    const int own = PlayerData::GetTeamData().TeamId;
    isMyTeam = teamId < 1 || teamId == own;
    isOpenState = isOpen;
    if (isMyTeam && FirebaseDbMgr::myTeamData()) return ShowInfo(FirebaseDbMgr::myTeamData());
    // The player's own team is asked for by its number, not by the -1 that stands for it.
    const int asked = isMyTeam ? own : teamId;
    ShowLoading(true);
    if (!isForce)
        if (const TeamData* cached = FirebaseDbMgr::teamAndPlayerInfoData().GetTeamData(asked, false)) {
            const TeamData copy = *cached;
            return ShowOtherInfo(&copy);
        }
    TeamHelper::GetTeamInfo(asked, {this, &TeamInfoAlert::ShowOtherInfo}, {});
}

void TeamInfoAlert::ShowOtherInfo(const TeamData* team) {
    if (team) FirebaseDbMgr::teamAndPlayerInfoData().SetTeamData(*team);
    ShowInfo(team);
}

void TeamInfoAlert::SortMembers(std::vector<TeamMemberData>& members) {
    std::ranges::stable_sort(members, [](const TeamMemberData& a, const TeamMemberData& b) {
        if (a.lv != b.lv) return a.lv > b.lv;
        if (a.key != b.key) return a.key > b.key;
        if (a.role != b.role) return int(a.role) < int(b.role);
        return a.name < b.name;
    });
}

std::string TeamInfoAlert::Successor(const std::vector<TeamMemberData>& sorted) {
    const TeamMemberData* best = nullptr;
    for (const TeamMemberData& member : sorted) {
        if (TeamText::IsOwnId(member.id)) continue;
        if (member.role == TeamRole::CoLeader) return member.id;
        if (!best || member.lv + member.key > best->lv + best->key) best = &member;
    }
    return best ? best->id : "";
}

void TeamInfoAlert::ShowInfo(const TeamData* team) {
    if (!team) {
        OnCloseBtn();
        return Tip("2015003");
    }
    curTeamData = *team;
    ShowLoading(false);
    if (isMyTeam) ResetWeeklyHelpsWhenStale();
    memberDatas.clear();
    memberActivityDatas.clear();
    teamScore = 0;
    coLeaderCount = 0;
    for (const auto& [key, text] : team->memberDatas) memberActivityDatas.emplace_back(key, text);
    const std::string self = PlayerData::GetAccountId_DB();
    for (const auto& [key, wire] : team->members) {
        TeamMemberData member(key, wire);
        if (member.id == self) {
            myRole = member.role;
            member.TakePlayersState();
            member.helps = PlayerData::HelpsMadeWeeklyCount();
        }
        if (member.role == TeamRole::CoLeader) ++coLeaderCount;
        teamScore += member.lv + member.key;
        memberDatas.push_back(member);
    }
    SortMembers(memberDatas);
    leaveBtn->node->SetActive(isMyTeam);
    editBtn->node->SetActive(isMyTeam && myRole != TeamRole::None);
    joinBtn->node->SetActive(!isMyTeam);
    TeamText::ShowPlain(teamNameTxt, team->name);
    TeamText::ShowPlain(descTxt, team->desc);
    memberNumTxt->SetTextStr(std::to_string(team->members.size()) + "/50");
    requiredLvTxt->SetTextStr(std::to_string(team->requireLv));
    teamTypeTxt->SetTextId(team->teamType == 1 ? "2004529" : "2004530");
    scoreTxt->SetTextStr(std::to_string(teamScore));
    teamBadge->Init(team->badge);
    const int lastWeek = TimeU::IsBeforeLastFriday(team->lastTeamActivityScoreTime) ? team->teamActivityScore
                                                                                    : team->lastTeamActivityScore;
    highScoreObj->SetActive(lastWeek > 999);
    mediumScoreObj->SetActive(lastWeek < 1000);

    for (const Ref<TeamMemberInfoCell>& cell : cells) cell->node->SetActive(false);
    for (size_t i = 0; i < memberDatas.size(); ++i) {
        if (i == cells.size()) {
            const Ref<TeamMemberInfoCell> cell =
                Instantiate(cellTemplate, cellTemplate->Parent())->GetComponent<TeamMemberInfoCell>();
            cell->clickBtn->OnClick({cell.Get(), &TeamMemberInfoCell::OnClick});
            cell->coLeaderBtn->OnClick({cell.Get(), &TeamMemberInfoCell::OnCoLeaderBtnClick});
            cell->demoteBtn->OnClick({cell.Get(), &TeamMemberInfoCell::OnDemoteBtnClick});
            cell->kickBtn->OnClick({cell.Get(), &TeamMemberInfoCell::OnKickBtnClick});
            cell->profileBtn->OnClick({cell.Get(), &TeamMemberInfoCell::OnProfileBtnClick});
            cells.push_back(cell);
        }
        const TeamMemberData& member = memberDatas[i];
        std::optional<TeamMemberActivityData> activity;
        for (const TeamMemberActivityData& each : memberActivityDatas)
            if (PlayerData::GetAccountId_DB(each.Id) == member.id) activity = each;
        cells[i]->node->SetActive(true);
        cells[i]->opCallback = {this, &TeamInfoAlert::OnUpdateTeamInfo};
        cells[i]->SetData(int(i), member, *team, myRole, coLeaderCount, activity);
    }
}

void TeamInfoAlert::OnUpdateTeamInfo() {
    if (isMyTeam) return ShowInfo(FirebaseDbMgr::myTeamData());
    InitView(curTeamData ? curTeamData->id : -1, false, true);
}

// ---- leaving ----

void TeamInfoAlert::OnLeaveBtnClick() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    std::string warning;
    if (EventOf(ActivityType::TeamTreasure).State > 0 && own.TreasureScore > 0 && own.TreasureRewardMask != 0)
        warning = "2005111";
    else if (EventOf(ActivityType::TeamBattle).State > 0 && own.BattleState > 0)
        warning = "2005206";
    else if (EventOf(ActivityType::TeamTournament).State > 0 && !ActivityMgr::IsTeamTournamentForceClosed() &&
             own.TournamentState > 0)
        warning = "2005506";
    const std::string shown = warning.empty() ? "2004542" : warning;
    UIMgr::Instance()->ShowAlert<TeamQuitAlert>(
        TeamQuitAlert::kKey,
        {this, [this, shown](Ref<TeamQuitAlert> quit) { quit->Init(shown, {this, &TeamInfoAlert::LeaveTeam}); }},
        {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamInfoAlert::LeaveTeam() {
    if (!FirebaseMgr::IsFirestoreReady()) return Tip("2020012");
    ShowLoading(true);
    beforLeaveTeamId = PlayerData::GetTeamData().TeamId;
    TeamHelper::LeaveTeam({this, &TeamInfoAlert::OnLeaveTeam});
}

void TeamInfoAlert::OnLeaveTeam() {
    ShowLoading(false);
    EventMgr::RuvEvent2("Team", "K1", "Leave");
    if (myRole == TeamRole::Leader)
        if (const std::string next = Successor(memberDatas); !next.empty())
            TeamHelper::CoLeader(next, beforLeaveTeamId, TeamRole::Leader, {}, {});
    ObserverMgr::notifyObserver("Team_JoinOrLeave");
    OnCloseBtn();
}

void TeamInfoAlert::OnEditBtnClick() {
    UIMgr::Instance()->ShowAlert<TeamEditAlert>(
        TeamEditAlert::kKey,
        {this, [this](Ref<TeamEditAlert> edit) { edit->InitView({this, &TeamInfoAlert::OnUpdateTeamInfo}); }},
        {.openAnimation = 1, .showBlackBgType = 1});
}

// ---- joining ----

void TeamInfoAlert::OnJoinBtnClick() {
    if (!curTeamData) return;
    const TeamData& team = *curTeamData;
    if (PlayerData::MaxUnlockLevelId() < team.requireLv || PlayerData::GetLevelPassData().KeyCount < team.requireKey)
        return Tip("2004576");
    if (team.members.size() > 49) return Tip("2004577");
    if (PlayerData::GetTeamData().TeamId < 1)
        return TeamHelper::GetUserTeamData_DB({this, &TeamInfoAlert::OnRefreshTeam}, "");
    if (team.teamType > 0) return OpenChange();
    Tip("2004546");
}

void TeamInfoAlert::OpenChange() {
    const TeamData team = *curTeamData;
    UIMgr::Instance()->ShowAlert<TeamChangeAlert>(TeamChangeAlert::kKey,
                                                  {this,
                                                   [this, team](Ref<TeamChangeAlert> change) {
                                                       change->InitView(team, {this, &TeamInfoAlert::ShowLoading},
                                                                        {this, &TeamInfoAlert::OnJoinTeam});
                                                   }},
                                                  {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamInfoAlert::OnRefreshTeam(bool, int) {
    if (!curTeamData) return;
    if (PlayerData::GetTeamData().TeamId < 1) {
        if (curTeamData->teamType >= 1) ShowLoading(true);
        const TeamData team = *curTeamData;
        return TeamHelper::JoinTeam(&team, {this, &TeamInfoAlert::OnJoinTeam});
    }
    if (curTeamData->teamType < 1) return Tip("2004546");
    OpenChange();
}

void TeamInfoAlert::OnJoinTeam(bool isSuccess) {
    if (!isSuccess) return ShowLoading(false);
    isGetTeamInfoSuccess = false;
    TeamHelper::GetTeamInfo(PlayerData::GetTeamData().TeamId, {this, &TeamInfoAlert::OnGetTeamInfo}, {});
    joinTimeout.Cancel();
    joinTimeout = Delay(node, kJoinPatience, {this, [this] {
                                                  if (!isGetTeamInfoSuccess) ShowLoading(false);
                                              }});
}

void TeamInfoAlert::OnGetTeamInfo(const TeamData* team) {
    if (!team || DeviceU::IsNoInternet()) return ShowLoading(false);
    isGetTeamInfoSuccess = true;
    const std::string previous = PlayerData::GetAccountOldId_DB();
    if (!previous.empty() && team->members.contains(previous)) TeamHelper::UpdateTeamAfterChangeAccount({});
    ObserverMgr::notifyObserver("Team_JoinOrLeave");
    OnCloseBtn();
    if (const Ref<MainScene> home = MainScene::Instance())
        if (home->mainSceneBottomUI) home->mainSceneBottomUI->OnTeamBtnClick();
}
