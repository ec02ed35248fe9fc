#include "engine/audio/Audio.h"
#include "engine/ui/UiStage.h"
#include "game/core/ObserverMgr.h"
#include "game/ui/text/TextLabelEx.h"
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

    int clicks = 0;
};

// A window that pops its button in from nothing: the press dips it from the size it shows, and the tap is a click.
TEST_F(Widgets, AButtonMadeAtNoSizeAndPoppedInDipsFromItsShownSizeAndClicks) {
    const Ref<Node> box = AddBox({200, 200});
    box->AddComponent<HitArea>();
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
    ObserverMgr::addObserver("OnClickUIBtnEx", {button, [&](int id) { announced += id == button->InstanceId(); }});
    Down({0, 0});
    EXPECT_FLOAT_EQ(button->node->LocalScale().x, 0.95f);
    Up({0, 0});
    Frame::StepFrames(5);
    EXPECT_EQ(button->node->LocalScale().x, 1);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ButtonClick"), 1);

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
    GlobalEventListener::m_globalClickEndListener = {listener, [&] { ++relayed; }};
    listener->onClick = {listener, [&] { ++clicks; }};
    listener->clickCd = 1;
    listener->breakClickWhileDrag = true;
    Frame::StepSeconds(1.1);
    Tap({0, 0});
    Tap({20, 0});
    Frame::StepSeconds(1.1);
    Down({0, 0});
    Up({3, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(relayed, 2);
}

TEST_F(Widgets, ABarAnimatesRisesInProportionAndShowsFallsAtOnce) {
    const Ref<ProgressEx> bar = AddBar();
    bar->SetData(2, 10);
    EXPECT_FLOAT_EQ(bar->progress->Size().x, 60);
    int told = 0;
    bar->SetOnAnimUpdateCallback({bar, [&](int value) { told = value; }});
    EXPECT_FLOAT_EQ(bar->SetProgress(9, true, 1, 0.5f, {bar, [&] { ++clicks; }}), 0.7f);
    Frame::StepSeconds(0.2);
    EXPECT_EQ(bar->rateText->TextStr(), "7/10");
    EXPECT_EQ(told, 6);
    Frame::StepSeconds(0.6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Audio::TimesPlayed("Area_Progress_Bar_fill"), 1);

    bar->SetProgress(3, true);
    EXPECT_FLOAT_EQ(bar->progress->Size().x, 90);
    bar->SetProgress(15, true, 1, 0.5f, {bar, [&] { ++clicks; }});
    bar->Kill();
    Frame::StepSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bar->GetProgress(), 1);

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
    for (const Vec3 row : {Vec3(40, 40, 20), Vec3(5, 20, 10), Vec3(0, 0, 10)}) {
        bar->SetData(int(row[0]), 300);
        EXPECT_FLOAT_EQ(bar->progress->Size().x, row[1]);
        EXPECT_FLOAT_EQ(bar->progress->Size().y, row[2]);
    }

    bar->SetProgress(150, 0.5f, 0.2f);
    Frame::StepSeconds(0.58);
    EXPECT_EQ(bar->progress->Size(), Vec2(150, 30));
    EXPECT_EQ(bar->rateText->TextStr(), "0/300");
    Frame::StepSeconds(0.06);
    EXPECT_EQ(bar->rateText->TextStr(), "150/300");
    EXPECT_EQ(bar->CurValue(), 0);
}

}
