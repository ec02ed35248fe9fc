// The pop-up walk (`dismiss`, `look-dismiss`) through the tutorials in its way: it plays what each step waits for, a
// swap on a board or a drag between two merge cells as much as a tap, through the real input path.
#include "engine/animation/Clip.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/Guides.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"
#include "tests/game/events/merge/gen4/Merge4Fixture.h"

#include <gmock/gmock.h>

namespace {

constexpr int kFirstRoomSwapGuide = 1025;

// A new save, by taps: the opening talk; then the walk through the decoration guide, which lifts the first task's
// button (bought with the welcome star), and through the next task's mini level, whose board opens on a lesson that
// waits for a swap.
std::string ThroughTheOpeningTalk() {
    std::string script = "launch";
    for (int line = 0; line < 12; ++line) script += "; wait 0.6; tap-if nextTalkBtn 1";
    return script;
}

bool Decorated(int task) {
    const std::vector<int>& done = PlayerData::GetHelpGameData().mHadDecoratedIdList;
    return std::ranges::find(done, task) != done.end();
}

}

TEST(DismissWalk, PlaysTheFirstRoomsDecorationGuideAndItsSwapLesson) {
    Driver driver;
    Script::Run(driver, ThroughTheOpeningTalk() + "; window HGGuideLayerAlert; dismiss 30");
    EXPECT_TRUE(Decorated(1001)) << driver.Describe();
    Script::Run(driver, "wait 8; tap Task1002/decorationBtn; window GuideView; dismiss 30");
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(kFirstRoomSwapGuide)) << driver.Describe();
    EXPECT_EQ(Guides::Standing(driver), "") << driver.Describe();
}

// Each board's first opening: the box's or a generator's tap, the merge dragged between the framed cells, what follows,
// and the pass's two steps over the pass window where a board has one; and the season pass's walk through its pass,
// whose layer names no control that goes on.
struct Opening {
    const char* kind;
    const char* button;
};

class DismissWalkOpenings : public testing::TestWithParam<Opening> {};

TEST_P(DismissWalkOpenings, PassesTheFirstOpeningForGood) {
    Driver driver;
    const std::string kind = GetParam().kind, button = GetParam().button;
    Script::Run(driver, "open home:80; dismiss 5; event open " + kind + "; wait 3; tap " + button + "; wait 5");
    Script::Run(driver, "dismiss 90");
    EXPECT_EQ(driver.PopupCount(), 0) << driver.Describe();
    // Opened again, it has nothing more to teach at once: its first opening is behind the player.
    Script::Run(driver, "tap " + button + "; wait 5");
    EXPECT_EQ(Guides::Standing(driver), "") << driver.Describe();
    for (const std::string& window : driver.PopupNames()) EXPECT_FALSE(window.ends_with("GuideAlert")) << window;
}

INSTANTIATE_TEST_SUITE_P(, DismissWalkOpenings,
                         testing::Values(Opening{"Merge", "MergeBtn"}, Opening{"Merge2", "Merge2Btn"},
                                         Opening{"Merge3", "Merge3Btn"}, Opening{"Merge4", "Merge4Btn"},
                                         Opening{"Merge5", "Merge5Btn"}, Opening{"Merge6", "Merge6Btn"},
                                         Opening{"BattlePass", "BattlePassBtn"}),
                         [](const testing::TestParamInfo<Opening>& info) { return info.param.kind; });

// The walk knows every kind of target that the game gives a tutorial step, and every clip of a merge guide's hand.
TEST(TutorialWalk, KnowsEveryKindOfStepThatTheGameDefines) {
    Driver driver;
    driver.OpenStage();
    ASSERT_TRUE(ContentCheck::Run("TutorialWalk"));
}

TEST(TutorialWalk, ReadsTheKindsOfAStepFromTheCode) {
    EXPECT_THAT(Guides::StepKindsIn("struct A { int x; }; enum class GuideTargetType { None = 0, Button = 2,\n"
                                    "  Hold = 7, Drag };\nenum class Other { Far };"),
                testing::ElementsAre("None", "Button", "Hold", "Drag"));
    EXPECT_THAT(Guides::StepKindsIn("enum class GuideTargetTypes { None };"), testing::IsEmpty());
}

namespace {

ClipChannel Channel(ClipProperty property, std::vector<std::pair<float, float>> keys, float length) {
    ClipChannel channel{.property = property, .from = 0, .to = length};
    for (const auto [time, value] : keys) channel.keys.push_back({.time = time, .value = value, .ease = Ease::Linear});
    return channel;
}

}

// A hand's clip is a tap where it ends where it began and only bobs on the way, a drag where it runs straight from one
// place to another; a bend, a round trip or a turn is neither.
TEST(TutorialWalk, ReadsAHandsClipAsATapOrAStraightDrag) {
    using enum ClipProperty;
    struct Case {
        const char* name;
        std::vector<ClipChannel> channels;
        std::optional<Vec2> from, to;
    };
    const std::vector<Case> cases = {
        {"drag", {Channel(X, {{0, -150}, {.25f, -150}, {.75f, 0}, {1, 0}}, 1.6f)}, Vec2(-150, 0), Vec2(0, 0)},
        {"down", {Channel(Y, {{0, 0}, {.7f, -124}, {1, -124}}, 1.4f)}, Vec2(0, 0), Vec2(0, -124)},
        {"tap",
         {Channel(X, {{0, 0}, {.35f, -14}, {.85f, 0}}, 1.1f), Channel(Y, {{0, 0}, {.35f, 22}, {.85f, 0}}, 1.1f)},
         Vec2(0),
         Vec2(0)},
        {"still", {Channel(ScaleX, {{0, 1}, {.5f, .9f}, {1, 1}}, 1)}, Vec2(0), Vec2(0)},
        {"bend", {Channel(X, {{0, 0}, {.5f, 100}, {1, 100}}, 1), Channel(Y, {{0, 0}, {.5f, 0}, {1, 100}}, 1)}, {}, {}},
        {"round trip", {Channel(X, {{0, 0}, {.5f, 150}, {1, 0}}, 1)}, {}, {}},
        {"turn", {Channel(Rotation, {{0, 0}, {1, 30}}, 1)}, {}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Clip clip{.name = each.name, .length = each.channels.front().to, .channels = each.channels};
        const std::optional<Guides::Gesture> gesture = Guides::GestureOf(clip);
        ASSERT_EQ(gesture.has_value(), each.from.has_value());
        if (!gesture) continue;
        EXPECT_NEAR(gesture->from.x, each.from->x, 0.01f);
        EXPECT_NEAR(gesture->from.y, each.from->y, 0.01f);
        EXPECT_NEAR(gesture->to.x, each.to->x, 0.01f);
        EXPECT_NEAR(gesture->to.y, each.to->y, 0.01f);
    }
}

// A campaign level's lessons, met by a player who has seen none: its swap, and a booster's button and then the
// board, one cell for the hammer and two neighbours for the swap booster.
struct Lesson {
    int level, guide;
};

class DismissWalkLessons : public testing::TestWithParam<Lesson> {};

TEST_P(DismissWalkLessons, PlaysEachStepOfTheLevelsLesson) {
    Driver driver;
    driver.SaveReturningPlayer(GetParam().level);
    PlayerData::SetGuidedMask(0);
    PlayerData::SetGuidedMask2(0);
    PlayerData::SetMaxUnlockLevelItemLevelId(0);
    driver.Launch();
    LevelPlay::Enter(driver, GetParam().level);
    driver.WaitForWindow("GuideView");
    Script::Run(driver, "dismiss 30");
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(GetParam().guide)) << driver.Describe();
    EXPECT_EQ(Guides::Standing(driver), "") << driver.Describe();
}

INSTANTIATE_TEST_SUITE_P(, DismissWalkLessons, testing::Values(Lesson{4, 1001}, Lesson{8, 1004}, Lesson{20, 1007}),
                         [](const testing::TestParamInfo<Lesson>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The door board's guide for a board without moves moves its hand from the first item to the empty store, again and
// again, and only storing ends it: the walk drags where the hand runs.
class DismissWalkDoors : public Merge4Window {
protected:
    void SetUp() override {
        Merge4Window::SetUp();
        DoorsRun().SetActivityGuideState(ActivityType::Merge4, 1 << MergeDoors::kNormalGuide);
        DoorsRun().SaveData();
    }
};

TEST_F(DismissWalkDoors, DragsWhereAGuideMovesItsHand) {
    const Ref<Merge4View> window =
        Open("31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|27_0_1|28_0_1|29_0_1|30_0_1|"
             "32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1");
    const Ref<Merge4GuideAlert> guide = driver.WaitForWindow("Merge4GuideAlert").As<Merge4GuideAlert>();
    ASSERT_EQ(guide->GetCurGuideType(), Merge4GuideAlert::kDeadlockRepositoryGuide);
    driver.WaitUntil("the step", [&] { return Guides::Ready(driver); });
    ASSERT_TRUE(Guides::PassStep(driver));
    driver.Wait(0.5f);
    EXPECT_EQ(window->doors.Storage().Count(), 1);
    EXPECT_TRUE(!guide || guide->IsClosed());
}
