// The developers' keyboard and board test components, driven by real keys and clicks.
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/DebugEx.h"
#include "game/core/PerformanceMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/debug/BoardTestTools.h"
#include "game/debug/TestKeys.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/OneRewardPopAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Drives the developers' test components with fed keys and taps in a running game, then checks the
// player data, preferences, log or board piece that they changed. Press feeds one key and steps
// three frames so that the component can act on it. DailySignKeys first closes the sign-in that
// the home visit opens by itself and then adds the component; its tests close the window again
// after a press and read the record through SignShown. The other tests launch a driver of their
// own, and the frame-rate test calls its function directly, without a key.
void Press(Driver& driver, KeyCode key) {
    InputFeed::PressKey(key);
    driver.Step(3);
}

// A copy of four sign-in fields, so frames that run later do not change it. The table of cases
// fills it in this order, for instance {13, 6, 13, true}.
struct Shown {
    int total, week, month;
    bool weekDone;
};

Shown SignShown() {
    const DailySignData& sign = PlayerData::GetDailySignData();
    return {sign.toatalSignCount, sign.weekSignCount, sign.monthSignCount, sign.firstSignWeekDEnd};
}

class DailySignKeys : public testing::Test {
protected:
    void SetUp() override {
        driver.SaveAtSecondRoom();
        PlayerData::GetDailySignData() = {}; // not yet signed today
        // Stored before Launch, so that the game starts from the cleared record.
        PlayerData::GetDailySignData().SaveData();
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(1);
        // The home visit's own sign-in comes first.
        CloseSignIn();
        keys = Node::Create("Keys")->AddComponent<TestDailySign>();
        driver.Step(2);
    }

    // The window signs the day that the keys wrote; the back key collects it and closes it.
    void CloseSignIn() {
        // A window that does not come within the wait is no failure here; the expectations after
        // the call then show that nothing was signed.
        if (!driver.WaitForWindow("DailySignAlert", 5)) return;
        driver.Step(2);
        driver.PressBack();
        driver.WaitForWindowToClose("DailySignAlert");
    }

    Driver driver;
    Ref<TestDailySign> keys;
};

TEST_F(DailySignKeys, TShowsTheNextDayAtEachPress) {
    // The first press and its signing give total 1 and week 1, the fourth gives 4 and 4. Four
    // presses stay short of 7, where the week's count starts again from 0.
    for (int day = 0; day < 4; ++day) {
        Press(driver, KeyCode::T);
        CloseSignIn();
        EXPECT_EQ(SignShown().total, day + 1) << "the day shown, signed";
        EXPECT_EQ(SignShown().week, day + 1);
        EXPECT_NE(PlayerData::GetDailySignData().lastSignTime, 0);
    }
    EXPECT_EQ(keys->total, 4);
}

TEST_F(DailySignKeys, SevenAndEightJumpToTheEndsOfTheWeekAndTheMonth) {
    struct Case {
        KeyCode key;
        // The count put into the component before the key, while shown holds what the key writes,
        // before the window adds its own day.
        int from;
        Shown shown;
    };
    // From 4, Digit7 writes 6, and from 7 it writes 13, whose week count is 13 - 7 = 6. From 23,
    // Digit8 writes 29, and 29 - 28 leaves 1 for the week; from 35 it is back at 7. In the P row
    // the three counts do not follow from one another.
    const Case cases[] = {
        {KeyCode::Digit7, 4, {6, 6, 6, false}},  {KeyCode::Digit7, 7, {13, 6, 13, true}},
        {KeyCode::Digit8, 5, {7, 0, 7, false}},  {KeyCode::Digit8, 23, {29, 1, 29, true}},
        {KeyCode::Digit8, 35, {7, 0, 7, false}}, {KeyCode::P, 33, {3, 6, 7, false}},
    };
    for (const Case& c : cases) {
        // Set by hand for each row, because the row before left its own signed total here.
        keys->total = c.from;
        Press(driver, c.key);
        CloseSignIn();
        // What the keys wrote, and the one day that the window then signed on it.
        const Shown shown = SignShown();
        EXPECT_EQ(shown.total, c.shown.total + 1) << "from " << c.from;
        EXPECT_EQ(shown.week, c.shown.week + 1) << "from " << c.from;
        EXPECT_EQ(shown.month, c.shown.month + 1) << "from " << c.from;
        EXPECT_EQ(shown.weekDone, c.shown.weekDone) << "from " << c.from;
        // The component keeps up with the window: in the first row the key writes 6, the window
        // signs one more, and total reads 7.
        EXPECT_EQ(keys->total, c.shown.total + 1);
    }
    // The last row leaves total at 3 + 1 = 4, so a 0 here shows that R did reset it.
    Press(driver, KeyCode::R);
    EXPECT_EQ(keys->total, 0);
    EXPECT_FALSE(PlayerData::GetDailySignData().firstSignWeekDEnd);
}

TEST(RewardAndGuideKeys, TwoOpensTheCoinRewardAndNineReopensTheGuide) {
    Driver driver;
    driver.LaunchToHome();
    Node::Create("Rewards")->AddComponent<TestOneReward>();
    Node::Create("Guide")->AddComponent<TestConfigGuide>();
    // Completed first, so that the false at the end shows the key reopened the guide.
    PlayerData::CompleteConfigGuide(TestConfigGuide::kGuideId);
    driver.Step(2);
    InputFeed::PressKey(KeyCode::Digit2);
    EXPECT_TRUE(driver.WaitForWindow("OneRewardPopAlert", 5));
    Press(driver, KeyCode::Digit9);
    EXPECT_FALSE(PlayerData::IsConfigGuideCompleted(TestConfigGuide::kGuideId));
}

TEST(SpeedLogKeys, ZeroLogsTheTimingsAndNineResetsTheMarkers) {
    Driver driver;
    driver.LaunchToHome();
    Node::Create("Speed")->AddComponent<SpeedLog>();
    PlayerData::CompleteConfigGuide(SpeedLog::kGuideId);
    // Any value but 0 would do: it makes the reset by Digit9 visible.
    PlayerData::SetMaxUnlockStartItemLevelId(12);
    driver.Step(2);
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    int lines = 0;
    // Counts every line, whoever logs it, which is why the check below sets a lower bound and not
    // an exact number.
    const Log::Listener listener([&](LogLevel, std::string_view) { ++lines; });
    Press(driver, KeyCode::Digit0);
    EXPECT_GE(lines, 36);
    Press(driver, KeyCode::Digit9);
    EXPECT_FALSE(PlayerData::IsConfigGuideCompleted(SpeedLog::kGuideId));
    EXPECT_EQ(PlayerData::MaxUnlockStartItemLevelId(), 0);
}

// Holding F1 with 1 and clicking a piece makes it the colour special: the function keys go first.
TEST(ChangeElementKeys, AHeldKeyAndAClickReplaceThePiece) {
    Driver driver;
    LevelPlay::Open(driver, "3");
    LevelPlay::WaitUntilCalm(driver);
    Node::Create("Change")->AddComponent<ChangeElementTool>();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    int cell = -1;
    // Takes the first cell with a piece that is not special, since a special one could not show
    // the change. The cell stays -1 if there is none, and the assertion then stops the test before
    // it is used as an index.
    for (int i = 0; i < 81 && cell < 0; ++i)
        if (const auto piece = level->GetElementSprite(i, true); piece && !piece->IsSpecial()) cell = i;
    ASSERT_GE(cell, 0);
    const Vec2 point =
        MainCamera::mainCamera->WorldToScreenPoint(level->GetElementSprite(cell, true)->node->Position());
    driver.TapAt(point);
    driver.Step(3);
    EXPECT_FALSE(level->GetElementSprite(cell, true)->IsSpecial()) << "a click without a key changes nothing";
    // KeyDown and not a press: both keys have to be held while the frames of the tap run. They are
    // released before N is pressed further down.
    InputFeed::KeyDown(KeyCode::F1);
    InputFeed::KeyDown(KeyCode::Digit1);
    driver.TapAt(point);
    driver.Step(3);
    InputFeed::KeyUp(KeyCode::F1);
    InputFeed::KeyUp(KeyCode::Digit1);
    // Looked up again by cell, because the click may have put another sprite there.
    EXPECT_EQ(level->GetElementSprite(cell, true)->GetSpecialElementType(), SpecialElementType::SpecialColor);

    // N shuffles only a level that is still being played.
    Node::Create("NoMatch")->AddComponent<NoMatchTest>();
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    std::string logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    // Set by hand, which spares playing the level to its end; N then logs that the level is over
    // and the log shows the branch taken.
    level->gameStatus = LevelGameStatus::Over;
    Press(driver, KeyCode::N);
    EXPECT_THAT(logged, testing::HasSubstr("关卡已结束！"));
}

// Only a slow level lowers the resolution, a high-tier device only once.
TEST(AverageFrameRate, ASlowLevelLowersTheResolutionByTheDevicesTier) {
    Driver driver;
    driver.LaunchToHome();
    const Ref<PerformanceMgr> performance = PerformanceMgr::Instance();
    ASSERT_TRUE(performance);
    // Level 0 reports its drop as HighTo1080, level 1 as MidHighTo720, and the two have different
    // limits: here 55 passes and 54 does not, while level 1 is tried with 39.
    performance->level = 0;
    PrefsU::SetInt("RecordScreenW", TestAverageFPS::kUnsetScreenWidth);
    TestAverageFPS::LowerResolutionFor(55);
    EXPECT_EQ(PrefsU::GetInt("RecordScreenW"), TestAverageFPS::kUnsetScreenWidth) << "55 is fast enough";
    TestAverageFPS::LowerResolutionFor(54);
    // A display narrower than 1080 keeps its own width: 720 stays 720, and 1440 becomes 1080.
    EXPECT_EQ(PrefsU::GetInt("RecordScreenW", -1), std::min(Display::Width(), 1080));
    PrefsU::SetInt("RecordScreenW", 1000);
    TestAverageFPS::LowerResolutionFor(20);
    EXPECT_EQ(PrefsU::GetInt("RecordScreenW", -1), 1000) << "lowered once already";
    performance->level = 1;
    TestAverageFPS::LowerResolutionFor(39);
    driver.Wait(1);
    // Read after the wait, so that the events have reached the file. If the file cannot be read
    // the text is empty and the two checks fail plainly.
    const std::string sent = Files::Read(Os::DataFolder() + "/services/analytics.jsonl").value_or("");
    EXPECT_THAT(sent, testing::HasSubstr("HighTo1080"));
    EXPECT_THAT(sent, testing::HasSubstr("MidHighTo720"));
}

}
