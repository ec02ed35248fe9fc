// The order board: a window over home with the customers' order bar, the stage the smiles fill, the energy and the
// coins above a board of six by six cells. A second tap on a generator spends one energy for a food, equal foods
// dragged together make the next of their chain, and a ready order's serve button takes its foods off the board for
// smiles and coins. The rules are `MergeOrder::OrderBoard` (Merge6Board.h), which decides and saves; this window draws
// what it decided and flies what arrives. Merge6View.cpp: opening, the frame, energy, stages, pass entry and closing;
// Merge6ViewCells.cpp: the cells, taps, drags and flights; Merge6ViewOrders.cpp: the order bar and serving.
#pragma once

#include "engine/scene/Routine.h"
#include "game/events/merge/MergeBoardView.h"
#include "game/events/merge/MergeBoardWindow.h"
#include "game/events/merge/MergeInLight.h"
#include "game/events/merge/core/MergeRewards.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/events/merge/gen6/Merge6Cell.h"
#include "game/player/ActivityData.h"

#include <array>
#include <memory>
#include <optional>

class CoinBar;
class Image;
class Merge6CriticalTextPop;
class Merge6GuideAlert;
class Merge6GridBgCell;
class Merge6StageShow;
class Merge6View;
class ObjectPool;
class Skeleton;
class ResQueue;
class TextLabelEx;
class Text_TimeCountdown;
class TxtContentTip;

// One customer's order in the bar: who asks, for up to three foods (each ticked once the board holds it), what
// serving pays, and the serve and refresh buttons.
class Merge6Order final : public Component {
public:
    static constexpr int MaxNeedItemSlotCount = 3;

    // --- Linked in the template. ---
    Ref<Node> _plateRoot;
    Ref<Skeleton> _characterSkeleton; // the customer: "appear", "idle", "complete", "happy" and "disappear"
    // The eight customers' figures; the shown one becomes a copy of the order's.
    std::array<Ref<Skeleton>, MergeOrder::kCharacterCount> _characterSkeletonDataAssets;
    // Where each figure stands on the plate, by its id: every figure's art sits off its origin by its own amount.
    static constexpr std::array<float, MergeOrder::kCharacterCount> _characterXPos = {16.4f, 18, 14, 0, 49, 36, 30, 41};
    static constexpr std::array<float, MergeOrder::kCharacterCount> _characterYPos = {-36,  -61,  -95, -28,
                                                                                      -106, -106, -88, -103};
    Ref<Node> _foodItemsLayoutGroup; // the row of wanted foods
    std::array<Ref<Image>, MaxNeedItemSlotCount> _foodItemSlots;
    std::array<Ref<Node>, MaxNeedItemSlotCount> _foodChecks;
    Ref<TextLabelEx> _smileCountText;
    Ref<TextLabelEx> _coinCountText;
    Ref<Node> _serveBtn;
    Ref<Node> _refreshBtn;
    Ref<Node> _readyGlow;

    // Shows the order of `slot`, its needs ticked by `satisfied`; `ready` lights the serve button.
    void Show(Merge6View& owner, int slot, const std::vector<int>& needs, const std::vector<bool>& satisfied,
              MergeOrder::OrderRewards rewards, int character, bool canRefresh);
    void OnClickServe();
    void OnClickRefresh();
    // A tap on a wanted food shows where it comes from.
    void OnClickFood1() { OnClickFood(0); }
    void OnClickFood2() { OnClickFood(1); }
    void OnClickFood3() { OnClickFood(2); }
    void OnClickFood(int index);
    bool Ready() const { return _wasAllNeedsSatisfied; }
    // Served: the button goes until the slot shows its next order, which celebrates anew when it is ready.
    void HideServeButton();
    // The served order's light fades out.
    void PlayRotateFxDisappear();
    // The next order shown here is a new customer's, who comes in, though it be the same order and figure again.
    void ComeAnew() {
        shownCharacter = -1;
        shownNeeds.clear();
    }
    // The customer leaves when served: "disappear" once, then hidden, the plate shrinking after it. Returns its
    // seconds.
    float PlayCharacterDisappearAnim();
    static constexpr float CharacterCompleteToHappyMixDuration = 0.2f;
    int Slot() const { return slot; }
    // Where a served food flies: the first of the foods shown that is that item, or the order itself.
    Ref<Node> GetFoodItem(int itemId) const;

private:
    void StartBreath();
    void StopBreath();
    void ApplyCharacter(int character);
    void ShowReadyGlow();
    void HideReadyGlow();
    std::optional<float> glowAlpha; // the light's own opacity, which it fades in to

    Ref<Merge6View> owner;
    int slot = -1;
    std::vector<int> needs;
    bool _wasAllNeedsSatisfied = false;
    std::optional<Color> breathColor; // the serve button's own colour, which the breath returns to
    // The order the customer came in with: another one enters anew.
    int shownCharacter = -1;
    std::vector<int> shownNeeds;
    RoutineHandle _characterAppearRoutine;

    void PlayCharacterAppear(bool ready);
    Routine CharacterAppear(bool ready);
    void PlayOrderCompleteAnim();
    void PlayCharacterIdle();

    COMPONENT(Merge6Order, Component);
};

// The bubbles' tips, how to play and closing are the boards' shared window's (`MergeBoardWindow.h`), with this
// board's row and hooks.
class Merge6View final : public MergeBoardWindow<Merge6View>, public MergeBoardView<Merge6View, Merge6Item> {
public:
    // The top and bottom rows' places on the screen as it stands, and the banner hidden where the board keeps none.
    void LayOutForScreen();
    static const MergeWindowRow kRow;

    // --- Linked in the template. ---
    Ref<Node> topContent;
    Ref<Node> bottomContent;  // the advert button, kept above the banner
    Ref<Node> boardContainer; // the board with its tiles, which the first guide lifts
    Ref<Node> orderBar;       // the counter, which the first guide lifts
    Ref<Node> gridRoot;       // the cells, in board order
    Ref<Node> gridBgRoot;     // the chequered tiles under them
    Ref<Node> dragRoot;
    Ref<Node> flyRoot;
    Ref<Node> side; // the selection frame
    Ref<Node> hand;
    Ref<Node> closeBtn;
    Ref<TextLabelEx> energyNum;
    Ref<Text_TimeCountdown> energyTime;
    Ref<Node> energyFinished; // in the count-down's place once the run has ended
    Ref<Node> energyIcon;
    Ref<CoinBar> coinBar;
    Ref<Merge6StageShow> stageShow;
    Ref<Node> stageIcon; // where a serve's smiles fly
    Ref<Node> passEntryBtn;
    Ref<Node> passEntryIcon, passEntryEffect; // the entry's picture, and its animated look on a strong device
    Ref<TextLabelEx> passNumText;
    Ref<Node> passRedPoint;
    Ref<TxtContentTip> finishTips;
    Ref<Merge6CriticalTextPop> critTextPop;
    // One a saved order: place i always shows order i, however the bar is sorted.
    std::vector<Ref<Merge6Order>> orderSlots;
    Ref<Node> adBtn, adBtnGray, adTip; // two energy for an advert
    Ref<ObjectPool> coverBreakPool, halfCoverBreakPool, createLightPool, coinPool, smilePool, inLightPool;
    MergeInLight inLight; // the cell a dragged item would merge onto

    // --- State. ---
    std::vector<Ref<Merge6GridBgCell>> gridBgCells; // the tiles under them
    std::unique_ptr<MergeOrder::OrderBoard> board;
    ActivityInfo activityInfo;
    // Live bubbles on the board, raised and lowered by the cells.
    int HadBubbleNum = 0;
    bool IsItemCanChange = true;
    bool isPlayingAnim = false; // a serve's flights are under way
    int servingSlot = -1;       // the order whose serve plays, whose place waits for its customer to leave
    Ref<Merge6GuideAlert> GuideView;
    bool isClaimingLastStageReward = false;
    bool IsShowingGeneratorBackLight = false; // a generator's back light is on until the next touch
    // The order count before the last serve, while the pass guide waits for the serve's presentation; -1 for none.
    int pendingPassGuidePrevOrderTimes = -1;
    bool serveCharacterAnimEndedForPassGuide = false;
    // The first opening's serve completes the pass's first level: its guide follows the first guide's end.
    bool passGuideAfterFirstGuide = false;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Merge6; }
    bool useGM() const override { return true; }
    std::string AtlasName() const;
    static const Merge6ItemVo* ItemRow(int id);

    // --- What the cells ask of the window. ---
    MergeCore::Board& Board() const { return board->Board(); }
    MergeOrder::OrderBoard& BubbleRules() const { return *board; }
    Ref<Merge6Item> GetBoardItemByIndex(int index);
    bool IsPlayable() const;
    bool GuideRunning() const;
    void ChangeTwoItem(int current, int target);
    void OnCellTap(int grid);
    // A bubble ran out in its cell, which shows the first coin: the board leaves it there and saves, and a tip open
    // for that cell closes.
    void EndBubble(int grid);
    void OnClickCloseGetTipUpdate(int grid);

    // Writes the board string; with the order check it also looks at the orders again.
    void SaveItem(bool checkOrders);
    void OnBubbleGone(int grid, MergeBubbleGone how);
    // The advert button: two energy a watch, up to the day's cap.
    void RefreshAdBtn();
    void OnClickAdBtn();
    static void OnLookAdEnd(bool isSuccess);
    void OnClickGrayAdBtn();
    void Redraw(int grid);
    void RedrawAll();
    // A generator that a serve's stage set on the board shows once its flight from the stage's box lands there; one
    // whose box never showed it shows when that box has gone.
    std::vector<int> generatorsToShow;
    bool TakeGeneratorToShow(int grid);
    void ShowGeneratorsLeft();

    // --- Generators, energy and coins. ---
    void OnClickGenerator(int grid);
    // The second tap on a top food with click rewards waiting: the next flies onto a free cell.
    void ClickOnMaxItem(int grid);
    void OpenGetBoxTips();
    void RefreshEnergy();
    // Each showing of the board (its opening, its return from the help) first counts the units due while it was
    // away, then draws the bar: time spent hidden is neither lost nor counted twice.
    void ShowEnergyBar();
    void OnShownAgain() { ShowEnergyBar(); }
    void OnRefreshCoin();

    // --- Orders. ---
    void RefreshOrders();
    // The orders on show, by index, as the bar stands them from the left.
    std::vector<int> OrdersLeftToRight() const;
    void OnClickServeBtn(int slot);
    void OnOrderRefresh(int slot);
    // The paid refresh of a stuck order: coins or an advert.
    void OpenRefreshOrderWindow(int slot);
    // The refresh window's purchase: paid and refreshed in one save, the payment given back when the order cannot
    // change; the bar is drawn again.
    bool PayForOrderRefresh(int slot, MergeOrder::RefreshPayMode payMode);

    // --- Stages and the pass. ---
    void InitProgress();
    // The stage display and the pass entry show the record again, after the console changed it.
    void RefreshStageProgressFromData();
    void RefreshPassEntryFromData();
    void OnRefreshPassState();
    // The entry as the window opens: its animated look only where the device is strong enough for it.
    void InitPassUI();
    void OnClickPassEntryBtn();
    // The pass window; for the pass guide its first free reward is handed to the guide once the list stands.
    void ShowMergePassAlert(bool isAutoPop, bool forPassGuide);
    // The energy the pass just paid flies from the entry into the energy bar.
    void FlyPassEnergy(int collected);
    // The pass guide after a serve waits for both the served customer and the stage display.
    void OnServeOrderCharacterAnimEndedForPassGuide();
    void TryFlushPendingMergePassGuideAfterServe();
    bool TryTriggerMergePassGuideIfNeeded(int prevOrderTimes);
    void OnClickStageBtn();

    // --- Guides. ---
    void ShowGuide();
    void FinishGuide();
    bool GuideAllowsFoodTap() const;
    void OnOrderFoodTapped();
    // The guide window at its step of the first opening.
    bool GuideAt(int step) const;
    void OnShowMergePathGuide();
    // A lucky tap's coin, or a merge's first reward, shows once how a coin is collected.
    void ShowRewardGuide(int grid);
    void OpenGuideWindow(Callback<> refused, Callback<Ref<Merge6GuideAlert>> show);
    void OpenLaterGuide(Callback<Ref<Merge6GuideAlert>> show);
    // The coin guide's tap on the player's behalf: the coin is selected as by a first tap.
    void SelectForGuide(int grid);

    // --- Closing: the boxes left are the energy; the last stage's box opens over home. ---
    int BoxesLeft() const;
    bool ClaimingReward() const { return isClaimingLastStageReward; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void BuildCells();
    void LoadEffects();
    void AddUnloadPreload();
    void ShowIdleHint();
    void AfterBoardChange(bool checkOrders);
    // An item arrives in its cell from a world point on an arc; a lucky food breaks out of a gift box.
    void CreateReward(int grid, Vec3 from, float jumpHeight, bool isBubble = false, Callback<> landed = {});
    Routine PlayServe(int slot, MergeOrder::OrderBoard::Served served, std::vector<Vec3> from);
    void SyncEndedUi(bool forceHideFinishTip);
    void OnGeneratorBackLight(bool on, int generatorId);
    void OnLastStageClaimFailed();
    // The pass guide's start: its bit set, the board held for 0.2 s, then the guide window on the pass entry.
    void TryShowMergePassGuide();
    // A pass guide held back by the first guide starts once the board is the top window again.
    void TryStartWaitingPassGuide();
    void GuideRefused();
    // Each wanted item a shown order can take carries a check; the tiles under the items a ready order needs light.
    // With `tilesOnly` the checks of the items on the board are left as they are.
    void RefreshMergeIconOrderHints(const std::vector<int>& shownSlots, bool tilesOnly = false);
    Ref<Node> FirstOrderNode() const;
    void UpdateAdTip(float dt);
    void OnItemChange();
    // The order board's says in the log as it hides the banner, or keeps it.
    void HideBanner();

    // The bar's display from the left, by order index, and the needs' flags it was last sorted by: it sorts again
    // only when a flag has changed, and an order moves with its customer, who does not come in again.
    std::vector<int> barDisplay;
    std::vector<std::vector<bool>> barSortFlags;
    bool endedSample = false;
    bool endedPollReady = false;
    int64_t shownEnergyEnd = 0;

    COMPONENT(Merge6View, MergeBoardWindow<Merge6View>);
};

extern template class MergeBoardWindow<Merge6View>;
