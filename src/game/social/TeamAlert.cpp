/*
 * Picks the team tab's page from the connection, the player's level and the team id, and lays the
 * pages out around the notch, the tab bar and the banner. InitView is the hub: start, retry,
 * joining or leaving, the database listener and a return to the tab lead to it, and initState
 * keeps it from building again a page that is already up. The chat comes in two steps: its page is
 * shown first, then filled when the team's data arrives or replaced by the connection page when
 * that takes too long. PreInitView skips that wait for a caller that brings the data along. A
 * requested card waits in curRequestCardId until a chat takes it; -1 means none.
 */
#include "game/social/TeamAlert.h"

#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamJoinInfo.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/realtime/RealtimeDatabase.h"

FIELDS(TeamUnlockInfo, REQUIRED(descTxt), REQUIRED(descTxt2), OPTIONAL(showImg), OPTIONAL(bottomObj), REQUIRED(lockObj),
       REQUIRED(arrowObj), REQUIRED(loadingObj), REQUIRED(joinBtn));
FIELDS(TeamTitle, REQUIRED(titleTxt), OPTIONAL(titleBgTxt1), OPTIONAL(titleBgTxt2), OPTIONAL(titleBgTxt3));
FIELDS(TeamAlert, REQUIRED(content), REQUIRED(unlockInfo), REQUIRED(joinInfo), REQUIRED(chatInfo),
       REQUIRED(connectionLostObj), OPTIONAL(retryBtn));

namespace {

// How long the chat waits for its team's data before the connection page takes its place.
constexpr float kTeamInfoPatience = 10;
constexpr const char* kNoTeamTitle = "2004500";
constexpr const char* kTeamTitle = "2004547";

PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

bool IsUnlocked() { return PlayerData::MaxUnlockLevelId() >= TeamUnlockInfo::kUnlockLevel; }

}

// ---- the unlock page ----

void TeamUnlockInfo::InitView(Callback<> joinCallback) {
    const bool ready = IsUnlocked();
    arrowObj->SetActive(ready);
    lockObj->SetActive(!ready);
    joinBtn->node->SetActive(ready);
    descTxt->SetActive(!ready);
    if (const Ref<TextLabelEx> words = descTxt->GetComponent<TextLabelEx>())
        words->SetTextId("2004501", {TeamUnlockInfo::kUnlockLevel});
    descTxt2->SetActive(ready);
    loadingObj->SetActive(false);
    // Cleared before the level is checked, so a locked page keeps no callback from an earlier
    // setup.
    onJoinCallback = {};
    if (!ready) return;
    GuideMgr::CheckTeamGuide();
    onJoinCallback = std::move(joinCallback);
}

void TeamUnlockInfo::OnStart() {
    UpdateUILayout();
    joinBtn->OnClick({this, &TeamUnlockInfo::OnJoinBtnClick});
}

// Up to a height of 1920 and from 2300 the places are fixed; between them each value runs in a
// straight line from one end to the other. Without a banner, a height of 2110 gives t = 0.5: texts
// at -80 - 29 = -109, picture at -664 - 73 = -737, bottom block at -1336 - 132 = -1468, scales
// 0.97 and 0.94. Changing an end value means changing the matching slope too, or the layout jumps
// at that height.
TeamUnlockInfo::Placement TeamUnlockInfo::PlaceFor(float h, bool banner, float notch) {
    if (h >= 2300) return banner ? Placement{-108, -765, -1514, 1, 1} : Placement{-138, -810, -1600, 1, 1};
    if (h <= 1920) return banner ? Placement{-55, -590, -1200, 0.88f, 0.8f} : Placement{-80, -664, -1336, 0.94f, 0.88f};
    const float t = (h - 1920) / (2300 - 1920);
    if (banner)
        return {-55 - 53 * t + 0.2f * notch, -590 - 175 * t + 0.4f * notch, -1200 - 314 * t + 0.8f * notch,
                0.88f + 0.12f * t, 0.8f + 0.2f * t};
    return {-80 - 58 * t, -664 - 146 * t, -1336 - 264 * t, 0.94f + 0.06f * t, 0.88f + 0.12f * t};
}

void TeamUnlockInfo::UpdateUILayout() {
    const Placement place =
        PlaceFor(float(ScreenU::ds_height()), ADMgr::Instance()->isCanShowBanner(), float(ScreenU::GetNotchHeight()));
    descTxt->SetAnchoredPosition({0, place.textsY});
    descTxt2->SetAnchoredPosition({0, place.textsY});
    if (showImg) {
        showImg->SetAnchoredPosition({0, place.pictureY});
        showImg->SetLocalScale(Vec3(place.pictureScale));
    }
    if (bottomObj) {
        // Join stands on the tab bar, which rises further where the fitter shrinks the pages under a banner.
        const bool banner = ADMgr::Instance()->isCanShowBanner();
        // What counts is the room beyond 140, since the table's places already hold without it: a
        // BannerRoom of 180 lifts the block by 40.
        const float rise = banner ? ScreenU::BannerRoom(140, *bottomObj->Parent()) - 140 : 0;
        bottomObj->SetAnchoredPosition({0, place.bottomY + rise});
        bottomObj->SetLocalScale(Vec3(place.bottomScale));
    }
}

void TeamTitle::SetTitle(std::string_view titleStr, std::string_view txtId) {
    // A text id wins over the string; titleStr is used only when the id is empty.
    if (!txtId.empty()) return titleTxt->SetTextId(std::string(txtId));
    titleTxt->SetTextOverId(titleStr, true);
}

void TeamUnlockInfo::OnJoinBtnClick() {
    // The button gives way to the loading mark before the callback runs, so a second tap cannot
    // start the join again. The next InitView of this component brings the button back.
    loadingObj->SetActive(true);
    arrowObj->SetActive(false);
    joinBtn->node->SetActive(false);
    onJoinCallback();
}

// ---- the tab ----

void TeamAlert::OnStart() {
    BaseAlert::OnStart();
    MainScene::CheckCurMaxLv();
    TeamHelper::AddFreeLives();
    FirebaseDbMgr::LoadRankLocalData();
    SetTitle(TabTitleId());
    UpdateUILayout();
    if (retryBtn) retryBtn->OnClick({this, &TeamAlert::OnRetry});
    // The first page is set up before the listener is added, so a change it reports finds a page
    // state to compare with.
    InitView(false);
    AddTeamListener();
    ObserverMgr::addObserver("Team_JoinOrLeave", Callback<>(this, &TeamAlert::OnJoinOrLeave));
    ObserverMgr::addObserver("Iap_PurchaseRemoveAds", Callback<>(this, &TeamAlert::OnRemoveAds));
}

void TeamAlert::OnDestroy() {
    // Each removal builds its callback from the same object and method as OnStart did; the two
    // lists must be changed together.
    ObserverMgr::RemoveObserver("Team_JoinOrLeave", Callback<>(this, &TeamAlert::OnJoinOrLeave));
    ObserverMgr::RemoveObserver("Iap_PurchaseRemoveAds", Callback<>(this, &TeamAlert::OnRemoveAds));
    RemoveTeamListener();
    BaseAlert::OnDestroy();
}

void TeamAlert::OnJoinOrLeave() { InitView(false); }

void TeamAlert::UpdateUILayout() {
    // The content's own top offset is read once, before the first change to it. Later layouts
    // subtract the notch from this kept value; reading it again would take the notch off twice.
    if (!std::exchange(isOffsetCached, true)) contentOffsetMax = content->OffsetMax();
    laidOutFor = Display::Size();
    // The tab bar grows with the screen's height, and the banner sits under it.
    const float height = float(ScreenU::ds_height());
    // The room for the tab bar is 184 up to a height of 1920 and 220 from 2300, with a straight
    // line between: 2110 gives 184 + 18 = 202. The banner's rise is added on top.
    float inset = 184;
    if (height >= 2300)
        inset = 220;
    else if (height > 1920)
        inset = 184 + 36 * (height - 1920) / (2300 - 1920);
    inset += ScreenU::TabBarBannerRise(*content->Parent());
    const float notch = float(ScreenU::GetNotchHeight());
    // A negative notch height counts as none, so the content does not grow upwards past its own
    // offset.
    content->SetOffsetMax(contentOffsetMax - Vec2(0, std::max(notch, 0.0f)));
    content->SetOffsetMin({content->OffsetMin().x, inset});
    // Join stands on the tab bar: it moves with the page.
    unlockInfo->UpdateUILayout();
}

void TeamAlert::FollowScreenShape() {
    if (laidOutFor != Display::Size()) UpdateUILayout();
}

// The banner is gone for good: the pages take its room.
void TeamAlert::OnRemoveAds() {
    UpdateUILayout();
    if (joinInfo->node->ActiveInHierarchy()) joinInfo->OnRemoveAds();
}

void TeamAlert::SetCardRequest(int cardId) {
    // A newer card replaces one still waiting. Handing it on with exchange leaves -1 behind, so a
    // later InitView does not ask for the same card again.
    curRequestCardId = cardId;
    // A chat whose reading has not begun takes the card when it begins. One already on screen asks at once; one being
    // read asks once it is shown, as the card the chat began with would: it has taken that one already.
    if (initState != Page::Chat || !isGetTeamInfoSuccess) return;
    if (chatInfo->IsShown())
        chatInfo->RequestCard(std::exchange(curRequestCardId, -1));
    else
        chatInfo->curRequestCardId = std::exchange(curRequestCardId, -1);
}

void TeamAlert::OnRetry() {
    // With the state cleared, InitView sets up whichever page fits now, even the connection page
    // once more if there is still no connection.
    initState = Page::None;
    InitView(false);
}

const char* TeamAlert::TabTitleId() { return IsUnlocked() && Own().TeamId >= 1 ? kTeamTitle : kNoTeamTitle; }

void TeamAlert::SetTitle(const char* textId) {
    if (const Ref<MainScene> home = MainScene::Instance())
        home->SetMainBottomTitle(LanguageMgr::GetText(textId), false);
}

void TeamAlert::ShowLoadingMark(bool isShow) {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUILoading(isShow);
}

void TeamAlert::ShowOnly(Ref<Node> page) {
    // The given page must be one of these four nodes; with another node all of them would be
    // hidden.
    for (const Ref<Node>& each : {unlockInfo->node, joinInfo->node, chatInfo->node, connectionLostObj})
        each->SetActive(each == page);
}

void TeamAlert::ShowConnectionLost() {
    // This also leaves the Chat state, so the next InitView for a player in a team requests the
    // data anew instead of refreshing a chat that was not filled.
    initState = Page::ConnectionLost;
    ShowOnly(connectionLostObj);
    ShowLoadingMark(false);
}

// The connection is checked first. Then a level below 21 or a negative team id leads to the unlock
// page, id 0 to the join page, and a positive id to the chat. A page that is already up is not
// rebuilt, so this may be called after any change. The argument has no effect.
void TeamAlert::InitView(bool) {
    const PlayerTeamData& own = Own();
    // Another team needs a new chat: going from team 12 to team 34 while the state stayed Chat
    // would only refresh the old one.
    if (own.TeamId != curTeamId) initState = Page::None;
    curTeamId = own.TeamId;
    if (DeviceU::IsNoInternet()) {
        if (initState != Page::ConnectionLost) ShowConnectionLost();
        return;
    }
    if (IsUnlocked() && own.TeamId >= 0) {
        if (own.TeamId != 0 && initState != Page::Chat) {
            initState = Page::Chat;
            FirebaseDbMgr::LoadTeamLocalData();
            SetTitle(kTeamTitle);
            ShowOnly(chatInfo->node);
            chatInfo->InitView(this);
            // Lowered before the request goes out: should the answer come within the call itself,
            // its success must not be overwritten. The timeout armed below would then still fire,
            // but find the flag set and do nothing.
            isGetTeamInfoSuccess = false;
            TeamHelper::GetTeamInfo(own.TeamId, {this, &TeamAlert::OnGetTeamInfo},
                                    {this, &TeamAlert::OnGetTeamInfoLoad});
            // A wait left from an earlier team would otherwise run out early and cover this chat
            // with the connection page.
            teamInfoTimeout.Cancel();
            teamInfoTimeout = Delay(node, kTeamInfoPatience, {this, &TeamAlert::GetTeamInfoTimeout});
        } else if (own.TeamId != 0) {
            chatInfo->RefreshUI();
            // A card that came while the chat was still being read goes out here, once the chat is
            // shown.
            if (curRequestCardId > 0 && chatInfo->IsShown()) chatInfo->RequestCard(std::exchange(curRequestCardId, -1));
        } else if (initState != Page::Join) {
            initState = Page::Join;
            SetTitle(kNoTeamTitle);
            ShowOnly(joinInfo->node);
            ShowLoadingMark(false);
            FirebaseDbMgr::GetUserRequestData_DB("");
        }
        return;
    }
    // An unlock page already up is left alone, so a join in progress keeps its loading mark.
    if (initState == Page::Unlock) return;
    initState = Page::Unlock;
    SetTitle(kNoTeamTitle);
    ShowOnly(unlockInfo->node);
    unlockInfo->InitView({this, &TeamAlert::OnJoinClik});
    ShowLoadingMark(false);
}

void TeamAlert::OnJoinClik() {
    TeamHelper::FirstOpenTeam({});
    // The join page comes once the recommended teams are in (an answer comes without them too, and the page then
    // says what it can); until then Join shows its loading mark.
    TeamHelper::GetRecommendedTeamList({this, [this](const TeamRecommendationListData*) { InitView(false); }}, {});
}

// The mark comes down again when the chat is filled or the connection page is shown, the timeout
// included.
void TeamAlert::OnGetTeamInfoLoad() { ShowLoadingMark(true); }

void TeamAlert::OnGetTeamInfo(const TeamData* team) {
    isGetTeamInfoSuccess = true;
    teamInfoTimeout.Cancel();
    if (!team || DeviceU::IsNoInternet()) return ShowConnectionLost();
    if (team->id == Own().TeamId) {
        const std::string current = PlayerData::GetAccountId_DB();
        const std::string previous = PlayerData::GetAccountOldId_DB();
        bool moved = false, stale = false;
        // Looks for the player among the members. An entry under the old account id means the
        // membership has to move to the new one; an entry under the current id is stale when its
        // level differs, say 40 in the team and 42 on the device. The first match ends the search,
        // so at most one of the two updates is sent.
        for (const auto& [key, wire] : team->members) {
            if (!previous.empty() && key == previous) {
                moved = true;
                break;
            }
            if (key == current) {
                stale = TeamMemberData(key, wire).lv != PlayerData::MaxUnlockLevelId();
                break;
            }
        }
        if (moved) TeamHelper::UpdateTeamAfterChangeAccount({});
        if (stale) TeamHelper::UpdateUserData(true, false);
    }
    ShowOnly(chatInfo->node);
    chatInfo->InitTeamData(std::exchange(curRequestCardId, -1), {this, &TeamAlert::OnTeamInfoClick});
    ShowLoadingMark(false);
}

void TeamAlert::PreShowInMain(bool isShow) {
    // Unlike ShowInMain this does not run InitView: PreInitView sets the page up from the data the
    // caller holds.
    if (!node->ActiveSelf()) AddTeamListener();
    node->SetActive(isShow);
}

void TeamAlert::PreInitView(bool, const TeamData& joinTeamData, const std::vector<ChatMessage>& msgs,
                            const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards) {
    // Follows the chat branch of InitView, but with the lists in hand: no request is made and no
    // timeout is armed.
    if (joinTeamData.id < 1) return;
    if (joinTeamData.id != curTeamId) initState = Page::None;
    // Keeping the id here lets a later InitView for the same team refresh this chat instead of
    // building it again.
    curTeamId = joinTeamData.id;
    if (DeviceU::IsNoInternet()) {
        if (initState != Page::ConnectionLost) ShowConnectionLost();
        return;
    }
    if (initState == Page::Chat) return;
    initState = Page::Chat;
    SetTitle(kTeamTitle);
    ShowOnly(chatInfo->node);
    chatInfo->InitView(this);
    isGetTeamInfoSuccess = false;
    OnPreSetTeamInfo(&joinTeamData, msgs, lives, cards);
}

void TeamAlert::OnPreSetTeamInfo(const TeamData* team, const std::vector<ChatMessage>& msgs,
                                 const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards) {
    // A timeout from an earlier request may still be running; with the flag raised it leaves this
    // chat in place.
    isGetTeamInfoSuccess = true;
    if (!team || DeviceU::IsNoInternet()) return ShowConnectionLost();
    const std::string previous = PlayerData::GetAccountOldId_DB();
    if (!previous.empty() && team->members.contains(previous)) TeamHelper::UpdateTeamAfterChangeAccount({});
    ShowOnly(chatInfo->node);
    chatInfo->PreInitTeamData(std::exchange(curRequestCardId, -1), {this, &TeamAlert::OnTeamInfoClick}, msgs, lives,
                              cards);
    ShowLoadingMark(false);
}

void TeamAlert::GetTeamInfoTimeout() {
    if (!isGetTeamInfoSuccess) ShowConnectionLost();
}

void TeamAlert::OnTeamInfoClick() {
    EventMgr::RuvEvent2("Team", "K2", "Info");
    TeamInfoAlert::Show(-1, false);
}

void TeamAlert::OnEscape() { TabWindow::BackKeyGoesHome(); }

void TeamAlert::ShowInMain(bool isShow) {
    // Work is done only when the tab really changes between hidden and shown; a repeated call just
    // sets the same state.
    const bool hidden = !node->ActiveSelf();
    if (hidden && isShow) {
        // Tried again on each return, because the tab may have started offline or below the level.
        // InitView follows since the team or the connection can have changed while the tab was
        // hidden.
        AddTeamListener();
        InitView(false);
        TeamHelper::AddFreeLives();
    } else if (!hidden && !isShow) {
        FirebaseDbMgr::SyncTeamMemberDataToRankData(0, nullptr);
    }
    node->SetActive(isShow);
}

// ---- following the player's team field ----

void TeamAlert::AddTeamListener() {
    // Every refusal here and on the next line leaves the flag down, so the next showing tries
    // again. A listener already added is not added twice.
    if (isAddTeamListener || DeviceU::IsNoInternet() || !IsUnlocked() || Own().TeamId < 0) return;
    if (!FirebaseDbMgr::DatabaseRef()) return;
    isAddTeamListener = true;
    FirebaseDbMgr::AddTeamListener({this, &TeamAlert::OnTeamUpdate});
}

void TeamAlert::RemoveTeamListener() {
    // Taking the flag down as it is read makes a second removal do nothing and allows a new
    // listener later.
    if (!std::exchange(isAddTeamListener, false)) return;
    FirebaseDbMgr::RemoveTeamListener();
}

void TeamAlert::ClearTabPoints() {
    const Ref<MainScene> home = MainScene::Instance();
    if (!home || !home->mainSceneBottomUI) return;
    home->mainSceneBottomUI->ShowMainBtnRedPoint(MainSceneBottomUI::kTeamTab, 0);
    home->mainSceneBottomUI->ShowMainBtnGreenPoint(MainSceneBottomUI::kTeamTab, 0);
}

void TeamAlert::OnTeamUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    const std::string text = TeamWire::Text(changed.value.value);
    // An empty or unreadable field is not taken as leaving: the player keeps the team, and only a
    // number below 1 removes them.
    if (text.empty()) return;
    const std::vector<std::string> parts = TeamWire::Fields(text);
    const std::optional<int> teamId = Strings::ParseInt(parts[0]);
    if (!teamId) return;
    const Ref<MainScene> home = MainScene::Instance();
    const Ref<MainSceneBottomUI> bar = home ? home->mainSceneBottomUI : Ref<MainSceneBottomUI>();
    constexpr int kTeamTab = MainSceneBottomUI::kTeamTab;
    if (*teamId < 1) {
        // Also where this device let the team go already, as the player's own leave does before the record says so.
        ClearTabPoints();
        // A negative id stays negative, so InitView still offers the unlock page; 0 would lead to
        // the join page. A player already at 0 has nothing more to change.
        if (Own().TeamId < 0) return FirebaseDbMgr::SetTeamId(-1, "", -1, nullptr);
        if (Own().TeamId == 0) return;
        FirebaseDbMgr::SetTeamId(0, "", -1, nullptr);
        Delay(node, 1, {this, [this] { InitView(false); }});
        return;
    }
    // The record names the team this device already holds, so there is nothing to switch.
    if (*teamId == Own().TeamId) return;
    // id_name_badge: an older name may hold the separator, so the badge is the last field.
    std::string name = parts.size() > 1 ? parts[1] : "";
    int badge = -1;
    if (parts.size() > 2) {
        // With the fields 12, Red, Fox and 7, the last one is the badge and the name is put
        // together again from the middle as Red_Fox. With just an id and a name, the badge stays
        // -1.
        name = TeamWire::Rest(std::vector(parts.begin(), parts.end() - 1), 1);
        TeamWire::Read(parts.back(), badge);
    }
    FirebaseDbMgr::SetTeamId(*teamId, name, badge, nullptr);
    PrefsU::SetString("kUserRequireTeam", "");
    EventMgr::RuvEvent2("Team", "K1", "Join");
    if (bar) bar->ShowMainBtnRedPoint(kTeamTab, 0);
    // InitView reads the team id when the delay ends, so it shows the team that is current then.
    Delay(node, 3, {this, [this] { InitView(false); }});
}
