// The shop's windows through taps: the mail, the remove-ads offer, the review request and the super colour refill.
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidNotes.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/RewardU.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/MailAlert.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/shop/StoreReviewAlert.h"
#include "game/shop/SuperColorAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "lab/gallery/SampleSaves.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

int queueNotices = 0;

void CountQueueNotices() {
    queueNotices = 0;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++queueNotices; });
}

void OpenMail(Driver& driver, Callback<Ref<MailAlert>> fill) {
    UIMgr::Instance()->ShowAlert<MailAlert>(MailAlert::kKey, fill);
    driver.Wait(0.1f);
}

// The right column shows five buttons at most and the remove-ads one gives way first; the newbie gifts, which a
// player of this level meets, are closed to make room for it.
void ReachRemoveAdsAtHome(Driver& driver) {
    driver.LaunchToHome(35);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    for (const ActivityType gift : {ActivityType::NewbieGift1, ActivityType::NewbieGift2})
        ASSERT_TRUE(ActivitySwitchboard::Close(gift)) << int(gift);
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    // The column lays itself out again without them: a tap before that lands where another button goes.
    driver.Wait(1);
}

}

TEST(ShopMail, TheCloudSavesMailPopsUpAtHomeAndIsCollectedOnce) {
    Driver driver;
    driver.SaveReturningPlayer(25);
    PlayerData::SetMailStr("1|2_500");
    driver.LaunchToHome(25);
    driver.WaitForWindow("MailAlert");
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(driver.TextOf("MailAlert/coinOnlyTex"), "500");
    driver.Tap("MailAlert/getBtn");
    driver.PressBack();
    driver.WaitForWindowToClose("MailAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    EXPECT_EQ(PlayerData::MailStr(), "") << "the mail is gone once collected";
}

// The cloud copy's mail shows on the launch that brings it, and is collected once: collected offline, the next launches
// find it still in the cloud's copy, whose clearing was not sent, and do not take it back.
TEST(ShopMail, TheCloudsMailIsCollectedOnceThoughItsClearingWasNotSent) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seen = folder + "/seen.txt";
    InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        driver.SaveReturningPlayer(25);
        PlayerServer::LoadData_FromLocal();
        ValueMap copy = PlayerServer::CopySaves();
        copy["kMailStr"] = "1|2_500";
        FirebaseMgr::InitCrashlitics();
        driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
        FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), copy, {});
        driver.Wait(1.5f);
    });
    for (int launch = 0; launch < 4; ++launch) {
        InAnotherProcess([&] {
            bool collectedBefore = false;
            std::ifstream earlier(seen);
            for (int was = 0, count = 0; earlier >> was >> count;) collectedBefore |= was != 0;
            Driver driver({.dataFolder = folder});
            driver.Launch();
            driver.WaitForHome();
            driver.Wait(3);
            const bool shown = bool(driver.Window("MailAlert"));
            if (shown) {
                // The first collection offline.
                driver.SetOnline(collectedBefore);
                driver.Tap("MailAlert/getBtn");
                driver.WaitForWindowToClose("MailAlert");
            }
            driver.Wait(3);
            std::ofstream(seen, std::ios::app) << shown << ' ' << PlayerData::GoldCoin() << '\n';
        });
    }
    std::ifstream lines(seen);
    std::vector<int> shown, coins;
    for (int was = 0, count = 0; lines >> was >> count;) {
        shown.push_back(was);
        coins.push_back(count);
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 0})) << "the launch that brings the mail shows it, and only that one";
    EXPECT_EQ(coins.back(), coins.front());
}

// A mail taken in from the cloud's copy on this device, and stopped with it on show, then collected on the account's
// other device, which cleared it from the cloud's copy and noted it collected there: it is not collected here too.
// Cleared from the cloud's copy by a device that never collected it, it is still the player's, collected here once.
TEST(ShopMail, TheCloudsMailTheOtherDeviceCollectedIsNotCollectedHereToo) {
    for (const bool collectedThere : {true, false}) {
        const std::string folder = Files::CreateTemporaryFolder();
        const std::string seen = folder + "/seen.txt";
        const auto sendToTheCloud = [&](const char* mail, bool collected) {
            InAnotherProcess([&] {
                Driver driver({.dataFolder = folder});
                if (!PrefsU::HasKey(PlayerData::kHasSaveKey)) driver.SaveReturningPlayer(25);
                PlayerServer::LoadData_FromLocal();
                ValueMap copy = PlayerServer::CopySaves();
                copy["kMailStr"] = mail;
                if (collected) {
                    // The other device's copy, with its note of the collection; this device's save keeps its own.
                    SettledRuns runs = PlayerData::GetSettledRuns();
                    runs.NotePaid(PaidNotes::kServerMailKind, TimeU::Now(), "2_500", PaidNotes::PartOf("1|2_500"));
                    copy["kSettledRuns"] = Json::Write(runs);
                }
                FirebaseMgr::InitCrashlitics();
                driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
                FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), copy, {});
                driver.Wait(1.5f);
            });
        };
        const auto launch = [&] {
            InAnotherProcess([&] {
                Driver driver({.dataFolder = folder});
                driver.Launch();
                driver.WaitForHome();
                driver.Wait(3);
                const bool shown = bool(driver.Window("MailAlert"));
                if (shown && PrefsU::HasKey("TestMailLeftOnShow")) {
                    driver.Tap("MailAlert/getBtn");
                    driver.WaitForWindowToClose("MailAlert");
                    driver.Wait(1);
                }
                PrefsU::SetString("TestMailLeftOnShow", "1");
                std::ofstream(seen, std::ios::app) << shown << ' ' << PlayerData::GoldCoin() << '\n';
            });
        };
        sendToTheCloud("1|2_500", false);
        launch(); // shows the mail, and stops before its collection
        sendToTheCloud("", collectedThere);
        launch();
        std::ifstream lines(seen);
        std::vector<int> shown, coins;
        for (int was = 0, count = 0; lines >> was >> count;) {
            shown.push_back(was);
            coins.push_back(count);
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown, (std::vector<int>{1, !collectedThere})) << "collected there: " << collectedThere;
        EXPECT_EQ(coins.back(), coins.front() + (collectedThere ? 0 : 500)) << "collected there: " << collectedThere;
    }
}

TEST(ShopMail, AMalformedMailClosesAtOnceAndAnEmptyOneStillLetsTheQueueGoOn) {
    Driver driver;
    driver.LaunchToHome(25);
    const int coins = PlayerData::GoldCoin();
    for (const char* mail : {"3|2_100", "1", "1x2_100"}) {
        std::optional<bool> answer;
        OpenMail(driver, Unowned([mail, &answer](Ref<MailAlert> window) {
                     window->SetMailData(mail, Unowned([&answer](bool got) { answer = got; }));
                 }));
        driver.WaitForWindowToClose("MailAlert");
        EXPECT_EQ(answer, false) << mail;
    }
    EXPECT_EQ(PlayerData::GoldCoin(), coins);

    CountQueueNotices();
    OpenMail(driver, Unowned([](Ref<MailAlert> window) {
                 window->SetHelpSceneData("HelpErrorReward", "A note", {}, true, {});
             }));
    driver.Tap("MailAlert/getBtn");
    driver.WaitForWindowToClose("MailAlert");
    EXPECT_GE(queueNotices, 1) << "a mail without rewards must not stall the pop-up queue";
}

TEST(ShopRemoveAds, BuyingFromTheShopsCardSwitchesAdvertsOffAndClosesTheOffer) {
    Driver driver;
    driver.LaunchToHome(25);
    RemoveAdsAlert::Open(RemoveAdsAlert::OpenType::Shop);
    driver.WaitForWindow("RemoveAdsAlert");
    driver.Tap("RemoveAdsAlert/sureBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_TRUE(PlayerData::HasRemoveAds());
    EXPECT_EQ(RewardU::RemoveAdsByOpenType, RemoveAdsAlert::OpenType::Shop);
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("RemoveAdsAlert");
}

TEST(ShopReview, FiveStarsAskForTheStoresReviewOnce) {
    Driver driver;
    driver.LaunchToHome(25);
    UIMgr::Instance()->ShowAlert(StoreReviewAlert::kKey, {.uiOrder = UIOrder::Alert2});
    const Ref<StoreReviewAlert> review = driver.WaitForWindow("StoreReviewAlert").As<StoreReviewAlert>();
    // A touch while the hand still shows ends the show and counts.
    driver.Wait(1);
    driver.TapAt(driver.ScreenPointOf(review->starBtns.at(4)->node));
    EXPECT_EQ(review->SelectedStars(), 5);
    driver.Tap("StoreReviewAlert/submitBtn");
    driver.WaitForWindowToClose("StoreReviewAlert");
    EXPECT_EQ(PrefsU::GetInt("StoreReviewed", 0), 1);
}

TEST(ShopSuperColor, ARefillAtHomeChargesOnceThenFliesToTheStartButtonAndCloses) {
    Driver driver;
    driver.LaunchToHome(25);
    PlayerData::SetGoldCoin(5000);
    bool closed = false;
    UIMgr::Instance()->ShowAlert<BuySuperColorAlert>(BuySuperColorAlert::kKey,
                                                     Unowned([&closed](Ref<BuySuperColorAlert> offer) {
                                                         offer->Init(true, Unowned([&closed] { closed = true; }));
                                                     }));
    const Ref<BuySuperColorAlert> offer = driver.WaitForWindow("BuySuperColorAlert").As<BuySuperColorAlert>();
    driver.Tap("BuySuperColorAlert/_buyBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), 5000 - 1900);
    EXPECT_EQ(PlayerData::GetActivityData().SuperColorState, 2);
    // The flight refuses to be closed; a second press buys nothing.
    driver.PressBack();
    driver.Step(2);
    if (driver.Window("BuySuperColorAlert")) {
        EXPECT_TRUE(offer->IsRewardFlying());
    }
    driver.WaitUntil("the window to close", [&] { return closed; }, 10);
    EXPECT_EQ(PlayerData::GoldCoin(), 5000 - 1900);
}

TEST(ShopRemoveAds, TheHomeButtonOpensTheOfferAndGoesOnceAdvertsAreRemoved) {
    Driver driver;
    ReachRemoveAdsAtHome(driver);
    driver.Tap("RemoveAdsBtn");
    const Ref<RemoveAdsAlert> offer = driver.WaitForWindow("RemoveAdsAlert").As<RemoveAdsAlert>();
    EXPECT_EQ(offer->GetOpenType(), RemoveAdsAlert::OpenType::Home);
    driver.Tap("RemoveAdsAlert/cancleBtn");
    driver.WaitForWindowToClose("RemoveAdsAlert");

    PlayerData::SetHasRemoveAds(true);
    const Ref<MainSceneUI> home = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey);
    home->UpdateRemoveAdsBtn();
    EXPECT_FALSE(home->ActivityBtn(ActivityType::RemoveAds)->node->ActiveSelf());
}

TEST(ShopSuperColor, TheRefillPageSellsOnceFillsTheStreakAndLeavesThePager) {
    Driver driver;
    SampleSaves::SuperColorBallLost(driver);
    ActivityData& events = PlayerData::GetActivityData();
    UIMgr::Instance()->ShowGameStart(3);
    driver.WaitForWindow("GameStartAlert");
    driver.WaitUntil("the page in reach", [&] {
        const Ref<Node> buy = driver.Find("BuySuperColorBanner/Buy");
        return buy && driver.ReachablePoint(buy);
    });
    const Vec2 buyAt = *driver.ReachablePoint(driver.Find("BuySuperColorBanner/Buy"));
    driver.TapAt(buyAt);
    driver.TapAt(buyAt);
    EXPECT_EQ(PlayerData::GoldCoin(), 5000 - 1900) << "a second tap buys nothing";
    EXPECT_EQ(events.SuperColorState, 2);
    EXPECT_EQ(events.WinningStreakCount, 3);
    // Lightning runs from the banner to the streak's box and to the ring, each bolt turned onto its target.
    driver.Wait(0.2f);
    for (const char* bolt : {"BuySuperColorBanner/Bolt1", "BuySuperColorBanner/Bolt2"}) {
        const Ref<Node> shown = driver.Find(bolt);
        ASSERT_TRUE(shown) << bolt;
        EXPECT_TRUE(shown->ActiveSelf()) << bolt;
        EXPECT_NE(shown->LocalScale().x, 1) << bolt << " stretched to its target";
    }
    driver.WaitUntil("the page to leave", [&] { return !driver.Find("BuySuperColorBanner"); }, 5);
}

TEST(ShopSuperColor, AtHomeTheRefillIsOfferedOnceForALoss) {
    Driver driver;
    driver.LaunchToHome(31);
    // As the home screen finds it after a level in which the ball was lost.
    ActivityMgr::superColorLobbyLossOfferPending = true;
    ActivityMgr::superColorLossOfferShown = false;
    const PopupEntryPtr offer = MainScene::Instance()->EntryOf(int(PopupEntryType::SuperColorLossOffer));
    ASSERT_TRUE(offer && offer->checkAndMark());
    EXPECT_TRUE(offer->show());
    driver.WaitForWindow("BuySuperColorAlert");
    EXPECT_TRUE(ActivityMgr::superColorLossOfferShown);
    driver.Tap("BuySuperColorAlert/Close");
    driver.WaitForWindowToClose("BuySuperColorAlert");
    EXPECT_FALSE(offer->checkAndMark()) << "offered once for a loss";
}

// The progress window's explanation takes over the mask that the window leaves, and lifts it as it closes, so that
// home answers again.
TEST(ShopSuperColor, TheProgressWindowsExplanationLeavesHomeUsable) {
    Driver driver;
    driver.LaunchToHome(31);
    UIMgr::Instance()->ShowAlert(SuperColorAlert::kKey);
    driver.WaitForWindow("SuperColorAlert");
    driver.Tap("SuperColorAlert/infoBtn");
    driver.WaitForWindow("SuperColorInfoAlert");
    driver.WaitForWindowToClose("SuperColorAlert");
    driver.Wait(3);
    driver.PressBack();
    driver.WaitForWindowToClose("SuperColorInfoAlert");
    driver.Wait(1);
    const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
    EXPECT_FALSE(mask && mask->ActiveInHierarchy());
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
}

// The progress window counts the wins still needed, in the form of that number: one win in, nine more levels; nine
// in, one more level.
TEST(ShopSuperColor, TheProgressWindowSaysTheWinsStillNeededInTheirOwnNumber) {
    Driver driver;
    driver.LaunchToHome(31);
    ActivityData& events = PlayerData::GetActivityData();
    for (const auto& [counted, said] :
         {std::pair{1, "Win 9 more levels in a row to charge it!"}, {9, "Win 1 more level in a row to charge it!"}}) {
        events.SuperColorState = 1;
        events.SuperColorWinStreakCount = counted;
        UIMgr::Instance()->ShowAlert(SuperColorAlert::kKey);
        driver.WaitForWindow("SuperColorAlert");
        driver.Wait(1);
        EXPECT_TRUE(driver.Shows(said)) << counted;
        driver.Tap("SuperColorAlert/Close");
        driver.WaitForWindowToClose("SuperColorAlert");
    }
}

// A language whose words take a form of their own for a few and for many, or for two, says each number of wins still
// needed in its form: "5 wygranych" in Polish, where its form for a few read "5 wygrane", and in Arabic the two of a
// pair, where the form for a few read "2 مستويات".
TEST(ShopSuperColor, TheWinsStillNeededTakeTheFormOfTheirNumberInEachLanguage) {
    Driver driver;
    driver.LaunchToHome(31);
    ActivityData& events = PlayerData::GetActivityData();
    const struct {
        Language language;
        int counted;
        const char* said;
    } cases[] = {
        {Language::PL, 9, "Jeszcze 1 wygrana z rzędu do naładowania!"},
        {Language::PL, 7, "Jeszcze 3 wygrane z rzędu do naładowania!"},
        {Language::PL, 5, "Jeszcze 5 wygranych z rzędu do naładowania!"},
        {Language::PL, 2, "Jeszcze 8 wygranych z rzędu do naładowania!"},
        {Language::AR, 8, "اربح 2 مستويين آخرين متتاليين لشحنها!"},
        {Language::AR, 6, "اربح 4 مستويات أخرى متتالية لشحنها!"},
        {Language::RU, 5, "Ещё 5 побед подряд до заряда!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("language {0}, {1} counted", int(c.language), c.counted));
        LanguageMgr::SetLanguage(c.language);
        driver.WaitUntil("the texts", [] { return LanguageMgr::LanguageReady(); });
        events.SuperColorState = 1;
        events.SuperColorWinStreakCount = c.counted;
        UIMgr::Instance()->ShowAlert(SuperColorAlert::kKey);
        driver.WaitForWindow("SuperColorAlert");
        driver.Wait(1);
        EXPECT_TRUE(driver.Shows(LanguageMgr::GetLanguageShow(c.said))) << driver.Describe();
        driver.Tap("SuperColorAlert/Close");
        driver.WaitForWindowToClose("SuperColorAlert");
    }
}

TEST(ShopRemoveAds, AHelpWindowThatFailsToLoadLeavesTheOfferInView) {
    Driver driver;
    ReachRemoveAdsAtHome(driver);
    // Not a window: it cannot be made.
    Assets::Provide(Format("Assets/Res/{0}", RemoveAdsHelpAlert::kKey), std::make_shared<Blob>());
    driver.Tap("RemoveAdsBtn");
    driver.WaitForWindow("RemoveAdsAlert");
    driver.Tap("RemoveAdsAlert/helpBtn");
    driver.Wait(1);
    Faults::Take();
    EXPECT_FALSE(driver.Window("RemoveAdsHelpAlert"));
    driver.Tap("RemoveAdsAlert/cancleBtn");
    driver.WaitForWindowToClose("RemoveAdsAlert");
}

TEST(ShopSuperColor, AnExplanationThatFailsToLoadLeavesThePreLevelWindowInView) {
    Driver driver;
    driver.SaveReturningPlayer(31);
    driver.OpenStage();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::SuperColor)].State = ActivityInfo::kOpen;
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 4;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::SuperColor));
    Assets::Provide(Format("Assets/Res/{0}", SuperColorInfoAlert::kKey), std::make_shared<Blob>());
    UIMgr::Instance()->ShowGameStart(3);
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("GameStartAlert/superColorEntryBtn");
    driver.Wait(1);
    Faults::Take();
    EXPECT_FALSE(driver.Window("SuperColorInfoAlert"));
    const Ref<Node> play = driver.Find("GameStartAlert/playButton");
    ASSERT_TRUE(play);
    EXPECT_TRUE(driver.ReachablePoint(play)) << "the pre-level window is in view again";
}
