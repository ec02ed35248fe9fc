#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/KillRuns.h"
#include "lab/Monkey.h"
#include "lab/bot/Bot.h"

#include "engine/core/Strings.h"

#include "game/ui/windows/SceneMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

#include <gmock/gmock.h>

TEST(Kills, EveryRestartFindsWhatTheGameHadCommittedAndAPlayableScreen) {
    const KillReport report = RunKills({.game = {.seed = 11}, .runs = 10, .longestPlay = 600});
    EXPECT_THAT(report.faults, testing::IsEmpty()) << report.Summary();
    EXPECT_EQ(report.killsInLaunch + report.killsInPlay + report.killsAfterAChange, 10) << report.Summary();
    EXPECT_GT(report.killsAfterAChange, 0) << report.Summary();
}

namespace {

struct Outage {
    const char* name;
    LinkConditions conditions;
};

class EveryService : public testing::TestWithParam<Outage> {};

}

// From the home screen, through the pre-level window, into a board that takes moves.
TEST_P(EveryService, StillLetsTheGameStartAndALevelPlay) {
    Driver driver;
    for (const Service service : EnumValues<Service>()) ServiceLink::Set(service, GetParam().conditions);
    driver.LaunchToHome(Driver::kSampleLevel);
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    driver.WaitForScene(SceneName::kLevel);
    Bot bot(driver);
    EXPECT_EQ(bot.Play(3), BotOutcome::Playing) << bot.WhyStuck();
    EXPECT_EQ(bot.MovesMade(), 3);
}

INSTANTIATE_TEST_SUITE_P(Reliability, EveryService,
                         testing::Values(Outage{"Offline", {.offline = true}}, Outage{"Slow", {.delay = 15}},
                                         Outage{"Failing", {.failing = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A short run of the long monkey: a minute of game time from each kind of save, with no fault and no blocked input.
class MonkeyFrom : public testing::TestWithParam<const char*> {};

TEST_P(MonkeyFrom, PlaysAMinuteWithoutAFaultOrABlock) {
    Driver driver({.seed = 7});
    std::string_view(GetParam()) == "launch" ? driver.Launch() : Gallery::Open(driver, GetParam());
    Monkey monkey(driver, 7);
    EXPECT_NO_THROW(monkey.Play(60)) << monkey.Trail();
    EXPECT_EQ(Faults::Count(), 0u) << monkey.Trail();
    EXPECT_GT(monkey.ActionCount(), 50);
}

INSTANTIATE_TEST_SUITE_P(Reliability, MonkeyFrom, testing::Values("launch", "home:5", "level:12"),
                         [](const auto& info) { return Strings::Replace(info.param, ":", ""); });
