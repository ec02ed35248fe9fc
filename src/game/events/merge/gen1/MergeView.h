// The boards of the first two merge generations: boxes won in levels drop items onto the cells, two equal items
// dragged together make the next of their chain, merges spill rewards and now and then a bubble that must be bought
// within five minutes, and the top item of the main chain brings the big reward. Generation 2 is generation 1 on a
// board of 30 cells with one more level and snow covers, so both are one window, `MergeBoxBoard`, told their
// differences by a `BoxBoardKind`; `MergeView` and `Merge2View` are its two faces.
//
// The rules live in the board core (merge/core); the window draws what it decided, saves the board after every
// change and flies what arrives. One source file per topic: MergeView.cpp (opening, frame loop, closing, saving),
// MergeViewCells.cpp (the cell, dragging and tapping), MergeViewBoxes.cpp (boxes, gifts, multiplier, rewards, the
// big reward), MergeViewBubbles.cpp (bubbles, their tip and window), MergeNewItem.cpp (the new level's page).
#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/events/merge/MergeCells.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeInLight.h"
#include "game/events/merge/core/MergeBoxes.h"
#include "game/events/merge/core/MergeItemRows.h"
#include "game/events/merge/gen1/MergeTopScene.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/ui/windows/BaseAlert.h"

#include <memory>

class ButtonEx;
class Image;
class TextLabelEx;
class ContentBaseTip;
class TxtContentTip;
class RewardBoxContentTip;
class Text_Time;
class MergeBoxBoard;
class MergeGuideAlert;
class ObjectPool;
class ResQueue;
class Animator;
class ScrollView;
class Skeleton;
class TrackEntry;
struct MergeItemVo;

// What tells the two generations apart.
struct BoxBoardKind {
    int generation = 1;
    ActivityType type{};
    const MergeGen::Fields* fields = nullptr;
    int maxLevel = 11;
    int topRewardsRow = 12; // its Reward is what a new top item gives out, one tap at a time
    int bigRewardRow = 22;
    int giftItem = 8;  // what a bought gift item places, and the level it shows at least
    int coinBase = 12; // a coin's number in analytics is its id less this; a props gift's less giftBase
    int giftBase = 16;
    int bubbleLeftover = 13;
    std::string (*key)() = nullptr;
    std::string (*newItemKey)() = nullptr;
    std::string (*windowKey)() = nullptr;
    std::string_view analytics;  // "Merge" or "Merge2"
    std::string_view rewardsKey; // how the big reward is handed to the home screen
    Mission1Type mission1{};
    Mission2Type mission2{};
    int missionTip1 = 111, missionTip2 = 211;
    std::string_view guideTexts[3];
    const MergeItemVo* (*row)(int id) = nullptr;
    const MergeCore::ItemRows* rows = nullptr;
};

// The picture of an item and what it wears: its bubble with the count-down, the top marker and the sparkle of
// stored items. It travels with its item from cell to cell, count-down and all.
class MergeIcon final : public MergeIconBase<MergeBoxBoard> {
public:
    Ref<Node> maxStarEff;

    // Draws the cell's item: its picture, its bubble and count-down or none, its markers.
    void Show(MergeBoxBoard& board, int grid);

protected:
    void OnDestroy() override;

private:
    std::string loaded;

    COMPONENT(MergeIcon, MergeIconBase<MergeBoxBoard>);
};

// Generation 2's snow over a cell: one look for a single layer, one of three for two, or a skeleton that plays
// the layer it shows and shakes when the cell is tapped.
class Merge2Snow final : public Component {
public:
    Ref<Image> img1;                   // a single layer
    Ref<Image> img2_1, img2_2, img2_3; // two layers, one look drawn at random
    Ref<Skeleton> spine;               // replaces the pictures where the theme has one
    int curState = 0;

    void SetState(int state, MergeCore::RandomSource& random);
    void SetState_Spine(int state);
    void SetState_Img(int state, MergeCore::RandomSource& random);
    void OnClick();

    COMPONENT(Merge2Snow, Component);
};

// The tile under the snow: a shade a layer.
class Merge2SnowBg final : public Component {
public:
    Ref<Node> bgImg1, bgImg2;
    int curState = 0;

    void SetState(int state);

    COMPONENT(Merge2SnowBg, Component);
};

// One cell: the place an item visual hangs, the finger's drags and taps, and generation 2's snow.
class MergeItem final : public MergeCellBase<MergeBoxBoard, MergeIcon> {
public:
    Ref<Merge2Snow> snow; // generation 2: its cover and the tile under it
    Ref<Merge2SnowBg> snowBg;

    void DrawCover(int cover, MergeCore::RandomSource& random);

    COMPONENT(MergeItem, MergeCellBase<MergeBoxBoard, MergeIcon>);
};

class MergeBoxBoard : public BaseAlert, public IActivityAlert {
public:
    // --- Linked in the template. ---
    Ref<Node> bgObj;
    Ref<Node> viewContentRect, viewContentRect2; // the board's block and its buttons, spread by the screen's height
    Ref<Node> itemContent;                       // the cells' frame, which the second board scales on short screens
    Ref<Node> topCurtain;                        // a tablet's band over the top
    Ref<Node> itemPos;                           // the cells, in grid order
    Ref<Node> dragRoot;                          // where a dragged item draws, above the cells
    Ref<Node> flyRoot;                           // where the new level's picture flies
    Ref<Node> Mask;
    Ref<Node> side; // the selection frame
    Ref<Node> boxBtn, playBtn, itemBtn;
    Ref<TextLabelEx> txtBoxNum, txtItemNum;
    Ref<Node> boxNumBg;
    Ref<Node> multipleBtn;
    Ref<Animator> giftBtn; // the gift chain on sale: the endless one, or the tower of its last days
    Ref<Node> endlessBtn, vEndlessBtn;
    Ref<TextLabelEx> multipleNumTxt;
    Ref<Node> multipleObj1, multipleObj2, multipleObj3, multipleObjGray;
    Ref<Node> closeBtn;
    Ref<Node> helpBtn;
    Ref<TextLabelEx> txtTitle; // the event's name in its theme
    Ref<Text_Time> txtTime;
    Ref<Node> txtFinished;
    Ref<TxtContentTip> finishTips; // generation 2: the event has ended
    std::vector<Ref<Image>> levelIcons;
    Ref<Node> levelLit; // marks the highest level reached on the strip
    Ref<ScrollView> contentRect;
    Ref<Node> sliderContent;
    Ref<Image> sliderFill; // runs to the middle of the highest level's icon
    Ref<Node> sliderEff;   // sparkles on a level's icon as it lights
    Ref<Node> rewardBoxRoot, rewardBoxOpenObj;
    Ref<RewardBoxContentTip> bigRewardTip;
    Ref<Node> saveBtn, saveBtnGray;        // two boxes for an advert, a few times a day
    Ref<Node> adTip;                       // the reminder over the advert button
    Ref<ContentBaseTip> getTip;            // the bubble's tip: break, advert or coins
    Ref<RewardBoxContentTip> rewardBoxTip; // what a selected gift holds
    Ref<TextLabelEx> txtDiamondNum;
    Ref<Node> getTip_adBtn, getTip_adBtnGray; // the tip's advert choice, live or waiting for an advert
    Ref<Node> tranFlyReward;                  // a collected coin's label
    Ref<TextLabelEx> txtFlyReward;
    Ref<Node> guideGrid;        // marks the first merge's cells for the tutorial
    Ref<Node> hand;             // the idle hint's hand
    Ref<Animator> talkAnimator; // the gardener's talk bubble
    Ref<Node> talkBtn;
    Ref<TextLabelEx> talkContent;
    Ref<Node> topSceneRoot;                       // where the theme's scene above the board stands (MergeTopScene.h)
    Ref<Image> flyProp;                           // a new level's picture, copied to fly into the scene
    Ref<Node> propEff1, propEff2;                 // where the first level's weather plays
    Ref<ObjectPool> snowBreakPool, snowClickPool; // generation 2: a layer of snow breaks, a covered cell is tapped
    Ref<ObjectPool> createLightPool, lightPool;   // an item lands in its cell, a merge spills its rewards
    Ref<ObjectPool> inLightPool;                  // the drop highlight's two layers

    // --- State. ---
    const BoxBoardKind* kind = nullptr;
    std::unique_ptr<MergeCore::Board> board;
    MergeInLight inLight; // the cell a dragged item would merge onto
    std::vector<Ref<MergeItem>> mergeItems;
    MergeCore::GameRandom random;
    int bubbleMax = 0;
    bool itemCanChange = true;
    bool canClose = true;
    bool itemIsMoving = false;
    bool isGuide = false;
    bool isFinished = false;
    bool isShowFinishTips = false; // generation 2: the end-of-event tip has been shown
    bool isNeedCreateAniReward = false;
    float timeDown = 0;
    float giftBtnDur = 0;
    int selectItem = -1;
    int mergeItem_qiPao = -1;         // the cell whose bubble tip is open
    int adCell = -1;                  // the bubble whose advert is playing
    int costNum = 20;                 // the tip's price, kept for an item without a row
    bool isShowAdTip = false;         // the advert reminder is on the screen
    int adTipShowCount = 0;           // reminders shown since the board opened
    float openAdDur = 0;              // seconds since the last reminder
    int rewardGuideItem = -1;         // the cell of a merge's first reward, waiting for its guide
    bool _rewardGuideReady = false;   // second board: that reward has landed
    bool _rewardGuideCanShow = false; // second board: no new level's page stands in the way
    Ref<MergeGuideAlert> guideView;
    std::vector<std::string> talkList;
    int lastIdx = -1;
    DelayHandle showTween;
    bool isShowing = false;
    ActivityInfo activityInfo;
    RewardConfigSet bigRewardCfgSet;
    std::vector<int> maxClickRewards;
    Ref<MergeTopScene> topScene;
    Ref<Image> flying;            // the new level's picture on its way into the scene
    std::string weatherLoop;      // the first level's weather sound, stopped when the board goes
    bool isSpineFlag = false;     // second board: the next open mouth says how the main character feels
    bool isPlayOpenMouth = false; // second board: its sad sound has been heard in this opening

    // Buttons are hidden by scale, never deactivated.
    static void ShowScaled(const Ref<Node>& node, bool shown);

    ActivityType activityType() const override { return kind->type; }
    bool useGM() const override { return true; }

    ActivityData& Data() const;
    const MergeItemVo* RowOf(int grid) const;
    bool GuideRunning() const;
    bool IsPlayable() const { return itemCanChange && !IsClosed(); }
    std::string AtlasName() const;
    std::string UiFolder() const;

    // Saves the cells and the stored items with what changed them.
    void SaveItem();
    void SaveSaveID();
    void SaveBoard() {
        SaveItem();
        SaveSaveID();
    }
    // Draws a cell from the board.
    void Redraw(int grid);
    Ref<MergeItem> CellAt(int grid) const { return mergeItems.at(grid); }
    MergeCore::Board& Board() const { return *board; }

    // Drag and drop, and taps.
    void ChangeTwoItem(int current, int target);
    void ShowItemLight(int target, bool on);
    bool SaveSelectItem(int grid);
    void SetSide(bool isOpen, int grid);
    void OnCellTap(int grid);
    void OnCellDropRefused(int current, int target);

    // The layout by the screen's design height and whether a banner may show: where the two blocks' edges go and
    // how large the second board's cells draw. Offsets are added to the template's own.
    struct Edge {
        enum From { Kept, PlusDesignBottom, Absolute };
        From from = Kept; // the template's own edge, the template's bottom edge plus `value`, or `value` itself
        float value = 0;
        float Apply(float designTop, float designBottom) const {
            return from == Kept ? designTop : from == PlusDesignBottom ? designBottom + value : value;
        }
    };
    struct ScreenLayout {
        Edge top, bottom;    // of both blocks: the top edge's offset, then the bottom's
        float cellScale = 1; // the second board's cells
        bool hideBanner = false;
    };
    static ScreenLayout LayoutFor(int generation, int designHeight, bool banner);
    // The talk bubble comes down on shorter screens, where the board's block reaches past the top, and below a notch.
    static Vec2 TalkBubbleAt(int generation, int designHeight, int notchHeight);
    void SetUIPosition();

    // Boxes, gifts and the multiplier.
    void OnClickBox();
    void OnClickGiftItem();
    void ClaimGiftItems();
    void OnMultipleBtnClick();
    void UpdateMultipleBtn();
    void OnClickPlay();
    void ApplyButtons();
    void ApplyButtons(int gifts);
    void RefreshBoxNum();

    // The gift chains' button: which chain it opens, a shake every ten seconds.
    void ShowGiftButtons();
    void ShowGiftBtnAni();
    void OnClickGift();
    void OnClickGift2();

    // What merges and top items pay out, and the coin label.
    void CreateAniReward(int holder, int level);
    void ClickOnMaxItem(int grid);
    void FlyReward(int grid, const MergeItemVo& row);
    void OpenGift(int grid, const MergeItemVo& row);
    // A gift's contents in a tip over it, leaning to the board's nearer side; false hides it.
    void ShowSmallBoxReward(bool isOpen, int grid = -1);
    // A tip over a cell: the side its body leans to, and its place just above the cell.
    DirectionType TipDirectionOver(int grid) const;
    void PlaceTipOver(ContentBaseTip& tip, int grid) const;
    void OnClickCloseBoxRewardTip();
    void FlySaveItems();
    // An item flies into a cell from a world point; answers the flight time.
    float CreateReward(int grid, Vec3 from, bool isBubble);
    // A box item lands from the box button.
    void CreateInit(int grid, Vec3 from);
    void Appear(int grid);

    // The scene above the board: laid out on opening, played at a new level.
    void InitTopAni();
    // The theme's scene above the board; the board's preload loads it with the item pictures, ahead of its opening.
    static std::string TopScenePath(ActivityType type);
    void ApplyTopStep(const MergeTop::Step& step);
    void AdvanceStrip();
    // The strip of levels (MergeLevelStrip.h): the level it shows, and its icons drawn again.
    int ShownLevel() const { return Data().*kind->fields->showLevel; }
    void UpdateSliderIcon(bool isNew);
    float sliderValue = 1;
    void OnSpineEvent(TrackEntry& track, const std::string& name);

    // The highest level and the big reward.
    void OnNewLevel(int level);
    void OpenNewPage(float delay);
    void OnClickNewContinue();
    void OnMergeToMax();
    void OnMaxOpen(const class Payload&);
    void FadeAway(const Ref<Node>& layer, Callback<> faded = {});
    void OnClickUpBox();

    // Two boxes for an advert.
    void RefreshAdBtn();
    void ShowAdTip();
    void OnClickSave();
    void OnClickSaveGray();
    static void OnLookAdEnd(ActivityType type, bool success);
    void BringBoxBack(float boxFrom, float playFrom);

    // Bubbles.
    void ShowGetTip(int grid);
    void OnClickCloseGetTip();
    void OnClickGetTip_Zhen();
    void OnClickGetTip_Buy();
    void OnClickGetTip_AD();
    void OnLookAdEnd2(bool success);
    void OnBubbleRanOut(int grid);
    void OnBubbleBroken(int grid);
    void OnBubbleBought(int grid, bool byAdvert);
    static void ShopForCoins(const BoxBoardKind& kind);

    // The idle hint: a top item to point at, or a pair to nudge towards each other; none when both are -1.
    struct IdleHint {
        int point = -1;
        int a = -1, b = -1;
    };
    static IdleHint ChooseIdleHint(const MergeCore::Board& board, const BoxBoardKind& kind,
                                   MergeCore::RandomSource& random);
    void CreateGuide();
    void PointAt(int grid);
    void Nudge(int grid, Vec3 towards);

    // The first opening's steps.
    void ShowGuide();
    void FinishGuide();
    void ShowRewardGuide();
    void ShowItemMaxLevelGuide(int grid);
    // Opens the tutorial window over the board; `then` runs once it is open.
    void OpenGuideWindow(float openDelay, Callback<Ref<MergeGuideAlert>> then);

    // The talk bubble: a random line, never the same twice running, for three seconds.
    void OnTalkClick();
    void HideDialog();
    static int NextTalkIndex(int drawn, int lastIdx, int lines);

    // Snow: its weather on the first level, a break where a layer goes, a puff where a covered cell is tapped.
    void LoadEffects();
    void EndWeather();
    void AddSnowBreakEff(const Template& effect);
    void AddSnowClickEff(const Template& effect);
    void PlayPooled(const Ref<ObjectPool>& pool, int grid);
    void ClickItem(int grid);
    int GetUnlockedGridCount() const;

    // How to play: the help window over the hidden board, and the board back when it closes.
    void OnClickHelp();
    void RefreshView();

    // Closing.
    void OnClickClose();
    void OnCloseBtn() override;
    void OnEscape() override;
    void OnItemChange(const Payload&);
    void HideBanner();
    void OnTimeEnd();
    // Generation 2: once the event has ended (closed, or its end passed), the tip says so, once.
    void CheckFinishTips();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Routine ShowNewItem(int level);
    Routine ShowNewPage(float delay);
    Routine PlayTopSteps(MergeTop::Steps steps);

private:
    void BuildCells();
    void UpdateMap();
    void LayOutNewBoard();
    void DrawLevels();
    void DrawChest();

    bool opened = false;
    Vec2 designEdges1, designEdges2; // the blocks' bottom and top offsets as the template has them
    bool edgesRead = false;
    Vec2 laidOutFor{0}; // the window's shape the board was last laid out for
    int rewardTipShownAt = 0;
    bool bigRewardPending = false; // granted at the merge, shown when its page has closed

    COMPONENT(MergeBoxBoard, BaseAlert);
};

// The window's two faces, one a generation, told apart only by their kind (`Face::Kind()`), which is set as the
// window is made; each face has its template and its pictures to queue.
template <class Face>
class MergeBoxFace : public MergeBoxBoard {
protected:
    void OnCreate() override {
        kind = &Face::Kind();
        MergeBoxBoard::OnCreate();
    }
};

class MergeView final : public MergeBoxFace<MergeView> {
public:
    static void PreLoad(class ResQueue* queue);
    static const BoxBoardKind& Kind();

    COMPONENT(MergeView, MergeBoxFace<MergeView>);
};

class Merge2View final : public MergeBoxFace<Merge2View> {
public:
    static void PreLoad(class ResQueue* queue);
    static const BoxBoardKind& Kind();

    COMPONENT(Merge2View, MergeBoxFace<Merge2View>);
};

// The page of a new level: its picture and name pop in, a tap sends the picture up into the scene.
class MergeNewItem : public BaseAlert {
public:
    Ref<Image> newIcon;
    Ref<TextLabelEx> txtNewPageTile, txtNewPageTile2, txtNewPageContinue;
    Ref<Node> aniPos;
    Ref<Node> newPageEff; // the glow behind the picture, grown once the titles are in
    Ref<Node> tapToContinue;
    Ref<Animator> tapToContinueAnimator;
    Callback<> closeCallback;

    void SetData(const BoxBoardKind& kind, int level, std::string atlas, Callback<> onContinue);
    // The page's tap: it takes one only once the prompt to tap has come in.
    void OnClickNewPage();
    void OnCloseBtn() override;
    void OnEscape() override;

private:
    Routine PopIn();
    bool canClose = false;
    bool tapReady = false; // the prompt to tap has shown

    COMPONENT(MergeNewItem, BaseAlert);
};

// The bubble's window: confirm breaking it, or buy it for coins.
class MergeWindowView : public BaseAlert {
public:
    Ref<TextLabelEx> txtPaoInfo;
    Ref<Image> imgPaoIcon;
    Ref<Node> txtPaoBreakBtn, txtPaoReturnBtn, txtPaoBuyBtn;
    Ref<TextLabelEx> txtPaoBuyCost;

    void OpenGetPaoView(int num, Ref<MergeBoxBoard> board, int grid);
    // A board that is not one of the first two: its bubble's picture and price, what popping and buying do, and
    // whether its bubble is held while the window is open.
    struct Bubble {
        std::string atlas;
        int id = 0;
        std::string icon; // its picture in the atlas; without one, the picture named by its id
        int cost = 20;
        Callback<> popped;
        Callback<> bought;
        Callback<bool> held;
        // With too few coins the coin shop takes the board's place; as the shop closes this board's window
        // (`boardAlert`, loaded by `preLoad`) opens again with `reopenAnimation`.
        std::string (*boardAlert)() = nullptr;
        void (*preLoad)(ResQueue*) = nullptr;
        int reopenAnimation = 1;
    };
    void OpenGetPaoView(int num, Bubble bubble);
    void OnClickGetPao_break();
    void OnClickGetPao_buy();
    void OnCloseBtn() override;
    // Closes every window for the coin shop, and opens the board `boardKey` again as the shop closes; the home
    // screen shows before the windows close, or after when `homeFirst` is false.
    static void ShopForCoinsAndBack(bool homeFirst, std::string boardKey, void (*preLoad)(ResQueue*),
                                    int reopenAnimation);

private:
    void Show(int num, const std::string& atlas, const std::string& icon);
    void Release();

    Ref<MergeBoxBoard> board;
    int grid = -1;
    int costNum = 20;
    Bubble other;

    COMPONENT(MergeWindowView, BaseAlert);
};
