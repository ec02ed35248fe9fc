#include "game/social/RankAlert.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivityType.h"
#include "game/events/ladder/LadderData.h"
#include "game/home/MainScene.h"
#include "game/launch/GameMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(PlayerRankCell, OPTIONAL(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(keyObj),
       OPTIONAL(keyBg), OPTIONAL(keyNumBg), OPTIONAL(keyIcon), REQUIRED(rankIdTxt), REQUIRED(nameTxt),
       REQUIRED(teamNameTxt), REQUIRED(lvNumTxt), OPTIONAL(lvTxt), REQUIRED(keyNumTxt), REQUIRED(userAvatar),
       REQUIRED(clickBtn), OPTIONAL(profileBtn), OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown),
       OPTIONAL(playEnterAnim));
FIELDS(TeamRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(rankIdTxt), REQUIRED(teamNameTxt),
       REQUIRED(teamMemberTxt), REQUIRED(teamScoreTxt), OPTIONAL(teamMember), OPTIONAL(teamScore), REQUIRED(teamBadge),
       REQUIRED(clickBtn), OPTIONAL(viewBtn), OPTIONAL(opPanelObj), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown));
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

void Paint(const Ref<TextLabelEx>& label, Color color) {
    if (label) label->TextComponent()->SetColor(color);
}

// Opens a row's panel above the row when the list leaves too little room below it, else below.
void OpenPanel(const Ref<Node>& panel, const Ref<Node>& up, const Ref<Node>& down, float x, float yAbove) {
    const Ref<Node> row = panel->Parent() ? panel->Parent()->Parent() : Ref<Node>();
    const Ref<Node> content = row ? row->Parent() : Ref<Node>();
    const Ref<Node> viewport = content ? content->Parent() : Ref<Node>();
    const float room = (viewport ? viewport->Size().y : 0) + (content ? content->AnchoredPosition().y : 0) +
                       (row ? row->AnchoredPosition().y : 0);
    const bool above = room < 560;
    if (down) down->SetActive(above);
    if (up) up->SetActive(!above);
    panel->SetPivot(above ? Vec2(0.5f, -0.16f) : Vec2(0.5f, 1.2f));
    panel->SetAnchoredPosition(above ? Vec2(x, yAbove) : Vec2(x, -48));
    if (row) row->SetAsLastSibling(); // over the rows below it
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    Tween::KillAll(panel);
    panel->SetLocalScale(Vec3(0));
    panel->SetActive(true);
    Tween::Scale(panel, 1, 0.2f).SetEase(Ease::OutBack);
}

void ClosePanel(const Ref<Node>& panel) {
    Tween::KillAll(panel);
    Tween::Scale(panel, 0, 0.15f).OnComplete({panel, [panel] { panel->SetActive(false); }});
}

// A press anywhere but on the row or its button closes the panel.
void CloseOnTapElsewhere(const Ref<Node>& panel, const Ref<ButtonEx>& row, const Ref<ButtonEx>& button) {
    if (!panel || !panel->ActiveSelf() || !Input::PointerPressed()) return;
    const Ref<Node> selected = Pointer::Selected();
    if (selected && ((row && selected == row->node) || (button && selected == button->node))) return;
    Tween::KillAll(panel);
    panel->SetActive(false);
}

}

// ---- rows ----

void PlayerRankCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    // Without a panel, as the pinned row of the ladder, a tap opens the profile at once.
    if (opPanel && profileBtn) {
        clickBtn->OnClick({this, &PlayerRankCell::OnPointerClick});
        profileBtn->OnClick({this, &PlayerRankCell::OnProfileBtnClick});
    } else {
        clickBtn->OnClick({this, &PlayerRankCell::OnProfileBtnClick});
    }
}

void PlayerRankCell::OnUpdate() { CloseOnTapElsewhere(opPanel, clickBtn, profileBtn); }

void PlayerRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0) return;
    if (users && index < int(users->size())) {
        SetData(users->at(size_t(index)), index);
    } else if (ladder && index < int(ladder->size())) {
        SetData(ladder->at(size_t(index)), index);
    } else {
        return;
    }
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void PlayerRankCell::ResetState() {
    RingCell::ResetState();
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
}

void PlayerRankCell::ShowEntryAni(int index) { SlideRowIn(goRoot, index, leftPos); }

void PlayerRankCell::OnPointerClick() {
    if (Time::FrameCount() <= recordBtnClickFrame + 5) return;
    recordBtnClickFrame = Time::FrameCount();
    if (opPanel->ActiveSelf()) return ClosePanel(opPanel);
    OpenPanel(opPanel, opArrowUp, opArrowDown, -346, 65);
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
    isMe = me;
    Paint(nameTxt, me ? fontColor2 : fontColor1);
    Paint(teamNameTxt, me ? fontColor4 : fontColor3);
    Paint(lvTxt, me ? fontColor4 : fontColor3);
}

void PlayerRankCell::SetData(const UserRankData& row, int index) {
    ShowCommon(row, index);
    lvNumTxt->SetTextStr(std::to_string(std::min(row.lv, GameMgr::maxLevelId_real() + 1)));
    haveKey = row.key >= 1 && row.lv >= GameMgr::maxLevelId_real() + 1;
    keyObj->SetActive(haveKey);
    keyNumTxt->SetTextStr(std::to_string(row.key));
    if (!haveKey) return;
    const int set = std::clamp(ActivityMgr::GetLevelPassLv(row.key) + 1, 1, 3);
    const std::string n = std::to_string(set);
    if (keyBg) ResU::LoadSpriteFromAtlas(keyBg, "Team", "RankKeyBg" + n);
    if (keyNumBg) ResU::LoadSpriteFromAtlas(keyNumBg, "Team", "ProfileKeyBg" + n);
    if (keyIcon) ResU::LoadSpriteFromAtlas(keyIcon, "PlayerInfo", "LevelPassKey" + n, {}, true);
    keyNumTxt->SetDefaultOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(set - 1)), false);
}

void PlayerRankCell::SetData(const LadderRankData& row, int index) {
    ShowCommon(row, index);
    lvNumTxt->SetTextStr(std::to_string(row.score));
    keyObj->SetActive(false);
}

void PlayerRankCell::OnProfileBtnClick() {
    const int index = ScrollDataIndex();
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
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
    if (opPanelObj && viewBtn) {
        clickBtn->OnClick({this, &TeamRankCell::OnPointerClick});
        viewBtn->OnClick({this, &TeamRankCell::OnViewBtnClick});
    } else {
        clickBtn->OnClick({this, &TeamRankCell::OnViewBtnClick});
    }
}

void TeamRankCell::OnUpdate() { CloseOnTapElsewhere(opPanelObj, clickBtn, viewBtn); }

void TeamRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0 || !teams || index >= int(teams->size())) return;
    SetData(teams->at(size_t(index)), index);
}

void TeamRankCell::ResetState() {
    RingCell::ResetState();
    if (opPanelObj) {
        Tween::KillAll(opPanelObj);
        opPanelObj->SetActive(false);
    }
}

void TeamRankCell::OnPointerClick() {
    if (Time::FrameCount() <= recordBtnClickFrame + 5) return;
    recordBtnClickFrame = Time::FrameCount();
    if (opPanelObj->ActiveSelf()) return ClosePanel(opPanelObj);
    OpenPanel(opPanelObj, opArrowUp, opArrowDown, -352, 64);
}

void TeamRankCell::SetData(const TeamRankData& row, int index) {
    curTeamId = row.id;
    const bool mine = row.id > 0 && row.id == PlayerData::GetTeamData().TeamId;
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!mine);
    goBg2->SetActive(mine);
    teamBadge->Init(row.badge);
    TeamText::ShowPlain(teamNameTxt, row.name);
    teamMemberTxt->SetTextStr(std::to_string(row.memberCount) + "/50");
    teamScoreTxt->SetTextStr(std::to_string(row.score));
    isMyTeam = mine;
    Paint(teamNameTxt, mine ? PlayerRankCell::fontColor2 : PlayerRankCell::fontColor1);
    Paint(teamMemberTxt, mine ? PlayerRankCell::fontColor2 : PlayerRankCell::fontColor1);
    Paint(teamMember, mine ? PlayerRankCell::fontColor4 : PlayerRankCell::fontColor3);
    Paint(teamScore, mine ? PlayerRankCell::fontColor4 : PlayerRankCell::fontColor3);
}

void TeamRankCell::OnViewBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanelObj) {
        Tween::KillAll(opPanelObj);
        opPanelObj->SetActive(false);
    }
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
