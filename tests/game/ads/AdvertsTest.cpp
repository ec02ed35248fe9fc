// The whole advert system in the running game, over the house network.
#include "game/ads/ADMgr.h"
#include "game/ads/AdU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/analytics/Analytics.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What a rewarded advert pays is owned by nobody, so that a window gone before the answer cannot take the pay with it:
// every screen that shows one says so where it builds, and an answer bound to a window is refused by the compiler.
struct AWindow : BaseAlert {
    void Paid(bool) {}
};
static_assert(!std::is_constructible_v<AdvertAnswer, Callback<bool>>);
static_assert(!std::is_constructible_v<AdvertAnswer, AWindow*, void (AWindow::*)(bool)>);
static_assert(!std::is_constructible_v<AdvertAnswer, AWindow&, Callback<bool>, Callback<bool>>);
static_assert(std::is_constructible_v<AdvertAnswer, Unowned<void (*)(bool)>>);
static_assert(std::is_constructible_v<AdvertAnswer, AWindow&, Unowned<void (*)(bool)>, Callback<bool>>);

ENUM(AdMode, Classic, Mediated, Waterfall);

// Notes what the game asks the house network for; a silent one's adverts never tell of their end.
class WatchedNetwork final : public AdNetwork {
public:
    void Start(Finished done) override { real->Start(done); }
    void SetConsent(bool granted) override { real->SetConsent(granted); }
    void Load(const AdRequest& request, Answered<AdvertPtr> done) override {
        requests.push_back(request);
        if (unanswered.contains(request.unitId) || hangsOnce.erase(request.unitId)) return;
        real->Load(request, Unowned([this, done, format = request.format](Result<AdvertPtr> result) {
                       if (result.Ok() && silent && format != AdFormat::Banner)
                           result.value = std::make_shared<MuteAdvert>(result.value);
                       if (result.Ok()) adverts.push_back(result.value);
                       done(result);
                   }));
    }

    std::shared_ptr<AdNetwork> real = Services::Get().adverts;
    std::vector<AdRequest> requests;
    std::vector<AdvertPtr> adverts;
    bool silent = false;
    // Units whose loads are never answered, as a network that hangs; and those whose first load only is not.
    std::set<std::string> unanswered;
    std::set<std::string> hangsOnce;
};

class Adverts : public testing::TestWithParam<AdMode> {
protected:
    void Start(int level, bool silent = false) {
        Services::Get().adverts = network = std::make_shared<WatchedNetwork>();
        network->silent = silent;
        network->unanswered = unanswered;
        network->hangsOnce = hangsOnce;
        driver.OpenStage();
        PlayerData::SetMaxUnlockLevelId(level);
        PlayerData::SetIsLocalRussia(GetParam() == AdMode::Waterfall);
        if (GetParam() == AdMode::Mediated) JoinGroup(ABTestGroup::Is_Use_KVGroup_10);
        ads = ADMgr::Instance();
        ads->PreInit();
        ads->InitAd(false);
        driver.Wait(15);
    }

    static void JoinGroup(ABTestGroup group) {
        PlayerData::SetAbTestJoin(PlayerData::AbTestJoin() | int(group));
        PlayerData::SetAbTestState(PlayerData::AbTestState() | int(group));
    }

    static AdScript& Script(const char* unit) { return Services::Get().settings.advertScripts[unit]; }
    auto Noting() {
        return Unowned([this](bool answer) { answers.push_back(answer); });
    }

    void WatchToTheEnd() {
        driver.Wait(8);
        driver.Tap("advertCloseBtn");
        driver.Wait(2);
    }

    void ExpectTheGameInFront() {
        EXPECT_FALSE(driver.Find("blackBg"));
        EXPECT_FALSE(UIMgr::Instance()->isWebviewOut);
    }

    Driver driver{{.size = {1080, 2400}}};
    std::shared_ptr<WatchedNetwork> network;
    Ref<ADMgr> ads;
    std::vector<bool> answers;
    std::set<std::string> unanswered;
    std::set<std::string> hangsOnce;
};

}

TEST_P(Adverts, ARewardedAdvertPaysOnceHoweverOftenItIsAskedForOrEnds) {
    Start(30);
    for (int round = 1; round <= 4; ++round) {
        driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
        const std::vector<AdvertPtr> loaded = network->adverts;
        ASSERT_TRUE(ads->ShowVideoAd(Noting()));
        EXPECT_FALSE(ads->ShowVideoAd(Noting()));
        driver.Wait(1);
        for (const AdvertPtr& advert : loaded) {
            if (!advert->CanShow()) advert->closed.Add(Unowned([again = advert->closed] { again(); }));
        }
        WatchToTheEnd();
        EXPECT_EQ(answers, std::vector<bool>(round, true));
        EXPECT_EQ(PlayerData::DailyRvAdCount(), round);
        ExpectTheGameInFront();
    }
}

TEST_P(Adverts, AFailedShowStillAnswersAndUncoversButPaysNothing) {
    Script("*").show = false;
    Start(30);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    driver.Wait(3);
    EXPECT_THAT(answers, ElementsAre(false));
    ExpectTheGameInFront();
}

// The sheet says a rewarded advert counts as watched once its bar is full: one closed before pays nothing, and the
// next one, watched to its end, pays as ever.
TEST_P(Adverts, ARewardedAdvertClosedBeforeItsBarIsFullPaysNothing) {
    Start(30);
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    driver.Wait(2);
    ASSERT_TRUE(driver.Find("advertCloseBtn"));
    driver.Tap("advertCloseBtn");
    driver.Wait(2);
    EXPECT_THAT(answers, ElementsAre(false));
    ExpectTheGameInFront();

    driver.WaitUntil("another advert", [&] { return ads->IsRewardAdLoaded(); }, 60);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(false, true));
    ExpectTheGameInFront();
}

// A window waiting for its advert's answer from a source that does not send it is let go once the game has been in
// front a while: time in the background and under the advert's screen counts for nothing. Until then Back does not
// close it; afterwards it does, and an answer that comes after all still pays, once.
TEST_P(Adverts, AWindowWaitingForAnAnswerThatNeverComesIsLetGoOnceTheGameIsBackInFront) {
    Start(30, true);
    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window", {.openAnimation = 0});
    const Ref<BaseAlert> window = driver.WaitForWindow("Window");
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
    ASSERT_TRUE(ads->ShowVideoAd({*window, Noting()}));
    driver.Wait(ADMgr::kLongestAnswerWait + 8);
    EXPECT_TRUE(window->AwaitsAnswer()) << "the advert's screen stands";
    driver.Tap("advertCloseBtn");
    driver.Wait(ADMgr::kLongestAnswerWait - 1);
    driver.PauseAndResume(60);
    driver.Wait(ADMgr::kLongestAnswerWait - 1);
    driver.PressBack();
    driver.Step(2);
    ASSERT_TRUE(window && !window->IsClosed());
    EXPECT_TRUE(window->AwaitsAnswer());

    driver.Wait(1.5f);
    EXPECT_FALSE(window->AwaitsAnswer());
    driver.PressBack();
    driver.WaitForWindowToClose("Window");
    EXPECT_THAT(answers, IsEmpty());
    for (const AdvertPtr& advert : network->adverts) {
        if (const auto mute = std::dynamic_pointer_cast<MuteAdvert>(advert)) mute->TellTheCloseAtLast();
    }
    driver.Wait(1);
    EXPECT_THAT(answers, ElementsAre(true));
    ExpectTheGameInFront();
}

TEST_P(Adverts, TheSpinnerEndsInAnAdvertAnErrorOrTheOfflineWindow) {
    Script("*").fill = false;
    Start(30);
    std::vector<int> codes;
    const auto ask = [&] { ads->WaitLoadVideoAdWithLoading(Unowned([&](bool, int code) { codes.push_back(code); })); };
    ask();
    driver.Step();
    EXPECT_TRUE(WaitingAlert::isOnShow());
    driver.Wait(4.9f);
    EXPECT_THAT(codes, IsEmpty());
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("No video right now"));

    driver.SetOnline(false);
    ask();
    driver.WaitForWindow("DisconnectAlert");
    EXPECT_THAT(codes, ElementsAre(ADMgr::kTimedOut, ADMgr::kOffline));

    driver.SetOnline(true);
    Script("*").fill = true;
    const size_t requestsSoFar = network->requests.size();
    driver.WaitUntil("the next request", [&] { return network->requests.size() > requestsSoFar; }, 40);
    ask();
    driver.Wait(10);
    EXPECT_THAT(codes, ElementsAre(ADMgr::kTimedOut, ADMgr::kOffline, ADMgr::kReady));
}

TEST_P(Adverts, AReadyVideoAnswersAtOnceWithoutTheSpinner) {
    Start(30);
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
    std::vector<int> codes;
    ads->WaitLoadVideoAdWithLoading(Unowned([&](bool ready, int code) { codes.push_back(ready ? code : -1); }));
    EXPECT_THAT(codes, ElementsAre(ADMgr::kReady));
    driver.Step(2);
    EXPECT_FALSE(WaitingAlert::isOnShow());
}

TEST_P(Adverts, NothingIsForcedOnANewPlayer) {
    Start(30);
    ads->SetNoAdGameCount(9);
    ads->SetNoAdGameFailedCount(9);
    EXPECT_FALSE(ads->IsCanShowInterstitialAd(false) || ads->IsCanShowInterstitialAd(true) || ads->isCanShowBanner());
    for (const AdRequest& request : network->requests) EXPECT_EQ(request.format, AdFormat::Rewarded);
}

TEST_P(Adverts, InterstitialsAndTheBannerKeepTheirRulesUntilTheyAreBoughtOff) {
    Start(100);
    EXPECT_TRUE(ads->isBannerShowed());
    ads->SetNoAdGameCount(1);
    EXPECT_FALSE(ads->IsCanShowInterstitialAd(false));
    ads->SetNoAdGameCount(2);
    ASSERT_TRUE(ads->IsCanShowInterstitialAd(false));
    ASSERT_TRUE(ads->ShowInterstitialAd(Noting()));
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_EQ(PlayerData::DailyIntAdCount(), 1);
    ExpectTheGameInFront();

    driver.Wait(30);
    const auto banners = [&] { return std::ranges::count(network->requests, AdFormat::Banner, &AdRequest::format); };
    const auto bannersSoFar = banners();
    EXPECT_EQ(bannersSoFar > 2, GetParam() == AdMode::Waterfall);
    ASSERT_TRUE(driver.Find("AdvertBanner"));
    PlayerData::SetHasRemoveAds(true);
    ads->RemoveAds();
    EXPECT_FALSE(ads->IsCanShowInterstitialAd(false));
    driver.Wait(30);
    EXPECT_FALSE(driver.Find("AdvertBanner"));
    EXPECT_EQ(banners(), bannersSoFar);
}

TEST_P(Adverts, OnlyTheMediationLetsAnInterstitialStandIn) {
    for (const char* unit : {"rewarded", "native.rewarded", "kv.rewarded"}) Script(unit).fill = false;
    for (int unit = 1; unit <= 20; ++unit) Script(Format("waterfall.rewarded.{0}", unit).c_str()).fill = false;
    Start(100);
    ASSERT_EQ(ads->ShowVideoAd(Noting()), GetParam() == AdMode::Mediated);
    if (GetParam() != AdMode::Mediated) return;
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_EQ(PlayerData::DailyIntReplaceAdCount(), 1);
}

TEST_P(Adverts, LoadAgainAfterARestartOrARebuild) {
    Script("*").loadTime = 20;
    Start(30);
    ads->InitAd(false);
    ads->DebugSafeRebuildAdChannels();
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 90);
}

// An advert that expired while it waited is refused at once: the game is not left waiting behind it, and the
// refused button's reward is not paid by the next advert.
TEST_P(Adverts, ARefusedShowLeavesNothingBehind) {
    if (GetParam() != AdMode::Classic) GTEST_SKIP() << "the classic source only";
    Script("native.rewarded").fill = false;
    Script("rewarded").lifetime = 20;
    Start(30);
    driver.WaitUntil("an advert", [&] { return ads->IsRawRewardAdLoaded(); }, 30);
    driver.Wait(25);
    std::vector<bool> refused;
    if (ads->IsRawRewardAdLoaded()) {
        EXPECT_FALSE(ads->ShowVideoAd(Unowned([&](bool answer) { refused.push_back(answer); })));
        EXPECT_FALSE(UIMgr::Instance()->isWebviewOut);
    }
    Script("rewarded").lifetime = 3600;
    driver.WaitUntil("a fresh advert", [&] { return ads->IsRawRewardAdLoaded(); }, 60);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_THAT(refused, IsEmpty());
    EXPECT_EQ(PlayerData::DailyRvAdCount(), 1) << "only the advert that played counts";
    ExpectTheGameInFront();
}

// An advert that expired while it waited and is taken all the same fails as it is shown: it answers false, pays
// nothing and counts among neither the day's nor the week's adverts, as it never played; the next, watched, counts.
TEST_P(Adverts, AnExpiredAdvertThatFailsAsItShowsCountsNothing) {
    if (GetParam() == AdMode::Mediated) GTEST_SKIP() << "the mediated lanes let a stale advert go before offering it";
    Script("*").lifetime = 20;
    Start(30);
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
    driver.Wait(25);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    driver.Wait(3);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(PlayerData::DailyRvAdCount(), 0);
    EXPECT_EQ(PlayerData::WeeklyAdCount(), 0);
    ExpectTheGameInFront();

    // A stale advert still held is refused as it is asked for, and a fresh one loads in its place.
    Script("*").lifetime = 3600;
    driver.WaitUntil("a fresh advert", [&] { return ads->IsRewardAdLoaded() && ads->ShowVideoAd(Noting()); }, 90);
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(PlayerData::DailyRvAdCount(), 1);
    EXPECT_EQ(PlayerData::WeeklyAdCount(), 1);
}

// The waterfall gives up a unit whose load has gone unanswered for 50 s and asks the next: a network that hung once
// left the player without adverts, or without the banner, for the rest of the run.
TEST_P(Adverts, AWaterfallUnitThatNeverAnswersGivesWayToTheNextAfterFiftySeconds) {
    if (GetParam() != AdMode::Waterfall) GTEST_SKIP() << "the waterfall's own rule";
    unanswered = {"waterfall.rewarded.1", "waterfall.interstitial.1", "waterfall.banner.1"};
    Start(100);
    driver.Wait(30);
    EXPECT_FALSE(ads->IsRewardAdLoaded()) << "a load pending for less than 50 s is waited for";
    driver.WaitUntil(
        "the next units' adverts", [&] { return ads->IsRewardAdLoaded() && ads->IsInterstitialAdLoaded(); }, 30);
    std::vector<std::string> units;
    for (const AdRequest& request : network->requests) {
        if (request.format != AdFormat::Banner) units.push_back(request.unitId);
    }
    EXPECT_THAT(units, testing::UnorderedElementsAre("waterfall.rewarded.1", "waterfall.rewarded.2",
                                                     "waterfall.interstitial.1", "waterfall.interstitial.2"));
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(true));

    EXPECT_FALSE(ads->isBannerShowed());
    ads->ShowBannerView(); // as the next scene does
    driver.WaitUntil("the banner", [&] { return ads->isBannerShowed(); }, 10);
}

// The main channel gives up a load left unanswered for 50 s as a failure and asks again after its pause, where its
// rewarded advert and interstitial stayed loading for the rest of the run.
TEST_P(Adverts, AMainChannelLoadThatNeverAnswersIsGivenUpAndAskedAgain) {
    if (GetParam() != AdMode::Classic) GTEST_SKIP() << "the main channel's classic adverts";
    hangsOnce = {"rewarded", "interstitial"};
    Start(100);
    const auto asked = [&](std::string_view unit) {
        return std::ranges::count(network->requests, unit, &AdRequest::unitId);
    };
    ASSERT_EQ(asked("rewarded"), 1);
    ASSERT_EQ(asked("interstitial"), 1);
    driver.Wait(26);
    EXPECT_EQ(asked("rewarded"), 1) << "a load pending for less than 50 s is waited for";
    driver.WaitUntil("the next loads", [&] { return asked("rewarded") == 2 && asked("interstitial") == 2; }, 60);
    driver.WaitUntil("the adverts", [&] { return ads->IsRawRewardAdLoaded() && ads->IsInterstitialAdLoaded(); }, 10);
    ASSERT_TRUE(ads->ShowVideoAd(Noting()));
    WatchToTheEnd();
    EXPECT_THAT(answers, ElementsAre(true));
}

// A native advert's load left unanswered for 50 s is given up too, and the next one asked for.
TEST_P(Adverts, ANativeLoadThatNeverAnswersIsGivenUpAndAskedAgain) {
    if (GetParam() == AdMode::Waterfall) GTEST_SKIP() << "the waterfall shows no native adverts";
    hangsOnce = {"native.rewarded", "native.interstitial"};
    Start(100);
    const auto asked = [&](std::string_view unit) {
        return std::ranges::count(network->requests, unit, &AdRequest::unitId);
    };
    ASSERT_EQ(asked("native.rewarded"), 1);
    driver.Wait(26);
    EXPECT_EQ(asked("native.rewarded"), 1) << "a load pending for less than 50 s is waited for";
    driver.WaitUntil(
        "the next loads", [&] { return asked("native.rewarded") == 2 && asked("native.interstitial") == 2; }, 60);
}

// So is a load of the mediation's own slots: the chain takes it as a failed round and asks again.
TEST_P(Adverts, AMediatedSlotsLoadThatNeverAnswersIsGivenUpAndAskedAgain) {
    if (GetParam() != AdMode::Mediated) GTEST_SKIP() << "the mediation's slots";
    hangsOnce = {"kv.rewarded", "kv.interstitial"};
    Start(100);
    const auto asked = [&](std::string_view unit) {
        return std::ranges::count(network->requests, unit, &AdRequest::unitId);
    };
    ASSERT_EQ(asked("kv.rewarded"), 1);
    driver.Wait(26);
    EXPECT_EQ(asked("kv.rewarded"), 1) << "a load pending for less than 50 s is waited for";
    driver.WaitUntil("the next loads", [&] { return asked("kv.rewarded") == 2 && asked("kv.interstitial") == 2; }, 60);
}

INSTANTIATE_TEST_SUITE_P(Modes, Adverts, testing::ValuesIn(EnumValues<AdMode>()),
                         [](const auto& info) { return EnumName(info.param); });

// The networks are told no until the player answers, and then what the player said.
class AdvertConsent : public testing::TestWithParam<const char*> {};

TEST_P(AdvertConsent, TheNetworksHearThePlayersRealAnswer) {
    struct Heard final : AdNetwork {
        void Start(Finished done) override { real->Start(done); }
        void SetConsent(bool granted) override {
            answers.push_back(granted);
            real->SetConsent(granted);
        }
        void Load(const AdRequest& request, Answered<AdvertPtr> done) override { real->Load(request, done); }
        std::shared_ptr<AdNetwork> real = Services::Get().adverts;
        std::vector<bool> answers;
    };
    const std::string_view button = GetParam();
    Driver driver{{.askConsent = true}};
    const auto network = std::make_shared<Heard>();
    Services::Get().adverts = network;
    driver.OpenStage();
    ADMgr::Instance()->InitUMP();
    driver.Wait(1);
    ASSERT_FALSE(network->answers.empty());
    EXPECT_FALSE(network->answers.back()) << "before the answer";
    driver.Tap(button);
    driver.Wait(1);
    EXPECT_EQ(network->answers.back(), button == "allowBtn");
}

INSTANTIATE_TEST_SUITE_P(Answers, AdvertConsent, testing::Values("allowBtn", "refuseBtn"),
                         [](const auto& info) { return std::string(info.param); });

// Paid impressions are reported one by one, and their sum once it reaches a cent.
TEST(AdvertRevenue, EveryImpressionIsReportedAndTheSumOnceItReachesACent) {
    struct Recorded final : Analytics {
        void SetCollectionEnabled(bool) override {}
        void SetConsent(const AnalyticsConsent&) override {}
        void SetUserId(std::string_view) override {}
        void LogEvent(std::string_view name, const ValueMap& parameters) override {
            events.push_back(Format("{0} {1:F3} {2}", name, parameters.at(Analytics::kValueParameter).AsDouble(),
                                    parameters.at(Analytics::kCurrencyParameter).AsText()));
        }
        std::vector<std::string> events;
    };
    Driver driver;
    driver.OpenStage();
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the analytics", &FirebaseMgr::IsReady);
    const auto analytics = std::make_shared<Recorded>();
    Services::Get().analytics = analytics;
    AdU::ReportRevenue({AdPrecision::Precise, 4'000, "EUR"}, "BannerAd");
    EXPECT_THAT(analytics->events, ElementsAre("onPaidEvent 0.004 USD", "ad_impression 0.004 USD"));
    EXPECT_FLOAT_EQ(PrefsU::GetFloat("RezavuTroasCache"), 0.004f);
    analytics->events.clear();
    AdU::ReportRevenue({AdPrecision::Precise, 7'000, "USD"}, "Interstitial_Admob");
    EXPECT_THAT(analytics->events,
                ElementsAre("onPaidEvent 0.007 USD", "ad_impression 0.007 USD", "Total_Ads_Revenue_001 0.011 USD"));
    EXPECT_FLOAT_EQ(PrefsU::GetFloat("RezavuTroasCache"), 0);
}

// A rewarded lane of the mediation hands each impression to its unit, which reports it as the rewarded unit's revenue,
// the two events before the seven-day tracker.
TEST(AdvertRevenue, TheRewardedLanesImpressionIsReportedAsTheRewardedUnits) {
    struct Recorded final : Analytics {
        void SetCollectionEnabled(bool) override {}
        void SetConsent(const AnalyticsConsent&) override {}
        void SetUserId(std::string_view) override {}
        void LogEvent(std::string_view name, const ValueMap& parameters) override {
            if (const auto format = parameters.find("AdFormat"); format != parameters.end())
                events.push_back(Format("{0} {1}", name, format->second.AsText()));
        }
        std::vector<std::string> events;
    };
    Driver driver{{.size = {1080, 2400}}};
    driver.OpenStage();
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the analytics", &FirebaseMgr::IsReady);
    const auto analytics = std::make_shared<Recorded>();
    Services::Get().analytics = analytics;
    PlayerData::SetMaxUnlockLevelId(30);
    const int group = int(ABTestGroup::Is_Use_KVGroup_10);
    PlayerData::SetAbTestJoin(PlayerData::AbTestJoin() | group);
    PlayerData::SetAbTestState(PlayerData::AbTestState() | group);
    const Ref<ADMgr> ads = ADMgr::Instance();
    ads->PreInit();
    ads->InitAd(false);
    driver.WaitUntil("an advert", [&] { return ads->IsRewardAdLoaded(); }, 30);
    ASSERT_TRUE(ads->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(2);
    EXPECT_THAT(analytics->events, ElementsAre("onPaidEvent RewardAd_Admob", "ad_impression RewardAd_Admob"));
}
