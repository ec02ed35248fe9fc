#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// A door board event two days from its end, with boxes to open and every guide seen, or only the first opening's
// (`oneOffGuidesDue`).
void OpenDoorsRun(Driver& driver, int level, std::string board, std::string store = {}, bool oneOffGuidesDue = false) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
    data.OpenActivity(ActivityType::Merge4, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge4, oneOffGuidesDue ? 1 << 1 : -1);
    data.Merge4ItemNum = 20;
    data.Merge4ShowLevel = level;
    data.Merge4ShowScore = std::move(board);
    data.Merge4RepositoryID = std::move(store);
    data.SaveData();
    PrefsU::SetInt("Merge4HeadBorderShown", 1);
    PrefsU::SetInt("Merge4MultipleGuideShown", oneOffGuidesDue ? 0 : 1);
}

void OpenDoors(Driver& driver) {
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge4));
    MergeEntry::OpenBoard(ActivityType::Merge4);
    driver.WaitForWindow("Merge4View");
    driver.Wait(1);
}

}

// The first stage's board as a new run lays it: the door in the corner, covered items and the key at level 6.
SCREEN(DoorBoard) {
    OpenDoorsRun(driver, 1, {});
    OpenDoors(driver);
}

// The big reward's bubble at the end of the strip, opened by a tap on its chest (`tap bigRewardBoxBtn` again closes
// it): it stands below the chest, clear of the close button and of the screen's top.
SCREEN(DoorBoardBigRewardTip) {
    OpenDoorsRun(driver, 1, {});
    OpenDoors(driver);
    driver.Tap("bigRewardBoxBtn");
    driver.Wait(1);
}

// One merge from the second stage: `drag Cell1 Cell2` makes level 6, the key flies into the door, and a tap on the
// open door (`tap-at` its cell) asks to enter.
SCREEN(DoorBoardUnlock) {
    OpenDoorsRun(driver, 5, "31|5|5|1|14|2|0|3|0|18|0|23|0|4|0|0|1_0_1|0|24|0|2_0_2|0|15|0|0");
    OpenDoors(driver);
}

// The same with the one-off guides still to come: the merge's first reward, the opened door (`tap doorOpen`
// enters), then on the second stage the store and the multiplier.
SCREEN(DoorBoardUnlockGuides) {
    OpenDoorsRun(driver, 5, "31|5|5|1|14|2|0|3|0|18|0|23|0|4|0|0|1_0_1|0|24|0|2_0_2|0|15|0|0", {}, true);
    OpenDoors(driver);
}

// The harvest's look of the same, with its one-off guides to come and a bubble on the second row (`tap Cell6`): the
// door's guide, the new stage's window, the store's guide and the bubble's window, in the harvest's colours.
SCREEN(DoorBoardHarvestUnlock) {
    const std::string bubble = MergeCore::CellToken::Bubble(6, TimeU::DateTimeUtcNow().AddSeconds(3600)).ToString();
    OpenDoorsRun(driver, 5, "31|5|5|1|14|2|" + bubble + "|3|0|18|0|23|0|4|0|0|1_0_1|0|24|0|2_0_2|0|15|0|0", {}, true);
    PlayerData::GetActivityData().SetActivityTheme(ActivityType::Merge4, ActivityTheme::ThanksgivingDay);
    PlayerData::GetActivityData().SaveData();
    OpenDoors(driver);
}

// A full board on which nothing merges: the empty store shows in the advert's place, and the hand drags the first
// item into it.
SCREEN(DoorBoardDeadlock) {
    OpenDoorsRun(driver, 5,
                 "31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|27_0_1|28_0_1|29_0_1|"
                 "30_0_1|32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1");
    OpenDoors(driver);
}

// The same board with its guide still to come: the hand drags the first free item into the empty store.
SCREEN(DoorBoardDeadlockGuide) {
    OpenDoorsRun(driver, 5,
                 "31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|27_0_1|28_0_1|29_0_1|"
                 "30_0_1|32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1",
                 {}, true);
    OpenDoors(driver);
}

// The last stage with two items of level 12 side by side and the big reward still to win: `drag Cell24 Cell25`.
SCREEN(DoorBoardTopItem) {
    OpenDoorsRun(driver, 12,
                 "3|4|5|6|7|8|9|10|11|14|15|16|18|19|20|23|24|25|26|27|28|29|30|0|12|12|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                 "0|0|0|0|0|0|0|0",
                 "1_2_3_23_18_14");
    OpenDoors(driver);
}

// Three bubbles on the second row, at the left end, in the middle and at the right end: `tap Cell5`, `tap Cell7` or
// `tap Cell9` opens the bubble's tip, which leans inwards over an outer column with its arrow on the cell.
SCREEN(DoorBoardBubbles) {
    const std::string bubble = MergeCore::CellToken::Bubble(6, TimeU::DateTimeUtcNow().AddSeconds(3600)).ToString();
    OpenDoorsRun(driver, 5,
                 "31|5|5|0|14|" + bubble + "|0|" + bubble + "|0|" + bubble + "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    OpenDoors(driver);
}

// The four coins found and not yet looked at in the handbook: `tap handbookBtn`, then tap each coin's cell; the
// chain's reward turns claimable and its claim button pays it.
SCREEN(DoorBoardHandbook) {
    OpenDoorsRun(driver, 5, "31|5|5|0|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    PlayerData::GetActivityData().Merge4Handbook = "1_2|14_1|15_1|16_1|17_1";
    PlayerData::GetActivityData().SaveData();
    OpenDoors(driver);
}

// No box left while the event runs: the play button above the box button leads on to the next level.
SCREEN(DoorBoardNoBoxes) {
    OpenDoorsRun(driver, 5, "31|5|5|0|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    PlayerData::GetActivityData().Merge4ItemNum = 0;
    PlayerData::GetActivityData().SaveData();
    OpenDoors(driver);
}
