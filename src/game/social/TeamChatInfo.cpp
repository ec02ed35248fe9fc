#include "game/social/TeamChatInfo.h"

#include "engine/core/Strings.h"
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
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/launch/GameMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamLeaderHandOver.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/realtime/RealtimeDatabase.h"

FIELDS(TeamChatInfo, REQUIRED(rootObj), REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(lifeCdTxt),
       REQUIRED(teamInfoBtn), REQUIRED(msgBtn), REQUIRED(msgGrayBtn), REQUIRED(lifeBtn), REQUIRED(lifeGrayBtn),
       REQUIRED(sendBtn), REQUIRED(chatInputField), REQUIRED(chatScroll), REQUIRED(chatContent),
       REQUIRED(chatMsgTemplate), REQUIRED(myChatMsgTemplate), REQUIRED(requireMsgTemplate), REQUIRED(lifeMsgTemplate),
       REQUIRED(myLifeMsgTemplate), REQUIRED(appointmentMsgTemplate), REQUIRED(deposeMsgTemplate),
       REQUIRED(bpGiftMsgTemplate), REQUIRED(loadingObj), OPTIONAL(emptyObj));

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
bool NeedsReading(int changed, int seen, int ownWrite) {
    if (changed == ownWrite) return seen < changed - 1;
    return seen < changed;
}

}

bool TeamChatInfo::IsChatCharacter(char32_t c) { return StringEx::IsEnglishLetterOrDigit(c) || c == U' '; }

bool TeamChatInfo::IsOwnerGone() const { return !teamAlert || teamAlert->IsDestroyed(); }

void TeamChatInfo::OnStart() {
    teamInfoBtn->OnClick({this, &TeamChatInfo::OnTeamInfoBtnClick});
    msgBtn->OnClick({this, &TeamChatInfo::OnMsgBtnClick});
    sendBtn->OnClick({this, &TeamChatInfo::OnSendBtnClick});
    lifeBtn->OnClick({this, &TeamChatInfo::OnLifeBtnClick});
    lifeGrayBtn->OnClick({this, &TeamChatInfo::OnLifeGrayBtnClick});
    chatInputField->SetValidator(Unowned([](const std::string&, int, char32_t c) -> char32_t {
        if (IsChatCharacter(c)) return c;
        Tip(kBadCharacterTip);
        return 0;
    }));
    chatInputField->OnSubmit({this, [this](const std::string& text) { SendChatMessage(text); }});
    ObserverMgr::addObserver("Team_Op_Chat", Callback<int, const ValueMap&>(this, &TeamChatInfo::OnTeamOpChatMsg));
    ObserverMgr::addObserver("LanguageChange", Callback<>(this, &TeamChatInfo::OnChangeLanguage));
}

void TeamChatInfo::OnDestroy() {
    ObserverMgr::RemoveObserver("Team_Op_Chat", Callback<int, const ValueMap&>(this, &TeamChatInfo::OnTeamOpChatMsg));
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &TeamChatInfo::OnChangeLanguage));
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
    UpdateBtnLayout();
    teamAlert = alert;
    onTeamInfoClickCallback = {};
    curRequestCardId = -1;
    const PlayerTeamData& own = PlayerData::GetTeamData();
    TeamText::ShowPlain(teamNameTxt, own.TeamName);
    teamBadge->Init(own.TeamBadge);
    for (const Ref<Node>& each : {chatMsgTemplate, myChatMsgTemplate, requireMsgTemplate, lifeMsgTemplate,
                                  myLifeMsgTemplate, appointmentMsgTemplate, deposeMsgTemplate, bpGiftMsgTemplate})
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

void TeamChatInfo::OnLifeRequestBack(const std::vector<LifeRequest>& requests) {
    if (IsOwnerGone()) return;
    lifeRequests = requests;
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
    for (const TeamRequest& request : teamRequests) AddRequest(request, true, false);
    if (emptyObj) emptyObj->SetActive(teamMsgObjList.empty() && lifeObjList.empty() && requestObjList.empty());
    if (chatMsgs.empty() && lifeRequests.empty() && teamRequests.empty()) return FinishShowing();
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
    HideLoading();
    if (!isChatListenerFirstAdded && !isChatListenerAdded) AddChatListener(true);
    CheckAutoLeaderTransfer();
}

void TeamChatInfo::ClearTeamChatMsg() {
    msgIdList.clear();
    lifeRequestIdList.clear();
    teamRequestIdList.clear();
    for (const Ref<Node>& entry : teamMsgObjList) Destroy(entry);
    for (const Ref<TeamLifeMsg>& entry : lifeObjList) Destroy(entry->node);
    for (const Ref<TeamRequireMsg>& entry : requestObjList) Destroy(entry->node);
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
        if (TimeU::Now() >= chatMsg.endTime) break;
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
    scrollCall.Cancel();
    scrollCall = Delay(node, 0.02f, {this, [this] { RefreshUI(); }});
}

void TeamChatInfo::ShowLoading() {
    if (!IsOwnerGone()) loadingObj->SetActive(true);
}

void TeamChatInfo::HideLoading() { loadingObj->SetActive(false); }

void TeamChatInfo::OnTeamInfoBtnClick() { onTeamInfoClickCallback(); }

// ---- writing ----

void TeamChatInfo::OnMsgBtnClick() { chatInputField->Focus(); }

void TeamChatInfo::OnSendBtnClick() { SendChatMessage(chatInputField->Text()); }

void TeamChatInfo::SendChatMessage(const std::string& message) {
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

// ---- asking for lives ----

void TeamChatInfo::UpdateBtnLayout() {
    msgBtn->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    msgGrayBtn->node->SetActive(FirebaseDbMgr::isCloseTeamChat);
    sendBtn->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    chatInputField->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    const int64_t cdEnd = PrefsU::GetLong(kLivesRequestKey, 0) + kLivesRequestCd;
    const bool cooling = TimeU::Now() < cdEnd;
    lifeBtn->node->SetActive(!cooling);
    lifeGrayBtn->node->SetActive(cooling);
    if (cooling) StartRoutine(CountLifeCd());
}

Routine TeamChatInfo::CountLifeCd() {
    for (;;) {
        const int64_t left = PrefsU::GetLong(kLivesRequestKey, 0) + kLivesRequestCd - TimeU::Now();
        if (left <= 0 || !lifeGrayBtn->node->ActiveSelf()) break;
        const int64_t seconds = left / 1000;
        lifeCdTxt->SetTextStr(Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60));
        co_await RealSeconds(1);
    }
    if (lifeGrayBtn->node->ActiveSelf()) OnLifeBtnCdEnd();
}

void TeamChatInfo::OnLifeBtnClick() {
    if (PlayerData::GetTeamData().FreeLives.size() > size_t(kMostFreeLives)) return Tip("2004575");
    lifeBtn->node->SetActive(false);
    lifeGrayBtn->node->SetActive(true);
    // Counted from the tap until the store answers.
    PrefsU::SetLong(kLivesRequestKey, TimeU::Now());
    StartRoutine(CountLifeCd());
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
    PrefsU::SetLong(kLivesRequestKey, 0);
    lifeBtn->node->SetActive(true);
    lifeGrayBtn->node->SetActive(false);
    Tip("2020012");
}

void TeamChatInfo::OnLifeGrayBtnClick() { Tip("2004580"); }

void TeamChatInfo::OnLifeBtnCdEnd() {
    lifeBtn->node->SetActive(true);
    lifeGrayBtn->node->SetActive(false);
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamGreenPoint();
}

// ---- following the team's counters ----

void TeamChatInfo::AddChatListener(bool isFirst) {
    if (!FirebaseDbMgr::isRealTimeChat || !FirebaseDbMgr::DatabaseRef()) return;
    if (isFirst) isChatListenerFirstAdded = true;
    isChatListenerAdded = true;
    FirebaseDbMgr::AddTeamChatListener({this, &TeamChatInfo::OnChatUpdate}, {this, &TeamChatInfo::OnLifeRequestUpdate},
                                       {});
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
    if (!NeedsReading(count, lastShowMsgId, FirebaseDbMgr::lastSendMsgId)) return;
    DebugEx::LogErrorFormat("update msg:{0} last msg:{1}", count, lastShowMsgId);
    Delay(node, 0.5f,
          {this, [this] { TeamHelper::GetChatMessages(true, {this, &TeamChatInfo::UpdateTeamChatMsg}, {}); }});
}

void TeamChatInfo::OnLifeRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowLifeId = FirebaseDbMgr::lastLifeOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    if (!NeedsReading(count, lastShowLifeId, FirebaseDbMgr::lastSendLifeOpId)) return;
    DebugEx::LogErrorFormat("update life request op:{0} last op:{1}", count, lastShowLifeId);
    Delay(node, 1,
          {this, [this] { TeamHelper::GetLivesRequestList({this, &TeamChatInfo::UpdateTeamLifeRequest}, {}); }});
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
