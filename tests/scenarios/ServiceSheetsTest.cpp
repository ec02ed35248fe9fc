// The services' own screens, and the launch's use of the services, by real taps.
#include "../services/Answers.h"

#include "game/core/FirebaseMgr.h"
#include "game/launch/AccountSignIn.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"
#include "services/store/FreeStore.h"

#include <stdexcept>

namespace {

// The driver is started with askConsent, so the consent form can come up. Callbacks append words
// to heard in the order they fire, so one string comparison checks which events came, how often
// and in what order.
struct ServiceSheets : testing::Test {
    Driver driver{{.askConsent = true}};
    std::string heard;

    // The listeners are added before the caller can show the advert, so its first event is not
    // missed. Each word ends in a space to keep the events apart, and the listeners capture this
    // fixture.
    AdvertPtr LoadAdvert(AdFormat format) {
        Answers<Result<AdvertPtr>> loaded;
        Services::Get().adverts->Load({format, "unit"}, loaded);
        const AdvertPtr advert = loaded.Take().value;
        const auto note = [this](const char* word) { return Unowned([this, word] { heard += word; }); };
        advert->opened.Add(note("opened "));
        advert->paid.Add(note("paid "));
        advert->rewarded.Add(note("rewarded "));
        advert->closed.Add(note("closed "));
        advert->failedToShow.Add(note("failed "));
        return advert;
    }

    // A success appends the user and a failure appends "x", so the answer "1" means that user 1
    // signed in.
    void SignIn() {
        GoogleSign::OnSignIn(
            Unowned([this](SocialAccountType, bool ok, const std::string& user) { heard += ok ? user : "x"; }));
    }

    // The steps come first so that callbacks answered a few frames late are still counted.
    // Emptying heard then makes each expectation cover just what happened since the last one.
    std::string TakeHeard() {
        driver.Step(5);
        return std::exchange(heard, "");
    }
};

}

TEST_F(ServiceSheets, APurchaseCompletesOnlyOnConfirmAndOneAtATime) {
    driver.OpenStage();
    Answers<Result<StoreSale>> sale;
    const auto buy = [&] { Services::Get().store->Purchase({"gift", 4.99}, "Gift", sale); };
    buy();
    EXPECT_TRUE(sale.Settled().empty());
    driver.PressBack();
    EXPECT_EQ(sale.Take().outcome, Outcome::Cancelled);
    // Backing out must also leave no key entry and no alert lock in the window manager.
    EXPECT_TRUE(UIMgr::Instance()->KeyList().empty());
    EXPECT_EQ(UIMgr::Instance()->lockAlertCount, 0);

    // Both calls answer into the same collector: one comes back Cancelled before any tap, while
    // the other stays on the sheet and succeeds on confirm.
    buy();
    buy();
    EXPECT_EQ(sale.Take().outcome, Outcome::Cancelled);
    driver.Tap("confirmBtn");
    EXPECT_TRUE(sale.Take().Ok());

    // An unreachable store answers Faulted, not Cancelled, and puts up no sheet.
    ServiceLink::Set(Service::Store, {.offline = true});
    buy();
    EXPECT_EQ(sale.Take().outcome, Outcome::Faulted);
    EXPECT_FALSE(driver.Find("confirmBtn"));
}

// The embedded store keeps a real store's ledger: a confirmed sale is open until the game settles it, once, as
// finished (the payment kept) or given back (the payment returned); a sale backed out of is never entered.
TEST_F(ServiceSheets, TheStoreEntersEachConfirmedSaleOpenUntilTheGameSettlesItOnce) {
    driver.OpenStage();
    const auto store = std::dynamic_pointer_cast<FreeStore>(Services::Get().store);
    ASSERT_TRUE(store);
    Answers<Result<StoreSale>> answers;
    const auto confirmed = [&](bool confirm) {
        store->Purchase({"gift", 4.99}, "Gift", answers);
        answers.Settled();
        confirm ? driver.Tap("confirmBtn") : driver.PressBack();
        return answers.Take();
    };
    EXPECT_FALSE(confirmed(false).Ok());
    EXPECT_TRUE(store->Ledger().empty());

    // The same product is bought twice, so the ids alone tell the sales apart. The first is
    // entered before the second, which the ledger indexes below rely on.
    const Result<StoreSale> first = confirmed(true), second = confirmed(true);
    ASSERT_TRUE(first.Ok() && second.Ok());
    EXPECT_NE(first.value.id, second.value.id);
    EXPECT_EQ(first.value.product.id, "gift");
    ASSERT_EQ(store->Ledger().size(), 2u);
    EXPECT_EQ(store->Ledger()[0].settled, FreeStore::Settled::Open);

    store->Finish(first.value);
    store->GiveBack(second.value);
    EXPECT_EQ(store->Ledger()[0].settled, FreeStore::Settled::Finished);
    EXPECT_EQ(store->Ledger()[1].settled, FreeStore::Settled::GivenBack);
    // The first sale was finished, so giving it back throws too: one settlement rules out the
    // other.
    EXPECT_THROW(store->GiveBack(first.value), std::logic_error) << "settled already";
    EXPECT_THROW(store->Finish({"sale-none", {"gift", 4.99}}), std::logic_error) << "never taken";
}

TEST_F(ServiceSheets, ConsentWaitsForTheTextsAndIsAskedOnce) {
    ConsentService& consent = *Services::Get().consent;
    Answers<Status> done;
    // Asked before the stage is open, the request is held without an answer; the form can be
    // tapped once the stage is there.
    consent.ShowFormIfRequired(done);
    EXPECT_TRUE(done.Settled().empty());
    driver.OpenStage();
    driver.Tap("refuseBtn");
    // Ok means that the question was dealt with, not that consent was given: after a refusal
    // adverts may still be requested, though IsGranted is false.
    EXPECT_TRUE(done.Take().Ok());
    EXPECT_TRUE(consent.CanRequestAds());
    EXPECT_FALSE(consent.IsGranted());
    // This second request is answered with no tap.
    consent.ShowFormIfRequired(done);
    EXPECT_TRUE(done.Take().Ok());
}

TEST_F(ServiceSheets, SigningInOpensThatAccountsSaveAndTimesOutOnce) {
    driver.OpenStage();
    FirebaseMgr::InitCrashlitics();
    // Adding twice makes users 1 and 2, account1 picks the first again, and cancelling fails with
    // "x".
    for (const auto& [button, answer] :
         {std::pair{"addBtn", "1"}, {"addBtn", "2"}, {"account1", "1"}, {"cancelBtn", "x"}}) {
        SignIn();
        driver.Tap(button);
        EXPECT_EQ(TakeHeard(), answer) << button;
    }
    // Users 1 and 2 were added above but no user 3, and the save ending in 3 is refused. Each
    // answer holds one space, so two spaces mean that both have come.
    for (const char* account : {"Account_1_2", "Account_1_3"}) {
        FirebaseMgr::SaveToServer(account, {{"k", 1}},
                                  Unowned([this](bool ok) { heard += ok ? "saved " : "refused "; }));
    }
    // A save is written aside, and answers within its frames.
    driver.WaitUntil("the saves' answers", [this] { return std::ranges::count(heard, ' ') == 2; });
    EXPECT_EQ(TakeHeard(), "saved refused ");

    // Left untouched, the sheet gives up by itself: one failure is heard and its buttons are gone.
    SignIn();
    driver.Wait(11);
    EXPECT_EQ(TakeHeard(), "x");
    EXPECT_FALSE(driver.Find("addBtn"));

    AppleSign::Login(Unowned([this](SocialAccountType type, bool, const std::string&) { heard += EnumName(type); }));
    // A second Login while the first still waits throws, and the first is still answered by the
    // tap below.
    EXPECT_THROW(AppleSign::Login({}), GameError);
    driver.Tap("addBtn");
    EXPECT_EQ(TakeHeard(), "Apple");
}

TEST_F(ServiceSheets, ARewardedAdvertPaysOnlyWhenWatchedAndIsShownOnce) {
    driver.OpenStage();
    // The test keeps no reference to this advert after Show, yet its events must still arrive.
    // Closed after 2 seconds, while the reward counts down, it has paid but not rewarded.
    LoadAdvert(AdFormat::Rewarded)->Show();
    driver.Wait(2);
    EXPECT_TRUE(driver.Shows("Reward in"));
    driver.Tap("advertCloseBtn");
    EXPECT_EQ(TakeHeard(), "opened paid closed ");

    const AdvertPtr advert = LoadAdvert(AdFormat::Rewarded);
    advert->Show();
    // Just past 5 seconds the reward is earned, and it is heard before the close.
    driver.Wait(5.1f);
    driver.Tap("advertCloseBtn");
    EXPECT_EQ(TakeHeard(), "opened paid rewarded closed ");
    // A second Show of the same advert reports failure and does not open it again.
    advert->Show();
    EXPECT_EQ(TakeHeard(), "failed ");
}

TEST_F(ServiceSheets, TheBannerStaysWhileAnyIsShown) {
    driver.OpenStage();
    const AdvertPtr first = LoadAdvert(AdFormat::Banner), second = LoadAdvert(AdFormat::Banner);
    first->Show();
    second->Show();
    first->Destroy();
    // Two adverts were shown but one opening is heard, and destroying the first adds no "closed".
    // The banner stays up for the second.
    EXPECT_EQ(TakeHeard(), "opened paid ");
    EXPECT_TRUE(driver.Find("AdvertBanner"));
    second->Hide();
    EXPECT_FALSE(driver.Find("AdvertBanner"));
}

TEST(ServiceOutage, TheGameLaunchesWhileEveryServiceHangs) {
    Driver driver;
    driver.SaveReturningPlayer(Driver::kSampleLevel);
    // The delay is set before the launch, so the launch meets it from its first call. The test has
    // no expectation of its own: it rests on Launch coming through.
    for (const Service service : EnumValues<Service>()) ServiceLink::Set(service, {.delay = 1000});
    driver.Launch();
}
