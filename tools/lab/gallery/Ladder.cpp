// The ladder tournament's windows, reached as a player reaches them from the rank tab: the list of tiers, the start
// window of the first look, and the window of a tier reached.
#include "lab/Gallery.h"
#include "lab/teams/TeamWorld.h"

#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"
#include "game/player/PlayerData.h"
#include "game/social/RankAlert.h"
#include "game/ui/widgets/ButtonEx.h"

using namespace TeamWorld;

namespace {

// The week's board with the player at `tier`, last seen at `shownTier`, and the rank tab open on it.
Ref<RankAlert> RankAt(Driver& driver, int tier, int items, int shownTier, int shownItems, int claimed) {
    LaunchAt(driver, 60, 0);
    PutBoards(driver);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderLastItemCount = 0;
    ladder.LadderTierId = tier;
    ladder.LadderItemCount = items;
    ladder.LadderLastShowTierId = shownTier;
    ladder.LadderLastShowItemCount = shownItems;
    ladder.LadderClaimRewardIdx = claimed;
    ladder.SaveData();
    OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    driver.WaitUntil("the ladder's board", [&] { return !rank->curLadderRankDatas.empty(); });
    return rank;
}

Ref<LadderInfo> PanelOf(const Ref<RankAlert>& rank) { return rank->ladderInfoObj->GetComponent<LadderInfo>(); }

}

// The rank tab on the week's board, the player's tier at its foot.
SCREEN(LadderBoard) {
    RankAt(driver, 7, 28, 7, 28, 6);
    driver.Wait(1);
}

// The week's end on boards that hold the player alone, as in a game that never reached a server: no place to claim.
SCREEN(LadderWeekEndedAlone) {
    const Ref<RankAlert> rank = RankAt(driver, 7, 0, 7, 0, 6);
    driver.SetClock(PlayerData::GetLadderData().LadderEndTime + 60'000);
    rank->ShowInMain(true);
    driver.Wait(1.5f);
}

// The week's end with two players of fewer items on its boards: the player claims the first place of both.
SCREEN(LadderWeekEndedFirst) {
    PlayerData::GetLadderData().LadderItemCount = 40;
    const Ref<RankAlert> rank = RankAt(driver, 7, 40, 7, 40, 6);
    PutLadderBoards(driver, PlayerData::GetLadderData().LadderEndTime,
                    {{"wren", "3_1_2_5_0_0_Wren"}, {"gus", "2_1_3_2_16_12_SunnyBakers_23_Gus"}});
    driver.SetClock(PlayerData::GetLadderData().LadderEndTime + 60'000);
    rank->ShowInMain(true);
    driver.Wait(1.5f);
}

SCREEN(LadderTierList) {
    const Ref<RankAlert> rank = RankAt(driver, 7, 28, 7, 28, 6);
    driver.Wait(1);
    driver.Tap(PanelOf(rank)->_tierBtn->node);
    driver.WaitForWindow("LadderTierAlert");
    driver.Wait(1.5f);
}

SCREEN(LadderStartWindow) {
    const Ref<RankAlert> rank = RankAt(driver, 1, 1, 0, 0, -1);
    driver.Wait(1);
    driver.Tap(PanelOf(rank)->_tierBtn->node);
    driver.WaitForWindow("LadderTierAlert");
    driver.Wait(1);
    driver.Tap("LadderTierAlert/Close");
    driver.WaitForWindow("LadderStartAlert");
    driver.Wait(1);
}

SCREEN(LadderTierRise) {
    RankAt(driver, 8, 33, 8, 33, 7);
    PlayerData::GetLadderData().AddLadderItemCount_Debug(40);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    rank->ShowInMain(false);
    rank->ShowInMain(true);
    const Ref<LadderTierUpgradeAlert> rise =
        driver.WaitForWindow("LadderTierUpgradeAlert").As<LadderTierUpgradeAlert>();
    driver.WaitUntil("the rise", [&] { return rise->IsAnimationDone(); });
    driver.Wait(0.5f);
}

// The rank tab of a player at the top tier, whose name is the longest of the tiers' names.
SCREEN(LadderBoardAtTheTop) {
    RankAt(driver, 26, 28, 26, 28, 25);
    driver.Wait(1);
}
