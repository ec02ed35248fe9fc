#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// A farm event three days from its end, with boxes to harvest.
void OpenFarmRun(Driver& driver) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge3)].Id = int(ActivityType::Merge3);
    data.OpenActivity(ActivityType::Merge3, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.Merge3ItemNum = 20;
    data.SaveData();
}

Ref<Merge3View> OpenFarm(Driver& driver) {
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge3));
    MergeEntry::OpenBoard(ActivityType::Merge3);
    const Ref<Merge3View> farm = driver.WaitForWindow("Merge3View").As<Merge3View>();
    driver.Wait(1);
    return farm;
}

}

// A fresh farm: one field, a bare sheep, four clouds and the soil over the open cells.
SCREEN(FarmBoard) {
    OpenFarmRun(driver);
    OpenFarm(driver);
}

// Halfway: two clouds lifted, three fields, a woolly sheep, a bubble counting down, stored items waiting, the
// automatic merge unlocked.
SCREEN(FarmBoardHalfway) {
    OpenFarmRun(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ShowLevel = 6;
    data.Merge3UnlockCloudIdx = 3;
    data.Merge3LandNum = 3;
    data.Merge3WoolNum = 4;
    data.IsMerge3AutoBtnUnlocked = true;
    data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2); // every tutorial seen
    const std::string bubble =
        MergeCore::CellToken::Bubble(5, TimeU::DateTimeUtcNow().AddSeconds(4 * 60 + 30)).ToString();
    data.Merge3ShowScore = "2|3|14|0|4|18|3|1|37|2|0|23|5|15|6|19|24|8|20|0|0|4|28|5|0|29|6|2_0_2|16|7|3|0|"
                           "1|2_0_1|3_0_2|0|5|" +
                           bubble + "|0|1|2_0_1|23|27|0|23_0_2|0|1|0|3_0_1";
    data.Merge3SaveID = "16_14,28";
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    OpenFarm(driver);
}

// One merge from the top: two wheats of level 12 side by side, every cloud lifted and the big reward still to win.
// `drag Cell35 Cell36` makes the top wheat; its box opens over home and the farm comes back.
SCREEN(FarmBoardTopWheat) {
    OpenFarmRun(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ShowLevel = 12;
    data.Merge3UnlockCloudIdx = 5;
    data.Merge3LandNum = 4;
    data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2);
    data.Merge3ShowScore = "3|4|5|6|7|8|9|10|11|14|15|16|18|19|20|23|24|25|26|28|29|30|0|0|0|0|0|0|0|0|0|0|0|0|0|12|12";
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    OpenFarm(driver);
}

// One merge from the first cloud: two wheats of level 2 side by side below it, the seed under it and its guide
// still to come. `drag Cell37 Cell38` reaches level 3: the key flies to the cloud and the guide points at the seed.
SCREEN(FarmBoardFirstCloud) {
    OpenFarmRun(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ShowLevel = 2;
    data.SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 4));
    data.Merge3ShowScore = "2|3|0|0|0|0|0|1|37|0|0|0|0|0|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2|2";
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    OpenFarm(driver);
}

// The farm with no box left: `tap landBtn` opens the out-of-boxes window.
SCREEN(FarmBoardOutOfBoxes) {
    OpenFarmRun(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ItemNum = 0;
    data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2);
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    OpenFarm(driver);
}
