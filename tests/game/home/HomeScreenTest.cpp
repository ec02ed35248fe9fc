// The home screen: its click lock and the protection that lifts a forgotten one, and a won level's coins landing.
#include "HomeVisit.h"
#include "lab/Script.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/tips/UnlockItemAlert.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/SuperColorAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace {

class HomeScreen : public HomeVisit {
protected:
    // Starts play from the star window instead of the start button. The second after the window
    // has closed gives whatever the press leads to time to appear before the caller looks for it.
    void PlayFromTheStarWindow() {
        driver.Tap("StarBar");
        driver.WaitForWindow("GetStarAlert");
        driver.Tap("GetStarAlert/Face");
        driver.WaitForWindowToClose("GetStarAlert");
        driver.Wait(1);
    }
};

TEST_F(HomeScreen, AForgottenClickLockEndsAfterFiveIdleSecondsButNotWhileAWindowIsOpen) {
    SaveAtSecondRoom();
    Launch();
    driver.Wait(1);
    screen()->SetForbidClick(true, 0);
    // The two waits bracket the limit of five seconds: still locked at 4.5, free at 5.1.
    driver.Wait(4.5f);
    EXPECT_TRUE(screen()->IsForbidClick());
    driver.Wait(0.6f);
    EXPECT_FALSE(screen()->IsForbidClick());

    screen()->SetForbidClick(true, 8);
    // Locking again with a limit of 0 must not shorten the eight seconds already set: the lock
    // outlasts five seconds, still holds at 6 and is gone at 8.2.
    screen()->SetForbidClick(true, 0);
    driver.Wait(6);
    EXPECT_TRUE(screen()->IsForbidClick()) << "a longer limit stays until an unlock";
    driver.Wait(2.2f);
    EXPECT_FALSE(screen()->IsForbidClick());

    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window");
    driver.WaitForWindow("Window");
    screen()->SetForbidClick(true, 0);
    // Eight seconds would be more than enough with no window open. Once the window is closed, the
    // lock needs no further call to end and is gone within 5.5 seconds.
    driver.Wait(8);
    EXPECT_TRUE(screen()->IsForbidClick());
    driver.Window("Window")->OnCloseBtn();
    driver.Wait(5.5f);
    EXPECT_FALSE(screen()->IsForbidClick());
}

// In the first room the home screen's bars stay hidden and only the stars fly: the coins of the first levels were never
// shown, so a coin bar read 2000 after 231 were won, and jumped at the first home screen.
TEST_F(HomeScreen, InTheFirstRoomTheShownCoinsCatchUpWithTheLevelsCoins) {
    driver.SaveReturningPlayer(6);
    PlayerData::GetHelpGameData().mCurrentHelpSceneId = 1;
    PlayerData::GetHelpGameData().SaveData();
    Launch();
    const int before = PlayerData::GoldCoin();
    PlayerData::SetGoldCoin(before + 231); // won in a level: what the bars show waits for the flight home
    ASSERT_EQ(GameMgr::currShowGoldCoinValue, before);
    // These values are what a won level leaves for the next visit. The flag falls back to false
    // when the flight is over, so the shown count is compared only after that.
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 231;
    PlayerData::GetHelpGameData().mLastLevelWinStarCount = 1;
    VisitAgain();
    driver.WaitUntil("the star to land", [] { return !GameMgr::isNeedFlyCoinOrStar; });
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, before + 231);
}

TEST_F(HomeScreen, AWonLevelsCoinsCountUpOnTheBarBeforeAnyPopUpOpens) {
    // Owed rewards are free of the limit, which holds back the first visit after launch.
    popups = {{.type = PopupEntryType::HelpGameGuide}};
    SaveAtSecondRoom();
    // The save already holds the 120 coins just won, so the bar has to start at 1000 - 120 = 880
    // and end at 1000.
    PlayerData::SetGoldCoin(1000);
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 120;
    PlayerData::GetHelpGameData().mLastLevelWinStarCount = 0;
    driver.Launch();
    // Waits only until the home screen exists, so that the sampling below begins while the coins
    // are still on their way.
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->mainSceneUI; });

    std::set<std::string> shown;
    bool openedEarly = false;
    // The condition does the sampling too: each time it is asked it notes the bar's text and
    // whether a pop-up was shown while the flag was still set. Once true, openedEarly stays true,
    // so a pop-up that came and went is not missed.
    driver.WaitUntil("the coins to land", [&] {
        shown.insert(screen()->coinBar->ShownText());
        openedEarly = openedEarly || (GameMgr::isNeedFlyCoinOrStar && !Shown().empty());
        return !GameMgr::isNeedFlyCoinOrStar;
    });
    EXPECT_TRUE(shown.contains("880"));
    // A bar that jumped from 880 to the total would give two texts. More than three means that at
    // least two steps were seen between the ends.
    EXPECT_GT(shown.size(), 3u) << "it counts up, coin by coin";
    EXPECT_EQ(screen()->coinBar->ShownText(), "1 000");
    EXPECT_FALSE(openedEarly) << "no pop-up while coins fly";
    driver.WaitForWindow("Window");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HelpGameGuide"}));
}

// Also from 1000 on, where the bar shows the count grouped: a coin that lands on the real count leaves it.
TEST_F(HomeScreen, ACoinLandingOnAnUpToDateBarLeavesItAndANegativeShareShowsTheSave) {
    SaveAtSecondRoom();
    PlayerData::SetGoldCoin(500);
    Launch();
    const Ref<CoinBar> bar = screen()->coinBar;
    // behind is the text when the bar stands 200 below the real count, and landed the text after
    // 10 more have arrived: for 2450 that is 2 250 and then 2 260.
    struct Case {
        int coins;
        const char* real;
        const char* behind;
        const char* landed;
    };
    for (const auto& [coins, real, behind, landed] :
         {Case{500, "500", "300", "310"}, Case{2450, "2 450", "2 250", "2 260"}}) {
        PlayerData::SetGoldCoin(coins);
        bar->Refresh_Real();
        // The bar already shows the save, so the 10 must not be added: 500 stays 500 and does not
        // become 510.
        ObserverMgr::notifyObserver("MainSceneUI_FlyToCoinBar", 10);
        EXPECT_EQ(bar->ShownText(), real) << "not counted past the real " << coins;
        bar->SetCoinTextStr(coins - 200);
        EXPECT_EQ(bar->ShownText(), behind);
        ObserverMgr::notifyObserver("MainSceneUI_FlyToCoinBar", 10);
        EXPECT_EQ(bar->ShownText(), landed);
        // A negative share is not added. It makes the bar drop its own count and show the save, so
        // 310 goes straight to 500.
        ObserverMgr::notifyObserver("MainSceneUI_FlyToCoinBar", -1);
        EXPECT_EQ(bar->ShownText(), real);
    }
}

// The story map's way on to the next room: it is unlocked, saved and shown, and the player is left decorating it.
TEST_F(HomeScreen, TheStoryMapsNextRoomIsUnlockedAndShown) {
    SaveAtSecondRoom();
    Launch();
    // The new room and the decorating flag are in the story data as soon as the call returns, so
    // they are read without a wait. The room itself is loaded over later frames and has to be
    // waited for.
    ObserverMgr::notifyObserver("MainSceneUI_EnterNextDecorateScene");
    const HelpGameData& story = PlayerData::GetHelpGameData();
    EXPECT_EQ(story.mCurrentHelpSceneId, 3);
    EXPECT_TRUE(story.mHelpModule);
    driver.WaitUntil("the third room", [] {
        const Ref<MainScene> scene = MainScene::Instance();
        return scene && scene->helpSceneUI && scene->helpSceneUI->curLoadedSceneId == 3;
    });
}

TEST_F(HomeScreen, TheStartButtonOpensThePreLevelWindowOfTheNextLevelOnce) {
    SaveAtSecondRoom(3);
    Launch();
    driver.Wait(1);
    EXPECT_EQ(driver.TextOf("startBtn"), "Level 3");
    // Both presses fall before the next frame, when the first window may not be up yet. The second
    // must still be dropped, or the key list would hold a fourth entry.
    screen()->StartGame();
    screen()->StartGame();
    driver.WaitForWindow("GameStartAlert");
    EXPECT_EQ(UIMgr::Instance()->KeyList().size(), 3u) << "the story room, the home screen and one pre-level window";
}

TEST_F(HomeScreen, TheBackKeyClosesTheNewestWindowAndThenAsksToLeaveButNeverClosesTheHomeScreen) {
    SaveAtSecondRoom(3);
    Launch();
    driver.Wait(1);
    screen()->StartGame();
    driver.WaitForWindow("GameStartAlert");
    driver.PressBack();
    driver.WaitForWindowToClose("GameStartAlert");
    // With no window left above it, the home screen gets the key. It is itself a window under the
    // key MainSceneUI, so it has to answer with the question instead of closing like the others.
    driver.PressBack();
    driver.WaitForWindow("LeaveGameAlert");
    EXPECT_TRUE(driver.Window("MainSceneUI"));
    driver.PressBack();
    driver.WaitForWindowToClose("LeaveGameAlert");
    EXPECT_TRUE(driver.Window("MainSceneUI"));
}

// Every tab of the bar, whichever the bar holds: the back key on its page leaves the player at home, whole, and the
// tab opens its page again afterwards.
TEST_F(HomeScreen, TheBackKeyOnEveryTabsPageGoesHome) {
    SaveAtSecondRoom(30);
    Launch();
    WaitForTheWalk();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    // All three must hold: the home tab chosen, the home screen visible through all its parents,
    // and the tabs' title strip gone. Closing a page without restoring one of them would leave the
    // player half at home.
    const auto atHome = [&] {
        return bar->SelectedTab() == MainSceneBottomUI::kHomeTab && screen()->rootObj->ActiveInHierarchy() &&
               !bar->bgTopContent()->ActiveInHierarchy();
    };
    for (int tab = 0; tab < int(bar->btnList().size()); ++tab) {
        // The home tab has no page to leave; the back key there brings up the question about
        // leaving the game.
        if (tab == MainSceneBottomUI::kHomeTab) continue;
        const Ref<MainSceneBottomBtn> button = bar->btnList()[size_t(tab)];
        SCOPED_TRACE(button->node->Name());
        // The second visit shows that leaving by the back key has not left the bar believing the
        // tab is still open, in which case a tap would do nothing.
        for (int visit = 0; visit < 2; ++visit) {
            driver.Tap(button->btn->node);
            driver.WaitUntil("the tab's page",
                             [&] { return bar->SelectedTab() == tab && !screen()->rootObj->ActiveInHierarchy(); });
            driver.Wait(2);
            driver.PressBack();
            driver.Wait(1);
            EXPECT_TRUE(atHome()) << "visit " << visit << ": the tab " << bar->SelectedTab() << " stays chosen";
            // The page has to use up the key press. If it also reached the home screen, the
            // question about leaving would open on top.
            EXPECT_FALSE(driver.Window("LeaveGameAlert"));
        }
    }
}

// The lab names two event buttons at home that show one picture, whichever they are; home as shipped shows none.
TEST(HomeEventButtons, TwoWithOnePictureAreNamed) {
    Driver driver;
    Script::Run(driver, "open home:50; dismiss");
    // Checked before anything is altered, so that the one pair found at the end can come only from
    // the picture copied below.
    EXPECT_THAT(driver.EventButtonsAlike(), testing::IsEmpty());
    std::vector<Ref<Image>> icons;
    // Only buttons visible through all their parents count, and of those only the ones with an
    // Icon node. A hidden button could not look like another on the screen.
    for (const Ref<ActivityButton>& button : Scenes::FindAll<ActivityButton>())
        if (const Ref<Node> icon = button->node->ActiveInHierarchy() ? button->node->FindDescendant("Icon") : nullptr)
            icons.push_back(icon->GetComponent<Image>());
    // The next line uses the first two entries, so the test must stop here if there are fewer.
    ASSERT_GE(icons.size(), 2u);
    // Gives the second button the picture the first is showing, which makes exactly one pair
    // alike.
    icons[1]->SetSprite(icons[0]->ShownSprite());
    EXPECT_THAT(driver.EventButtonsAlike(), testing::SizeIs(1));
}

TEST_F(HomeScreen, AStillHomeScreenTakesFewDrawCalls) {
    SaveAtSecondRoom(3);
    Launch();
    // Three seconds let the opening movements settle, so the ten frames between the two Measure
    // calls are those of a screen at rest.
    driver.Wait(3);
    Renderer::Measure();
    driver.Step(10);
    Renderer::Measure();
    // An upper limit, not an exact number: a change that saves draw calls passes, one that goes
    // above 30 fails.
    EXPECT_LE(Renderer::Stats().drawCalls, 30);
}

TEST_F(HomeScreen, TheChosenTabRisesAndTheOthersMoveAwayFromIt) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const auto places = [&] {
        std::vector<Vec2> at;
        for (const Ref<MainSceneBottomBtn>& tab : bar->btnList()) at.push_back(tab->node->AnchoredPosition());
        return at;
    };
    // The tabs rest 180 apart. The chosen one keeps its line and rises from 255 to 312, while
    // those on its left move 90 to the left and those on its right 90 to the right. With tab 4
    // chosen, tabs 0 to 3 stand at -450, -270, -90 and 90.
    const std::vector<float> lines = {-360, -180, 0, 180, 360};
    // ShowMainBtn answers whether the choice changed. Home is chosen after a launch, so asking for
    // it again gives false.
    EXPECT_FALSE(bar->ShowMainBtn(MainSceneBottomUI::kHomeTab)) << "the chosen tab again does nothing";
    ASSERT_TRUE(bar->ShowMainBtn(4));
    // Read straight after the call, with no frame between: the tabs take their new places at once,
    // not by an animation.
    std::vector<Vec2> at = places();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at[size_t(i)], Vec2(lines[size_t(i)] - 90, 255)) << i;
    EXPECT_EQ(at[4], Vec2(360, 312));
    ASSERT_TRUE(bar->ShowMainBtn(1));
    at = places();
    EXPECT_EQ(at[1], Vec2(-180, 312));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(at[size_t(i)], Vec2(lines[size_t(i)] + 90, 255)) << i;
}

TEST_F(HomeScreen, TheHighlightStandsUnderTheChosenTabAtEitherEndAndBetween) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const Ref<Node> highlight = bar->node->FindDescendant("Select")->Children().front();
    // The order matters: no tab follows itself, and home, chosen since the launch, comes last.
    // ShowMainBtn gives false for the tab already chosen, which would end the test here.
    for (const int tab : {0, 1, 4, 3, MainSceneBottomUI::kHomeTab}) {
        ASSERT_TRUE(bar->ShowMainBtn(tab));
        // Taken after the change, because choosing a tab moves the tabs. The highlight has to
        // cover the place where the tab stands now.
        const Rect chosen = bar->btnList()[size_t(tab)]->node->WorldRect();
        EXPECT_TRUE(highlight->WorldRect().Contains(chosen.Center())) << tab;
    }
}

TEST_F(HomeScreen, AWeakDeviceClosesTheShopTabOnLeavingItAndLetsGoOfOtherPlayersProfileItems) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const auto shop = [] { return UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey); };
    // A full round trip to the shop tab and home again. The half second at the end lets the
    // leaving take effect before the caller looks at the window and the cache.
    const auto visitTheShop = [&] {
        driver.Tap("ShopTab/Hit");
        driver.WaitUntil("the shop tab's window", [&] { return bool(shop()); });
        driver.Tap("HomeTab/Hit");
        driver.Wait(0.5f);
    };
    const std::string own = PathU::GetResPath(ResU::GetHeadIconPath(PlayerData::HeadIconId()));
    // Any picture but the player's own will do: 1, or 2 when the player's own is 1. Were the two
    // the same, the last checks would contradict each other.
    const std::string other = PathU::GetResPath(ResU::GetHeadIconPath(PlayerData::HeadIconId() == 1 ? 2 : 1));
    // Both pictures are put in the cache first; otherwise finding the other one gone later would
    // prove nothing.
    ResU::LoadAsset<Sprite>(own);
    ResU::LoadAsset<Sprite>(other);

    visitTheShop();
    EXPECT_TRUE(shop()) << "kept, hidden, for the next visit";
    EXPECT_TRUE(ResU::IsCached(other));

    // Level 2 must count as a weak device, which the assertion confirms before the visit. The
    // value is static and would outlive the test, so it is set back to 0 right after.
    DeviceU::PerformanceLevel = 2;
    ASSERT_TRUE(DeviceU::IsLowDevice());
    visitTheShop();
    DeviceU::PerformanceLevel = 0;
    EXPECT_FALSE(shop()) << "closed on leaving it";
    EXPECT_FALSE(ResU::IsCached(other));
    EXPECT_TRUE(ResU::IsCached(own));
    EXPECT_EQ(bar->SelectedTab(), MainSceneBottomUI::kHomeTab);
}

// The gift flight clears the bars, the buttons round the room and the player's head, and the start button and where
// boosters land step down; the box flight leaves the head. Each shows again only what it hid.
TEST_F(HomeScreen, TheRoomsFlightsHideTheBarsAndShowAgainOnlyWhatTheyHid) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<Node> point = screen()->startGameBtnPoint;
    ASSERT_TRUE(point);
    // Hidden by hand before the flight begins, so the flight finds it hidden and must not bring it
    // back at the end.
    screen()->starBar->node->SetActive(false);
    ObserverMgr::notifyObserver("HelpGame_FlyGiftRewards");
    EXPECT_FALSE(screen()->lifeBar->node->ActiveSelf());
    EXPECT_FALSE(screen()->playerHeadBtn->node->ActiveSelf());
    // The start button has left its resting height of -138.5, and the point where boosters land
    // drops from 0 to -217 in the same call.
    EXPECT_NE(screen()->startGameBtn->node->LocalPosition().y, -138.5f);
    EXPECT_EQ(point->LocalPosition().y, -217);
    ObserverMgr::notifyObserver("HelpGame_FlyGiftRewardsDone");
    // The start button needs a moment to return; half a second later it stands at exactly -138.5
    // again.
    driver.Wait(0.5f);
    EXPECT_TRUE(screen()->lifeBar->node->ActiveSelf());
    EXPECT_TRUE(screen()->playerHeadBtn->node->ActiveSelf());
    EXPECT_FALSE(screen()->starBar->node->ActiveSelf()) << "hidden before, so not the flight's to show";
    EXPECT_EQ(screen()->startGameBtn->node->LocalPosition().y, -138.5f);
    EXPECT_EQ(point->LocalPosition().y, 0);

    screen()->SetAnimState(2); // the room in front
    ObserverMgr::notifyObserver("HelpGame_FlyBoxRewards");
    EXPECT_FALSE(screen()->lifeBar->node->ActiveSelf());
    EXPECT_TRUE(screen()->playerHeadBtn->node->ActiveSelf()) << "the box flight leaves the head";
    EXPECT_EQ(point->LocalPosition().y, -217);
    // The box flight is ended by a different notification from the gift flight's, one that carries
    // a number. The bars and the landing point have to come back through this way too.
    ObserverMgr::notifyObserver("MainSceneUI_ShowHGSceneDecorateDone", 0.1f);
    driver.Wait(1);
    EXPECT_TRUE(screen()->lifeBar->node->ActiveSelf());
    EXPECT_EQ(point->LocalPosition().y, 0);
}

// What lands sparkles at its bar, or lights up the start button, while the home screen shows; while the room or
// another tab stands in front it sparkles at the home tab instead, whatever it is.
TEST_F(HomeScreen, EachArrivalShowsAtItsTargetOrAtTheHomeTabWhileTheScreenIsHidden) {
    SaveAtSecondRoom();
    Launch();
    driver.Wait(2);
    const Ref<MainSceneUI> home = screen();
    const Ref<Node> homeTab = scene()->mainSceneBottomUI->btnList().at(MainSceneBottomUI::kHomeTab)->node;
    // Looks among the direct children only, for an active one whose name contains the effect's
    // name. A part of the name is enough, so a created copy may carry something more in its own.
    const auto holds = [](const Ref<Node>& parent, std::string_view effect) {
        for (const Ref<Node>& child : parent->Children())
            if (child->Name().find(effect) != std::string::npos && child->ActiveSelf()) return true;
        return false;
    };
    struct Case {
        const char* key;
        int item;
        const char* effect;
        Ref<Node> under;
    };
    const Ref<Node> button = home->startGameBtn->node;
    for (const auto& [key, item, effect, under] :
         {Case{"MainSceneUI_FlyToCoinBar", 10, "CoinCollectParticle_Hit", home->coinBar->node->Parent()},
          Case{"MainSceneUI_FlyToStarBar", 0, "StarCollectParticle_Hit", home->starBar->node->Parent()},
          Case{"MainSceneUI_FlyToLifeBar", 0, "PropCollectParticle_Hit", home->lifeBar->node->Parent()},
          Case{"MainSceneUI_FlyToLevelBtn", int(ItemId::Item_StartBomb), "ChestBoosterEmitLight", button},
          Case{"MainSceneUI_FlyToLevelBtn", int(ItemId::Item_DoubleTime), "DoubleItemEmitLight", button}}) {
        for (const bool shown : {true, false}) {
            // Switching off the root stands for the room or another tab being in front, without
            // having to go there.
            home->rootObj->SetActive(shown);
            // The arguments have to suit the listener: the coin bar and the start button are told
            // a number, the star and life bars nothing.
            if (std::string_view(key).ends_with("Btn") || std::string_view(key).ends_with("CoinBar"))
                ObserverMgr::notifyObserver(key, item);
            else
                ObserverMgr::notifyObserver(key);
            driver.Wait(0.2f);
            if (shown)
                EXPECT_TRUE(holds(under, effect)) << key << " " << item;
            else
                EXPECT_TRUE(holds(homeTab, "PropCollectParticle_Hit")) << key << " " << item << " behind the room";
            // Gives the effect time to end. The hidden cases all look for the same
            // PropCollectParticle_Hit under the home tab, and one left from the case before would
            // satisfy the next.
            driver.Wait(1);
        }
    }
    home->rootObj->SetActive(true);
    // A profile item sparkles at the player's head, over the screen, and the head takes the hit.
    ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", int(ItemId::Item_ProfileItem), home->playerHeadBtn->node);
    driver.Wait(0.2f);
    // Looked for under the screen's root and not under the head button, although the button is
    // what was passed as the target.
    EXPECT_TRUE(holds(home->rootObj, "ProfileCollectParticle_Hit"));
}

// A won level's ladder item flies home with its coins, to the rank tab, which lights up and gives a little.
TEST_F(HomeScreen, TheLadderItemOfAWonLevelFliesToTheRankTab) {
    SaveAtSecondRoom();
    Launch();
    ActivityMgr::LadderAddNum = 1;
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 30;
    PlayerData::GetHelpGameData().mLastLevelWinStarCount = 0;
    VisitAgain();
    const Ref<Node> rank = scene()->mainSceneBottomUI->btnList().at(MainSceneBottomUI::kRankTab)->node;
    // Measured before anything lands, as the size the tab has to return to.
    const float rest = rank->LocalScale().x;
    bool lit = false;
    float narrowest = rest;
    // The light and the dip in size are both brief, so they are gathered on every look: lit stays
    // true once seen, and narrowest keeps the smallest width.
    const auto look = [&] {
        for (const Ref<Node>& child : rank->Children())
            lit = lit || child->Name().find("ChestBoosterEmitLight") != std::string::npos;
        narrowest = std::min(narrowest, rank->LocalScale().x);
    };
    driver.WaitUntil("the flight home", [&] {
        look();
        return !GameMgr::isNeedFlyCoinOrStar;
    });
    // Goes on looking for twenty frames after the flag has fallen, since the tab may light up or
    // shrink only as the flight ends.
    for (int frame = 0; frame < 20; ++frame) {
        driver.Step(1);
        look();
    }
    EXPECT_TRUE(lit);
    // The margin of 0.02 keeps rounding from passing as a dip.
    EXPECT_LT(narrowest, rest - 0.02f) << "the tab gives as the item lands";
    // The won item is used up by the flight, so a later visit does not fly it again.
    EXPECT_EQ(ActivityMgr::LadderAddNum, 0);
    driver.Wait(0.5f);
    EXPECT_FLOAT_EQ(rank->LocalScale().x, rest);
}

TEST_F(HomeScreen, TheDecorationButtonShowsTheRoomsProgressAndWhatTheStarsCanPay) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<MainBtn_Help> button = screen()->mainBtn_Help;
    ASSERT_TRUE(button);
    HelpGameData& story = PlayerData::GetHelpGameData();
    const int total = story.GetScenceTotalDecorationCount(-1);
    ASSERT_GT(total, 1);
    // With nothing decorated the text reads 0 of the total and the filled part has no width. With
    // no stars either, there is nothing to pay for and no red point.
    story.mHadDecoratedIdList.clear();
    PlayerData::SetStarCount(0);
    button->RefreshTotalBtn();
    EXPECT_EQ(button->progressText->TextStr(), Format("0/{0}", total));
    EXPECT_EQ(button->progress->Size().x, 0);
    EXPECT_FALSE(button->redPoint->ActiveSelf());

    PlayerData::SetStarCount(99);
    // The stars were changed directly in the save, so the button is asked to read it again before
    // it is checked.
    button->RefreshTotalBtn();
    EXPECT_TRUE(button->redPoint->ActiveSelf());
    // The number on the red point must agree with the story data's own count, which depends on the
    // stars, so it is not written here as a fixed value.
    EXPECT_EQ(button->redPointText->TextStr(), std::to_string(story.GetRedPointCount()));
    EXPECT_TRUE(button->normal_state->ActiveSelf());
}

TEST_F(HomeScreen, TheStarWindowsButtonOpensThePreLevelWindow) {
    SaveAtSecondRoom(3);
    Launch();
    PlayFromTheStarWindow();
    EXPECT_TRUE(driver.Window("GameStartAlert"));
}

TEST_F(HomeScreen, TheStarWindowsButtonLeavesNoMaskForALevelWithoutABoard) {
    SaveAtSecondRoom();
    // A development build plays the device's own copy of a level before the shipped one: a copy that cannot be read
    // leaves the next level without a board.
    QVConst::kDebugMode = 0;
    DebugSetting::SetDebugFunc(true);
    // Three bytes are far too short to hold a level, so reading this copy fails.
    FileU::SaveBytes_To_File(std::vector<uint8_t>{1, 2, 3}, Format("Configs/Level/{0}", Driver::kSampleLevel));
    Launch();
    PlayFromTheStarWindow();
    // The star window has closed and no pre-level window can take over its mask. A mask left
    // behind would cover the home screen with nothing on it to close.
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
}

// Past the campaign's last level, with no level pass open, every play button, and a room's decoration that the stars
// cannot pay for, says that more is to come, and leaves nothing covered once that is closed.
TEST_F(HomeScreen, PastTheLastLevelThePlayButtonsSayThatMoreIsToCome) {
    SaveAtSecondRoom(1201);
    // A level pass was played to its end at this level: the next opens only past it.
    LevelPassData pass;
    // The last pass ended at 1201, the very level the player has reached, so no new pass opens and
    // the play buttons have nowhere to lead but the notice.
    pass.LastLevelId = 1201;
    PlayerData::SetLevelPassData(pass);
    Launch();
    // Fails early if the campaign ever grows to 1201 levels or more, when this save would no
    // longer be past its end.
    ASSERT_LT(GameMgr::maxLevelId(), PlayerData::MaxUnlockLevelId());
    // Goes into the room with no stars, so that the decoration cannot be paid for. The room may
    // begin with a talk; it is skipped only if its button is there.
    const auto enterTheRoom = [this] {
        PlayerData::SetStarCount(0);
        driver.Tap("helpBtn");
        driver.Wait(3);
        if (driver.Find("HelpSceneUI/skipTalkBtn")) driver.Tap("HelpSceneUI/skipTalkBtn");
        driver.Wait(2);
    };
    // Each entry names the window to wait for, the button to press and the way to get there. An
    // empty window means that the button is reached without one. The room comes last because
    // entering it hides the home screen the others start from.
    const struct {
        std::string_view window, button;
        std::function<void()> open;
    } plays[] = {
        {"", "startBtn", {}},
        {"GetStarAlert", "GetStarAlert/Face", [this] { driver.Tap("StarBar"); }},
        {"SuperColorAlert", "SuperColorAlert/sureBtn", [] { UIMgr::Instance()->ShowAlert(SuperColorAlert::kKey); }},
        {"", "HelpSceneUI/decorationBtn", enterTheRoom},
    };
    for (const auto& [window, button, open] : plays) {
        SCOPED_TRACE(button);
        if (open) open();
        if (!window.empty()) driver.WaitForWindow(window);
        driver.Tap(button);
        driver.WaitForWindow("GameUpdateNoticeAlert");
        EXPECT_FALSE(driver.Window("GameStartAlert"));
        EXPECT_TRUE(driver.Shows("More to come!"));
        driver.Tap("GameUpdateNoticeAlert/Close");
        driver.WaitForWindowToClose("GameUpdateNoticeAlert");
        driver.Wait(1);
        EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
        // The window that held the button must not come back once the notice is closed. Where
        // there was none, the notice itself is looked for again.
        EXPECT_FALSE(driver.Window(window.empty() ? "GameUpdateNoticeAlert" : window));
    }
}

// Past the campaign's last level the start button leads into the level pass; while rooms are still to finish, its
// notice leads to them.
TEST_F(HomeScreen, PastTheLastLevelTheStartButtonLeadsIntoTheLevelPass) {
    SaveAtSecondRoom(1201);
    Launch();
    // The same level as in the test before, but with no pass played to its end, so one is open and
    // the same button leads into it.
    EXPECT_EQ(ActivityMgr::GetLevelPassState(), 1);
    driver.Tap("startBtn");
    driver.WaitForWindow("LevelPassStartAlert");
    EXPECT_FALSE(driver.Window("GameUpdateNoticeAlert"));
    driver.Tap("LevelPassStartAlert/_sureBtn");
    driver.WaitForWindowToClose("LevelPassStartAlert");
    // The window's button leads to decorating, which shows in the story data's mHelpModule turning
    // true.
    driver.WaitUntil("the rooms", [] { return PlayerData::GetHelpGameData().mHelpModule; });
}

TEST_F(HomeScreen, TheTeamTabInvitesToAskForLivesUnlessMatesWaitForAnAnswer) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const Ref<MainSceneBottomBtn> team = bar->btnList()[3];
    PlayerTeamData& record = PlayerData::GetTeamData();
    record.TeamId = 5;
    // The player is in a team and ten lives wait to be taken, so there is no reason to invite
    // asking for more.
    record.FreeLives.assign(10, "mate");
    bar->CheckMainTeamGreenPoint();
    EXPECT_FALSE(team->greenPoint->ActiveSelf()) << "ten waiting lives are enough";
    record.FreeLives.clear();
    // The red point's check settles the green one as well: with 0 messages the green point may
    // show, with 2 the red takes its place.
    bar->CheckMainTeamRedPoint(0);
    EXPECT_TRUE(team->greenPoint->ActiveSelf());
    bar->CheckMainTeamRedPoint(2);
    EXPECT_TRUE(team->redPoint->ActiveSelf());
    EXPECT_FALSE(team->greenPoint->ActiveSelf()) << "red wins";
}

// After a finished tournament the ladder's ranks come in: a ranked player's rank tab stands out until it is chosen, an
// unranked one past the tournament's level gets a red point, and a running tournament changes nothing.
TEST_F(HomeScreen, AFinishedTournamentsRanksMarkTheRankTabUntilItIsChosen) {
    SaveAtSecondRoom(60);
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const Ref<MainSceneBottomBtn> rank = bar->btnList()[size_t(MainSceneBottomUI::kRankTab)];
    const Ref<Node> glow = bar->node->FindDescendant("RankGlow");
    ASSERT_TRUE(glow);
    EXPECT_FALSE(bar->IsRankHighlighted()) << "tier 1 is no rise";
    struct Case {
        const char* name;
        // The end of the tournament counted from now in milliseconds: 3,600,000 is an hour ahead,
        // so it still runs, and -1000 is a second ago. A player without a rank has -99, and one
        // real rank of the two is enough for the highlight.
        int64_t endFromNow;
        int localRank, globalRank;
        bool highlighted, redPoint;
    } const cases[] = {
        {"running", 3'600'000, 2, 5, false, false},
        {"ranked regionally", -1000, 2, -99, true, true},
        {"ranked worldwide", -1000, -99, 40, true, true},
        {"unranked", -1000, -99, -99, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bar, so both marks are cleared first; a mark left from the case
        // before would hide a missing one.
        bar->ShowRankHighlight(false);
        rank->ShowRedPoint(0);
        PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LadderTournament, TimeU::Now() + c.endFromNow);
        ActivityMgr::LadderLocalRank = c.localRank;
        ActivityMgr::LadderGlobalRank = c.globalRank;
        ObserverMgr::notifyObserver("Ladder_RankDataUpdate");
        EXPECT_EQ(bar->IsRankHighlighted(), c.highlighted);
        EXPECT_EQ(glow->ActiveSelf(), c.highlighted);
        EXPECT_EQ(rank->redPoint->ActiveSelf(), c.redPoint);
        // The running tournament leaves no marks, so there is nothing to clear by choosing the
        // tab.
        if (!c.redPoint) continue;
        bar->OnRankBtnClick();
        EXPECT_FALSE(bar->IsRankHighlighted()) << "choosing the tab ends it";
        EXPECT_FALSE(glow->ActiveSelf());
        EXPECT_FALSE(rank->redPoint->ActiveSelf());
        // Back to the home tab, so that the next case also begins with the rank tab not chosen.
        bar->OnHomeBtnClick();
    }
    // The ranks are static and would be carried into later tests, so both go back to having none.
    ActivityMgr::LadderLocalRank = ActivityMgr::LadderGlobalRank = -99;
}

// A rise to a tier the leaderboard has not shown yet marks the rank tab from the launch on.
TEST_F(HomeScreen, ARiseInTheLadderMarksTheRankTabAtLaunch) {
    SaveAtSecondRoom(60);
    LadderData& ladder = PlayerData::GetLadderData();
    // Tier 4 is above the last shown tier 3, which makes it a rise. The save has to hold this
    // before the launch, because the marks are checked without any further notification.
    ladder.LadderTierId = 4;
    ladder.LadderLastShowTierId = 3;
    ladder.SaveData();
    Launch();
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    EXPECT_TRUE(bar->IsRankHighlighted());
    EXPECT_TRUE(bar->btnList()[size_t(MainSceneBottomUI::kRankTab)]->redPoint->ActiveSelf());
}

// A level that brought ladder items leaves a tip over the rank tab, popped once the pop-ups are done and gone after
// three seconds: one item short of the next tier, or a step up inside the same league; tier 1 never shows the first.
struct LadderTipCase {
    // itemsShort is how far the player's count lies below the tier's Score. state is the tip
    // expected: 0 for none, 1 for LadderTip1, 2 for LadderTip2.
    int tier, lastShown, itemsShort, state;
};
class HomeLadderTip : public HomeScreen, public testing::WithParamInterface<LadderTipCase> {};

TEST_P(HomeLadderTip, WaitsForThePopUpsAndGoesAfterThreeSeconds) {
    const LadderTipCase c = GetParam();
    // The tier's reward is read before the launch, so the tables have to be loaded by hand here.
    CfgFiles::LoadAll();
    const LadderRewardVo* reached = ActivityMgr::GetLadderTierReward(c.tier);
    ASSERT_TRUE(reached);
    SaveAtSecondRoom(60);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderTierId = c.tier;
    ladder.LadderLastShowTierId = c.lastShown;
    ladder.LadderLastItemCount = 0;
    // Places the count just below the goal: if a tier's Score were 20, one item short would give
    // 19.
    ladder.LadderItemCount = reached->Score - c.itemsShort;
    ladder.SaveData();
    // Set before the launch, as a level that has just brought one item would leave it. It is
    // static, so it is cleared once the walk is over.
    ActivityMgr::LadderAddNum = 1;
    Launch();
    WaitForTheWalk();
    ActivityMgr::LadderAddNum = 0;
    const Ref<MainSceneBottomUI> bar = scene()->mainSceneBottomUI;
    const Ref<Node> tip1 = bar->node->FindDescendant("LadderTip1");
    const Ref<Node> tip2 = bar->node->FindDescendant("LadderTip2");
    EXPECT_EQ(tip1->ActiveSelf(), c.state == 1);
    EXPECT_EQ(tip2->ActiveSelf(), c.state == 2);
    if (c.state == 0) {
        EXPECT_EQ(bar->LadderTipState(), 0);
        return;
    }
    // -1 marks a tip that has already popped and is now showing; 0 returns when it is gone.
    EXPECT_EQ(bar->LadderTipState(), -1) << "popped at the walk's end";
    driver.Wait(0.5f);
    const Ref<Node> tip = c.state == 1 ? tip1 : tip2;
    // Half a second after the walk the tip has grown to its full size, which is 1.43 and not 1.
    EXPECT_NEAR(tip->LocalScale().x, 1.43f, 0.01f);
    // Its tail points at the rank tab where the tab stands beside the chosen home tab, not at the tab's resting line.
    const Ref<Node> rankTab = bar->btnList()[size_t(MainSceneBottomUI::kRankTab)]->node;
    EXPECT_FLOAT_EQ(tip->AnchoredPosition().x, rankTab->AnchoredPosition().x);
    // Together with the half second above this makes 3.5 seconds, past the three the tip stays.
    driver.Wait(3);
    EXPECT_EQ(bar->LadderTipState(), 0);
    EXPECT_FALSE(tip1->ActiveSelf() || tip2->ActiveSelf());
}

// In order: one item short shows the first tip; two short shows none; a rise from tier 2 to 3
// shows the second, although one item is missing there too; and tier 1 shows none even when one
// short.
INSTANTIATE_TEST_SUITE_P(Cases, HomeLadderTip,
                         testing::Values(LadderTipCase{3, 3, 1, 1}, LadderTipCase{3, 3, 2, 0},
                                         LadderTipCase{3, 2, 1, 2}, LadderTipCase{1, 1, 1, 0}));

TEST_F(HomeScreen, AMaskLeftWithoutItsWindowGoesAfterTenSeconds) {
    SaveAtSecondRoom(3);
    Launch();
    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window");
    driver.WaitForWindow("Window");
    // Closes the window but keeps its dark mask, as is done when another window is to follow. None
    // does here.
    UIMgr::Instance()->CloseAlert_KeepBlack("Prefabs/Kit/Window");
    driver.WaitForWindowToClose("Window");
    const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
    ASSERT_TRUE(mask);
    driver.Wait(9);
    // The reference turns false once the node is destroyed, so the same handle shows the mask
    // alive at 9 seconds and gone at 10.5.
    EXPECT_TRUE(mask);
    driver.Wait(1.5f);
    EXPECT_FALSE(mask);
    // The manager must forget the mask too, not only have it destroyed.
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
}

TEST_F(HomeScreen, ReadinessWaitsForTheFirstLaunchsOwedStartAndIsReportedOnce) {
    static int prepared = 0;
    SaveAtSecondRoom(3);
    Launch();
    // Added after the launch, so the launch's own report is not counted.
    ObserverMgr::addObserver("Scene_Prepared", [] { ++prepared; });
    // The launch has already made the scene ready, so this is taken back to go through the steps
    // again.
    scene()->isReady = false;
    NewHelpSceneCtrl::Instance()->MarkDeferredLaunchInitPending();
    // While the owed start is pending this attempt must change nothing. Readiness then comes
    // through OnDeferredLaunchInitCompleted, after the pending mark has been cleared.
    scene()->TrySetMainSceneReady();
    EXPECT_FALSE(scene()->isReady);
    NewHelpSceneCtrl::Instance()->ClearDeferredLaunchInitPending();
    scene()->OnDeferredLaunchInitCompleted();
    EXPECT_TRUE(scene()->isReady);
    // Two more calls by both ways on a scene that is already ready: neither may send the report a
    // second time.
    scene()->ApplyMainSceneReady();
    scene()->OnDeferredLaunchInitCompleted();
    EXPECT_EQ(prepared, 1);
}

TEST_F(HomeScreen, TheDecorationButtonHandsTheScreenToTheRoomAndTheRoomHandsItBack) {
    SaveAtSecondRoom(3);
    Launch();
    driver.Wait(1);
    driver.Tap("helpBtn");
    EXPECT_TRUE(PlayerData::GetHelpGameData().mHelpModule);
    // The state changes with the tap itself, while the root stays visible until the animation has
    // played, so the root is checked only after a wait.
    EXPECT_EQ(screen()->animState(), 2);
    driver.Wait(1.2f);
    EXPECT_FALSE(screen()->rootObj->ActiveSelf()) << "hidden a second after the back animation began";

    // The flag has to change before the notification, which carries no value: the listener can
    // learn the direction only from the story data. The way back shows the root at once, without a
    // wait.
    PlayerData::GetHelpGameData().mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_ModuleChange");
    EXPECT_EQ(screen()->animState(), 1);
    EXPECT_TRUE(screen()->rootObj->ActiveSelf());
}

TEST_F(HomeScreen, HidingTheHomeLayersLeavesTheTabBarUnlessATabAsks) {
    SaveAtSecondRoom(3);
    Launch();
    const Ref<Node> top = scene()->mainSceneBottomUI->bgTopContent();
    // The first flag shows or hides the home layers, and the second says that a tab is asking. The
    // title strip appears only for false and true together: with both false it stays hidden, and
    // with both true the home screen is back and needs none.
    scene()->ShowMainUI(false, false);
    EXPECT_FALSE(screen()->rootObj->ActiveSelf());
    EXPECT_FALSE(scene()->helpSceneUI->rootObj->ActiveSelf());
    EXPECT_FALSE(top->ActiveSelf());
    scene()->ShowMainUI(true, true);
    EXPECT_TRUE(screen()->rootObj->ActiveSelf());
    EXPECT_FALSE(scene()->mainSceneBottomBgUI->node->ActiveSelf());
    EXPECT_FALSE(top->ActiveSelf());
    scene()->ShowMainUI(false, true);
    EXPECT_TRUE(top->ActiveSelf()) << "a tab's title strip";
}

TEST_F(HomeScreen, TheBoosterOfTheLevelJustReachedIsGivenOnceAndFliesToTheStartButton) {
    SaveAtSecondRoom(14);
    // The player is at level 14 but boosters have been given only up to 13, so the one for level
    // 14 is still owed.
    PlayerData::SetMaxUnlockLevelItemLevelId(13);
    const int before = PlayerData::GetItemData().GetItemInfo(ItemId::Item_Row).itemCount;
    Launch();
    const Ref<FlyRewardActivity> layer = driver.WaitForWindow("FlyRewardActivity").As<FlyRewardActivity>();
    // The three boosters are in the save while the window is still open; the flight after the tap
    // only shows them.
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Row).itemCount, before + 3);
    driver.Wait(1);
    layer->OnTapBtnClick();
    driver.WaitForWindowToClose("FlyRewardActivity", 10);
    // The click lock must be gone when the walk through the pop-ups ends, or the player could not
    // press anything.
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_FALSE(screen()->IsForbidClick());

    // A second visit at the same level: the level counts as given now, so there is no window and
    // the count stays at three more than before.
    VisitAgain();
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("FlyRewardActivity"));
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Row).itemCount, before + 3);
}

}

// The decoration guide borrows the home screen's decoration button; however its window closes, the button comes back.
TEST_F(HomeScreen, TheDecorationGuideHandsItsButtonBackHoweverItCloses) {
    SaveAtSecondRoom();
    Launch();
    // Parent, place among the siblings and position on the screen are noted now, because being put
    // back means that all three are as before.
    const Ref<Node> button = screen()->mainBtn_Help->node;
    const Ref<Node> home = button->Parent();
    const int place = button->SiblingIndex();
    const Vec3 onScreen = button->Position();
    const auto open = [&] {
        UIMgr::Instance()->ShowAlert<HGGuideLayerAlert>(
            HGGuideLayerAlert::kKey, Unowned([button](Ref<HGGuideLayerAlert> layer) {
                layer->SetGuideLayerData(button, HelpGameGuideStep::HelpGameGuideStep_1);
            }));
        const auto layer = driver.WaitForWindow("HGGuideLayerAlert").As<HGGuideLayerAlert>();
        driver.Wait(0.3f);
        return layer;
    };
    const auto layer = open();
    EXPECT_NE(button->Parent(), home) << "lifted over the mask";
    // Its parent has changed but its place on the screen has not, so the player sees it stay where
    // it was.
    EXPECT_NEAR(button->Position().x, onScreen.x, 0.5f);
    EXPECT_EQ(layer->contentText->TextStr(), LanguageMgr::GetText("3000002"));
    EXPECT_TRUE(layer->arrow->ActiveSelf());
    EXPECT_FALSE(layer->guideFingerSke->ActiveSelf());
    // Measured inside the guide, where the button now hangs. With y = -600 and a scale of 1 the
    // top is -320, the text box stands at 230 and the arrow at -240.
    const Vec3 at = button->LocalPosition();
    const float top = at.y + button->LocalScale().x * 280;
    EXPECT_NEAR(layer->contentBox->LocalPosition().y, top + 550, 0.5f);
    EXPECT_NEAR(layer->arrow->LocalPosition().x, at.x, 0.5f);
    EXPECT_NEAR(layer->arrow->LocalPosition().y, top + 80, 0.5f);
    EXPECT_EQ(PlayerData::GetHelpGameData().mGuideStep, HelpGameGuideStep::HelpGameGuideStep_1);

    // A close of every window.
    UIMgr::Instance()->CloseAllAlert(false, "");
    driver.WaitForWindowToClose("HGGuideLayerAlert");
    driver.Wait(0.1f);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Parent(), home);
    EXPECT_EQ(button->SiblingIndex(), place);
    EXPECT_NEAR(button->Position().y, onScreen.y, 0.5f);

    // The end of the guide, the decoration button itself pressed, after the guide was hidden for a while.
    open();
    // Hiding and showing the guide again must not make it forget where the button came from;
    // parent and place are checked once more after the real end.
    UIMgr::Instance()->HideAlert(HGGuideLayerAlert::kKey);
    driver.Wait(0.1f);
    UIMgr::Instance()->CancleHideAlert(HGGuideLayerAlert::kKey);
    driver.Wait(0.1f);
    ObserverMgr::notifyObserver("HelpGame_HideGuideAlert");
    driver.WaitForWindowToClose("HGGuideLayerAlert");
    driver.Wait(0.1f);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Parent(), home);
    EXPECT_EQ(button->SiblingIndex(), place);
}

// The unlock window of a booster grants its gift once, by its button or however else it closes, and the home
// pop-ups go on only once the gift has flown.
TEST_F(HomeScreen, TheUnlockWindowGrantsItsGiftOnceHoweverItCloses) {
    SaveAtSecondRoom(14);
    // Both records stand at the player's level, so nothing is owed and the launch brings no gift
    // of its own to disturb the counts.
    PlayerData::SetMaxUnlockLevelItemLevelId(14);
    PlayerData::SetMaxUnlockItemRewardLevelId(14);
    Launch();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_FALSE(scene()->CheckUnlockItemAlert()) << "granted already";
    const auto count = [] { return PlayerData::GetItemData().GetItemInfo(ItemId::Item_Row).itemCount; };
    static int walks = 0;
    // Added after the walk at launch has ended, so only the calls that follow the unlock window
    // are counted.
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++walks; });

    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the get button, pressed twice" : "the back key");
        // Puts the record one level back, so the gift of level 14 is owed again in each round.
        PlayerData::SetMaxUnlockItemRewardLevelId(13);
        const int before = count();
        walks = 0;
        ASSERT_TRUE(scene()->CheckUnlockItemAlert());
        const auto window = driver.WaitForWindow("UnlockItemAlert").As<UnlockItemAlert>();
        driver.Wait(0.5f);
        EXPECT_EQ(window->ItemCount_Text->TextStr(), "x3");
        EXPECT_EQ(window->Title_Text->TextStr(), LanguageMgr::GetText("3000011"));
        if (byButton) {
            // The second press comes before the window has closed. It must not grant again: the
            // count rises by 3, not 6.
            window->GetButtonCallback();
            window->GetButtonCallback();
        } else {
            driver.PressBack();
        }
        driver.WaitForWindowToClose("UnlockItemAlert");
        // The gift is in the save as soon as the window is gone, whichever way it closed, while
        // the flight is still to come.
        EXPECT_EQ(count(), before + 3);
        EXPECT_EQ(PlayerData::MaxUnlockItemRewardLevelId(), 14);
        EXPECT_EQ(walks, 0) << "not before the gift has landed";
        driver.WaitUntil("the gift's flight to end", [] { return walks > 0; }, 10);
        // Exactly one call: a second would start the pop-ups twice for a single gift.
        EXPECT_EQ(walks, 1);
        EXPECT_FALSE(scene()->CheckUnlockItemAlert());
    }
}

// Only four start buttons exist: a coin or rescue level starts from the normal one rather than from none.
TEST_F(HomeScreen, EveryDifficultyHasAStartButton) {
    SaveAtSecondRoom(3);
    Launch();
    // The callback may answer later, so the result goes into a slot that it holds a share of, and
    // the test waits until the slot is filled.
    const auto slot = std::make_shared<std::shared_ptr<LevelConfig>>();
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
        {slot, [slot](std::shared_ptr<LevelConfig> level) { *slot = level; }});
    driver.WaitUntil("the next level", [&] { return bool(*slot); });
    const struct {
        LevelDifficultyType level, button;
    } cases[] = {{LevelDifficultyType::Coin, LevelDifficultyType::Normal},
                 {LevelDifficultyType::Hard, LevelDifficultyType::Hard},
                 {LevelDifficultyType::Rescue, LevelDifficultyType::Normal}};
    // The difficulty is changed in the level object itself, not in a copy, so the button made next
    // is chosen by the new value. Hard keeps its own button, while Coin and Rescue fall back to
    // Normal.
    for (const auto& c : cases) {
        (*slot)->levelDifficultyType = c.level;
        screen()->CreateStartGameBtn();
        // The new button need not be there when the call returns, so its difficulty is read only
        // once it exists.
        driver.WaitUntil("the start button", [&] { return bool(screen()->startGameBtn); });
        EXPECT_EQ(screen()->startGameBtn->levelDifficultyType, c.button) << int(c.level);
        EXPECT_TRUE(screen()->startGameBtn->node->ActiveInHierarchy());
    }
}
