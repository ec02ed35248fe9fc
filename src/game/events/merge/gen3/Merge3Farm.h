// The farm board's own rules, over the board core and the event's record: building the board from its start map or
// its saved strings with the clouds laid over it, the four producers (the field, the seed, the food and the wool),
// a merge with all it sets going (rewards, a new level, the big reward, the handbook), and what a second tap does
// by item kind. Every rule that grants or spends saves with it in the same frame; the window only draws and flies
// what was decided here.
#pragma once

#include "engine/core/DateTime.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/core/MergeAutoMerge.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeClouds.h"
#include "game/events/merge/core/MergeRewards.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Merge3ItemVo;

namespace MergeFarm {

inline constexpr int kGridCount = 49;
inline constexpr int kFoodRate = 250; // of 1001: the chance that a harvest also brings food
inline constexpr int kMaxLevel = 13;
inline constexpr int kMaxLands = 4;
inline constexpr int kWoolOnFeeding = 4;
inline constexpr int kFirstMain = 1;
inline constexpr int kFirstFood = 23;
inline constexpr int kTopFood = 27;
inline constexpr int kFirstWool = 28;
inline constexpr int kCloudGuideItem = 37;
inline constexpr int kFoodBatchLevel = 5; // the main chain's level from which a harvest may bring food
inline constexpr int kGuideHarvestPlace = 5;
inline constexpr int kBigRewardRow = 1001;
inline constexpr std::string_view kHalloweenTopClickRewards = "55_1|17_4|38_1|39_1|40_1|41_1|42_1|43_1|44_1";

enum ItemType : int { kMain = 1, kCoin = 2, kBox = 3, kFood = 4, kWool = 5, kSeed = 6, kPrize = 7 };

// Whether a prize item (kind 7) is worth giving: its reward reads, and a card pack only while the album shows and
// its season runs.
bool UsablePrize(int id);
// "id_count|id_count" as ids repeated by their counts, leaving out prizes that could not be used.
std::vector<int> ParseClickRewards(std::string_view text);

// The farm's item table as the core reads it; on the Halloween board a top main item takes the theme's list.
class Merge3Rows final : public MergeCore::ItemRows {
public:
    explicit Merge3Rows(bool halloween = false) : halloween(halloween) {}
    bool Find(int id, MergeCore::ItemFacts& facts) const override;
    std::vector<int> ClickRewards(int id) const override;
    // The click rewards string of a made item (`GetClickPopReward`).
    std::string ClickPopReward(const Merge3ItemVo& row) const;
    bool halloween = false;
};

// The cloud table in file order.
std::vector<MergeCore::CloudRow> CloudRows();

// The big reward: row 1001's reward, none without one.
std::optional<RewardConfigSet> BigRewardConfig();

// The idle hint: a top item to tap, or two equal items to nudge towards each other.
struct IdleHint {
    int tap = -1;
    std::pair<int, int> pair{-1, -1};
    bool Any() const { return tap >= 0 || pair.first >= 0; }
};
IdleHint ChooseIdleHint(const MergeCore::Board& board, MergeCore::RandomSource& random);

class Farm {
public:
    explicit Farm(bool halloween = false);

    MergeCore::Board& Board() { return board; }
    const MergeCore::Board& Board() const { return board; }
    const std::vector<MergeCore::CloudRow>& Clouds() const { return clouds; }

    // Builds the board from the record (a fresh one from the start map), lays the closed clouds and saves. Clouds
    // whose level was already reached lift first (`caughtUp`), their freed cells counted as discovered.
    struct Built {
        std::vector<MergeCore::CloudRow> closed;
        std::vector<MergeCore::CloudRow> caughtUp;
    };
    Built Build(DateTime nowUtc);
    void SaveItem();
    void SaveSaveID();

    // The field: one wheat per land and, from level 5, sometimes as much food. `guideHarvest` puts the first wheat
    // on the tutorial's place; when too few cells are empty for it, `guideEnded` says the tutorial must close.
    enum class Produce { Done, NoBox, EventOver, NoRoom, Held, Ignored };
    struct Harvest {
        Produce result = Produce::Ignored;
        std::vector<MergeCore::ProduceRun::Drop> wheat; // one a land, in land order
        std::vector<MergeCore::ProduceRun::Drop> food;
        bool guideEnded = false;
    };
    Harvest OnClickBox(bool boardLocked, bool guideHarvest, int64_t nowMs, MergeCore::RandomSource& random,
                       int debugItem = 0);
    // A top seed: one land more, at most four. The seed leaves its cell in the same save as the land is gained.
    bool OnClickSeed(int grid);
    // A top food while the sheep is bare: it grows its wool, and the food leaves its cell in the same save.
    enum class Feed { Fed, AlreadyWoolly, Ignored };
    Feed OnClickFood(int grid);
    // The wool button: whether shearing may begin.
    Produce CanShear(bool boardLocked);
    // The wool falls: four wool items, the sheep bare again, both saved with the board and its stored items.
    std::vector<MergeCore::ProduceRun::Drop> ShearWool(MergeCore::RandomSource& random);

    // A drop of one cell's item on another, with all a merge sets going.
    struct Merged {
        MergeCore::MergeOutcome outcome;
        MergeCore::RewardPlan rewards;
        bool rewarded = false;  // a main item with rewards or a bubble chance: the flash and the spill
        bool newLevel = false;  // the main chain reached a new level: the window presents it
        bool bigReward = false; // the big reward was granted by this merge
        bool topItem = false;   // the made item tops its chain
        int type = 0;
    };
    Merged ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random);
    // Whether a merge of the source's item must fly alone in an auto-merge wave.
    bool MustMergeAlone(int source, bool rewardGuideDue, bool foodGuideDue) const; // guides 3 and 6 not yet shown

    // A second tap on a selected cell, by its item.
    enum class Act {
        Nothing,
        Click,     // the item only nudges
        TopItem,   // a top main or wool item released a click reward
        BoxOpened, // its rewards granted
        Collected, // a prize or coin granted
        Seed,      // the window plants it
        Food,      // the window feeds it
    };
    struct Tapped {
        Act act = Act::Nothing;
        MergeCore::TopRelease top;
        RewardConfigSet granted;
    };
    Tapped SecondTap(int grid, MergeCore::RandomSource& random);

    // The next stored item to a free cell, every fifth frame.
    std::optional<MergeCore::Release> FlySaveItems(MergeCore::RandomSource& random);

    // A bubble that ran out or was given up leaves 14; a bought one frees its item. Both save.
    void EndBubble(int grid);
    void FreeBubble(int grid);

    // The clouds: the one reaching `level` lifts, and the next one to lift moves on.
    std::optional<MergeCore::CloudRow> CloudOfLevel(int level) const;
    std::vector<int> LiftCloud(const MergeCore::CloudRow& cloud);
    std::optional<MergeCore::CloudRow> NextKeyCloud() const;

    // The big reward's set as the window was opened with it; none once granted.
    std::optional<RewardConfigSet> bigReward;
    // Live bubbles allowed at once: the event row's Parameter.
    int bubbleMax = 0;

private:
    static void Discover(int id);

    Merge3Rows rows;
    MergeCore::Board board;
    std::vector<MergeCore::CloudRow> clouds;
};

}
