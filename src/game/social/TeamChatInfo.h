// The team tab while the player is in a team: the team's badge and name, its chat with the members' requests, and
// the buttons to write and to ask for lives. It follows the team's counters, so that what others write arrives at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Delay.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRole.h"
#include "services/core/Result.h"
#include "services/rules/WireNames.h"

#include <map>

class ButtonEx;
class MainSceneBottomUI;
class ScreenKeyboard;
class ScrollView;
class TeamAlert;
class TeamBadge;
class TeamChatMsg;
class TeamLifeMsg;
class TeamNotificationMsg;
class TeamRequireMsg;
class TeamBpGiftMsg;
class TeamCardMsg;
class Text_Time;
class TextInput;
class TextLabelEx;
struct Snapshot;

class TeamChatInfo final : public Component {
public:
    static constexpr int64_t kLivesRequestCd = WireNames::kLifeRequestSeconds * 1000;
    static constexpr const char* kLivesRequestKey = "kTeamSendLivesRequest";
    static constexpr int kMostFreeLives = 10;

    Ref<Node> rootObj;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt;
    Ref<ButtonEx> teamInfoBtn;
    // The action bar without the card button, and with it while a card season is shown.
    Ref<Node> btnsContainerWithoutCard, btnsContainerNewWithCard;
    Ref<ButtonEx> msgBtn, msgGrayBtn, lifeBtn, lifeGrayBtn;
    Ref<Text_Time> lifeCdTime;
    Ref<ButtonEx> msgBtn1, msgGrayBtn1, lifeBtn1, lifeGrayBtn1, cardBtn, cardGrayBtn;
    Ref<Text_Time> lifeCdTime1, cardCdTime;
    bool showCardBtn = false;
    Ref<TextInput> chatInputField;
    Ref<ScrollView> chatScroll;
    Ref<Node> chatContent;
    Ref<Node> chatMsgTemplate, myChatMsgTemplate, requireMsgTemplate, lifeMsgTemplate, myLifeMsgTemplate,
        cardMsgTemplate, myCardMsgTemplate, appointmentMsgTemplate, deposeMsgTemplate, bpGiftMsgTemplate;
    Ref<Node> loadingObj, loadingMask, emptyObj;
    float scrollSizeH = 0; // the viewport's height when last measured

    Ref<TeamAlert> teamAlert;
    Callback<> onTeamInfoClickCallback;
    TeamRole myRole = TeamRole::None;
    std::map<std::string, TeamMemberData> memberDatas;
    std::vector<ChatMessage> chatMsgs;
    std::vector<TeamRequest> teamRequests;
    std::vector<LifeRequest> lifeRequests;
    std::vector<CardRequest> cardRequests;
    int lastShowMsgId = 0, lastShowLifeId = 0, lastShowCardId = 0, lastShowTeamRequestOpId = 0;
    // The highest message counter that the listener reported.
    int heardMsgCount = 0;
    bool isChatListenerFirstAdded = false, isChatListenerAdded = false;
    int enableIdx = 0, lastEnableIdx = 0;
    DelayHandle removeListenerCall;
    int curRequestCardId = -1;
    // The player's own request for lives is on its way to the store.
    bool isOwnLifeRequestPending = false;
    // The player's own requests asked while the chat was being read, whose lists may have been read before the store
    // took them: drawn again with the lists unless the lists hold them.
    std::optional<LifeRequest> ownLifeAskedWhileRead;
    std::optional<CardRequest> ownCardAskedWhileRead;
    // Set once per run: the check for a leader who has been away too long.
    static inline bool _isAutoLeaderCheckDone = false;

    std::vector<Ref<TeamChatMsg>> msgObjList;
    std::vector<Ref<TeamNotificationMsg>> notificationMsgObjList;
    std::vector<Ref<TeamBpGiftMsg>> bpGiftMsgObjList;
    std::vector<Ref<Node>> teamMsgObjList;
    std::vector<int> msgIdList;
    std::vector<Ref<TeamLifeMsg>> lifeObjList;
    std::vector<std::string> lifeRequestIdList;
    std::vector<Ref<TeamRequireMsg>> requestObjList;
    std::vector<std::string> teamRequestIdList;
    std::vector<Ref<TeamCardMsg>> cardObjList;
    std::vector<std::string> cardRequestIdList; // requester ids

    void InitView(Ref<TeamAlert> alert);
    void InitTeamData(int requestCardId, Callback<> infoClickCallback);
    // Lists that the caller holds already, for a team just joined.
    void PreInitTeamData(int requestCardId, Callback<> infoClickCallback, const std::vector<ChatMessage>& msgs,
                         const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards);
    void RefreshUI();
    // The team's chat has been read and shown, and the listeners follow it.
    bool IsShown() const { return isShown; }
    void ShowTeamChatMsg();
    void AddMsg(const ChatMessage& chatMsg, bool isInit, bool isToBottom);
    int AddLifeRequest(const LifeRequest& request, bool isInit, bool isToBottom);
    void AddRequest(const TeamRequest& request, bool isInit, bool isToBottom);
    void AddCardRequest(const CardRequest& request, bool isInit, bool isToBottom);
    // -1: the card that the player picked before the chat was shown, if any.
    void RequestCard(int cardId);
    void ClearTeamChatMsg();
    void UpdateAllMsgInfo();
    void UpdateBtnLayout();
    void SendChatMessage(const std::string& message);
    void ScrollToBottom();
    void CheckLifeHelpCount();
    // What the chat input takes: ASCII letters, digits and ordinary punctuation.
    static bool IsChatCharacter(char32_t c);

    void OnTeamInfoBtnClick();
    // Outside development builds the line is written on the phone's keyboard, and its text sent when it is confirmed.
    void OnMsgBtnClick();
    void OpenMobileKeyboard();
    // Letters, digits, the usual punctuation and spaces; anything else is refused with a tip.
    char32_t ValidateAlphanumericInput(const std::string& text, int charIndex, char32_t addedChar);
    void OnChatInputValueChange(const std::string& text);
    bool IsKeyboardShown() const { return isKeyBoardShow; }
    void OnLifeBtnClick();
    void OnLifeGrayBtnClick();
    void OnCardBtnClick();
    void OnCardGrayBtnClick();
    void OnTeamCardRequest(std::optional<int> cardId);
    // The player's request for a card, which the database could not take: it is no longer shown as asked.
    void OnOwnCardRequestFailed();
    void OnRefreshTeamChatInfo();
    // A read after the counter changed: adds the messages it rose by.
    void UpdateTeamChatMsg(const std::vector<ChatMessage>& messages);
    void KeepOrder();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The home screen's bottom bar, whose buttons follow the chat's requests; none away from home.
    static Ref<MainSceneBottomUI> Bar();
    // Takes the player's own request (lives or a card), shown as it went, out of the chat.
    void TakeBackOwnRequest(bool card);
    void BuildMemberTable();
    // Requests of players the member table does not hold come from new members, whom its copy of the team predates:
    // the table is built again, from the team read afresh where the copy does not hold them either, then `then` runs.
    void KnowMembers(const std::vector<std::string>& players, Callback<> then);
    void ShowKnownTeamChatMsg();
    void OnTeamChatMsgBack(const std::vector<ChatMessage>& messages);
    void OnLifeRequestBack(const std::vector<LifeRequest>& requests);
    void OnTeamRequestBack(const std::vector<TeamRequest>& requests);
    void OnCardRequestBack(const std::vector<CardRequest>& requests);
    void OnCardRequestUpdate(const Result<Snapshot>& changed);
    void UpdateTeamCardRequest(const std::vector<CardRequest>& requests);
    void ShowTeamCardRequests(const std::vector<CardRequest>& requests);
    void ShowTeamLifeRequests(const std::vector<LifeRequest>& requests);
    void OnCardBtnCdEnd();
    // The buttons of the bar that shows.
    struct ActionBar {
        Ref<ButtonEx> msg, msgGray, life, lifeGray;
        Ref<Text_Time> lifeCd;
    };
    ActionBar ShownBar() const;
    void FinishShowing();
    bool isShown = false;
    void AddChatListener(bool isFirst);
    void RemoveChatListener();
    void OnChatUpdate(const Result<Snapshot>& changed);
    void OnLifeRequestUpdate(const Result<Snapshot>& changed);
    void OnTeamRequestUpdate(const Result<Snapshot>& changed);
    void UpdateTeamLifeRequest(const std::vector<LifeRequest>& requests);
    void UpdateTeamRequest(const std::vector<TeamRequest>& requests);
    void OnSendMsgBack(int msgId, const ValueMap& msg);
    void OnTeamOpChatMsg(int msgId, const ValueMap& msg);
    void OnSendLivesRequestBack(bool isSuccess);
    void OnLifeBtnCdEnd();
    void OnChangeLanguage();
    void ShowLoading();
    void HideLoading();
    void CheckAutoLeaderTransfer();
    bool IsOwnerGone() const;
    Ref<Node> Clone(const Ref<Node>& entryTemplate);

    Routine ShowMsg();
    Routine CheckKeyboardInput();
    std::shared_ptr<ScreenKeyboard> mobileKeyboard;
    bool isKeyBoardShow = false;
    bool isSelectInput = false; // the field itself was typed into, in a development build
    Routine DelayedScrollToBottom();
    RoutineHandle scrollRoutine;

    COMPONENT(TeamChatInfo, Component);
};
