#include "game/social/RankAlert.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityType.h"
#include "game/events/ladder/LadderData.h"
#include "game/home/MainScene.h"
#include "game/launch/GameMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(PlayerRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(keyObj), REQUIRED(rankIdTxt),
       REQUIRED(nameTxt), REQUIRED(teamNameTxt), REQUIRED(lvNumTxt), REQUIRED(keyNumTxt), REQUIRED(userAvatar),
       REQUIRED(clickBtn));
FIELDS(TeamRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(rankIdTxt), REQUIRED(nameTxt),
       REQUIRED(memberTxt), REQUIRED(scoreTxt), REQUIRED(teamBadge), REQUIRED(clickBtn));
FIELDS(RankAlert, REQUIRED(content), REQUIRED(ladderBtn), REQUIRED(playerBtn), REQUIRED(teamBtn), REQUIRED(globalBtn),
       REQUIRED(localBtn), REQUIRED(ladderSelectObj), REQUIRED(playerSelectObj), REQUIRED(teamSelectObj),
       REQUIRED(globalSelectObj), REQUIRED(localSelectObj), REQUIRED(ladderContent), REQUIRED(playerContent),
       REQUIRED(teamContent), REQUIRED(connectionLostObj), REQUIRED(loadingObj), REQUIRED(ladderList),
       REQUIRED(playerList), REQUIRED(teamList), REQUIRED(myLadderRankItem), REQUIRED(unlockTip),
       REQUIRED(ladderCdTime));

namespace {

constexpr float kPatience = 10;

const char* BoardKey(int tab, bool global) {
    if (tab == RankAlert::Teams) return global ? "K3" : "K4";
    return global ? "K1" : "K2";
}

int LadderStartLevel() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::LadderTournament));
    return row ? row->StartLevel : 0;
}

// The medal of the first three, a number further down.
void ShowPlace(const Ref<Node>& medal, const Ref<TextLabelEx>& number, int index) {
    medal->SetActive(index < 3);
    number->node->SetActive(index >= 3);
    number->SetTextStr(std::to_string(index + 1));
    if (index < 3)
        for (int i = 0; i < 3; ++i)
            if (const Ref<Node> each = medal->Find("Medal" + std::to_string(i + 1))) each->SetActive(i == index);
}

}

// ---- rows ----

void PlayerRankCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    clickBtn->OnClick({this, &PlayerRankCell::OnProfileBtnClick});
}

void PlayerRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0) return;
    if (users && index < int(users->size())) return SetData(users->at(size_t(index)), index);
    if (ladder && index < int(ladder->size())) SetData(ladder->at(size_t(index)), index);
}

template <class Row>
void PlayerRankCell::ShowCommon(const Row& row, int index) {
    const bool me = TeamText::IsOwnId(row.id);
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!me);
    goBg2->SetActive(me);
    if (me)
        userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    else
        userAvatar->Init(row.headId, row.borderId, 0, -99);
    TeamText::ShowPlain(nameTxt, TeamText::NameOr(me ? PlayerData::NameStr() : row.name));
    teamNameTxt->node->SetActive(!row.teamName.empty() && row.teamId > 0);
    TeamText::ShowPlain(teamNameTxt, row.teamName);
}

void PlayerRankCell::SetData(const UserRankData& row, int index) {
    ShowCommon(row, index);
    lvNumTxt->SetTextStr(std::to_string(std::min(row.lv, GameMgr::maxLevelId_real() + 1)));
    keyObj->SetActive(row.key >= 1 && row.lv >= GameMgr::maxLevelId_real() + 1);
    keyNumTxt->SetTextStr(std::to_string(row.key));
}

void PlayerRankCell::SetData(const LadderRankData& row, int index) {
    ShowCommon(row, index);
    lvNumTxt->SetTextStr(std::to_string(row.score));
    keyObj->SetActive(false);
}

void PlayerRankCell::OnProfileBtnClick() {
    const int index = ScrollDataIndex();
    AudioMgr::PlaySound("MainScene/Click_Card");
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K2" : "K1", "View");
    const auto open = [](const auto& row, int lv, int key) {
        if (TeamText::IsOwnId(row.id)) return PlayerProfileAlert::Show(1, 1);
        PlayerProfileAlert::Show({.playerId = row.id,
                                  .playerName = row.name,
                                  .headIconId = row.headId,
                                  .boardId = row.borderId,
                                  .nameStyleId = row.nameStyleId,
                                  .badgeId = row.badgeId,
                                  .lv = lv,
                                  .teamId = row.teamId,
                                  .teamName = row.teamName,
                                  .teamBadge = row.teamBadge,
                                  .key = key,
                                  .isTeamDataChange = true,
                                  .hasPlayerData = true});
    };
    if (users && index >= 0 && index < int(users->size())) {
        const UserRankData& row = users->at(size_t(index));
        return open(row, row.lv, row.key);
    }
    if (ladder && index >= 0 && index < int(ladder->size())) open(ladder->at(size_t(index)), -1, 0);
}

void TeamRankCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    clickBtn->OnClick({this, &TeamRankCell::OnViewBtnClick});
}

void TeamRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0 || !teams || index >= int(teams->size())) return;
    SetData(teams->at(size_t(index)), index);
}

void TeamRankCell::SetData(const TeamRankData& row, int index) {
    curTeamId = row.id;
    const bool mine = row.id > 0 && row.id == PlayerData::GetTeamData().TeamId;
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!mine);
    goBg2->SetActive(mine);
    teamBadge->Init(row.badge);
    TeamText::ShowPlain(nameTxt, row.name);
    memberTxt->SetTextStr(std::to_string(row.memberCount) + "/50");
    scoreTxt->SetTextStr(std::to_string(row.score));
}

void TeamRankCell::OnViewBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K4" : "K3", "View");
    if (curTeamId > 0) TeamInfoAlert::Show(curTeamId, false);
}

// ---- the window ----

void RankAlert::ShowInTab() { TabWindow::Show<RankAlert>(); }

void RankAlert::OnStart() {
    BaseAlert::OnStart();
    if (!MainScene::Instance()) return OnCloseBtn();
    MainScene::CheckCurMaxLv();
    ladderBtn->OnClick({this, &RankAlert::OnLadderTabClick});
    playerBtn->OnClick({this, &RankAlert::OnPlayerTabClick});
    teamBtn->OnClick({this, &RankAlert::OnTeamTabClick});
    globalBtn->OnClick({this, &RankAlert::OnGlobalBtnClick});
    localBtn->OnClick({this, &RankAlert::OnLocalBtnClick});
    ObserverMgr::addObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    UpdateUILayout();
    InitView();
}

void RankAlert::OnDestroy() {
    ObserverMgr::RemoveObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    BaseAlert::OnDestroy();
}

void RankAlert::UpdateUILayout() {
    const float height = float(ScreenU::ds_height());
    float inset = height >= 2300 ? 220 : height <= 1920 ? 184 : 184 + 36 * (height - 1920) / (2300 - 1920);
    if (ADMgr::Instance()->isCanShowBanner()) inset += 140;
    content->SetOffsetMin({content->OffsetMin().x, inset});
}

void RankAlert::InitView() {
    FirebaseDbMgr::LoadRankLocalData();
    const int level = PlayerData::MaxUnlockLevelId();
    isUnlock = level < kUnlockLevel;
    isLadderUnlock = level < LadderStartLevel() || PlayerData::GetLadderData().LadderEndTime <= 0;
    globalSelectObj->SetActive(true);
    localSelectObj->SetActive(false);
    if (isUnlock) {
        SelectTab(Players);
        return ShowLocked(LanguageMgr::GetText("2004601"));
    }
    SelectTab(isLadderUnlock ? Players : Ladder);
    ShowBoard();
}

void RankAlert::ShowInMain(bool isShow) {
    node->SetActive(isShow);
    if (isShow && !isUnlock) ShowBoard();
}

void RankAlert::SelectTab(int tab) {
    curSelectIdx = tab;
    ladderSelectObj->SetActive(tab == Ladder);
    playerSelectObj->SetActive(tab == Players);
    teamSelectObj->SetActive(tab == Teams);
}

void RankAlert::ShowLocked(const std::string& tip) {
    unlockTip->node->SetActive(true);
    unlockTip->SetTextStr(tip);
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent, connectionLostObj}) each->SetActive(false);
    timeOutCall.Cancel();
    loadingObj->SetActive(false);
}

void RankAlert::OnLadderTabClick() {
    SelectTab(Ladder);
    if (isUnlock || isLadderUnlock) return ShowLocked(LanguageMgr::GetFormatText("2005428", LadderStartLevel()));
    ShowBoard();
}

void RankAlert::OnPlayerTabClick() {
    SelectTab(Players);
    if (isUnlock) return ShowLocked(LanguageMgr::GetText("2004601"));
    ShowBoard();
}

void RankAlert::OnTeamTabClick() {
    SelectTab(Teams);
    if (isUnlock) return ShowLocked(LanguageMgr::GetText("2004601"));
    ShowBoard();
}

void RankAlert::OnGlobalBtnClick() {
    isGlobal = true;
    globalSelectObj->SetActive(true);
    localSelectObj->SetActive(false);
    if (isUnlock || (curSelectIdx == Ladder && isLadderUnlock)) return;
    ShowBoard();
}

void RankAlert::OnLocalBtnClick() {
    isGlobal = false;
    globalSelectObj->SetActive(false);
    localSelectObj->SetActive(true);
    if (isUnlock || (curSelectIdx == Ladder && isLadderUnlock)) return;
    ShowBoard();
}

// Shows what is held for the chosen board, or asks for it.
void RankAlert::ShowBoard() {
    unlockTip->node->SetActive(false);
    connectionLostObj->SetActive(false);
    ladderContent->SetActive(curSelectIdx == Ladder);
    playerContent->SetActive(curSelectIdx == Players);
    teamContent->SetActive(curSelectIdx == Teams);
    const bool held = curSelectIdx == Ladder    ? !(isGlobal ? ladderGlobalRankDatas : ladderLocalRankDatas).empty()
                      : curSelectIdx == Players ? !(isGlobal ? userGlobalRankDatas : userLocalRankDatas).empty()
                                                : !(isGlobal ? teamGlobalRankDatas : teamLocalRankDatas).empty();
    if (held) return Bind();
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    Request();
}

void RankAlert::Request() {
    SetTimeOut();
    loadingObj->SetActive(true);
    const bool global = isGlobal;
    switch (curSelectIdx) {
    case Ladder:
        return TeamHelper::GetLadderRank(
            false, global,
            {this, [this, global](const LadderRankListData& list, bool, bool) { ShowLadder(list, global); }},
            {this, &RankAlert::ShowTimeOut});
    case Players:
        return TeamHelper::GetUserRank(false, global, {this, [this, global](const UserRankListData& list, bool, bool) {
                                                           ShowUsers(list, global);
                                                       }});
    default:
        return TeamHelper::GetTeamRank(
            global, {this, [this, global](const TeamRankListData& list, bool) { ShowTeams(list, global); }});
    }
}

std::vector<TeamRankData> RankAlert::ParseTeams(const TeamRankListData& list) {
    std::vector<TeamRankData> teams;
    const int top = FirebaseDbMgr::localUserRankFirstScore;
    for (const std::string& entry : list.entries) {
        TeamRankData team(entry);
        if (top < 1 || team.score < team.memberCount * top) teams.push_back(std::move(team));
    }
    return teams;
}

void RankAlert::ShowLadder(const LadderRankListData& list, bool global) {
    (global ? ladderGlobalRankDatas : ladderLocalRankDatas) = list.entries;
    if (curSelectIdx == Ladder && isGlobal == global) Bind();
}

void RankAlert::ShowUsers(const UserRankListData& list, bool global) {
    (global ? userGlobalRankDatas : userLocalRankDatas) = list.entries;
    if (curSelectIdx == Players && isGlobal == global) Bind();
}

void RankAlert::ShowTeams(const TeamRankListData& list, bool global) {
    (global ? teamGlobalRankDatas : teamLocalRankDatas) = ParseTeams(list);
    if (curSelectIdx == Teams && isGlobal == global) Bind();
}

void RankAlert::Bind() {
    isGetRankInfoSuccess = true;
    timeOutCall.Cancel();
    loadingObj->SetActive(false);
    connectionLostObj->SetActive(false);
    EventMgr::RuvEvent2("Leaderboard", BoardKey(curSelectIdx, isGlobal), "Show");
    const bool local = !isGlobal;
    switch (curSelectIdx) {
    case Ladder: {
        curLadderRankDatas = isGlobal ? ladderGlobalRankDatas : ladderLocalRankDatas;
        ladderList->Init(int(curLadderRankDatas.size()),
                         {this,
                          [this, local](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<PlayerRankCell> cell = row->GetComponent<PlayerRankCell>();
                              cell->ladder = &curLadderRankDatas;
                              cell->isLocalRank = local;
                              return cell;
                          }},
                         1);
        ladderList->SkipToIndex(0);
        // The player's own row, pinned under the list.
        const auto own = std::ranges::find_if(curLadderRankDatas,
                                              [](const LadderRankData& row) { return TeamText::IsOwnId(row.id); });
        const int index =
            own == curLadderRankDatas.end() ? int(curLadderRankDatas.size()) : int(own - curLadderRankDatas.begin());
        myLadderRankItem->SetData(
            own == curLadderRankDatas.end() ? LadderRankData(PlayerData::GetAccountId_DB(), "") : *own, index);
        const int64_t left = PlayerData::GetLadderData().LadderEndTime - TimeU::Now();
        ladderCdTime->SetTextStr(left > 0 ? Format("{0}d {1:D2}:{2:D2}", left / TimeU::kMsPerDay,
                                                   left % TimeU::kMsPerDay / TimeU::kMsPerHour,
                                                   left % TimeU::kMsPerHour / TimeU::kMsPerMinute)
                                          : "");
        break;
    }
    case Players:
        curUserRankDatas = isGlobal ? userGlobalRankDatas : userLocalRankDatas;
        playerList->Init(int(curUserRankDatas.size()),
                         {this,
                          [this, local](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<PlayerRankCell> cell = row->GetComponent<PlayerRankCell>();
                              cell->users = &curUserRankDatas;
                              cell->isLocalRank = local;
                              return cell;
                          }},
                         1);
        playerList->SkipToIndex(0);
        break;
    default:
        curTeamRankDatas = isGlobal ? teamGlobalRankDatas : teamLocalRankDatas;
        teamList->Init(int(curTeamRankDatas.size()),
                       {this,
                        [this, local](Ref<Node> row) -> Ref<RingCell> {
                            const Ref<TeamRankCell> cell = row->GetComponent<TeamRankCell>();
                            cell->teams = &curTeamRankDatas;
                            cell->isLocalRank = local;
                            return cell;
                        }},
                       1);
        teamList->SkipToIndex(0);
        break;
    }
}

void RankAlert::OnTeamMemberDataToRank() {
    if (curSelectIdx != Players) return;
    if (const UserRankListData* global = FirebaseDbMgr::rankLocalData().GetGlobalUserRank())
        userGlobalRankDatas = global->entries;
    if (const UserRankListData* local = FirebaseDbMgr::rankLocalData().GetLocalUserRank())
        userLocalRankDatas = local->entries;
    Bind();
}

void RankAlert::SetTimeOut() {
    isGetRankInfoSuccess = false;
    timeOutCall.Cancel();
    timeOutCall = Delay(node, kPatience, {this, &RankAlert::GetRankInfoTimeout});
}

void RankAlert::GetRankInfoTimeout() {
    if (!isGetRankInfoSuccess) ShowTimeOut();
}

void RankAlert::ShowTimeOut() {
    timeOutCall.Cancel();
    loadingObj->SetActive(false);
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent}) each->SetActive(false);
    connectionLostObj->SetActive(true);
}
