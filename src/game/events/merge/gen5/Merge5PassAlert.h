// The digging board's pass: a row a level, reached as the main chain climbs, each with a free reward and one that
// the bought pass opens, both paid in shovels and claimed once. The window counts down to the dig's end, sells the
// pass, shows a claim's "+N" popping out of its cell and, once the dig has ended, claims what waits by itself.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Animator;
class Button;
class CanvasGroup;
class Image;
class ObjectPool;
class Payload;
class ProgressEx;
class ResQueue;
class ScrollView;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
struct IapProduct;
struct Merge5PassVo;

// The "+N" shovels that pop out of a claimed cell and float away.
class Merge5ShovelItem final : public Component {
public:
    Ref<CanvasGroup> canvasGroup;
    Ref<TextLabelEx> numText;
    Ref<Node> backLightParticle, backParticle, showParticle;

    void SetNum(int num);
    void PlayPopupAnim(Callback<> onComplete);

protected:
    void OnDisable() override;

private:
    COMPONENT(Merge5ShovelItem, Component);
};

// One reward of a level: normal while out of reach (or locked on the paid track), complete while it waits, claimed.
class Merge5PassRewardItem final : public Component {
public:
    bool isFree = true;
    Ref<Node> normalObj, completeObj, claimedObj;
    Ref<Node> checkMark;
    std::vector<Ref<TextLabelEx>> countTexts;
    Ref<Animator> lockAnimator; // the paid track's lock: "click" when tapped shut, "unlock" when bought
    Ref<Button> clickBtn;
    Ref<Node> tipAnchor;
    Ref<Node> lightObj;

    // Set by the window: the tip all cells share, and where a claim's shovels pop.
    Ref<TxtContentTip> tip;
    Callback<Vec3, int> onClaimReward;

    void Init(const Merge5PassVo* row, Callback<Vec3, int> onClaim);
    void Refresh();
    void PlayUnlockAnim();
    bool CanClaim() const;
    bool TryClaim();
    void OnClickBtn();
    Ref<Button> GuideClickTarget() const { return clickBtn; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshRewardState(bool syncLockVisibility);
    void ShowTip(const std::string& text, int direction);
    int Count() const;
    const Merge5PassVo* row = nullptr;

    COMPONENT(Merge5PassRewardItem, Component);
};

// One level: the item it waits for with its bar, its two rewards, and the line down to the next level.
class Merge5PassItem final : public Component {
public:
    Ref<Image> icon;
    Ref<ProgressEx> progress;
    Ref<Merge5PassRewardItem> freeItem, paidItem;
    Ref<Node> bottomLine;

    void Init(const Merge5PassVo* row, bool isLast, Callback<Vec3, int> onClaimReward);
    void Refresh();
    void PlayUnlockAnim();
    Ref<Button> GetFreeRewardGuideTarget() const;
    bool HasClaimableReward() const;
    bool TryClaimAll();
    int Level() const;

private:
    void Draw();
    const Merge5PassVo* row = nullptr;

    COMPONENT(Merge5PassItem, Component);
};

class Merge5PassAlert final : public BaseAlert {
public:
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    Ref<TxtContentTip> finishTip;  // "the dig is over": the rewards that wait are claimed
    Ref<TxtContentTip> contentTip; // a cell's tip
    Ref<ScrollView> scroll;
    Ref<Node> content;
    Ref<Merge5PassItem> itemPrefab; // the row of level 1, and the pattern of the others
    Ref<Node> inputMask;            // holds every tap while the window claims by itself
    Ref<TextLabelEx> shovelNum;
    // The bottom bar: what the paid track gives, and its price until it is bought.
    Ref<Node> bottomLayout;
    Ref<TextLabelEx> bottomDesc;
    Ref<Node> buyRoot;
    Ref<Node> buyBtn;
    Ref<TextLabelEx> priceTxt;
    Ref<Node> checkMark;
    std::vector<Ref<Node>> adaptiveRectArray; // shorter on a short screen
    Ref<ObjectPool> shovelRewardItemPool;
    Callback<> closed;

    static constexpr float kAutoClaimStartDelay = 0.4f;
    static constexpr float kAutoClaimStepDelay = 0.45f;
    static constexpr float kAutoClaimScrollDuration = 0.3f;

    // The claim and pop-up effects, on a device strong enough for them.
    static void Preload(ResQueue& queue);
    // Opens over the board; `onClosed` redraws what the claims changed. Opened by the board of an ended dig
    // (`isAutoPop`), it says so; whenever the dig has ended with rewards waiting, it claims them row by row.
    static void Open(Callback<> onClosed, bool isAutoPop = false, Callback<Ref<Button>> onGuideReady = {});
    void Init(bool isAutoPop);
    // The pass's guide waits for the list to stand: it gets the first level's free reward.
    void TryNotifyPassGuideReady(Callback<Ref<Button>> onReady);
    void RefreshBottom();
    // Starts the sale of the pass; the store unlocks the paid track in the frame the sale completes.
    void OnBuyBtnClick();
    // A completed sale of the pass, once its result is closed: every paid cell unlocks at once.
    void OnPaySuccess(const Payload& payload);
    void OnClose();
    // The back key waits while the window claims by itself.
    void OnEscape() override;
    void SetMask(bool isShow);
    bool IsAutoClaiming() const { return autoClaiming; }
    const std::vector<Ref<Merge5PassItem>>& Rows() const { return rows; }
    void PlayShovelRewardPopAnim(Vec3 position, int count);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void InitCountdown();
    void InitContent();
    bool ShouldAutoClaim() const;
    void MoveContent();
    void InvokePassGuideReady();
    void OnScroll(Vec2 position);
    void PlayUnlockAnim();
    void RedrawShovels();
    void StartAutoClaim();
    void ContinueAutoClaim();
    void ScrollThenClaim(int rowCount);
    void FinishAutoClaim();
    // The first row from `from` on with a reward to claim; the row count when none.
    size_t NextClaimableRow(size_t from) const;

    std::vector<Ref<Merge5PassItem>> rows;
    Callback<Ref<Button>> guideReady;
    bool autoClaiming = false;
    size_t autoClaimRow = 0;
    float lastScrollY = -1;
    IapProduct* product = nullptr;
    bool contentBuilt = false;

    COMPONENT(Merge5PassAlert, BaseAlert);
};
