/*
 * Checks how countdowns, shortened names and fixed-width numbers come out on screen, how greying
 * spreads through a node tree, and which art names a level's difficulty selects. The widget tests
 * share one node, a label and a simulated clock that counts in milliseconds. They set an end time
 * or a text, step frames, and read back the label, the layout or the child nodes. The difficulty
 * test needs none of that and depends on a static game flag instead.
 */
#include "engine/core/Frame.h"
#include "engine/ui/Button.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/GameMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/TimeU.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/text/TextFitting.h"
#include "game/ui/text/Text_Time.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kAnHour = 3'600'000;

class TextWidgets : public testing::Test {
protected:
    // The body runs after the member initialisers below, so the node and label exist by now. The
    // node has to stay declared before the label, which is built from it.
    TextWidgets() {
        WallClock::Simulate(1'800'000'000'000);
        node->SetSize({300, 100});
        label->SetFontSize(100);
    }

    Ref<Node> node = Node::Create("Text");
    Ref<Label> label = node->AddComponent<Label>();
    int finished = 0;
    Callback<> countFinish = Unowned([this] { ++finished; });
};

}

TEST_F(TextWidgets, CountdownTicksAndItsFinishMayStartTheNext) {
    const Ref<Text_Time> time = node->AddComponent<Text_Time>();
    // The finish callback sets a new end on the widget that is calling it, so the widget must not
    // clear or overwrite that end once the callback returns.
    time->SetEndTime(TimeU::Now() + 3000, Unowned([&] { time->SetEndTime(TimeU::Now() + 1000, countFinish); }));
    EXPECT_EQ(label->Text(), "00:03");
    Frame::StepSeconds(1.5);
    // Time left is rounded up: 3 s less 1.5 s leaves 1.5 s, drawn as 2.
    EXPECT_EQ(label->Text(), "00:02");
    // Five seconds cover the 1.5 s left and the 1 s countdown that follows, so both finishes run
    // within this step.
    Frame::StepSeconds(5);
    EXPECT_EQ(finished, 1);

    time->SetEndTime(TimeU::Now() - 1, countFinish);
    Frame::Step();
    EXPECT_EQ(label->Text(), "00:00");
    time->SetEndTime_AllowOverTime(TimeU::Now() - 1, countFinish);
    time->SetEndTime_AllowOverTime(TimeU::Now() - 1, countFinish);
    // The three calls with an end already past add one finish between them, from 1 to 2.
    EXPECT_EQ(finished, 2);
}

// A countdown that runs out on a whole second, as the events' ends do, shows zero at its end where it kept the last
// second it drew; a label that was never given an end keeps its own text.
TEST_F(TextWidgets, ACountdownRunOutShowsZero) {
    const Ref<Text_Time> time = node->AddComponent<Text_Time>();
    time->SetEndTime(TimeU::Now() + 2000, countFinish);
    Frame::StepSeconds(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->Text(), "00:00");

    const Ref<Node> other = Node::Create("Other");
    const Ref<Label> words = other->AddComponent<Label>();
    words->SetText("Ended");
    other->AddComponent<Text_Time>();
    Frame::StepSeconds(1);
    EXPECT_EQ(words->Text(), "Ended");
}

TEST_F(TextWidgets, LongTimesShrinkTheFont) {
    const Ref<Text_Time> time = node->AddComponent<Text_Time>();
    // One widget goes through all the sizes, and the half hour comes last to show that the font
    // returns to the fixture's 100 after shrinking.
    for (const auto& [hours, size] : {std::pair{2., 70.f}, {150., 60.f}, {2000., 52.f}, {0.5, 100.f}}) {
        time->UpdateEndTime(TimeU::Now() + int64_t(hours * kAnHour));
        EXPECT_FLOAT_EQ(label->FontSize(), size);
    }
}

TEST_F(TextWidgets, LifeCountdownHasFiveFormsAndFinishesEveryFrame) {
    const Ref<Text_TimeCountdown> time = node->AddComponent<Text_TimeCountdown>();
    time->overShowDay = time->overShowHour = 2;
    // With both limits at 2, 72 hours read as 3 days and 5 hours as hours, while 61 minutes get a
    // full clock. The 59.6 s round up to 60 and so carry into the minutes.
    for (const auto& [remain, text] : {std::pair{72 * kAnHour, "03 days"},
                                       {5 * kAnHour, "05 h"},
                                       {kAnHour + 60'000, "01:01:00"},
                                       {59'600, "01:00"}}) {
        time->SetEndTime(TimeU::Now() + remain);
        EXPECT_EQ(label->Text(), text);
    }
    time->shortMode = false;
    time->SetEndTime(TimeU::Now() + 1000, countFinish);
    EXPECT_EQ(label->Text(), "00:00:01");
    // The clock passes the end before any frame runs, so each of the three frames finds the time
    // over and calls the finish again. A callback given to this widget has to bear being repeated.
    WallClock::Shift(2000);
    Frame::StepFrames(3);
    EXPECT_EQ(finished, 3);
}

TEST_F(TextWidgets, EllipsisAndWidthCapKeepLongNamesInBounds) {
    const Ref<TextEllipsis> ellipsis = node->AddComponent<TextEllipsis>();
    node->AddComponent<TextMaxPreferredWidth>()->maxWidth = 200;
    ellipsis->SetText("Bo");
    EXPECT_EQ(label->Text(), "Bo");
    EXPECT_EQ(Layout::PreferredWidth(*node), label->PreferredWidth());

    // The two limits are separate: the dots come from the node's width of 300, while the cap of
    // 200 bounds only the width reported to the layout.
    ellipsis->SetText("花花花花花花");
    EXPECT_EQ(label->Text(), "花花...");
    EXPECT_EQ(Layout::PreferredWidth(*node), 200);
}

TEST_F(TextWidgets, FixedWidthRunsAreScaledToFillANarrowBox) {
    // TextEx takes the label's place on the node, so the fixture's label is of no use from here
    // on.
    DestroyNow(label);
    const Ref<TextEx> text = node->AddComponent<TextEx>();
    text->numFixedFont = true;
    text->SetFontSize(100);
    text->SetTextStr("1");
    Frame::StepFrames(3);
    // The second text splits into "1200", " of " and "3400", one child each. Exactly three
    // children also means that nothing drawn for the earlier "1" is left over.
    text->SetTextStr("1200 of 3400");
    Frame::StepFrames(3);

    ASSERT_EQ(node->ChildCount(), 3);
    EXPECT_FALSE(text->Enabled());
    EXPECT_EQ(node->Child(1)->GetComponent<Label>()->Text(), " of ");
    // The node is 300 wide around zero, so the outer runs must end at -150 and 150.
    EXPECT_NEAR(node->Child(0)->WorldRect().Min().x, -150, 0.01);
    EXPECT_NEAR(node->Child(2)->WorldRect().Max().x, 150, 0.01);
}

TEST_F(TextWidgets, GreyShowReachesEveryLevelAndIsUndone) {
    // The button sits two levels below the greyed node, under a row, so greying only direct
    // children would fail here.
    const Ref<Button> button = Node::Create("Button", Node::Create("Row", node))->AddComponent<Button>();
    const Ref<Image> image = button->node->AddComponent<Image>();
    for (const bool grey : {true, false}) {
        GlobalU::GreyShow(node, grey);
        Frame::StepFrames(2);
        EXPECT_EQ(button->Interactable(), !grey);
        EXPECT_EQ(bool(image->GetMaterial()), grey);
    }
}

TEST(DifficultyUIU, TheLevelPassDressesNormalLevelsAsHard) {
    using enum LevelDifficultyType;
    EXPECT_EQ(DifficultyUIU::GetBGName(Normal), "AlertBg");
    // With the flag set, a normal level takes the hard background and title but keeps its own
    // start button. Hard has a different two-line title, so the two can still be told apart, and
    // Rescue keeps its plain background.
    GameMgr::IsInLevelPass = true;
    EXPECT_EQ(DifficultyUIU::GetBGName(Normal), "AlertBg_Hard");
    EXPECT_EQ(DifficultyUIU::GetTitleName_2Line(Normal), "Title_Hard");
    EXPECT_EQ(DifficultyUIU::GetTitleName_2Line(Hard), "Title_Hard2");
    EXPECT_EQ(DifficultyUIU::GetStartGameButtonName(Normal), "StartGameBtn_Normal");
    EXPECT_EQ(DifficultyUIU::GetBGName(Rescue), "AlertBg");
}
