// The album's windows in the running game: the season's start notice and its free pack, the pack window, the tab.
#include "CardAlbumAtHome.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/core/ScreenU.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardDetailAlert.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardUnlockTopTips.h"
#include "game/events/card/DeckAlert.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/social/TeamMemberData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/Script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

PlayerCardData SavedCards() {
    return Json::Read<PlayerCardData>(Prefs::GetString("kPlayerCardData", "{}")).value_or(PlayerCardData{});
}

int SavedPacks(int itemId) {
    const ItemData items = Json::Read<ItemData>(Prefs::GetString("kItemData", "{}")).value_or(ItemData{});
    const auto found = items.itemInfoDic.find(itemId);
    return found == items.itemInfoDic.end() ? 0 : found->second.itemCount;
}

int Copies(const PlayerCardData& cards) {
    int copies = 0;
    for (const auto& [id, card] : cards.CardDataMap) copies += card.Count;
    return copies;
}

class CardWindows : public testing::Test {
protected:
    CardWindows() : driver({.now = DateTime(2026, 3, 2, 12).Stamp()}) {}

    void SetUp() override {
        driver.LaunchToHome(25);
        CardMgr& cards = *CardMgr::Instance();
        cards.Init();
        cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    }

    Ref<OpenCardPackAlert> OpenPack(int level) {
        CardMgr::Instance()->ShowOpenCardPackAlert(std::vector<int>{level}, 1, {}, {}, true);
        return driver.WaitForWindow("OpenCardPackAlert").As<OpenCardPackAlert>();
    }

    Driver driver;
};

}

TEST(CardTab, TheLockedPanelAndTheContentFollowTheScreenHeightTheBannerAndTheNotch) {
    struct Case {
        float h;
        bool banner;
        float notch;
        CardAlert::Placement want;
    };
    const Case cases[] = {
        {2400, false, 80, {1, -810, -1600, 220}},
        {2300, true, 80, {1, -765, -1514, 220}}, // the top band starts at 2300
        {2110, false, 80, {0.97f, -737, -1468, 202}},
        {2110, true, 80, {0.94f, -677.5f + 32, -1357 + 64, 202}}, // only here does the notch count
        {1920, true, 80, {0.88f, -590, -1200, 184}},
        {1440, false, 0, {0.94f, -664, -1336, 184}},
    };
    for (const Case& c : cases) {
        const CardAlert::Placement got = CardAlert::PlaceFor(c.h, c.banner, c.notch);
        SCOPED_TRACE(testing::Message() << c.h << (c.banner ? " with banner" : ""));
        EXPECT_NEAR(got.imgScale, c.want.imgScale, 1e-4);
        EXPECT_NEAR(got.imgY, c.want.imgY, 1e-3);
        EXPECT_NEAR(got.descY, c.want.descY, 1e-3);
        EXPECT_NEAR(got.bottom, c.want.bottom, 1e-3);
    }
}

TEST(CardTab, TheUnlockTipsTextFollowsTheScreenHeightTheBannerAndOnlyBetweenTheBandsTheNotch) {
    struct Case {
        float h;
        bool banner;
        float notch;
        float y;
    };
    const Case cases[] = {
        {2400, true, 80, -108},      {2300, true, 80, -108}, {2300, false, 80, -138}, {2110, true, 80, 16 - 26.5f - 55},
        {2110, false, 80, -29 - 80}, {1920, true, 80, -55},  {1920, false, 80, -80},  {1440, false, 0, -80},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CardUnlockTopTips::TextYFor(c.h, c.banner, c.notch), c.y, 1e-3)
            << c.h << (c.banner ? " with banner" : "");
}

// Below the open level the tab says under its title what opens the album, at the tip's place for this screen; once
// the album shows, the tip says nothing over it.
class CardTabTip : public testing::TestWithParam<int> {};

TEST_P(CardTabTip, BelowTheOpenLevelTheTopTipSaysWhatOpensTheAlbumAndOverTheAlbumNothing) {
    const int level = GetParam();
    Driver driver({.now = DateTime(2026, 3, 2, 12).Stamp()});
    CardAlbumAtHome::Open(driver, level);
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
    const Ref<Node> tip = driver.Find("CardAlert/UnlockTip/Text");
    ASSERT_TRUE(tip);
    EXPECT_EQ(driver.TextOf("CardAlert/UnlockTip"), level < 20 ? LanguageMgr::GetFormatText("2004801", 20) : "");
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    EXPECT_NEAR(tip->AnchoredPosition().y,
                CardUnlockTopTips::TextYFor(float(ScreenU::ds_height()), banner, float(ScreenU::GetNotchHeight())),
                1e-3);
    const std::vector<std::string> problems = driver.LayoutProblems();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, CardTabTip, testing::Values(15, 25));

// The box sits at the page's right edge: its list opens leftwards, on the screen, with its arrow on the box.
class CardTabShapes : public testing::TestWithParam<Vec2Int> {};

TEST_P(CardTabShapes, TheSetRewardTipOpensInsideTheScreenOverItsBox) {
    const Vec2Int size = GetParam();
    Driver driver({.size = size, .now = DateTime(2026, 3, 2, 12).Stamp()});
    CardAlbumAtHome::Open(driver);
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
    driver.Tap("_progressBoxRewardBtn");
    driver.Wait(1);
    const Rect body = driver.ScreenRectOf(driver.Find("BoxTip/_rewardBoxContentTips/Content"));
    const Rect box = driver.ScreenRectOf(driver.Find("_progressBoxRewardBtn"));
    const Rect arrow = driver.ScreenRectOf(driver.Find("BoxTip/_rewardBoxContentTips/downArrow"));
    EXPECT_GE(body.x, 0);
    EXPECT_LE(body.Max().x, float(size.x));
    EXPECT_GT(body.width, 2 * box.width) << "the list has no room";
    EXPECT_GT(arrow.x + arrow.width / 2, box.x);
    EXPECT_LT(arrow.x + arrow.width / 2, box.Max().x);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CardTabShapes,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

// The deck list stands between the album's top and the tab bar, under a notch too, and every deck comes whole into
// reach by the finger.
struct ScreenShape {
    Vec2Int size;
    int notch;
};

class CardDeckListShapes : public testing::TestWithParam<ScreenShape> {};

TEST_P(CardDeckListShapes, TheListFillsTheRoomBetweenTheTopAndTheTabBarAndEveryDeckComesIntoReach) {
    const auto [size, notch] = GetParam();
    Driver driver({.size = size, .notch = notch, .now = DateTime(2026, 3, 2, 12).Stamp()});
    CardAlbumAtHome::Open(driver);
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
    const Rect top = driver.ScreenRectOf(driver.Find("Main/Top"));
    const Rect list = driver.ScreenRectOf(driver.Find("_ringList"));
    EXPECT_LE(list.Max().y, top.Min().y) << "the list runs under the album's top";
    EXPECT_GT(list.height, 0.45f * float(size.y)) << "the list leaves room unused";
    EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, CardDeckListShapes,
                         testing::Values(ScreenShape{{1080, 1920}, 0}, ScreenShape{{1080, 2400}, 80},
                                         ScreenShape{{1536, 2048}, 0}));

// A deck's count of new cards stands on the corner of its row, over the row's top edge: the first row's is drawn whole
// inside the list, where the list's top cut it in half.
TEST(CardTab, TheFirstDecksCountOfNewCardsStandsWholeInsideTheList) {
    Driver driver;
    Gallery::Open(driver, "CardAlbumPage");
    const Rect list = driver.ScreenRectOf(driver.Find("_ringList"));
    Ref<DeckThemeItem> first;
    float firstTop = 0;
    for (const Ref<DeckThemeItem>& row : Scenes::FindAll<DeckThemeItem>()) {
        const Rect drawn = driver.ScreenRectOf(row->node);
        const float middle = drawn.y + drawn.height / 2;
        // Rows the list holds in reserve stand far outside it.
        if (middle < list.y || middle > list.Max().y || (first && drawn.Max().y <= firstTop)) continue;
        first = row;
        firstTop = drawn.Max().y;
    }
    ASSERT_TRUE(first && first->_redDotGo->ActiveInHierarchy()) << "the gallery's first deck holds new cards";
    EXPECT_LE(driver.ScreenRectOf(first->_redDotGo).Max().y, list.Max().y);
}

// The banner goes for good when adverts are bought away: the tab bar lays its tabs out again, the album's too, whose
// foot comes down with the bar.
TEST(CardTab, TheTabGivesUpTheBannersRoomWhenAdvertsAreBoughtAway) {
    Driver driver({.size = {1080, 2400}, .now = DateTime(2026, 3, 2, 12).Stamp()});
    driver.LaunchToHome(70); // banners show from level 60
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
    const Ref<CardAlert> tab = UIMgr::Instance()->GetAlert<CardAlert>(CardAlert::kKey);
    ASSERT_TRUE(tab);
    const float withBanner = tab->content->OffsetMin().y;
    PlayerData::SetHasRemoveAds(true);
    ADMgr::Instance()->RemoveAds();
    ObserverMgr::notifyObserver("Iap_PurchaseRemoveAds");
    EXPECT_FLOAT_EQ(tab->content->OffsetMin().y, withBanner - ScreenU::kTabBarBannerRise);
}

TEST(CardTab, TheRewardTipsAnchorFollowsAWideScreensEdgeOnlyWhereThePageSpansIt) {
    EXPECT_FLOAT_EQ(CardMain::PopTipShiftFor(1536, 2048, 1440), 180);
    EXPECT_FLOAT_EQ(CardMain::PopTipShiftFor(1536, 2048, 2000), 180);
    EXPECT_FLOAT_EQ(CardMain::PopTipShiftFor(1536, 2048, 1080), 0) << "a page in the phone's column";
    EXPECT_FLOAT_EQ(CardMain::PopTipShiftFor(1200, 1920, 1300), 60);
    // Integer division of the screen's width at 1920 high: 1001 x 1777 gives 1081, half a unit.
    EXPECT_FLOAT_EQ(CardMain::PopTipShiftFor(1001, 1777, 1500), 0.5f);
}

TEST_F(CardWindows, ASetWithoutBadgeClosesUpItsRewardsAndALaterSetWithOneOpensThemAgain) {
    CardMgr& cards = *CardMgr::Instance();
    cards.InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    CardSetVo& set = const_cast<CardSetVo&>(*cards.GetCardSetVo());
    const int badge = std::exchange(set.BadgeId, 0);
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
    const Ref<Node> coins = driver.Find("Main/Top/CoinReward");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->LocalPosition(), driver.Find("Main/Top/LeftAtNoBadge")->LocalPosition());
    set.BadgeId = badge;
    ObserverMgr::notifyObserver("RefreshCardMain");
    EXPECT_EQ(coins->LocalPosition().x, -260);
    EXPECT_EQ(driver.Find("Main/Top/ItemReward")->LocalPosition().x, 260);
}

// The first visit's tutorial lights the album's top, whose buttons take no tap while it shows: a tap on one only
// ends the tutorial, and the album is then the player's.
TEST_F(CardWindows, TheAlbumsFirstTutorialShowsTheTopWithoutItsButtonsThenLeavesTheAlbumOpenToTaps) {
    CardMgr::Instance()->InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    PlayerData::RemoveCompleteConfigGuide(CardMgr::kGuideAlbum);
    driver.Tap("CardTab/Hit");
    driver.WaitForWindow("GuideView");
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(CardMgr::kGuideAlbum));
    driver.Wait(1);
    for (const char* button : {"CardAlert/Help", "CardAlert/StarBoxes", "CardAlert/_badgeBtn"})
        EXPECT_FALSE(driver.ReachablePoint(driver.Find(button))) << button;
    driver.TapAt(driver.ScreenPointOf(driver.Find("CardAlert/Help")));
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("CardHelpAlert"));
    EXPECT_FALSE(driver.Window("GuideView"));
    driver.Tap("CardAlert/Help");
    driver.WaitForWindow("CardHelpAlert");
}

TEST_F(CardWindows, TheStartNoticeGivesItsPackAsItOpensAndAStopBeforeTheTapStillDeliversIt) {
    ASSERT_TRUE(CardMgr::Instance()->CanOpenStartNotifyAlert());
    bool opened = false;
    CardMgr::Instance()->OpenCardStartNotifyAlert(Unowned([&opened] {
                                                      opened = true;
                                                      PlayerData::GetPlayerCardData().IsNotifyStart = true;
                                                      PlayerData::GetPlayerCardData().SaveData();
                                                  }),
                                                  {}, {}, false, false);
    driver.WaitForWindow("CardStartNotifyAlert");
    driver.Step();
    EXPECT_TRUE(opened);
    // Stopped now, the save holds the seen notice and the pack it gives.
    EXPECT_TRUE(SavedCards().IsNotifyStart);
    EXPECT_EQ(SavedPacks(63), 1);
    // The next start opens it into the album, once.
    CardMgr::Instance()->CheckCardPackReissue();
    CardMgr::Instance()->CheckCardPackReissue();
    driver.Step();
    EXPECT_EQ(SavedPacks(63), 0);
    EXPECT_EQ(Copies(SavedCards()), 4);
}

// A launch's first look at home leaves the start notice out, so a player who opens the tab before playing a level
// would find the album on its way however often the game is started: the tab brings the notice, its pack once, and
// then the album; the home queue, coming to the notice later in the visit, leaves it be.
TEST_F(CardWindows, TheTabBringsTheStartNoticeALaunchLeftOutThenTheAlbumAndThePackOnce) {
    ASSERT_TRUE(CardMgr::Instance()->CanOpenStartNotifyAlert());
    PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
    PlayerData::RemoveCompleteConfigGuide(CardMgr::kGuideAlbum);
    driver.Tap("CardTab/Hit");
    driver.WaitForWindow("CardStartNotifyAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2004802"))) << "the album is open, not on its way";
    EXPECT_TRUE(SavedCards().IsNotifyStart);
    EXPECT_EQ(SavedPacks(63), 1);
    EXPECT_FALSE(CardMgr::Instance()->CanOpenStartNotifyAlert()) << "the queue's entry finds nothing due";
    EXPECT_FALSE(driver.Find("CardAlert/StarBoxes")) << "the album waits behind the notice and its pack";
    EXPECT_FALSE(driver.Window("GuideView")) << "and so does its tutorial";
    driver.PressBack();
    driver.WaitForWindow("OpenCardPackAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2004802"))) << "nor behind its pack";
    for (int i = 0; i < 40 && driver.Window("OpenCardPackAlert"); ++i) {
        if (const Ref<Node> tapArea = driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap(tapArea, 5);
        driver.Wait(0.5f);
    }
    driver.WaitUntil("the album", [&] { return bool(driver.Find("CardAlert/StarBoxes")); });
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2004802")));
    EXPECT_EQ(Copies(SavedCards()), 4) << "one pack drawn";
    EXPECT_FALSE(driver.Window("CardStartNotifyAlert"));
}

// The back key closes the notice as its buttons do: the free pack opens, once, and stays for its taps however often
// the key is pressed.
TEST_F(CardWindows, TheBackKeyClosesTheStartNoticeIntoItsFreePackOnce) {
    CardMgr::Instance()->OpenCardStartNotifyAlert({}, {}, {}, false, false);
    driver.WaitForWindow("CardStartNotifyAlert");
    driver.Wait(1);
    driver.PressBack();
    driver.PressBack();
    driver.WaitForWindow("OpenCardPackAlert");
    driver.PressBack();
    driver.Wait(1);
    EXPECT_TRUE(driver.Window("OpenCardPackAlert"));
    EXPECT_FALSE(driver.Window("CardStartNotifyAlert"));
    EXPECT_EQ(SavedPacks(63), 0);
    EXPECT_EQ(Copies(SavedCards()), 4) << "one pack drawn";
}

// The pack window's only input is a tap anywhere on it; the lab taps through it as a player does.
TEST_F(CardWindows, TappingThroughTheStartNoticeTapsThePackOpenAndGoesOnToWhatFollows) {
    PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
    CardMgr::Instance()->OpenCardStartNotifyAlert(
        {}, Unowned([] { UIMgr::Instance()->ShowAlert("Prefabs/UI/MainScene/Tips/LeaveGameAlert"); }), {}, false,
        false);
    driver.WaitForWindow("CardStartNotifyAlert");
    Script::Run(driver, "through LeaveGameAlert 40");
    EXPECT_FALSE(driver.Window("OpenCardPackAlert"));
}

// The album stands under no title strip, also when the tab is shown again after another.
TEST_F(CardWindows, TheAlbumShowsWithoutTheTitleStripEveryTimeItsTabIsChosen) {
    CardMgr::Instance()->InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    const auto strip = [] { return MainScene::Instance()->mainSceneBottomUI->bgTopContent(); };
    for (const char* other : {"HomeTab/Hit", "TeamTab/Hit", "ShopTab/Hit"}) {
        driver.Tap("CardTab/Hit");
        driver.Wait(2);
        ASSERT_TRUE(driver.Find("CardAlert/StarBoxes"));
        EXPECT_FALSE(strip()->ActiveInHierarchy()) << "after " << other;
        driver.Tap(other);
        driver.Wait(1);
    }
}

// The notice's template and animated art stay while it shows and are let go once it is gone, and the notice of a
// later round finds them again.
TEST_F(CardWindows, TheStartNoticeLetsGoOfWhatItLoadedOnceItIsGoneAndALaterNoticeLoadsItAgain) {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<std::string> paths = {
        PathU::GetResPath(ResU::GetLoadAssetPath<Template>("Assets/Res/" + cards.GetCardStartNotifyAlertPath())),
        PathU::GetResPath(ResU::GetLoadAssetPath<Template>(
            Format("Assets/Res/Prefabs_remote/UI/Card/Effect/CardStartNotifySpine/Card{0}StartNotifySpine",
                   cards.GetSeasonId())))};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cards.OpenCardStartNotifyAlert({}, {}, {}, false, false);
        driver.WaitForWindow("CardStartNotifyAlert");
        for (const std::string& path : paths) EXPECT_TRUE(ResU::IsCached(path)) << path;
        EXPECT_TRUE(driver.Find("CardStartNotifyAlert/SpineAt")->ChildCount() > 0) << "the animated art shows";
        driver.Tap("CardStartNotifyAlert/_continueBtn");
        driver.WaitForWindow("OpenCardPackAlert");
        driver.Wait(6);
        for (const std::string& path : paths) EXPECT_FALSE(ResU::IsCached(path)) << path;
        for (int i = 0; i < 40 && driver.Window("OpenCardPackAlert"); ++i) {
            if (const Ref<Node> tapArea = driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap(tapArea, 5);
            driver.Wait(0.3f);
        }
        driver.WaitForWindowToClose("OpenCardPackAlert", 10);
    }
}

TEST_F(CardWindows, APackIsDrawnAndSavedAsItsWindowOpensAndExtraTapsChangeNothing) {
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    PlayerData::GetItemData().GetItemInfo(64).AddItemCount(1);
    PlayerData::GetItemData().SaveData();
    const Ref<OpenCardPackAlert> window = OpenPack(4);
    driver.Step();
    // Stopped now, the pack is spent and its cards are in the album.
    EXPECT_EQ(SavedPacks(64), 0);
    EXPECT_EQ(Copies(SavedCards()), 5);
    EXPECT_EQ(window->Cards().size(), 5u);
    for (int i = 0; i < 6; ++i) driver.Tap("OpenCardPackAlert/_bgBtn");
    EXPECT_TRUE(window->IsCardsDealt()) << "taps while the cards fly in only skip to them";
    driver.Wait(1);
    driver.Tap("OpenCardPackAlert/_bgBtn");
    driver.WaitForWindowToClose("OpenCardPackAlert", 10);
    EXPECT_EQ(Copies(SavedCards()), 5) << "the taps only show what was drawn";
    EXPECT_EQ(SavedPacks(64), 0);
}

TEST_F(CardWindows, AChainOfPacksOpensOneWindowAfterAnotherAndEndsOnce) {
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    PlayerData::GetItemData().GetItemInfo(61).AddItemCount(3);
    int ended = 0;
    CardMgr::Instance()->ShowOpenCardPackAlert(std::vector<int>{1, 1, 1}, 1, Unowned([&ended] { ++ended; }), {}, false);
    for (int i = 0; i < 80 && ended == 0; ++i) {
        if (const Ref<Node> tapArea = driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap(tapArea, 5);
        driver.Wait(0.3f);
    }
    driver.Wait(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Copies(SavedCards()), 6);
    EXPECT_EQ(SavedPacks(61), 0);
}

TEST_F(CardWindows, AGiftSetsItsCopyAsideSoASecondCannotTakeItAndAGiftRefusedGivesItBack) {
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    CardMgr& cards = *CardMgr::Instance();
    const int cardId = cards.GetCards().front()->Id;
    cards.CollectOneCard(cardId);
    cards.CollectOneCard(cardId);
    TeamMemberData stranger;
    stranger.id = "friend1"; // not in the player's team: the server refuses the gift
    ASSERT_TRUE(cards.CanSendCard(cardId));
    cards.SendCardInCardDetail(cardId, stranger);
    // The copy and the day's gift are set aside as the gift leaves: a second gift of the same copy is refused.
    EXPECT_EQ(SavedCards().CardDataMap.at(cardId).Count, 1);
    EXPECT_EQ(SavedCards().RemainSendCardCount, 2);
    EXPECT_FALSE(cards.CanSendCard(cardId));
    cards.SendCardInCardDetail(cardId, stranger);
    EXPECT_EQ(SavedCards().CardDataMap.at(cardId).Count, 1);
    driver.Wait(1);
    EXPECT_EQ(SavedCards().CardDataMap.at(cardId).Count, 2) << "the refused gift's copy came back";
    EXPECT_EQ(SavedCards().RemainSendCardCount, 3);
}

// Paging wraps at both ends, and two quick taps turn two pages: a switch still fading finishes on the newest deck.
TEST_F(CardWindows, TheDeckWindowPagesRoundTheSeasonAndQuickTapsEachTurnAPage) {
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<CardDeckData> decks = cards.GetCurSeasonDecks();
    ASSERT_GE(decks.size(), 3u);
    const int count = int(decks.size());
    const int first = decks.front().Id;
    UIMgr::Instance()->ShowAlert<DeckAlert>(
        cards.GetDeckAlertPath(), Unowned([first](Ref<DeckAlert> deck) { deck->Init(first); }), {.showBlackBgType = 1});
    const Ref<DeckAlert> window = driver.WaitForWindow("DeckAlert").As<DeckAlert>();
    driver.Wait(1);
    const auto shows = [&](int deckId) {
        EXPECT_EQ(window->DeckId(), deckId);
        EXPECT_EQ(window->_pageText->TextStr(), Format("{0}/{1}", deckId % 100, count));
        const std::vector<int> ids = cards.GetCurSeasonDeckData(deckId).CardIds;
        ASSERT_EQ(window->_cardItemParent->ChildCount(), int(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(window->_cardItemParent->Child(int(i))->GetComponent<CardItem>()->CardId(), ids[i]);
    };

    driver.Tap("DeckAlert/_preBtn");
    driver.Wait(1);
    shows(decks.back().Id);
    driver.Tap("DeckAlert/_nextBtn");
    driver.Wait(1);
    shows(first);

    driver.Tap("DeckAlert/_nextBtn");
    driver.Step(3);
    driver.Tap("DeckAlert/_nextBtn");
    driver.Wait(1);
    shows(decks[2].Id);
}

// A player who opens the tab before the home screen brings the album's start notice is in the album when the first
// pack closes: the pack's tutorial, which sends the player on to the Cards tab, gives way to the album's own, where it
// had stood over the open album with its hand on the tab's name. The album then takes taps and drags.
TEST(CardTab, TheAlbumsTutorialFollowsTheFirstPacksAndLeavesTheAlbumToTheFinger) {
    Driver driver(CardAlbumAtHome::Start());
    Gallery::Open(driver, "album:20");
    Script::Run(driver,
                "dismiss 30; tap CardTab/Hit; window CardStartNotifyAlert; tap CardStartNotifyAlert/_continueBtn; "
                "through GuideView 40");
    const auto showing = [] {
        const Ref<GuideView> view = GuideView::usingGuide;
        return view && view->node->ActiveInHierarchy() && view->CurrentStep() ? view->CurrentStep()->Id : 0;
    };
    driver.WaitUntil("the album's tutorial", [&] { return showing() == CardMgr::kGuideAlbum; });
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(CardMgr::kGuideFirstPack)) << "the first pack's tutorial waits on";
    driver.Wait(1);
    EXPECT_THAT(driver.TipProblems(), testing::IsEmpty());
    Script::Run(driver, "tap GuideView/bgButton; closed GuideView");
    ASSERT_TRUE(driver.ReachablePoint(driver.Find("CardAlert/Help"))) << driver.Describe();
    const Ref<Node> content = driver.Find("_ringList/Content");
    const Vec2 from = driver.ScreenRectOf(driver.Find("_ringList")).Center();
    driver.Drag(from, from + Vec2(0, 400));
    EXPECT_GT(content->AnchoredPosition().y, 200) << "the set list follows the finger";
}

// The honest road beside it: the notice that home brings gives the first pack at home, whose tutorial then points the
// player at the Cards tab, and the album's own tutorial waits for the tab.
TEST(CardTab, TheFirstPacksTutorialAtHomePointsAtTheCardsTab) {
    Driver driver(CardAlbumAtHome::Start());
    Gallery::Open(driver, "album:20");
    CardMgr::Instance()->OpenCardStartNotifyAlert(Unowned([] { CardMgr::Instance()->OnStartNotifyOpened(); }), {}, {},
                                                  false, true);
    Script::Run(driver, "window CardStartNotifyAlert; tap CardStartNotifyAlert/_continueBtn; through GuideView 40");
    const Ref<GuideView> view = GuideView::usingGuide;
    ASSERT_TRUE(view && view->CurrentStep());
    EXPECT_EQ(view->CurrentStep()->Id, CardMgr::kGuideFirstPack);
    EXPECT_FALSE(CardAlert::IsOnShow());
    EXPECT_TRUE(CardMgr::Instance()->CanShowGuide2()) << "the album's tutorial waits for the album";
}

// The decks' tutorial, which follows the help window, points at the first deck's row: a player who had scrolled down
// the list before opening the help finds the list back at its first deck and the tutorial on it, not a dark screen
// that waits for a row the list lent to a later deck.
TEST(CardTab, TheDecksTutorialAfterTheHelpFindsTheFirstDeckWhereverTheListWasScrolled) {
    Driver driver(CardAlbumAtHome::Start());
    CardAlbumAtHome::Open(driver);
    for (const int guide : {CardMgr::kGuideFirstPack, CardMgr::kGuideAlbum}) PlayerData::CompleteConfigGuide(guide);
    PlayerData::RemoveCompleteConfigGuide(CardMgr::kGuideDecks);
    driver.Tap("CardTab/Hit");
    driver.WaitUntil("the album", [&] { return driver.ReachablePoint(driver.Find("CardAlert/Help")).has_value(); });
    for (int i = 0; i < 2; ++i) {
        const Vec2 from = driver.ScreenRectOf(driver.Find("_ringList")).Center();
        driver.Drag(from + Vec2(0, -300), from + Vec2(0, 500));
        driver.Wait(1);
    }
    ASSERT_FALSE(driver.Find("DeckThemeItem1")) << "the first deck's row has gone to a later deck";
    driver.Tap("CardAlert/Help");
    driver.WaitForWindow("CardHelpAlert");
    driver.Wait(1);
    driver.Tap("CardHelpAlert/_closeBtn");
    driver.WaitUntil("the decks' tutorial on a row", [] {
        const Ref<GuideView> view = GuideView::usingGuide;
        return view && view->CurrentStep() && view->CurrentStep()->Id == CardMgr::kGuideDecks && view->Target();
    });
    const Ref<DeckThemeItem> row = GuideView::usingGuide->Target()->GetComponent<DeckThemeItem>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_cardDeckId, CardMgr::Instance()->GetCurSeasonDecks().front().Id);
    EXPECT_TRUE(driver.ReachablePoint(row->node)) << driver.Describe();
}

// The season turns while its deck window stands open and is settled under the window; a card tapped
// there afterwards still shows its own large picture, not one looked up in the new season's folder.
TEST(CardSeasonTurn, ACardTappedInTheEndedSeasonsDeckWindowShowsItsOwnPicture) {
    Driver driver({.now = DateTime(2026, 6, 21, 7).Stamp()});
    CardAlbumAtHome::Open(driver);
    CardMgr& cards = *CardMgr::Instance();
    const int ended = cards.GetSeasonId();
    const int first = cards.GetCurSeasonDecks().front().Id;
    UIMgr::Instance()->ShowAlert<DeckAlert>(
        cards.GetDeckAlertPath(), Unowned([first](Ref<DeckAlert> deck) { deck->Init(first); }), {.showBlackBgType = 1});
    const Ref<DeckAlert> deck = driver.WaitForWindow("DeckAlert").As<DeckAlert>();
    driver.Wait(1);

    driver.SetClock(DateTime(2026, 6, 21, 9).Stamp());
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.Settle(); // as the end notice does on its first frame, which a stop and relaunch can bring under the window
    ASSERT_NE(cards.GetSeasonId(), ended);
    ASSERT_TRUE(deck->node->ActiveInHierarchy());

    const Ref<CardItem> face = deck->_cardItemParent->Child(0)->GetComponent<CardItem>();
    const CardVo* row = cards.GetCardVo(face->CardId());
    ASSERT_EQ(row->SeasonId, ended);
    driver.Tap(face->node);
    const Ref<CardDetailAlert> detail = driver.WaitForWindow("CardDetailAlert").As<CardDetailAlert>();
    driver.Wait(1);
    EXPECT_EQ(detail->_cardItem->CardId(), row->Id);
    EXPECT_EQ(cards.GetCardFrontNoAtlasPath(row->Id),
              Format("Assets/Res/Textures/NotAtlas/Card_remote/Season_{0}/CardFront_detail/{1}", ended,
                     row->CardFrontDetailPath));
    EXPECT_TRUE(ResU::Exists(cards.GetDeckThemePath(first)));
}

// The album's countdown runs out while the tab stands open. The window's last millisecond still belongs to the season,
// so the tab that looked then found it running and counted to the same end again, standing at "00:00:00" over a season
// that was over. It looks once the end has passed: the season shows as over and its end notice comes.
TEST(CardSeasonTurn, TheAlbumsCountdownRunningOutOnTheOpenTabEndsTheSeasonThere) {
    Driver driver({.now = DateTime(2026, 4, 26, 7, 59, 50).Stamp()});
    CardAlbumAtHome::Open(driver);
    driver.Tap("CardTab/Hit");
    driver.WaitUntil("the album", [&] { return bool(driver.Find("CardAlert/StarBoxes")); });
    const int64_t end = CardMgr::Instance()->GetEndTimeStamp();
    ASSERT_EQ(end, DateTime(2026, 4, 26, 7, 59, 59).Stamp());
    // Whole frames from a whole second: one of them falls on the season's last millisecond itself.
    driver.SetClock(end - 4000);
    driver.Wait(6);
    EXPECT_TRUE(driver.Find("CardEndNotifyAlert")) << driver.Describe();
}
