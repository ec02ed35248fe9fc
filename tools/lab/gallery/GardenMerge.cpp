#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/offers/MergeGiftAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// A garden run three days from its end, past its first opening.
ActivityData& GardenRun(Driver& driver, int boxes, int level) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge)].Id = int(ActivityType::Merge);
    data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge, 3);
    data.MergeItemNum = boxes;
    data.MergeShowLevel = level;
    return data;
}

void OpenGarden(Driver& driver) {
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    MergeEntry::OpenBoard(ActivityType::Merge);
    driver.WaitForWindow("MergeView");
    driver.Wait(1);
}

}

// The garden board past its first opening, with a bubble in each outer column and one in the middle: `tap Cell10`,
// `tap Cell12` or `tap Cell14` opens a bubble's tip, leaning inwards over the outer columns.
SCREEN(GardenBoardBubbles) {
    ActivityData& data = GardenRun(driver, 10, 4);
    const auto bubble = [](int id) {
        return MergeCore::CellToken::Bubble(id, TimeU::DateTimeUtcNow().AddSeconds(4 * 60 + 59)).ToString();
    };
    data.MergeShowScore =
        "1|2|0|3|1|0|4|2|0|0|" + bubble(7) + "|0|" + bubble(3) + "|0|" + bubble(5) + "|2|0|1|0|3|0|14|0|21|1";
    data.SaveData();
    OpenGarden(driver);
}

// Thirty boxes at level five: the multiplier unlocks as the board opens and its guide points at it; `tap bgBtn`, then
// `tap multipleBtn` three times for x4, and `tap boxBtn` spends four boxes on one drop.
SCREEN(GardenBoardMultiplier) {
    ActivityData& data = GardenRun(driver, 30, 5);
    data.MergeShowScore = "1|2|0|3|1|0|4|2|0|0|0|0|5|0|0|2|0|1|0|3|0|0|0|0|1";
    data.SaveData();
    OpenGarden(driver);
}

// One merge from the top: two cottages side by side and the big reward still to win. `drag Cell3 Cell4` makes the
// top item; its chest opens over home and the board comes back.
SCREEN(GardenBoardTopItem) {
    ActivityData& data = GardenRun(driver, 10, 10);
    data.MergeShowScore = "0|0|0|10|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    data.SaveData();
    OpenGarden(driver);
}

// The garden's gift pack, on sale in the run's last two days, as the home queue opens it: the paid column to buy, the
// free copy locked beside it.
SCREEN(GardenGiftPack) {
    ActivityData& data = GardenRun(driver, 10, 4);
    data.SetActivityEndTime(ActivityType::Merge, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    data.SaveData();
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    ActivityMgr::CheckMergeGiftActivity();
    MergeGiftAlert::Open(ActivityType::Merge);
    driver.WaitForWindow("MergeGiftAlert");
    driver.Wait(1.5f);
}
