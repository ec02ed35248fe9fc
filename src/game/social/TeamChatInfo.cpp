#include "game/social/TeamChatInfo.h"

#include "engine/core/Strings.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivityType.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/RequestCardWithSelectionAlert.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/launch/GameMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamLeaderHandOver.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/realtime/RealtimeDatabase.h"

FIELDS(TeamChatInfo, REQUIRED(rootObj), REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(teamInfoBtn),
       OPTIONAL(btnsContainerWithoutCard), OPTIONAL(btnsContainerNewWithCard), REQUIRED(msgBtn), REQUIRED(msgGrayBtn),
       REQUIRED(lifeBtn), REQUIRED(lifeGrayBtn), REQUIRED(lifeCdTime), REQUIRED(msgBtn1), REQUIRED(msgGrayBtn1),
       REQUIRED(lifeBtn1), REQUIRED(lifeGrayBtn1), REQUIRED(lifeCdTime1), OPTIONAL(cardBtn), OPTIONAL(cardGrayBtn),
       OPTIONAL(cardCdTime), REQUIRED(chatInputField), REQUIRED(chatScroll), REQUIRED(chatContent),
       REQUIRED(chatMsgTemplate), REQUIRED(myChatMsgTemplate), REQUIRED(requireMsgTemplate), REQUIRED(lifeMsgTemplate),
       REQUIRED(myLifeMsgTemplate), REQUIRED(cardMsgTemplate), REQUIRED(myCardMsgTemplate),
       REQUIRED(appointmentMsgTemplate), REQUIRED(deposeMsgTemplate), REQUIRED(bpGiftMsgTemplate), REQUIRED(loadingObj),
       OPTIONAL(loadingMask), OPTIONAL(emptyObj));

using TeamText::kBadCharacterTip;
using TeamText::Tip;

namespace {

Ref<MainSceneBottomUI> Bar() {
    const Ref<MainScene> home = MainScene::Instance();
    return home ? home->mainSceneBottomUI : Ref<MainSceneBottomUI>();
}

template <class List>
bool Holds(const List& list, const typename List::value_type& value) {
    return std::ranges::find(list, value) != list.end();
}

// A change of a counter: whether to read again, given what the view had seen and what the player wrote last.
bool NeedsReading(int changed, int seen, int ownWrite, const char* mineLog, const char* mineButMoreLog) {
    if (changed != ownWrite) return seen < changed;
    DebugEx::LogErrorFormat(mineLog, changed);
    // The player's own write: read only when someone else wrote in between.
    if (seen >= changed - 1) return false;
    DebugEx::LogErrorFormat(mineButMoreLog, changed);
    return true;
}

}

bool TeamChatInfo::IsChatCharacter(char32_t c) { return StringEx::IsEnglishLetterOrDigit(c) || c == U' '; }

bool TeamChatInfo::IsOwnerGone() const { return !teamAlert || teamAlert->IsDestroyed(); }

void TeamChatInfo::OnStart() {
    teamInfoBtn->OnClick({this, &TeamChatInfo::OnTeamInfoBtnClick});
    for (const Ref<ButtonEx>& each : {msgBtn, msgBtn1}) each->OnClick({this, &TeamChatInfo::OnMsgBtnClick});
    for (const Ref<ButtonEx>& each : {lifeBtn, lifeBtn1}) each->OnClick({this, &TeamChatInfo::OnLifeBtnClick});
    for (const Ref<ButtonEx>& each : {lifeGrayBtn, lifeGrayBtn1})
        each->OnClick({this, &TeamChatInfo::OnLifeGrayBtnClick});
    if (cardBtn) cardBtn->OnClick({this, &TeamChatInfo::OnCardBtnClick});
    if (cardGrayBtn) cardGrayBtn->OnClick({this, &TeamChatInfo::OnCardGrayBtnClick});
    chatInputField->SetValidator({this, &TeamChatInfo::ValidateAlphanumericInput});
    chatInputField->OnValueChanged({this, &TeamChatInfo::OnChatInputValueChange});
    ObserverMgr::addObserver("Team_Op_Chat", Callback<int, const ValueMap&>(this, &TeamChatInfo::OnTeamOpChatMsg));
    ObserverMgr::addObserver("LanguageChange", Callback<>(this, &TeamChatInfo::OnChangeLanguage));
    ObserverMgr::addObserver("Team_Card_Request", Callback<std::optional<int>>(this, &TeamChatInfo::OnTeamCardRequest));
    ObserverMgr::addObserver("RefreshTeamChatInfo", Callback<>(this, &TeamChatInfo::OnRefreshTeamChatInfo));
}

void TeamChatInfo::OnDestroy() {
    ObserverMgr::RemoveObserver("Team_Op_Chat", Callback<int, const ValueMap&>(this, &TeamChatInfo::OnTeamOpChatMsg));
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &TeamChatInfo::OnChangeLanguage));
    ObserverMgr::RemoveObserver("Team_Card_Request",
                                Callback<std::optional<int>>(this, &TeamChatInfo::OnTeamCardRequest));
    ObserverMgr::RemoveObserver("RefreshTeamChatInfo", Callback<>(this, &TeamChatInfo::OnRefreshTeamChatInfo));
    chatInputField->onValueChanged.Remove({this, &TeamChatInfo::OnChatInputValueChange});
    chatInputField->SetValidator({});
    if (mobileKeyboard) mobileKeyboard->Close();
    enableIdx = lastEnableIdx = 0;
    RemoveChatListener();
    Component::OnDestroy();
}

void TeamChatInfo::OnEnable() {
    ++enableIdx;
    removeListenerCall.Cancel();
    if (isChatListenerFirstAdded && !isChatListenerAdded) AddChatListener(false);
    UpdateBtnLayout();
    UpdateAllMsgInfo();
}

void TeamChatInfo::OnDisable() {
    if (PlayerData::GetTeamData().TeamId > 0) {
        lastEnableIdx = enableIdx;
        removeListenerCall.Cancel();
        removeListenerCall = DelayUnscaled(3, {this, &TeamChatInfo::RemoveChatListener});
    } else if (isChatListenerAdded) {
        isChatListenerFirstAdded = isChatListenerAdded = false;
        FirebaseDbMgr::RemoveTeamChatListener();
        FirebaseDbMgr::RemoveTeamRequestListener();
    }
}

void TeamChatInfo::OnChangeLanguage() { UpdateAllMsgInfo(); }

void TeamChatInfo::InitView(Ref<TeamAlert> alert) {
    rootObj->SetActive(false);
    isShown = false;
    // The line is written on the phone's keyboard, which shows it; the field only holds it.
    if (!DebugMgr::IsDevMode()) chatInputField->node->SetLocalPosition(Vec3(0, -9999, 0));
    UpdateBtnLayout();
    teamAlert = alert;
    onTeamInfoClickCallback = {};
    curRequestCardId = -1;
    const PlayerTeamData& own = PlayerData::GetTeamData();
    TeamText::ShowPlain(teamNameTxt, own.TeamName);
    teamBadge->Init(own.TeamBadge);
    for (const Ref<Node>& each :
         {chatMsgTemplate, myChatMsgTemplate, requireMsgTemplate, lifeMsgTemplate, myLifeMsgTemplate, cardMsgTemplate,
          myCardMsgTemplate, appointmentMsgTemplate, deposeMsgTemplate, bpGiftMsgTemplate})
        each->SetActive(false);
    ClearTeamChatMsg();
}

void TeamChatInfo::BuildMemberTable() {
    rootObj->SetActive(true);
    memberDatas.clear();
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return;
    const std::string own = PlayerData::GetAccountId_DB();
    for (const auto& [key, wire] : team->members) {
        TeamMemberData member(key, wire);
        if (member.id == own) {
            myRole = member.role;
            member.TakePlayersState();
        }
        memberDatas[member.id] = member;
    }
    TeamText::ShowPlain(teamNameTxt, team->name);
    teamBadge->Init(team->badge);
}

void TeamChatInfo::InitTeamData(int requestCardId, Callback<> infoClickCallback) {
    BuildMemberTable();
    curRequestCardId = requestCardId;
    onTeamInfoClickCallback = std::move(infoClickCallback);
    // A message heard of but never read, while the connection was lost, is read now rather than the stored chat.
    const bool missed = heardMsgCount > FirebaseDbMgr::lastMsgId;
    TeamHelper::GetChatMessages(missed, {this, &TeamChatInfo::OnTeamChatMsgBack}, {this, &TeamChatInfo::ShowLoading});
}

void TeamChatInfo::OnTeamChatMsgBack(const std::vector<ChatMessage>& messages) {
    if (IsOwnerGone()) return;
    chatMsgs = messages;
    TeamHelper::GetLivesRequestList({this, &TeamChatInfo::OnLifeRequestBack}, {});
}

void TeamChatInfo::PreInitTeamData(int requestCardId, Callback<> infoClickCallback,
                                   const std::vector<ChatMessage>& msgs, const std::vector<LifeRequest>& lives,
                                   const std::vector<CardRequest>& cards) {
    BuildMemberTable();
    curRequestCardId = requestCardId;
    onTeamInfoClickCallback = std::move(infoClickCallback);
    chatMsgs = msgs;
    lifeRequests = lives;
    cardRequests = cards;
    ShowTeamChatMsg();
}

void TeamChatInfo::OnLifeRequestBack(const std::vector<LifeRequest>& requests) {
    if (IsOwnerGone()) return;
    lifeRequests = requests;
    TeamHelper::GetCardRequestList({this, &TeamChatInfo::OnCardRequestBack}, {});
}

void TeamChatInfo::OnCardRequestBack(const std::vector<CardRequest>& requests) {
    if (IsOwnerGone()) return;
    cardRequests = requests;
    if (myRole == TeamRole::None) return ShowTeamChatMsg();
    TeamHelper::GetTeamRequestList({this, &TeamChatInfo::OnTeamRequestBack});
}

void TeamChatInfo::OnTeamRequestBack(const std::vector<TeamRequest>& requests) {
    if (IsOwnerGone()) return;
    teamRequests = requests;
    ShowTeamChatMsg();
}

void TeamChatInfo::ShowTeamChatMsg() {
    ClearTeamChatMsg();
    for (const ChatMessage& message : chatMsgs) AddMsg(message, true, false);
    int canHelp = 0;
    for (const LifeRequest& request : lifeRequests) canHelp += AddLifeRequest(request, true, false);
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
    for (const CardRequest& request : cardRequests) AddCardRequest(request, true, false);
    for (const TeamRequest& request : teamRequests) AddRequest(request, true, false);
    if (emptyObj)
        emptyObj->SetActive(teamMsgObjList.empty() && lifeObjList.empty() && requestObjList.empty() &&
                            cardObjList.empty());
    if (chatMsgs.empty() && lifeRequests.empty() && cardRequests.empty() && teamRequests.empty())
        return FinishShowing();
    StartRoutine(ShowMsg());
}

Routine TeamChatInfo::ShowMsg() {
    Layout::Rebuild(*chatContent);
    co_await NextFrame();
    chatScroll->SetVerticalNormalizedPosition(0);
    co_await Seconds(0.2f);
    FinishShowing();
}

void TeamChatInfo::FinishShowing() {
    isShown = true;
    HideLoading();
    if (!isChatListenerFirstAdded && !isChatListenerAdded) AddChatListener(true);
    RequestCard(-1);
    CheckAutoLeaderTransfer();
}

void TeamChatInfo::ClearTeamChatMsg() {
    msgIdList.clear();
    lifeRequestIdList.clear();
    cardRequestIdList.clear();
    teamRequestIdList.clear();
    for (const Ref<Node>& entry : teamMsgObjList) Destroy(entry);
    for (const Ref<TeamLifeMsg>& entry : lifeObjList) Destroy(entry->node);
    for (const Ref<TeamRequireMsg>& entry : requestObjList) Destroy(entry->node);
    for (const Ref<TeamCardMsg>& entry : cardObjList) Destroy(entry->node);
    cardObjList.clear();
    teamMsgObjList.clear();
    msgObjList.clear();
    notificationMsgObjList.clear();
    bpGiftMsgObjList.clear();
    lifeObjList.clear();
    requestObjList.clear();
}

Ref<Node> TeamChatInfo::Clone(const Ref<Node>& entryTemplate) {
    const Ref<Node> entry = Instantiate(entryTemplate, chatContent);
    entry->SetLocalScale(1);
    entry->SetActive(true);
    if (emptyObj) emptyObj->SetActive(false);
    return entry;
}

void TeamChatInfo::AddMsg(const ChatMessage& chatMsg, bool isInit, bool isToBottom) {
    if (chatMsg.msgId > 0 && Holds(msgIdList, chatMsg.msgId)) {
        return DebugEx::LogErrorFormat("had added chat msg:{0}", chatMsg.msgId);
    }
    switch (chatMsg.msgType) {
    case ChatMessage::Text: {
        const bool me = TeamText::IsOwnId(chatMsg.senderId);
        if (me) {
            // The stored copy of a message that this device showed while it was on its way.
            for (const Ref<TeamChatMsg>& shown : msgObjList)
                if (shown->chatMessage.senderId == chatMsg.senderId && shown->chatMessage.msgId < 0 &&
                    shown->chatMessage.time == chatMsg.time) {
                    shown->chatMessage = chatMsg;
                    shown->ShowFailed(chatMsg.msgId < 0);
                    if (chatMsg.msgId > 0) msgIdList.push_back(chatMsg.msgId);
                    return;
                }
        }
        const Ref<Node> entry = Clone(me ? myChatMsgTemplate : chatMsgTemplate);
        const Ref<TeamChatMsg> message = entry->GetComponent<TeamChatMsg>();
        message->Init(chatMsg, me);
        if (!isInit) message->Show();
        teamMsgObjList.push_back(entry);
        msgObjList.push_back(message);
        break;
    }
    case ChatMessage::Promoted:
    case ChatMessage::MemberChange:
    case ChatMessage::LeaderTransferred:
    case ChatMessage::Demoted:
    case ChatMessage::KickedOut:
    case ChatMessage::Notice: {
        const bool good = chatMsg.msgType == ChatMessage::Promoted || chatMsg.msgType == ChatMessage::MemberChange ||
                          chatMsg.msgType == ChatMessage::LeaderTransferred;
        const Ref<Node> entry = Clone(good ? appointmentMsgTemplate : deposeMsgTemplate);
        const Ref<TeamNotificationMsg> notice = entry->GetComponent<TeamNotificationMsg>();
        notice->Init(chatMsg);
        teamMsgObjList.push_back(entry);
        notificationMsgObjList.push_back(notice);
        break;
    }
    case ChatMessage::BpGift: {
        // An expired gift, or one whose pass content is not on the device, adds nothing.
        if (TimeU::Now() >= chatMsg.endTime ||
            !GameMgr::IsActivityDownloaded(ActivityType::BattlePass, ActivityTheme(chatMsg.senderHeadId)))
            break;
        const Ref<Node> entry = Clone(bpGiftMsgTemplate);
        const Ref<TeamBpGiftMsg> gift = entry->GetComponent<TeamBpGiftMsg>();
        gift->Init(chatMsg);
        teamMsgObjList.push_back(entry);
        bpGiftMsgObjList.push_back(gift);
        break;
    }
    default: return;
    }
    DebugEx::LogErrorFormat("add chat msg:{0}", chatMsg.msgId);
    if (chatMsg.msgId > 0) msgIdList.push_back(chatMsg.msgId);
    if (isToBottom) ScrollToBottom();
}

int TeamChatInfo::AddLifeRequest(const LifeRequest& request, bool isInit, bool isToBottom) {
    const bool me = TeamText::IsOwnId(request.userId);
    const auto existing = std::ranges::find_if(
        lifeObjList, [&request](const Ref<TeamLifeMsg>& shown) { return shown->playerId == request.userId; });
    if (request.id != "-1" && Holds(lifeRequestIdList, request.id)) {
        if (existing == lifeObjList.end()) return 0;
        const Ref<TeamLifeMsg> shown = *existing;
        int flag = 0;
        if (me) {
            shown->Init(request, true, std::nullopt, {});
        } else {
            flag = shown->Init(request, false, shown->memberData, {this, &TeamChatInfo::CheckLifeHelpCount}) ? 0 : 1;
        }
        if (request.count >= request.needCount) {
            std::erase(lifeRequestIdList, request.id);
            shown->Hide();
            lifeObjList.erase(std::ranges::find(lifeObjList, shown));
            CheckLifeHelpCount();
            return 0;
        }
        return flag;
    }
    if (request.count >= request.needCount) return 0;
    int flag = 0;
    if (me) {
        if (existing != lifeObjList.end()) {
            (*existing)->Init(request, true, std::nullopt, {});
        } else {
            const Ref<TeamLifeMsg> entry = Clone(myLifeMsgTemplate)->GetComponent<TeamLifeMsg>();
            entry->Init(request, true, std::nullopt, {});
            if (!isInit) entry->Show();
            lifeObjList.push_back(entry);
        }
    } else {
        const auto member = memberDatas.find(request.userId);
        if (member == memberDatas.end()) return 0;
        Ref<TeamLifeMsg> entry = existing != lifeObjList.end() ? *existing : Ref<TeamLifeMsg>();
        if (!entry) {
            entry = Clone(lifeMsgTemplate)->GetComponent<TeamLifeMsg>();
            if (!isInit) entry->Show();
            lifeObjList.push_back(entry);
        }
        flag = entry->Init(request, false, member->second, {this, &TeamChatInfo::CheckLifeHelpCount}) ? 0 : 1;
    }
    lifeRequestIdList.push_back(request.id);
    if (isToBottom) ScrollToBottom();
    return flag;
}

void TeamChatInfo::AddRequest(const TeamRequest& request, bool isInit, bool isToBottom) {
    if (myRole == TeamRole::None || Holds(teamRequestIdList, request.requestId)) return;
    const Ref<TeamRequireMsg> entry = Clone(requireMsgTemplate)->GetComponent<TeamRequireMsg>();
    entry->Init(request);
    if (!isInit) entry->Show();
    requestObjList.push_back(entry);
    teamRequestIdList.push_back(request.requestId);
    if (isToBottom) ScrollToBottom();
}

void TeamChatInfo::CheckLifeHelpCount() {
    int canHelp = 0;
    for (const Ref<TeamLifeMsg>& entry : lifeObjList)
        if (entry && entry->node->ActiveSelf() && entry->IsCanHelp()) ++canHelp;
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
}

void TeamChatInfo::UpdateAllMsgInfo() {
    for (const Ref<TeamChatMsg>& entry : msgObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamLifeMsg>& entry : lifeObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamRequireMsg>& entry : requestObjList)
        if (entry) {
            if (myRole == TeamRole::None)
                entry->node->SetActive(false);
            else
                entry->UpdateInfo();
        }
    for (const Ref<TeamCardMsg>& entry : cardObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamNotificationMsg>& entry : notificationMsgObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamBpGiftMsg>& entry : bpGiftMsgObjList)
        if (entry) entry->UpdateInfo();
}

void TeamChatInfo::RefreshUI() {
    Layout::Rebuild(*chatContent);
    chatScroll->SetVerticalNormalizedPosition(0);
}

void TeamChatInfo::ScrollToBottom() {
    scrollRoutine.Stop();
    scrollRoutine = StartRoutine(DelayedScrollToBottom());
}

Routine TeamChatInfo::DelayedScrollToBottom() {
    Layout::Rebuild(*chatContent);
    co_await NextFrame();
    const float viewport = chatScroll->Viewport()->Size().y;
    const float below = chatContent->Size().y - viewport;
    scrollSizeH = viewport;
    if (below <= 10) {
        chatScroll->SetVerticalNormalizedPosition(0);
        co_return;
    }
    Tween::KillAll(chatContent);
    Tween::AnchoredMoveY(chatContent, below, 16.0f / 60).SetEase(Ease::InOutSine);
}

void TeamChatInfo::ShowLoading() {
    if (IsOwnerGone()) return;
    loadingObj->SetActive(true);
    if (loadingMask) loadingMask->SetActive(true);
}

void TeamChatInfo::HideLoading() {
    loadingObj->SetActive(false);
    if (loadingMask) loadingMask->SetActive(false);
}

void TeamChatInfo::OnTeamInfoBtnClick() { onTeamInfoClickCallback(); }

// ---- writing ----

void TeamChatInfo::OnMsgBtnClick() {
    if (DebugMgr::IsDevMode() && isSelectInput) return SendChatMessage(chatInputField->Text());
    OpenMobileKeyboard();
}

void TeamChatInfo::OpenMobileKeyboard() {
    mobileKeyboard = ScreenKeyboard::Open(
        "", {.asciiOnly = true, .autocorrection = false, .multiline = false, .secure = false, .placeholder = "EN"});
    StartRoutine(CheckKeyboardInput());
}

Routine TeamChatInfo::CheckKeyboardInput() {
    while (mobileKeyboard) {
        if (mobileKeyboard->IsVisible()) {
            isKeyBoardShow = true;
            const std::string typed = mobileKeyboard->Text();
            if (typed != chatInputField->Text()) {
                // What the keyboard holds passes the field's check as typing would.
                std::string kept;
                for (const char32_t c : Strings::DecodeUtf8(typed)) {
                    if (!ValidateAlphanumericInput(kept, int(kept.size()), c)) break;
                    kept += Strings::EncodeUtf8(std::u32string(1, c));
                }
                chatInputField->SetText(kept);
                if (mobileKeyboard && mobileKeyboard->Text() != chatInputField->Text())
                    mobileKeyboard->SetText(chatInputField->Text());
            }
            co_await NextFrame();
            continue;
        }
        if (mobileKeyboard->Status() == KeyboardStatus::Done) SendChatMessage(chatInputField->Text());
        chatInputField->SetTextWithoutNotify("");
        mobileKeyboard.reset();
        isKeyBoardShow = false;
    }
}

char32_t TeamChatInfo::ValidateAlphanumericInput(const std::string&, int, char32_t addedChar) {
    if (IsChatCharacter(addedChar)) return addedChar;
    Tip(kBadCharacterTip);
    if (mobileKeyboard) mobileKeyboard->SetText(chatInputField->Text());
    return 0;
}

void TeamChatInfo::OnChatInputValueChange(const std::string&) {
    if (DebugMgr::IsDevMode()) isSelectInput = true;
}

void TeamChatInfo::SendChatMessage(const std::string& message) {
    isSelectInput = false;
    const std::string text(Strings::Trim(message));
    if (text.empty()) return;
    chatInputField->SetTextWithoutNotify("");
    if (StringEx::CheckDirtyWord(text, true)) return Tip(kBadCharacterTip);
    DebugEx::LogErrorFormat("发送消息: {0}", text);
    const ValueMap data = ChatMessage::ToChatStr(text);
    AddMsg(ChatMessage(-1, data), false, true);
    TeamHelper::SendChatMessage(data, -1, {this, &TeamChatInfo::OnSendMsgBack});
}

void TeamChatInfo::OnSendMsgBack(int msgId, const ValueMap& msg) {
    if (IsOwnerGone()) return;
    AddMsg(ChatMessage(msgId, msg), false, true);
    if (msgId > 0) EventMgr::RuvEvent2("Team", "K2", "Msg");
}

void TeamChatInfo::OnTeamOpChatMsg(int msgId, const ValueMap& msg) {
    DebugEx::LogErrorFormat("team op msg:{0}", msgId);
    OnSendMsgBack(msgId, msg);
}

// ---- the action bar ----

TeamChatInfo::ActionBar TeamChatInfo::ShownBar() const {
    if (showCardBtn) return {msgBtn1, msgGrayBtn1, lifeBtn1, lifeGrayBtn1, lifeCdTime1};
    return {msgBtn, msgGrayBtn, lifeBtn, lifeGrayBtn, lifeCdTime};
}

void TeamChatInfo::UpdateBtnLayout() {
    CardMgr& cards = *CardMgr::Instance();
    showCardBtn = cards.CanShowCardMain();
    if (btnsContainerNewWithCard) btnsContainerNewWithCard->SetActive(showCardBtn);
    if (btnsContainerWithoutCard) btnsContainerWithoutCard->SetActive(!showCardBtn);
    if (showCardBtn && cardBtn && cardGrayBtn) {
        const bool can = cards.CanRequestCard();
        cardBtn->node->SetActive(can);
        cardGrayBtn->node->SetActive(!can);
        if (!can && cardCdTime && cards.GetNextRequestTime() > 0)
            cardCdTime->SetEndTime(cards.GetNextRequestTime(), {this, &TeamChatInfo::OnCardBtnCdEnd});
    }
    const ActionBar bar = ShownBar();
    bar.msg->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    bar.msgGray->node->SetActive(FirebaseDbMgr::isCloseTeamChat);
    chatInputField->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    const int64_t cdEnd = PrefsU::GetLong(kLivesRequestKey, 0) + kLivesRequestCd;
    const bool cooling = TimeU::Now() < cdEnd;
    bar.life->node->SetActive(!cooling);
    bar.lifeGray->node->SetActive(cooling);
    if (cooling) bar.lifeCd->SetEndTime(cdEnd, {this, &TeamChatInfo::OnLifeBtnCdEnd});
}

// ---- asking for lives ----

void TeamChatInfo::OnLifeBtnClick() {
    if (PlayerData::GetTeamData().FreeLives.size() > size_t(kMostFreeLives)) return Tip("2004575");
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(false);
    bar.lifeGray->node->SetActive(true);
    bar.lifeCd->SetEndTime(TimeU::Now() + kLivesRequestCd, {this, &TeamChatInfo::OnLifeBtnCdEnd});
    AddLifeRequest(LifeRequest(PlayerData::GetAccountId_DB(), ActivityMgr::isBpTicketActivated ? 8 : 5, -1, 0, {}),
                   false, true);
    isOwnLifeRequestPending = true;
    TeamHelper::RequestLives({this, &TeamChatInfo::OnSendLivesRequestBack});
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->ShowMainBtnGreenPoint(3, 0);
}

void TeamChatInfo::OnSendLivesRequestBack(bool isSuccess) {
    isOwnLifeRequestPending = false;
    if (IsOwnerGone()) return;
    if (isSuccess) {
        PrefsU::SetLong(kLivesRequestKey, TimeU::Now());
        EventMgr::RuvEvent2("Team", "K2", "Request");
        return;
    }
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(true);
    bar.lifeGray->node->SetActive(false);
    Tip("2020012");
}

void TeamChatInfo::OnLifeGrayBtnClick() { Tip("2004580"); }

void TeamChatInfo::OnLifeBtnCdEnd() {
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(true);
    bar.lifeGray->node->SetActive(false);
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamGreenPoint();
}

// ---- asking for a card ----

void TeamChatInfo::OnCardBtnClick() {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.CanRequestCard()) {
        Tip("2004857");
        return UpdateBtnLayout();
    }
    for (int index = 0; index < cards.GetCurSeasonDeckCount(); ++index) {
        const int deckId = cards.GetDeckIdByIndex(index);
        if (deckId < 1 || cards.GetNormalNotHaveCardCountInDeck(deckId) < 1) continue;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        RequestCardWithSelectionAlert::Preload(*queue);
        UIMgr::Instance()->ShowAlert(cards.GetRequestCardWithSelectionAlertPath(),
                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
        return;
    }
    Tip("2004868");
}

void TeamChatInfo::OnCardGrayBtnClick() { Tip("2004857"); }

void TeamChatInfo::OnCardBtnCdEnd() {
    if (cardBtn) cardBtn->node->SetActive(true);
    if (cardGrayBtn) cardGrayBtn->node->SetActive(false);
}

void TeamChatInfo::OnTeamCardRequest(std::optional<int> cardId) {
    if (!cardId) return;
    if (cardBtn) cardBtn->node->SetActive(false);
    if (cardGrayBtn) cardGrayBtn->node->SetActive(true);
    if (cardCdTime)
        cardCdTime->SetEndTime(TimeU::Now() + CardRequest::kLifetime, {this, &TeamChatInfo::OnCardBtnCdEnd});
    RequestCard(*cardId);
}

void TeamChatInfo::RequestCard(int cardId) {
    if (cardId > 0) curRequestCardId = cardId;
    if (curRequestCardId < 1) return;
    const int asked = std::exchange(curRequestCardId, -1);
    AddCardRequest(CardRequest(PlayerData::GetAccountId_DB(), asked), false, true);
    CardMgr::Instance()->RequestCard(asked);
}

void TeamChatInfo::OnRefreshTeamChatInfo() {
    UpdateBtnLayout();
    const int64_t next = CardMgr::Instance()->GetNextRequestTime();
    if (next <= 0) return;
    for (const Ref<TeamCardMsg>& entry : cardObjList)
        if (entry && entry->IsMe()) entry->UpdateCardNextRequestTime(next);
}

void TeamChatInfo::AddCardRequest(const CardRequest& request, bool isInit, bool isToBottom) {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.CanShowCardMain() || cards.GetDailyRemainSendTimes() <= 0) return;
    const bool me = TeamText::IsOwnId(request.userId);
    if (Holds(cardRequestIdList, request.userId)) {
        for (size_t i = cardObjList.size(); i-- > 0;) {
            const Ref<TeamCardMsg> entry = cardObjList[i];
            if (entry->PlayerId() != request.userId) continue;
            if (!me && cards.GetCollectCardCount(request.id) < 2) return entry->Hide();
            entry->Init(request, me, me ? std::nullopt : entry->MemberData());
            if (!entry->node->ActiveSelf()) {
                entry->node->SetActive(true);
                entry->Show();
            }
        }
        return;
    }
    const auto existing = std::ranges::find_if(
        cardObjList, [&request](const Ref<TeamCardMsg>& shown) { return shown->PlayerId() == request.userId; });
    if (me) {
        if (existing != cardObjList.end()) {
            DebugEx::LogErrorFormat("is me1:{0}", request.id);
            (*existing)->Init(request, true, std::nullopt);
        } else {
            DebugEx::LogErrorFormat("is me2:{0}", request.id);
            const Ref<TeamCardMsg> entry = Clone(myCardMsgTemplate)->GetComponent<TeamCardMsg>();
            entry->Init(request, true, std::nullopt);
            if (!isInit) entry->Show();
            cardObjList.push_back(entry);
        }
    } else if (cards.GetCollectCardCount(request.id) >= 2) {
        if (const auto member = memberDatas.find(request.userId); member != memberDatas.end()) {
            if (existing != cardObjList.end()) {
                (*existing)->Init(request, false, member->second);
                if (!(*existing)->node->ActiveSelf()) (*existing)->node->SetActive(true);
            } else {
                const Ref<TeamCardMsg> entry = Clone(cardMsgTemplate)->GetComponent<TeamCardMsg>();
                entry->Init(request, false, member->second);
                if (!isInit) entry->Show();
                cardObjList.push_back(entry);
            }
        }
    } else {
        return;
    }
    cardRequestIdList.push_back(request.userId);
    if (isToBottom) ScrollToBottom();
}

void TeamChatInfo::UpdateTeamCardRequest(const std::vector<CardRequest>& requests) {
    if (IsOwnerGone()) return;
    cardRequests = requests;
    for (size_t i = 0; i < requests.size(); ++i) AddCardRequest(requests[i], false, i + 1 == requests.size());
    for (size_t i = cardObjList.size(); i-- > 0;) {
        const Ref<TeamCardMsg> entry = cardObjList[i];
        const bool listed = std::ranges::any_of(
            requests, [&entry](const CardRequest& request) { return request.userId == entry->PlayerId(); });
        if (listed) continue;
        std::erase(cardRequestIdList, entry->PlayerId());
        if (entry->node->ActiveSelf()) entry->Hide();
        cardObjList.erase(cardObjList.begin() + std::ptrdiff_t(i));
    }
    UpdateAllMsgInfo();
}

// ---- following the team's counters ----

void TeamChatInfo::AddChatListener(bool isFirst) {
    if (!FirebaseDbMgr::isRealTimeChat || !FirebaseDbMgr::DatabaseRef()) return;
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("AddChatListener is first:{0}", isFirst);
    if (isFirst) isChatListenerFirstAdded = true;
    isChatListenerAdded = true;
    FirebaseDbMgr::AddTeamChatListener({this, &TeamChatInfo::OnChatUpdate}, {this, &TeamChatInfo::OnLifeRequestUpdate},
                                       {this, &TeamChatInfo::OnCardRequestUpdate});
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (myRole != TeamRole::None && team && team->teamType < 1)
        FirebaseDbMgr::AddTeamRequestListener({this, &TeamChatInfo::OnTeamRequestUpdate});
}

void TeamChatInfo::RemoveChatListener() {
    if (lastEnableIdx < enableIdx || !isChatListenerAdded) return;
    isChatListenerAdded = false;
    FirebaseDbMgr::RemoveTeamChatListener();
    FirebaseDbMgr::RemoveTeamRequestListener();
}

void TeamChatInfo::OnChatUpdate(const Result<Snapshot>& changed) {
    DebugEx::LogError("update msg:");
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowMsgId = FirebaseDbMgr::lastMsgId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    heardMsgCount = std::max(heardMsgCount, count);
    if (!NeedsReading(count, lastShowMsgId, FirebaseDbMgr::lastSendMsgId, "update msg is mine:{0}",
                      "update msg is mine but more than 1 msg:{0}"))
        return;
    DebugEx::LogErrorFormat("update msg:{0} last msg:{1}", count, lastShowMsgId);
    Delay(node, 0.5f,
          {this, [this] { TeamHelper::GetChatMessages(true, {this, &TeamChatInfo::UpdateTeamChatMsg}, {}); }});
}

void TeamChatInfo::OnLifeRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowLifeId = FirebaseDbMgr::lastLifeOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    if (!NeedsReading(count, lastShowLifeId, FirebaseDbMgr::lastSendLifeOpId, "update life request op is mine:{0}",
                      "update life request op is mine but more than 1 op:{0}"))
        return;
    DebugEx::LogErrorFormat("update life request op:{0} last op:{1}", count, lastShowLifeId);
    Delay(node, 1,
          {this, [this] { TeamHelper::GetLivesRequestList({this, &TeamChatInfo::UpdateTeamLifeRequest}, {}); }});
}

void TeamChatInfo::OnCardRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowCardId = FirebaseDbMgr::lastCardOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    if (!NeedsReading(count, lastShowCardId, FirebaseDbMgr::lastSendCardRequestOpId,
                      "update card request op is mine:{0}", "update card request op is mine but more than 1 op:{0}"))
        return;
    DebugEx::LogErrorFormat("update card request op:{0} last op:{1}", count, lastShowCardId);
    Delay(node, 1,
          {this, [this] { TeamHelper::GetCardRequestList({this, &TeamChatInfo::UpdateTeamCardRequest}, {}); }});
}

void TeamChatInfo::OnTeamRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowTeamRequestOpId = FirebaseDbMgr::lastRequestOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    DebugEx::LogErrorFormat("update team request op:{0} last team request op:{1}", count, lastShowTeamRequestOpId);
    if (lastShowTeamRequestOpId >= count) return;
    Delay(node, 0.5f, {this, [this] { TeamHelper::GetTeamRequestList({this, &TeamChatInfo::UpdateTeamRequest}); }});
}

void TeamChatInfo::UpdateTeamChatMsg(const std::vector<ChatMessage>& messages) {
    if (IsOwnerGone()) return;
    chatMsgs = messages;
    // Those already shown are refused by their number.
    for (size_t i = 0; i < messages.size(); ++i) AddMsg(messages[i], false, i + 1 == messages.size());
    UpdateAllMsgInfo();
}

void TeamChatInfo::UpdateTeamLifeRequest(const std::vector<LifeRequest>& requests) {
    if (IsOwnerGone()) return;
    lifeRequests = requests;
    int canHelp = 0;
    for (size_t i = 0; i < requests.size(); ++i)
        canHelp += AddLifeRequest(requests[i], false, i + 1 == requests.size());
    // The last help takes a request out of the list: its entry goes with it. The player's own request on its way to
    // the store is not listed yet, and stays.
    for (size_t i = lifeObjList.size(); i-- > 0;) {
        const Ref<TeamLifeMsg> entry = lifeObjList[i];
        const bool listed = std::ranges::any_of(requests, [&entry](const LifeRequest& request) {
            return request.id == entry->msgId && request.userId == entry->playerId;
        });
        if (listed || (entry->msgId == "-1" && isOwnLifeRequestPending)) continue;
        std::erase(lifeRequestIdList, entry->msgId);
        if (entry->node->ActiveSelf()) entry->Hide();
        lifeObjList.erase(lifeObjList.begin() + std::ptrdiff_t(i));
    }
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
    UpdateAllMsgInfo();
}

void TeamChatInfo::UpdateTeamRequest(const std::vector<TeamRequest>& requests) {
    if (IsOwnerGone()) return;
    teamRequests = requests;
    for (const Ref<TeamRequireMsg>& entry : requestObjList) {
        const bool listed = std::ranges::any_of(
            requests, [&entry](const TeamRequest& request) { return request.requestId == entry->playerId; });
        if (!listed && entry->node->ActiveSelf()) entry->Hide();
    }
    for (size_t i = 0; i < requests.size(); ++i) AddRequest(requests[i], false, i + 1 == requests.size());
    UpdateAllMsgInfo();
}

// ---- a leader who has been away ----

void TeamChatInfo::CheckAutoLeaderTransfer() {
    if (DebugMgr::IsReleaseMode() && TimeU::ServerTimeTicks < 1) return;
    if (std::exchange(_isAutoLeaderCheckDone, true)) return;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (myRole == TeamRole::Leader || !team) return;
    const std::string leader = TeamLeaderHandOver::ChooseSuccessor(*team, memberDatas, TimeU::Now());
    const std::string self = PlayerData::GetAccountId_DB();
    if (leader.empty() || PlayerData::GetAccountId_DB(leader) != self) return;
    DebugEx::LogErrorFormat("触发自动队长禅让，当前成员:{0}", PlayerData::NameStr());
    TeamHelper::GetTeamInfo(team->id, {this, [this, self](const TeamData* fresh) {
                                           if (!fresh) return;
                                           std::vector<std::string> leaders;
                                           for (const auto& [key, wire] : fresh->members) {
                                               const TeamMemberData member(key, wire);
                                               if (member.role == TeamRole::Leader && member.id != self)
                                                   leaders.push_back(key);
                                           }
                                           TeamLeaderHandOver::HandOver(self, std::move(leaders),
                                                                        {this, &TeamChatInfo::OnSendMsgBack});
                                       }});
}
