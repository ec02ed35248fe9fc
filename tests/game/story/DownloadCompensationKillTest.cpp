// The room missing after an app update is made good once: the coins of the compensation and the mark of the scene it
// was given for stay together over a kill at any moment of the first launch after the update, and a kill before the
// home screen checks for it leaves it still to give.
#include "app/Application.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"

#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/home/MainScene.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kCoins = 1000;
constexpr int kScene = 6;               // beyond the rooms the app carries, so missing after an update
constexpr int kCompensationCoins = 500; // the compensation's coins for a save of the version it names

// A player in the sixth room whose save was last run by the version before this one, on a device offline: the room
// cannot be fetched again.
void SaveBeforeTheUpdate(Driver& driver) {
    driver.SetOnline(false);
    driver.SaveReturningPlayer(60);
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = kScene;
    story.SaveData();
    PlayerData::SetGoldCoin(kCoins);
    PlayerData::SetAppVersion("2.33.0");
}

// The first launch after the update, killed at the first frame end where `moment` holds, its writes on the disk.
void LaunchUntil(Driver& driver, const std::function<bool()>& moment) {
    SaveBeforeTheUpdate(driver);
    Application::Launch();
    driver.WaitUntil("the moment of the kill", [&] { return moment() && !Prefs::Uncommitted(); }, 60);
}

struct KillMoment {
    std::string name;
    std::function<bool()> holds;
};

class CompensationKilled : public testing::TestWithParam<KillMoment> {};

TEST_P(CompensationKilled, GivesItOnceWithItsMark) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) { LaunchUntil(driver, GetParam().holds); }));
    Os::Hooks().isReachable = [] { return false; };
    Driver& driver = killed.Launch();
    driver.WaitForHome();
    driver.Wait(1);
    EXPECT_EQ(PrefsU::GetInt("FailDownloadScene"), kScene);
    EXPECT_EQ(PlayerData::GoldCoin(), kCoins + kCompensationCoins);
}

INSTANTIATE_TEST_SUITE_P(
    FirstLaunchAfterTheUpdate, CompensationKilled,
    testing::Values(
        // The update is on the disk (the save names this version), the home screen not yet up.
        KillMoment{"BeforeHome", [] { return PlayerData::AppVersion() == Os::AppVersion() && !MainScene::Instance(); }},
        // The frame that gave it.
        KillMoment{"AfterTheGrant", [] { return PrefsU::GetInt("FailDownloadScene") == kScene; }},
        // Home up and the mail shown: started again, it is not given a second time.
        KillMoment{"OnTheMail", [] { return Driver::IsHomePresented() && GameMgr::isNeedShowHelpMail; }}),
    [](const testing::TestParamInfo<KillMoment>& info) { return info.param.name; });

} // namespace
