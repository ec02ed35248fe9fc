// The window that closes a won level: a short reveal, the coins won, an advert that pays them once more, the win
// streak, and the way home.
#pragma once

#include "game/ui/windows/BaseAlert.h"

// Declares the window and the component for its streak panel. The opener calls PreLoad with a
// queue, and then ShowSucessFlow on the finished window; the buttons and timers do the rest
// through ShowBtn. The prefab's references are public for the field table, while the flags and
// timers that the methods share are private.
class ButtonEx;
class CanvasGroup;
class Image;
class LevelConfig;
class NewFriendTaskInfo;
class Particles;
class ProgressEx;
class Rescue24Info;
class ResQueue;
class Skeleton;
class TextLabelEx;
enum class LevelDifficultyType : int;

// The references of the winning-streak event's panel.
class LevelSuccessWinningStreak final : public Component {
public:
    Ref<Node> winningStreak;
    Ref<Image> winningStreakBg;
    Ref<Image> winningStreakGift;
    Ref<Image> winningStreakGiftShadow;
    Ref<ProgressEx> winningStreakProgress;
    Ref<Node> winningStreakBox;
    Ref<Node> winningStreakStarEff;
    Ref<Node> winningStreakChangeEff;

    COMPONENT(LevelSuccessWinningStreak, Component);
};

// The level's own coins are paid before this window opens, so closing it early loses nothing; only
// a watched advert adds coins here.
class LevelSucessAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/LevelDone/LevelSucessAlert";
    // The heights of title and buttons at the two reference screen sizes. InitView blends between
    // them, and the button values apply only without a bottom panel.
    static constexpr float designTitlePosY = 730, bestTitlePosY = 802;
    static constexpr float designBtnPosY = -508, bestBtnPosY = -554;

    Ref<Skeleton> titleSkeleton;
    Ref<Skeleton> starSkeleton;
    Ref<Skeleton> keySkeleton;
    Ref<ButtonEx> continueBtn;
    Ref<ButtonEx> continueSmallBtn_A2, continueSmallBtn_B2;
    Ref<ButtonEx> continueAdBtn_A2, continueAdBtn_B2;
    Ref<ButtonEx> continueAdGrayBtn;
    Ref<ButtonEx> continueBtn2_A2, continueBtn2_B2;
    Ref<ButtonEx> continueAdBtn_B;
    Ref<Node> AdBIcon_Loading, AdBIcon_Ready;
    Ref<Particles> starParticle_Spread;
    Ref<Particles> particle_Light;
    Ref<Node> keyEffParent;
    Ref<Node> starBox;
    Ref<Node> btnsRect;
    Ref<TextLabelEx> coinNum, coinNum2, coinNumTemp;
    Ref<TextLabelEx> coinSmallNum_A2, coinSmallNum_B2, coinAdNum_A2, coinAdNum_B2, coinAdGrayNum;
    Ref<Node> coinIcon;
    Ref<Node> coinEffectRoot;
    Ref<Node> coinObj;
    Ref<Node> winStreakRecord;
    Ref<Node> starEarned;
    Ref<TextLabelEx> starNum;
    Ref<Image> winStreakRecordIcon;
    std::vector<Ref<TextLabelEx>> winStreakRecordTexts;
    Ref<Node> winStreakBest;
    Ref<Node> winningStreakParent;
    Ref<Node> newFriendTaskParent;
    // Lets ShowBtn offer the advert button even if isRVAdLoaded is false, and gives the button its
    // free look.
    bool _isFirstFreeAd = false;

    static void PreLoad(ResQueue& queue, std::shared_ptr<LevelConfig> levelConfig);
    static std::string GetTitleAnimationNameByType(LevelDifficultyType type);

    // From the opener, with the coins that the level has paid already.
    void ShowSucessFlow(LevelDifficultyType levelDifficultyType, int coin);
    void ContinueBtnCallback();
    void ContinueAdBtnCallback();
    void ContinueAdBtnCallback_B() { ContinueAdBtnCallback(); }
    // 0 hides all buttons, 1 shows the plain continue, 2 the advert with the small continue, 3 the
    // continue after an advert with the coin display. 4 is the animated opening, and 5 adds the
    // small continue to the advert button.
    void ShowBtn(int state);

    bool ignoreTimeScaleInLevel() const override { return true; }

    // Reports a loaded advert only; an offer made through _isFirstFreeAd alone gives false.
    bool IsAdvertOffered() const { return isRVAdLoaded; }
    bool HasContinued() const { return hasContinued; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void InitData();
    void InitView();
    void InitBottomPanel(float& height);
    void InitWinStreakRecord();
    void InitEvent();
    void UpdateBtns();
    void ShowContinueBtn();
    void ShowSmallBtn() { ShowBtn(5); }
    void PopIn(Ref<Node> button);
    // What a watched advert earns, paid at its end.
    static void PayAdvert(int coins);
    void OnLookAdEnd(bool isSuccess);
    void AdCoinNumAni();
    void ShowAddCoinEffect();
    void SetFirstAdFree();
    void OnShowBanner(bool successed);
    void OnAdvertReady() {}
    void Protect();
    void TryPopDreamAdventure(Callback<> callback);
    Routine ShowSucess(LevelDifficultyType levelDifficultyType);

    // Point to the chosen button layout from OnCreate on; new code should use these and not the
    // suffixed references.
    Ref<ButtonEx> continueSmallBtn, continueAdBtn, continueBtn2;
    Ref<TextLabelEx> coinSmallNum, coinAdNum;
    Ref<LevelSuccessWinningStreak> winningStreak;
    Ref<NewFriendTaskInfo> newFriendTaskInfo;
    Ref<Rescue24Info> rescue24Info;
    Ref<Particles> keyParticle_Spread;
    Ref<Node> coinEffect;
    LevelDifficultyType levelDifficultyType{1};
    // The amount before any multiple: the start of the count-up, and what a watched advert pays.
    int rewardCoinNum = 0;
    bool isCanShowRvAd = false;
    // Can be true only together with isCanShowRvAd, since InitData sets it inside the same
    // condition.
    bool isRVAdLoaded = false;
    float showContinueTime = 0;
    bool isCanShowBanner = false;
    // At most one is true. A true flag does not promise a panel, because its template may not be
    // cached.
    bool isShowWinningStreak = false, isShowNewFriendTask = false, isShowRescue24 = false;
    bool isInited = false;
    // True once a bottom panel is really in place; it moves the buttons and keeps the banner away.
    bool isBottomShow = false;
    bool fingered = false;
    bool hasContinued = false;
    // An advert has been asked for and has not failed: a second tap must not pay again.
    bool isAdvertRequested = false;
    // Kept so that a tap can cancel what is still to come: the small button when the advert is
    // chosen, the streak's changes when the player goes home.
    DelayHandle smallBtnLTDescr, winningStreakLTDescr1, winningStreakLTDescr2;

    COMPONENT(LevelSucessAlert, BaseAlert);
};
