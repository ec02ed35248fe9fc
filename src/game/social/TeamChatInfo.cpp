/*
 * Draws the team chat as entries cloned from templates into one scrolling list, and keeps that
 * list in step with the team's data. InitView has to come first, as it sets the window without
 * which every answer is dropped; then InitTeamData reads messages, life requests, card requests
 * and requests to join one after another, while PreInitTeamData takes lists read beforehand. Both
 * ways end in ShowKnownTeamChatMsg, which clears the list and draws it anew, and in FinishShowing,
 * which starts the listeners. Later changes pass through the same Add methods with isInit false.
 * The id lists keep an entry from being drawn twice, and KeepOrder alone decides the order on
 * screen.
 */
#include "game/social/TeamChatInfo.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

// The optional fields may be absent from a layout, so cardBtn, cardGrayBtn, loadingMask and
// emptyObj are tested before each use below.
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

// Null while there is no home scene; callers test the result before they set the red point.
Ref<MainSceneBottomUI> TeamChatInfo::Bar() {
    const Ref<MainScene> home = MainScene::Instance();
    return home ? home->mainSceneBottomUI : Ref<MainSceneBottomUI>();
}

bool TeamChatInfo::IsChatCharacter(char32_t c) { return StringEx::IsEnglishLetterOrDigit(c) || c == U' '; }

// A view that InitView has not yet given a window counts as gone too. The callbacks of reads ask
// this first, since their answers may come after the window was closed.
bool TeamChatInfo::IsOwnerGone() const { return !teamAlert || teamAlert->IsDestroyed(); }

void TeamChatInfo::OnStart() {
    teamInfoBtn->OnClick({this, &TeamChatInfo::OnTeamInfoBtnClick});
    // The message and life buttons exist twice, and both copies get the same handlers, so it does
    // not matter which row is on show.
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
    ObserverMgr::addObserver("Team_Card_Request_Failed", Callback<>(this, &TeamChatInfo::OnOwnCardRequestFailed));
}

void TeamChatInfo::OnDestroy() {
    // Each removal repeats the object, method and argument types of its registration in OnStart.
    // An observer added there needs its counterpart here, or the event would still be sent to a
    // component that is gone.
    ObserverMgr::RemoveObserver("Team_Op_Chat", Callback<int, const ValueMap&>(this, &TeamChatInfo::OnTeamOpChatMsg));
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &TeamChatInfo::OnChangeLanguage));
    ObserverMgr::RemoveObserver("Team_Card_Request",
                                Callback<std::optional<int>>(this, &TeamChatInfo::OnTeamCardRequest));
    ObserverMgr::RemoveObserver("RefreshTeamChatInfo", Callback<>(this, &TeamChatInfo::OnRefreshTeamChatInfo));
    ObserverMgr::RemoveObserver("Team_Card_Request_Failed", Callback<>(this, &TeamChatInfo::OnOwnCardRequestFailed));
    chatInputField->onValueChanged.Remove({this, &TeamChatInfo::OnChatInputValueChange});
    chatInputField->SetValidator({});
    if (mobileKeyboard) mobileKeyboard->Close();
    // Made equal so that the guard in RemoveChatListener lets the call below through. A view
    // destroyed while open might stand at enableIdx 2 and lastEnableIdx 1, and its listeners would
    // otherwise stay.
    enableIdx = lastEnableIdx = 0;
    RemoveChatListener();
    Component::OnDestroy();
}

void TeamChatInfo::OnEnable() {
    ++enableIdx;
    // A removal still waiting from the last close is called off, so the listeners carry on without
    // a gap.
    removeListenerCall.Cancel();
    // Adds the listeners again only if the first load had started them and the delayed removal has
    // since run. Before the first load, starting them is left to FinishShowing.
    if (isChatListenerFirstAdded && !isChatListenerAdded) AddChatListener(false);
    UpdateBtnLayout();
    UpdateAllMsgInfo();
}

void TeamChatInfo::OnDisable() {
    if (PlayerData::GetTeamData().TeamId > 0) {
        // Still in a team: the listeners stay for 3 more seconds, in time that a paused or slowed
        // game does not stretch, so closing and soon reopening the chat does not tear them down.
        lastEnableIdx = enableIdx;
        removeListenerCall.Cancel();
        removeListenerCall = DelayUnscaled(3, {this, &TeamChatInfo::RemoveChatListener});
    } else if (isChatListenerAdded) {
        // No longer in a team: the listeners go at once. Clearing the first-added flag as well
        // keeps OnEnable from following the old team and lets FinishShowing start afresh for the
        // next one.
        isChatListenerFirstAdded = isChatListenerAdded = false;
        FirebaseDbMgr::RemoveTeamChatListener();
        FirebaseDbMgr::RemoveTeamRequestListener();
    }
}

void TeamChatInfo::OnChangeLanguage() { UpdateAllMsgInfo(); }

// Readies the view for a load: the root stays hidden until BuildMemberTable shows it, own requests
// noted during an earlier read are forgotten, and the old entries are cleared away.
void TeamChatInfo::InitView(Ref<TeamAlert> alert) {
    rootObj->SetActive(false);
    isShown = false;
    ownLifeAskedWhileRead.reset();
    ownCardAskedWhileRead.reset();
    // The line is written on the phone's keyboard, which shows it; the field only holds it.
    if (!DebugMgr::IsDevMode()) chatInputField->node->SetLocalPosition(Vec3(0, -9999, 0));
    UpdateBtnLayout();
    teamAlert = alert;
    onTeamInfoClickCallback = {};
    curRequestCardId = -1;
    const PlayerTeamData& own = PlayerData::GetTeamData();
    TeamText::ShowName(teamNameTxt, own.TeamName);
    teamBadge->Init(own.TeamBadge);
    // The templates are nodes of the view itself and are kept switched off; Clone switches on each
    // copy it makes.
    for (const Ref<Node>& each :
         {chatMsgTemplate, myChatMsgTemplate, requireMsgTemplate, lifeMsgTemplate, myLifeMsgTemplate, cardMsgTemplate,
          myCardMsgTemplate, appointmentMsgTemplate, deposeMsgTemplate, bpGiftMsgTemplate})
        each->SetActive(false);
    ClearTeamChatMsg();
}

// Rebuilds memberDatas from the team held by FirebaseDbMgr. Without a team the root is shown all
// the same and the table is left empty.
void TeamChatInfo::BuildMemberTable() {
    rootObj->SetActive(true);
    memberDatas.clear();
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return;
    const std::string own = PlayerData::GetAccountId_DB();
    for (const auto& [key, wire] : team->members) {
        TeamMemberData member(key, wire);
        // The player's own record gives this view its role, and is then brought up to date with
        // the state this device holds.
        if (member.id == own) {
            myRole = member.role;
            member.TakePlayersState();
        }
        memberDatas[member.id] = member;
    }
    TeamText::ShowName(teamNameTxt, team->name);
    teamBadge->Init(team->badge);
}

// Runs `then` once the given players are in memberDatas, as far as they can be found. It tries the
// cheapest source first: the table, then the team already held, then a fresh read. `then` may
// therefore run at once or much later, and it must cope with a player who is still unknown, as one
// who has left the team stays so.
void TeamChatInfo::KnowMembers(const std::vector<std::string>& players, Callback<> then) {
    const std::string own = PlayerData::GetAccountId_DB();
    const auto isUnknown = [&](const std::string& player) { return player != own && !memberDatas.contains(player); };
    if (std::ranges::none_of(players, isUnknown)) return then();
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return then();
    // Everyone missing from the table is in the team already held, so rebuilding the table is
    // enough and no read is needed.
    if (std::ranges::all_of(
            players, [&](const std::string& player) { return !isUnknown(player) || team->members.contains(player); })) {
        BuildMemberTable();
        return then();
    }
    FirebaseDbMgr::ReadTeamInfoAfresh(team->id, {this, [this, then](const TeamData* fresh) {
                                                     if (IsOwnerGone()) return;
                                                     // A failed read leaves the table as it was and
                                                     // `then` still runs, so the chat is drawn without
                                                     // the unknown players' requests rather than not at
                                                     // all.
                                                     if (fresh) BuildMemberTable();
                                                     then();
                                                 }});
}

void TeamChatInfo::InitTeamData(int requestCardId, Callback<> infoClickCallback) {
    BuildMemberTable();
    curRequestCardId = requestCardId;
    onTeamInfoClickCallback = std::move(infoClickCallback);
    // A message heard of but never read, while the connection was lost, is read now rather than the stored chat.
    const bool missed = heardMsgCount > FirebaseDbMgr::lastMsgId;
    // The first of a chain of reads, each started by the answer to the one before. If 12 messages
    // were heard of and lastMsgId is 10, `missed` is true and the chat is fetched anew.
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
    // The lists are handed in, so the chain of reads is skipped and the chat can be drawn without
    // the loading sign. teamRequests is not among them and keeps what it held.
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
    // A member without a role is not shown requests to join, so the chain ends here for them.
    if (myRole == TeamRole::None) return ShowTeamChatMsg();
    TeamHelper::GetTeamRequestList({this, &TeamChatInfo::OnTeamRequestBack});
}

void TeamChatInfo::OnTeamRequestBack(const std::vector<TeamRequest>& requests) {
    if (IsOwnerGone()) return;
    teamRequests = requests;
    ShowTeamChatMsg();
}

void TeamChatInfo::ShowTeamChatMsg() {
    std::vector<std::string> requesters;
    for (const LifeRequest& request : lifeRequests) requesters.push_back(request.userId);
    for (const CardRequest& request : cardRequests) requesters.push_back(request.userId);
    // Drawing waits for the members, because the entry of another's life request is built from
    // their member record.
    KnowMembers(requesters, {this, &TeamChatInfo::ShowKnownTeamChatMsg});
}

void TeamChatInfo::ShowKnownTeamChatMsg() {
    ClearTeamChatMsg();
    // With isInit true an entry appears without its entrance, without sorting and without
    // scrolling; KeepOrder and ShowMsg do that once for the whole list.
    for (const ChatMessage& message : chatMsgs) AddMsg(message, true, false);
    // What the player typed and the database has not taken yet, as not sent, unless the chat holds it already.
    for (const ValueMap& data : FirebaseDbMgr::UnsentChat()) {
        const ChatMessage unsent(-1, data);
        // An unsent message has no number of its own, so it is matched with a stored one by
        // sender, time and text together.
        const bool stored = std::ranges::any_of(chatMsgs, [&unsent](const ChatMessage& message) {
            return message.senderId == unsent.senderId && message.time == unsent.time && message.msg == unsent.msg;
        });
        if (!stored) AddMsg(unsent, true, false);
    }
    // AddLifeRequest gives 1 for a request the player can still help and 0 otherwise, so the sum
    // is the number that the red point is given.
    int canHelp = 0;
    for (const LifeRequest& request : lifeRequests) canHelp += AddLifeRequest(request, true, false);
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
    for (const CardRequest& request : cardRequests) AddCardRequest(request, true, false);
    // Asked while these lists were read, and not in them: read before the store took it, it is still on its way or
    // stored, and shows as it did when it was asked.
    const auto shownAsOwn = [](const auto& entries, const auto& isOwn) { return std::ranges::any_of(entries, isOwn); };
    // The exchange empties the note while taking it, so a request asked during the read is added
    // once at most. An own entry already drawn from the list takes precedence over it.
    if (const std::optional<LifeRequest> own = std::exchange(ownLifeAskedWhileRead, std::nullopt);
        own &&
        !shownAsOwn(lifeObjList, [](const Ref<TeamLifeMsg>& entry) { return TeamText::IsOwnId(entry->playerId); }))
        AddLifeRequest(*own, true, false);
    if (const std::optional<CardRequest> own = std::exchange(ownCardAskedWhileRead, std::nullopt);
        own && !shownAsOwn(cardObjList, [](const Ref<TeamCardMsg>& entry) { return entry->IsMe(); }))
        AddCardRequest(*own, true, false);
    for (const TeamRequest& request : teamRequests) AddRequest(request, true, false);
    // One sort for everything added above, needed because the unsent messages and the noted
    // requests were appended out of turn.
    KeepOrder();
    if (emptyObj)
        emptyObj->SetActive(teamMsgObjList.empty() && lifeObjList.empty() && requestObjList.empty() &&
                            cardObjList.empty());
    // With all four lists empty there is no new layout to wait for, so the loading sign goes at
    // once.
    if (chatMsgs.empty() && lifeRequests.empty() && cardRequests.empty() && teamRequests.empty())
        return FinishShowing();
    StartRoutine(ShowMsg());
}

Routine TeamChatInfo::ShowMsg() {
    // The content gets its height from this rebuild and the next frame; position 0 is the bottom
    // of the scroll view, and set earlier it would be worked out from the old height. The loading
    // sign stays up a moment longer and covers the jump.
    Layout::Rebuild(*chatContent);
    co_await NextFrame();
    chatScroll->SetVerticalNormalizedPosition(0);
    co_await Seconds(0.2f);
    FinishShowing();
}

void TeamChatInfo::FinishShowing() {
    isShown = true;
    HideLoading();
    // The counters are followed only once the first draw is complete, so that a change cannot add
    // entries to lists still being filled. If a reopened view still has its listeners, no second
    // set is added.
    if (!isChatListenerFirstAdded && !isChatListenerAdded) AddChatListener(true);
    RequestCard(-1);
    // Comes last, as it needs the role and the member table that the load has filled.
    CheckAutoLeaderTransfer();
}

void TeamChatInfo::ClearTeamChatMsg() {
    // The id lists are emptied together with the entries. If an id stayed, the Add methods would
    // take its entry for one already drawn and leave it out of the next draw.
    msgIdList.clear();
    lifeRequestIdList.clear();
    cardRequestIdList.clear();
    teamRequestIdList.clear();
    // teamMsgObjList holds the nodes of texts, notices and gifts alike, while msgObjList,
    // notificationMsgObjList and bpGiftMsgObjList hold components on those same nodes. Destroying
    // through this one list therefore reaches each of them exactly once.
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

// Every entry starts here. The caller still has to put it in its list, or it would be neither
// sorted nor cleared.
Ref<Node> TeamChatInfo::Clone(const Ref<Node>& entryTemplate) {
    const Ref<Node> entry = Instantiate(entryTemplate, chatContent);
    entry->SetLocalScale(1);
    entry->SetActive(true);
    if (emptyObj) emptyObj->SetActive(false);
    return entry;
}

void TeamChatInfo::AddMsg(const ChatMessage& chatMsg, bool isInit, bool isToBottom) {
    // Only texts are matched with a local copy; notices and gifts go straight to the check of
    // numbers.
    const bool own = chatMsg.msgType == ChatMessage::Text && TeamText::IsOwnId(chatMsg.senderId);
    if (own) {
        // The stored copy of a message that this device showed while it was on its way, or as not sent: the entry
        // takes it in its place, and goes where the chat shows that copy already.
        for (const Ref<TeamChatMsg>& shown : msgObjList)
            if (shown->chatMessage.senderId == chatMsg.senderId && shown->chatMessage.msgId < 0 &&
                shown->chatMessage.time == chatMsg.time && shown->chatMessage.msg == chatMsg.msg) {
                if (chatMsg.msgId > 0 && Lists::Contains(msgIdList, chatMsg.msgId)) {
                    std::erase(teamMsgObjList, shown->node);
                    std::erase(msgObjList, shown);
                    Destroy(shown->node);
                    return;
                }
                // The entry on screen becomes the stored message instead of a second one being
                // drawn. Its failed mark goes as soon as the message has a number, and the number
                // is noted so that the next read skips it.
                shown->chatMessage = chatMsg;
                shown->ShowFailed(chatMsg.msgId < 0);
                if (chatMsg.msgId > 0) msgIdList.push_back(chatMsg.msgId);
                if (!isInit) KeepOrder();
                return;
            }
    }
    // Reads overlap with what is drawn already, so a number seen before is turned away. Numbers of
    // 0 or less are not noted and pass this test each time.
    if (chatMsg.msgId > 0 && Lists::Contains(msgIdList, chatMsg.msgId)) {
        return DebugEx::LogErrorFormat("had added chat msg:{0}", chatMsg.msgId);
    }
    switch (chatMsg.msgType) {
    case ChatMessage::Text: {
        const Ref<Node> entry = Clone(own ? myChatMsgTemplate : chatMsgTemplate);
        const Ref<TeamChatMsg> message = entry->GetComponent<TeamChatMsg>();
        message->Init(chatMsg, own);
        // One of the player's own with no number, when the chat is drawn anew, is one the database has not taken.
        if (own && chatMsg.msgId < 0 && isInit) message->ShowFailed(true);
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
        // Promotion, a change of members and a new leader use the appointment template; demotion,
        // removal and the general notice use the other.
        const bool good = chatMsg.msgType == ChatMessage::Promoted || chatMsg.msgType == ChatMessage::MemberChange ||
                          chatMsg.msgType == ChatMessage::LeaderTransferred;
        const Ref<Node> entry = Clone(good ? appointmentMsgTemplate : deposeMsgTemplate);
        const Ref<TeamNotificationMsg> notice = entry->GetComponent<TeamNotificationMsg>();
        notice->Init(chatMsg);
        teamMsgObjList.push_back(entry);
        notificationMsgObjList.push_back(notice);
        break;
    }
    // In a gift, senderHeadId is read as the theme of the pass.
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
    // A gift that was left out above reaches this line too, so its number is noted and later reads
    // pass over it until the lists are cleared. A message of an unknown type has returned before
    // and is not noted.
    if (chatMsg.msgId > 0) msgIdList.push_back(chatMsg.msgId);
    if (!isInit) KeepOrder();
    if (isToBottom) ScrollToBottom();
}

namespace {

// A message's place in the chat: its number, the player's own still on its way or not sent after every stored one,
// and one stored under no number before them all.
int NumberOf(const Ref<Node>& entry) {
    // For entries numbered 12, own without a number, and 10, the order becomes 10, 12, own.
    // Several own ones without a number share the highest value, and the stable sort leaves them
    // in the order they were added.
    if (const Ref<TeamChatMsg> message = entry->GetComponent<TeamChatMsg>()) {
        if (message->isMe && message->chatMessage.msgId < 0) return INT32_MAX;
        return message->chatMessage.msgId;
    }
    if (const Ref<TeamNotificationMsg> notice = entry->GetComponent<TeamNotificationMsg>())
        return notice->chatMsg.msgId;
    if (const Ref<TeamBpGiftMsg> gift = entry->GetComponent<TeamBpGiftMsg>()) return gift->msg.msgId;
    return -1;
}

}

// One order whether the chat was drawn live or loaded anew after a relaunch: the messages by their numbers, then
// the life requests by theirs (the order they were asked in), the card requests by when they were asked, and the
// requests to join as they came.
void TeamChatInfo::KeepOrder() {
    // Copies are sorted, so the member lists keep the order in which entries were added.
    std::vector<Ref<Node>> messages = teamMsgObjList;
    std::ranges::stable_sort(messages, {}, NumberOf);
    std::vector<Ref<TeamLifeMsg>> lives = lifeObjList;
    // The ids are text and are compared as numbers, which puts "9" before "10"; an id that is no
    // number goes to the end.
    std::ranges::stable_sort(
        lives, {}, [](const Ref<TeamLifeMsg>& entry) { return Strings::ParseInt64(entry->msgId).value_or(INT64_MAX); });
    std::vector<Ref<TeamCardMsg>> cards = cardObjList;
    std::ranges::stable_sort(cards, {}, [](const Ref<TeamCardMsg>& entry) { return entry->_request.time; });
    // Each call moves one node behind all its siblings, so going through the groups in the wanted
    // order leaves the whole list in that order, whatever it was before.
    for (const Ref<Node>& entry : messages)
        if (entry) entry->SetAsLastSibling();
    for (const Ref<TeamLifeMsg>& entry : lives)
        if (entry) entry->node->SetAsLastSibling();
    for (const Ref<TeamCardMsg>& entry : cards)
        if (entry) entry->node->SetAsLastSibling();
    for (const Ref<TeamRequireMsg>& entry : requestObjList)
        if (entry) entry->node->SetAsLastSibling();
}

// Draws or updates one life request and returns 1 if the player can still help it, 0 otherwise. A
// member has one entry at most: it is looked up by player, and a newer request takes over the
// entry of the older.
int TeamChatInfo::AddLifeRequest(const LifeRequest& request, bool isInit, bool isToBottom) {
    const bool me = TeamText::IsOwnId(request.userId);
    const auto existing = std::ranges::find_if(
        lifeObjList, [&request](const Ref<TeamLifeMsg>& shown) { return shown->playerId == request.userId; });
    // "-1" is the shared id of own requests not yet numbered, so finding it in the list does not
    // prove that this request was drawn; it always goes on to the part below.
    if (request.id != "-1" && Lists::Contains(lifeRequestIdList, request.id)) {
        if (existing == lifeObjList.end()) return 0;
        const Ref<TeamLifeMsg> shown = *existing;
        int flag = 0;
        if (me) {
            shown->Init(request, true, std::nullopt, {});
        } else {
            // Init tells whether the player has helped already, hence the reversal. The callback
            // lets the entry have the red point counted again after a help.
            flag = shown->Init(request, false, shown->memberData, {this, &TeamChatInfo::CheckLifeHelpCount}) ? 0 : 1;
        }
        // A request that has all its help leaves the list: at 5 of 5 the entry is hidden and
        // dropped, and the red point is counted again without it.
        if (request.count >= request.needCount) {
            std::erase(lifeRequestIdList, request.id);
            shown->Hide();
            lifeObjList.erase(std::ranges::find(lifeObjList, shown));
            CheckLifeHelpCount();
            return 0;
        }
        return flag;
    }
    // A request that was already full when first seen gets no entry, and its id is not noted.
    if (request.count >= request.needCount) return 0;
    int flag = 0;
    if (me) {
        // Here the stored copy of the player's own request takes over the entry shown while it was
        // on its way, so it does not appear twice.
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
        // A sender whom even KnowMembers did not find has no record to draw. The id is not noted
        // either, so the request gets another chance at the next read.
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
    // Without a role nothing is drawn or noted, so the same requests can still be added after the
    // player is given one.
    if (myRole == TeamRole::None || Lists::Contains(teamRequestIdList, request.requestId)) return;
    const Ref<TeamRequireMsg> entry = Clone(requireMsgTemplate)->GetComponent<TeamRequireMsg>();
    entry->Init(request);
    if (!isInit) entry->Show();
    requestObjList.push_back(entry);
    teamRequestIdList.push_back(request.requestId);
    if (isToBottom) ScrollToBottom();
}

// Counts afresh over all entries rather than adding or subtracting one, so it stays right however
// often the entries call it. Hidden entries do not count.
void TeamChatInfo::CheckLifeHelpCount() {
    int canHelp = 0;
    for (const Ref<TeamLifeMsg>& entry : lifeObjList)
        if (entry && entry->node->ActiveSelf() && entry->IsCanHelp()) ++canHelp;
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
}

// Redraws the text of every entry in place. It runs when the view opens, when the language changes
// and after each update, without reading anything from the database.
void TeamChatInfo::UpdateAllMsgInfo() {
    for (const Ref<TeamChatMsg>& entry : msgObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamLifeMsg>& entry : lifeObjList)
        if (entry) entry->UpdateInfo();
    for (const Ref<TeamRequireMsg>& entry : requestObjList)
        if (entry) {
            // The role may have changed since these entries were drawn, so a player who no longer
            // has one stops seeing them here.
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
    // The rebuild comes first, as the bottom depends on the new height of the content.
    Layout::Rebuild(*chatContent);
    chatScroll->SetVerticalNormalizedPosition(0);
}

void TeamChatInfo::ScrollToBottom() {
    // Several entries may ask for a scroll in quick succession; stopping the routine that is still
    // waiting leaves a single one to run.
    scrollRoutine.Stop();
    scrollRoutine = StartRoutine(DelayedScrollToBottom());
}

Routine TeamChatInfo::DelayedScrollToBottom() {
    Layout::Rebuild(*chatContent);
    // The new entry counts in the content's size only after the layout has settled for a frame.
    co_await NextFrame();
    const float viewport = chatScroll->Viewport()->Size().y;
    // How far the content reaches past the view: 1500 high in a view of 1200 gives 300, and the
    // content glides up to that offset in 16/60 of a second, about 0.27. At 10 or less, which
    // includes content shorter than the view, it is set in place without a glide.
    const float below = chatContent->Size().y - viewport;
    scrollSizeH = viewport;
    if (below <= 10) {
        chatScroll->SetVerticalNormalizedPosition(0);
        co_return;
    }
    // An earlier glide still running would pull the content towards its old target at the same
    // time.
    Tween::KillAll(chatContent);
    Tween::AnchoredMoveY(chatContent, below, 16.0f / 60).SetEase(Ease::InOutSine);
}

void TeamChatInfo::ShowLoading() {
    // This is handed to the read as a callback, so it too may be called after the window has
    // closed.
    if (IsOwnerGone()) return;
    loadingObj->SetActive(true);
    if (loadingMask) loadingMask->SetActive(true);
}

void TeamChatInfo::HideLoading() {
    loadingObj->SetActive(false);
    if (loadingMask) loadingMask->SetActive(false);
}

void TeamChatInfo::OnTeamInfoBtnClick() { onTeamInfoClickCallback(); }
