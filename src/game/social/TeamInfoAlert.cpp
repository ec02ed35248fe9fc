/*
 * Shows one team's card, with its members, scores and the buttons to join, leave or edit it.
 * InitView decides whether the team is the player's own and finds its record in memory, in the
 * cache or in the backend; ShowInfo then copies the record into curTeamData and draws everything
 * from it. Later answers and button presses work on that copy, so they test that it is still
 * there. Joining is a chain of requests that reads the new team, its chat and its request lists in
 * turn before the card closes and the team tab opens.
 */
#include "game/social/TeamInfoAlert.h"

#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamMemberAlerts.h"
#include "game/social/TeamMemberInfoCell.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The methods below use the required members without a test. titleTxt and the three layout
// rectangles that are left out may be null, so each use of them is guarded, and new code has to do
// the same.
FIELDS(TeamInfoAlert, REQUIRED(topBg), REQUIRED(topBg_LevelPass), OPTIONAL(titleTxt),
       LEFT_OUT(content, "the team card is a framed window that the screen fit centres: it keeps its width and stays "
                         "clear of a notch without layout rectangles"),
       LEFT_OUT(topContent, "the team card is a framed window that the screen fit centres: it keeps its width and "
                            "stays clear of a notch without layout rectangles"),
       LEFT_OUT(bgRect, "the team card is a framed window that the screen fit centres: it keeps its width and stays "
                        "clear of a notch without layout rectangles"),
       OPTIONAL(membersObj), REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(descTxt), REQUIRED(memberNumTxt),
       REQUIRED(requiredLvTxt), REQUIRED(teamTypeTxt), REQUIRED(scoreTxt), REQUIRED(highScoreObj),
       REQUIRED(mediumScoreObj), REQUIRED(loadingObj), REQUIRED(teamInfoObj), REQUIRED(memberList), REQUIRED(joinBtn),
       REQUIRED(leaveBtn), REQUIRED(editBtn));

using TeamText::kBadCharacterTip;
using TeamText::Tip;

namespace {

// How long the loading sign may stay up after a join while the new team's record has not arrived.
constexpr float kJoinPatience = 10;

ActivityInfo EventOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

// Sets the weekly count to 0 once the last help is seven days old or lies before the last Friday.
// Help given on a Wednesday is only three days old on Saturday, but a Friday has passed between,
// so the second test clears it. A last time ahead of the clock passes neither test and the count
// stays.
void ResetWeeklyHelpsWhenStale() {
    const int64_t now = TimeU::Now();
    const int64_t last = PlayerData::HelpsMadeTime();
    if (now >= last + 7 * TimeU::kMsPerDay || (last < now && TimeU::IsBeforeLastFriday(last)))
        PlayerData::SetHelpsMadeWeeklyCount(0);
}

}

// ---- the card ----

void TeamInfoAlert::Show(int teamId, bool isForce) {
    UIMgr::Instance()->ShowAlert<TeamInfoAlert>(
        kKey, Unowned([teamId, isForce](Ref<TeamInfoAlert> card) { card->InitView(teamId, true, isForce); }),
        {.openAnimation = 0, .showBlackBgType = 1}); // the team's panel slides in instead of the window popping
}

void TeamInfoAlert::OnStart() {
    BaseAlert::OnStart();
    ActivityMgr::InitTeamTournamentRewards();
    // Exactly one of the two backgrounds is shown, and the title's outline below follows the same
    // flag.
    topBg->SetActive(!GameMgr::IsInLevelPass);
    topBg_LevelPass->SetActive(GameMgr::IsInLevelPass);
    if (titleTxt)
        titleTxt->SetOutlineColorType(GameMgr::IsInLevelPass ? LabelColorType::Outline12_AlertTitleOutline_Hard
                                                             : LabelColorType::Outline2_AlertText_Normal);
    SetUIPosition();
    joinBtn->OnClick({this, &TeamInfoAlert::OnJoinBtnClick});
    leaveBtn->OnClick({this, &TeamInfoAlert::OnLeaveBtnClick});
    editBtn->OnClick({this, &TeamInfoAlert::OnEditBtnClick});
    // Registered with the same object and method that OnDestroy removes. The two have to stay
    // alike, or the observer would outlive the card.
    ObserverMgr::addObserver("PlayerInfo_Change", Callback<const Payload&>(this, &TeamInfoAlert::OnPlayerInfoChange));
}

void TeamInfoAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    ObserverMgr::RemoveObserver("PlayerInfo_Change",
                                Callback<const Payload&>(this, &TeamInfoAlert::OnPlayerInfoChange));
}

void TeamInfoAlert::SetUIPosition() {
    // A scale of zero or less counts as 1, which keeps the division below from failing.
    const float scale = node->LocalScale().x > 0 ? node->LocalScale().x : 1;
    // The width is divided by the window's scale so that it comes out unchanged on screen: 1080 at
    // a scale of 0.9 becomes 1200, which is drawn as 1080 again. Heights stay as they are. The
    // sizes and offsets here are worked out from the current ones, so a second run would shift
    // them again; OnStart runs this once.
    for (const Ref<Node>& each : {content, topContent, bgRect})
        if (each) each->SetSizeDelta({each->SizeDelta().x / scale, each->SizeDelta().y});
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0) {
        // The top bar moves down by the notch's height, and the content's upper edge comes down by
        // as much, so the two keep their distance.
        if (topContent) topContent->SetAnchoredPosition(topContent->AnchoredPosition() - Vec2(0, float(notch)));
        if (content) content->SetOffsetMax(content->OffsetMax() - Vec2(0, float(notch)));
    }
    // Raises only the content's lower edge, which makes room for a banner without moving the top.
    if (content && ADMgr::Instance()->isCanShowBanner()) content->SetOffsetMin(content->OffsetMin() + Vec2(0, 140));
    // The frame stands in the middle of the screen, so it rises with the whole window.
    if (const Ref<Node> frame = rootObj ? rootObj->Find("BG") : Ref<Node>()) KeepClearOfBanner(*frame);
}

void TeamInfoAlert::ShowLoading(bool isShow) { loadingObj->SetActive(isShow); }

void TeamInfoAlert::InitView(int teamId, bool isOpen, bool isForce) {
    const int own = PlayerData::GetTeamData().TeamId;
    // Any number below 1 stands for the player's own team, which is how OnUpdateTeamInfo asks for
    // it with -1.
    isMyTeam = teamId < 1 || teamId == own;
    isOpenState = isOpen;
    if (isOpen) {
        // Off to the right, to slide in.
        const Ref<Node> area = content ? content : teamInfoObj->Parent();
        // The panel starts 1.3 widths to the right, with a width of at least 100: an area 1000
        // wide puts it at 1300, and one 50 wide at 130. The height of -20 is the one that
        // ShowEntryAni ends on.
        const float x = std::max(100.0f, area ? area->Size().x : 0.0f);
        teamInfoObj->SetActive(false);
        teamInfoObj->SetAnchoredPosition({x + 0.3f * x, -20});
    }
    // The held record is used only if its id is the player's present team, so one left from an
    // earlier team is not drawn. It is taken even when isForce is set, since that flag only skips
    // the cache below.
    if (const TeamData* held = FirebaseDbMgr::myTeamData(); isMyTeam && held && held->id == own) return ShowInfo(held);
    // The player's own team is asked for by its saved number: -1 only stands for it, and has no record.
    const int asked = isMyTeam ? own : teamId;
    ShowLoading(true);
    if (!isForce)
        if (const TeamData* cached = FirebaseDbMgr::teamAndPlayerInfoData().GetTeamData(asked, false)) {
            DebugEx::LogErrorFormat("团队缓存数据：{0}", asked);
            // ShowOtherInfo writes the record back into the cache that this pointer comes from, so
            // it is given a copy and not a pointer into the store being written.
            const TeamData copy = *cached;
            return ShowOtherInfo(&copy);
        }
    TeamHelper::GetTeamInfo(asked, {this, &TeamInfoAlert::ShowOtherInfo}, {});
}

// Stores a fetched record before drawing it. A null answer is not stored, but it still goes on to
// ShowInfo, which closes the card.
void TeamInfoAlert::ShowOtherInfo(const TeamData* team) {
    if (team) FirebaseDbMgr::teamAndPlayerInfoData().SetTeamData(*team);
    ShowInfo(team);
}

// Redraws without going through InitView, so isMyTeam and isOpenState keep what the last InitView
// set, and no loading sign is raised.
void TeamInfoAlert::UpdateOtherInfo(int teamId) {
    if (const TeamData* cached = FirebaseDbMgr::teamAndPlayerInfoData().GetTeamData(teamId, false)) {
        DebugEx::LogErrorFormat("团队缓存数据：{0}", teamId);
        const TeamData copy = *cached;
        return ShowOtherInfo(&copy);
    }
    TeamHelper::GetTeamInfo(teamId, {this, &TeamInfoAlert::ShowOtherInfo}, {});
}

// Orders by level, then keys, both highest first, then by the lower role number, then by name.
// Level 50 with 3 keys comes before level 50 with 1 key, and both come before level 40 with 9
// keys. Members equal in all four keep the order they came in.
void TeamInfoAlert::SortMembers(std::vector<TeamMemberData>& members) {
    std::ranges::stable_sort(members, [](const TeamMemberData& a, const TeamMemberData& b) {
        if (a.lv != b.lv) return a.lv > b.lv;
        if (a.key != b.key) return a.key > b.key;
        if (a.role != b.role) return int(a.role) < int(b.role);
        return Strings::IsBeforeInNameOrder(a.name, b.name);
    });
}

void TeamInfoAlert::ShowEntryAni() {
    // Comes before the test below, because a refresh that plays no entrance still has to take down
    // the loading sign.
    ShowLoading(false);
    if (!isOpenState) return;
    teamInfoObj->SetActive(true);
    const Ref<Node> panel = teamInfoObj;
    // Two moves, first to leftPos and then to the resting place at x 0, last 1/3 + 7/60 = 0.45
    // together. The callback holds the panel and not the card, so the second move needs nothing
    // from the card.
    Tween::AnchoredMove(panel, leftPos, 1.0f / 3).OnComplete({panel, [panel] {
                                                                  Tween::AnchoredMove(panel, {0, -20}, 7.0f / 60);
                                                              }});
}

void TeamInfoAlert::ShowInfo(const TeamData* team) {
    if (!team) {
        // With the copy gone, an answer or a press that still arrives finds no team and returns
        // early.
        curTeamData.reset();
        OnCloseBtn();
        return Tip("2015003");
    }
    // The card keeps its own copy, because the pointer may lead into a held record or to a local
    // of the caller that ends with this call.
    curTeamData = *team;
    ShowEntryAni();
    // Has to run before the members are read, since the player's own row takes its helps from this
    // count.
    if (isMyTeam) ResetWeeklyHelpsWhenStale();
    // ShowInfo runs again on each refresh, so the lists and sums start from nothing; otherwise
    // members would be listed and scored twice.
    memberDatas.clear();
    memberActivityDatas.clear();
    teamScore = 0;
    coLeaderCount = 0;
    for (const auto& [key, text] : team->memberDatas) {
        TeamMemberActivityData activity(key, text);
        // Keyed by the database form of the id, because the lookup below searches with the
        // member's id.
        memberActivityDatas[PlayerData::GetAccountId_DB(activity.Id)] = activity;
    }
    const std::string self = PlayerData::GetAccountId_DB();
    for (const auto& [key, wire] : team->members) {
        TeamMemberData member(key, wire);
        // The player's own row shows the state this device holds rather than the team record's,
        // which may be older. This comes before the score is summed, so the team's score includes
        // the newer level and keys.
        if (member.id == self) {
            myRole = member.role;
            member.TakePlayersState();
            member.helps = PlayerData::HelpsMadeWeeklyCount();
        }
        if (member.role == TeamRole::CoLeader) ++coLeaderCount;
        // Where the team has activity records, a mate with none, or whose last activity lies
        // before the last Friday, shows 0 helps for this week. Without any records the helps stay
        // as the member's entry gives them. The player is left out, as the count was set above.
        if (!memberActivityDatas.empty() && member.id != self) {
            const auto activity = memberActivityDatas.find(member.id);
            if (activity == memberActivityDatas.end() || TimeU::IsBeforeLastFriday(activity->second.ActivityTime))
                member.helps = 0;
        }
        // The team's score is the sum of levels and keys: a member at level 120 with 30 keys adds
        // 150.
        teamScore += member.lv + member.key;
        memberDatas.push_back(member);
    }
    SortMembers(memberDatas);
    leaveBtn->node->SetActive(isMyTeam);
    // myRole is set only where the player is found among the members and may hold a value from an
    // earlier draw, so the button also needs isMyTeam.
    editBtn->node->SetActive(isMyTeam && myRole != TeamRole::None);
    joinBtn->node->SetActive(!isMyTeam);
    OnEditBack();
    memberNumTxt->SetTextStr(NumberU::GetHumenReadStr(int64_t(team->members.size())) + "/" +
                             NumberU::GetHumenReadStr(int64_t(TeamWire::kMostMembers)));
    scoreTxt->SetTextStr(NumberU::GetHumenReadStr(teamScore));
    teamBadge->Init(team->badge);
    // A score last written before the last Friday belongs to a week that has since closed, so the
    // running score is itself last week's result. Once something was scored in the present week,
    // last week's result is in its own field.
    const int lastWeek = TimeU::IsBeforeLastFriday(team->lastTeamActivityScoreTime) ? team->teamActivityScore
                                                                                    : team->lastTeamActivityScore;
    // The two tests meet without a gap, so exactly one sign shows: 999 gives the medium one, 1000
    // the high one.
    highScoreObj->SetActive(lastWeek > 999);
    mediumScoreObj->SetActive(lastWeek < 1000);

    // Cleared before the list is built, because the row callback reads it to decide on the
    // entrance animation.
    isListDrag = false;
    memberList->SetBeginDragCallback({this, &TeamInfoAlert::BeginDragMemberList});
    memberList->Init(int(memberDatas.size()),
                     {this,
                      [this](Ref<Node> row) -> Ref<RingCell> {
                          const Ref<TeamMemberInfoCell> cell = row->GetComponent<TeamMemberInfoCell>();
                          // Rows animate only while the card is opening and nobody has dragged the
                          // list; refreshes and rows reached by scrolling appear at once.
                          cell->playEnterAnim = isOpenState && !isListDrag ? 1 : 0;
                          cell->teamData = curTeamData;
                          // The cells get pointers to the card's own lists, not copies. The lists
                          // therefore have to be filled and sorted before Init, and a change to
                          // them is seen by the cells already made.
                          cell->dataList = &memberDatas;
                          cell->activityDatas = &memberActivityDatas;
                          cell->curRole = myRole;
                          cell->coLeaderCount = coLeaderCount;
                          cell->opCallback = {this, &TeamInfoAlert::OnUpdateTeamInfo};
                          return cell;
                      }},
                     1);
    memberList->SkipToIndex(0);
}

void TeamInfoAlert::BeginDragMemberList() {
    // Set before the reset, so that any row bound from here on gets no entrance animation.
    isListDrag = true;
    memberList->ResetAll();
}

// Redraws just the texts that editing can change, from curTeamData. ShowInfo calls it too, after
// setting the copy.
void TeamInfoAlert::OnEditBack() {
    if (!curTeamData) return;
    TeamText::ShowName(teamNameTxt, curTeamData->name);
    TeamText::ShowPlain(descTxt, curTeamData->desc);
    requiredLvTxt->SetTextStr(NumberU::GetPlainStr(curTeamData->requireLv));
    // Only a type of exactly 1 gets the first text; every other value gets the second.
    teamTypeTxt->SetTextId(curTeamData->teamType == 1 ? "2004529" : "2004530");
}

// The member cells and the edit window call this after a change. It redraws the player's own team
// in place, without sliding the panel in again.
void TeamInfoAlert::OnUpdateTeamInfo() { InitView(-1, false, false); }

void TeamInfoAlert::OnPlayerInfoChange(const Payload& ids) {
    // The second entry of the payload is the team's number, so a shorter payload cannot concern
    // this card.
    if (ids.size() < 2 || !curTeamData) return;
    std::optional<int64_t> teamId;
    try {
        // The number may come as an integer or as text. Reading the wrong kind throws, and the
        // text form is tried then. Text that gives no number, or another team's number, ends below
        // without a redraw.
        teamId = ids.Get<std::optional<int64_t>>(1);
    } catch (const std::exception&) {
        if (const auto text = ids.Get<std::optional<std::string>>(1)) teamId = Strings::ParseInt64(*text);
    }
    if (!teamId || *teamId <= 0 || *teamId != curTeamData->id) return;
    if (isMyTeam) {
        // The profile card wrote the mate's newer entry into the held copy of the own team: that copy is the one
        // kept and shown, where the card's own copy would put the older entry back.
        TeamLocalData& cache = FirebaseDbMgr::teamLocalData();
        TeamData shown = *curTeamData;
        if (const TeamData* held = cache.GetCurTeamData(curTeamData->id, true)) shown = *held;
        // InitView draws the own team from this held record first, so the newer entry has to be in
        // it before the redraw. The id test keeps the record of a different team from being
        // overwritten.
        if (TeamData* mine = FirebaseDbMgr::myTeamData(); mine && mine->id == shown.id) *mine = shown;
        cache.SetCurTeamData(shown);
        return InitView(-1, false, false);
    }
    // Stored first, because UpdateOtherInfo looks in this cache before it asks the backend.
    FirebaseDbMgr::teamAndPlayerInfoData().SetTeamData(*curTeamData);
    UpdateOtherInfo(int(*teamId));
}

// ---- leaving ----

void TeamInfoAlert::OnLeaveBtnClick() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    std::string warning;
    // The first event that matches gives the warning, in the order treasure, battle, tournament.
    // For the treasure a score is not enough: at least one bit of the reward mask has to be set as
    // well.
    if (EventOf(ActivityType::TeamTreasure).State > 0 && own.TreasureScore > 0 && own.TreasureRewardMask != 0)
        warning = "2005111";
    else if (EventOf(ActivityType::TeamBattle).State > 0 && own.BattleState > 0)
        warning = "2005206";
    else if (EventOf(ActivityType::TeamTournament).State > 0 && !ActivityMgr::IsTeamTournamentForceClosed() &&
             own.TournamentState > 0)
        warning = "2005506";
    // With nothing at stake in an event a plain question is enough; otherwise the quit window
    // names what is at stake. Either way LeaveTeam runs only after the player confirms.
    if (warning.empty()) {
        UIMgr::Instance()->ShowCommonAlert({.content = LanguageMgr::GetText("2004542"),
                                            .btnCount = 2,
                                            .title = LanguageMgr::GetText("2004541"),
                                            .button = LanguageMgr::GetText("1001036"),
                                            .buttonCancel = LanguageMgr::GetText("1001037"),
                                            .onSure = {this, &TeamInfoAlert::LeaveTeam}});
        return;
    }
    UIMgr::Instance()->ShowAlert<TeamQuitAlert>(
        TeamQuitAlert::kKey,
        {this, [this, warning](Ref<TeamQuitAlert> quit) { quit->Init(warning, {this, &TeamInfoAlert::LeaveTeam}); }},
        {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamInfoAlert::LeaveTeam() {
    // Checked before the loading sign goes up, so a refusal leaves the card as it was.
    if (!FirebaseMgr::IsFirestoreReady()) return Tip("2020012");
    ShowLoading(true);
    beforLeaveTeamId = PlayerData::GetTeamData().TeamId;
    // Not written, the player is told why and stays in the team, the card up to try again.
    TeamHelper::LeaveTeam({this, &TeamInfoAlert::OnLeaveTeam}, {this, [this] { ShowLoading(false); }});
}

void TeamInfoAlert::OnLeaveTeam() {
    ShowLoading(false);
    // A leader's leaving handed the team over in the same write (FirebaseDbMgr::RemoveMemberFormTeamDoc).
    EventMgr::RuvEvent2("Team", "K1", "Leave");
    // Left from wherever the card was opened: the tab may not be following the team's record.
    TeamAlert::ClearTabPoints();
    // Sent after the tab's points are cleared, so that observers reacting to it find them cleared
    // already.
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
    // Meeting a requirement exactly is enough: a team that asks for level 30 takes a player who
    // has unlocked level 30.
    if (PlayerData::MaxUnlockLevelId() < team.requireLv || PlayerData::GetLevelPassData().KeyCount < team.requireKey)
        return Tip("2004576");
    // A team with 49 members still takes one more; from 50 on it counts as full.
    if (team.members.size() > 49) return Tip("2004577");
    // A player without a team as far as this device knows is checked against the backend first,
    // and the join goes on in OnRefreshTeam.
    if (PlayerData::GetTeamData().TeamId < 1)
        return TeamHelper::GetUserTeamData_DB({this, &TeamInfoAlert::OnRefreshTeam}, "");
    // A player already in a team can change only to one with a type above 0; for others the tip is
    // shown.
    if (team.teamType > 0) return OpenChange();
    Tip("2004546");
}

void TeamInfoAlert::OpenChange() {
    // Copied by value into the callback, because curTeamData may be replaced or emptied before the
    // window opens. Callers have to make sure that it is set; both do.
    const TeamData team = *curTeamData;
    UIMgr::Instance()->ShowAlert<TeamChangeAlert>(TeamChangeAlert::kKey,
                                                  {this,
                                                   [this, team](Ref<TeamChangeAlert> change) {
                                                       change->InitView(team, {this, &TeamInfoAlert::ShowLoading},
                                                                        {this, &TeamInfoAlert::OnJoinTeam});
                                                   }},
                                                  {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamInfoAlert::OnRefreshTeam(bool isSuccess, int) {
    // The answer comes after a wait in which the card's team may have been dropped, so it is
    // tested again.
    if (!curTeamData) return;
    // Without the player's team as the backend holds it, a leader's accept elsewhere may not have reached this
    // device: joining now could put the player in two teams.
    if (!isSuccess) return Tip("2020012");
    // Read anew after the refresh, which may have brought in a team that this device did not know
    // of. In that case the press is treated as a change of team, by the same rules as in
    // OnJoinBtnClick.
    if (PlayerData::GetTeamData().TeamId < 1) {
        if (curTeamData->teamType >= 1) ShowLoading(true);
        const TeamData team = *curTeamData;
        return TeamHelper::JoinTeam(&team, {this, &TeamInfoAlert::OnJoinTeam});
    }
    if (curTeamData->teamType < 1) return Tip("2004546");
    OpenChange();
}

// Also receives the answer of the change window, so both ways of joining go on from here. The new
// team's number is taken from PlayerData, not from the card, so it has to be set there before this
// is called.
void TeamInfoAlert::OnJoinTeam(bool isSuccess) {
    if (!isSuccess) return ShowLoading(false);
    // Lowered before the request, so that the timeout judges this join and not an earlier one.
    isGetTeamInfoSuccess = false;
    TeamHelper::GetTeamInfo(PlayerData::GetTeamData().TeamId, {this, &TeamInfoAlert::OnGetTeamInfo}, {});
    // A timer left from an earlier try would otherwise take down the sign of this one too soon.
    joinTimeout.Cancel();
    joinTimeout = Delay(node, kJoinPatience, {this, [this] {
                                                  // Running out of time only hides the sign; the
                                                  // request is not cancelled, and an answer that comes
                                                  // later still carries the join on. Once the record
                                                  // has arrived, the timer leaves the sign alone.
                                                  if (!isGetTeamInfoSuccess) ShowLoading(false);
                                              }});
}

void TeamInfoAlert::OnGetTeamInfo(const TeamData* team) {
    // Failing here does not undo the join; only the move to the team tab is given up.
    if (!team || DeviceU::IsNoInternet()) return ShowLoading(false);
    isGetTeamInfoSuccess = true;
    const std::string previous = PlayerData::GetAccountOldId_DB();
    // The team may still list the player under the id of an earlier account, and the entry is then
    // brought over to the present one.
    if (!previous.empty() && team->members.contains(previous)) TeamHelper::UpdateTeamAfterChangeAccount({});
    // Set before the lists are asked for, because OnJoinListsRead reads it without a test.
    joinTeamData = *team;
    // The joined team's chat and requests are read here, so that the tab draws them at once.
    TeamHelper::GetChatMessages(false,
                                {this,
                                 [this](const std::vector<ChatMessage>& msgs) {
                                     // Each list is kept in the card before the next is asked for,
                                     // as the three are needed together at the end. The requests
                                     // run one after another: chat, lives, then cards.
                                     joinTeamMsgList = msgs;
                                     TeamHelper::GetLivesRequestList({this,
                                                                      [this](const std::vector<LifeRequest>& lives) {
                                                                          joinLifeRequestlist = lives;
                                                                          TeamHelper::GetCardRequestList(
                                                                              {this, &TeamInfoAlert::OnJoinListsRead},
                                                                              {});
                                                                      }},
                                                                     {});
                                 }},
                                {});
}

void TeamInfoAlert::OnJoinListsRead(const std::vector<CardRequest>& cards) {
    joinCardRequests = cards;
    const Ref<MainScene> home = MainScene::Instance();
    // The preloaded chat goes to the home scene's bottom bar, so without one there is nothing to
    // fill and the chain ends.
    if (!home || !home->mainSceneBottomUI) return;
    home->mainSceneBottomUI->PreLoadTeamChat(*joinTeamData, joinTeamMsgList, joinLifeRequestlist, joinCardRequests);
    // The tab opens a twelfth after the preload and not in the same call, so the data is handed
    // over before the tab is asked to show it.
    DelayedCall(1.0f / 12, {this, &TeamInfoAlert::ShowTeamView});
}

void TeamInfoAlert::ShowTeamView() {
    // Observers hear of the new team before the card closes and the tab opens.
    ObserverMgr::notifyObserver("Team_JoinOrLeave");
    OnCloseBtn();
    // The home scene is looked up again and not kept from the preload, since it may have gone
    // during the delay.
    if (const Ref<MainScene> home = MainScene::Instance())
        if (home->mainSceneBottomUI) home->mainSceneBottomUI->OnTeamBtnClick();
}
