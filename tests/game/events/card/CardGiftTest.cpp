// The card gift offer's rule: the album's last five days, half its cards held but not all, from the fifth period on.
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/debug/DebugInterface.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/ui/windows/UIMgr.h"
#include "tests/game/events/card/CardAlbumAtHome.h"
#include "tests/game/events/card/CardAlbumFixture.h"

using namespace CardAlbumFixture;

TEST_F(CardAlbum, TheGiftOfferOpensInTheLastFiveDaysOnceHalfTheAlbumIsHeldAndPausesWhenItIsFull) {
    StartSeason();
    // The end is read from the album and not written as a date, and it must be positive, since the
    // moments tested below are counted back from it.
    const int64_t end = Cards().GetEndTimeStamp();
    ASSERT_GT(end, 0);
    constexpr int64_t kFiveDays = 5 * 86'400'000LL;
    Hold({1011, 1012, 1013});
    // The clock is moved to a moment that qualifies first, so the refusal can come from the number
    // of cards alone: half of seven rounds up to four, and three are held.
    TimeU::TravelTo(end - kFiveDays);
    EXPECT_FALSE(Cards().IsCardGiftCanOpen()) << "three of seven cards: half is four";
    Hold({1021});
    // Now the cards suffice and the time is what fails. The window opens exactly 432,000,000
    // milliseconds before the end, that moment included.
    TimeU::TravelTo(end - kFiveDays - 1);
    EXPECT_FALSE(Cards().IsCardGiftCanOpen()) << "a millisecond too early";
    TimeU::TravelTo(end - kFiveDays);
    EXPECT_TRUE(Cards().IsCardGiftCanOpen());

    // The pop-up total is set before the offer opens, to show that opening keeps it and does not
    // start it from zero.
    PlayerData::GetActivityData().SetActivityTotalPopupTimes(ActivityType::CardGift, 2);
    // With false the check moves the offer to the state its conditions call for: 1 when it may
    // open, and 3 once the album is full.
    Cards().CheckCardGiftActivity(false);
    ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(info.EndTime, end);
    EXPECT_EQ(info.PopupTotalTimes, 2) << "an earlier season's pop-ups carry over";

    Hold({1022, 1031, 1032});
    Cards().CheckCardGiftActivity(false);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift).State, 3)
        << "every card held: the offer pauses";
    EXPECT_FALSE(Cards().IsCardGiftCanOpen());

    // With true the check closes the offer whatever state it is in, here from paused, and clears
    // its end time to -1.
    Cards().CheckCardGiftActivity(true);
    info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift);
    EXPECT_EQ(info.State, 0);
    EXPECT_EQ(info.EndTime, -1);
}

TEST_F(CardAlbum, TheGiftOfferNeverOpensInTheFirstFourPeriods) {
    // The schedule has to be in place before Init, and the fourth period listed as downloaded
    // before the season starts.
    SetParameter("CardOpenInfo", "4_1_2026-03-01 08:00:00,0_0_2026-03-29 07:59:59");
    Cards().Init();
    Cards().HadDownloadedSeasonList = {4};
    StartSeason();
    // Four cards and one day left would open the offer in the fifth period, so the period alone
    // refuses it here.
    Hold({1011, 1012, 1013, 1021});
    TimeU::TravelTo(Cards().GetEndTimeStamp() - 86'400'000LL);
    EXPECT_FALSE(Cards().IsCardGiftCanOpen());
    Cards().CheckCardGiftActivity(false);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift).State, 0);
}

namespace {

// Runs the real home screen with an album that already qualifies for the offer: the clock late in
// the season and three fifths of the cards held.
class CardGiftOfferAtHome : public testing::Test {
protected:
    CardGiftOfferAtHome() : driver(CardAlbumAtHome::Start()) {}

    void SetUp() override {
        CardAlbumAtHome::Open(driver);
        driver.SetClock(DateTime(2026, 4, 23, 12).Stamp());
        CardMgr& cards = *CardMgr::Instance();
        const std::vector<const CardVo*> album = cards.GetCards();
        // Multiplying before dividing keeps the whole-number result right: 100 cards give 60,
        // where 3 / 5 worked out first would give 0.
        for (size_t i = 0; i < album.size() * 3 / 5; ++i) cards.CollectOneCard(album[i]->Id);
    }

    Driver driver;
};

}

TEST_F(CardGiftOfferAtHome, ABundleBoughtOpensItsPacksFliesItsCoinsAndTheOfferComesBack) {
    CardMgr& cards = *CardMgr::Instance();
    ASSERT_TRUE(cards.IsCardGiftCanOpen());
    cards.CheckCardGiftActivity(false);
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift).State, 1);
    const int coins = PlayerData::GoldCoin();
    const int copies = cards.GetCurCollectCardCount();
    // The window is opened directly, so the test does not depend on when the home screen would pop
    // it up.
    UIMgr::Instance()->ShowAlert(cards.GetCardGiftAlertPath(), {.showBlackBgType = 1});
    driver.WaitForWindow("CardGiftAlert");
    driver.Tap("CardGiftAlert/_buyBtn1");
    driver.Tap("Row/confirmBtn");
    driver.Tap("PayResultAlert/Button");
    // Waits up to 12 seconds for the pack window, in steps of a tenth, and goes on as soon as it
    // is there.
    for (int i = 0; i < 120 && !driver.Window("OpenCardPackAlert"); ++i) driver.Wait(0.1f);
    // Taps the pack window through until it closes, for at most 120 rounds. A round in which the
    // button is missing or covered just waits and tries again.
    for (int i = 0; i < 120 && driver.Window("OpenCardPackAlert"); ++i) {
        if (const Ref<Node> tap = driver.Find("OpenCardPackAlert/_bgBtn"))
            if (const std::optional<Vec2> at = driver.ReachablePoint(tap)) driver.TapAt(*at);
        driver.Wait(0.3f);
    }
    // The coins still have to fly and the offer to return after the last pack closes, so the
    // checks wait for both.
    driver.Wait(5);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(62).itemCount, 0) << "the bundle's packs were opened";
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(63).itemCount, 0);
    // This number counts different cards, not copies. A bundle may draw nothing but duplicates, so
    // it can stay equal.
    EXPECT_GE(cards.GetCurCollectCardCount(), copies);
    EXPECT_TRUE(driver.Find("CardGiftAlert/_buyBtn1")) << "the album is not full: the offer shows again";
}

// The offer's button counts itself shown as it comes up: once while it stays up, and again when it comes back.
TEST_F(CardGiftOfferAtHome, ItsButtonIsCountedShownEachTimeItComesUp) {
    // The flag is static and outlives this test, so it is set back on the last line.
    DebugMgr::DebugRuvEvent = true; // a development build sends only when asked
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    const auto timesShown = [&] {
        size_t shown = 0;
        // A log that does not exist yet reads as empty text and counts as zero, which lets the
        // test delete it and go on.
        for (const std::string& line : Strings::Words(Files::Read(sent).value_or(""), "\n"))
            shown += line.find("CardPackShow") != std::string::npos;
        return shown;
    };
    CardMgr& cards = *CardMgr::Instance();
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    // Closed and opened again, each drawn without the checks of a refresh of all, which would open it at once.
    const auto closeAndOpen = [&] {
        cards.CheckCardGiftActivity(true);
        screen->OnUpdateActiveBtn_WithoutCheck(ActivityType::CardGift);
        driver.Wait(0.5f);
        EXPECT_FALSE(driver.Find("MainSceneUI/CardGiftBtn"));
        cards.CheckCardGiftActivity(false);
        screen->OnUpdateActiveBtn_WithoutCheck(ActivityType::CardGift);
        driver.Wait(0.5f);
        EXPECT_TRUE(driver.Find("MainSceneUI/CardGiftBtn"));
    };
    // The first round only brings the button up. The log is deleted after it, so what is counted
    // next starts from zero with the button already showing.
    closeAndOpen();
    Files::Remove(sent);
    screen->OnUpdateActiveBtn();
    screen->OnUpdateActiveBtn();
    driver.Wait(0.5f);
    EXPECT_EQ(timesShown(), 0u) << "a refresh that finds it up counts nothing";
    closeAndOpen();
    EXPECT_EQ(timesShown(), 1u);
    closeAndOpen();
    EXPECT_EQ(timesShown(), 2u);
    DebugMgr::DebugRuvEvent = false;
}

// The console's shortcut early in the album: half the album held, the clock five days before its end, the offer open.
TEST(CardGiftConsole, OneTapMakesTheOfferShowableEarlyInTheAlbum) {
    Driver driver(CardAlbumAtHome::Start());
    driver.SaveAtSecondRoom(25);
    // The preference is stored before the launch, so the game finds it when it starts.
    Prefs::SetInt("GM_Open", 1); // a development build, whose clock the console may move
    driver.Launch();
    driver.WaitForHome();
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    // The season's period is marked as downloaded between Init and the player's data, so the album
    // counts as available when that data is set up.
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.InitPlayerData();
    // A total other than zero is needed here, or the reset checked at the end would prove nothing.
    PlayerData::GetActivityData().SetActivityTotalPopupTimes(ActivityType::CardGift, 2);
    ASSERT_FALSE(cards.IsCardGiftCanOpen());
    DebugInterface::Instance().SetCardGiftShowConditions();
    const int64_t left = cards.GetEndTimeStamp() - TimeU::Now();
    // Five days are 432,000,000 milliseconds. The clock runs on after the console sets it, so up
    // to 1,000 seconds less is accepted.
    EXPECT_GT(left, 431'000'000);
    EXPECT_LE(left, 432'000'000);
    // An odd number of cards rounds up: seven would give four.
    EXPECT_EQ(cards.GetCurCollectCardCount(), (cards.GetAllCardCount() + 1) / 2);
    EXPECT_TRUE(cards.IsCardGiftCanOpen());
    const ActivityInfo offer = PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift);
    EXPECT_EQ(offer.State, 1);
    EXPECT_EQ(offer.PopupTotalTimes, 0) << "its pop-ups start again";
}
