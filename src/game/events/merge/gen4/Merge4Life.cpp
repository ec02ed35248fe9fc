/*
 * Carries the door board's record through a run: opening, closing and the reset between runs. The
 * shared record-board code drives it through the kDoorsLife table, whose callbacks lead back to
 * the MergeDoors functions here. CheckMerge4Activity is the entry, and it handles a retired theme
 * itself before handing over to the shared check. The reset functions change the record in memory
 * only, so a save has to follow them.
 */
#include "game/events/merge/gen4/Merge4Life.h"

#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeRecordLife.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/download/ActivityContent.h"

#include <algorithm>

namespace {

constexpr ActivityType kDoors = ActivityType::Merge4;

ActivityData& DoorsRecord() { return PlayerData::GetActivityData(); }

// An end time of -1 goes with the closed state, so no old deadline stays on the record.
void CloseKind(ActivityData& data, ActivityType type) {
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
}

// `tidy` lifts a shown level below 1 to 1 and leaves higher ones alone: 0 becomes 1, 7 stays 7.
// `startPeriod` saves by itself, whereas `settle` changes the record without saving.
const MergeGen::RecordBoardLife kDoorsLife{
    .type = kDoors,
    .endless = ActivityType::EndlessGift4,
    .vertical = ActivityType::VerticalEndlessGift4,
    .analytics = "MergeDoor",
    .tidy = [] { DoorsRecord().Merge4ShowLevel = std::max(DoorsRecord().Merge4ShowLevel, 1); },
    .noteLeftovers =
        [](MergeGen::Leftovers& left) {
            // Must be read before the reset: FreshBoard empties these same three fields.
            const ActivityData& data = DoorsRecord();
            left.itemNum = data.Merge4ItemNum;
            left.saveId = data.Merge4SaveID;
            left.showScore = data.Merge4ShowScore;
        },
    .settle =
        [] {
            // The unclaimed handbook chains are worked out first, because ResetDoors then clears
            // the handbook and its claim flags.
            ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes();
            MergeDoors::ResetDoors(DoorsRecord());
        },
    .startPeriod =
        [] {
            MergeDoors::StartDoorsRun(DoorsRecord());
            DoorsRecord().SaveData();
        },
    .save = [] { DoorsRecord().SaveData(); },
};

}

namespace MergeDoors {

void FreshBoard(ActivityData& data, int boxes) {
    data.Merge4ShowLevel = 1;
    data.Merge4GetBigReward = false;
    data.Merge4SaveID = {};
    data.Merge4ItemNum = boxes;
    data.Merge4ShowScore = {};
    data.Merge4Handbook = {};
    data.Merge4HandbookRewardClaimFlag = 0;
    data.Merge4MaxBubbleNum = 0;
    data.Merge4NeedOpenDoor = false;
    data.Merge4RepositoryID = {};
}

void CheckDoors() { ActivityMgr::CheckMerge4Activity(false); }

void FreshDoors() {
    // Unlike a closing, this gives the five starting boxes and also forgets the leftovers noted
    // for this board, so nothing of the earlier run is left to pay out.
    MergeDoors::FreshBoard(DoorsRecord(), 5);
    MergeGen::LeftoversOf(kDoors) = {};
    DoorsRecord().SaveData();
}

// The two gift chains close together with the board. With 0 boxes the closed run holds nothing to
// play, and clearing a single bit of the guide state leaves the other guides marked as seen.
void ResetDoors(ActivityData& data) {
    for (const ActivityType type : {kDoors, ActivityType::EndlessGift4, ActivityType::VerticalEndlessGift4})
        CloseKind(data, type);
    MergeDoors::FreshBoard(data, 0);
    // The door's guide shows again in the next run.
    data.SetActivityGuideState(kDoors, data.GetActivityInfo(kDoors).GuideState & ~(1 << kDoorGuide));
}

void StartDoorsRun(ActivityData& data) {
    for (const char* key :
         {"KOpenEndless4Times", "KOpenVerticalEndless4Times", "Merge4HandbookRewardClick", "Merge4HeadBorderShown"})
        PrefsU::SetInt(key, 0);
    PrefsU::SetInt(kMultiplePref, 1);
    ActivityMgr::SetMerge4RedPoint(true);
    MergeDoors::FreshBoard(data, 5);
    data.Merge4EndlessGiftCount = 0;
    data.Merge4GiftBuyTimes = 0;
    // Accumulates over runs; the fields above it start again from zero.
    data.Merge4TotalOpenTimes += MergeGen::RunsAdded(ActivityType::Merge4);
}

}

void ActivityMgr::CheckMerge4Activity(bool isFinished) {
    ActivityData& data = DoorsRecord();
    // The anniversary's door board is not run: it closes without leftovers whatever its state.
    if (ActivityContent::Of(kDoors)->IsRetired(data.GetActivityTheme(kDoors))) {
        // This path skips the shared check, so no leftovers are noted. The vertical chain's step
        // goes back to 1 while the endless count goes to 0, and the save comes last to cover all
        // of it.
        MergeDoors::ResetDoors(data);
        data.SetActivityTheme(kDoors, ActivityTheme::None);
        data.Merge4EndlessGiftCount = 0;
        data.Vertical4EndlessGiftStep = 1;
        data.SaveData();
        return;
    }
    MergeGen::CheckRecordBoard(kDoorsLife, isFinished);
}
