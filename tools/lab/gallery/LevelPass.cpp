// The level pass at home, for a player past the campaign's last level with every room decorated: the button that
// leads to the pass's entrance, and the three stage scenes behind the home screen.
#include "lab/Gallery.h"
#include "lab/HeldAnswers.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/home/MainScene.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

#include <optional>

namespace {

constexpr int kPastTheEnd = 1201;
const char* const kRivals[] = {"Maple", "Wren", "Hazel",    "Basil",   "Clover", "Sage",
                               "Ivy",   "Fern", "Rosemary", "Thistle", "Poppy",  "Briar"};

// The player has a seat in a group whose other members the device saw at its last read: the game's own copy of the
// standings, as a returning player's phone keeps it. Without `keptCopy` the device never read the group.
void SeatInGroup(int keys, bool keptCopy = true) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    const int issue = FirebaseDbMgr::GetLevelPassRankIssue(TimeU::Stamp2DataUtcTime(end));
    const std::string own = Format("{0}/0/1/1", issue);
    PlayerData::GetLevelPassData().SetLevelPassRankId(own, 0, true);
    if (!keptCopy) return;
    std::string rows;
    int seat = 2;
    for (const char* name : kRivals) {
        const int theirs = std::max(0, keys + 60 - 13 * (seat - 2));
        rows +=
            Format(R"({0}{"i":"rival{1}","u":"{2}/0/1/{1}","n":"{3}","h":{4},"b":0,"s":0,"z":0,"k":{5},"t":{6},"r":0})",
                   rows.empty() ? "" : ",", seat, issue, name, seat % 6, theirs, TimeU::Now() - seat * 60000);
        ++seat;
    }
    Files::Write(Os::DataFolder() + "/levelPassRankList.dat", Format(R"({"Items":[{0}]})", rows), Files::Sync::Fast);
    PrefsU::SetString("kSaveLevelPassRankList", own + "_" + std::to_string(TimeU::Now()));
}

// The reads of the pass's groups, held for the rest of the screen: no answer comes.
std::optional<HeldAnswers> groupReads;

// What the device knows of the player's group: the copy of a read with the other members in it; nothing, its reads
// finding no answer; or the player alone in it, as every group of a game that never reached a server.
enum class Group { Kept, Unread, Alone };

// With the pass open in `state` (1: not yet joined) and `keys` keys of the season.
void HomeInLevelPass(Driver& driver, int state, int keys, int lastKeys = -1, Group group = Group::Kept) {
    driver.SavePlayerPastTheStory(kPastTheEnd);
    driver.Launch();
    if (group == Group::Unread) groupReads.emplace(WireNames::kLevelPassBoard);
    ActivitySwitchboard::Run("open LevelPass2");
    // The stage scenes are the pass's own content, which a player in them has fetched: without it the home screen
    // keeps the decoration room behind the pass's buttons.
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2))
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelPass2));
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount(keys, false);
    pass.SetLevelPassLastKeyCount(lastKeys < 0 ? keys : lastKeys, false);
    pass.SaveData();
    if (state > 1) ActivityMgr::SetLevelPassState(state);
    if (state > 2) SeatInGroup(keys, group == Group::Kept);
    // Only what is owed or mandatory: the pass is what this screen shows.
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    if (state > 2) FirebaseDbMgr::LoadLevelPassRankDatabase(false);
    driver.Wait(1);
}

// The pass's leaderboard, as its button at home opens it.
void OpenLeaderboard(Driver& driver) {
    UIMgr::Instance()->ShowAlert(LevelPassMainAlert::kKey);
    driver.WaitForWindow("LevelPassMainAlert");
}

// The ladder of milestones, from the leaderboard's collect button.
void OpenLadder(Driver& driver) {
    OpenLeaderboard(driver);
    driver.Wait(1);
    driver.Tap("Collect/Tap");
    driver.WaitForWindow("LevelPassCollectAlert");
    driver.Wait(1);
}

}

// The last room is decorated: the level pass's button stands where the decoration button was.
SCREEN(LevelPassHome) { HomeInLevelPass(driver, 1, 0); }

// The stage scenes behind the home screen, with the keys of each stage.
SCREEN(LevelPassStage1) { HomeInLevelPass(driver, 3, 20); }
SCREEN(LevelPassStage2) { HomeInLevelPass(driver, 4, 60); }
SCREEN(LevelPassStage3) { HomeInLevelPass(driver, 5, 200); }

// The season ends with the player at home: its button says so where its countdown stood.
SCREEN(LevelPassButtonEnded) {
    HomeInLevelPass(driver, 4, 60);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime + 60'000);
    driver.Wait(1.5f);
}

// One key short of the sixth milestone: the next won level's key lifts the pass to stage 2, and home opens it.
SCREEN(LevelPassUpgradeDue) { HomeInLevelPass(driver, 3, 47); }

// The sixth milestone passed since the last look: the leaderboard pays what came before it and hands over to the
// upgrade window, whose big key flies in.
SCREEN(LevelPassUpgrade) {
    HomeInLevelPass(driver, 3, 50, 40);
    UIMgr::Instance()->ShowAlert(LevelPassMainAlert::kKey);
    driver.WaitForWindow("LevelPassUpgradeAlert");
    driver.Wait(3.5f);
}

// The season ended an hour ago: the player's final place and its reward, to claim.
SCREEN(LevelPassFinished) {
    HomeInLevelPass(driver, 4, 60, 60);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 3'600'000);
    ActivityMgr::LevelPassRankLoadDataTime = TimeU::Now();
    OpenLeaderboard(driver);
    driver.Wait(1.5f);
}

// The season ended while the player's group was never read (no answer since the seat was taken): no place is
// known, so the board keeps its running view, the player's row reads "-" and nothing is claimed until the group
// answers.
SCREEN(LevelPassEndedGroupUnread) {
    HomeInLevelPass(driver, 4, 60, 60, Group::Unread);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 3'600'000);
    OpenLeaderboard(driver);
    driver.Wait(6); // past the final read's patience
}

// The season ended in a group of the player alone: a place drawn against nobody, so the finished view reads "-", no
// prize, and its claim only ends the season.
SCREEN(LevelPassEndedAlone) {
    HomeInLevelPass(driver, 4, 60, 60, Group::Alone);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 3'600'000);
    ActivityMgr::LevelPassRankLoadDataTime = 0;
    FirebaseDbMgr::LoadLevelPassRankDatabase(true);
    driver.WaitUntil("the group read", [] { return ActivityMgr::LevelPassRankLoadDataTime > 0; });
    OpenLeaderboard(driver);
    driver.Wait(1.5f);
}

// How to play, from the running leaderboard, over the banner a player of this level is shown.
SCREEN(LevelPassHelp) {
    HomeInLevelPass(driver, 4, 60, 60);
    OpenLeaderboard(driver);
    driver.Wait(1);
    driver.Tap("LevelPassMainAlert/Help");
    driver.WaitForWindow("LevelPassHelpAlert");
    driver.Wait(2.5f);
}

// The ladder of milestones from the leaderboard, five reached: the sixth, next, shows the key it opens rather than
// an item, as the twelfth does further up.
SCREEN(LevelPassLadder) {
    HomeInLevelPass(driver, 3, 40, 40);
    OpenLadder(driver);
}

// The ladder at its top once the season's last milestone is reached: every one ticked, the line at its end.
SCREEN(LevelPassLadderAllReached) {
    HomeInLevelPass(driver, 5, 380, 380);
    OpenLadder(driver);
}
