// The 24-hour rescue through taps: its row opens it as the player reaches level 15, paws fill the strip, the
// extinguisher, the medicine and the dog house change the yard, the last row's claim pays every open row and the
// first big reward once, and the finish window pays the second once the shortened time is over, also across a
// kill.
#include "engine/animation/Skeleton.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/ui/ScrollView.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Info.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/TutorialTip.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

const int64_t kMonday = DateTime(2026, 3, 2, 9, 0).Stamp();
constexpr int kGuide = Rescue24Alert::kGuide;

ActivityInfo RescueInfo() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24); }
Rescue24Data& RescueRun() { return PlayerData::GetRescue24Data(); }

// RESCUE_PICTURES=DIR saves the pictures of the plays, RESCUE_SIZE=WxH plays them on that screen and RESCUE_LANG=ar in
// that language.
DriverOptions Shown(std::string folder = {}) {
    DriverOptions options{
        .dataFolder = std::move(folder), .draw = std::getenv("RESCUE_PICTURES") != nullptr, .now = kMonday};
    if (const char* size = std::getenv("RESCUE_SIZE")) std::sscanf(size, "%dx%d", &options.size.x, &options.size.y);
    if (const char* language = std::getenv("RESCUE_LANG")) options.language = language;
    return options;
}

void Picture(Driver& driver, const std::string& name) {
    if (const char* folder = std::getenv("RESCUE_PICTURES")) driver.SavePicture(std::string(folder) + "/" + name);
}

// A player who has just reached level 16: the first level step has opened the run and its button shows.
void HomeWithRescue(Driver& driver) {
    driver.LaunchToHome(16);
    PlayerData::CompleteConfigGuide(kGuide);
    driver.WaitUntil("the rescue's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
        return RescueInfo().State == 1 && button && button->ActiveInHierarchy();
    });
}

// Paws as won levels bring them, and the window opened from home.
Ref<Rescue24Alert> OpenWithPaws(Driver& driver, int paws) {
    ActivityMgr::AddRescue24Items(paws - RescueRun().Rescue24ItemCount);
    driver.Tap("MainSceneUI/RescueBtn");
    const auto window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
    driver.WaitUntil("the reveal", [&] { return !window->_maskObj->ActiveSelf(); }, 20);
    driver.Wait(0.5f);
    return window;
}

void CloseWindow(Driver& driver, const Ref<Rescue24Alert>& window) {
    driver.Tap(window->_closeBtn->node);
    driver.WaitForWindowToClose("Rescue24Alert");
    driver.Wait(0.5f);
}

Ref<Rescue24Reward> Cell(const Ref<Rescue24Alert>& window, int row) {
    return row == int(ActivityMgr::Rescue24RewardList().size()) - 1 ? window->_lastRewardItem
                                                                    : window->_moreRewardItemList[size_t(row)];
}

// The player drags the strip until the row's cell is in view.
void DragTo(Driver& driver, const Ref<Rescue24Alert>& window, int row) {
    const Ref<Node> cell = Cell(window, row)->node;
    const Rect view = driver.ScreenRectOf(window->_scrollRect->node);
    for (int i = 0; i < 12 && !view.Contains(driver.ScreenPointOf(cell)); ++i) {
        const float toward = driver.ScreenPointOf(cell).x < view.Center().x ? 1.0f : -1.0f;
        driver.Drag(view.Center(), view.Center() + Vec2(toward * 300, 0));
        driver.Wait(0.8f);
    }
}

void TapClaim(Driver& driver, const Ref<Rescue24Alert>& window, int row) {
    DragTo(driver, window, row);
    driver.Tap(Cell(window, row)->_claimBtn->node);
}

void ClaimStory(Driver& driver, const Ref<Rescue24Alert>& window, int row) {
    TapClaim(driver, window, row);
    driver.Step(2);
    EXPECT_TRUE(window->_maskObj->ActiveSelf()) << "the story plays behind the mask";
    driver.WaitUntil("the story", [&] { return !window->_maskObj->ActiveSelf(); }, 20);
}

}

// The run's first look, as the home queue brings its guide after the level that opened it: the button, the paws, the
// strip sliding back until the first reward stands in the light, and the big reward's list; each on the screen and
// clear of the tip, the dog quiet meanwhile, and then the finger on the play button.
void StartTheFirstLooksGuide(Driver& driver) {
    driver.LaunchToHome(16);
    PlayerData::RemoveCompleteConfigGuide(kGuide);
    GuideMgr::ResetGuideCfg();
    GuideMgr::InitGuide();
    driver.WaitUntil("the rescue's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
        return button && button->ActiveInHierarchy() && GameMgr::IsActivityDownloaded(ActivityType::Rescue24);
    });
    ASSERT_TRUE(MainScene::Instance()->CheckRescue24Guide()) << "the home queue offers the guide";
    ASSERT_TRUE(GuideMgr::ShowActiviyGuide(int(ActivityType::Rescue24)));
}

TEST(Rescue24, TheFirstLookTeachesThePawsTheStripAndTheBigRewardThenPointsAtPlay) {
    Driver driver(Shown());
    StartTheFirstLooksGuide(driver);
    const auto inside = [](const Rect& outer, const Rect& inner) {
        return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 && inner.Max().x <= outer.Max().x + 1 &&
               inner.Max().y <= outer.Max().y + 1;
    };
    // Each step, once on show: its target whole on the screen, and its tip clear of it.
    const auto stepShows = [&](int step, const char* what) {
        driver.WaitUntil(what, [&] {
            const Ref<GuideView> view = GuideView::usingGuide;
            return view && view->showReady && view->CurrentStep() && view->CurrentStep()->Id == kGuide &&
                   view->CurrentStep()->Step == step && view->Target();
        });
        driver.Wait(0.8f);
        const Ref<Node> target = GuideView::usingGuide->Target();
        const Rect screen = ScreenView::Of(*GuideView::usingGuide->node).pixels;
        EXPECT_TRUE(inside(screen, driver.ScreenRectOf(target))) << what << ": its target off the screen";
        EXPECT_THAT(driver.TipProblems(), testing::IsEmpty()) << what;
        Picture(driver, Format("rescue_guide_{0}.png", step));
        return target;
    };

    driver.Tap(stepShows(1, "the button's step"));
    const auto window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
    ASSERT_FALSE(window->_guideCurve.Empty()) << "the template shapes the strip's slide";
    // A curve that holds the strip still until the slide's last moments shows whether the slide follows it.
    window->_guideCurve = Curve{{0, 0, 0, 0}, {0.95f, 0, 0, 0}, {1, 1, 0, 0}};
    stepShows(2, "the paws' step");
    driver.Wait(3);
    EXPECT_TRUE(TipLayout::TextsUnder(*window->_talkRect).empty()) << "the dog waits for the guide to end";

    driver.Tap(GuideView::usingGuide->bgButton->node);
    stepShows(3, "the strip's step");
    const Ref<Node> strip = window->_scrollRect->Content();
    EXPECT_EQ(strip->AnchoredPosition().x, Rescue24Alert::_progressPosList[7]) << "the strip keeps to the curve";
    driver.WaitUntil("the strip at its start",
                     [&] { return strip->AnchoredPosition().x == Rescue24Alert::_progressPosList[0]; });
    Picture(driver, "rescue_guide_3_start.png");
    const Rect first = driver.ScreenRectOf(Cell(window, 0)->node);
    EXPECT_TRUE(inside(driver.ScreenRectOf(window->_scrollRect->node), first)) << "the first reward in view";
    const Ref<Image> hole = GuideView::usingGuide->grid.front();
    ASSERT_TRUE(hole->node->ActiveInHierarchy());
    EXPECT_TRUE(inside(driver.ScreenRectOf(hole->node), first)) << "the first reward in the light";

    driver.Tap(GuideView::usingGuide->bgButton->node);
    const Ref<Node> chest = stepShows(4, "the big reward's step");
    ASSERT_TRUE(window->_bigRewardTip->isOnShow) << "the step opens the big reward's list";
    const std::optional<Rect> list = TipLayout::Drawn(*window->_bigRewardTip->content);
    ASSERT_TRUE(list);
    EXPECT_TRUE(inside(ScreenView::Of(*window->node).pixels, *list)) << "the whole list on the screen";
    EXPECT_FALSE(list->Overlaps(driver.ScreenRectOf(chest))) << "the list leaves the chest in sight";

    driver.Tap(GuideView::usingGuide->bgButton->node);
    driver.WaitUntil("the guide's end", [] { return GuideMgr::IsGuideCompleted(kGuide) && !GuideMgr::IsInGuide(); });
    // At the button's end, where it leaves the word whole.
    driver.WaitUntil("the finger on play", [&] {
        const Ref<Node> place = window->_playBtn->node->Find("FingerPlace");
        for (const Ref<Node>& child : place ? place->Children() : std::vector<Ref<Node>>{})
            if (child->Name().starts_with("GuideFinger") && child->ActiveInHierarchy()) return true;
        return false;
    });
    Picture(driver, "rescue_guide_play.png");
}

// The button's step at home, in every language: the bubble stands over the home screen's captions, and one that lies
// in its clear rounded corner or half under its head shows in part, so the bubble steps past it.
class Rescue24GuideAtHome : public testing::TestWithParam<Language> {};

TEST_P(Rescue24GuideAtHome, TheButtonsTipHidesNoCaptionInPart) {
    DriverOptions options = Shown();
    options.language = LocaleOf(GetParam());
    Driver driver(options);
    StartTheFirstLooksGuide(driver);
    driver.WaitUntil("the button's step", [] {
        const Ref<GuideView> view = GuideView::usingGuide;
        return view && view->showReady && view->CurrentStep() && view->CurrentStep()->Id == kGuide && view->Target();
    });
    driver.Wait(0.8f);
    EXPECT_THAT(driver.TipProblems(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, Rescue24GuideAtHome, testing::ValuesIn(PlayableLanguages()),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(EnumName(info.param));
                         });

TEST(Rescue24, TheStoryItemsChangeTheYardAndTheLastRowPaysEverythingAndTheFirstBigRewardOnce) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    EXPECT_NEAR(double(RescueInfo().EndTime - TimeU::Now()), 24 * 3'600'000.0, 10'000) << "a day from its opening";
    Picture(driver, "rescue_home.png");

    // Ten paws reach the first three rows: two rewards and the extinguisher.
    Ref<Rescue24Alert> window = OpenWithPaws(driver, 10);
    EXPECT_EQ(RescueRun().Rescue24RewardId, 3);
    Picture(driver, "rescue_fire.png");
    const int coins = PlayerData::GoldCoin();
    TapClaim(driver, window, 0);
    driver.Wait(0.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    driver.Tap(Cell(window, 0)->_clickBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "a claimed cell pays nothing again";
    ClaimStory(driver, window, 2);
    EXPECT_TRUE(ActivityMgr::IsRescue24ItemCompleted(2));
    // As the dog says the fire is out, no flame of it is drawn burning on: the still flames die down with its sparks.
    for (const Ref<Image>& flame : window->_fireEff->GetComponentsInChildren<Image>(true))
        EXPECT_LT(flame->Alpha(), 0.05f) << "a flame of the fire still burns";
    driver.Wait(3);
    EXPECT_FALSE(window->_fireEff->ActiveInHierarchy()) << "the extinguisher put the fire out";
    Picture(driver, "rescue_extinguisher.png");
    CloseWindow(driver, window);

    // The medicine makes the dog well.
    window = OpenWithPaws(driver, 26);
    ClaimStory(driver, window, 5);
    EXPECT_TRUE(window->_newDog->node->ActiveInHierarchy());
    EXPECT_FALSE(window->_oldDog->node->ActiveInHierarchy());
    Picture(driver, "rescue_medicine.png");
    CloseWindow(driver, window);

    // The last row: its cell claims every open row, then the first big reward, and the play button stands down.
    window = OpenWithPaws(driver, 52);
    const int before = PlayerData::GoldCoin();
    const int hammers = PlayerData::GetItemData().GetItemInfo(11).itemCount;
    Picture(driver, "rescue_full.png");
    TapClaim(driver, window, 9);
    EXPECT_TRUE(window->IsFullClaimClicked());
    EXPECT_EQ(RescueInfo().State, 3);
    // Rows 1, 3, 4, 6, 7 and 8 (a hammer, 100 coins, a row booster, lives, a column booster, 200 coins) with the dog
    // house, then 500 coins and two start boosters.
    EXPECT_EQ(PlayerData::GoldCoin(), before + 100 + 200 + 500);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(11).itemCount, hammers + 1);
    window->OnPlayBtnClick();
    Cell(window, 9)->AutoClickClaimBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 800) << "neither the play button nor a cell pays it again";
    driver.WaitUntil("the dog house", [&] { return window->_newHouse->node->ActiveInHierarchy(); }, 20);
    driver.Wait(1.2f);
    Picture(driver, "rescue_dog_house.png");
    const Ref<BaseAlert> box = driver.WaitForWindow("FlyRewardGiftBoxAndOpen", 30);
    driver.Wait(2);
    Picture(driver, "rescue_big_reward.png");
    driver.WaitUntil(
        "the reward layer to go",
        [&] {
            if (const Ref<Node> tap = driver.Find("FlyRewardGiftBoxAndOpen/getRewardBtn");
                tap && tap->ActiveInHierarchy())
                driver.Tap(tap);
            return !box || box->IsClosed();
        },
        30);
    const auto finish = driver.WaitForWindow("Rescue24FinishRewardAlert", 30).As<Rescue24FinishRewardAlert>();
    driver.Wait(1);
    Picture(driver, "rescue_finish_wait.png");
    EXPECT_FALSE(finish->_sureBtn->node->ActiveInHierarchy()) << "the second big reward waits for the end";
    EXPECT_EQ(PlayerData::GoldCoin(), before + 800);
}

// Once the run's window has been opened, the home button drops its start look and keeps the yard and its clock: it
// had hidden itself whole, a hole in the column that a tap still opened.
TEST(Rescue24, TheHomeButtonStaysInSightOnceItsWindowHasBeenOpened) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    CloseWindow(driver, OpenWithPaws(driver, 2));
    Script::Run(driver, "dismiss 5");
    const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    const Ref<ActivityButton> entry = button->GetComponent<ActivityButton>();
    ASSERT_TRUE(entry && entry->activityNode);
    EXPECT_TRUE(entry->activityNode->node->ActiveInHierarchy()) << "the button's yard and clock are gone";
}

// The pre-level panel offers a row that won levels reached since the run's window last looked, and its claim pays
// it there and then, once; the window then shows the row taken. A row the paws have not reached is not paid.
TEST(Rescue24, ThePreLevelPanelPaysARowTheWonLevelsReachedOnce) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    CloseWindow(driver, OpenWithPaws(driver, 2));
    ActivityMgr::AddRescue24Items(2);
    ASSERT_EQ(RescueRun().Rescue24RewardId, 0) << "no window has counted the first row yet";
    UIMgr::Instance()->ShowGameStart(PlayerData::MaxUnlockLevelId());
    driver.WaitForWindow("GameStartAlert");
    driver.WaitUntil("the rescue's panel", [&driver] { return bool(driver.Find("GameStartInfoObj")); });
    driver.Wait(1.5f);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("GameStartAlert/_claimBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "the first row's coins";
    EXPECT_TRUE(ActivityMgr::IsRescue24ItemCompleted(0));
    driver.Wait(0.1f);
    if (const Ref<Node> again = driver.Find("GameStartAlert/_claimBtn"); again && again->ActiveInHierarchy())
        driver.Tap(again);
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "a second tap pays nothing";
    EXPECT_FALSE(Rescue24Claims::ClaimRow(1)) << "six paws for the second row, four collected";
    driver.Tap("GameStartAlert/Close");
    driver.WaitForWindowToClose("GameStartAlert");
    driver.Wait(0.5f);
    const Ref<Rescue24Alert> window = OpenWithPaws(driver, 4);
    EXPECT_FALSE(Cell(window, 0)->_claimBtn->node->ActiveInHierarchy()) << "the window shows the row taken";
    Cell(window, 0)->AutoClickClaimBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
}

// Play waits in the window until the next level has been read. A level that cannot be read (one released beyond the
// content on the device) leaves the player in the window, told so, with its controls back; the window the in-level
// panel opened, closed ahead of the same read, gives back the screen its backdrop held. A level that reads opens.
TEST(Rescue24, PlayHandsTheBackdropOnOnlyOnceTheNextLevelHasBeenRead) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    const int shipped = GameMgr::local_maxLevelId;
    const int reached = PlayerData::MaxUnlockLevelId();
    Ref<Rescue24Alert> window = OpenWithPaws(driver, 2);
    const auto levelBeyondTheContent = [&] {
        GameMgr::local_maxLevelId = 90'000;
        PlayerData::SetMaxUnlockLevelId(89'999);
    };
    const auto levelOnTheDevice = [&] {
        GameMgr::local_maxLevelId = shipped;
        PlayerData::SetMaxUnlockLevelId(reached);
    };
    levelBeyondTheContent();
    driver.Tap(window->_playBtn->node);
    const std::string told = LanguageMgr::GetText(std::string(Rescue24Alert::kNoLevelTip));
    driver.WaitUntil("the player told", [&] { return driver.Shows(told); });
    Picture(driver, "no-level.png");
    EXPECT_FALSE(window->_maskObj->ActiveSelf());
    EXPECT_TRUE(driver.Window("Rescue24Alert")) << "the window stays where no level comes";
    EXPECT_FALSE(driver.Window("GameStartAlert"));
    levelOnTheDevice();
    CloseWindow(driver, window);
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "home is given back";

    window = OpenWithPaws(driver, 2);
    levelBeyondTheContent();
    window->GameStartClick(-1, &Rescue24Info::OpenGameStart);
    driver.Tap(window->_closeBtn->node);
    driver.WaitForWindowToClose("Rescue24Alert");
    driver.Wait(1);
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "no backdrop over home once no level came";
    levelOnTheDevice();
    window = OpenWithPaws(driver, 2);
    driver.Tap(window->_playBtn->node);
    driver.WaitForWindow("GameStartAlert");
    driver.WaitForWindowToClose("Rescue24Alert");
}

// A tap on a locked cell says how many paws open it, and a second tap on it puts the bubble away. The bubble stands
// where the window's line stands, between the yard and the strip, so the line gives way to it while it shows and
// comes back once it goes: the bubble had covered the line's words in part on every screen.
class Rescue24CellTip : public testing::TestWithParam<Vec2Int> {};

TEST_P(Rescue24CellTip, TakesTheLinesPlaceWhileItShowsAndASecondTapPutsItAway) {
    DriverOptions options = Shown();
    options.size = GetParam();
    Driver driver(options);
    HomeWithRescue(driver);
    const Ref<Rescue24Alert> window = OpenWithPaws(driver, 10);
    const Ref<Node> line = window->_descTxt->node;
    driver.Tap(Cell(window, 3)->_clickBtn->node);
    driver.Wait(0.5f);
    EXPECT_TRUE(window->_txtTip->isOnShow);
    EXPECT_THAT(driver.TextOf("Rescue24Alert/_txtTip/descTxt"), testing::HasSubstr("15"));
    EXPECT_FALSE(line->ActiveInHierarchy()) << "the line stays under the bubble";
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
    Picture(driver, Format("rescue_cell_tip_{0}x{1}.png", GetParam().x, GetParam().y));
    driver.Tap(Cell(window, 3)->_clickBtn->node);
    driver.Wait(0.5f);
    EXPECT_FALSE(window->_txtTip->isOnShow) << "the second tap on the cell popped its bubble up again";
    EXPECT_TRUE(line->ActiveInHierarchy()) << "the line is back once the bubble has gone";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Rescue24CellTip,
                         testing::Values(Vec2Int(1080, 1920), Vec2Int(1080, 2400), Vec2Int(1536, 2048)),
                         [](const testing::TestParamInfo<Vec2Int>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// Each tap on the dog shows one of its lines, picked from the looks' stream: however often the player taps, the next
// level deals the same.
TEST(Rescue24, ATapOnTheDogShowsALineAndDrawsNothingThatPlayDrawsFrom) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    const Ref<Rescue24Alert> window = OpenWithPaws(driver, 2);
    const uint64_t drawn = Random::Drawn();
    for (int tap = 1; tap <= 3; ++tap) {
        driver.Tap(window->_talkBtn->node);
        driver.Wait(0.6f);
        EXPECT_GT(window->_talkRect->LocalScale().x, 0.9f) << "tap " << tap;
        EXPECT_FALSE(driver.TextOf("Rescue24Alert/_talkTxt").empty()) << "tap " << tap;
        Picture(driver, "dog-line-" + std::to_string(tap) + ".png");
    }
    EXPECT_EQ(Random::Drawn(), drawn);
}

TEST(Rescue24, TheSecondBigRewardPaysOnceAtTheEndAndAMissingBoxClosesTheWindow) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    RescueRun().SetRescue24ItemCount(52);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 3);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Rescue24, kMonday + 3'600'000LL);
    driver.SetClock(kMonday + 2 * 3'600'000LL);
    driver.Wait(1);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/RescueBtn");
    const auto finish = driver.WaitForWindow("Rescue24FinishRewardAlert").As<Rescue24FinishRewardAlert>();
    driver.Wait(1);
    Picture(driver, "rescue_finish_claim.png");
    ASSERT_TRUE(finish->_sureBtn->node->ActiveInHierarchy());
    finish->OnSure();
    finish->OnSure();
    EXPECT_FALSE(finish->_sureBtn->Interactable()) << "the sure button stands down at the first tap";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1000) << "paid once";
    EXPECT_EQ(RescueInfo().State, 0) << "the run ended with the grant";
    EXPECT_EQ(PlayerData::GetRescue24Data().Rescue24RewardId, -1);
    // Whether its box came or not, the window does not stay open with a live button.
    finish->OnBoxLoaded("Assets/Res/Effects/Spine/UI/MainScene/RewardBox5", nullptr, {});
    driver.WaitForWindowToClose("Rescue24FinishRewardAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1000);
}

// A run that is over, met on a visit that leaves no room for offers (the first after a launch): its window still
// comes at home while the run owes something, its second big reward or a row its paws reached, as that is owed; a
// run over with nothing left waits with the offers.
struct RunOver {
    int state, paws;
    std::string_view window;
};

class Rescue24RunOver : public testing::TestWithParam<RunOver> {};

TEST_P(Rescue24RunOver, ComesOnAVisitWithNoRoomForOffersWhileItOwes) {
    const RunOver c = GetParam();
    Driver driver(Shown());
    HomeWithRescue(driver);
    RescueRun().SetRescue24ItemCount(c.paws);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, c.state);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Rescue24, kMonday + 3'600'000LL);
    PlayerData::GetActivityData().SaveData();
    driver.SetClock(kMonday + 2 * 3'600'000LL);
    driver.Wait(1);
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    if (!c.window.empty()) {
        driver.WaitForWindow(c.window, 30);
        return;
    }
    driver.Wait(10);
    EXPECT_FALSE(driver.Window("Rescue24Alert"));
}

INSTANTIATE_TEST_SUITE_P(Rescue24, Rescue24RunOver,
                         testing::Values(RunOver{3, 52, "Rescue24FinishRewardAlert"}, RunOver{1, 40, "Rescue24Alert"},
                                         RunOver{1, 0, ""}));

TEST(Rescue24, AClaimAllKilledInItsAnimationHasPaidOnce) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver(Shown(folder));
        HomeWithRescue(driver);
        const Ref<Rescue24Alert> window = OpenWithPaws(driver, 52);
        std::ofstream(before) << PlayerData::GoldCoin();
        driver.Tap(window->_playBtn->node);
        driver.Step(30);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    std::ifstream(before) >> coins;
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kMonday + 3'600'000LL});
    driver.Launch();
    EXPECT_EQ(RescueInfo().State, 3) << "the big reward's state was saved with it";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50 + 100 + 200 + 500) << "every row and the big reward, once";
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 850) << "and nothing paid again at home";
}

TEST(Rescue24, TimeOverBeforeTheLastRowOffersEightFreeHoursTwiceAndDecliningEndsTheRun) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    Ref<Rescue24Alert> window = OpenWithPaws(driver, 20);
    CloseWindow(driver, window);
    const int64_t end = RescueInfo().EndTime;
    driver.SetClock(end + 1000);
    driver.Wait(1);
    for (int continues = 1; continues <= 2; ++continues) {
        driver.Tap("MainSceneUI/RescueBtn");
        window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
        driver.Wait(1);
        if (continues == 1) Picture(driver, "rescue_time_over.png");
        driver.Tap(window->_playBtn->node);
        const auto offer = driver.WaitForWindow("Rescue24ContinueAlert").As<Rescue24ContinueAlert>();
        driver.Wait(0.5f);
        driver.Tap(offer->_sureBtn->node);
        EXPECT_EQ(RescueInfo().State, 2);
        EXPECT_EQ(RescueRun().Rescue24Continue, continues);
        EXPECT_EQ(RescueInfo().EndTime, TimeU::Now() + 8 * 3'600'000LL) << "eight hours from the tap";
        window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
        driver.Wait(1);
        CloseWindow(driver, window);
        driver.SetClock(RescueInfo().EndTime + 1000);
        driver.Wait(1);
    }
    // Two continues used: the play button now ends the run.
    driver.Tap("MainSceneUI/RescueBtn");
    window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
    driver.Wait(1);
    driver.Tap(window->_playBtn->node);
    driver.WaitForWindowToClose("Rescue24Alert");
    EXPECT_EQ(RescueInfo().State, 0);
    EXPECT_EQ(RescueRun().Rescue24RewardId, -1);
}

TEST(Rescue24, DecliningTheContinueEndsTheRunAndTheBackKeyOnlyClosesTheOffer) {
    Driver driver(Shown());
    HomeWithRescue(driver);
    const Ref<Rescue24Alert> window = OpenWithPaws(driver, 20);
    driver.SetClock(RescueInfo().EndTime + 1000);
    driver.Wait(1);
    driver.Tap(window->_playBtn->node);
    driver.WaitForWindow("Rescue24ContinueAlert");
    driver.Wait(0.5f);
    driver.PressBack();
    driver.WaitForWindowToClose("Rescue24ContinueAlert");
    EXPECT_EQ(RescueInfo().State, 1) << "the back key leaves the choice for later";
    driver.Tap("MainSceneUI/RescueBtn");
    const auto again = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
    driver.Wait(1);
    driver.Tap(again->_playBtn->node);
    const auto offer = driver.WaitForWindow("Rescue24ContinueAlert").As<Rescue24ContinueAlert>();
    driver.Wait(0.5f);
    driver.Tap(offer->_closeBtn->node);
    driver.WaitForWindowToClose("Rescue24ContinueAlert");
    EXPECT_EQ(RescueInfo().State, 0) << "declining ends the run";
}

// A run whose time ran out comes back through the home queue; whichever way the player leaves it (declining the eight
// hours, the back key on that offer, taking them and closing the window again, or a run with no continue left), the
// queue goes on to the end of its walk.
enum class Leave { Decline, BackOnOffer, TakeHoursThenClose, NoContinueLeft };

class Rescue24TimeOverAtHome : public testing::TestWithParam<Leave> {};

TEST_P(Rescue24TimeOverAtHome, TheHomeQueueGoesOnAfterIt) {
    const Leave leave = GetParam();
    Driver driver(Shown());
    HomeWithRescue(driver);
    driver.WaitUntil("the first walk to end", [] { return GameMgr::PopAlertOver; });
    RescueRun().SetRescue24ItemCount(20);
    if (leave == Leave::NoContinueLeft) {
        PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 2);
        PlayerData::GetActivityData().SaveData();
        RescueRun().Rescue24Continue = 2;
        RescueRun().SaveData();
    }
    driver.SetClock(RescueInfo().EndTime + 1000);
    driver.Wait(1);
    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    const auto window = driver.WaitForWindow("Rescue24Alert", 30).As<Rescue24Alert>();
    driver.Wait(1);
    driver.Tap(window->_playBtn->node);
    if (leave != Leave::NoContinueLeft) {
        const auto offer = driver.WaitForWindow("Rescue24ContinueAlert").As<Rescue24ContinueAlert>();
        driver.Wait(0.5f);
        if (leave == Leave::Decline) driver.Tap(offer->_closeBtn->node);
        if (leave == Leave::BackOnOffer) driver.PressBack();
        if (leave == Leave::TakeHoursThenClose) {
            driver.Tap(offer->_sureBtn->node);
            const auto again = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
            driver.Wait(1);
            CloseWindow(driver, again);
        }
        driver.WaitForWindowToClose("Rescue24ContinueAlert");
    }
    // The queue goes on: the walk ends, or the next queued window opens.
    driver.WaitUntil(
        "the queue to go on",
        [] {
            const auto& open = UIMgr::Instance()->AlertList();
            return GameMgr::PopAlertOver || std::ranges::any_of(open, [](const Ref<BaseAlert>& w) {
                       return w && w->isFromAutoPopupQueue && !w->uiKey.starts_with("Rescue24");
                   });
        },
        30);
    EXPECT_EQ(RescueInfo().State, leave == Leave::Decline || leave == Leave::NoContinueLeft ? 0
                                  : leave == Leave::BackOnOffer                             ? 1
                                                                                            : 2);
}

INSTANTIATE_TEST_SUITE_P(Rescue24, Rescue24TimeOverAtHome,
                         testing::Values(Leave::Decline, Leave::BackOnOffer, Leave::TakeHoursThenClose,
                                         Leave::NoContinueLeft));

// Killed a frame after the player answered the window of a run that is over, before the continue offer came: the
// next launch brings the window back at once, though the run owes no reward, and its offer settles the run.
TEST(Rescue24, AKillBeforeTheContinueOfferLeavesTheChoiceToTheNextLaunch) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string notes = folder + "/notes.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver(Shown(folder));
        HomeWithRescue(driver);
        const Ref<Rescue24Alert> window = OpenWithPaws(driver, 4);
        TapClaim(driver, window, 0);
        driver.Wait(0.5f);
        std::ofstream(notes) << PlayerData::GoldCoin() << ' ' << RescueInfo().EndTime;
        driver.SetClock(RescueInfo().EndTime + 1000);
        driver.Wait(1);
        driver.Tap(window->_playBtn->node);
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    int64_t end = 0;
    std::ifstream(notes) >> coins >> end;
    ASSERT_GT(end, 0);

    Driver driver({.dataFolder = folder, .now = end + 3'600'000LL});
    driver.Launch();
    EXPECT_EQ(RescueInfo().State, 1) << "the run waits for the player's choice";
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the claimed row was paid once";
    driver.WaitForHome();
    const auto window = driver.WaitForWindow("Rescue24Alert", 30).As<Rescue24Alert>();
    driver.Wait(1);
    driver.Tap(window->_playBtn->node);
    const auto offer = driver.WaitForWindow("Rescue24ContinueAlert").As<Rescue24ContinueAlert>();
    driver.Wait(0.5f);
    driver.Tap(offer->_closeBtn->node);
    driver.WaitForWindowToClose("Rescue24ContinueAlert");
    EXPECT_EQ(RescueInfo().State, 0) << "declined, the run is over";
}
