// The digging board's own rules, over the board core and the event's record: the board built from the site map at
// its depth or from its saved strings, merges with their rewards, bubbles and new levels, a dig with its outputs
// and the covers it breaks, the scroll of two lines once the top six hold no mine, the storage that takes what
// leaves the board, gems that fill the stages and what a second tap does by item kind. Every rule that grants or
// spends saves with it in the same frame; the window only draws and flies what was decided here.
#pragma once

#include "engine/core/DateTime.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/core/MergeAutoMerge.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeRewards.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MergeDig {

inline constexpr int kGridWidth = 6;
inline constexpr int kGridHeight = 7;
inline constexpr int kGridCount = kGridWidth * kGridHeight;
// The site map repeats its rows from this id on, without end.
inline constexpr int kMapLoopStartId = 601;
// Once the top six lines hold no mine, a dig scrolls the board up by two.
inline constexpr int kLinesToKeepMined = 6;
inline constexpr int kScrollLines = 2;
// The deepest the site goes, in lines dug away: its depth in metres and its cells' places on the map still fit in an
// int there. Only the console reaches it; a dig there lays the site's next lines and keeps the depth.
inline constexpr int kDeepestDepth = std::numeric_limits<int>::max() / 100 - kGridHeight;
// Depths in metres whose passing is celebrated.
inline constexpr std::array<int, 5> kDepthStages = {1000, 2000, 4000, 6000, 10000};
// The depth from which a first event's player gets the automatic merge's button.
inline constexpr int kAutoMergeDepth = 2000;
// Pieces a gem breaks into, by its grade 1 to 4; 3 for any other.
inline constexpr std::array<int, 4> kGemPieces = {3, 5, 7, 9};

enum ItemType : int {
    kMain = 1,
    kCoin = 2,
    kBox = 3,
    kRedGem = 4,
    kBlueGem = 5,
    kMine = 6,
    kBoxMine = 7,
    kRedGemMine = 8,
    kBlueGemMine = 9,
};
constexpr bool IsMineType(int type) { return type > 5; }
constexpr bool IsGemType(int type) { return type == kRedGem || type == kBlueGem; }

// A mine's id above 100 carries its hit points left in its last digit and its full hit points in its tens digit.
constexpr int MineHp(int id) { return id >= 101 ? id % 10 : 0; }
constexpr int MineMaxHp(int id) { return id >= 101 ? id / 10 % 10 : 0; }
// The id a mine leaves after one hit: one point less, or 0 (an empty cell) at its last point or without points.
constexpr int AfterHit(int id) { return id >= 101 && MineHp(id) >= 2 ? id - 1 : 0; }

// The site map's row of site cell n (row by row, six a line) in a table of `rows` rows: the first rows once, then
// the tail from 601 on again and again; a table of 600 rows or fewer repeats its last row.
int GetMergeMapConfigId(int n, int rows);
// One output of a mine whose output is `base`, for a roll from 0 to 99: a gem or a first level's output as it is;
// at level 2 one better at 20 percent; above, one better at 8 and two better at 4 percent.
int GetMineOutputID(int base, bool gem, int showLevel, int roll);
// The milestone reached at `metres`: the highest stage at or below it, -1 below the first.
int GetDepthStageIndex(int metres);
// Whether a scroll between two shown depths (in hundreds of metres) passes a milestone.
bool CanShowDepthNotice(int oldDepth, int newDepth);

// The item table as the core reads it: a top item's click rewards from its own row, a box mine of card packs only
// while the album shows and its season runs.
class Merge5Rows final : public MergeCore::ItemRows {
public:
    bool Find(int id, MergeCore::ItemFacts& facts) const override;
    std::vector<int> ClickRewards(int id) const override;
};

// The storage beside the board: the items that found no place, the lowest `RepositoryPriority` first.
class Storage {
public:
    // From the saved string, in its saved order; pieces that are not numbers are dropped.
    void Load(std::string_view saved);
    std::string SaveText() const;
    void Save();
    // The first item, or -1 when there is none; saved.
    int PopOneItem();
    void PushOneItem(int id, bool save);
    // A cell's item with what it holds: its stored items, its top rewards, then the item itself (a live bubble
    // as the first coin).
    void PushOneItem(const MergeCore::Cell& cell, bool bubble, bool save);
    const std::vector<int>& ItemIds() const { return ids; }
    // The console's checks: whether the saved string is the list, and the saved string itself.
    void DebugCheckIsSame() const;
    static void PrintRepositoryID();
    int Count() const { return static_cast<int>(ids.size()); }

private:
    void SortItems();
    std::vector<int> ids;
};

// The idle hint, in this order: a top item to tap (a main item with top rewards, then a gem, a box, a coin); a pair
// of main items to nudge together, one of them half covered if any is; the storage when a cell is free for it; else
// the mines to dig.
struct IdleHint {
    int tap = -1;
    std::pair<int, int> pair{-1, -1};
    bool storage = false;
    std::vector<int> mines;
};
IdleHint ChooseIdleHint(const MergeCore::Board& board, int storedItems, MergeCore::RandomSource& random);

// The automatic merge pairs main items first, then blue gems, red gems, boxes and coins; mines never take part. Two
// equal items pair as they stand in that order: the free one flies onto its neighbour in the list.
int DigAutoMergePriority(int type);
bool DigAutoMergeTakesPart(int type);
inline constexpr MergeCore::AutoMergeOrder kDigAutoMerge{&DigAutoMergePriority, &DigAutoMergeTakesPart, false};

// The top-item tutorials still to come, which a merge ending a chain opens.
struct TopGuidesDue {
    bool main = false;      // a top main item
    bool gem = false;       // a top gem
    bool coinOrBox = false; // a top coin or box
};

// How the first tutorial stands as a dig begins.
enum class DigGuide { None, Running };

class Dig {
public:
    Dig();

    MergeCore::Board& Board() { return board; }
    const MergeCore::Board& Board() const { return board; }
    Storage& Repository() { return storage; }
    const Storage& Repository() const { return storage; }

    // The board from the record, a fresh one from the site map at the saved depth; saved at once, so that bubbles
    // that ran out are saved as coins.
    void Build(DateTime nowUtc);
    void SaveItem();
    void SaveSaveID();

    // A drop of one cell's item on another, with all a merge sets going.
    struct Merged {
        MergeCore::MergeOutcome outcome;
        MergeCore::RewardPlan rewards;
        bool rewarded = false;      // a main item with rewards or a bubble chance: the flash and the spill
        bool newLevel = false;      // the main chain reached a new level: the pass lights it
        int previousLevel = 0;      // the main chain's level before the merge
        bool topItem = false;       // the made item tops its chain
        bool newInHandbook = false; // the made item was never met before: a copy flies to the handbook
        int type = 0;
    };
    Merged ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random,
                         bool guideRunning = false);

    // A tap on a mine: a shovel spent, one hit, the outputs thrown and, once the top six lines hold no mine, two
    // lines scrolled into the storage and two new ones laid. Everything is saved before it returns.
    enum class DigResult { Dug, NoShovel, EventOver, NotAMine };
    struct DugMine {
        DigResult result = DigResult::NotAMine;
        bool emptied = false;                     // the hit took the mine's last point: its cell is free
        std::vector<int> coversWorn;              // neighbours that lost layers, for the break half a second on
        std::vector<std::pair<int, int>> outputs; // cell and id, in the order thrown
        std::vector<int> toStorage;               // outputs that found no cell
        bool guideStepDone = false;               // the tutorial's first output landed on its cell
        bool guideEnded = false;                  // too few cells for the tutorial: it closes
        int lines = 0;                            // scrolled
        std::vector<MergeCore::Cell> lineItems;   // the cells that left, top line first
        int oldDepth = 0, newDepth = 0;           // shown, in hundreds of metres
        bool newDepthStage = false;
    };
    DugMine DigMine(int grid, DigGuide guide, int64_t nowMs, MergeCore::RandomSource& random, int debugItem = 0);
    // Lines to scroll after a dig: 2 when no mine lies in the top six lines, else 0.
    int GetMapNeedMoveLine() const;

    // A gem's second tap: its value joins the stages, the stage it completes pays at once, the cell empties.
    struct Gem {
        bool collected = false;
        int stage = 0;    // current before the tap
        int progress = 0; // within it, before the tap
        int missing = 0;  // to finish it; 0 or less when already finished, -1 without a row
        int value = 0;
        bool completed = false; // this tap finished the stage and granted its reward
        int pieces = 3;
        int type = 0;
    };
    Gem CollectGem(int grid);

    // A second tap on a selected cell, by its item.
    enum class Act { Nothing, Click, TopItem, Collected, BoxOpened, Gem };
    struct Tapped {
        Act act = Act::Nothing;
        MergeCore::TopRelease top;
        RewardConfigSet granted;
        Gem gem;
    };
    Tapped SecondTap(int grid, MergeCore::RandomSource& random);

    // The storage's button: its first item to a free cell, or nothing when none is free.
    struct Taken {
        int cell = -1;
        int id = 0;
    };
    std::optional<Taken> OnClickRepository(MergeCore::RandomSource& random);

    // Whether an automatic merge of the source's item must fly alone: it makes a main level never made before, or
    // ends a chain whose tutorial is still to come.
    bool MustMergeAlone(int source, const TopGuidesDue& due) const;

    // The next stored item to a free cell, every fifth frame.
    std::optional<MergeCore::Release> FlySaveItems(MergeCore::RandomSource& random);

    // A bubble bought open for its row's Cost in coins: the coins and the freed item in one save; nothing spent when
    // the coins fall short or the cell holds no bubble any more.
    enum class Bought { Freed, TooFewCoins, NoBubble };
    Bought BuyBubble(int grid);
    // A bubble opened by a watched advert: freed and saved.
    bool FreeBubbleByAdvert(int grid);

    // The console's auto-play: the next thing it does, in this order: merge the lowest pair it finds (any kind but
    // mines), take an item out of the storage onto a free cell, dig the first mine that is free to dig.
    struct AutoStep {
        enum Kind { None, Merge, Storage, Dig } kind = None;
        int source = -1, target = -1; // a merge's pair; a dig's mine in source
    };
    struct AutoSwitches {
        bool merge = false, storage = false, dig = false;
    };
    AutoStep NextAutoStep(const AutoSwitches& on, const std::vector<int>& beingDug = {}) const;

    // A bubble that ran out or was given up leaves the first coin; a bought one frees its item. Both save.
    void EndBubble(int grid);
    void FreeBubble(int grid);

    // Live bubbles allowed at once: the event row's Parameter.
    int bubbleMax = 0;

    // The items that the handbook met for the first time since the last call, other than a merge's own result: each
    // flies to the handbook once it has landed on the board.
    std::vector<int> TakeNewlyFound();

private:
    void Discover(int id, bool flies = true);
    // `scrolledFrom`: the depth a scroll leaves, for the development build's log of the new lines.
    void LayLines(int firstGrid, int firstSiteCell, int count, int scrolledFrom = -1);

    Merge5Rows rows;
    MergeCore::Board board;
    Storage storage;
    std::vector<int> newlyFound;
};

}
