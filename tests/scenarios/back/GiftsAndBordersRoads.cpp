// Back through the merge boards' gift pack and the head borders their big rewards bring.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/offers/MergeGiftAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "tests/scenarios/back/BackRoads.h"

namespace GiftsAndBordersBackRoads {

using BackRoads::Settle;
using RewardBacks::Road;

// A morning of the farm's run in the content's calendar (2027-03-29 to 04-12).
const int64_t kFarmMorning = DateTime(2027, 3, 30, 9, 0).Stamp();

// A player who met the farm in an earlier run, its tutorials seen, at home on a morning of a new run.
void FarmAtHome(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::Merge3, "Merge3Btn", 60);
    Settle(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2);
    data.SaveData();
}

// The farm's first opening of the run presents the border its big reward holds, which flies onto the avatar beside
// the box.
void FarmBorderReach(Driver& driver) { FarmAtHome(driver); }

void FarmBorderEarn(Driver& driver) { driver.Tap("MainSceneUI/Merge3Btn"); }

// Later in the run, the border presented: two wheats of level 12 side by side, every cloud lifted and the big reward
// still to win. Their merge makes the top wheat, which pays the reward; its box opens over home, the border it holds
// flies in its own window, and the farm comes back.
void FarmTopWheatReach(Driver& driver) {
    FarmAtHome(driver);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ShowLevel = 12;
    data.Merge3UnlockCloudIdx = 5;
    data.Merge3LandNum = 4;
    data.Merge3ShowScore = "3|4|5|6|7|8|9|10|11|14|15|16|18|19|20|23|24|25|26|28|29|30|0|0|0|0|0|0|0|0|0|0|0|0|0|12|12";
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    driver.Tap("MainSceneUI/Merge3Btn");
    const Ref<Merge3View> farm = driver.WaitForWindow("Merge3View").As<Merge3View>();
    driver.WaitUntil("the farm at rest", [&] { return !farm->mask->ActiveSelf(); });
    driver.Wait(1);
}

void FarmTopWheatEarn(Driver& driver) {
    driver.Drag(driver.ScreenPointOf(driver.Find("Merge3View/Cell35")),
                driver.ScreenPointOf(driver.Find("Merge3View/Cell36")));
}

// The first board's last three days in the content's calendar (its run 2027-03-01 to 03-15): its gift pack is on
// sale, and the home queue brings its window once the pop-ups before it in the queue have had their turn, three a
// visit, each passed by with Back.
const int64_t kPackMorning = DateTime(2027, 3, 12, 9, 0).Stamp();

void PackWindowFromTheQueue(Driver& driver, bool bought) {
    driver.SaveAtSecondRoom(60);
    driver.FetchEventContent(ActivityType::Merge);
    driver.Launch();
    driver.WaitForHome();
    // Bought on an earlier visit, as the store's sale records it, by a player who has met the board: the copy waits,
    // and the queue opens the board for it too.
    if (bought) {
        PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge, 3);
        ActivityMgr::BuyCurMergeGiftActivitySale(false);
    }
    for (int visit = 1; !driver.Window("MergeGiftAlert"); ++visit) {
        if (visit > 10) Fail("the pack's window came in none of ten walks home");
        if (visit > 1) {
            GameMgr::PopAlertOver = false;
            SceneMgr::Instance()->LoadScene(SceneName::kMain);
            driver.WaitForScene("MainScene");
            driver.WaitForHome();
        }
        driver.WaitUntil(
            "the visit's pop-ups to pass",
            [&] {
                if (driver.Window("MergeGiftAlert")) return true;
                if (!driver.PopupNames().empty()) driver.PressBack();
                return GameMgr::PopAlertOver && driver.PopupNames().empty();
            },
            60);
    }
    const Ref<MergeGiftAlert> window = driver.WaitForWindow("MergeGiftAlert").As<MergeGiftAlert>();
    driver.Wait(1);
    if (window->buyBtn->node->ActiveSelf() == bought) Fail("the pack's window came in the wrong state");
}

// The pack bought through the store's sheet: the window comes back with its lock opening and its copy waiting. Back
// there is its close, so the player of this road closes it too, and the copy waits for the road below.
void GiftPackReach(Driver& driver) {
    PackWindowFromTheQueue(driver, false);
    driver.Tap("MergeGiftAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
}

void GiftPackEarn(Driver& driver) { driver.Tap("Row/confirmBtn"); }

// The copy bought on an earlier visit, waiting: the queue brings the window with only its claim live, which hands the
// copy out and finishes the pack.
void WaitingCopyReach(Driver& driver) { PackWindowFromTheQueue(driver, true); }

void WaitingCopyEarn(Driver& driver) { driver.Tap("MergeGiftAlert/freeBtn"); }

const Road kRoads[] = {
    {"FarmBorderShowcase", "ShowHeadBorderAlert", FarmBorderReach, FarmBorderEarn, nullptr, kFarmMorning},
    {"FarmTopWheat", "FlyRewardGiftBoxAndOpen FlyHeadBorderRewardAlert", FarmTopWheatReach, FarmTopWheatEarn, nullptr,
     kFarmMorning},
    {"MergeGiftPack", "MergeGiftAlert", GiftPackReach, GiftPackEarn, nullptr, kPackMorning},
    {"MergeGiftWaitingCopy", "MergeGiftAlert", WaitingCopyReach, WaitingCopyEarn, nullptr, kPackMorning},
};

BACK_ROADS(GiftsAndBorders, kRoads);

}
