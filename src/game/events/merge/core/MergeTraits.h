// What sets the six merge boards apart, as one table: every rule of the board core reads its differences from here,
// so a generation's own folder adds only what no other board has.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <array>
#include <optional>

namespace MergeCore {

// Where a board's new items come from.
enum class ItemSource { Box, Harvest, Mine, Generator };
// Which record keeps a board's saved state.
enum class StateHome { ActivityData, Merge5Data, Merge6Data };

// Chances in percent that a drop gives its base level, one above or two above. They add up to 100.
struct DropOdds {
    int base = 0;
    int plusOne = 0;
    int plusTwo = 0;
    // The level of a drop with base `level` for a roll r from 0 to 99.
    constexpr int LevelFor(int level, int r) const {
        if (r < base) return level;
        return r < base + plusOne ? level + 1 : level + 2;
    }
};

// Shared pieces that only some boards use. Each is built once in its own place and switched on here.
enum Feature : unsigned {
    kMultiplier = 1u << 0,   // the x1, x2, x4 box button
    kAutoMerge = 1u << 1,    // merges that run by themselves in waves
    kStorage = 1u << 2,      // a store beside the board that holds items
    kStageRewards = 1u << 3, // rewards for stages of progress
    kHandbook = 1u << 4,     // the book of discovered items
};

struct MergeTraits {
    int generation = 0;
    ActivityType type = ActivityType::None;
    int width = 0;            // cells in a row; covers find their neighbours with it
    int height = 0;           // rows; with a stage board, the most it can have
    bool sizeByStage = false; // each stage sets its own width and height
    bool scrolls = false;     // rows scroll off the top as the player digs
    int topMainLevel = 0;     // the top item of the main chain; 0: each chain has its own
    StateHome stateIn = StateHome::ActivityData;
    ItemSource source = ItemSource::Box;
    int bubbleLeftover = 0;               // the item a popped or expired bubble leaves; 0: the chain's first coin
    std::array<int, 2> guideDrop{-1, -1}; // the cells the first tutorial lets a drop land on; -1: none
    int guideBoxPick = -1;     // the first tutorial's box drops on this place of the list of empty cells; -1: drawn
    float idleHintSeconds = 0; // idle time before the board nudges a possible merge
    ActivityType endlessGift = ActivityType::None;
    ActivityType verticalGift = ActivityType::None;
    std::optional<DropOdds> odds;      // a board whose items do not drop from boxes has none
    bool covers = false;               // cells can lie under covers that merges wear away
    bool zeroEndMeansNoBubble = false; // a cell token's end of 0 means "no bubble" rather than "long gone"
    // The item a merge makes takes its click rewards from its own row, whatever its chain, and every merge joins
    // the two items' stored items; otherwise only a new top main item gets the board's top rewards, and only main
    // items join.
    bool rowClickRewards = false;
    bool clouds = false; // clouds hide whole blocks of cells until the main chain reaches their level
    // Items of this type and above stay where they lie (the digging board's mines): they are never dragged, take
    // no drop, and a merge beside a thickly covered one breaks both its layers. 0: every item moves.
    int fixedType = 0;
    unsigned features = 0;

    constexpr int Cells() const { return width * height; }
    constexpr bool Has(Feature feature) const { return (features & feature) != 0; }
    constexpr bool IsFixed(int type) const { return fixedType > 0 && type >= fixedType; }
    constexpr bool IsGuideDrop(int grid) const { return grid >= 0 && (grid == guideDrop[0] || grid == guideDrop[1]); }
};

inline constexpr DropOdds kOdds88 = {88, 8, 4};
inline constexpr DropOdds kOdds80 = {80, 15, 5};
inline constexpr DropOdds kOdds90 = {90, 8, 2};

inline constexpr std::array<MergeTraits, 6> kMergeTraits = {{
    {.generation = 1,
     .type = ActivityType::Merge,
     .width = 5,
     .height = 5,
     .topMainLevel = 11,
     .bubbleLeftover = 13,
     .guideDrop = {16, 17},
     .guideBoxPick = 16,
     .idleHintSeconds = 5,
     .endlessGift = ActivityType::EndlessGift,
     .verticalGift = ActivityType::VerticalEndlessGift,
     .odds = kOdds88,
     .features = kMultiplier},
    {.generation = 2,
     .type = ActivityType::Merge2,
     .width = 5,
     .height = 6,
     .topMainLevel = 12,
     .bubbleLeftover = 14,
     .guideDrop = {28, 29},
     .guideBoxPick = 2,
     .idleHintSeconds = 5,
     .endlessGift = ActivityType::EndlessGift2,
     .verticalGift = ActivityType::VerticalEndlessGift2,
     .odds = kOdds80,
     .covers = true,
     .zeroEndMeansNoBubble = true,
     .features = kMultiplier},
    {.generation = 3,
     .type = ActivityType::Merge3,
     .width = 7,
     .height = 7,
     .topMainLevel = 13,
     .source = ItemSource::Harvest,
     .bubbleLeftover = 14,
     .guideDrop = {40, 47},
     .idleHintSeconds = 5,
     .endlessGift = ActivityType::EndlessGift3,
     .verticalGift = ActivityType::VerticalEndlessGift3,
     .covers = true,
     .zeroEndMeansNoBubble = true,
     .rowClickRewards = true,
     .clouds = true,
     .features = kAutoMerge | kHandbook},
    {.generation = 4,
     .type = ActivityType::Merge4,
     .width = 7,
     .height = 7,
     .sizeByStage = true,
     .topMainLevel = 13,
     .bubbleLeftover = 14,
     .guideDrop = {17, -1},
     .idleHintSeconds = 5,
     .endlessGift = ActivityType::EndlessGift4,
     .verticalGift = ActivityType::VerticalEndlessGift4,
     .odds = kOdds88,
     .covers = true,
     .zeroEndMeansNoBubble = true,
     .rowClickRewards = true,
     .features = kStorage | kHandbook},
    {.generation = 5,
     .type = ActivityType::Merge5,
     .width = 6,
     .height = 7,
     .scrolls = true,
     .topMainLevel = 13,
     .stateIn = StateHome::Merge5Data,
     .source = ItemSource::Mine,
     .guideDrop = {13, -1},
     .idleHintSeconds = 5,
     .endlessGift = ActivityType::EndlessGift5,
     .verticalGift = ActivityType::VerticalEndlessGift5,
     .odds = kOdds88,
     .covers = true,
     .zeroEndMeansNoBubble = true,
     .rowClickRewards = true,
     .fixedType = 6,
     .features = kAutoMerge | kStorage | kStageRewards | kHandbook},
    {.generation = 6,
     .type = ActivityType::Merge6,
     .width = 6,
     .height = 6,
     .stateIn = StateHome::Merge6Data,
     .source = ItemSource::Generator,
     .guideDrop = {12, -1},
     .idleHintSeconds = 3,
     .endlessGift = ActivityType::EndlessGift6,
     .verticalGift = ActivityType::VerticalEndlessGift6,
     .odds = kOdds90,
     .covers = true,
     .zeroEndMeansNoBubble = true,
     .rowClickRewards = true,
     .features = kStageRewards},
}};

// The row of a merge board's kind; null for any other kind.
constexpr const MergeTraits* FindTraits(ActivityType type) {
    for (const MergeTraits& traits : kMergeTraits)
        if (traits.type == type) return &traits;
    return nullptr;
}
// Generation 1 to 6; throws outside that range.
const MergeTraits& TraitsOf(int generation);

}
