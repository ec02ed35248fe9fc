/*
 * Drives buttons, press listeners, progress bars and a breathing animation through simulated
 * presses and stepped frames, then checks scales, sizes, captions, sounds and callback counts.
 * Callbacks add to counters that are compared after enough time has passed. Order matters
 * throughout: a press must be held or released, and frames stepped, before the outcome is read.
 */
#include "engine/audio/Audio.h"
#include "engine/ui/UiStage.h"
#include "game/core/ObserverMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/BreathAnimShow.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/widgets/UIEventListener.h"

namespace {

struct Widgets : UiStage {
    Ref<ProgressEx> AddBar() const {
        const Ref<ProgressEx> bar = AddBox({300, 30})->AddComponent<ProgressEx>();
        bar->fillBg = bar->node;
        bar->progress = AddBox({0, 30}, bar->node);
        bar->rateText = AddBox({300, 30}, bar->node)->AddComponent<TextLabelEx>();
        bar->rateText->SetFontUpdate(false);
        return bar;
    }

    // Each test gets a fresh fixture, so this starts at 0; the bar test also uses it to count
    // finished animations.
    int clicks = 0;
};

// A window that pops its button in from nothing: the press dips it from the size it shows, and the tap is a click.
TEST_F(Widgets, AButtonMadeAtNoSizeAndPoppedInDipsFromItsShownSizeAndClicks) {
    const Ref<Node> box = AddBox({200, 200});
    box->AddComponent<HitArea>();
    // The scale is 0 before the button is added, so a size remembered at that moment would make
    // the press show 0 instead of 0.95.
    box->SetLocalScale(0);
    const Ref<ButtonEx> button = box->AddComponent<ButtonEx>();
    button->OnClick({button, [&] { ++clicks; }});
    box->SetLocalScale(1);
    Down({0, 0});
    EXPECT_FLOAT_EQ(box->LocalScale().x, 0.95f);
    Up({0, 0});
    Frame::StepFrames(5);
    EXPECT_EQ(box->LocalScale().x, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AButtonDipsSoundsAndTellsTheBusEvenWhenItCannotFire) {
    const Ref<ButtonEx> button = Add<ButtonEx>({200, 200});
    int announced = 0;
    button->OnClick({button, [&] { ++clicks; }});
    // Counts an announcement only when it carries this button's own id.
    ObserverMgr::addObserver("OnClickUIBtnEx", {button, [&](int id) { announced += id == button->InstanceId(); }});
    Down({0, 0});
    EXPECT_FLOAT_EQ(button->node->LocalScale().x, 0.95f);
    Up({0, 0});
    Frame::StepFrames(5);
    EXPECT_EQ(button->node->LocalScale().x, 1);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ButtonClick"), 1);

    // Disabled, the button neither dips nor clicks, yet it still plays a sound and announces the
    // press, which brings the announcements to 2.
    button->SetInteractable(false);
    button->isPlayCloseAuido = true;
    Down({0, 0});
    EXPECT_EQ(button->node->LocalScale().x, 1);
    Up({0, 0});
    Frame::StepFrames(5);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ClickClose"), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(announced, 2);
}

TEST_F(Widgets, AHeldListenerRepeatsAndMayForgoItsClick) {
    const Ref<UIEventListener> listener = Add<UIEventListener>({200, 200});
    int repeats = 0;
    listener->onClick = {listener, [&] { ++clicks; }};
    listener->onLongPress = {listener, [&] { ++repeats; }};
    Down({0, 0});
    Frame::StepSeconds(0.35);
    EXPECT_EQ(repeats, 0);
    Frame::StepSeconds(0.7);
    Up({0, 0});
    Frame::StepSeconds(0.5);
    // All seven repeats fall between 0.35 s and 1.05 s of holding; the half second after release
    // adds none, and the long hold still ends in a click.
    EXPECT_EQ(repeats, 7);
    EXPECT_EQ(clicks, 1);

    listener->breakClickAfterLongPress = true;
    Down({0, 0});
    Frame::StepSeconds(0.5);
    Up({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AListenerDropsClicksThatComeTooSoonOrAfterAMove) {
    const Ref<UIEventListener> listener = Add<UIEventListener>({200, 200});
    int relayed = 0;
    // This listener is static, so it belongs to no single instance.
    GlobalEventListener::m_globalClickEndListener = {listener, [&] { ++relayed; }};
    listener->onClick = {listener, [&] { ++clicks; }};
    listener->clickCd = 1;
    listener->breakClickWhileDrag = true;
    // Waits out the one-second cooldown so that the first tap is sure to count.
    Frame::StepSeconds(1.1);
    Tap({0, 0});
    Tap({20, 0});
    // With the cooldown over again, only the 3-unit move can stop the third click.
    Frame::StepSeconds(1.1);
    Down({0, 0});
    Up({3, 0});
    EXPECT_EQ(clicks, 1);
    // Two of the three gestures are relayed although just one becomes a click.
    EXPECT_EQ(relayed, 2);
}

TEST_F(Widgets, ABarAnimatesRisesInProportionAndShowsFallsAtOnce) {
    const Ref<ProgressEx> bar = AddBar();
    bar->SetData(2, 10);
    EXPECT_FLOAT_EQ(bar->progress->Size().x, 60);
    int told = 0;
    bar->SetOnAnimUpdateCallback({bar, [&](int value) { told = value; }});
    // The returned time is proportional to the rise: from 2 to 9 out of 10 is 0.7 of the one
    // second given.
    EXPECT_FLOAT_EQ(bar->SetProgress(9, true, 1, 0.5f, {bar, [&] { ++clicks; }}), 0.7f);
    Frame::StepSeconds(0.2);
    // A steady rise would be at 4 after 0.2 s of 0.7, so this one is faster early on. Caption and
    // callback differ by one at the same moment, so they do not share one whole number.
    EXPECT_EQ(bar->rateText->TextStr(), "7/10");
    EXPECT_EQ(told, 6);
    Frame::StepSeconds(0.6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Audio::TimesPlayed("Area_Progress_Bar_fill"), 1);

    bar->SetProgress(3, true);
    // No frame is stepped before this check: a fall to 3 of 10 shows its 90 at once, even with
    // animation asked for.
    EXPECT_FLOAT_EQ(bar->progress->Size().x, 90);
    bar->SetProgress(15, true, 1, 0.5f, {bar, [&] { ++clicks; }});
    // Killing the animation drops its finish callback, so the count stays at 1. Progress still
    // reads 1, since 15 of 10 is capped.
    bar->Kill();
    Frame::StepSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bar->GetProgress(), 1);

    // A maximum of zero gives an empty bar instead of a division by zero.
    bar->SetData(5, 0);
    EXPECT_EQ(bar->progress->Size().x, 0);
    EXPECT_EQ(bar->GetProgress(), 0);
}

TEST_F(Widgets, ABarCanHoldItsCaptionBackAndKeepsAShortFillInShape) {
    const Ref<ProgressEx> bar = AddBar();
    bar->fillMinWidth = 20;
    bar->fillNormalMinWidth = 60;
    bar->fillMinHeight = 10;
    bar->fillNormalHeight = 30;
    bar->isFitFillHeight = true;
    // One unit is one pixel here. At 40, halfway between widths 20 and 60, the height is halfway
    // between 10 and 30. A fill of 5 is widened to 20, while 0 stays at no width.
    for (const Vec3 row : {Vec3(40, 40, 20), Vec3(5, 20, 10), Vec3(0, 0, 10)}) {
        bar->SetData(int(row[0]), 300);
        EXPECT_FLOAT_EQ(bar->progress->Size().x, row[1]);
        EXPECT_FLOAT_EQ(bar->progress->Size().y, row[2]);
    }

    bar->SetProgress(150, 0.5f, 0.2f);
    Frame::StepSeconds(0.58);
    EXPECT_EQ(bar->progress->Size(), Vec2(150, 30));
    // The fill has already arrived, but the caption keeps the old value until shortly afterwards.
    EXPECT_EQ(bar->rateText->TextStr(), "0/300");
    Frame::StepSeconds(0.06);
    EXPECT_EQ(bar->rateText->TextStr(), "150/300");
    // This form of the call changes what is shown and leaves the stored value at the 0 set last.
    EXPECT_EQ(bar->CurValue(), 0);
}

}

// A breathing object's loop: the beat and the rest split its time by their weights (31 and 69 when both are 0), a
// loop never shorter than 0.1 s.
TEST_F(Widgets, ABreathingLoopSplitsItsTimeByItsWeights) {
    struct Case {
        float loop;
        int breath, pause;
        float expectedBreath, expectedPause;
    };
    // Weights 31 and 69 give 3.333 * 31 / 100 = 1.03323 s of beat; a loop of 0 is raised to 0.1
    // and splits into 0.031 and 0.069.
    for (const Case c : {Case{3.333f, 31, 69, 1.03323f, 2.29977f}, Case{3.333f, 0, 0, 1.03323f, 2.29977f},
                         Case{0, 31, 69, 0.031f, 0.069f}, Case{2, 1, 1, 1, 1}}) {
        const Ref<BreathAnimShow> breath = AddBox({50, 50})->AddComponent<BreathAnimShow>();
        breath->loopDuration = c.loop;
        breath->inLoopBreathShapeWeight = c.breath;
        breath->inLoopPauseAtOneWeight = c.pause;
        EXPECT_NEAR(breath->LoopSplit().breath, c.expectedBreath, 1e-4f) << c.loop << " " << c.breath;
        EXPECT_NEAR(breath->LoopSplit().pause, c.expectedPause, 1e-4f) << c.loop << " " << c.breath;
    }
}

// Shown, it shrinks to 0.92 of its own scale, swells to 1.1, and rests at its own scale; hidden mid-beat it stands
// at its own scale at once, and shown again it breathes from there.
TEST_F(Widgets, ABreathingObjectBeatsFromItsOwnScaleAndHiddenStandsThereAgain) {
    const Ref<Node> box = AddBox({50, 50});
    box->SetLocalScale(Vec3(2));
    box->AddComponent<BreathAnimShow>();
    // Over the 1.033 s of the beat it reaches 0.92 and 1.1 of its own scale; then it rests there until the loop's
    // 3.333 s are up.
    const auto extremes = [&](double seconds) {
        // Both start outside the reachable range, so the first frame replaces them.
        float low = 10, high = 0;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Frame::StepFrames(1);
            low = std::min(low, box->LocalScale().x);
            high = std::max(high, box->LocalScale().x);
        }
        return std::pair(low, high);
    };
    const auto [low, high] = extremes(1.1);
    EXPECT_NEAR(low, 2 * 0.92f, 0.01f);
    EXPECT_NEAR(high, 2 * 1.1f, 0.01f);
    // These 2.2 s run from 1.1 to 3.3, after the beat ends at 1.033 and before the next loop at
    // 3.333.
    EXPECT_EQ(extremes(2.2), std::pair(2.0f, 2.0f)) << "resting at its own scale";
    EXPECT_LT(extremes(0.3).first, 2.0f) << "the next loop's beat";
    // About 3.6 s have passed, so the object is hidden some 0.27 s into its second beat.
    box->SetActive(false);
    EXPECT_FLOAT_EQ(box->LocalScale().x, 2);
    box->SetActive(true);
    EXPECT_NEAR(extremes(0.5).first, 2 * 0.92f, 0.01f) << "from its own scale again";
}
