// Rewards granted at home fly to the home screen's bars, which count up to the truth by the time they land.
#include "engine/assets/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Template.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardFlyAlert.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/story/HelpGameData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a fixture of its own, and so a fresh Driver already brought to the home screen
// before its body runs. The bars' counts are therefore compared with a value read inside the test,
// never with a fixed number.
class HomeFlights : public testing::Test {
protected:
    void SetUp() override { driver.LaunchToHome(3); }

    Driver driver;
};

}

TEST_F(HomeFlights, GrantedCoinsShowOnlyWhenTheyLandAndThenAllOfThem) {
    // The baseline is read before the grant, since PickReward changes what the player owns. A
    // later reading would already hold the gain, and both comparisons below would be off by 95.
    const int before = PlayerData::GoldCoin();
    RewardU::PickReward(RewardConfigSet::ParseStr("2_95|3_1"));
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, before) << "a gain waits for its flight";
    bool done = false;
    // Picking and flying are separate calls given the same set: the first grants, the second
    // shows. The bar must rise by 95 over the two, not by 190. The callback writes to a local by
    // reference, so the test stays in this scope until it has run.
    RewardU::FlyReward(RewardConfigSet::ParseStr("2_95|3_1"), Unowned([&done] { done = true; }));
    driver.WaitUntil("the flight to end", [&done] { return done; }, 8);
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, before + 95);
}

TEST_F(HomeFlights, AGiftBoxAtHomeEndsWithTheBarsShowingWhatWasGranted) {
    const int before = PlayerData::GoldCoin();
    const RewardConfigSet rewards = RewardConfigSet::ParseStr("2_500|1_2|11_2");
    RewardU::PickReward(rewards);
    bool closed = false;
    // The window reaches the lambda through ShowAlert's callback. The rewards are captured by
    // value, so the lambda carries its own copy, while the closed flag is shared with the test by
    // reference.
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
        FlyRewardGiftBox::kKey, Unowned([&closed, rewards](Ref<FlyRewardGiftBox> window) {
            // The box is created under the alert canvas first and then handed to the window, which
            // needs it as the first argument of its reward layer.
            const Ref<Node> box = Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/GiftBox"),
                                              UIMgr::Instance()->canvas_Alert1->node);
            window->ShowRewardLayer(box, rewards, "SpinBox", "", -1, true, false, {},
                                    Unowned([&closed] { closed = true; }));
        }),
        {.openAnimation = 0});
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.WaitUntil("the box to close", [&closed] { return closed; }, 8);
    // Nothing is waited for between the close callback and this check, so the bar must have
    // finished counting by the time the box reports that it closed.
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, before + 500);
    EXPECT_TRUE(UIMgr::Instance()->PeekCurrentBlackBg() == nullptr) << "the box takes its black background away";
}

// This is a plain TEST with a local Driver, because the flight has to start in a level, while the
// HomeFlights fixture would bring up the home screen first.
TEST(LevelFlights, CoinsWonInALevelFlyIntoTheLevelsCoinBar) {
    Driver driver;
    LevelPlay::Open(driver, "plain");
    bool landed = false;
    int hits = 0;
    // The observer has to be in place before the flight starts, or the first hits would go
    // uncounted. It takes an int because the coin message carries one; its value is ignored, as
    // the test counts arrivals.
    ObserverMgr::addObserver("TempCoinFlyHit", {UIMgr::Instance(), [&hits](int) { ++hits; }});
    RewardCollectU::CollectCoin(Vec3(0), 50, {}, Unowned([&landed] { landed = true; }));
    driver.WaitUntil("the coins to land", [&landed] { return landed; }, 6);
    // Hits count flying coins, not their worth: 50 coins make 9 hits here, and 95 coins make 9 as
    // well in the home test further down.
    EXPECT_EQ(hits, 9);
    EXPECT_TRUE(UIMgr::Instance()->GetAlert(TempGetFlyCoinAlert::kKey)) << "the coins flew into the level's bar";
}

// The level's coin bar comes and goes over a level in play: it must hide nothing that the player is counting on.
class LevelCoinBar : public testing::TestWithParam<Vec2Int> {};

TEST_P(LevelCoinBar, StandsClearOfTheGoalsTheMovesTheLevelAndTheBoard) {
    // The size goes into the Driver's constructor, so the level is laid out for that shape from
    // the start.
    Driver driver({.size = GetParam()});
    LevelPlay::Open(driver, "plain");
    RewardCollectU::CollectCoin(Vec3(0), 50, {}, {});
    // The flight is started without a callback, so the test waits for the bar's window itself. It
    // must exist before its coinBar is dereferenced below.
    driver.WaitUntil(
        "the level's coin bar", [] { return bool(UIMgr::Instance()->GetAlert(TempGetFlyCoinAlert::kKey)); }, 3);
    const Rect bar =
        driver.ScreenRectOf(UIMgr::Instance()->GetAlert<TempGetFlyCoinAlert>(TempGetFlyCoinAlert::kKey)->coinBar->node);
    // The names are looked up again for each screen shape. EXPECT rather than ASSERT lets one run
    // report every element that the bar covers.
    for (const char* name : {"Goals", "Moves", "LevelRibbon", "Avatar"}) {
        const Rect other = driver.ScreenRectOf(driver.Find(name));
        EXPECT_FALSE(bar.Overlaps(other)) << name << " at " << other.y << ".." << other.y + other.height
                                          << ", the bar at " << bar.y << ".." << bar.y + bar.height;
    }
    // The top row of the board, to the top of its cells.
    const float top = LevelPlay::PointOf(0, 0).y + (LevelPlay::PointOf(0, 0).y - LevelPlay::PointOf(1, 0).y) / 2;
    // Screen y grows upwards here, so a rect's y is its lower edge. The limit is the centre of row
    // 0 plus half the step between rows: with row 0 at 1200 and row 1 at 1100 it is 1250, and the
    // bar's lower edge may not be below that.
    EXPECT_GE(bar.y, top);
}

// The three sizes are a 9:16, a taller 9:20 and a wide 3:4 screen. The test runs once for each, so
// a layout change has to hold at both extremes.
INSTANTIATE_TEST_SUITE_P(Shapes, LevelCoinBar,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

TEST_F(HomeFlights, ACoinTextOrAStarTrailThatNeverComesStillLandsEveryCoinAndTheStar) {
    // The three paths are given empty blobs before any flight begins, so the flight meets them as
    // assets with nothing in them. Provided later, they might already have been loaded.
    for (const char* missing : {"Assets/Res/Prefabs/UI/MainScene/Reward/FlyCoinText",
                                "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial3",
                                "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial4"})
        Assets::Provide(missing, std::make_shared<Blob>());
    int coinHits = 0, starHits = 0;
    ObserverMgr::addObserver("MainSceneUI_FlyToCoinBar", {UIMgr::Instance(), [&coinHits](int) { ++coinHits; }});
    // The star message carries no value, so its observer takes no parameter, unlike the coin one
    // above.
    ObserverMgr::addObserver("MainSceneUI_FlyToStarBar", {UIMgr::Instance(), [&starHits] { ++starHits; }});
    bool done = false;
    RewardU::FlyReward(RewardConfigSet::ParseStr("2_95|3_1"), Unowned([&done] { done = true; }));
    // The limit is half a second short of the alert's safety close. A flight that got stuck and
    // was ended merely by that fallback would come too late and fail the test.
    driver.WaitUntil("the flight to end", [&done] { return done; }, RewardFlyAlert::kSafetyClose - 0.5f);
    Faults::Take();
    EXPECT_EQ(coinHits, 9);
    EXPECT_EQ(starHits, 1);
}

TEST_F(HomeFlights, FlightsWaitingWhenTheSceneChangesStillEndAndTheNextOneFlies) {
    int ended = 0;
    // One callback serves all three flights, so the counter tells how many ended but not which.
    const auto count = Unowned([&ended] { ++ended; });
    RewardU::FlyReward(RewardConfigSet::ParseStr("2_100|3_2"), count);
    RewardU::FlyReward(RewardConfigSet::ParseStr("1_1"), count);
    RewardU::FlyReward({ItemId::Item_Hammer, 2}, count);
    // At 0.3 s the scene is changed while flights are still under way or waiting their turn.
    driver.Wait(0.3f);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitUntil("every flight", [&] { return ended == 3; }, 20);
    // The count is checked again after three more seconds, because the wait above stops as soon as
    // it reaches 3. A callback that ran a second time would push it to 4 and show up here.
    driver.Wait(3);
    EXPECT_EQ(ended, 3);
    bool flown = false;
    // A flight started after the reload shows that the queue was not left blocked by those cut
    // short. It too must end by itself, ahead of the safety close.
    RewardU::FlyReward(RewardConfigSet::ParseStr("3_1"), Unowned([&flown] { flown = true; }));
    driver.WaitUntil("a flight after the change", [&flown] { return flown; }, RewardFlyAlert::kSafetyClose - 0.5f);
}

// What lands shows its sparkle for a moment and lets its effect go, and a home screen that ends within that moment (a
// level started at once, the scene loaded anew) lets it go with the screen, where it stayed loaded for the run.
TEST_F(HomeFlights, AnArrivalsSparkleIsLetGoAfterItsMomentOrWithTheHomeScreen) {
    // The paths are resolved by the same helper the loader's cache is keyed with, because IsCached
    // is asked about resolved paths, not the ones written here.
    const std::vector<std::string> effects = {
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit"),
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Hit"),
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/MainScene/PropCollectParticle_Hit")};
    // The arrival messages are sent directly, without a flight, so the moment of landing is known
    // exactly. ASSERT_TRUE may be used in this lambda because it returns nothing.
    const auto land = [&] {
        ObserverMgr::notifyObserver("MainSceneUI_FlyToCoinBar", 5);
        ObserverMgr::notifyObserver("MainSceneUI_FlyToStarBar");
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
        driver.Wait(0.3f);
        for (const std::string& effect : effects) ASSERT_TRUE(ResU::IsCached(effect)) << effect << " shows";
    };
    const auto expectLetGo = [&](const char* when) {
        driver.Wait(6); // a path let go is released five seconds on
        for (const std::string& effect : effects) EXPECT_FALSE(ResU::IsCached(effect)) << effect << when;
    };
    land();
    // With the 0.3 s inside land, this gives each sparkle 0.9 s to finish on its own before the
    // release is timed.
    driver.Wait(0.6f);
    expectLetGo(" is let go after its moment");
    land();
    // The reload comes 0.3 s after landing, while the sparkles still show, so here it is the end
    // of the screen that has to let the effects go.
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    expectLetGo(" is let go with the screen that ended first");
}

// Merge items land on the button of the board they went to, and the pass's team item on the team tab from any tab.
TEST_F(HomeFlights, MergeItemsAndTeamItemsLandOnTheirOwnButtons) {
    MainScene& home = *MainScene::Instance();
    const MainSceneUI& screen = *home.mainSceneUI;
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge3}) {
        events.SetActivityState(board, 0);
        events.OpenActivity(board, TimeU::Now() + TimeU::kMsPerDay);
    }
    ASSERT_TRUE(screen.ActivityBtn(ActivityType::Merge3));
    // Both boards are open at this point, and both items must prefer Merge3's button over Merge's.
    for (const int item : {int(ItemId::Item_MedicalKit), int(ItemId::Item_MergeGift)})
        EXPECT_EQ(home.RewardTarget(item), screen.ActivityBtn(ActivityType::Merge3)->node) << item;
    events.SetActivityState(ActivityType::Merge3, ActivityInfo::kClosed);
    // With Merge3 closed, the same item falls back to the board still open, so the target depends
    // on the current state at each call.
    EXPECT_EQ(home.RewardTarget(ItemId::Item_MedicalKit), screen.ActivityBtn(ActivityType::Merge)->node);

    const Ref<Node> teamTab = home.mainSceneBottomUI->btnList()[MainSceneBottomUI::kTeamTab]->node;
    EXPECT_EQ(home.RewardTarget(ItemId::Item_BpTeamItem), teamTab);
    // Hiding the screen's root stands for being on another tab. The team item keeps its target,
    // while lives, whose bar is now hidden, go to the home tab's button instead.
    screen.rootObj->SetActive(false);
    EXPECT_EQ(home.RewardTarget(ItemId::Item_BpTeamItem), teamTab) << "from another tab too";
    EXPECT_EQ(home.RewardTarget(ItemId::Life), home.mainSceneBottomUI->btnList()[MainSceneBottomUI::kHomeTab]->node);
    screen.rootObj->SetActive(true);
}

// The extra lives land on the life bar, as lives do; the colour ball, as any item without a bar, at the start button.
TEST_F(HomeFlights, ExtraLivesLandOnTheLifeBarAndTheColourBallAtTheStartButton) {
    const MainSceneUI& screen = *MainScene::Instance()->mainSceneUI;
    EXPECT_EQ(RewardCollectU::GetTarget(ItemId::Item_ActivityMaxLife_3), screen.lifeBar->GetFlyTargetTransform());
    EXPECT_EQ(RewardCollectU::GetTarget(ItemId::Item_SuperColor), screen.startGameBtnPoint);
}

// A badge lands on the badge point of the player's avatar, any other profile item on the head.
TEST_F(HomeFlights, ABadgeLandsOnTheAvatarsBadgePoint) {
    const MainScene& home = *MainScene::Instance();
    const Ref<Node> badgePoint = home.mainSceneUI->playerAvatar->badgeTrans;
    // Without this check a missing badge point would be a null expectation, and a cell whose
    // target was null too would pass.
    ASSERT_TRUE(badgePoint);
    const std::pair<int, Ref<Node>> cases[] = {{3001, badgePoint},
                                               {3999, badgePoint},
                                               {1007, home.mainSceneUI->playerHeadBtn->node},
                                               {4, home.mainSceneUI->playerHeadBtn->node}};
    for (const auto& [profileItem, expected] : cases) {
        const Ref<SingleReward> cell =
            Instantiate(Template::Load(std::string(RewardU::kSingleRewardPath)), UIMgr::Instance()->canvas_Alert1->node)
                ->GetComponent<SingleReward>();
        // For a profile item the second field holds the item's id, where other rewards hold an
        // amount. Target depends on it: 3001 and 3999 go to the badge point, 1007 and 4 to the
        // head. The data must be set before the target is asked for.
        cell->SetData(RewardConfig{ItemId::Item_ProfileItem, profileItem}, SingleRewardType::None, {}, 0, false);
        EXPECT_EQ(cell->Target(), expected) << profileItem;
        // Each cell is removed before the next is made, so they do not pile up on the alert
        // canvas.
        Destroy(cell->node);
    }
}
