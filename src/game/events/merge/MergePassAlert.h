// The merge boards' pass: a row a level, each with a free reward and one that the bought pass opens, both paid in
// the board's own item (the digging board's shovels, the order board's energy) and claimed once. The window counts
// down to the event's end, sells the pass, shows a claim's "+N" popping out of its cell and, once the event has
// ended, claims what waits by itself. Each board says what its pass is through its `MergePassTrack`.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <vector>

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

// One level of a pass as its board's table gives it.
struct MergePassLevel {
    int Level = 0;
    int Need = 0; // what the level waits for, in the board's own measure
    int FreeRewardCount = 0;
    int PaidRewardCount = 0;
    std::string Icon; // the picture of what the level waits for, where the row shows one
};

// What one board's pass is: its levels, the record that keeps its claim marks, and how its window speaks.
class MergePassTrack {
public:
    virtual ~MergePassTrack() = default;
    virtual std::vector<MergePassLevel> Levels() const = 0;
    virtual bool IsUnlockPass() const = 0;
    virtual bool IsCompletePassLevel(int level) const = 0;
    virtual bool IsClaimPassReward(int level, bool isFree) const = 0;
    // Pays the reward and sets its mark in one save.
    virtual void ClaimPassReward(int level, bool isFree) const = 0;
    virtual int GetUnclaimedPassRewardSlotCount() const = 0;
    // The board's item count, for a window that shows it.
    virtual int ItemCount() const = 0;
    // How far the rows' bars are filled, for a pass whose rows count up to their need; -1 for a bar that is only
    // full or empty.
    virtual int Progress() const { return -1; }

    ActivityType event = ActivityType::None;
    std::string analyticsEvent;  // "Click_Purchase" goes to it
    std::string notReachedTipId; // a tap on a level not yet complete
    std::string autoPopTipId;    // the window opened by itself after the end
    std::string needTextId;      // the row's line with its need, where the row has one
    std::string effectPrefix;    // the claim and pop-up effects are `<prefix>PassClaimParticle` and the like
    std::string tokenName;       // the "+N" that pops out of a claimed cell
    std::string claimedNotice;   // sent after each claim, where the board redraws its count on it
    std::string closedNotice;    // sent as the window closes
    std::string (*windowKey)() = nullptr;
    // The list's arranging holds taps this long before the guide gets its cell; 0 hands it over at once.
    float arrangeMaskSeconds = 0;

    // The track of a board's pass: the digging board's and the order board's.
    static const MergePassTrack* For(ActivityType board);
};
// A pass kept in a board's own record, which answers for the pass's level and claim marks.
template <class Data, Data& (*record)()>
class RecordPassTrack : public MergePassTrack {
public:
    bool IsUnlockPass() const override { return record().IsUnlockPass; }
    bool IsCompletePassLevel(int level) const override { return record().IsCompletePassLevel(level); }
    bool IsClaimPassReward(int level, bool isFree) const override { return record().IsClaimPassReward(level, isFree); }
    void ClaimPassReward(int level, bool isFree) const override { record().ClaimPassReward(level, isFree); }
    int GetUnclaimedPassRewardSlotCount() const override { return record().GetUnclaimedPassRewardSlotCount(); }
};

const MergePassTrack& Merge5PassTrack();
const MergePassTrack& Merge6PassTrack();

// The "+N" that pops out of a claimed cell and floats away.
class MergePassTokenItem final : public Component {
public:
    Ref<CanvasGroup> canvasGroup;
    Ref<TextLabelEx> numText;
    Ref<Node> backLightParticle, backParticle, showParticle;

    void SetNum(int num);
    void PlayPopupAnim(Callback<> onComplete);
    // The board's flight of what the pass paid: from `start` along a low curve to `mid`, a dip and a bounce there,
    // a wind-up away from the target, then into `target` (world points), with its sounds; 1.753 s in all, then
    // `onLanded`.
    void PlayFlyToTargetAnim(Vec3 start, Vec3 mid, Vec3 target, Callback<> onLanded);

protected:
    void OnDisable() override;

private:
    COMPONENT(MergePassTokenItem, Component);
};

// One reward of a level: normal while out of reach (or locked on the paid track), complete while it waits, claimed.
class MergePassRewardItem final : public Component {
public:
    bool isFree = true;
    Ref<Node> normalObj, completeObj, claimedObj;
    Ref<Node> checkMark;
    std::vector<Ref<TextLabelEx>> countTexts;
    Ref<Animator> lockAnimator; // the paid track's lock: "click" when tapped shut, "unlock" when bought
    Ref<Button> clickBtn;
    Ref<Node> tipAnchor;
    Ref<Node> lightObj;

    // Set by the window: its pass, the tip all cells share, and where a claim's items pop.
    const MergePassTrack* track = nullptr;
    Ref<TxtContentTip> tip;
    Callback<Vec3, int> onClaimReward;
    // Runs first on every tap: the pass guide's last step ends on it.
    Callback<> onTapped;

    void Init(const MergePassLevel& row, Callback<Vec3, int> onClaim);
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
    MergePassLevel row;

    COMPONENT(MergePassRewardItem, Component);
};

// One level: what it waits for with its bar, its two rewards, and the line down to the next level.
class MergePassItem final : public Component {
public:
    Ref<Image> icon;           // what the level waits for, where the row shows it
    Ref<TextLabelEx> descText; // the level's need in words, where the row says it
    Ref<ProgressEx> progress;
    Ref<MergePassRewardItem> freeItem, paidItem;
    Ref<Node> bottomLine;

    void Init(const MergePassTrack& pass, const MergePassLevel& row, bool isLast, Callback<Vec3, int> onClaimReward);
    void Refresh();
    void PlayUnlockAnim();
    Ref<Button> GetFreeRewardGuideTarget() const;
    bool HasClaimableReward() const;
    bool TryClaimAll();
    int Level() const { return row.Level; }

private:
    void Draw();
    const MergePassTrack* track = nullptr;
    MergePassLevel row;

    COMPONENT(MergePassItem, Component);
};

class MergePassAlert final : public BaseAlert {
public:
    ActivityType boardType{};
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    Ref<TxtContentTip> finishTip;  // "the event is over": the rewards that wait are claimed
    Ref<TxtContentTip> contentTip; // a cell's tip
    Ref<ScrollView> scroll;
    Ref<Node> content;
    Ref<MergePassItem> itemPrefab; // the row of level 1, and the pattern of the others
    Ref<Node> inputMask;           // holds every tap while the window claims by itself or hands over to the guide
    Ref<TextLabelEx> itemNum;      // the board's item count, where the window shows it
    // The bottom bar: what the paid track gives, and its price until it is bought.
    Ref<Node> bottomLayout;
    Ref<TextLabelEx> bottomDesc;
    Ref<Node> buyRoot;
    Ref<Node> buyBtn;
    Ref<TextLabelEx> priceTxt;
    Ref<Node> checkMark;
    std::vector<Ref<Node>> adaptiveRectArray; // shorter on a short screen
    Ref<ObjectPool> rewardTokenPool;
    Callback<> closed;
    // Runs first on a tap of any reward cell.
    Callback<> onRewardTapped;

    static constexpr float kAutoClaimStartDelay = 0.4f;
    static constexpr float kAutoClaimStepDelay = 0.45f;
    static constexpr float kAutoClaimScrollDuration = 0.3f;

    // The claim and pop-up effects, on a device strong enough for them.
    static void Preload(ActivityType board, ResQueue& queue);
    // Opens over the board; `onClosed` redraws what the claims changed. Opened by the board of an ended event
    // (`isAutoPop`), it says so; whenever the event has ended with rewards waiting, it claims them row by row.
    // `onGuideReady` gets the first level's free reward once the list stands.
    static void Open(ActivityType board, Callback<> onClosed, bool isAutoPop = false,
                     Callback<Ref<Button>> onGuideReady = {}, Callback<Ref<MergePassAlert>> onOpened = {});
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
    const std::vector<Ref<MergePassItem>>& Rows() const { return rows; }
    void PlayRewardTokenPopAnim(Vec3 position, int count);
    const MergePassTrack& Track() const;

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
    void RedrawItemCount();
    void StartAutoClaim();
    void ContinueAutoClaim();
    void ScrollThenClaim(int rowCount);
    void FinishAutoClaim();
    // The first row from `from` on with a reward to claim; the row count when none.
    size_t NextClaimableRow(size_t from) const;

    std::vector<Ref<MergePassItem>> rows;
    Callback<Ref<Button>> guideReady;
    bool autoClaiming = false;
    // The reward handed to the guide, which it holds above its cover, away from the list, until it is tapped.
    Ref<Button> guideTarget;
    size_t autoClaimRow = 0;
    float lastScrollY = -1;
    IapProduct* product = nullptr;
    bool contentBuilt = false;

    COMPONENT(MergePassAlert, BaseAlert);
};
