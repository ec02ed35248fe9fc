// The merge board without its views: cells and their saved tokens, the items stored on cells, moves, swaps and
// merges, covers and bubbles. Every board generation keeps its state here and draws it; nothing here knows of the
// engine, the tables or the clock, so a test can play a board by its rules alone.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "game/events/merge/core/MergeTraits.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MergeCore {

// How long a bubble lasts once it is released.
inline constexpr int64_t kBubbleSeconds = 5 * 60;
// No more bubbles are released once this many have been.
inline constexpr int kMaxBubblesReleased = 666665;

// A bubble's end as a cell token writes it: UTC ticks with bit 63 set as the local-time mark. A reader takes bits 0
// to 61 as the ticks.
constexpr int64_t EncodeBubbleEnd(DateTime utc) {
    return static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | (uint64_t{1} << 63));
}
constexpr DateTime DecodeBubbleEnd(int64_t end) {
    return DateTime(static_cast<int64_t>(static_cast<uint64_t>(end) & ((uint64_t{1} << 62) - 1)));
}

// A live bubble's count-down, as minutes and seconds of the time left: "04:59" just after its release, "00:00" in
// its last second.
std::string BubbleTimeText(DateTime endUtc, DateTime nowUtc);

// What a board needs to know of an item's table row.
struct ItemFacts {
    int type = 0;   // 1 main item, 2 coin, 3 props gift; the later boards have their own chains
    int level = 0;  // 1: the top of its chain, which never merges
    int bubble = 0; // percent chance that a merge making this item also releases a bubble copy
    int idx = 0;    // the item's step within its chain, where the table has one
    bool IsTop() const { return level == 1; }
};

// The board's view of its item table.
class ItemRows {
public:
    virtual ~ItemRows() = default;
    // False when the table has no row for `id`.
    virtual bool Find(int id, ItemFacts& facts) const = 0;
    // The click rewards an item receives when a merge makes it, on boards that take them from the row; ids the
    // player could not use are left out.
    virtual std::vector<int> ClickRewards(int id) const {
        (void)id;
        return {};
    }
};

// A cell token: id[_end[_cover]], "0" for an empty cell. It keeps the number of fields it was written with, so that
// a board saves its cells in the shape it read them.
struct CellToken {
    int id = 0;
    int64_t end = 0; // the bubble's end in the encoded form; see HasBubble
    int cover = 0;   // the third field, kept in step with the cell's cover
    int fields = 1;

    // A token that is not a number, or whose first two fields are not numbers, reads as an empty cell. Boards
    // without covers ignore a third field; a third field that is not a number reads as no cover.
    static CellToken Parse(std::string_view text, const MergeTraits& traits);
    static CellToken Item(int id) { return {.id = id}; }
    static CellToken Bubble(int id, DateTime endUtc) { return {.id = id, .end = EncodeBubbleEnd(endUtc), .fields = 2}; }
    std::string ToString() const;

    bool IsEmpty() const { return id < 1; }
    bool HasBubble(const MergeTraits& traits) const {
        return !IsEmpty() && fields >= 2 && !(traits.zeroEndMeansNoBubble && end == 0);
    }
    DateTime BubbleEnd() const { return DecodeBubbleEnd(end); }
};

struct Cell {
    CellToken token;
    int cover = 0;           // 0 free; 1 a merge onto the cell clears it; 2 a merge beside it thins it to 1
    std::vector<int> stored; // reward items waiting for a free cell, in release order
    std::vector<int> top;    // the rewards a top item gives out one tap at a time
    bool underCloud = false; // hidden: no drag from it, no drop onto it, no merge beside it wears its cover
};

// What a drag did.
enum class DropResult {
    Refused,   // the item goes back to its cell
    Moved,     // onto an empty cell
    Swapped,   // two different items, or an item and a bubble, changed places
    Exchanged, // two equal top items changed places
    Merged,
};

struct MergeOutcome {
    DropResult result = DropResult::Refused;
    int newId = 0;                   // of a merge
    std::vector<int> coversWornAway; // cells that lost a cover layer, the merged cell first
};

class Board {
public:
    // `width` is the cells in a row, where a board's stage sets its own (0: the traits' width).
    Board(const MergeTraits& traits, const ItemRows& rows, int cells, int width = 0);

    // Rebuilds the cells from the saved cell string and stored-items string. A bubble whose end has passed becomes
    // the bubble leftover; the live ones are counted. An id without a row reads as an empty cell; a stored-items
    // entry that is malformed, names no cell or an empty cell is skipped, and so is a stored id without a row.
    void Load(std::string_view cells, std::string_view storedItems, DateTime nowUtc);
    // A new board from its start map, one item (0 for none) and cover per cell: on a board with covers each cell
    // gets the three-field token item_0_cover, so that its cover is saved.
    struct StartCell {
        int item = 0;
        int cover = 0;
    };
    void LayOut(std::span<const StartCell> start);
    // A new board from a start map that may leave cells out (those stay plainly empty, "0"), read back at once with
    // the saved stored items, as a board just loaded.
    void LayOutMap(std::span<const std::optional<StartCell>> start, std::string_view storedItems, DateTime nowUtc);
    // One cell of a start map, laid as LayOut lays it; an id without a row lays an empty cell.
    void Lay(int grid, StartCell start);
    // The cell tokens in cell order joined by "|".
    std::string SaveCells() const;
    // The stored-items entries grid_a,b+c,d: those of the cells holding stored items in release order, then those
    // of the cells holding only top rewards, joined by "|".
    std::string SaveStoredItems() const;

    const MergeTraits& Traits() const { return traits; }
    int Size() const { return static_cast<int>(cells.size()); }
    int Width() const { return width; }
    const Cell& At(int grid) const { return cells.at(grid); }
    Cell& At(int grid) { return cells.at(grid); }
    // The row of the cell's item; none for an empty cell or an id without a row.
    std::optional<ItemFacts> Facts(int grid) const;
    std::optional<ItemFacts> FactsOf(int id) const;
    bool InBubble(int grid) const { return At(grid).token.HasBubble(traits); }

    // Cells with no item; `uncoveredOnly` leaves out covered ones (gift items, rewards and bubbles need those).
    std::vector<int> EmptyCells(bool uncoveredOnly) const;
    // Cells without a cover, empty or not.
    int UncoveredCount() const;

    // Whether a drag may start on the cell: it holds an item that moves, no cover and no cloud.
    bool CanDrag(int grid) const;
    // Whether a drop of `current` on `target` would merge.
    bool WouldMerge(int current, int target) const;
    // Whether a drop is taken: not onto itself, a cloud or an item that stays where it lies; while the first
    // tutorial runs only onto its cells; onto a cover of 1 only when it merges, onto a thicker one never.
    bool AcceptsDrop(int current, int target, bool guideRunning) const;
    // Moves, swaps or merges the dragged cell's item onto the target, with everything that travels with it: the
    // bubble, the stored items and the top rewards, and the board's lists of who holds them. A merge gives id + 1
    // and wears covers away. Refused when AcceptsDrop is false. The frame may follow the item, but nothing stays
    // selected: the next tap on the target only selects it.
    MergeOutcome ChangeTwoItem(int current, int target, bool guideRunning = false);

    // Tap selection: true on the second tap of the selected cell, which then acts.
    bool SaveSelectItem(int grid);
    int Selected() const { return selected; }
    void ClearSelection() { selected = -1; }

    // Bubbles. A released bubble counts as live once its flight lands.
    void BubbleLanded() { ++liveBubbles; }
    // It ran out or was broken: the cell holds the bubble leftover.
    void EndBubble(int grid);
    // It was bought or opened by an advert: the same item, free.
    void FreeBubble(int grid);
    int LiveBubbles() const { return liveBubbles; }

    // The orthogonal neighbours of a cell that was merged onto or dug empty lose a layer of a thick cover (an item
    // that stays where it lies loses both); a single layer stays. The cells that lost one, in the order left,
    // right, below, above.
    std::vector<int> WearNeighbours(int grid);

    // The top `lines` rows leave the board and every other row moves up by as many; the rows that come in at the
    // bottom are empty for the caller to lay. The holders of stored items follow their cells, the ones that left
    // drop out, and a live bubble that left no longer counts. Returns the cells that left, top row first, with
    // what they hold.
    std::vector<Cell> ScrollUp(int lines);

    // A cloud laid over the cell, or lifted off it. Loading a board lifts every cloud.
    void SetUnderCloud(int grid, bool under) { At(grid).underCloud = under; }

    // Emptying a cell by a tap (a collected coin, an opened gift, a spent top item) or into a store; a bubble taken
    // off stops counting as live.
    void Clear(int grid);
    // Puts an item on an empty cell, as a drop or a flown reward does. On a covered cell the token keeps the cover
    // field, so that the cover is still there when the board is read back.
    void Place(int grid, int id) { Place(grid, CellToken::Item(id)); }
    void Place(int grid, CellToken token);

    // The item a popped or expired bubble leaves. The boards whose leftover is their chain's first coin set it
    // from their table.
    int bubbleLeftover = 0;

    // Runs after every merge with the merged cell and the new id: the handbook and stage progress of the later
    // boards hang here.
    Callback<int, int> onMerged;

    // Drops the holders of stored items that name no cell or a cell holding none; true when it dropped any, so the
    // caller saves the list.
    bool PruneStoredHolders();

    // Items whose step in their chain (`ItemFacts::idx`) is this or more do not merge on this board: two of them
    // dropped on each other change places as top items do. A staged board bounds its chain by the next stage.
    int mergeCap = std::numeric_limits<int>::max();

    // Top rewards that a new top main item receives.
    std::vector<int> maxClickRewards;
    // The cells whose items hold stored items, in release order, and those holding top rewards.
    std::vector<int> mergeSaveItems;
    std::vector<int> mergeSaveMaxItems;

private:
    void Adopt(Cell& cell, CellToken token);
    void SetCover(int grid, int cover);
    void WearCovers(int target, std::vector<int>& worn);
    void JoinStoredItems(int current, int target, int newId);

    const MergeTraits& traits;
    const ItemRows& rows;
    std::vector<Cell> cells;
    int width = 0;
    int selected = -1;
    int liveBubbles = 0;
};

}
