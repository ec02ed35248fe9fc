// The bar of five tabs at the foot of the home screen: 0 shop, 1 rank, 2 home, 3 team, 4 card. Home shows the home
// screen over the room; each other tab hides it and shows its own full-screen window under a title strip. A tab whose
// feature is not in the game yet shows locked.
#pragma once

#include <optional>

#include "game/resources/AutoUnloadRes.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class LadderTier;
class LadderTierName;
class ProgressEx;
struct CardRequest;
struct ChatMessage;
struct LifeRequest;
struct TeamData;
class ButtonEx;
class Skeleton;
class TextLabelEx;

class MainSceneBottomBtn final : public ResAutoUnloadComponent {
public:
    void Init(std::string_view path);
    void Refresh();
    void ShowActive(bool isAni);
    void ShowUnActive();
    void ShowRedPoint(int count);
    void ShowGreenPoint(int count);

    Ref<Node> rectTran;
    Ref<Node> root;
    Ref<ButtonEx> btn;
    Ref<TextLabelEx> txt;
    Ref<Skeleton> spine;
    Ref<Node> pointObj;
    Ref<Node> redPoint;
    Ref<Node> greenPoint;
    Ref<TextLabelEx> redText;
    Ref<TextLabelEx> greenText;
    Ref<Node> lockObj; // shown while the tab's feature is not in the game
    bool isInited = false;

private:
    void OnIconArrived(const std::string& path, Ref<Node> icon);

    COMPONENT(MainSceneBottomBtn, ResAutoUnloadComponent);
};

class MainSceneBottomUI final : public ResAutoUnloadComponent {
public:
    static constexpr int kRankTab = 1;
    static constexpr int kHomeTab = 2;
    static constexpr int kTeamTab = 3;
    static constexpr int kCardTab = 4;
    static constexpr float kSelectBtnPosY = 312;
    static constexpr float kNormalBtnPosY = 255;
    static constexpr float kPosOffsetX = 90;

    void ShowMainHome(bool isAutoCheck);
    void OnShopBtnClik();
    void OnRankBtnClick();
    void OnHomeBtnClick();
    void OnTeamBtnClick();
    // Hands a team just joined, with its chat and requests, to the team tab, which draws the chat from them at once.
    void PreLoadTeamChat(const TeamData& joinTeamData, const std::vector<ChatMessage>& msgs,
                         const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards);
    void OnCardBtnClick();
    // Goes to the team tab with a card to ask the team for.
    void OnTeamCardRequest(int cardId);
    // The team badges' pictures, loaded once until let go; the bar lets them go when it goes.
    void PreLoadTeamRes();
    // Lets the team badges' pictures go at once, when forced or on a low-end device.
    void UnLoadTeamRes(bool isForce);
    // Lets go at once of every head icon, border and name style that the profile windows loaded, but the player's own.
    void UnloadProfileItems();
    // Selects the tab; false when it was selected already.
    bool ShowMainBtn(int idx);
    void ShowMainBtnRedPoint(int idx, int count);
    void ShowMainBtnGreenPoint(int idx, int count);
    // The team tab: the life requests of team mates that the player can still answer, or else an invitation to ask.
    void CheckMainTeamRedPoint(int canHelpCount);
    void CheckMainTeamGreenPoint();
    // Pops the ladder tip that waits, or hides the one that shows.
    void ShowLadderTip();
    // The rank tab stands out, with a red point, after the player rose in the ladder or a finished tournament ranked
    // them; choosing the tab ends it.
    void ShowRankHighlight(bool isHighlight);
    bool IsRankHighlighted() const { return _isRankHighlight; }
    // The ladder's ranks came in: after a finished tournament the rank tab tells the player to look at it.
    void OnLadderRankDataUpdate();
    int LadderTipState() const { return _showLadderTipState; }
    Ref<Node> GetRankBtn() const;
    void InitEvent();
    void RemoveEvent();
    void SetUIPosition(float scale, float mainBtnScale);
    void UpdateUILayout();
    // Lays out again the page on show and the backdrop when the screen has taken another shape.
    void FollowScreenShape() const;
    void UpdateUI();
    void SetTitle(std::string_view txt, bool isStore);
    int SelectedTab() const { return _lastIdx; }

    Ref<Node> bgTopContent() const { return _bgTopContent; }
    Ref<Node> forbidRoot() const { return _forbidRoot; }
    Ref<Node> forbidClickNode() const { return _forbidClickNode; }
    Ref<Node> bottomHub() const { return _bottomHub; }
    Ref<Animator> animator() const { return _animator; }
    Ref<Node> coinObj() const { return _coinObj; }
    const std::vector<Ref<MainSceneBottomBtn>>& btnList() const { return _btnList; }

    Ref<TextLabelEx> _bgTitleTxt;
    Ref<TextLabelEx> _bgTitleTxt2;
    Ref<Node> _bgTopContent;
    Ref<Node> _bgRect;
    Ref<Animator> _animator;
    Ref<Node> _forbidRoot;
    Ref<Node> _forbidClickNode;
    Ref<Node> _bottomHub;
    Ref<Node> _bannerLineObj;
    Ref<Node> _coinObj;
    Ref<TextLabelEx> _coinText;
    std::vector<Ref<Node>> _lineList;
    std::vector<Ref<MainSceneBottomBtn>> _btnList;
    Ref<Node> _selectObj;
    // The bar's back pieces in the normal and the level-pass skin; the rank highlight swaps entries 2 and 3.
    std::vector<Ref<Node>> _normalObjs;
    std::vector<Ref<Node>> _levelPassObjs;
    Ref<Node> _rankBgObj;
    Ref<Node> _rankLineObj1;
    Ref<Node> _rankLineObj2;
    Ref<Node> _ladderTip1;
    Ref<Node> _ladderTip2;
    Ref<ProgressEx> _ladderProgress;
    Ref<Node> _ladderTierObj1;
    Ref<Node> _ladderTierObj2;
    Ref<Node> _ladderTierNameObj;
    float _selectObjPosY = 0;
    std::vector<std::string> _pathList;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnCoinChange();
    // The tabs of features that are not in the game yet.
    void OnLockedTab();
    // The shop tab's window stays, hidden, while another tab is shown.
    void HideShopTab();
    void HideTeamTab();
    void HideRankTab();
    // The rank and team tabs: their window, made once and then shown again.
    void ShowSocialTab(int idx, const char* titleId, void (*show)());
    void GoHome(bool unloadProfileItems);
    float LineX(int i) const;
    void PlaceTab(int i, float x, float y) const;
    void PlaceSelectGlow(int idx);
    void CheckRankHighlight();
    // Which tip, if any, the last level's ladder items earned: one item short of the next tier, or a step up.
    void InitLadderTip();
    void OnLadderTierArrived(bool inTip1, int tierId, Ref<Node> icon);
    void OnLadderTierNameArrived(int tierId, Ref<Node> name);
    void SetSkinEntry(const std::vector<Ref<Node>>& skin, size_t i, bool active) const;

    Vec2 _bgTopAnchoredPos{0};
    // The template's widths, which each layout widens by the home window's scale.
    std::optional<Vec2> _bgWidths;
    std::optional<float> _bannerLineWidth;
    std::optional<Vec2> _selectTemplateSize;
    // The screen that the bar was last laid out for.
    Vec2 _laidOutFor{0};
    int _lastIdx = kHomeTab;
    bool _isLevelPass = false;
    bool _isRankHighlight = false;
    Ref<LadderTier> _ladderTier;
    Ref<LadderTierName> _ladderTierName;
    // 0 no tip, 1 or 2 the tip waiting for the pop-ups to end, -1 a tip showing.
    int _showLadderTipState = 0;
    float autoHideCd = 0;
    bool _isTeamResLoaded = false;
    bool _eventsBound = false;

    COMPONENT(MainSceneBottomUI, ResAutoUnloadComponent);
};

// The backdrop behind the tab windows, with the mark that shows while one loads.
class MainSceneBottomBgUI final : public BaseAlert {
public:
    void SetUIPosition(bool isRefresh);
    // Lays the backdrop out again when the screen has taken another shape since its last layout.
    void FollowScreenShape();

    Ref<Node> bgLoading;
    Ref<Node> bgRect;

protected:
    void OnStart() override;

private:
    std::optional<Vec2> loadingTop;
    Vec2 laidOutFor{0};

    COMPONENT(MainSceneBottomBgUI, BaseAlert);
};
