// The digging board: a window of six columns and seven lines onto a dig site that scrolls up as the mines are dug.
// A tap on a mine spends a shovel and throws its outputs onto free cells or into the storage; two equal items
// dragged together make the next of their chain; a second tap on a gem fills the stages. The rules are
// `MergeDig::Dig` (Merge5Dig.h); this window draws what they decided, flies what arrives and saves nothing of its
// own. Merge5View.cpp: opening, the frame, the idle hint, the handbook's count and closing; Merge5ViewCells.cpp: the
// cells, dragging, tapping and the bubbles; Merge5ViewDig.cpp: the dig, the scroll, the storage and the gems' flight
// to the stages; Merge5ViewGuides.cpp: the tutorial and the one-off guides; Merge5ViewPass.cpp: the pass's entry.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/events/merge/MergeBoardView.h"
#include "game/events/merge/MergeBoardWindow.h"
#include "game/events/merge/MergeCells.h"
#include "game/events/merge/MergeInLight.h"
#include "game/events/merge/gen5/Merge5Dig.h"
#include "game/player/ActivityData.h"
#include "game/ui/windows/BaseAlert.h"

#include <functional>
#include <memory>

class Animator;
class Image;
class RewardBoxContentTip;
struct RewardConfigSet;
struct Merge5Data;
class CanvasGroup;
class ObjectPool;
class ProgressEx;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class Merge5View;
class Merge5GuideAlert;
struct Merge5ItemVo;
class ResQueue;

// An item's picture and what it wears: its bubble with the count-down, the top marker, the sparkle of stored items
// and a mine's hit points. It travels with its item from cell to cell, count-down and all.
class Merge5Icon final : public MergeIconBase<Merge5View> {
public:
    // A mine's hit points once it has been hit: root k frames a mine of k + 1 points, and the pips of a mine of
    // n points, one for each hit taken, lie in the list for n.
    std::vector<Ref<Node>> hpRoots;
    std::vector<Ref<Node>> hpPips1, hpPips2, hpPips3;
    Ref<Image> iconShadowImg; // below the picture while it flies
    Ref<Node> flyTrailBind;   // the trail behind it while it flies

    // The item of `cell`, which stands on the board's `grid` (-1 for a cell that has left the board).
    void Show(Merge5View& board, const MergeCore::Cell& cell, int grid);
    // Flies the picture over an arc to `target` (a world position), with its shadow below it and its trail behind;
    // both go again when it lands.
    void FlyToTargetPosWithShadow(Vec3 target, float duration, float arcHeight, Callback<> onComplete,
                                  std::string setId, bool needAutoFitTime);
    void EndFlight();
    // Nothing for a mine that has taken no hit; else its root and a pip for each hit.
    void ShowHp(int cur, int max);
    void HideHp();
    // At the dig's strike: the pips follow `id`, the mine as the hit left it, framed by the root shown before.
    void ShowHpInDigAnim(int id, bool digging);

    COMPONENT(Merge5Icon, MergeIconBase<Merge5View>);
};

// One cell of the site: where an item hangs, its cover of earth, and the finger's drags and taps.
// The two lines below the window only show a scroll's new lines: they are never tapped, dragged or dropped on.
class Merge5Item final : public MergeCellBase<Merge5View, Merge5Icon> {
public:
    Ref<Node> cover1; // a thin cover: a merge onto the cell clears it
    Ref<Node> cover2; // a thick cover: a merge or a dig beside it thins it
    Ref<Node> tile;
    bool isDigging = false;      // a dig runs on this mine
    bool waitBreakCover = false; // the cover's layers are off in the record; its look follows

    // The cell's tile in the site's chequer: light where line and column add up to an even number with the depth.
    void SetTile(bool light);

    COMPONENT(Merge5Item, MergeCellBase<Merge5View, Merge5Icon>);
};

// The notice of a depth milestone passed: its title by milestone, faded in and out over the board.
class Merge5NewDepthNotify final : public Component {
public:
    Ref<CanvasGroup> canvasGroup;
    Ref<TextLabelEx> titleText;
    Ref<TextLabelEx> descText;
    Ref<Node> ribbonBind; // ribbons thrown once the notice is in full view

    static constexpr std::array<std::string_view, 5> kTitleIdsNone = {"2018252", "2018253", "2018254", "2018255",
                                                                      "2018256"};
    static constexpr std::array<std::string_view, 5> kTitleIdsSummerCamp = {"2018309", "2018310", "2018311", "2018312",
                                                                            "2018313"};
    // The title of the milestone reached at `showDepth` hundreds of metres, for the theme; empty below the first.
    static std::string_view TitleId(int showDepth, bool summerCamp);

    void Show(int showDepth, bool summerCamp, Callback<> onComplete);

private:
    COMPONENT(Merge5NewDepthNotify, Component);
};

class Merge5View : public MergeBoardWindow<Merge5View>, public MergeBoardView<Merge5View, Merge5Item> {
public:
    // The top and bottom rows' places on the screen as it stands, and the banner hidden where the site keeps none.
    void LayOutForScreen();
    static const MergeWindowRow kRow;

    // --- Linked in the template. ---
    Ref<Node> topContent;
    Ref<Node> bottomContent;
    Ref<TxtContentTip> finishTips;
    Ref<Node> gridRoot; // the cells, in grid order, nine lines: the two below the window come in as it scrolls
    Ref<Node> itemRoot; // the window onto the site, which the tutorial lifts above its overlay
    Ref<Node> dragRoot;
    Ref<Node> flyRoot;
    Ref<Node> side;
    Ref<Node> closeBtn;
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    Ref<TextLabelEx> shovelNum;
    Ref<Node> shovelIcon;
    Ref<TextLabelEx> depthText;
    Ref<Merge5NewDepthNotify> newDepthNotify;
    Ref<Node> dustBind;
    Ref<Node> repositoryBtn;
    Ref<Node> playBtn; // shows while the dig runs and no shovel is left
    Ref<Image> repositoryIcon;
    Ref<TextLabelEx> repositoryNum;
    Ref<ProgressEx> progress; // the stage bar
    Curve gemShowAnimCurve;   // how a gem's piece grows as it appears
    Ref<TextLabelEx> stageText;
    Ref<Node> stageTrans;
    Ref<Node> stageProgressBtn;
    Ref<Node> passEntryBtn;
    Ref<Node> endlessBtn, vEndlessBtn; // the gift chain on sale for this board: endless, or in its last days the tower
    Ref<Node> passRedPoint;
    Ref<TextLabelEx> passRedNum;
    Ref<Node> passNormalObj, passClaimObj; // the entry while nothing waits, and while a reward does
    std::vector<Ref<Node>> passEntryAnims; // the entry's animated pictures, on a device that affords them
    std::vector<Ref<Node>> passStaticImgs; // the still pictures in their place on a weak device
    Ref<Node> handbookBtn;
    Ref<TextLabelEx> handbookTxt;
    Ref<Node> handbookRedpoint;
    Ref<Node> hand;
    Ref<Node> digHand;
    Ref<ObjectPool> coverBreakPool, halfCoverBreakPool, mineBreakPool, createLightPool, hitStageLightPool;
    Ref<ObjectPool> itemBreakPool;           // the flash where a gem breaks, on a device that affords it
    Ref<ObjectPool> digLightPool;            // the glow of a struck mine, on a device that affords it
    Ref<ObjectPool> redGemPool, blueGemPool; // the pieces a collected gem breaks into
    Ref<ObjectPool> pointLightPool;          // the light that carries a dig's finds into the storage
    Ref<ObjectPool> flyHandbookItemPool;     // copies of new finds on their way to the handbook
    Ref<ObjectPool> inLightPool;
    MergeInLight inLight;       // the cell a dragged item would merge onto
    Ref<Node> hitHandbookLight; // where they land
    Ref<Node> stageRewardBoxBtn;
    Ref<Image> stageRewardBoxImg;
    Ref<RewardBoxContentTip> stageRewardTip;
    Ref<Node> autoBtnParent, autoMergeInactiveBtn, autoMergeActivatedBtn, autoMergeEnabledBtn;
    Ref<Animator> showAutoAnimator;

    // --- State. ---
    std::unique_ptr<MergeDig::Dig> dig;
    // `mergeItems`: the 42 cells of the board, then the two lines below it.
    bool itemCanChange = true;
    bool isMapMoving = false;
    bool isShowFinishTips = false;
    bool isPlayingDigTipsLoop = false;
    bool isPlayingHandTipsLoop = false;
    std::vector<Ref<Node>> digHints; // the dig hint's shovels, one a mine; the first is the template's
    bool isClaimingLastStageReward = false;
    ActivityInfo activityInfo;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Merge5; }
    bool useGM() const override { return true; }

    MergeCore::Board& Board() const { return dig->Board(); }
    MergeDig::Dig& BubbleRules() const { return *dig; }
    static const Merge5ItemVo* ItemRow(int id);
    // The event's record, and whether it wears the summer camp's look.
    static Merge5Data& Record();
    static bool SummerCamp();
    bool IsPlayable() const;
    // The first opening's tutorial: it holds the board to one tap and one drop a step.
    bool GuideRunning() const;
    Ref<Merge5GuideAlert> guideView;
    bool IsShowGuideState(int n) const;
    void SetGuideState(int n);
    void ShowGuide();
    void FinishGuide();
    // A merge that tops a chain of coins, boxes or gems shows how its top item is used, once each.
    void ShowMaxItemGuide(int grid);
    void ShowProgressGuide();
    // Opens the guide window over the board unless another stands open. When it comes, the mask lifts and `show`
    // runs its step; when it is refused, never comes or cannot load, the mask lifts and `handBack` runs.
    void OpenGuideWindow(std::function<void(Ref<Merge5GuideAlert>)> show, std::function<void()> handBack = {});
    void ShowRewardGuide();
    int rewardGuideItem = -1; // the cell of the merge reward whose landing opens its guide
    std::string AtlasName() const;
    void Redraw(int grid) { Redraw(grid, grid); }
    // The board's `grid` drawn in the cell `slot` of the window, which a scroll shows lower down.
    void Redraw(int grid, int slot);
    void DrawCell(int slot, const MergeCore::Cell& cell, int grid = -1);
    void RedrawAll();

    // Cells.
    void ChangeTwoItem(int current, int target);
    void OnCellTap(int grid);
    // An item flies into its cell from a world point on an arc `jumpHeight` high.
    void CreateReward(int grid, Vec3 from, float jumpHeight = 200, bool isBubble = false);
    // The same into the window's cell `slot`, which shows `id` (during a scroll the window's cells still show the
    // board as it stood).
    void FlyIn(int slot, int id, Vec3 from, float jumpHeight, bool isBubble);

    // The dig, the scroll and the depth.
    void DigMine(int grid);
    void UpdateShovelNum();
    void UpdateDepth();
    void OnClickAddItemBtn();
    // Out of shovels: levels bring more. A rescue story due at the player's level is offered first.
    void OnClickPlay();
    void PlayBreakSound();

    // The storage.
    void OnClickRepository();
    void RefreshRepository();

    // The stages and the gems.
    void RefreshStage();
    void OnClickStageBtn();
    // The stage chest (Merge5Stages.cpp): its box and the tip of what it holds, and the box that opens when a gem
    // completes a stage; the last stage's opens over home while the board closes behind it.
    void InitStageRewardBox();
    void BindStageRewardTip();
    void RefreshStageRewardBox();
    void OnClickRewardBoxBtn();
    void PlayStageRewardBoxAnim();
    void PlayOpenRewardBox(const std::string& rewardBoxName, const RewardConfigSet& rewards, Vec3 startPos,
                           bool jumpToMainScene);
    // Keeps the chest's pictures loaded while it shows them; none lets them go.
    void RefreshLockStageRewardPath(const RewardConfigSet* rewards);
    void RefreshLockStageRewardSpritePath(const std::string& path);

    // The pass.
    void OnClickPassEntryBtn();
    void ReportPassCompleteEvent();
    // The pass window; opened by the board of an ended dig, it says the dig is over and claims what waits.
    void ShowMergePassAlert(bool isAutoPop, bool forPassGuide = false);
    void TryTriggerMergePassGuideIfNeeded(int prevShowLevel);
    void TryShowMergePassGuide();
    bool passGuideAfterFirstGuide = false;
    void RefreshPassEntry();
    // The entry's pictures for the device, then its state.
    void InitPassUI();

    // Bubbles: an advert that loads lights the open tip's advert choice.
    void RefreshAdBtn() { RefreshBubbleAd(); }

    // The advert button (Merge5Advert.cpp): two shovels a watched advert, up to the merge adverts' daily cap.
    Ref<Node> adBtn, adGrayBtn, adTip;
    void RefreshAdvertBtn();
    void RefreshBubbleAdAndAdBtn();
    void OnClickAdBtn();
    void OnClickGrayAdBtn();
    static void OnLookAdEnd(bool isSuccess);
    void ShowAdTip();
    void TickAdTip(float dt);
    void OnItemChange();

    // The player's automatic merge (Merge5AutoMerge.cpp): activated once a dig, then switched on and off by its
    // button; while on it flies equal items onto each other until no pair is left or the player touches the board.
    enum class AutoMergeState { Inactive = 0, Activated = 1, Enabled = 2 };
    static constexpr std::string_view kAutoMergeFlyTweenId = "Merge5AutoMerge";
    AutoMergeState GetAutoMergeState() const { return autoMergeState; }
    void SetAutoMergeState(AutoMergeState state);
    void RefreshAutoMergeBtns();
    void RefreshAutoMergeBtnVisible();
    void UnlockAutoMergeBtn(bool tryShowGuide);
    void TryUnlockAutoMergeBtnAfterDig();
    void OnClickAutoMergeBtn();
    void ShowAutoMergeActivateAlert();
    void OnAutoMergeActivated();
    void TryEnablePlayerAutoMerge();
    void StopPlayerAutoMerge(bool naturalFinish);
    void InterruptAutoMergeIfEnabled();
    void TryPlayerAutoMerge();
    bool AutoMerge();
    bool HasAutoMergePair() const;
    bool StartAutoMergeFly(int source, int target);
    void AbortRemainingAutoMergeFlies();
    void TryShowAutoMergeGuide();
    Ref<Node> GetAutoMergeGuideTarget() const;
    int AutoFlyItemCount() const { return autoFlyItemCount; }

    // The gift chains on sale: the endless one, or in its last days the tower.
    void OnClickEndlessGift();
    void OnClickVerticalEndlessGift();

    // The handbook's count.
    void UpdateHandbookNum();
    void OnHandbookBtnClick();
    // A copy of a newly found item's picture flies from its cell to the handbook's button, which pulses: at once
    // for a merge's result, else once the item waits to fly and has landed on the board.
    void PlayFlyToHandbookAnim(int id, Vec3 from, bool isForcePlay);
    std::vector<int> waitFlyToHandbookItemIds;

    // Closing: the shovels left, and the last stage's reward window, which opens over home.
    int BoxesLeft() const;
    bool ClaimingReward() const { return isClaimingLastStageReward; }

    // The pitch of the cells, line to line.
    static constexpr float kCellPitch = 156;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

private:
    // The tap's steps; `step` follows them for the fault report.
    void TapCell(int grid, int& step);
    void BuildCells();
    void CreateGuide();
    void HideDigTips();
    void LoadEffects();
    Routine PlayDig(int grid, MergeDig::Dig::DugMine dug);
    Routine PlayMapMoveAnim(MergeDig::Dig::DugMine dug);
    MergeCore::Cell CellBeforeScroll(const MergeDig::Dig::DugMine& dug, int slot) const;
    void ShowBoardBeforeScroll(const MergeDig::Dig::DugMine& dug);
    Routine FlyGem(int grid, MergeDig::Dig::Gem gem);
    void OnGemPieceLanded(const MergeDig::Dig::Gem& gem, int index, Ref<Node> piece);
    // The stage bar from one value to another of `need`, then `done`.
    void FillStageBar(int to, Callback<> done);
    void FlyToRepository(const Ref<Merge5Icon>& visual, float delay, bool isLast, int count);
    void OnStorageHit(bool sound, bool flash);
    // After a scroll: the visuals that flew to the storage go back to their cells.
    void ReseatVisuals();
    void CloseBoard();
    // The digging board's end also marks the board finished.
    void CheckFinishTips();
    void FrameStep(float dt);
    void DebugAutoPlay();

    void ResetAutoMergeBtnPressScale(const Ref<Node>& button);

    AutoMergeState autoMergeState = AutoMergeState::Inactive;
    float autoMergeReadyTime = 0;
    int skipAutoMergeInterruptFrame = -1;
    bool ignoreAutoMergeClick = false;
    int autoFlyItemCount = 0;
    std::vector<int> autoMergeFlyingSources;
    std::vector<std::string> lockedStageRewardPaths;
    std::string lockedStageBoxPath;

    COMPONENT(Merge5View, MergeBoardWindow<Merge5View>);
};

extern template class MergeBoardWindow<Merge5View>;
