// The pre-level window: the level's number, goals and reward, three start boosters, an advert for one more, the panels
// of the live events that a win advances, and the play button. Opened in a level after a loss it is the retry window.
// Open it through UIMgr::ShowGameStart, or run PreLoad on the queue that opens it and call Init when it has opened.
#pragma once

#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class CanvasGroup;
class GameStartItem;
class GoalItem;
class SuperColorBtn;
class LevelConfig;
class LevelRewardItem;
class PageView;
class ResQueue;
class TextLabelEx;
class Area_WinningStreak;
class Restart_WinningStreak;

// A live event's panel at the bottom of the window, which its event's folder provides. The window loads, places and
// pages it; the panel slides itself in from where the window puts it.
class GameStartPanel : public Component {
public:
    // The window hands it the pager and the fades of the page dots, for when its content covers them.
    virtual void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) {}
    virtual void SetBottomLineActive(bool active) {}
    virtual void Init() {}
    virtual void Refresh(bool animate) {}
    // The new player's task panel first learns the level's difficulty.
    virtual void InitDifficulty(LevelDifficultyType difficulty) {}
    virtual void ShowNormal() {}
    virtual void ShowLevelFail() {}
    // While true, the pager stays on this page.
    virtual bool IsAutoPagePaused() const { return false; }

    COMPONENT(GameStartPanel, Component);
};

class GameStartAlert final : public BaseAlert {
    // The refill banner fills this window's streak area and colour ring, and takes its own page away.
    friend class BuySuperColorBanner;

public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/GameStartAlert/GameStartAlert";
    static constexpr std::string_view kFolder = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/";
    static constexpr Vec2 bottomOriPos{0, -600};

    static void PreLoad(ResQueue& queue, std::shared_ptr<LevelConfig> level, bool isRestart, bool isLevelPass);
    // Both with and without a queue, they start the loads; the queue counts them.
    static void PreLoad(ResQueue* queue, std::shared_ptr<LevelConfig> level, bool isRestart, bool isLevelPass);
    // The window for the next level a player can play, as an event's window hands the player back to the levels:
    // the level pass's entry instead once every level is beaten. `levelReady` runs as the level has loaded, just
    // before its window opens; `noLevel` when its file could not be read. Without `noLevel`, a backdrop that the
    // window before kept for this one is taken away then, so that the screen beneath is given back.
    static void OpenForNextLevel(int showBlackBgType, int openAnimation = 1, Callback<> levelReady = {},
                                 Callback<> noLevel = {});

    void Init(std::shared_ptr<LevelConfig> cfg, bool isRestart, bool playFileSound, bool formItemBuy, bool formGetStar,
              bool isLevelPass);
    void Init(int id) { levelId = id; }
    std::shared_ptr<LevelConfig> GetCfg() const { return levelConfig; }
    int LevelId() const { return levelId; }
    bool IsStarted() const { return isStarted; }

    void SetAutoShowAfterWin();
    // Before a booster's toggle closes this window for the booster shop: what is chosen comes back with it.
    void RecordSelected();
    void HideAllGameStartItemTip();

    void StartGame();
    void StartGame(bool isAds);
    void CostStartItem(bool hasAds);
    void SkipOneShotGame();
    void OnCloseBtnClicked();
    void OnCloseBtn() override;
    void OnEscape() override { OnCloseBtnClicked(); }
    void CloseSelf();

    void UpdateBtns();
    void ShowBtn(int state);
    void UpdateAlertTitle(std::string_view templateName, std::string_view titleText = {}) override;

    // The reward line and the advert for a booster.
    void UpdateLevelReward();
    void AdsAddReward();
    void AdsAddReward_B();
    void WaitLoadRV(bool success, int errCode);
    void OnLookAdEnd(bool isSuccess);
    void CheckAdsCountdownUpdated();
    void OnPauseBack();
    void SetAdBLoading(bool loaded);
    const std::optional<RewardConfig>& AdReward() const { return adReward; }

    // The win streak.
    void OnClickWinningStreakHelp();

    // The pager at the bottom.
    void OnBannerPageChanged(int pageIndex);
    void ApplyCurrentBannerAutoPage();
    bool CanCurrentBannerAutoPage() const;
    void RefreshBannerAutoPage(Ref<Node> source);
    bool IsCurrentBannerPage(Ref<Node> source) const;
    void PlayDotTogglesFadeOut();
    void PlayDotTogglesFadeIn();
    void PlayDotTogglesOpenFadeIn();
    void OnShowBanner(bool successed);

    // The super colour.
    static bool CanShowBuySuperColorBanner(bool isRestart);
    void OnSuperColorBtnClick();
    Ref<Node> RemoveBuySuperColorBannerPage();
    // Ends the loss animation at once in its final state: on destruction, and when the player buys the page.
    void CompleteSuperColorLoss();
    void CompleteBannerPageEntry(Ref<Node> page);

    // The y of the window's body, by the design height and whether the advert banner may show.
    struct BodyPlace {
        float y = 0;
        bool hideBanner = false;
    };
    static BodyPlace BodyPlaceFor(float designHeight, bool canShowBanner, bool hasBottomPanel);
    // Static page priorities: the lower, the earlier.
    static int GetCumulativeWinsBannerStatePriority();
    static int GetBalloonRaceBannerStatePriority();
    static int GetOneOnOneBannerStatePriority();
    static int GetDreamAdventureBannerStatePriority();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    LevelDifficultyType Difficulty() const;
    static bool IsWinningStreakOpen();
    void CheckIsNeedPlayItemUnlockAnimation(bool isFormItemBuy);
    void CreateLevelTarget();
    void ComputePanelFlags();
    void AddUnloadPreloadPath();
    void LoadRes();
    void LoadGuideFinger();
    void ShowGuideFinger();
    void OnOpenLifeStore();
    bool HasNoLives() const;
    void ContinueRestart();
    void LoadScene();

    // Layout, pages and panels.
    bool HasBottomPanel() const;
    void SetUIPosition();
    void ApplyRemoteBottomActivityLayout(Ref<Node> panel, Ref<GameStartPanel> info);
    void SetUpPager();
    void AddQuickStartBannerPages();
    static void PreLoadPanels(ResQueue* queue, const std::shared_ptr<LevelConfig>& level, bool isRestart);
    void LoadEventPanels();
    void OnPanelArrived(const std::string& path, Ref<Node> made, Ref<GameStartPanel>* slot);
    void UpdateState();
    void UpdatePanels();

    // The reward line and the advert.
    void LoadRewardLine();
    Ref<LevelRewardItem>* RewardLineFor(LevelDifficultyType difficulty, bool doubleTime);
    void PlayAdvert();
    void OnAdRewardOpened(Ref<BaseAlert> window);

    // The win streak.
    void LoadWinningStreak();
    void UpdateWinningStreak();
    void PlaceFailFace(bool besideArea);
    void PlayRestartStreak(int from, int to);
    // A bottom panel rises from below the screen, over the advert banner when that shows.
    void SlideIn(Ref<Node> panel, Ref<Image> bottomLine);

    // The super colour.
    void LoadBuySuperColorBanner();
    void LoadSuperColorRing();
    void UpdateSuperColorActivity();
    void PlaceSuperColorRing();
    void InitSuperColorBtn();
    void OfferSuperColorGuide();
    void PrepareArea1WinningStreakLose();
    void LoadArea1WinningStreakLossSprites(bool closed);
    void TryPlaySuperColorLoss();
    void PlayArea1WinningStreakLose();
    void PlaySuperColorLoseBounce();
    void MarkSuperColorLossReady();
    // Repairs its counters, and may offer to buy it back, before the level starts again.
    void CheckSuperColorBeforeRestart();

    // --- From the template ---
    Ref<Node> Title;
    Ref<Node> Bg;
    Ref<Node> levelTargetGo;
    Ref<Node> levelFailGo;
    Ref<Node> levelFail_LifeEndlessGo;
    Ref<Node> levelFail_LifeBrokenGo;
    Ref<TextLabelEx> levelFail_Text;
    Ref<TextLabelEx> descText;
    std::vector<Ref<GoalItem>> levelTargetItemList;
    Ref<Node> startItemContent1, startItemContent2, startItemContent3;
    Ref<ButtonEx> playButton;
    Ref<TextLabelEx> playBtnText;
    Ref<ButtonEx> playSmallButton;
    Ref<TextLabelEx> playSmallBtnText;
    Ref<ButtonEx> skipSmallButton;
    Ref<TextLabelEx> skipSmallBtnText;
    Ref<ButtonEx> adSmallButton;
    Ref<ButtonEx> adSmallButton_B;
    Ref<Node> adB_IconLoading, adB_IconReady;
    Ref<Node> adRewardBg;
    Ref<Node> diffcultyReward;
    Ref<Node> guideFinger;
    Ref<ButtonEx> superColorEntryBtn;
    Ref<Node> AreaNormal, AreaCoinLv, AreaWinningStreak;
    Ref<Node> NewFriendTaskParent, OneOnOneParent, DreamAdventureParent, CumulativeWinsParent, BalloonRaceParent,
        Restart_WinningStreakParent, BuySuperColorBannerParent;
    Ref<PageView> pageView;
    Ref<Node> dotTogglesRect;
    Ref<CanvasGroup> dotTogglesCanvasGroup;

    // --- State ---
    int levelId = 0;
    std::shared_ptr<LevelConfig> levelConfig;
    bool isRestart = false;
    bool isFormGetStar = false;
    bool isLevelPass = false;
    std::vector<Ref<GameStartItem>> startItemList;
    int adRecoverCd = 0;
    std::optional<RewardConfig> adReward;
    bool isShowWinningStreak = false, isShowNewFriendTask = false, isShowRescue24 = false, isOneOnOneActive = false,
         isDreamAdventureActive = false, isCumulativeWinsActive = false, isBalloonRaceActive = false,
         isShowBuySuperColorBanner = false;
    bool isCanShowBanner = false, isHideBanner = false;
    bool autoShowAfterWin = false;
    int recordBtnClickFrame = -10;
    float waitT = 0;
    bool isStarted = false;
    bool closed = false;
    Ref<LevelRewardItem> normalDoubleRewardItem, hardRewardItem, superHardRewardItem, doubuleRewardItem, tipItem;

    // Pages and panels.
    std::vector<Ref<Node>> bannerPagesInOrder;
    Ref<Node> currentBannerPage, enteringBannerPage;
    Tween dotTogglesFadeTween;
    Ref<GameStartPanel> newFriendTaskInfo, rescue24Info, oneOnOneInfo, dreamAdventureInfo, cumulativeWinsInfoNode,
        balloonRaceInfoNode, buySuperColorBanner;
    int pendingPanelLoads = 0;
    Ref<Area_WinningStreak> area_WinningStreak;
    Ref<Restart_WinningStreak> restart_WinningStreak;
    bool restartStreakPlayed = false;
    std::optional<Vec3> failHeartHome;

    // The super colour's ring, and its loss, which plays once both the ring and the streak's area are there.
    Ref<SuperColorBtn> superColorBtn;
    // Where the template put the ring's button, before it made room for a tall window.
    std::optional<std::pair<Vec3, Vec3>> superColorRingHome;
    bool isSuperColorLossPlaying = false;
    bool isSuperColorLossReady = false;
    bool isArea1WinningStreakLosing = false;
    Tween superColorLossSequence, winningStreakLossSequence;
    int winningStreakLossSpriteVersion = 0;

    COMPONENT(GameStartAlert, BaseAlert);
};
