// A won level gives every merge board that is not closed its boxes (the sixth generation: energy), once the board's
// content is here. The gain is recorded undoubled; the board gets it doubled in double time.
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen3/Merge3Life.h"
#include "game/events/merge/gen4/Merge4Life.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen6/Merge6Life.h"

namespace {

// Both the gate and the record for one board. When the content is missing it returns false and
// leaves `gain` as it was; otherwise it writes `m` there before the caller adds anything to the
// board.
bool MergeGain(ActivityType type, int m, int& gain) {
    if (!GameMgr::IsActivityDownloaded(type)) return false;
    gain = m;
    return true;
}

// The adder is a template argument, so each board gets its own plain function with the signature
// the hook table takes, with no captured state. `Add` has to be a static member or a free
// function, since the parameter is an ordinary function pointer.
template <void (*Add)(int)>
bool FeedMerge(const LevelWin& win) {
    Add(win.multiplier);
    // The adders return nothing, so this is true even when `MergeGain` turned the board away for
    // want of its content.
    return true;
}

// Binds the board's type at compile time, because the hook itself is handed only the count.
template <ActivityType kType>
void RunsOpenedAhead(int count) {
    MergeGen::TakeBackRunsOpenedAhead(kType, count);
}

// Each entry names its board several times: in `.type`, in the adder and in the two run hooks.
// They have to agree, and the compiler does not check it: with
// `RunsOpenedAhead<ActivityType::Merge2>` here, runs would be taken off the second board's total.
ACTIVITY_HOOKS({.type = ActivityType::Merge,
                .check = &MergeGen::CheckMerge,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMergeActivityItems>,
                .freshStart = &MergeGen::FreshMerge,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge>});
ACTIVITY_HOOKS({.type = ActivityType::Merge2,
                .check = &MergeGen::CheckMerge2,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMerge2ActivityItems>,
                .freshStart = &MergeGen::FreshMerge2,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge2>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge2>});
// From the third generation on, `check` and `freshStart` come from the generation's own namespace,
// while the two run hooks are still the shared ones of `MergeGen`.
ACTIVITY_HOOKS({.type = ActivityType::Merge3,
                .check = &MergeFarm::CheckFarm,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMerge3ActivityItems>,
                .freshStart = &MergeFarm::FreshFarm,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge3>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge3>});
ACTIVITY_HOOKS({.type = ActivityType::Merge5,
                .check = &MergeDig::CheckDig,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMerge5ActivityItems>,
                .freshStart = &MergeDig::FreshDig,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge5>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge5>});
ACTIVITY_HOOKS({.type = ActivityType::Merge4,
                .check = &MergeDoors::CheckDoors,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMerge4ActivityItems>,
                .freshStart = &MergeDoors::FreshDoors,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge4>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge4>});
ACTIVITY_HOOKS({.type = ActivityType::Merge6,
                .check = &MergeOrder::CheckOrders,
                .feedLevel = &FeedMerge<&ActivityMgr::AddMerge6ActivityItems>,
                .freshStart = &MergeOrder::FreshOrders,
                .settlesRunsMetAgain = true,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::Merge6>,
                .runsOpenedAhead = &RunsOpenedAhead<ActivityType::Merge6>});

}

// With `num` 3 and a `DoubleFactor()` of 2, `levelMergeNum` becomes 3 and `AddMergeItems` receives
// 6. Without the content neither changes.
void ActivityMgr::AddMergeActivityItems(int num) {
    if (MergeGain(ActivityType::Merge, num, levelMergeNum)) AddMergeItems(ProductOfCounts(num, DoubleFactor()));
}
void ActivityMgr::AddMerge2ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge2, num, levelMerge2Num)) AddMerge2Items(ProductOfCounts(num, DoubleFactor()));
}
void ActivityMgr::AddMerge3ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge3, num, levelMerge3Num)) AddMerge3Items(ProductOfCounts(num, DoubleFactor()));
}
void ActivityMgr::AddMerge4ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge4, num, levelMerge4Num)) AddMerge4Items(ProductOfCounts(num, DoubleFactor()));
}
void ActivityMgr::AddMerge5ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge5, num, levelMerge5Num)) AddMerge5Items(ProductOfCounts(num, DoubleFactor()));
}
// The same two steps as for the other boards; the type, the gain field and the adder must all
// belong to one generation.
void ActivityMgr::AddMerge6ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge6, num, levelMerge6Num)) AddMerge6Items(ProductOfCounts(num, DoubleFactor()));
}
