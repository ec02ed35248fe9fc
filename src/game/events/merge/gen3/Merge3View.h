// The farm board: a field harvested with the boxes won in levels, a seed that plants one more field, food that
// grows the sheep's wool and the wool it gives, two equal items dragged together making the next of their chain,
// clouds over blocks of cells that lift as the wheat grows and covers of soil that merges wear away. The rules are
// `MergeFarm::Farm` (Merge3Farm.h); this window draws what they decided, flies what arrives and saves nothing of
// its own. Merge3View.cpp: opening, the frame, the producers, the new level, the clouds and closing;
// Merge3ViewCells.cpp: the cells, dragging, tapping and the bubbles.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/events/merge/MergeBoardView.h"
#include "game/events/merge/MergeBoardWindow.h"
#include "game/events/merge/MergeCells.h"
#include "game/events/merge/MergeInLight.h"
#include "game/events/merge/gen3/Merge3Farm.h"
#include "game/player/ActivityData.h"
#include "game/ui/windows/BaseAlert.h"

#include <memory>

class TxtContentTip;

class Image;
class Canvas;
class ObjectPool;
class RewardBoxContentTip;
class ScrollView;
class UserAvatar;
class Merge3GuideAlert;
class TextLabelEx;
class Text_Time;
class Merge3View;
class ResQueue;
struct MergeBigRewardRow;
struct RewardConfigSet;
struct Merge3ItemVo;

// An item's picture and what it wears: its bubble with the count-down, the top marker and the sparkle of stored
// items. It travels with its item from cell to cell, count-down and all.
class Merge3Icon final : public MergeIconBase<Merge3View> {
public:
    void Show(Merge3View& board, int grid);

    COMPONENT(Merge3Icon, MergeIconBase<Merge3View>);
};

// One cell of the farm: where an item hangs, its cover of soil, and the finger's drags and taps.
class Merge3Item final : public MergeCellBase<Merge3View, Merge3Icon> {
public:
    Ref<Node> cover1; // a half cover: a merge onto the cell clears it
    Ref<Node> cover2; // a full cover: a merge beside it thins it

    COMPONENT(Merge3Item, MergeCellBase<Merge3View, Merge3Icon>);
};

// A cloud over a block of cells; the next one to lift wears the lock.
class Merge3Cloud final : public Component {
public:
    Ref<Image> cloudImg;
    Ref<Node> lockObj;
    int id = 0;

    void OnCloudClick();

    COMPONENT(Merge3Cloud, Component);
};

// The Christmas farm's sleigh: its animation carries it behind the board for the second of its trails and back.
class Merge3ChristmasSpine final : public Component {
public:
    Ref<Node> backRoot;  // behind the board
    Ref<Node> spineRoot; // the animation's own parent
    Ref<Node> spineTrans;

    void OnChristmasTrail2Start() { spineTrans->SetParent(backRoot, true); }
    void OnChristmasTrail2End() { spineTrans->SetParent(spineRoot, true); }

    COMPONENT(Merge3ChristmasSpine, Component);
};

class Merge3View : public MergeBoardWindow<Merge3View>, public MergeBoardView<Merge3View, Merge3Item> {
public:
    // The farm's place and the sizes of its rows on the screen as it stands, and the banner hidden where the farm
    // keeps none.
    void LayOutForScreen();
    static const MergeWindowRow kRow;

    // --- Linked in the template. ---
    Ref<Node> viewContentRect; // the content area below a notch
    Ref<Node> topContent;
    Ref<Node> bottomContent;
    Ref<TxtContentTip> finishTips;
    Ref<Node> itemPos; // the cells, in grid order
    Ref<Node> cloudPos;
    Ref<Merge3Cloud> cloudItem;
    Ref<Node> dragRoot;
    Ref<Node> flyRoot;
    Ref<Node> side;
    Ref<Node> landBtn;
    Ref<TextLabelEx> txtBoxNum;
    std::vector<Ref<Node>> lands;
    Ref<Node> sheepBare, sheepWoolly;
    Ref<Node> woolBtn;
    Ref<Node> clickSheepHand;                      // points at the scissors when food is offered to a woolly sheep
    Ref<Node> sheep;                               // where food flies
    Ref<Node> shearableBackEff, shearableFrontEff; // round a woolly sheep
    Ref<Node> woolDropRoot;
    Ref<ObjectPool> coverBreakPool, cloudBreakPool, createLightPool;
    Ref<ObjectPool> lightPool; // a rewarding merge, and an item leaving the one that held it
    Ref<ObjectPool> inLightPool;
    MergeInLight inLight; // the cell a dragged item would merge onto
    Template woolDrop;
    Ref<Node> closeBtn;
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    // The strip of levels scrolls behind its viewport; the big reward stands at its end until it is won, and the
    // viewport then takes the room it leaves.
    Ref<ScrollView> contentRect;
    Ref<Node> sliderContent;
    Ref<Image> sliderFill;
    Ref<Node> sliderEff;
    float sliderWidthBeforeReward = 0;
    float sliderWidthAfterReward = 0;
    std::vector<Ref<Image>> levelIcons;
    Ref<Node> levelLit;
    Ref<Node> keyBg, keyObj;
    Ref<TextLabelEx> handbookTxt;
    Ref<Node> handbookRedpoint;
    Ref<Node> hand;
    Ref<Node> guideGrid;     // marks the first merge's cell for the tutorial
    Ref<Node> bigRewardRoot; // may be absent
    Ref<Node> bigRewardTrans;
    Ref<Node> bigRewardBoxBtn;
    Ref<RewardBoxContentTip> bigRewardContentTips;
    Ref<Node> avatarTrans;
    Ref<UserAvatar> userAvatar;
    Ref<Node> autoBtnParent, autoMergeInactiveBtn, autoMergeActivatedBtn, autoMergeEnabledBtn;

    // --- State. ---
    std::unique_ptr<MergeFarm::Farm> farm;
    std::vector<Ref<Merge3Cloud>> clouds; // by cloud id - 1
    bool itemCanChange = true;
    // The cells of a cloud still fading away: freed in the record, still covered on the screen. They take no tap,
    // drag or drop meanwhile, and nothing that picks its own cells (a harvest, the shears, the automatic merge, the
    // stored items' flight) runs while there are any.
    std::vector<int> openingCloudCells;
    bool isShowFinishTips = false;
    bool isShearing = false;
    bool isPlayingSheepAnim = false; // from a food's tap until the sheep has eaten it
    float foodTipTime = 0;
    float sheepTipReadyTime = 0;
    bool isPlayingHandTips = false; // the hand loops over the top food or the woolly sheep
    ActivityInfo activityInfo;
    Ref<Merge3GuideAlert> guideView;
    int rewardGuideItem = -1;              // the first reward of a merge, whose landing starts its guide
    bool keepMaskAfterOpenNewPage = false; // the cloud's guide holds the board past the new level
    bool showingHeadBorder = false;
    bool headBorderRequested = false; // never cleared: one window shows the border once at most
    bool isClaimingBigReward = false;
    float sliderValue = 1;

    // Auto-merge: off until activated in a run, then switched on and off by its button.
    enum class AutoMerge { Inactive, Activated, Enabled };
    AutoMerge autoMergeState = AutoMerge::Inactive;
    int autoFlying = 0;
    std::vector<int> autoFlyingSources;
    float autoMergeReadyTime = 0;
    int skipAutoMergeInterruptFrame = -1;
    bool ignoreAutoMergeClick = false;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Merge3; }
    bool useGM() const override { return true; }

    ActivityData& Data() const;
    MergeCore::Board& Board() const { return farm->Board(); }
    MergeFarm::Farm& BubbleRules() const { return *farm; }
    static const Merge3ItemVo* ItemRow(int id);
    // The first opening's tutorial lifts what it explains above the mask, where the finger still reaches it.
    bool IsPlayable() const;
    bool UnderOpeningCloud(int grid) const;
    bool CanDragCell(int grid) const;
    bool AcceptsCellDrop(int current, int target) const;
    bool GuideRunning() const;
    std::string AtlasName() const;

    // Cells.
    void ChangeTwoItem(int current, int target);
    void OnCellTap(int grid);
    // An item flies into its cell from a world point, on a raised arc; a harvested or shorn one falls in, growing
    // from `startScale`.
    void CreateReward(int grid, Vec3 from, bool isBubble = false);
    void CreateInit(int grid, Vec3 from, float startScale = 0);

    // Producers.
    void OnClickBox();
    void OnRefreshBoxNum();
    void OnClickWool();
    void OnClickSeed(int grid);
    void OnClickFood(int grid);

    // Bubbles: an advert that loads while a bubble's tip waits on it lights the tip's advert choice.
    void RefreshAdBtn() { RefreshBubbleAd(); }

    // Auto-merge.
    void OnClickAutoMergeBtn();
    void TryEnablePlayerAutoMerge();
    void OnAutoMergeActivated();
    void SetAutoMergeState(AutoMerge state);
    void StopPlayerAutoMerge(bool naturalFinish);
    void AbortRemainingAutoMergeFlies();
    // Going to the background stops it.
    void OnAppPause(bool paused) override;

    // The tutorial: one bit of the event's guide state a guide, shown once a player.
    bool IsShowGuideState(int n) const;
    void SetGuideState(int n);
    void ShowGuide();
    void FinishGuide();
    // The later guides, each once a player: marked at once, the board held under the mask, and after `delay` the
    // window opens and `show` gives its step (the mask lifts as it opens). Guide 9, the automatic merge's button,
    // ends on its tap.
    static constexpr int kAutoMergeGuide = 9;
    static constexpr std::string_view kAutoMergeGuideTipLangId = "2018342";
    bool TryBeginGuide(int n);
    void ShowSingleGuide(int n, float delay, Callback<Ref<Merge3GuideAlert>> show);
    void OpenGuideWindow(float delay, bool liftMask, Callback<Ref<Merge3GuideAlert>> show);
    void GuideAtItem(const Ref<Merge3GuideAlert>& window, int grid, void (Merge3GuideAlert::*show)(Ref<Node>, int));
    void ShowMaxItemGuide(int grid);
    void ShowRewardGuide();
    Ref<Node> GetAutoMergeGuideTarget() const;

    // The strip: where its content stands so that the current level is in the middle, and the scroll there (with
    // the fill and the new level's icon lit when `isCreateNew`).
    virtual float GetSliderPosX();
    void SetSliderPosX(bool isCreateNew);
    void UpdateSliderIcon(bool isNew);
    int ShownLevel() const { return Data().Merge3ShowLevel; }

    // The big reward: the gift box at the strip's end with what it holds and the avatar in the border it brings.
    // The top wheat's merge grants it (`MergeFarm::Farm`); `OnMaxLevelUnlocked` presents it: the board closes, the
    // box opens over home and the board opens again. `granted` is whether that merge granted it.
    virtual Routine OnMaxLevelUnlocked(int target, bool granted);
    virtual void InitBigReward();
    virtual void RefreshBigReward();
    virtual bool PrepareHeadBorder();
    virtual void TryShowHeadBorder();
    virtual void ShowBigRewardTips();
    virtual void AddBigRewardListener();
    virtual void RemoveBigRewardListener();
    static bool NeedShowHeadBorder();
    int GetBorderId() const;
    void ClaimBigReward();
    void OnClickBigRewardBox();
    // What the shared big reward asks of the farm (MergeBigReward.h).
    static const MergeBigRewardRow kBigReward;
    const RewardConfigSet* BigReward() const;
    std::string_view BigRewardBoxPath() const;

    // The handbook.
    void OnHandbookBtnClick();
    void UpdateHandbookNum();

    // Closing: the boxes left, and the big reward's box, which opens over home.
    int BoxesLeft() const;
    bool ClaimingReward() const { return isClaimingBigReward; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void BuildCells();
    void PlaceClouds();
    void DrawLevels();
    void PlaceLevelMarks();
    void DrawFarm();
    void RefreshAutoMergeBtns();
    void UnlockAutoMergeBtn();
    void TryPlayerAutoMerge();
    void CreateGuide();
    void BindGuide(const Ref<Merge3GuideAlert>& window);
    void AddUnloadPreload();
    void LoadEffects();
    void PlayEffect(const Template& effect, const Ref<Node>& parent, float seconds);
    void ShowHandPointLoop(Vec3 at);
    void HideHandPoint();
    void FlyToTarget(int grid, Ref<Node> target, float scale, Callback<> landed);
    Routine OpenNewPage(int target, int level, bool grantedBigReward);
    void SetSliderFill(float value);
    // Frees the cloud's cells in the record and starts its opening on the screen (OpenCloud).
    void UnlockCloud(MergeCore::CloudRow cloud);
    Routine OpenCloud(MergeCore::CloudRow cloud);
    Tween FlyKeyToCloud(const Ref<Merge3Cloud>& cloud);

    void SetUIPosition();
    std::optional<std::pair<Vec2, Vec2>> designEdges; // the content area's edges as the template gives them

    COMPONENT(Merge3View, MergeBoardWindow<Merge3View>);
};

extern template class MergeBoardWindow<Merge3View>;

// The Halloween farm: no big reward, no border. Its top wheat carries the theme's treats as click rewards, its first
// top level opens the unlock-max window and then its guide, and its strip scrolls by a fixed step a level.
class Merge3View_Halloween final : public Merge3View {
public:
    static constexpr int PROGRESS_CELL_X = 136;
    static constexpr int PROGRESS_MID = 840;
    static constexpr int PROGRESS_LEN = -520;

    float GetSliderPosX() override;
    Routine OnMaxLevelUnlocked(int target, bool granted) override;
    void InitBigReward() override {}
    void RefreshBigReward() override {}
    bool PrepareHeadBorder() override { return false; }
    void TryShowHeadBorder() override {}
    void ShowBigRewardTips() override {}
    void AddBigRewardListener() override {}
    void RemoveBigRewardListener() override {}

    // The strip's content x at a level: a step of PROGRESS_CELL_X a level, within PROGRESS_LEN and 0.
    static int SliderPosXAt(int showLevel);

private:
    COMPONENT(Merge3View_Halloween, Merge3View);
};
