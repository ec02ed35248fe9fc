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
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivityType.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/ProfileItemData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(PlayerRankCell, OPTIONAL(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(keyObj),
       OPTIONAL(keyBg), OPTIONAL(keyNumBg), OPTIONAL(keyIcon), REQUIRED(rankIdTxt), REQUIRED(userName),
       REQUIRED(nameObj), OPTIONAL(userNameRect), OPTIONAL(teamNameRect), OPTIONAL(cardBadge), REQUIRED(teamNameTxt),
       REQUIRED(lvNumTxt), OPTIONAL(lvTxt), REQUIRED(keyNumTxt), REQUIRED(userAvatar), REQUIRED(clickBtn),
       OPTIONAL(profileBtn), OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(playEnterAnim));
FIELDS(TeamRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(rankIdTxt), REQUIRED(teamNameTxt),
       REQUIRED(teamMemberTxt), REQUIRED(teamScoreTxt), OPTIONAL(teamMember), OPTIONAL(teamScore), REQUIRED(teamBadge),
       REQUIRED(clickBtn), OPTIONAL(viewBtn), OPTIONAL(opPanelObj), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown));
FIELDS(RankAlert, REQUIRED(content), OPTIONAL(topContent), OPTIONAL(bgRect), OPTIONAL(closeBtn), REQUIRED(ladderBtn),
       REQUIRED(playerBtn), REQUIRED(teamBtn), REQUIRED(globalBtn), REQUIRED(localBtn), REQUIRED(ladderSelectObj),
       REQUIRED(playerSelectObj), REQUIRED(teamSelectObj), REQUIRED(globalSelectObj), REQUIRED(localSelectObj),
       REQUIRED(ladderContent), REQUIRED(playerContent), REQUIRED(teamContent), REQUIRED(connectionLostObj),
       REQUIRED(loadingObj), REQUIRED(ladderList), REQUIRED(playerList), REQUIRED(teamList), OPTIONAL(ladderTopBtn),
       OPTIONAL(ladderBottomBtn), OPTIONAL(playerTopBtn), OPTIONAL(playerBottomBtn), OPTIONAL(teamTopBtn),
       OPTIONAL(teamBottomBtn), OPTIONAL(ladderCdObj), OPTIONAL(ladderBottomObj), OPTIONAL(ladderInfoObj),
       OPTIONAL(gMRoot), REQUIRED(ladderCdTime), OPTIONAL(ladderFinishedTxt), OPTIONAL(ladderClaimBtnTxt),
       OPTIONAL(ladderClaimBtn), REQUIRED(myLadderRankItem), OPTIONAL(ladderRewardTip), REQUIRED(unlockTip));

namespace {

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
    ObserverMgr::addObserver("PlayerAvatar_Change", Callback<>(this, &PlayerRankCell::RefreshProfile));
}

void PlayerRankCell::OnDestroy() {
    ObserverMgr::RemoveObserver("PlayerAvatar_Change", Callback<>(this, &PlayerRankCell::RefreshProfile));
    RingCell::OnDestroy();
}

void PlayerRankCell::OnUpdate() { CloseOnTapElsewhere(opPanel, clickBtn, profileBtn); }

void PlayerRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0) return;
    if (!users || index >= int(users->size())) return;
    SetData(users->at(size_t(index)), index);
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
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-346, 65}, {-346, -48}});
}

void PlayerRankCell::SetData(const UserRankData& row, int index) {
    if (goRoot && !goRoot->ActiveSelf()) goRoot->SetActive(true);
    const bool me = TeamText::IsOwnId(row.id);
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!me);
    goBg2->SetActive(me);
    // The player's own row shows their latest choices, even on an older board.
    const int style = me ? PlayerData::NameStyleId() : row.nameStyleId;
    userAvatar->Init(me ? PlayerData::HeadIconId() : row.headId, me ? PlayerData::HeadBorderId() : row.borderId, 0,
                     -99);
    userName->SetTextFontSize(55, true, 5, 55);
    userName->Init(style, TeamText::NameOr(me ? PlayerData::NameStr() : row.name));
    if (style < 1) Paint(userName->defaultTxt, me ? fontColor2 : fontColor1);
    const bool hasTeam = !row.teamName.empty();
    if (userNameRect) userNameRect->SetAnchoredPosition({userNameRect->AnchoredPosition().x, hasTeam ? 26.f : 0.f});
    teamNameTxt->node->SetActive(hasTeam);
    TeamText::ShowPlain(teamNameTxt, row.teamName);
    isMe = me;
    Paint(teamNameTxt, me ? fontColor4 : fontColor3);
    Paint(lvTxt, me ? fontColor4 : fontColor3);
    lvNumTxt->SetTextStr(std::to_string(std::min(row.lv, GameMgr::maxLevelId_real() + 1)));
    haveKey = row.key >= 1 && row.lv >= GameMgr::maxLevelId_real() + 1;
    keyObj->SetActive(haveKey);
    keyNumTxt->SetTextStr(std::to_string(row.key));
    if (haveKey) {
        const int set = std::clamp(ActivityMgr::GetLevelPassLv(row.key) + 1, 1, 3);
        const std::string n = std::to_string(set);
        if (keyBg) ResU::LoadSpriteFromAtlas(keyBg, "Team", "RankKeyBg" + n);
        if (keyNumBg) ResU::LoadSpriteFromAtlas(keyNumBg, "Team", "ProfileKeyBg" + n);
        if (keyIcon) ResU::LoadSpriteFromAtlas(keyIcon, "PlayerInfo", "LevelPassKey" + n, {}, true);
        keyNumTxt->SetDefaultOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(set - 1)), false);
    }
    ShowBadge(me ? PlayerData::BadgeId() : row.badgeId,
              me ? PlayerData::GetLadderData().LadderLastRegionId : row.region);
}

void PlayerRankCell::ShowBadge(int badge, int region) {
    const bool shown = ItemU::IsCanShowBadge(badge);
    if (cardBadge) {
        cardBadge->node->SetActive(shown);
        if (shown) cardBadge->Refresh(badge, region, true, {});
    }
    // Beside the badge the block starts further right, and with the keys as well its texts are narrower.
    constexpr float kPlainX = -190, kBesideBadgeX = -77, kNameW = 430, kTeamW = 430, kNarrower = 113, kKeysW = 80;
    nameObj->SetAnchoredPosition({shown ? kBesideBadgeX : kPlainX, nameObj->AnchoredPosition().y});
    const float width = shown ? kNameW - kNarrower : kNameW;
    if (userNameRect) userNameRect->SetSizeDelta({shown && haveKey ? width - kKeysW : width, 60});
    if (teamNameRect) teamNameRect->SetSizeDelta({shown && haveKey ? kTeamW - kNarrower - kKeysW : width, 50});
}

void PlayerRankCell::RefreshProfile() {
    if (isMe) ShowBadge(PlayerData::BadgeId(), PlayerData::GetLadderData().LadderLastRegionId);
}

void PlayerRankCell::OnProfileBtnClick() {
    const int index = ScrollDataIndex();
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K2" : "K1", "View");
    if (!users || index < 0 || index >= int(users->size())) return;
    const UserRankData& row = users->at(size_t(index));
    if (TeamText::IsOwnId(row.id)) return PlayerProfileAlert::Show(1, 1);
    PlayerProfileAlert::Show({.playerId = row.id,
                              .playerName = row.name,
                              .headIconId = row.headId,
                              .boardId = row.borderId,
                              .nameStyleId = row.nameStyleId,
                              .badgeId = row.badgeId,
                              .lv = row.lv,
                              .teamId = row.teamId,
                              .teamName = row.teamName,
                              .teamBadge = row.teamBadge,
                              .key = row.key,
                              .isTeamDataChange = true,
                              .hasPlayerData = true});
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
    if (opPanelObj->ActiveSelf()) return CloseRowPopup(opPanelObj);
    OpenRowPopup(opPanelObj, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-352, 64}, {-352, -48}});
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

namespace {

const std::array<std::string, 6>& RewardBoxIcons() {
    static const std::array<std::string, 6> icons = [] {
        std::array<std::string, 6> paths;
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i] = "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox" + std::to_string(i + 1);
        return paths;
    }();
    return icons;
}

// The tier panel, once the ladder's own view stands in its place.
Ref<LadderInfo> PanelOf(const Ref<Node>& ladderInfoObj) {
    return ladderInfoObj ? ladderInfoObj->GetComponent<LadderInfo>() : Ref<LadderInfo>();
}

// The event's end of the week, or the ladder record's while the event has none of its own yet.
int64_t LadderEndTime() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
    return end > 0 ? end : PlayerData::GetLadderData().LadderEndTime;
}

template <class Row>
int OwnIndex(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (TeamText::IsOwnId(rows[i].id)) return int(i);
    return -1;
}

}

void RankAlert::ShowInTab() { TabWindow::Show<RankAlert>(); }

std::string RankAlert::RankRewardBox(int idx, bool isLocal) {
    switch (idx) {
    case 1: return "RewardBox6";
    case 2: return "RewardBox5";
    case 3: return "RewardBox4";
    case 4: return "RewardBox3";
    default: return idx == (isLocal ? 20 : 10) ? "RewardBox2" : "RewardBox1";
    }
}

float RankAlert::BottomInset(float h) {
    if (h >= 2300) return 220;
    if (h <= 1920) return 184;
    return (h - 1920) / (2300 - 1920) * 36 + 184;
}

void RankAlert::OnCreate() {
    BaseAlert::OnCreate();
    if (myLadderRankItem) myLadderRankItem->SetRankAlert(this);
}

void RankAlert::OnStart() {
    BaseAlert::OnStart();
    if (!MainScene::Instance()) return OnCloseBtn();
    _isLadderFillData = false;
    _ladderScrollRect = ladderList->GetScrollRect();
    if (_ladderScrollRect) {
        _ladderScrollH = int(_ladderScrollRect->Viewport()->Size().y);
        _ladderScrollRect->OnValueChanged({this, [this](Vec2) { SetMyLadderItemPos(); }});
    }
    MainScene::CheckCurMaxLv();
    if (closeBtn) closeBtn->OnClick({this, &RankAlert::OnCloseBtn});
    ladderBtn->OnClick({this, &RankAlert::OnLadderTabClick});
    playerBtn->OnClick({this, &RankAlert::OnPlayerTabClick});
    teamBtn->OnClick({this, &RankAlert::OnTeamTabClick});
    globalBtn->OnClick({this, &RankAlert::OnGlobalBtnClick});
    localBtn->OnClick({this, &RankAlert::OnLocalBtnClick});
    if (ladderClaimBtn) ladderClaimBtn->OnClick({this, &RankAlert::OnLadderClaimBtnClick});
    ObserverMgr::addObserver("Team_JoinOrLeave", Callback<>(this, &RankAlert::OnJoinOrLeaveTeamSuccess));
    ObserverMgr::addObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    ObserverMgr::addObserver("PlayerAvatar_Change", Callback<>(this, &RankAlert::OnRefreshProfile));
    ObserverMgr::addObserver("LanguageChange", Callback<>(this, &RankAlert::OnLanguageChange));
    ObserverMgr::addObserver("Iap_PurchaseRemoveAds", Callback<>(this, &RankAlert::OnRemoveAds));
    for (const std::string& icon : RewardBoxIcons()) ResU::LockAsset(icon, true);
    SetUIPosition();
    InitView(false);
    if (std::exchange(_isShowInMain, false)) ShowInMain(true);
}

void RankAlert::OnDestroy() {
    if (_ladderScrollRect) _ladderScrollRect->onValueChanged.Clear();
    ObserverMgr::RemoveObserver("Team_JoinOrLeave", Callback<>(this, &RankAlert::OnJoinOrLeaveTeamSuccess));
    ObserverMgr::RemoveObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    ObserverMgr::RemoveObserver("PlayerAvatar_Change", Callback<>(this, &RankAlert::OnRefreshProfile));
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &RankAlert::OnLanguageChange));
    ObserverMgr::RemoveObserver("Iap_PurchaseRemoveAds", Callback<>(this, &RankAlert::OnRemoveAds));
    for (const std::string& icon : RewardBoxIcons()) ResU::LockAsset(icon, false);
    BaseAlert::OnDestroy();
}

void RankAlert::SetUIPosition() {
    const float scale = node->LocalScale().x;
    if (scale > 0 && scale != 1)
        for (const Ref<Node>& each : {content, topContent, bgRect, ladderBottomObj, ladderList->node})
            if (each) each->SetSizeDelta({each->SizeDelta().x / scale, each->SizeDelta().y});
    UpdateUILayout();
}

void RankAlert::UpdateUILayout() {
    if (!std::exchange(_isOffsetCached, true)) {
        _contentOffsetMax = content->OffsetMax();
        if (topContent) _topContentAnchoredPos = topContent->AnchoredPosition();
    }
    const float inset = BottomInset(float(ScreenU::ds_height()));
    const int notch = ScreenU::GetNotchHeight();
    if (notch > 0 && topContent) topContent->SetAnchoredPosition(_topContentAnchoredPos - Vec2(0, float(notch)));
    content->SetOffsetMax({_contentOffsetMax.x, _contentOffsetMax.y - float(std::max(notch, 0))});
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    content->SetOffsetMin(
        {content->OffsetMin().x, banner ? inset + ScreenU::BannerRoom(140, *content->Parent()) : inset});
    if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->UpdateUILayout();
}

// ---- filling ----

void RankAlert::InitView(bool isRestartLadder) {
    _isLadderFillData = false;
    _isLadderRestart = isRestartLadder;
    FirebaseDbMgr::LoadRankLocalData();
    const int level = PlayerData::MaxUnlockLevelId();
    isUnlock = level < kUnlockLevel;
    for (const Ref<Node>& mark : {ladderSelectObj, playerSelectObj, teamSelectObj, localSelectObj})
        mark->SetActive(false);
    globalSelectObj->SetActive(true);
    // Until the week has been opened on this device the ladder has no board to show.
    isLadderUnlock = level < LadderStartLevel() || LadderEndTime() <= 0;
    if (isUnlock) {
        SelectTab(Players);
        if (ladderCdObj) ladderCdObj->SetActive(false);
        for (const Ref<Node>& root : {ladderContent, playerContent, teamContent}) root->SetActive(false);
        _unlockTipTxt = "2004601";
        RefreshUnlockTip();
        unlockTip->node->SetActive(true);
        return HideLoading();
    }
    if (isLadderUnlock) {
        SelectTab(Players);
        if (DeviceU::IsNoInternet()) return ShowTimeOut();
        _unlockTipTxt = "2005428";
        RefreshUnlockTip();
        ShowOnly(playerContent);
        if (ladderCdObj) ladderCdObj->SetActive(false);
        ClearScrollIcons();
        if (!userGlobalRankDatas.empty()) return ShowGlobalUserRank(nullptr, false, true);
        return RequestUsers(true);
    }
    SelectTab(Ladder);
    const Ref<LadderInfo> panel = PanelOf(ladderInfoObj);
    if (panel) LadderInfo::PreLoad({});
    ladderSelectObj->SetActive(true);
    RefreshLadderHeader(true);
    if (panel) panel->RefreshLastShownLadderInfo();
    if (!DeviceU::IsNoInternet() || FirebaseDbMgr::rankLocalData().GetGlobalLadderRank()) {
        ShowOnly(ladderContent);
        if (myLadderRankItem) myLadderRankItem->node->SetActive(false);
        ClearScrollIcons();
        if (!ladderGlobalRankDatas.empty() && LadderCacheYoung(true)) return ShowGlobalLadderRank(nullptr, false, true);
        SetTimeOut();
        ShowLoading();
        const bool fresh = _isLadderFinished;
        TeamHelper::GetLadderRank(fresh, true,
                                  {this, [this](const LadderRankListData& list, bool saved,
                                                bool) { ShowGlobalLadderRank(&list, saved, false); }},
                                  {});
        TeamHelper::GetLadderRank(fresh, false, {this, &RankAlert::UpdateLocalLadderRank}, {});
        return;
    }
    ShowTimeOut();
}

// The count-down or the end of the week, the claim button and the tier panel.
void RankAlert::RefreshLadderHeader(bool restartCountdown) {
    const int64_t end = LadderEndTime();
    _isLadderFinished = end <= TimeU::Now();
    if (ladderCdObj) ladderCdObj->SetActive(true);
    if (ladderInfoObj) ladderInfoObj->SetActive(!_isLadderFinished);
    if (_isLadderFinished && ladderClaimBtnTxt) {
        const bool due = (ActivityMgr::LadderGlobalRank >= 0 && ActivityMgr::LadderGlobalRank < 50) ||
                         (ActivityMgr::LadderLocalRank >= 0 && ActivityMgr::LadderLocalRank < 20);
        ladderClaimBtnTxt->SetTextStr(LanguageMgr::GetText(due ? "1001021" : "1001003"));
    }
    if (ladderClaimBtn) {
        ladderClaimBtn->node->SetActive(_isLadderFinished);
        ladderClaimBtn->SetInteractable(true);
    }
    if (_isLadderFinished && !_nextLadderRankListData)
        TeamHelper::PreLoadNextGlobalLadderRanks({this, &RankAlert::PreLoadNextGlobalLadderRank});
    ladderCdTime->node->SetActive(!_isLadderFinished);
    if (ladderFinishedTxt) ladderFinishedTxt->node->SetActive(_isLadderFinished);
    if (!_isLadderFinished && restartCountdown)
        ladderCdTime->SetEndTime(end, {this, &RankAlert::OnLadderCountdownFinish});
}

void RankAlert::RefreshUnlockTip() {
    if (_unlockTipTxt.empty()) return;
    unlockTip->SetTextStr(_unlockTipTxt == "2005428" ? LanguageMgr::GetFormatText("2005428", LadderStartLevel())
                                                     : LanguageMgr::GetText(_unlockTipTxt));
}

void RankAlert::ShowInMain(bool isShow) {
    if (!isShow) {
        node->SetActive(false);
        for (const Ref<ButtonEx>& each :
             {ladderTopBtn, ladderBottomBtn, playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
            if (each) each->node->SetActive(false);
        return RefreshUnlockTip();
    }
    CheckLoading();
    node->SetActive(true);
    RefreshUnlockTip();
    if (isUnlock || isLadderUnlock || curSelectIdx != Ladder) return;
    isLadderUnlock = PlayerData::MaxUnlockLevelId() < LadderStartLevel();
    if (isLadderUnlock) return;
    RefreshLadderHeader(false);
    PlayerData::GetProfileData().CheckLadderRankBadge();
    if (ladderContent->ActiveInHierarchy() && ladderInfoObj && ladderInfoObj->ActiveInHierarchy())
        GuideMgr::CheckLadderGuide();
    if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->RefreshLastShownLadderInfo();
    if (!_isShowLoading) OnLadderTabClick();
}

void RankAlert::SelectTab(int tab) {
    curSelectIdx = tab;
    ladderSelectObj->SetActive(tab == Ladder);
    playerSelectObj->SetActive(tab == Players);
    teamSelectObj->SetActive(tab == Teams);
}

void RankAlert::ShowVariantMarks(bool global) {
    globalSelectObj->SetActive(global);
    localSelectObj->SetActive(!global);
}

void RankAlert::ShowOnly(Ref<Node> root) {
    unlockTip->node->SetActive(false);
    connectionLostObj->SetActive(false);
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent}) each->SetActive(each == root);
    for (const Ref<ButtonEx>& each :
         {ladderTopBtn, ladderBottomBtn, playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
        if (each) each->node->SetActive(false);
}

void RankAlert::ClearScrollIcons() {
    for (const Ref<RingList>& list : {ladderList, playerList, teamList}) list->SetMinMaxScrollIcon({}, {});
}

bool RankAlert::LadderCacheYoung(bool global) const {
    RankLocalData& cache = FirebaseDbMgr::rankLocalData();
    return global ? cache.GetGlobalLadderRank() != nullptr : cache.GetLocalLadderRank() != nullptr;
}

// ---- the tabs ----

void RankAlert::OnLadderTabClick() {
    SelectTab(Ladder);
    if (isUnlock || isLadderUnlock) {
        _unlockTipTxt = "2005428";
        RefreshUnlockTip();
        ShowVariantMarks(true);
        unlockTip->node->SetActive(true);
        for (const Ref<Node>& each : {ladderContent, playerContent, teamContent, connectionLostObj})
            each->SetActive(false);
        timeOutCall.Cancel();
        return HideLoading();
    }
    if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->RefreshLastShownLadderInfo();
    const bool global = lastShowLadderState < Local;
    if (DeviceU::IsNoInternet() && !LadderCacheYoung(global)) return ShowTimeOut();
    ShowOnly(ladderContent);
    ClearScrollIcons();
    ShowVariantMarks(global);
    const std::vector<LadderRankData>& held = global ? ladderGlobalRankDatas : ladderLocalRankDatas;
    if (!held.empty() && LadderCacheYoung(global))
        return global ? ShowGlobalLadderRank(nullptr, false, true) : ShowLocalLadderRank(nullptr, false, true);
    RequestLadder(global);
}

void RankAlert::OnPlayerTabClick() {
    SelectTab(Players);
    if (isUnlock) {
        _unlockTipTxt = "2004601";
        RefreshUnlockTip();
        ShowVariantMarks(true);
        unlockTip->node->SetActive(true);
        return;
    }
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowOnly(playerContent);
    ClearScrollIcons();
    const bool global = lastShowUserState < Local;
    ShowVariantMarks(global);
    if (!(global ? userGlobalRankDatas : userLocalRankDatas).empty())
        return global ? ShowGlobalUserRank(nullptr, false, true) : ShowLocalUserRank(nullptr, false, true);
    RequestUsers(global);
}

void RankAlert::OnTeamTabClick() {
    SelectTab(Teams);
    if (isUnlock) {
        _unlockTipTxt = "2004601";
        RefreshUnlockTip();
        ShowVariantMarks(true);
        unlockTip->node->SetActive(true);
        return;
    }
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowOnly(teamContent);
    ClearScrollIcons();
    const bool global = lastShowTeamState < Local;
    ShowVariantMarks(global);
    if (!(global ? teamGlobalRankDatas : teamLocalRankDatas).empty())
        return global ? ShowGlobalTeamRank(nullptr, false) : ShowLocalTeamRank(nullptr, false);
    RequestTeams(global);
}

void RankAlert::OnGlobalBtnClick() { OnVariantBtnClick(true); }
void RankAlert::OnLocalBtnClick() { OnVariantBtnClick(false); }

void RankAlert::OnVariantBtnClick(bool global) {
    ShowVariantMarks(global);
    if (isUnlock || (isLadderUnlock && curSelectIdx == Ladder)) return;
    if (DeviceU::IsNoInternet() && !(curSelectIdx == Ladder && LadderCacheYoung(global))) return ShowTimeOut();
    connectionLostObj->SetActive(false);
    switch (curSelectIdx) {
    case Ladder:
        ShowOnly(ladderContent);
        if (!(global ? ladderGlobalRankDatas : ladderLocalRankDatas).empty() && LadderCacheYoung(global))
            return ShowLadder(global, nullptr, false, true);
        return RequestLadder(global);
    case Players:
        ShowOnly(playerContent);
        if (!(global ? userGlobalRankDatas : userLocalRankDatas).empty())
            return ShowUsers(global, nullptr, false, true);
        return RequestUsers(global);
    default:
        ShowOnly(teamContent);
        if (!(global ? teamGlobalRankDatas : teamLocalRankDatas).empty()) return ShowTeams(global, nullptr, false);
        return RequestTeams(global);
    }
}

void RankAlert::RequestLadder(bool global) {
    SetTimeOut();
    ShowLoading();
    TeamHelper::GetLadderRank(false, global,
                              {this, [this, global](const LadderRankListData& list, bool saved,
                                                    bool) { ShowLadder(global, &list, saved, false); }},
                              {});
}

void RankAlert::RequestUsers(bool global) {
    SetTimeOut();
    ShowLoading();
    TeamHelper::GetUserRank(false, global, {this, [this, global](const UserRankListData& list, bool saved, bool) {
                                                ShowUsers(global, &list, saved, false);
                                            }});
}

void RankAlert::RequestTeams(bool global) {
    SetTimeOut();
    ShowLoading();
    TeamHelper::GetTeamRank(
        global, {this, [this, global](const TeamRankListData& list, bool saved) { ShowTeams(global, &list, saved); }});
}

// ---- the show operations ----

std::vector<TeamRankData> RankAlert::ParseTeams(const TeamRankListData& list) {
    std::vector<TeamRankData> teams;
    const int top = FirebaseDbMgr::localUserRankFirstScore;
    for (const std::string& entry : list.entries) {
        TeamRankData team(entry);
        if (top < 1 || team.score < team.memberCount * top) teams.push_back(std::move(team));
    }
    return teams;
}

void RankAlert::ShowGlobalLadderRank(const LadderRankListData* list, bool saved, bool cache) {
    ShowLadder(true, list, saved, cache);
}
void RankAlert::ShowLocalLadderRank(const LadderRankListData* list, bool saved, bool cache) {
    ShowLadder(false, list, saved, cache);
}
void RankAlert::ShowGlobalUserRank(const UserRankListData* list, bool saved, bool cache) {
    ShowUsers(true, list, saved, cache);
}
void RankAlert::ShowLocalUserRank(const UserRankListData* list, bool saved, bool cache) {
    ShowUsers(false, list, saved, cache);
}
void RankAlert::ShowGlobalTeamRank(const TeamRankListData* list, bool saved) { ShowTeams(true, list, saved); }
void RankAlert::ShowLocalTeamRank(const TeamRankListData* list, bool saved) { ShowTeams(false, list, saved); }

void RankAlert::UpdateGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    if (!IsDestroyed()) ladderGlobalRankDatas = list.entries;
}
void RankAlert::UpdateLocalLadderRank(const LadderRankListData& list, bool, bool) {
    if (!IsDestroyed()) ladderLocalRankDatas = list.entries;
}
void RankAlert::UpdateGlobalUserRank(const UserRankListData& list, bool, bool) {
    if (!IsDestroyed()) userGlobalRankDatas = list.entries;
}

void RankAlert::ShowLadder(bool global, const LadderRankListData* list, bool saved, bool cache) {
    if (IsDestroyed() || (!list && !cache)) return;
    if (list) (global ? ladderGlobalRankDatas : ladderLocalRankDatas) = list->entries;
    if (curSelectIdx != Ladder || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (cache || !saved) {
        if (!global && !saved && !cache && FirebaseDbMgr::rankLocalData().GetCurGlobalLadderRankCd() >= 60000)
            TeamHelper::GetLadderRank(true, true, {this, &RankAlert::UpdateGlobalLadderRank}, {});
        HideLoading();
    } else {
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    }
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    ladderContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K1" : "K2", "Show");
    const int variant = global ? Global : Local;
    const bool rebuild = list || lastShowLadderState != variant;
    if (rebuild) {
        lastShowLadderState = variant;
        curLadderRankDatas = global ? ladderGlobalRankDatas : ladderLocalRankDatas;
        ladderList->SetBeginDragCallback({this, &RankAlert::BeginDragLadderList});
        _isLadderFillData = true;
        SetMyLadderItemData(!global);
        ladderList->Init(int(curLadderRankDatas.size()),
                         {this,
                          [this, global](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<LadderRankCell> cell = row->GetComponent<LadderRankCell>();
                              if (!cell) return {};
                              cell->isLocalRank = !global;
                              cell->SetRankAlert(this);
                              cell->dataList = &curLadderRankDatas;
                              BindRewardTip(cell, -1);
                              return cell;
                          }},
                         1);
    }
    if (std::exchange(_isLadderRestart, false)) ladderList->Refresh();
    FinishShow(ladderList, ladderTopBtn, ladderBottomBtn);
    SetMyLadderItemPos();
    if (!rebuild) _isLadderFillData = true;
    TryRefreshLadderProgress();
}

void RankAlert::ShowUsers(bool global, const UserRankListData* list, bool saved, bool cache) {
    if (IsDestroyed()) return;
    if (list) (global ? userGlobalRankDatas : userLocalRankDatas) = list->entries;
    if (curSelectIdx != Players || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (cache || !saved) {
        if (!global && !saved && !cache && FirebaseDbMgr::rankLocalData().GetCurGlobalUserRankCd() >= 60000)
            TeamHelper::GetUserRank(true, true, {this, &RankAlert::UpdateGlobalUserRank});
        HideLoading();
    } else {
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    }
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    playerContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K1" : "K2", "Show");
    const int variant = global ? Global : Local;
    if (list || lastShowUserState != variant) {
        lastShowUserState = variant;
        curUserRankDatas = global ? userGlobalRankDatas : userLocalRankDatas;
        playerList->SetBeginDragCallback({this, &RankAlert::BeginDragPlayerList});
        playerList->Init(int(curUserRankDatas.size()),
                         {this,
                          [this, global](Ref<Node> row) -> Ref<RingCell> {
                              const Ref<PlayerRankCell> cell = row->GetComponent<PlayerRankCell>();
                              if (!cell) return {};
                              cell->users = &curUserRankDatas;
                              cell->isLocalRank = !global;
                              return cell;
                          }},
                         1);
    }
    FinishShow(playerList, playerTopBtn, playerBottomBtn);
}

void RankAlert::ShowTeams(bool global, const TeamRankListData* list, bool saved) {
    if (IsDestroyed()) return;
    if (list) (global ? teamGlobalRankDatas : teamLocalRankDatas) = ParseTeams(*list);
    if (curSelectIdx != Teams || !(global ? globalSelectObj : localSelectObj)->ActiveSelf()) return;
    if (!saved)
        HideLoading();
    else
        DelayedCall(0.2f, {this, &RankAlert::HideLoading});
    GetRankInfoSuccess();
    connectionLostObj->SetActive(false);
    teamContent->SetActive(true);
    EventMgr::RuvEvent2("Leaderboard", global ? "K3" : "K4", "Show");
    const int variant = global ? Global : Local;
    if (list || lastShowTeamState != variant) {
        lastShowTeamState = variant;
        curTeamRankDatas = global ? teamGlobalRankDatas : teamLocalRankDatas;
        teamList->SetBeginDragCallback({this, &RankAlert::BeginDragTeamList});
        teamList->Init(int(curTeamRankDatas.size()),
                       {this,
                        [this, global](Ref<Node> row) -> Ref<RingCell> {
                            const Ref<TeamRankCell> cell = row->GetComponent<TeamRankCell>();
                            if (!cell) return {};
                            cell->teams = &curTeamRankDatas;
                            cell->isLocalRank = !global;
                            return cell;
                        }},
                       1);
    }
    FinishShow(teamList, teamTopBtn, teamBottomBtn);
}

void RankAlert::FinishShow(Ref<RingList> list, Ref<ButtonEx> top, Ref<ButtonEx> bottom) {
    if (const Ref<ScrollView> scroll = list->GetScrollRect()) scroll->SetInertia(false);
    list->SkipToIndex(0);
    list->SetMinMaxScrollIcon(top ? top->node : Ref<Node>(), bottom ? bottom->node : Ref<Node>());
}

// ---- the player's own ladder row ----

void RankAlert::SetMyLadderItemData(bool isLocal) {
    _myLadderRankData.reset();
    _myLadderIdx = -1;
    if (!myLadderRankItem || curLadderRankDatas.empty()) return;
    _myLadderIdx = OwnIndex(curLadderRankDatas);
    _myLadderRankData = _myLadderIdx >= 0 ? curLadderRankDatas[size_t(_myLadderIdx)]
                                          : LadderRankData(PlayerData::GetAccountId_DB(), "");
    if (_ladderScrollRect) {
        // A player the board does not hold keeps the pinned row for good, so the list ends above it.
        const bool onBoard = _myLadderIdx >= 0;
        const Ref<Node> list = _ladderScrollRect->node;
        list->SetOffsetMin({list->OffsetMin().x, onBoard ? 332.f : 478.f});
        if (ladderBottomBtn) ladderBottomBtn->node->SetAnchoredPosition({0, onBoard ? 350.f : 520.f});
        ladderList->lastOffset = onBoard ? 0 : 40;
        _ladderScrollH = int(_ladderScrollRect->Viewport()->Size().y);
    }
    myLadderRankItem->isLocalRank = isLocal;
    myLadderRankItem->SetData(*_myLadderRankData, _myLadderIdx, true);
    myLadderRankItem->dataList = &curLadderRankDatas;
    BindRewardTip(myLadderRankItem, _myLadderIdx);
}

void RankAlert::BindRewardTip(const Ref<LadderRankCell>& cell, int index) {
    if (!cell->rewardBtn) return;
    const Ref<ButtonEx> button = cell->rewardBtn;
    const Ref<LadderRankCell> row = cell;
    button->SetOnClick(
        {this, [this, row, index] { ToggleLadderRewardTip(index >= 0 ? index : row->curDataIdx, row->rewardBtn); }});
}

void RankAlert::ToggleLadderRewardTip(int index, Ref<ButtonEx> button) {
    if (!ladderRewardTip || !button) return;
    if (ladderRewardTip->isOnShow) return ladderRewardTip->Hide(false);
    const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(index + 1, lastShowLadderState == Local);
    if (!row || row->Reward.empty()) return;
    ladderRewardTip->Init(RewardConfigSet::ParseStr(row->Reward), true, DirectionType::RightUp, button->node, {});
    ladderRewardTip->SetWorldPosition(button->node->Position() + Vec3(0, 0.6f, 0));
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void RankAlert::SetMyLadderItemPos() {
    if (!myLadderRankItem) return;
    if (!_myLadderRankData || !_ladderScrollRect) return myLadderRankItem->node->SetActive(false);
    const float y = _ladderScrollRect->Content()->LocalPosition().y;
    const bool inView =
        _myLadderIdx >= 0 && y >= float(_myLadderIdx * LADDER_ITEM_HEIGHT - _ladderScrollH + LADDER_ITEM_HEIGHT);
    myLadderRankItem->node->SetActive(!inView && _isLadderFillData);
    if (_myLadderIdx >= 0)
        if (const Ref<RingCell> own = ladderList->GetItemAt(_myLadderIdx))
            if (const Ref<LadderRankCell> row = own.As<LadderRankCell>(); row && row->goRoot)
                row->goRoot->SetActive(inView);
}

void RankAlert::OnLadderCountdownFinish() {
    _isLadderFinished = true;
    ladderCdTime->node->SetActive(false);
    if (ladderFinishedTxt) ladderFinishedTxt->node->SetActive(true);
    PlayerData::GetProfileData().CheckLadderRankBadge();
}

// ---- drags and observers ----

void RankAlert::BeginDragLadderList() {
    if (const Ref<ScrollView> scroll = ladderList->GetScrollRect()) scroll->SetInertia(true);
    ladderList->ResetAll();
}
void RankAlert::BeginDragPlayerList() {
    if (const Ref<ScrollView> scroll = playerList->GetScrollRect()) scroll->SetInertia(true);
    playerList->ResetAll();
}
void RankAlert::BeginDragTeamList() {
    if (const Ref<ScrollView> scroll = teamList->GetScrollRect()) scroll->SetInertia(true);
    teamList->ResetAll();
}

void RankAlert::OnJoinOrLeaveTeamSuccess() { teamList->Refresh(); }

void RankAlert::OnTeamMemberDataToRank() {
    if (IsDestroyed() || curSelectIdx != Players) return;
    if (lastShowUserState == Local) {
        lastShowUserState = Global;
        ShowLocalUserRank(nullptr, false, true);
    } else {
        lastShowUserState = Local;
        ShowGlobalUserRank(nullptr, false, true);
    }
}

void RankAlert::OnRefreshProfile() {
    ladderList->Refresh();
    if (myLadderRankItem && _myLadderRankData) myLadderRankItem->SetData(*_myLadderRankData, _myLadderIdx, true);
}

void RankAlert::OnLanguageChange() {
    if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->RefreshLanguage();
    OnRefreshProfile();
}

void RankAlert::OnRemoveAds() { UpdateUILayout(); }

// ---- waiting for a board ----

void RankAlert::SetTimeOut() {
    if (curSelectIdx == Ladder) _isLadderFillData = false;
    isGetRankInfoSuccess = false;
    timeOutCall.Cancel();
    timeOutCall = DelayedCall(kTimeOutSeconds, {this, &RankAlert::GetRankInfoTimeout});
}

void RankAlert::GetRankInfoSuccess() {
    isGetRankInfoSuccess = true;
    timeOutCall.Cancel();
}

void RankAlert::GetRankInfoTimeout() {
    if (!isGetRankInfoSuccess) ShowTimeOut();
}

void RankAlert::ShowTimeOut() {
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent}) each->SetActive(false);
    connectionLostObj->SetActive(true);
    HideLoading();
    for (const Ref<ButtonEx>& each : {playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
        if (each) each->node->SetActive(false);
}

void RankAlert::ShowLoading() {
    _isShowLoading = true;
    CheckLoading();
}

void RankAlert::HideLoading() {
    _isShowLoading = false;
    CheckLoading();
}

void RankAlert::CheckLoading() {
    loadingObj->SetActive(_isShowLoading);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUILoading(_isShowLoading);
}

// ---- the ladder's tiers ----

void RankAlert::TryRefreshLadderProgress() {
    if (IsDestroyed() || !node->ActiveInHierarchy() || !ladderContent->ActiveInHierarchy()) return;
    if (curSelectIdx != Ladder || isLadderUnlock || !_isLadderFillData) return;
    LadderData& ladder = PlayerData::GetLadderData();
    const int last = ladder.LadderLastShowTierId, cur = ladder.LadderTierId;
    if (last < 1 && cur > 0) ladder.SetLadderLastShowTierId();
    if (_isLadderFinished) {
        if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->RefreshLadderInfo({});
        return;
    }
    RefreshLadderTierProgress(last, cur);
}

void RankAlert::RefreshLadderTierProgress(int last, int cur) {
    LadderData& ladder = PlayerData::GetLadderData();
    const Ref<LadderInfo> panel = PanelOf(ladderInfoObj);
    if (cur == ladder.LadderLastShowTierId) {
        if (panel) panel->RefreshLadderInfo({});
        ladder.SetLadderLastShowTierId();
        if (cur > 1 && last < cur) {
            // The first show at a tier above the first: what it passed is paid now.
            UpdateLadderTierBadge(cur);
            const int claimed = ladder.LadderClaimRewardIdx;
            PickLadderTierRewards(cur);
            ShowLadderTierUpgrade(last, cur, claimed);
        }
        return;
    }
    if (ladder.LadderLastShowTierId >= cur) return;
    const int claimed = ladder.LadderClaimRewardIdx;
    if (cur > 1 && last < cur) {
        PickLadderTierRewards(cur);
        UpdateLadderTierBadge(cur);
    }
    if (panel)
        panel->RefreshLadderInfo({this, [this, last, cur, claimed] { ShowLadderTierUpgrade(last, cur, claimed); }});
    else
        ShowLadderTierUpgrade(last, cur, claimed);
    ladder.SetLadderLastShowTierId();
}

void RankAlert::UpdateLadderTierBadge(int cur) {
    const int badge = GameMgr::LadderTierBadgeStartId + cur - 1;
    PlayerData::GetProfileData().AddProfileItem(badge);
    if (PlayerData::BadgeId() >= GameMgr::LadderTierBadgeStartId) {
        PlayerData::SetBadgeId(badge);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
    }
}

void RankAlert::PickLadderTierRewards(int cur) {
    LadderData& ladder = PlayerData::GetLadderData();
    const int from = ladder.LadderClaimRewardIdx;
    if (from >= cur - 1) return;
    // The rewards and the mark of how far they were paid are saved in this frame.
    RewardU::PickReward(LadderArt::PassedTierRewards(from, cur));
    ladder.SetLadderClaimRewardIdx(cur - 1);
}

void RankAlert::ShowLadderTierUpgrade(int last, int cur, int claimed) {
    if (IsDestroyed() || !node->ActiveInHierarchy() || !ladderContent->ActiveInHierarchy()) return;
    if (curSelectIdx != Ladder || cur <= 1 || last >= cur) return;
    UIMgr::Instance()->ShowAlert<LadderTierUpgradeAlert>(
        LadderTierUpgradeAlert::kKey,
        {this, [last, cur, claimed](Ref<LadderTierUpgradeAlert> upgrade) { upgrade->SetData(last, cur, claimed); }},
        {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

// ---- the week's end ----

void RankAlert::OnLadderClaimBtnClick() {
    if (!_isLadderFinished) return;
    // Only a week that has ended and is still held pays its places: the claim closes it, so a second call, even
    // when no next week opens, finds nothing to pay.
    const ActivityInfo week = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament);
    if (week.State == ActivityInfo::kClosed || week.EndTime > TimeU::Now()) return;
    ladderClaimBtn->SetInteractable(false);
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    ladderList->SkipToIndex(0);
    std::optional<RewardConfigSet> global;
    std::string globalBox = "RewardBox1";
    _claimLocalRewards.reset();
    _claimLocalBox = "RewardBox1";
    const int g = ActivityMgr::LadderGlobalRank;
    if (g >= 0 && g <= 49)
        if (const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(g + 1, false)) {
            global = RewardConfigSet::ParseStr(row->Reward);
            globalBox = RankRewardBox(row->Idx, false);
        }
    const int l = ActivityMgr::LadderLocalRank;
    if (l >= 0 && l <= 19)
        if (const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(l + 1, true)) {
            _claimLocalRewards = RewardConfigSet::ParseStr(row->Reward);
            _claimLocalBox = RankRewardBox(row->Idx, true);
        }
    // The week closes and the rewards are granted before anything is shown, so a kill in between loses nothing
    // and pays nothing twice.
    ActivityMgr::CheckLadderTournamentActivity(true);
    if (global) RewardU::PickReward(*global);
    if (_claimLocalRewards) RewardU::PickReward(*_claimLocalRewards);
    PrefsU::Save();
    const Callback<> next = {this, &RankAlert::RefreshNextLadderInfo};
    if (global && _claimLocalRewards) {
        return PresentBox(globalBox, *global,
                          {this, [this] {
                               const Ref<MainScene> scene = MainScene::Instance();
                               if (scene && scene->mainSceneUI) scene->mainSceneUI->SetForbidClick(true, 0);
                               DelayedCall(0.25f, {this, [this] {
                                                       UnblockHome();
                                                       PresentBox(_claimLocalBox, *_claimLocalRewards,
                                                                  {this, &RankAlert::RefreshNextLadderInfo});
                                                   }});
                           }});
    }
    if (global) return PresentBox(globalBox, *global, next);
    if (_claimLocalRewards) return PresentBox(_claimLocalBox, *_claimLocalRewards, next);
    RefreshNextLadderInfo();
}

void RankAlert::PresentBox(const std::string& box, const RewardConfigSet& rewards, Callback<> onClose) {
    const std::string path = "Assets/Res/Effects/Spine/UI/MainScene/" + box;
    AddNeedUnloadPath(
        ResU::Instantiate(path, node, {this, [this, rewards, onClose](const std::string&, Ref<Node> made) {
                                           if (!made) return;
                                           made->SetLocalPosition({200, 200, 0});
                                           made->SetLocalScale(0.32f);
                                           UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                                               FlyRewardGiftBoxAndOpen::kKey,
                                               {this,
                                                [made, rewards, onClose](Ref<FlyRewardGiftBoxAndOpen> open) {
                                                    open->ShowRewardLayer(made, rewards, ActivityType::LadderTournament,
                                                                          false, onClose, false);
                                                }},
                                               {.openAnimation = 0, .showBlackBgType = kNoMask});
                                       }}));
}

void RankAlert::UnblockHome() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(false, 0);
}

void RankAlert::RefreshNextLadderInfo() {
    ladderGlobalRankDatas.clear();
    ladderLocalRankDatas.clear();
    curLadderRankDatas.clear();
    FirebaseDbMgr::rankLocalData().ResetLadderRankData();
    if (DeviceU::IsNoInternet()) {
        ShowTimeOut();
        return UnblockHome();
    }
    if (PanelOf(ladderInfoObj)) LadderInfo::PreLoad({});
    if (!_nextLadderRankListData) {
        WaitingAlert::ShowLoading(false, 0.2f);
        return TeamHelper::GetLadderRank(true, true, {this, &RankAlert::GetNextGlobalLadderRank},
                                         {this, &RankAlert::GetNextGlobalLadderRankFail});
    }
    ladderGlobalRankDatas = _nextLadderRankListData->entries;
    curLadderRankDatas = ladderGlobalRankDatas;
    for (size_t i = 0; i < curLadderRankDatas.size(); ++i)
        if (curLadderRankDatas[i].id == PlayerData::GetAccountId_DB()) ActivityMgr::LadderGlobalRank = int(i);
    StartRoutine(LadderRankRefreshNext());
}

void RankAlert::PreLoadNextGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    if (IsDestroyed()) return;
    GetRankInfoSuccess();
    _nextLadderRankListData = list;
}

void RankAlert::GetNextGlobalLadderRank(const LadderRankListData& list, bool, bool) {
    WaitingAlert::HideLoading();
    if (IsDestroyed()) return;
    GetRankInfoSuccess();
    _nextLadderRankListData = list;
    if (list.entries.empty()) return UnblockHome();
    RefreshNextLadderInfo();
}

void RankAlert::GetNextGlobalLadderRankFail() {
    WaitingAlert::HideLoading();
    if (IsDestroyed()) return;
    _nextLadderRankListData.reset();
    RefreshLadderHeader(true);
    if (ladderClaimBtn) ladderClaimBtn->node->SetActive(false);
    if (const Ref<LadderInfo> panel = PanelOf(ladderInfoObj)) panel->RefreshLadderInfo_Force();
    if (ladderInfoObj) ladderInfoObj->SetActive(true);
    SetMyLadderItemData(false);
    SetMyLadderItemPos();
    ladderList->Init(0, {}, 1);
    ShowTimeOut();
    UnblockHome();
}

Routine RankAlert::LadderRankRefreshNext() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    if (GameMgr::IsActivityDownloaded(ActivityType::LadderTournament))
        AddNeedUnloadPath(ResU::Instantiate("Assets/Res/Prefabs_remote/UI/LadderTournament/LadderRefreshNextGlow", node,
                                            {this, [this](const std::string&, Ref<Node> made) {
                                                 if (!made) return;
                                                 _refreshGlow = made;
                                                 made->SetPosition(ladderList->node->Position());
                                                 made->SetActive(false);
                                             }}));
    const int shown = std::max(ladderList->GetShowCount() - 1, 0);
    const float stepDelay = float(shown) * 5 / 60 + 14.0f / 60;
    InitNextView_Step2();
    co_await WaitForSecondsU::GetWaitByTime(2.0f / 60);
    InitNextView_Step1();
    ladderList->SetState(1);
    if (myLadderRankItem) myLadderRankItem->ShowRefreshAni_Step1(shown);
    AudioMgr::PlaySound("MainScene/Ladder_Tournament_inout");
    co_await WaitForSecondsU::GetWaitByTime(stepDelay - 2.0f / 60);
    _isLadderFillData = true;
    ladderList->SetState(2);
    SetMyLadderItemData(false);
    SetMyLadderItemPos();
    co_await WaitForSecondsU::GetWaitByTime(2.0f / 60);
    ladderList->SetState(3);
    if (myLadderRankItem) myLadderRankItem->ShowRefreshAni_Step3(shown);
    co_await WaitForSecondsU::GetWaitByTime(16.0f / 60);
    if (_refreshGlow) {
        _refreshGlow->SetActive(true);
        AudioMgr::PlaySound("MainScene/Ladder_Tournament_refresh");
        co_await WaitForSecondsU::GetWaitByTime(1);
        _refreshGlow->SetActive(false);
    } else {
        co_await WaitForSecondsU::GetWaitByTime(std::max(stepDelay - 16.0f / 60, 0.0f));
    }
    if (_nextLadderRankListData) ShowGlobalLadderRank(&*_nextLadderRankListData, false, false);
    UnblockHome();
}

void RankAlert::InitNextView_Step1() {
    _isLadderFillData = false;
    _isLadderRestart = true;
    SelectTab(Ladder);
    if (DeviceU::IsNoInternet()) return ShowTimeOut();
    ShowVariantMarks(true);
    ShowOnly(ladderContent);
    RefreshLadderHeader(true);
    _isLadderRestart = false;
}

void RankAlert::InitNextView_Step2() {
    if (!ladderBottomObj) return;
    const Ref<Node> panel = ladderBottomObj;
    Tween::Sequence()
        .Append(Tween::AnchoredMove(panel, {0, 80}, 10.0f / 60))
        .Append(Tween::AnchoredMove(panel, {0, -320}, 19.0f / 60))
        .Append(Tween::AnchoredMove(panel, {0, 80}, 19.0f / 60))
        .Append(Tween::AnchoredMove(panel, {0, 50}, 10.0f / 60))
        .InsertCallback(0.5f, {this,
                               [this] {
                                   if (const Ref<LadderInfo> info = PanelOf(ladderInfoObj))
                                       info->RefreshLadderInfo_Force();
                                   if (ladderClaimBtn) ladderClaimBtn->node->SetActive(false);
                                   if (ladderInfoObj) ladderInfoObj->SetActive(true);
                               }})
        .SetTarget(panel);
}
