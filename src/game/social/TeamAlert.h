// The team tab of the home screen: the unlock page before the player has teams, the join page while in no team, the
// team's chat while in one, or a page that says the connection is lost. It follows the player's team field, so that
// joining, leaving or being removed elsewhere switches the page at once.
#pragma once

#include "engine/scene/Delay.h"
#include "game/ui/windows/BaseAlert.h"
#include "services/core/Result.h"

class ButtonEx;
class TeamChatInfo;
class TeamJoinInfo;
class TextLabelEx;
struct CardRequest;
struct ChatMessage;
struct LifeRequest;
struct Snapshot;
struct TeamData;

// Before the team feature is open: locked below level 21, then a Join button that opens it.
class TeamUnlockInfo final : public Component {
public:
    static constexpr int kUnlockLevel = 21;

    Ref<Node> descTxt, descTxt2, showImg, bottomObj, lockObj, arrowObj, loadingObj;
    Ref<ButtonEx> joinBtn;
    Callback<> onJoinCallback;

    // Where the texts, the picture and the bottom block sit for a screen height, with or without the banner.
    struct Placement {
        float textsY = 0, pictureY = 0, bottomY = 0, pictureScale = 1, bottomScale = 1;
    };
    static Placement PlaceFor(float designHeight, bool banner, float notch);

    void InitView(Callback<> joinCallback);
    void OnJoinBtnClick();
    void UpdateUILayout();
    void SetUIPosition() { UpdateUILayout(); }

protected:
    void OnStart() override;

    COMPONENT(TeamUnlockInfo, Component);
};

// A title with three background layers of the same text, for team screens.
class TeamTitle final : public Component {
public:
    Ref<TextLabelEx> titleTxt, titleBgTxt1, titleBgTxt2, titleBgTxt3;

    // With a text id the label follows later changes of the language.
    void SetTitle(std::string_view titleStr, std::string_view txtId);

    COMPONENT(TeamTitle, Component);
};

class TeamAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamAlert";
    // The tab's title: the player's own team's once past the team's level and in one.
    static const char* TabTitleId();
    // The team tab's counts (mates' requests for lives, the invitation to ask for some) belong to a team: the player
    // out of one, the tab shows neither.
    static void ClearTabPoints();
    // The page that is set up.
    enum class Page { None = -1, ConnectionLost = 0, Unlock = 1, Join = 2, Chat = 3 };

    Ref<Node> content;
    Ref<TeamUnlockInfo> unlockInfo;
    Ref<TeamJoinInfo> joinInfo;
    Ref<TeamChatInfo> chatInfo;
    Ref<Node> connectionLostObj;
    Ref<ButtonEx> retryBtn;

    bool isGetTeamInfoSuccess = false;
    bool isAddTeamListener = false;
    int curRequestCardId = -1;
    Page initState = Page::None;
    int curTeamId = -1;
    DelayHandle teamInfoTimeout;
    bool isOffsetCached = false;
    Vec2 contentOffsetMax{0};
    Vec2 laidOutFor{0};

    // The home tab bar shows and hides the tab.
    void ShowInMain(bool isShow);
    void OnEscape() override;
    // Shown for a team just joined, whose lists the caller holds already.
    void PreShowInMain(bool isShow);
    void PreInitView(bool isInit, const TeamData& joinTeamData, const std::vector<ChatMessage>& msgs,
                     const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards);
    // A card to ask the team for, from a card window: at once when the chat is shown, else as soon as it is.
    void SetCardRequest(int cardId);
    void InitView(bool isInit);
    // Fits the pages between the title strip and the tab bar, and the banner when it may show.
    void UpdateUILayout();
    // Lays the tab out again when the screen has taken another shape since its last layout.
    void FollowScreenShape();

    Page ShownPage() const { return initState; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowOnly(Ref<Node> page);
    void ShowConnectionLost();
    void AddTeamListener();
    void RemoveTeamListener();
    void OnTeamUpdate(const Result<Snapshot>& changed);
    void OnGetTeamInfo(const TeamData* team);
    void OnGetTeamInfoLoad();
    void OnPreSetTeamInfo(const TeamData* team, const std::vector<ChatMessage>& msgs,
                          const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards);
    void GetTeamInfoTimeout();
    void OnTeamInfoClick();
    void OnJoinClik();
    void OnRetry();
    void OnJoinOrLeave();
    void OnRemoveAds();
    static void ShowLoadingMark(bool isShow);
    static void SetTitle(const char* textId);

    COMPONENT(TeamAlert, BaseAlert);
};
