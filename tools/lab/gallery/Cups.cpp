// The cups' leaderboards for a player in a full group of fifty, as a returning player's phone keeps the group from
// its last read, opened from the home button by a tap.
#include "lab/Gallery.h"
#include "lab/Script.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kGroupSize = 50;
constexpr int kOwnPlace = 31;
const char* const kNames[] = {"Maple",       "Wren", "Hazel",    "Basil",   "Clover", "Sage",
                              "Ivy",         "Fern", "Rosemary", "Thistle", "Poppy",  "Briar",
                              "Juniper Jay", "Moss", "Linden",   "Rowan",   "Aster",  "Bramble"};

struct CupSetting {
    const char* kind;
    ActivityType type;
    int ActivityData::* start;
    int ActivityData::* cups;
    int ActivityData::* version;
    void (ActivityData::*setRankId)(const std::string&);
    const char* cacheFile;
    const char* cacheKey;
    const char* button;
};

const CupSetting kLevelCup{"LevelCup",
                           ActivityType::LevelCup,
                           &ActivityData::LevelCupStart,
                           &ActivityData::LevelCupNum,
                           &ActivityData::LevelCupVersion,
                           &ActivityData::SetLevelCupRankId,
                           "cupRankList.dat",
                           "kSaveCupRankList",
                           "CupBtn"};
const CupSetting kHamburgerCup{"LevelCup2",
                               ActivityType::LevelCup2,
                               &ActivityData::LevelHamburgerCupStart,
                               &ActivityData::LevelHamburgerCupNum,
                               &ActivityData::LevelHamburgerCupVersion,
                               &ActivityData::SetHamburgerCupRankId,
                               "hamburgerCupRankList.dat",
                               "kSaveHamburgerCupRankList",
                               "HamburgerCupBtn"};

// Joined at place `kOwnPlace` of a group of fifty whose rows the device kept at its last read, a minute ago. A few
// rivals wear a name style.
void SeatInFullGroup(const CupSetting& cup) {
    ActivityData& data = PlayerData::GetActivityData();
    const int64_t end = data.GetActivityInfo(cup.type).EndTime;
    const int issue = FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(end));
    const std::string own = Format("{0}/0/1/{1}", issue, kOwnPlace);
    const int ownCups = 40 + 6 * (kGroupSize - kOwnPlace);
    data.*cup.start = 1;
    data.*cup.cups = ownCups;
    data.*cup.version = 5;
    (data.*cup.setRankId)(own);
    data.SaveData();
    std::string rows;
    for (int seat = 1; seat <= kGroupSize; ++seat) {
        if (seat == kOwnPlace) continue;
        const int cups = 40 + 6 * (kGroupSize - seat) + (seat < kOwnPlace ? 1 : 0);
        rows += Format(R"({0}{"userId":"rival{1}","uid":"{2}/0/1/{1}","name":"{3}","headIcon":{4},"borderIcon":0,)"
                       R"("nameStyleId":{7},"badgeId":0,"cup":{5},"lastCupTime":{6},"rankIndex":0})",
                       rows.empty() ? "" : ",", seat, issue, kNames[seat % std::size(kNames)], seat % 6, cups,
                       TimeU::Now() - seat * 60'000,
                       seat % 7 == 0    ? 1
                       : seat % 11 == 0 ? 2
                                        : 0);
    }
    Files::Write(Os::DataFolder() + "/" + cup.cacheFile, Format(R"({"Items":[{0}]})", rows), Files::Sync::Fast);
    PrefsU::SetString(cup.cacheKey, own + "_" + std::to_string(TimeU::Now() - 60'000));
}

// At home after a restart, in each of these cups with its group kept on the device.
void HomeInFullGroups(Driver& driver, std::initializer_list<const CupSetting*> cups) {
    driver.SaveReturningPlayer(120);
    driver.Launch();
    // The column shows five buttons at most: those of a few other events make room for the cups', before their
    // content comes and opens them at the end of the first walk.
    std::string script = "event close Merge2; event close OneOnOne; event close CumulativeWins";
    for (const CupSetting* cup : cups) script += Format("; event open {0}", cup->kind);
    Script::Run(driver, script);
    driver.Wait(1);
    for (const CupSetting* cup : cups) SeatInFullGroup(*cup);
    // Home again, as after a restart: its check brings the kept groups in. Only what is owed or mandatory pops up.
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(1);
}

// Joined at home, the cup ended an hour ago before any group took the player (the join found no answer): no place
// is drawn, the player's row and the place read "-", and the claim only closes the cup. Opened as its button opens it.
void EndedWithNoGroup(Driver& driver, const CupSetting& cup, const char* window) {
    driver.SaveReturningPlayer(120);
    driver.FetchEventContent(cup.type);
    driver.Launch();
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(cup.type, TimeU::Now() - 3'600'000);
    data.*cup.start = 1;
    data.*cup.cups = 40;
    data.*cup.version = 5;
    data.SaveData();
    const bool isHamburger = cup.type == ActivityType::LevelCup2;
    // The load of a cup without a group lists the player's own row alone.
    (isHamburger ? ActivityMgr::LevelHamburgerCupLoadDataTime : ActivityMgr::LevelCupLoadDataTime) = TimeU::Now();
    (isHamburger ? FirebaseDbMgr::LoadHamburgerCupRankDatabase : FirebaseDbMgr::LoadCupRankDatabase)(false);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelCupAlert::PreLoad(queue.get(), isHamburger ? HamburgerCupBoard() : LevelCupBoard());
    UIMgr::Instance()->ShowAlert(isHamburger ? LevelHamburgerCupAlert::kKey : LevelCupAlert::kKey,
                                 {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
    driver.WaitForWindow(window);
    driver.Wait(2.5f);
}

void OpenFullGroup(Driver& driver, const CupSetting& cup, const char* window) {
    HomeInFullGroups(driver, {&cup});
    driver.Tap(cup.button);
    driver.WaitForWindow(window);
    driver.Wait(2.5f);
}

// The cup ends with its window open, its final standings not read yet: the end's words where the countdown stood.
void EndWhileOpen(Driver& driver, const CupSetting& cup, const char* window) {
    OpenFullGroup(driver, cup, window);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(cup.type).EndTime + 60'000);
    driver.Wait(2);
}

}

SCREEN(LevelCupFullGroup) { OpenFullGroup(driver, kLevelCup, "LevelCupAlert"); }
SCREEN(LevelHamburgerCupFullGroup) { OpenFullGroup(driver, kHamburgerCup, "LevelHamburgerCupAlert"); }

// How each cup is played, from its running leaderboard's help button: the level cup's rules page and the burger
// cup's guide, once its parts have popped in.
SCREEN(LevelCupRules) {
    OpenFullGroup(driver, kLevelCup, "LevelCupAlert");
    driver.Tap("LevelCupAlert/helpBtn");
    driver.WaitForWindow("LevelCupStartAlert");
    driver.Wait(1.5f);
}
SCREEN(LevelHamburgerCupGuide) {
    OpenFullGroup(driver, kHamburgerCup, "LevelHamburgerCupAlert");
    driver.Tap("LevelHamburgerCupAlert/helpBtn");
    driver.WaitForWindow("LevelHamburgerCupGuideAlert");
    driver.Wait(3);
}

// Both cups' buttons with the player's place over each, beside their countdowns.
SCREEN(CupButtonsWithPlaces) { HomeInFullGroups(driver, {&kLevelCup, &kHamburgerCup}); }

SCREEN(LevelCupEndedWhileOpen) { EndWhileOpen(driver, kLevelCup, "LevelCupAlert"); }
SCREEN(LevelHamburgerCupEndedWhileOpen) { EndWhileOpen(driver, kHamburgerCup, "LevelHamburgerCupAlert"); }

SCREEN(LevelCupEndedWithNoGroup) { EndedWithNoGroup(driver, kLevelCup, "LevelCupAlert"); }
SCREEN(LevelHamburgerCupEndedWithNoGroup) { EndedWithNoGroup(driver, kHamburgerCup, "LevelHamburgerCupAlert"); }
