// The order merge board's own rules, over the board core, its order bar and the event's record: generators that
// spend energy for food (a lucky tap gives a better food and a coin), merges with their rewards and bubbles, the
// queued items, coins, what the board's items can serve, the rescue and dead-lock refresh orders, and serving. Every
// rule that grants or spends saves with it in the same frame; the window only draws and flies what was decided here.
#pragma once

#include "engine/core/DateTime.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeRewards.h"
#include "game/events/merge/gen6/Merge6OrderBar.h"

#include <optional>
#include <vector>

struct Merge6Data;

namespace MergeOrder {

inline constexpr int kGridWidth = 6;
inline constexpr int kGridHeight = 6;
inline constexpr int kGridCount = kGridWidth * kGridHeight;
// The customer characters the bar hands out.
inline constexpr int kCharacterCount = 8;
inline constexpr int kDeadlockOrderRefreshGoldCost = 100;
// A generator tap's food and coin, and every other flight onto the board, jump this high.
inline constexpr float kSpawnJumpHeight = 200;

enum ItemType : int { kNone = 0, kGenerator = 1, kCoin = 2, kFood1 = 3, kFood4 = 6, kReward = 9 };
constexpr bool IsFoodType(int type) { return type >= kFood1 && type <= kFood4; }

// The guides, by the bit of the event's guide state each sets as it starts.
enum class GuideType : int { NormalGuide = 1, CritCoinGuide = 2, MergePassGuide = 3 };
bool IsGuideShown(GuideType type);
void SetGuideShown(GuideType type);

enum class RefreshPayMode : int { Gold = 0, Ad = 1 };

// Whether the serve that started from `previousOrderTimes` served orders has just completed the pass's first
// level for the first time, and the pass guide has not been shown: then the guide points at the pass.
bool ShouldTriggerMergePassGuide(int previousOrderTimes);

// The item table as the core reads it: generators never merge, and a made item takes its own row's click rewards.
class Merge6Rows final : public MergeCore::ItemRows {
public:
    bool Find(int id, MergeCore::ItemFacts& facts) const override;
    std::vector<int> ClickRewards(int id) const override;
};

// The food a generator's tap makes: its first food, or with its second or third food met a better one at 10
// percent (8 and 2 with both met). The first guide and a missing generator always give 101.
int GetGenerateFoodId(int generator, bool firstGuide, const Merge6Data& data, MergeCore::RandomSource& random);
// 0 for a chain's first food, 1 and 2 for the better ones.
constexpr int CritLevel(int food, int generator) { return food - generator * 100 - 1; }

class OrderBoard;

// What the board points at after three idle seconds, the first that applies: the serve button of the leftmost ready
// order; a pair to merge (one half covered if any is; never items an order wants); a top coin to collect; a
// generator, while there is energy, room and no queue; the refresh button of the leftmost refreshable order.
struct IdleHint {
    enum Kind { None, Serve, Merge, Coin, Generator, Refresh } kind = None;
    int slot = -1;                    // Serve, Refresh
    std::pair<int, int> pair{-1, -1}; // Merge: source and target
    int cell = -1;                    // Coin, Generator
};
IdleHint ChooseIdleHint(const OrderBoard& board, const std::vector<int>& slotsLeftToRight,
                        MergeCore::RandomSource& random);

class OrderBoard {
public:
    OrderBoard();
    // The core board holds on to this board's item rows.
    OrderBoard(const OrderBoard&) = delete;
    OrderBoard& operator=(const OrderBoard&) = delete;

    MergeCore::Board& Board() { return board; }
    const MergeCore::Board& Board() const { return board; }
    OrderBar& Bar() { return bar; }
    const OrderBar& Bar() const { return bar; }

    // The board from the record, or a new run's board from the map table; the generators on it met, saved at
    // once, its queued items read, its orders restored or drawn. The first guide's flag must already be decided:
    // it shows the bar with only its first order.
    void Build(DateTime nowUtc, bool firstGuide, MergeCore::RandomSource& random);
    void SaveItem();
    void SaveSaveID();

    // A tap on a selected generator.
    enum class Tap { NoEnergy, EventOver, BoardFull, Waiting, Produced };
    struct Produced {
        Tap result = Tap::NoEnergy;
        int cell = -1;
        int food = 0;
        int crit = 0;
        int coinCell = -1; // a lucky tap's coin, when a cell was left for it
        int coinId = 0;
        bool coinGuide = false; // the first lucky tap: the coin guide waits for the text and the coin
    };
    Produced OnClickGenerator(int generatorGrid, bool eventEnded, bool firstGuide, MergeCore::RandomSource& random,
                              int forcedItem = 0);

    // A drop of one cell's item on another: a move, a swap or a merge with its rewards and bubble.
    struct Merged {
        MergeCore::MergeOutcome outcome;
        MergeCore::RewardPlan rewards;
        bool rewarded = false; // rewards or a bubble flew: the light at the merged cell
        int idx = 0;           // the made item's step in its chain, for the merge sound
        bool food = false;
    };
    Merged ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random, bool guide);

    // The next queued item to a free uncovered cell, every fifth frame.
    std::optional<MergeCore::Release> FlySaveItems(MergeCore::RandomSource& random);
    // A top item's next click reward, to any free cell.
    MergeCore::TopRelease ClickOnMaxItem(int grid, MergeCore::RandomSource& random);
    // The second tap on a coin: its row's reward granted, the cell emptied, in one save. Empty when it is no coin.
    std::optional<RewardConfigSet> CollectCoin(int grid);

    // A bubble freed (bought in the bubble window or by an advert) or ended into the first coin, each in its save.
    void FreeBubble(int grid);
    void EndBubble(int grid);

    // What the board's items can serve: the ids of the uncovered items that are no bubble, in board order.
    std::vector<int> UsableIds() const;
    // Slots that take part: all of them, or only the first while the first guide holds the bar.
    bool SlotShown(int slot) const { return slot >= 0 && slot < bar.Count() && (!guideFocus || slot == 0); }
    std::vector<bool> Satisfaction(int slot) const;
    bool Ready(int slot) const { return AllNeedsSatisfied(Satisfaction(slot)); }
    bool HasAnySubmittableOrder() const;
    bool HasAnyMergeablePairOnBoard() const;
    int CountEmptyBoardCells() const;
    bool IsDeadLocked() const;
    std::vector<int> CollectRescueOrderCandidateCells() const;

    // After a saved board change: the dead-lock mode brought up to date and, outside it, a rescue order added when
    // at most two cells are free and nothing can be served or merged. Nothing during the first guide.
    struct OrdersRefreshed {
        bool rescueAdded = false;
        bool deadlockEntered = false;
        bool deadlockLeft = false;
    };
    OrdersRefreshed RefreshOrders(bool firstGuide, MergeCore::RandomSource& random);
    void UpdateDeadlockRefreshModeState(bool firstGuide, OrdersRefreshed& refreshed);
    bool TrySpawnBoardGeneratedRescueOrder(bool firstGuide, MergeCore::RandomSource& random);
    // Needs from up to three of the given cells' foods, drawn; or one second or third food of a generator met,
    // other than the slot's present needs.
    std::optional<std::vector<int>> TryBuildRescueStyleExtraOrderNeedIds(std::vector<int> candidates,
                                                                         MergeCore::RandomSource& random) const;
    std::optional<std::vector<int>> TryBuildDeadlockRefreshFallbackNeedIds(int slot,
                                                                           MergeCore::RandomSource& random) const;

    // The refresh button of a slot: the free refresh of a dead-lock used at once, else the paid window opens.
    enum class RefreshPress { Ignored, Refreshed, FreeFailed, OpenPayWindow };
    RefreshPress OnOrderRefreshClicked(int slot, bool firstGuide, MergeCore::RandomSource& random);
    // The window's purchase: 100 coins (given back when the refresh fails) or a watched advert.
    bool TryApplyDeadlockOrderRefreshPaymentAndExecute(int slot, RefreshPayMode payMode, bool firstGuide,
                                                       MergeCore::RandomSource& random);
    bool TryExecuteDeadlockOrderRefreshCore(int slot, bool firstGuide, MergeCore::RandomSource& random);

    // The serve button of a ready order: its items taken off the board (one queued item of each taken cell drops
    // onto the board, carrying the rest of its queue), its smiles and coins paid, the order replaced, the pass
    // counted, all saved before it returns.
    enum class Serve { NotReady, Mismatch, NoRoom, Served };
    struct Served {
        Serve result = Serve::NotReady;
        std::vector<int> consumed; // the cells taken, in need order
        std::vector<int> needIds;
        std::vector<MergeCore::Release> released;
        OrderRewards rewards;
        int preStage = 1, preProgress = 0;
        bool lastStageCompleted = false;
        int previousOrderTimes = 0;
        int passLevelCompleted = 0;      // the pass level this serve completed, 0 for none
        bool replaced = false;           // a fresh order was drawn, or a rescue order left
        std::vector<int> generatorCells; // where a completed stage put its generator
    };
    Served OnClickServeBtn(int slot, MergeCore::RandomSource& random);
    std::optional<std::vector<int>> TryCollectBoardCellsForServeOrder(const std::vector<int>& needs) const;
    bool HasEnoughEmptySlotsForServeSaveItems(const std::vector<int>& consumed) const;

    // Whether a cell's item is one that a shown order wants and the board can give: its check mark.
    bool CellShowsOrderCheck(int grid) const;

    // While the first guide runs the bar shows only its first order.
    bool guideFocus = false;
    // Live bubbles allowed at once: the event row's Parameter.
    int bubbleMax = 0;

private:
    void Discover(int id);
    // Takes the cells that the saved board holds otherwise than this one (a stage's generator); returns them.
    std::vector<int> AdoptSavedCells();
    bool SetAllPersistedMerge6OrdersCanRefresh();
    std::optional<MergeCore::Release> ReleaseOneForServe(int source, MergeCore::RandomSource& random);

    Merge6Rows rows;
    MergeCore::Board board;
    OrderBar bar;
};

}
