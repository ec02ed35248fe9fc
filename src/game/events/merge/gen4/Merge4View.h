// The door board: boxes won in levels drop low items onto a board that grows stage by stage; two equal items dragged
// together make the next of their chain, and making certain main levels unlocks the door into the next, larger
// stage. The rules are `MergeDoors::DoorBoard` (Merge4Doors.h); this window draws what they decided, flies what
// arrives and saves nothing of its own. Merge4View.cpp: opening, the frame, the strip of levels, the big reward and
// closing; Merge4ViewBoxes.cpp: boxes, the multiplier and the boxes' advert; Merge4ViewCells.cpp: the cells,
// dragging, tapping, bubbles and the store; Merge4ViewDoor.cpp: the key, the door and the entering of the next stage;
// Merge4ViewGuides.cpp: the one-off guides.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/events/merge/MergeBoardView.h"
#include "game/events/merge/MergeBoardWindow.h"
#include "game/events/merge/MergeCells.h"
#include "game/events/merge/MergeInLight.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/player/ActivityData.h"
#include "game/ui/windows/BaseAlert.h"

#include <memory>

class Canvas;
class CanvasGroup;
class Image;
class ObjectPool;
class RewardBoxContentTip;
class ResQueue;
struct MergeBigRewardRow;
struct RewardConfigSet;
class ScrollView;
class Skeleton;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class UserAvatar;
class Merge4View;
class Merge4GuideAlert;
struct Merge4ItemVo;

// An item's picture and what it wears: its bubble with the count-down, the top marker and the sparkle of stored
// items. It travels with its item from cell to cell, count-down and all.
class Merge4Icon final : public MergeIconBase<Merge4View> {
public:
    void Show(Merge4View& board, int grid);

    COMPONENT(Merge4Icon, MergeIconBase<Merge4View>);
};

// One cell of the board: where an item hangs, its cover, and the finger's drags and taps; a drop over the store
// stores the item.
class Merge4Item final : public MergeCellBase<Merge4View, Merge4Icon> {
public:
    Ref<Node> cover1; // one layer: a merge onto the cell clears it
    Ref<Node> cover2; // two layers: a merge beside it thins it

    COMPONENT(Merge4Item, MergeCellBase<Merge4View, Merge4Icon>);
};

// The store in the bottom bar: the first item it gives back, and how many it holds.
class Merge4Repository final : public Component {
public:
    Ref<Image> showIcon;
    Ref<TextLabelEx> numText;
    Ref<Node> numRoot;

    void Refresh(const MergeCore::Storage& storage, const std::string& atlas);

    COMPONENT(Merge4Repository, Component);
};

// The open door over its cell: its outline lights as the key hits, a small vortex turns while it waits, and the
// large one swallows the board when the player enters.
class Merge4DoorOpen final : public Component {
public:
    Ref<Image> backImg;
    Ref<Node> largeVortex, smallVortex;
    Ref<Node> doorScaleTrans;
    Ref<Node> rotateRootTrans;
    Ref<CanvasGroup> canvasGroup;
    float rotateSpeed = 360;
    float scaleSpeed = 3;
    float moveSpeed = 2;

    void OnDoorClick();
    void Init(Callback<> clickAction);
    void ShowOutlineLight();
    void HideOutlineLight();
    void ShowOutlineLightAnim();
    void ShowLargeVortex();
    void ShowSmallVortex();
    void PlayDoorScaleAnim();
    void StartAnim();
    // A visual (an item or its cover) is swallowed: it turns with the vortex and is drawn in.
    void AddToRotate(const Ref<Node>& visual);
    // Every swallowed visual back where it came from, and the door hidden.
    void Reset();
    bool clickEnabled = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Callback<> clickAction;
    Color originColor{1, 1, 1, 1};
    Vec3 originScale{1};
    struct Home {
        Ref<Node> visual, parent;
        int index = 0;
    };
    std::vector<Home> homes;
    std::vector<Ref<Node>> swallowed;
    bool isStart = false;

    COMPONENT(Merge4DoorOpen, Component);
};

// The confirmation before entering the next stage.
class Merge4NewStageTips final : public BaseAlert {
public:
    Callback<> enterNewStageAction;
    Callback<> closeAction;

    void OnClickContinueBtn();
    void OnCloseBtn() override;

private:
    COMPONENT(Merge4NewStageTips, BaseAlert);
};

// The little "x2" and "x4" that rise over the multiplier as it changes.
class Merge4MultipleTips final : public Component {
public:
    std::vector<Ref<Node>> labels; // x1, x2, x4

    void PlayAnim(int multiple);

private:
    COMPONENT(Merge4MultipleTips, Component);
};

class Merge4View : public MergeBoardWindow<Merge4View>, public MergeBoardView<Merge4View, Merge4Item> {
public:
    static const MergeWindowRow kRow;

    // The board's place and scale on the screen as it stands, and the banner hidden where the board keeps none.
    void LayOutForScreen();

    // --- Linked in the template. ---
    Ref<Node> contentRoot; // insets for the notch and the banner
    Ref<Node> boardRoot;   // scaled to fit the screen
    Ref<Node> gridBg;      // the cells' backgrounds, sized to the stage
    Ref<Node> itemPos;     // the cells, in grid order
    Ref<Node> dragRoot;
    Ref<Node> effectRoot;
    Ref<Node> flyRoot;
    Ref<Node> side;
    Ref<Node> boxBtn;
    Ref<Node> playBtn;                       // shows while the event runs and no box is left
    Ref<Node> endlessBtn, vEndlessBtn;       // the gift chain on sale for this board: endless, or the tower
    Ref<Node> endlessStatic, vEndlessStatic; // their still pictures, where no animation is afforded
    Ref<Node> dogsRoot, dogsStatic;          // the dogs at play below the board, or their still picture
    Ref<Node> bgAnim;                        // the background's life, off on a low device
    Ref<Node> boxBadge;
    Ref<TextLabelEx> txtBoxNum;
    Ref<Node> multipleBg;
    std::vector<Ref<Node>> multipleBtns; // x1, x2, x4
    Ref<Merge4MultipleTips> multipleTips;
    Ref<Node> closeBtn;
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    Ref<TxtContentTip> finishTips;
    Ref<ScrollView> contentRect;
    Ref<Node> sliderContent;
    Ref<Image> sliderFill;
    Ref<Node> sliderEff;
    std::vector<Ref<Image>> levelIcons;
    Ref<Node> keyBg, keyObj;
    Ref<Node> keyBind; // the animated key, where the device affords it, in keyObj's place
    // The strip's key: the animated one when there is one.
    Ref<Node> SliderKey() const { return keyBind && keyBind->ChildCount() > 0 ? keyBind->Child(0) : keyObj; }
    Ref<Node> keyTips; // over a shut door
    Ref<Merge4DoorOpen> doorOpen;
    Ref<Node> openDoorRoot, doorOpenAnimRoot;
    Ref<Node> blackMask;
    Ref<Image> whiteMask;
    Ref<Merge4Repository> repository;
    Ref<Node> adRoot, adBtn, adBtnGray;
    Ref<Node> adTip; // the bubble that now and then invites to the advert
    Ref<Node> hand;
    Ref<Skeleton> handSkeleton; // the hand's own animation: it points as the deadlock hint drags it
    Ref<Node> bigRewardRoot;
    Ref<Node> bigRewardTrans;
    Ref<Node> bigRewardBoxBtn;
    Ref<RewardBoxContentTip> bigRewardContentTips;
    Ref<Node> avatarTrans;
    Ref<UserAvatar> userAvatar;
    Ref<ObjectPool> coverBreakPool, createLightPool, hitPool, inLightPool;
    Ref<TextLabelEx> handbookTxt; // found of all
    Ref<Node> handbookRedpoint;   // something new, or a chain's reward to claim
    float sliderWidthBeforeReward = 0;
    float sliderWidthAfterReward = 0;

    // --- State. ---
    MergeDoors::DoorBoard doors;
    bool itemCanChange = true;
    bool isShowFinishTips = false;
    bool isDoorOpen = false;
    bool isPlayingFlyKeyAnim = false;
    bool isClaimingBigReward = false;
    bool storageHinted = false; // the idle hint pointed at the store in this window
    float sliderValue = 1;
    float mapScale = 1;
    int deadlockGuideItem = -1;
    MergeInLight inLight; // the merge hint on the cell a dragged item would merge onto
    enum class HandHint { None, Normal, Deadlock };
    HandHint activeHandHint = HandHint::None;
    ActivityInfo activityInfo;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Merge4; }
    bool useGM() const override { return true; }

    ActivityData& Data() const;
    MergeCore::Board& Board() { return doors.Board(); }
    MergeDoors::DoorBoard& BubbleRules() { return doors; }
    static const Merge4ItemVo* ItemRow(int id);
    bool IsPlayable() const;
    std::string AtlasName() const;

    // Cells: a door never moves, and a drop over the store stores the item.
    bool CanDragCell(int grid) const { return doors.CanDrag(grid); }
    bool AcceptsCellDrop(int current, int target) const;
    bool TakeDropOutside(int grid, Vec2 screen) { return TryPutItemIntoRepository(grid, screen); }
    void AfterCellDrop() { RefreshDeadlockHandHint(); }
    void ChangeTwoItem(int current, int target);
    // The door board's own highlight: a ring that closes as the drag leaves the cell.
    void OnCellTap(int grid);
    void CreateReward(int grid, Vec3 from, bool isBubble = false);
    void CreateInit(int grid, Vec3 from);

    // Boxes and the multiplier.
    void OnClickBox();
    void UpdateBoxBtn();
    void OnMultipleBtnClick();
    void UpdateMultipleBtn();

    // Adverts for boxes.
    void OnClickAd();
    void OnClickAdGray();
    // The advert's boxes and the day's count are granted whether or not the board is still open.
    static void OnLookAdEnd(bool isSuccess);
    void RefreshAdBtn();
    void ShowAdTip();
    // Adverts for boxes are left in the day's cap.
    static bool AdvertsLeft();

    // Bubbles: one that goes bursts.
    void OnBubbleGone(int grid, MergeBubbleGone how);

    // The store.
    bool TryPutItemIntoRepository(int grid, Vec2 screen);
    void OnClickRepository();
    void RefreshAdAndRepository();
    void RefreshDeadlockHandHint();
    void StopDeadlockHandHint();

    // The hand of the idle and deadlock hints.
    void ShowHandTipsOnce(Vec3 at);
    void ShowHandTipsLoop(Vec3 at);
    Tween PressHand(Vec3 at, int loops);
    void StopNormalHandHint();
    void StopHandHints() {
        StopDeadlockHandHint();
        StopNormalHandHint();
    }

    // The strip of levels.
    void SetSliderPosX(bool isCreateNew);
    void UpdateSliderIcon(bool isNew);
    int ShownLevel() const { return Data().Merge4ShowLevel; }
    void UpdateSliderKey(int stage);
    void OnClickKey();

    // The key and the door.
    void UnlockDoor(int itemId);
    void OnClickCloseDoor(int grid);
    void OnClickOpenDoor();
    void OpenDoor();

    // The big reward.
    void RefreshBigReward();
    void OnClickBigRewardBox();
    void ClaimBigReward();
    // What the shared big reward asks of the door board (MergeBigReward.h).
    static const MergeBigRewardRow kBigReward;
    const RewardConfigSet* BigReward() const;
    std::string_view BigRewardBoxPath() const;

    // The head border the big reward holds: presented once a run in its own window, flying onto the avatar; the
    // board's multipliers come back as it goes.
    bool PrepareHeadBorder();
    void TryShowHeadBorder();
    void OnHeadBorderGone();
    bool showingHeadBorder = false;
    bool headBorderRequested = false; // never cleared: one window shows the border once at most

    // The first opening's tutorial: the box, a merge onto cell 17, the strip's top level. While it runs the board
    // stays under its mask and takes what the guide window lifts out of it.
    Ref<Merge4GuideAlert> guideView;
    bool GuideRunning() const;
    void ShowGuide();
    void FinishGuide();
    void BindGuide(const Ref<Merge4GuideAlert>& window);

    // The one-off guides, each once a player, marked as it starts with the board held under its mask until its
    // window opens. None starts while another guide's window stands open; a window refused all the same hands the
    // board back at once. `flagged`: the guide holds drops to the tutorial's cell while it shows.
    int rewardGuideItem = -1; // the first reward of a merge, whose landing starts its guide
    bool CanBeginGuide(MergeDoors::GuideType type) const;
    void OpenGuideWindow(float delay, bool flagged, Callback<Ref<Merge4GuideAlert>> show);
    void ShowRewardGuide();
    void ShowMaxItemGuide(int grid);
    void ShowDoorGuide(int doorGrid);
    void ShowRepositoryGuide();
    void TryShowDeadlockRepositoryGuide();
    void ShowMultipleGuide();

    // The gift chains on sale: the endless one, or in its last days the tower.
    void OnClickEndlessGift();
    void OnClickVerticalEndlessGift();

    // The handbook: the count of items found and its red dot, and the book.
    void UpdateHandbookNum();
    void OnHandbookBtnClick();

    // How to play: the strip's sparkle hides with the board.
    void OnHiddenForHelp();
    // Out of boxes: on to the next level, this board staying open beneath its start window.
    void OnClickPlay();

    // Closing.
    bool IsActivityFinished();
    int BoxesLeft() const;
    bool ClaimingReward() const { return isClaimingBigReward; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // The board of the stage chosen: its backgrounds, its cells (made only as far as more are needed) and layout.
    void InitMap();
    void SetUIPosition();
    void LoadEffects();
    void CreateGuide();
    // The door board's says in the log as it hides the banner.
    void HideBanner();
    void OnItemChange();
    void BindButtons(bool on);
    float GetSliderItemMoveDistance() const;
    void SetSliderFill(float value);
    Routine OpenNewPage(int target, bool grantedBigReward);
    Routine FlyKeyAnim(int doorGrid);
    Routine InitDoor();
    Routine PlayDoorOpenAnim(std::vector<std::vector<int>> groups, int width);
    Routine PlayItemsRotateAroundAnim(std::vector<std::vector<int>> groups, int width);
    void PlaceDoorOverlay(int grid);
    // The mask that a new level put on comes off, unless something else still holds the board.
    void LiftMask();

    Tween deadlockHandMove;

    COMPONENT(Merge4View, MergeBoardWindow<Merge4View>);
};

extern template class MergeBoardWindow<Merge4View>;
