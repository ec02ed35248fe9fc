// The entries of the team chat: a member's message, a notice of a change in the team, a member's request for lives,
// a player's request to join, and a shared battle-pass gift. Peers' names and texts are shown as plain text.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/TeamChatPays.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamMemberData.h"

class ButtonEx;
struct Status;
class ProgressEx;
class TeamChatCardItem;
class Label;
class TimeNode;
class TextLabelEx;
class UserAvatar;
class UserName;

namespace TeamText {

inline constexpr const char* kBadCharacterTip = "2004532";
// Why a message the player typed was refused: their name, which others cannot read, or the message.
inline constexpr const char* kRefusedForTheNameTip = "2004616";
inline constexpr const char* kRefusedMessageTip = "2004617";

// A tip of a text id, as the team windows show them.
void Tip(const std::string& textId);
// The text with the amount that the code knows in its placeholder.
void Tip(const std::string& textId, int amount);
// A text that a player wrote, shown as it stands: no tag of it is read.
void ShowPlain(const Ref<TextLabelEx>& label, std::string_view text);
// A name another player wrote (a team's, a player's), shown as every screen draws it: no tag of it read, and none of
// the signs that would draw it otherwise than it reads (WireNames::ShownName), which a name stored before they were
// refused may hold.
void ShowName(const Ref<TextLabelEx>& label, std::string_view name);
// A name as every screen draws it (WireNames::ShownName), and "Player" for one left empty or that shows nothing.
std::string NameOr(std::string_view name);
// The same to be set inside a sentence, where it keeps its own direction: nothing of it steers the sentence's.
std::string NameInSentence(std::string_view name);
// How long ago, as the chat says it: "5sec ago", "3min 2sec ago", "2h 10min ago", "1 d 4 h ago".
std::string AgeText(int64_t ageMs);
// Tells the player why a message they typed was refused, in words they can act on; nothing where it was not.
void TellRefusal(ChatRefusal refusal);
// Whether a record names the player, under the current or the previous account.
bool IsOwnId(std::string_view id);
// The most marks that the list of pass gifts taken, or of life requests helped, keeps: far more than a team's chat
// ever shows at once, and few enough that the cloud copy that carries the lists stays small.
inline constexpr size_t kKeptMarks = 200;
// A "_team:number" list of marks with `mark` added last, the oldest beyond kKeptMarks let go.
std::string WithMark(std::string_view marks, std::string_view mark);

}

class TeamChatMsg final : public Component {
public:
    Ref<Node> bgObj, headObj;
    Ref<ButtonEx> headBtn;
    Ref<UserAvatar> userAvatar;
    Ref<UserName> userName; // in the sender's name style
    Ref<TextLabelEx> msgTxt, timeTxt;
    Ref<Node> failedObj; // the message could not be stored: its mark, which sends it again at a tap
    ChatMessage chatMessage;
    bool isMe = false;
    bool isFailed = false;

    void Init(const ChatMessage& chatMsg, bool me);
    void UpdateInfo();
    void Show();
    void ShowFailed(bool failed);
    void OnHeadBtnClick();
    void OnFailedClick();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowAge();
    int64_t shownSecond = 0;

    COMPONENT(TeamChatMsg, Component);
};

class TeamNotificationMsg final : public Component {
public:
    Ref<TextLabelEx> msgTxt;
    ChatMessage chatMsg;

    void Init(const ChatMessage& msg);
    void UpdateInfo();

    COMPONENT(TeamNotificationMsg, Component);
};

class TeamLifeMsg final : public Component {
public:
    static constexpr const char* kHelpedKey = TeamChatPays::kLifeHelp.listKey;
    static constexpr int kHelpCoins = TeamChatPays::kLifeHelp.coins;

    Ref<Node> root, lifeObj, rateMaskObj;
    Ref<ProgressEx> progress, progress2;
    Ref<ButtonEx> helpBtn, helpGrayBtn, headBtn;
    Ref<UserAvatar> userAvatar;
    Ref<TextLabelEx> descTxt;
    std::string msgId;
    std::string playerId;
    int helperCount = 0;
    int totalCount = 5;
    std::optional<TeamMemberData> memberData;
    bool isMe = false;
    Callback<> helpCallback;

    // Whether the player has helped this request already.
    bool Init(const LifeRequest& request, bool me, const std::optional<TeamMemberData>& member, Callback<> callback);
    void UpdateInfo();
    bool IsCanHelp() const;
    void Show();
    void Hide();
    void OnHelpBtnClick();
    void OnHelpGrayBtnClick();
    void OnHeadBtnClick();
    static bool HasHelped(std::string_view requestId);

private:
    void OnHelpLifeBack(const ValueMap* helpData, const Status& answer);
    void TakeBackHelp();
    Ref<ProgressEx> Bar() const;

protected:
    void OnStart() override;

    COMPONENT(TeamLifeMsg, Component);
};

class TeamRequireMsg final : public Component {
public:
    Ref<Node> root;
    Ref<ButtonEx> headBtn, sureBtn, cancelBtn;
    Ref<UserAvatar> userAvatar;
    Ref<TextLabelEx> descTxt;
    std::string playerId;
    std::string playerData;
    std::string playerName;
    int playerHeadIconId = 0, playerHeadBorderId = 0, playerNameStyleId = 0, playerBadgeId = 0, playerLv = 0,
        playerKey = 0;

    void Init(const TeamRequest& request);
    void UpdateInfo();
    void Show();
    void Hide();
    void OnSureBtnClick();
    void OnCancelBtnClick();
    void OnHeadBtnClick();

private:
    void OnRefreshTeam(bool isSuccess, int teamId);
    void OnDeclined(const Status& removed);
    void OnAccepted(bool isIn);
    void GiveButtonsBack();

protected:
    void OnStart() override;

    COMPONENT(TeamRequireMsg, Component);
};

// A member's request for one card of the running season. A team mate with a spare copy gives it; the request lapses
// 24 hours after it was made. The card is given only once the request is closed, so a gift that fails says so.
class TeamCardMsg final : public ResAutoUnloadComponent {
public:
    static constexpr const char* kHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";

    Ref<Node> _root, _cardRoot;
    Ref<TimeNode> _timeNode;
    Ref<ButtonEx> _headBtn;
    Ref<UserAvatar> _userAvatar;
    CardRequest _request;
    Ref<TeamChatCardItem> _cardItem;
    int64_t _endTime = 0;
    std::string _playerId;
    std::optional<TeamMemberData> _memberData;
    bool _isMe = false;
    std::string _cardPath;
    // A help is on its way: a second tap asks nothing more.
    bool _isHelping = false;

    const std::string& PlayerId() const { return _playerId; }
    const std::optional<TeamMemberData>& MemberData() const { return _memberData; }
    bool IsMe() const { return _isMe; }

    void Init(const CardRequest& request, bool isMe, const std::optional<TeamMemberData>& memberData);
    void UpdateInfo();
    void Show();
    void Hide();
    void UpdateCardNextRequestTime(int64_t endTime);
    void OnHelpBtnClick();
    void OnHelpConfirm();
    void OnHelpCardBack(bool isSuccess, const Status& answer);
    void OnHeadBtnClick();
    void OnChangeLanguage();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine HelpConfrimAni();

    COMPONENT(TeamCardMsg, ResAutoUnloadComponent);
};

// A member bought the battle pass and shares 50 coins with the team until the pass ends.
// The themed pass's gift card inside a gift entry: who shared it, and the coins to take once.
class TeamBpGiftInfo final : public ResAutoUnloadComponent {
public:
    static constexpr const char* kCollectedKey = TeamChatPays::kPassGift.listKey;
    static constexpr int kGiftCoins = TeamChatPays::kPassGift.coins;

    Ref<Node> root, ticketObj, giftObj;
    Ref<Label> nameTxt;
    Ref<TextLabelEx> descTxt;
    Ref<ButtonEx> getBtn;
    ChatMessage curMsg;
    bool isReviced = false;

    // The card of a pass theme, and the text id of the pass's name.
    static std::string TemplatePath(int theme);
    static std::string ThemeTextId(int theme);
    // Whether the player took this message's coins while in the team they are in now.
    static bool IsCollected(int msgId);

    void Init(const ChatMessage& msg, bool collected);
    void UpdateInfo();
    void Show();
    void ReviceGift();
    void OnGetBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

    COMPONENT(TeamBpGiftInfo, ResAutoUnloadComponent);
};

// A pass gift that a member shared with the team, until it lapses.
class TeamBpGiftMsg final : public ResAutoUnloadComponent {
public:
    Ref<TimeNode> timeNode;
    Ref<Node> root;
    ChatMessage msg;
    Ref<TeamBpGiftInfo> teamBpGiftInfo;

    void Init(const ChatMessage& message);
    void UpdateInfo();
    void Hide();

    COMPONENT(TeamBpGiftMsg, ResAutoUnloadComponent);
};
