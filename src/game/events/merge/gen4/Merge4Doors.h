// The door board's own rules, over the board core and the event's record: the stage a board shows and its size,
// building it from the stage's start map or its saved strings, the box button with its multiplier, a merge with all
// it sets going (rewards and bubbles, a new level and the door it unlocks, the big reward, the handbook), what a
// second tap does by item kind, the store beside the board, the deadlock that the store helps out of, and entering
// a door. Every rule that grants or spends saves with it in the same frame; the window only draws and flies what was
// decided here.
#pragma once

#include "engine/core/DateTime.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeRewards.h"
#include "game/events/merge/core/MergeStorage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ActivityData;

namespace MergeDoors {

inline constexpr int kMaxLevel = 13;
inline constexpr int kBigRewardRow = 1001;
inline constexpr int kGuideBoxPlace = 5;   // the first tutorial's box lands on the sixth empty cell
inline constexpr int kFirstStageStart = 3; // the stage count a window assumes until it has read the table
inline constexpr std::string_view kMultiplePref = "Merge4Multiple";
inline constexpr std::string_view kHeadBorderShownPref = "Merge4HeadBorderShown";
inline constexpr int kAdvertBoxes = 2;
// The board's layout, in design units: a cell and the gap between two, the margin round the cells, the screen's
// other rows above and below the board, the banner's room and the screen a banner needs, and the design height.
inline constexpr float kCellSide = 168;
inline constexpr float kCellGap = 2;
inline constexpr float kBoardMargin = 50;
inline constexpr float kBoardChrome = 927;
inline constexpr float kBannerHeight = 140;
inline constexpr float kBannerScreenHeight = 2080;
inline constexpr float kDesignHeight = 1920;
// The frame's margin round the cells, the design width, and the room a board keeps at each side of it.
inline constexpr float kFrameMargin = 34;
inline constexpr float kDesignWidth = 1080;
inline constexpr float kSideMargin = 12;

enum ItemType : int { kNone = 0, kMain = 1, kCoin = 2, kBox = 3, kBranch = 5, kDoor = 6, kReward = 7 };

// The item's kind from its row; kNone without one.
ItemType TypeOf(int id);
// Whether a prize item (kind 7) is worth giving: its reward reads, and a card pack only while the album shows and
// its season runs.
bool UsablePrize(int id);
// "id_count|id_count" as ids repeated by their counts, leaving out prizes that could not be used.
std::vector<int> ParseClickRewards(std::string_view text);

// The door board's item table as the core reads it: a made item takes its own row's click rewards.
class Merge4Rows final : public MergeCore::ItemRows {
public:
    bool Find(int id, MergeCore::ItemFacts& facts) const override;
    std::vector<int> ClickRewards(int id) const override;
    // The one the boards read: it holds nothing, so a board may be copied with it.
    static const Merge4Rows& Table();
};

// --- Guides ---

// Each guide shows once a player: the first six by their bit (1 << type) in the event's GuideState, which a new run
// keeps; the multiplier's by its preference.
enum GuideType : int {
    kNormalGuide = 1,
    kCreateItemGuide = 2,
    kMaxItemGuide = 3,
    kDoorGuide = 4,
    kRepositoryGuide = 5,
    kDeadlockRepositoryGuide = 6,
    kMultipleGuide = 7,
};
inline constexpr std::string_view kMultipleGuidePref = "Merge4MultipleGuideShown";
// The guide is still due.
bool IsShowGuideState(GuideType type);
// Marks it shown, saved at once.
void SetGuideState(GuideType type);
// A merge that made `id` calls for the top-item guide: a top coin or box, the guide not yet shown.
bool MaxItemGuideDue(int id);

// --- Stages ---

// The number of stage rows.
int StageCount();
// Whether making main level `level` unlocks a stage's door.
bool IsUnlockLevel(int level);
// The stage a board shows. While a door waits to be entered, the stage before the highest one unlocked, whatever
// was made since; else the stage already shown (`current`, 0 at a window's first build), or at a first build the
// highest one unlocked. A first build with no door waiting clears the flag.
int ChooseStage(ActivityData& data, int current, int maxStage);
// The first chain step that does not merge on `stage`: the next stage's unlock level, none on the last two stages.
int StageCap(int stage, int maxStage);

// --- Boxes and the multiplier ---

// The saved multiplier: 1 x1, 2 x2, 3 x4; anything else reads as 1.
int GetMultiple();
void SetMultiple(int multiple);
// Boxes an opening with multiplier `multiple` costs.
int MultipleCost(int multiple);
// A tap on the multiplier button holding `boxes`: the next value, or the tip that x2 needs two boxes.
struct MultipleClick {
    int value = 1;
    bool needMoreTip = false; // x1 with at most one box stays x1 and shows "2018347"
};
MultipleClick NextMultiple(int multiple, int boxes);
// What a box drops for the roll r from 0 to 99: on stage 1 by the main level shown (always 1 while it is 1, 1 or 2
// at 80 to 20 while it is 2, else 1 to 3 at 88, 8 and 4), from stage 2 by the multiplier (x1 1 to 3, x2 2 to 4,
// x4 3 to 5).
int DropLevel(int stage, int showLevel, int multiple, int r);

// --- The big reward ---

// Its head border is `MergeBigReward::BorderReward` of it.
std::optional<RewardConfigSet> BigRewardConfig();

// --- The screen ---

// The board's place on a screen of design height `height` under a notch of `notch`: the banner's room below when
// it may show and the screen is tall enough for it, and the board's scale, which shrinks a board too tall for what
// is left, never below 0.84; a board that fits stands at full size, whatever shape the window had before.
struct BoardLayout {
    bool banner = false;
    float bottom = 0;
    float top = 0;
    float scale = 1;
};
BoardLayout LayOutBoard(float height, float notch, bool bannerAllowed, int rows);
// The largest scale at which a board `columns` cells wide stands in its frame on the design width with room at each
// side: a tall screen has the height for the widest board at full size, but not the width.
float WidestScale(int columns);
// The shift of the level slider's content that brings the icon at `iconX` (in the viewport's space) to the
// viewport's origin without scrolling past either end.
float SliderShift(float contentWidth, float viewWidth, float contentX, float iconX);
// The count-down's hours, minutes and seconds for `msLeft`, two digits each (more hours in full).
std::array<std::string, 3> CountdownDigits(int64_t msLeft);
// The cells a door swallows, in groups of one anti-diagonal from the top-left corner, each in board order.
std::vector<std::vector<int>> SwallowGroups(const MergeCore::Board& board, int width);

// The idle hint: a top item to point at once, two items to nudge towards each other, or the store to point at.
struct IdleHint {
    int tap = -1;
    std::pair<int, int> pair{-1, -1};
    bool storage = false;
    bool Any() const { return tap >= 0 || pair.first >= 0 || storage; }
};
// `storageHinted`: this window pointed at the store already.
IdleHint ChooseIdleHint(const MergeCore::Board& board, bool storageVisible, bool storageHinted,
                        MergeCore::RandomSource& random);

// The console's board without moves for `cells` cells: the lowest top item alone on the first cell, then every
// other item but coins, doors and the top box in id order, repeated, each under one layer of cover unless it is a
// box. None when the table has no such items.
std::optional<std::string> DeadlockBoardCells(int cells);

// --- The store ---

// Main items first, then tools, boxes and coins; any other kind after them.
int StorageRank(ItemType type);
MergeCore::Storage MakeStorage();

class DoorBoard {
public:
    DoorBoard();

    MergeCore::Board& Board() { return *board; }
    const MergeCore::Board& Board() const { return *board; }
    MergeCore::Storage& Storage() { return storage; }
    const MergeCore::Storage& Storage() const { return storage; }
    int Stage() const { return stage; }
    int MaxStage() const { return maxStage; }
    int Width() const { return width; }
    int Height() const { return height; }

    // The window has read the stage table (its creation steps): from now on stages are clamped by its rows.
    void ReadStageCount();
    // Chooses the stage and builds its board from the record (a fresh one from the stage's start map), reads the
    // store and saves the board back at once.
    void Build(DateTime nowUtc);
    void SaveItem();
    void SaveSaveID();
    void SaveStorage();

    // The box button. `guideBox` puts the drop on the tutorial's place; when too few cells are empty for it,
    // `guideEnded` says the tutorial must close and the drop is drawn.
    enum class Open { Done, NoBox, NoRoom, Held };
    struct Opened {
        Open result = Open::Held;
        int cell = -1;
        int id = 0;
        int cost = 0;
        bool guideEnded = false;
    };
    Opened OnClickBox(bool boardLocked, bool guideBox, MergeCore::RandomSource& random, int debugItem = 0,
                      bool debugCovered = false);

    // Whether a drag may start on the cell: an uncovered item that is no door.
    bool CanDrag(int grid) const;
    // Whether the cell's item may be dropped on the target: never on a door.
    bool AcceptsDrop(int current, int target, bool guideRunning) const;

    // A drop of one cell's item on another, with all a merge sets going.
    struct Merged {
        MergeCore::MergeOutcome outcome;
        MergeCore::RewardPlan rewards;
        bool rewarded = false;     // a main item or tool with rewards or a bubble chance: the flash and the spill
        bool newLevel = false;     // the main chain reached a new level: the window presents it
        bool doorUnlocked = false; // that level unlocks the next stage's door
        bool keyFlies = false;     // and this board has the door for the key to fly to; without one the window
                                   // lifts its input mask itself
        bool bigReward = false;    // the big reward was granted by this merge
        bool topItem = false;      // the made item tops its chain
        bool stageTips = false;    // two equal items at the stage's cap, with the door open: ask to enter it
        int type = 0;
    };
    Merged ChangeTwoItem(int current, int target, bool guideRunning, DateTime nowUtc, MergeCore::RandomSource& random);

    // A second tap on a selected cell, by its item.
    enum class Act { Nothing, Click, TopItem, BoxOpened, Collected, Door };
    struct Tapped {
        Act act = Act::Nothing;
        MergeCore::TopRelease top;
        RewardConfigSet granted;
        int coins = 0;
    };
    Tapped SecondTap(int grid, MergeCore::RandomSource& random);

    // The next stored item to a free cell, every fifth frame.
    std::optional<MergeCore::Release> FlySaveItems(MergeCore::RandomSource& random);

    // A bubble that ran out or was given up leaves the first coin; a bought one frees its item. Both save.
    void EndBubble(int grid);
    void FreeBubble(int grid);
    // Buying a bubble open for its row's price: the coins and the freed item in one frame.
    enum class Bought { Bought, NoCoins, NoBubble };
    Bought BuyBubble(int grid);
    // The board advert watched to its end: two boxes and today's count, in one frame.
    static void OnAdvertRewarded();

    // The store: a dragged item goes in with all it carries; a tap gives the first one back to a free cell.
    bool PutIntoStorage(int grid);
    struct TakenOut {
        bool noRoom = false; // no free cell: "2018016"
        int cell = -1;
        int id = 0;
    };
    TakenOut OnClickRepository(MergeCore::RandomSource& random);
    // A full board where nothing can merge and no coin or top box waits to be tapped.
    bool IsDeadlock() const;
    // The store shows while it holds an item, and empty on a deadlocked board so that an item can be dropped in;
    // the advert button takes its place otherwise.
    bool StorageShown() const;
    // Where the deadlock hint's hand starts: the first uncovered item that is no door, -1 without one.
    int DeadlockGuideItem() const;
    // Empty and uncovered cells.
    int FreeGridCount() const;

    // The door: the first door cell, -1 without one.
    int DoorCell() const;
    bool DoorWaiting() const;
    // Entering the open door: the whole board into the store, both board strings emptied, the next stage, saved
    // together; then the next stage's board is built.
    void OpenDoor(DateTime nowUtc);

    // The big reward's set as the window was opened with it; none once granted.
    std::optional<RewardConfigSet> bigReward;
    // Live bubbles allowed at once: the event row's Parameter.
    int bubbleMax = 0;

private:
    static void Discover(int id);
    // The whole board and the store in one string, by kind: main, tools, boxes, coins, prizes.
    void SweepIntoStorage();

    std::optional<MergeCore::Board> board;
    MergeCore::Storage storage;
    int stage = 0;
    int maxStage = kFirstStageStart;
    int width = 7;
    int height = 7;
};

}
