// The battle pass's windows: the pass itself with its track of reward rows, its guide and help page, the ticket's
// offer, the season's notices and bonus safe, the last-chance offer and the windows that follow a bought ticket.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class Animator;
class ButtonEx;
class Image;
class CanvasGroup;
class Payload;
class ProgressEx;
class ResQueue;
class Skeleton;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class RewardBoxContentTip;
class SingleReward;
struct BattlePassVo;
struct IapProduct;

// What the pass shows, by theme: its folder and its texts.
namespace BattlePassLook {
// "BattlePass", or the themed season's own folder.
std::string Folder(ActivityTheme theme);
std::string FolderOfPass();
// A template of the pass's folder: "Prefabs_remote/UI/<folder>/<name>".
std::string Key(std::string_view name);
// One text id a theme, the default for every other theme.
struct Themed {
    const char* fallback;
    const char* halloween;
    const char* thanksgiving;
    const char* christmas;
    const char* valentine;
    const char* easter;
    const char* anniversary;
    const char* summerCamp;
    std::string Of(ActivityTheme theme) const;
};
ActivityTheme Theme();
// The window that shows an ended season: the last chance to buy its ticket for a player who reached level 21 without
// one, else the plain end.
std::string EndWindowKey();
// The pass's name: the text that names it in the offers.
std::string PassNameId(ActivityTheme theme);
// The level's bar: points of the goal. Past the bank it is full.
struct Bar {
    int current = 0;
    int total = 1;
};
Bar WindowBar(int lv, int num);
Bar ButtonBar(int lv, int num);
// Coins in the bank for bonus points.
int BankCoins(int lv, int num);
// The bonus caption's text id for a phase and the ticket.
std::string BonusCaption(int lv, bool owned, ActivityTheme theme);
std::string BankTip(bool owned, ActivityTheme theme);
}

class BattlePassGuideAlert;

class BattlePassAlert final : public BaseAlert, public IActivityAlert {
public:
    Ref<Node> topSweep, bottomSweep, bottomEff;
    Ref<Node> topRect, contentRect;
    Ref<RingList> ringList;
    Ref<ButtonEx> closeBtn, helpBtn, progressBtn, activateBtn, battlePassBtn, bonusBankBtn;
    Ref<Node> activatedObj, lvObj;
    Ref<TextLabelEx> lvTxt;
    Ref<Node> coinObj;
    Ref<TextLabelEx> coinTxt;
    Ref<Text_Time> cdTime;
    Ref<ProgressEx> progress;
    Ref<Node> safeBoxObj;
    Ref<Animator> safeBox;
    Ref<ProgressEx> bonusProgress;
    Ref<TextLabelEx> bonusTxt;
    Ref<Animator> bonusLockAni;
    Ref<TxtContentTip> bonusTxtTip;
    Ref<Node> mask, progressEff, progressNumEff;
    Ref<Node> bgStopRoot, bgMoveRoot, bgBack, bgFront;
    Ref<CanvasGroup> bgFrontEff;
    Ref<Node> roleRoot;

    bool isLvUp = false;
    bool isUnlockTicket = false;
    Ref<BattlePassGuideAlert> guideView;
    int curShowLv = 0;
    int lastShowLv = 0, lastShowNum = 0;
    Tween boxFirstAniTween;

    static void PreLoad(ResQueue* queue);
    // Opens the pass, after its assets; with `unlockTicket` the premium track unlocks once the gains have played.
    static void Open(bool unlockTicket = false, Callback<Ref<BaseAlert>> onOpened = {}, bool usePopSkipBlack = false);
    ActivityType activityType() const override { return ActivityType::BattlePass; }
    bool useGM() const override { return true; }
    int CurShowLv() const { return curShowLv; }
    void ShowUnlockTicket();
    void RefreshView();
    void UpdateView(int bpLv, int bpNum, bool isProgressStartAni, bool isBounsAni);
    void UpdateBonusProgress(int bpNum, float dur);
    void ShowAddAnimation();
    void ShowMask(const Payload&);
    void HideMask(const Payload&);
    void OnCloseBtn() override;
    void OnEscape() override;
    void PreClose() override;
    bool IsMasked() const;
    // The tutorial's hand-off: the guide's steps call back into the window.
    void ShowGuide();
    void OnFirstGuideClick(int state);
    void OnHelpClick();
    void OnBattlePassBtnClick();
    void OnBonusBtnClick();
    void OnListDragBegin();
    void OnRingListMoveEnd(int idx);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    void SetData();
    void StartTutorial();
    void TutorialNotBuilt();
    void OpenOnTheGains();
    static void GuideNotBuilt();
    // The gains since the last opening.
    Routine PlayOneFullProgress(bool isMax);
    Routine PlayMoreFullProgress(bool isMax);
    Routine PlayOneFullProgressMax(int num);
    Routine PlayMoreFullProgressMax(int addLv, int num);
    Routine AfterLevelUps(bool isMax);
    void PlayOverMaxProgress(int bpNum);
    void FlyUnlockLvTrial(int idx, float dur);
    void FlyUnlockBonusTrial(float dur);
    void ShowFirstBonusAni();
    void StartUnlockTicket();
    void ShowUnlock();
    void UpdateAfterUnlock();
    void ResetBgFrontOffset(int idx, bool isMove);
    void StartLevelUpScroll();
    void Punch(std::initializer_list<Ref<Node>> parts);
    // The bar fills to `top`: a tenth of a second before it gets there the hit sounds, a tenth after it the bar and
    // `beside` punch, and the routine ends `settle` seconds later.
    Routine FillToTop(int top, Ref<Node> beside, float settle);
    float BarTo(const Ref<ProgressEx>& bar, float value, float fullTime, float minTime);
    void SpawnEffect(std::string_view path, Vec3 at, Callback<Ref<Node>> then);
    bool listening = false;
    float guideAskedAt = 0;
    COMPONENT(BattlePassAlert, BaseAlert);
};

// One row of the track: level i's free reward on the left, its premium reward on the right.
class BattlePassCell final : public RingCell, public IClickEx {
public:
    Ref<Node> paidEff, pinkLine, yellowLine;
    Ref<Animator> lockLine;
    Ref<Node> lockLineCanvas;
    Ref<Node> doneLvBg, lvStarObj;
    Ref<ButtonEx> lvBtn;
    Ref<TextLabelEx> lvText;
    Ref<Image> boxRewardImg1, boxRewardImg2, rewardImg1, rewardImg2;
    Ref<Node> endless1, endless2;
    Ref<TextLabelEx> rewardNumTxt1, rewardNumTxt2;
    Ref<Node> complete1, complete2;
    Ref<ButtonEx> claimBtn1, claimBtn2;
    Ref<Node> claimBtnObj1, claimBtnObj2;
    Ref<ButtonEx> rewardBtn1, rewardBtn2;
    Ref<Animator> unlockObj;
    Ref<Node> unlockCanvas;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<TxtContentTip> txtTip;
    Ref<Node> bpNormalCell, bpTicketCell, bpTicketReward1, bpTicketReward2, bpTicketAvatar1, bpTicketAvatar2;
    Ref<Node> leftRoot, rightRoot;

    Callback<int> guideClickCallback;
    int curLv = -1;
    const BattlePassVo* curRewardVo = nullptr;
    RewardConfigSet curRewardSet, curPaidRewardSet;
    bool isUnlockTicketAni = false;
    Vec2 midleUpPos{0, 80}, midleDownPos{0, -80};
    Ref<BattlePassAlert> curListAlert;
    int lastShowState = 0;
    Vec3 leftDownPos{0}, leftUpPos{0}, rightDownPos{0}, rightUpPos{0};
    bool isTipPosInited = false;

    void SetData(Ref<BattlePassAlert> listAlert, bool isUnlockAni);
    void InitComponent() override;
    void Refresh() override;
    void RefreshView(bool isNeedBtnAni);
    void InitView(bool isNeedBtnAni);
    void ResetState() override;
    void SetState(int state) override;
    void Unlock();
    void OnRewardBtn1Click();
    void OnRewardBtn2Click();
    void OnLvBtnClick();
    void OnClaimBtn1Click();
    void OnClaimBtn2Click();
    void OnPointerDown(const PointerEvent& event) override;
    // The tooltip that a tap on either side opens, by what the row and the pass are.
    enum class TapResult { Claim, Text, Chest, Offer, Nothing };
    struct Tap {
        TapResult result = TapResult::Nothing;
        std::string textId;
        int state = 0;
    };
    static Tap FreeTap(bool reached, bool claimed, bool chest, bool inGuide, ActivityTheme theme);
    static Tap PaidTap(int lv, bool reached, bool claimed, bool owned, bool chest, bool inGuide, ActivityTheme theme);

protected:
    void OnStart() override;

private:
    bool Owned() const;
    bool Reached() const;
    bool IsClaimed(bool paid) const;
    void DrawSide(bool paid);
    void ClaimFree();
    void ClaimPaid(bool fromTap);
    void OpenOffer();
    void OpenTip(const Tap& tap, bool paid, const Ref<ButtonEx>& at);
    void InitTipPos();
    void BringForward();
    bool HideTips();
    Ref<Node> avatar;
    COMPONENT(BattlePassCell, RingCell);
};

// The pass's help page, and the layer that walks a new season's player through its four steps.
class BattlePassGuideAlert final : public BaseAlert, public ShowsTutorialTip {
public:
    Ref<Node> normalRoot, guideRoot, laytouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask, blackBg;
    Ref<Animator> tapToContinue;
    Ref<Node> tipBg;
    Ref<TextLabelEx> tipContent;
    Ref<Node> upArrow, leftArrow, rightArrow;
    Ref<Node> avatarRoot, nameRoot;
    std::vector<Ref<Node>> aniObjs;
    bool isGuide = false;
    Ref<BattlePassAlert> showAlert;
    Ref<Node> guideObj1, guideObj2, guideObj3;
    Ref<Node> guideObjParent1, guideObjParent2, guideObjParent3;

    static void PreLoad();
    void ShowNormal(Ref<BattlePassAlert> alert, bool isGuide);
    void ShowGuide();
    void ShowFirstGuide(Ref<BattlePassAlert> alert, Ref<Node> target1, Ref<Node> target2, Ref<Node> target3);
    void ShowSecondGuide();
    void ShowThirdGuide();
    void ShowFourthGuide();
    void ShowGuideEnd();
    void OnClose();
    void OnEscape() override;
    // The help page's waits before each of its items pops in.
    static std::vector<float> ItemWaits(int count);
    static float SpacingFor(int designHeight);
    std::optional<TutorialTip> TipOnShow() const override;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void Lift(const Ref<Node>& target);
    void PutBack(const Ref<Node>& target, const Ref<Node>& parent, Vec3 at);
    void ShowTipsBg();
    void ShowArrow(const Ref<Node>& arrow);
    void Point(const Ref<Node>& arrow, std::string_view textId, const Ref<Node>& target, Vec3 bubbleOffset,
               Vec3 arrowOffset);
    struct Stood {
        Vec3 place, scale;
        int sibling = 0;
    };
    std::map<const Node*, Stood> liftedFrom; // where a lifted part stood in its own parent
    Ref<Node> pointedAt, pointer;            // the step's lifted part and its arrow
    COMPONENT(BattlePassGuideAlert, BaseAlert);
};

// The ticket's offer.
class BattlePassBuyAlert final : public BaseAlert {
public:
    Ref<ButtonEx> closeBtn, buyBtn;
    Ref<Text_Time> cdTime;
    Ref<Node> verticalGroup, removeAdRewardObj, levelFreeMovesObj, avatarRoot, nameRoot;
    Ref<TextLabelEx> priceTxt, rewardLivesTxt, rewardProfileTxt, rewardAdTxt, rewardTeamTxt, desc1;
    Ref<Animator> animator;
    Ref<TextLabelEx> stepNumTex;

    IapProduct* iapProduct = nullptr;
    bool isInLifeStore = false;
    int viewState = 0;
    int popupState = -1;

    // Opened from the pass's own window (its ticket button, a premium reward's tap) as from home, with a mask of its
    // own.
    static void OpenFromThePass();
    // Where it was opened from (0 to 4).
    void SetData(int state);
    void SetStepsNum();
    void OnBuyBtnClick();
    void OnCloseClick();
    void OnCloseBtn() override;
    void OnPaySuccessRewards(const Payload& payload);
    // The home pop-up's variant: 3 with under five days left, 2 past level 29, else 1; -1 for none.
    static int PopupVariant(int state, bool groupA, int64_t remainingMs, int passLv);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool listening = false;
    COMPONENT(BattlePassBuyAlert, BaseAlert);
};

// The ticket's offer in its second layout: every reward of the season's levels in a list.
class BattlePassNewBuyAlert final : public BaseAlert {
public:
    Ref<ButtonEx> closeBtn, buyBtn;
    Ref<Text_Time> cdTime;
    Ref<Node> removeAdRewardObj, levelFreeMovesObj, avatarRoot, nameRoot, cardRewardObj;
    Ref<TextLabelEx> priceTxt, desc1;
    Ref<Animator> animator;
    Ref<TextLabelEx> stepNumTex;
    std::vector<Ref<SingleReward>> rewardList;

    IapProduct* iapProduct = nullptr;
    bool isInLifeStore = false;
    int viewState = 0;
    RewardConfigSet rewardConfigSet;

    void SetData(int state);
    void SetStepsNum();
    void OnBuyBtnClick();
    // Higher first: coins, then boosters and lives.
    static int Priority(const RewardConfig& reward);
    // Every free and paid reward of the season's levels, joined and in the list's order.
    static RewardConfigSet SeasonRewards();

protected:
    void OnStart() override;

private:
    COMPONENT(BattlePassNewBuyAlert, BaseAlert);
};

// The season's start notice at home, and its end notice.
class BattlePassFinishedAlert final : public BaseAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> closeBtn, sureBtn;
    Ref<TextLabelEx> descTxt, tipTxt;
    Ref<Node> cdObj;
    Ref<Text_Time> cdTime;
    Ref<Node> finishedImg, startImg;

    int bonusReward = -1;
    bool isStart = false;
    std::optional<RewardConfigSet> unClaimRewards;

    ActivityType activityType() const override { return isStart ? ActivityType::BattlePass : ActivityType::None; }
    void SetStart();
    void SetFinished(int bounsCoins, const RewardConfigSet* rewards);
    void OnCloseBtn() override;
    // The notice's text for a theme: start, and the end without or with the ticket; empty for no text.
    static std::string StartText(ActivityTheme theme);
    static std::string EndText(ActivityTheme theme, bool ticket);

protected:
    void OnStart() override;

private:
    COMPONENT(BattlePassFinishedAlert, BaseAlert);
};

// The bonus safe: it falls in from the pass's button, opens on a tap, and flies its coins to the bar.
class BattlePassBoundsAlert final : public BaseAlert {
public:
    Ref<CanvasGroup> blackBg;
    Ref<Node> title;
    Ref<CanvasGroup> coinObj;
    Ref<TextLabelEx> coinTxt;
    Ref<Skeleton> safeBoxSpine;
    Ref<Node> boxEff1, boxEff2;
    Ref<Animator> tapToContinue;
    Ref<ButtonEx> closeBtn;

    int coinNum = 0;
    std::optional<RewardConfigSet> nextRewards;
    Vec3 boxStartPos{410, 640, 0};
    bool isOpened = false;

    void SetData(int rewardsNum, const RewardConfigSet* rewardCfgSet);
    void OnTap();
    void OnEscape() override { OnTap(); }

protected:
    void OnStart() override;

private:
    Routine Arrive();
    void ShowCoins();
    bool flying = false;
    COMPONENT(BattlePassBoundsAlert, BaseAlert);
};

// The ended season's ticket, sold after the fact: every paid reward up to the level reached, and the bonus coins.
class BattlePassLastBuyAlert final : public BaseAlert {
public:
    Ref<ButtonEx> _closeBtn, _buyBtn, _normalBuyBtn;
    Ref<TextLabelEx> _normalPriceTxt, _descTxt;
    Ref<RingList> _itemRingList;
    Ref<TextLabelEx> _bannerTxt;
    Ref<Node> _discountNode;
    Ref<TextLabelEx> _originPriceTxt, _discountPriceTxt, _animText;
    Ref<Node> _lineFx, _buyBtnGlowFx;
    Ref<CanvasGroup> _animTextNode, _grayPriceNode;
    Ref<Node> _animLineImg;
    Ref<Animator> _tagAnimator;
    Ref<Node> _discountTagBackFx, _discountTagFrontFx;

    IapProduct* _iapProduct = nullptr;
    int _unClaimBonusReward = -1;
    int _bonusReward = -1;
    std::optional<RewardConfigSet> _unClaimRewardSet;
    RewardConfigSet _unClaimPaidRewardSet;
    bool _isPaid = false;

    void Init(int bounsCoins, int unClaimbounsCoins, const RewardConfigSet* rewards);
    void OnBuyClick();
    void OnCloseClick();
    void OnCloseBtn() override;
    void OnEscape() override { OnCloseClick(); }
    void OnPaySuccess(const Payload& payload);
    // The order of the reward list: lower first.
    static int Priority(const RewardConfig& reward);
    // The paid rewards that the purchase lists: joined, without the two perks, in list order.
    static RewardConfigSet ListedPaidRewards(const std::string& joined);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PriceCut();
    COMPONENT(BattlePassLastBuyAlert, BaseAlert);
};

class BattlePassLastBuyConfirmAlert final : public BaseAlert {
public:
    Ref<ButtonEx> _closeBtn, _laterBtn, _quitBtn;
    Ref<TextLabelEx> _descTxt;
    int _viewType = -1;

    void SetData(int type);
    void OnLater();
    void OnQuit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    COMPONENT(BattlePassLastBuyConfirmAlert, BaseAlert);
};

class BattlePassLastBuyReward final : public RingCell {
public:
    Ref<Image> _icon;
    Ref<TextLabelEx> _numTxt, _coinNumTxt;
    Ref<Node> _itemEndlessObj;
    Ref<TextLabelEx> _itemTimeTxt;

    const std::vector<RewardConfig>* _cfgList = nullptr;
    std::optional<RewardConfig> _rewardCfg;

    void Init(const std::vector<RewardConfig>* cfgList) { _cfgList = cfgList; }
    void Refresh() override;

private:
    COMPONENT(BattlePassLastBuyReward, RingCell);
};

// After the ticket was bought: the thanks, and at home the ticket's rewards one after another.
class BattlePassBuySuccessAlert final : public BaseAlert {
public:
    Ref<ButtonEx> closeBtn, sureBtn;
    Ref<Node> levelFreeMovesObj, avatarRoot, nameRoot;
    Ref<Animator> animator;
    Ref<TextLabelEx> stepNumTex;

    IapProduct* product = nullptr;
    bool isPurchaseSuccess = false, isRemoveAds = false, isInLifeStore = false;

    void InitUI(IapProduct* product, bool isPurchaseSuccess, bool isRemoveAds, bool isInLifeStore);
    void OnContinueOrCloseClick();
    void OnCloseBtn() override;

protected:
    void OnStart() override;

private:
    bool closing = false;
    COMPONENT(BattlePassBuySuccessAlert, BaseAlert);
};

class BattlePassBuyRewardsAlert final : public BaseAlert {
public:
    Ref<CanvasGroup> root;
    Ref<Node> flyRoot;
    Ref<ButtonEx> closeBtn;
    Ref<Node> title, ticketObj;
    Ref<CanvasGroup> ticketBgEff;
    Ref<Node> ticketDescTxt;
    Ref<TextLabelEx> rewardDescTxt;
    Ref<Node> profileObj, removeAdObj, lifeObj, teamRewardObj;
    Ref<CanvasGroup> profileEff, removeAdEff, lifeEff, teamRewardEff;
    Ref<Animator> tapToContinue;

    IapProduct* product = nullptr;
    bool isPurchaseSuccess = false, isRevmoveAds = false, isPickReward = false;
    float xOffset1 = 330, xOffset2 = 120;
    Ref<SingleReward> singleReward1, singleReward2, singleReward3, singleReward4;

    static void PreLoad(ResQueue* queue);
    void InitUI(IapProduct* product, bool isPurchaseSuccess, bool isRemoveAds);
    void OnContinue();
    void OnEscape() override;
    // Where each presented reward ends, in the order profile, lives, team gift, remove ads.
    static std::vector<float> EndPositions(bool withRemoveAds, float xOffset1, float xOffset2);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Present();
    Routine PresentSlot(Ref<Node> slot, Ref<CanvasGroup> glow, std::string textId, float glowWait,
                        std::optional<float> toX, float settleWait, std::vector<int> amounts = {});
    void Finish();
    COMPONENT(BattlePassBuyRewardsAlert, BaseAlert);
};

namespace BattlePassShop {
// What the last chance of a settled season sells: that season's level, its bonus coins and its end. The season after
// it opens at home's next check, before the offer may be bought: the sale still pays the season it was offered for.
struct LastChanceSale {
    int lv = 0;
    int bonus = 0;
    int64_t end = -1;
};
inline std::optional<LastChanceSale> lastChanceSale;
// The store has sold a battle-pass product: the pass's own grant, recorded in the same frame. True when the pass
// opens its own result windows in place of the store's. `hadAdverts`: the player still saw adverts before the sale.
bool OnSold(IapProduct& product, bool hadAdverts);
}
