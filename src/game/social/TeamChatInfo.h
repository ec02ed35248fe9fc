// The team tab while the player is in a team: the team's badge and name, its chat with the members' requests, and
// the buttons to write and to ask for lives. It follows the team's counters, so that what others write arrives at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Delay.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRole.h"
#include "services/core/Result.h"

#include <map>

class ButtonEx;
class ScrollView;
class TeamAlert;
class TeamBadge;
class TeamChatMsg;
class TeamLifeMsg;
class TeamNotificationMsg;
class TeamRequireMsg;
class TeamBpGiftMsg;
class TextInput;
class TextLabelEx;
struct Snapshot;

class TeamChatInfo final : public Component {
public:
    static constexpr int64_t kLivesRequestCd = 4 * 3'600'000;
    static constexpr const char* kLivesRequestKey = "kTeamSendLivesRequest";
    static constexpr int kMostFreeLives = 10;

    Ref<Node> rootObj;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, lifeCdTxt;
    Ref<ButtonEx> teamInfoBtn, msgBtn, msgGrayBtn, lifeBtn, lifeGrayBtn, sendBtn;
    Ref<TextInput> chatInputField;
    Ref<ScrollView> chatScroll;
    Ref<Node> chatContent;
    Ref<Node> chatMsgTemplate, myChatMsgTemplate, requireMsgTemplate, lifeMsgTemplate, myLifeMsgTemplate,
        appointmentMsgTemplate, deposeMsgTemplate, bpGiftMsgTemplate;
    Ref<Node> loadingObj, emptyObj;

    Ref<TeamAlert> teamAlert;
    Callback<> onTeamInfoClickCallback;
    TeamRole myRole = TeamRole::None;
    std::map<std::string, TeamMemberData> memberDatas;
    std::vector<ChatMessage> chatMsgs;
    std::vector<TeamRequest> teamRequests;
    std::vector<LifeRequest> lifeRequests;
    int lastShowMsgId = 0, lastShowLifeId = 0, lastShowTeamRequestOpId = 0;
    // The highest message counter that the listener reported.
    int heardMsgCount = 0;
    bool isChatListenerFirstAdded = false, isChatListenerAdded = false;
    int enableIdx = 0, lastEnableIdx = 0;
    DelayHandle removeListenerCall;
    int curRequestCardId = -1;
    // The player's own request for lives is on its way to the store.
    bool isOwnLifeRequestPending = false;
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

    void InitView(Ref<TeamAlert> alert);
    void InitTeamData(int requestCardId, Callback<> infoClickCallback);
    void RefreshUI();
    void ShowTeamChatMsg();
    void AddMsg(const ChatMessage& chatMsg, bool isInit, bool isToBottom);
    int AddLifeRequest(const LifeRequest& request, bool isInit, bool isToBottom);
    void AddRequest(const TeamRequest& request, bool isInit, bool isToBottom);
    void ClearTeamChatMsg();
    void UpdateAllMsgInfo();
    void UpdateBtnLayout();
    void SendChatMessage(const std::string& message);
    void ScrollToBottom();
    void CheckLifeHelpCount();
    // What the chat input takes: ASCII letters, digits and ordinary punctuation.
    static bool IsChatCharacter(char32_t c);

    void OnTeamInfoBtnClick();
    void OnMsgBtnClick();
    void OnSendBtnClick();
    void OnLifeBtnClick();
    void OnLifeGrayBtnClick();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildMemberTable();
    void OnTeamChatMsgBack(const std::vector<ChatMessage>& messages);
    void OnLifeRequestBack(const std::vector<LifeRequest>& requests);
    void OnTeamRequestBack(const std::vector<TeamRequest>& requests);
    void FinishShowing();
    void AddChatListener(bool isFirst);
    void RemoveChatListener();
    void OnChatUpdate(const Result<Snapshot>& changed);
    void OnLifeRequestUpdate(const Result<Snapshot>& changed);
    void OnTeamRequestUpdate(const Result<Snapshot>& changed);
    void UpdateTeamChatMsg(const std::vector<ChatMessage>& messages);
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
    Routine CountLifeCd();
    DelayHandle scrollCall;

    COMPONENT(TeamChatInfo, Component);
};
