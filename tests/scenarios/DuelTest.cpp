// The duel as a player meets it: joined from its window, the next level opens on the versus screen, where the
// player and the opponent face each other in full view before the board comes in.
#include "lab/Driver.h"
#include "lab/DuelOver.h"
#include "lab/Script.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/os/Display.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <unistd.h>

TEST(Duel, TheVersusScreenShowsBothSidesOnTheScreen) {
    Driver driver;
    driver.LaunchToHome(30);
    Script::Run(driver,
                "event open OneOnOne; dismiss 20; tap OneOnOneBtn; window OneOnOneAlert; wait 1; tap startBtn; "
                "window OneRewardPopAlert 10; wait 1.5; tap rewardBtn; window GameStartAlert 10; wait 1.5; play");
    driver.WaitUntil("the versus screen", [&] { return bool(driver.Find("Loading_VS/redName")); }, 10);
    driver.Wait(1.2f); // both sides have slid in
    const Rect screen = Rect::FromCorners({0, 0}, Display::Size());
    // Each side slides in from its edge of the screen and may reach past the other one; top to bottom it is whole.
    for (const char* side : {"Loading_VS/blueObj", "Loading_VS/redObj"}) {
        const Rect place = driver.ScreenRectOf(driver.Find(side));
        EXPECT_GE(place.y, screen.y) << side;
        EXPECT_LE(place.Max().y, screen.Max().y) << side;
    }
    for (const char* name : {"Loading_VS/blueName", "Loading_VS/redName"}) {
        const Rect place = driver.ScreenRectOf(driver.Find(name));
        EXPECT_TRUE(screen.Contains(place.Min()) && screen.Contains(place.Max())) << name << " is off the screen";
    }
}

// The game is killed while the join's start plays, before the hour of lives for joining shows: the next launch's
// home pays the hour with its record, and once; the race's window then only shows the race.
TEST(Duel, AKillDuringTheJoinsStartLeavesTheHourForJoiningToTheNextHome) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(120);
        Driver driver({.dataFolder = folder});
        driver.LaunchToHome(30);
        Script::Run(driver, "event open OneOnOne; dismiss 20; tap OneOnOneBtn; window OneOnOneAlert; wait 1; "
                            "tap startBtn; wait 0.5");
        const ActivityData& events = PlayerData::GetActivityData();
        if (events.OneOnOneState != 1 || !events.activityRewards.Find(int(ActivityType::OneOnOne))) _exit(1);
        Prefs::Commit();
        std::ofstream(before) << PlayerData::LifeEndlessEndTime();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL) << "joined, with the hour kept for the start's end";
    int64_t endlessBefore = -1;
    std::ifstream(before) >> endlessBefore;
    ASSERT_GE(endlessBefore, 0);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForHome();
    const int64_t paidUntil = PlayerData::LifeEndlessEndTime();
    EXPECT_GE(paidUntil, std::max(endlessBefore, TimeU::Now()) + 3'600'000 - 60'000) << "the hour, paid at home";
    const auto savedKept = [] {
        const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
        return !saved || saved->activityRewards.Find(int(ActivityType::OneOnOne));
    };
    EXPECT_FALSE(savedKept()) << "paid with its record";
    EXPECT_EQ(PlayerData::GetActivityData().OneOnOneState, 1) << "the race goes on";
    driver.PassTheVisitsOffers();
    driver.Tap("MainSceneUI/OneOnOneBtn");
    driver.WaitForWindow("OneOnOneAlert");
    driver.Wait(1);
    EXPECT_EQ(PlayerData::LifeEndlessEndTime(), paidUntil) << "once";
    EXPECT_FALSE(savedKept());
}

// The race's first look shows by itself what the chest holds, below the chest, with both names in sight and the whole
// bubble on the screen, in a language read from the right too, on a phone, a tall phone under a notch and a tablet; the
// next look leaves it to a tap.
struct DuelScreen {
    Vec2Int size;
    int notch;
    const char* language;
};

class DuelPrize : public testing::TestWithParam<DuelScreen> {};

TEST_P(DuelPrize, TheChestsPrizesOpenClearOfBothNames) {
    const DuelScreen& shape = GetParam();
    Driver driver({.size = shape.size, .notch = shape.notch, .language = shape.language});
    driver.LaunchToHome(30);
    Script::Run(driver, "event open OneOnOne; dismiss 20; tap OneOnOneBtn; window OneOnOneAlert; wait 1.2");
    const Ref<Node> tip = driver.Find("OneOnOneAlert/rewardTip");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->GetComponent<ContentBaseTip>()->isOnShow) << "the first look shows the prizes by itself";
    const Rect bubble = driver.ScreenRectOf(tip->Find("Content"));
    for (const char* name : {"OneOnOneAlert/blueName", "OneOnOneAlert/redName"})
        EXPECT_FALSE(bubble.Overlaps(driver.ScreenRectOf(driver.Find(name)))) << name << " is under the prizes";
    EXPECT_THAT(driver.BubbleProblems(), testing::IsEmpty());
    Script::Run(driver, "back; closed OneOnOneAlert; wait 1; tap OneOnOneBtn; window OneOnOneAlert; wait 1.2");
    EXPECT_FALSE(driver.Window("OneOnOneAlert").As<OneOnOneAlert>()->rewardTip->isOnShow)
        << "the next look leaves the prizes to a tap";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DuelPrize,
                         testing::Values(DuelScreen{{1080, 1920}, 0, "ar"}, DuelScreen{{1080, 2400}, 80, "ar"},
                                         DuelScreen{{1536, 2048}, 0, "en"}),
                         [](const auto& info) {
                             return Format("{0}x{1}_{2}", info.param.size.x, info.param.size.y, info.param.language);
                         });

// The arena's two halves and its ground reach both sides of the screen on every shape, a tablet's wider one too, and
// the halves reach down to the ground on a tall phone's longer one, once the race is over and the winner's half has
// grown over the loser's.
class DuelArena : public testing::TestWithParam<Vec2Int> {};

TEST_P(DuelArena, TheHalvesAndTheGroundReachBothSidesOfTheScreen) {
    Driver driver({.size = GetParam()});
    driver.LaunchToHome(30);
    Script::Run(driver, "event open OneOnOne; dismiss 20");
    const Rect screen = Rect::FromCorners({0, 0}, Display::Size());
    // What a half draws: its own picture and the pictures it runs on with past its outer side.
    const auto reach = [&](const char* path) {
        const Ref<Node> part = driver.Find(path);
        Rect drawn = driver.ScreenRectOf(part);
        for (const Ref<Node>& child : part->Children()) {
            const Rect more = driver.ScreenRectOf(child);
            drawn = Rect::FromCorners({std::min(drawn.x, more.x), std::min(drawn.y, more.y)},
                                      {std::max(drawn.Max().x, more.Max().x), std::max(drawn.Max().y, more.Max().y)});
        }
        return drawn;
    };
    DuelOver::HomeAfterTheEnd(driver, 5000);
    driver.Tap("MainSceneUI/OneOnOneBtn");
    driver.WaitForWindow("OneOnOneAlert");
    driver.WaitUntil(
        "the result",
        [&] {
            const Ref<Node> claim = driver.Find("OneOnOneAlert/claimBtn");
            return claim && claim->ActiveInHierarchy();
        },
        10);
    driver.Wait(1.5f); // the winner's half has grown
    EXPECT_LE(reach("OneOnOneAlert/blueBg").x, screen.x) << "the blue half leaves the left side bare";
    EXPECT_GE(reach("OneOnOneAlert/redBg").Max().x, screen.Max().x) << "the red half leaves the right side bare";
    const Rect ground = driver.ScreenRectOf(driver.Find("OneOnOneAlert/groundBg"));
    EXPECT_TRUE(ground.x <= screen.x && ground.Max().x >= screen.Max().x) << "the ground is narrower than the screen";
    // A screen taller than the layout: each half still runs down to the ground, with none of the backdrop between.
    for (const char* half : {"OneOnOneAlert/blueBg", "OneOnOneAlert/redBg"})
        EXPECT_TRUE(reach(half).Overlaps(ground)) << half << " stops short of the ground";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DuelArena,
                         testing::Values(Vec2Int{1080, 1440}, Vec2Int{1080, 1920}, Vec2Int{1080, 2340}),
                         [](const auto& info) { return Format("{0}x{1}", info.param.x, info.param.y); });
