#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// A dig two days from its end, its first tutorial behind the player, on a site as given.
void OpenDigRun(Driver& driver, std::string site, int depth) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge5)].Id = int(ActivityType::Merge5);
    data.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge5, 1 << 1);
    data.SaveData();
    MergeDig::StartPeriod();
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.Merge5ItemNum = 20;
    dig.Merge5Depth = depth;
    dig.Merge5ShowLevel = 6;
    dig.Merge5ShowScore = std::move(site);
    dig.SaveData();
}

void OpenDig(Driver& driver) {
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge5));
    MergeEntry::OpenBoard(ActivityType::Merge5);
    driver.WaitForWindow("Merge5View");
    driver.Wait(1);
}

// Pairs of main items, gems and coins among the mines; the automatic merge's button unlocked but not yet activated:
// `tap autoMergeInactiveBtn` opens its window, `tap freeBtn` sets it running.
constexpr std::string_view kPairs = "1|0|2|133|41|0|"
                                    "1|21|2|0|41|133|"
                                    "0|21|0|3|51|0|"
                                    "133|0|5|3|51|0|"
                                    "0|5|0|0|0|122|"
                                    "122|0|111|0|0|0|"
                                    "0|0|0|111|0|0";

// Below a site's top two lines: five lines whose only mine lies on the sixth line of the board.
constexpr std::string_view kScrollBelow = "0|0|0|0|0|0|"
                                          "0|0|0|0|0|0|"
                                          "0|0|0|0|0|0|"
                                          "0|0|0|111|0|0|"
                                          "0|0|0|0|0|0";

// Every guide seen and the shovels spent, on a site with one mine left.
void OpenSpentDig(Driver& driver) {
    OpenDigRun(driver, "0|0|0|0|0|0|0|0|0|0|0|0|" + std::string(kScrollBelow), 0);
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, -1);
    PlayerData::GetActivityData().SaveData();
    PlayerData::GetMerge5Data().Merge5ItemNum = 0;
    PlayerData::GetMerge5Data().SaveData();
    OpenDig(driver);
}

}

SCREEN(DigBoardAutoMerge) {
    OpenDigRun(driver, std::string(kPairs), 16);
    PlayerData::GetMerge5Data().IsAutoMergeBtnUnlocked = true;
    PlayerData::GetMerge5Data().SaveData();
    OpenDig(driver);
}

// A first dig at 1900 metres: `tap Cell33` clears the last mine of the top lines, the site scrolls past 2000 metres
// and the automatic merge's button comes with its guide.
SCREEN(DigBoardAutoMergeUnlock) {
    OpenDigRun(driver, "0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|111|0|0|0|0|0|1|0|0", 12);
    OpenDig(driver);
}

// A new dig's site at 700 metres whose top lines hold finds: main items, a gem, a coin, one under earth and one in a
// bubble. `tap Cell33` digs the last mine of the top six lines and the site scrolls to 900 metres, the top two lines
// riding into the backpack; then `tap Cell30` and, once its earth has broken, `tap Cell31` clear the new line's mines
// and the site scrolls to 1100 metres with the 1000-metre notice. `tap repositoryBtn` gives the finds back, main
// items first.
SCREEN(DigBoardScroll) {
    const std::string bubble = MergeCore::CellToken::Bubble(4, TimeU::DateTimeUtcNow().AddSeconds(3600)).ToString();
    const std::string top = "1|2|3|21|41|0|5_0_1|" + bubble + "|4|0|51|22|";
    OpenDigRun(driver, top + std::string(kScrollBelow), 0);
    OpenDig(driver);
}

// A dig with every guide seen, the main chain at its first level and a top blue gem worth the whole first stage:
// `tap Cell14` twice collects the gem, which fills the stage bar and opens its box; `drag Cell20 Cell21` makes main
// level 2, which lights the pass's first reward, and `tap passEntryBtn; tap PassLevel1/freeClaimBtn` pays its
// shovels.
SCREEN(DigBoardGems) {
    OpenDigRun(driver,
               "0|0|0|0|0|0|"
               "0|0|0|0|0|0|"
               "0|0|54|0|0|0|"
               "0|0|1|1|0|0|"
               "0|0|0|0|0|0|"
               "0|0|0|111|0|0|"
               "0|0|0|0|0|0",
               0);
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, -1);
    PlayerData::GetActivityData().SaveData();
    PlayerData::GetMerge5Data().Merge5ShowLevel = 1;
    PlayerData::GetMerge5Data().SaveData();
    OpenDig(driver);
}

// Out of shovels on the dig: the window offers two shovels for an advert, the discounted pack, and a level to win more.
SCREEN(DigBoardOutOfShovels) {
    OpenSpentDig(driver);
    MergeOffers::OpenGetBoxTips(ActivityType::Merge5);
    driver.WaitForWindow("Merge5GetBoxTips");
    driver.Wait(2);
}

// The stage box's tip open over the board, as a tap on the box opens it: the current stage's rewards.
SCREEN(DigBoardStageRewardTip) {
    OpenDigRun(driver, "0|0|0|0|0|0|0|0|0|0|0|0|" + std::string(kScrollBelow), 0);
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, -1);
    PlayerData::GetActivityData().SaveData();
    OpenDig(driver);
    driver.Tap("Merge5View/stageRewardBoxBtn");
    driver.Wait(1);
}

// Mines of one, two and three points, whole and hit: the second line's are whole and show no points, the third's have
// taken one hit, the fourth's two. `tap Cell13` hits the two-point rock once more and clears it.
SCREEN(DigBoardMineHits) {
    OpenDigRun(driver,
               "0|0|0|0|0|0|"
               "111|122|133|222|333|433|"
               "0|121|132|221|332|432|"
               "0|0|131|0|331|431|"
               "0|0|0|0|0|0|"
               "0|0|0|0|0|0|"
               "0|0|0|0|0|0",
               0);
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, -1);
    PlayerData::GetActivityData().SaveData();
    OpenDig(driver);
}

// The shovels spent while the dig runs: the board offers Play, which opens the next level's start or the rescue due.
SCREEN(DigBoardNoShovels) { OpenSpentDig(driver); }
