// Binding the save to a sign-in account from the settings, through real taps on the game's and the sign-in's screens.
#include "../home/HomeVisit.h"

#include "engine/assets/Bundles.h"
#include "engine/core/Frame.h"
#include "engine/core/Lists.h"
#include "engine/input/Input.h"
#include "engine/os/Http.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/player/PlayerServer.h"
#include "game/profile/AccountViews.h"
#include "game/shop/MailAlert.h"
#include "game/story/HelpGameData.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "tests/game/KilledGame.h"

namespace {

// The settings' sign-in, with a new account or one this phone has used.
void SignInFromSettings(Driver& driver, const char* choice) {
    driver.Tap("MainSceneUI/Setting");
    driver.Tap("SettingAlert/btnSave");
    driver.Tap("SaveAccountLoginView/googleBtn");
    driver.Tap(choice);
}

// This phone's save goes up under a new account; then the phone plays a guest save again.
void BindANewAccountAndPlayAGuest(Driver& driver) {
    SignInFromSettings(driver, "addBtn");
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.WaitForWindow("SettingAlert");
    driver.Tap("SettingAlert/Close");
    PlayerData::ChangeAccountId(SocialAccountType::Local, "guest-of-this-phone");
}

// A killed game's first play: home on the second room with nothing popping up, and the phone's save bound and left.
void HomeWithABoundAccountLeft(Driver& driver) {
    driver.SaveAtSecondRoom(30);
    driver.Launch();
    AutoPopupAlertCFG::items.clear();
    ActivityMgr::popupActivityList.clear();
    GameMgr::isBpBuyPopuped = true;
    driver.WaitForHome();
    BindANewAccountAndPlayAGuest(driver);
}

class AccountBinding : public HomeVisit {
protected:
    void OpenSignIn() {
        driver.Tap("MainSceneUI/Setting");
        driver.Tap("SettingAlert/btnSave");
    }
    // The embedded sign-in offers a new account, or one that this phone has used.
    void SignInWith(const char* choice) {
        driver.Tap("SaveAccountLoginView/googleBtn");
        driver.Tap(choice);
    }
    void BindANewAccountAndLeaveIt() { BindANewAccountAndPlayAGuest(driver); }
    std::pair<int, int> TakeTheCloudSaveOnAPhoneThatNeverBound(bool synced);
};

}

TEST_F(AccountBinding, ANewAccountTakesThisPhonesSaveAndPaysOnce) {
    SaveAtSecondRoom(30);
    Launch();
    const int coins = PlayerData::GoldCoin();
    OpenSignIn();
    SignInWith("addBtn");
    const Ref<SaveAccountLoginResultView> result =
        driver.WaitForWindow("SaveAccountLoginResultView").As<SaveAccountLoginResultView>();
    EXPECT_TRUE(result->loginSuccess->ActiveSelf());
    EXPECT_EQ(result->loginDesc->TextStr(), "Your game is now saved with your Google account.");
    EXPECT_EQ(PlayerServer::GetSocialAccountType(), SocialAccountType::Google);
    EXPECT_EQ(PlayerServer::SocialAccountId(), "Account_1_1");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_TRUE(PlayerData::FirstBindAccount());
    // The coins and the mark that they were paid are in the store together, as a kill right now would leave them.
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 100);
    EXPECT_EQ(Prefs::GetInt("kFirstBindAccount", 0), 1);

    // Back in the settings, the bound account's button saves to the cloud.
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.Tap("SettingAlert/btnGoogle");
    const Ref<SaveAccountLogoutView> bound = driver.WaitForWindow("SaveAccountLogoutView").As<SaveAccountLogoutView>();
    EXPECT_EQ(bound->tile->TextStr(), "Google account");
    driver.Tap("SaveAccountLogoutView/GameSyncBtn");
    const Ref<SaveSyncResultView> synced = driver.WaitForWindow("SaveSyncResultView").As<SaveSyncResultView>();
    EXPECT_TRUE(synced->successIcon->ActiveSelf());
    driver.Tap("SaveSyncResultView/continueBtn");
    driver.WaitForWindow("SaveAccountLogoutView");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "the reward came once";
}

TEST_F(AccountBinding, OfflineTheBindingFailsAtOnceAndChangesNothing) {
    SaveAtSecondRoom(30);
    Launch();
    const std::string account = PlayerServer::SocialAccountId();
    Os::Hooks().isReachable = [] { return false; };
    OpenSignIn();
    const Ref<SaveAccountLoginResultView> result =
        driver.WaitForWindow("SaveAccountLoginResultView").As<SaveAccountLoginResultView>();
    EXPECT_TRUE(result->loginFailed->ActiveSelf());
    EXPECT_EQ(PlayerServer::SocialAccountId(), account);
    EXPECT_EQ(PlayerServer::GetSocialAccountType(), SocialAccountType::Local);
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.WaitForWindow("SettingAlert");
}

TEST_F(AccountBinding, AnAccountWithACloudSaveOffersTheChoiceAndTheCloudsIsTakenWhole) {
    SaveAtSecondRoom(30);
    Launch();
    BindANewAccountAndLeaveIt();
    // The guest save is further on; the phone signs in to the same account.
    PlayerData::SetMaxUnlockLevelId(44);
    OpenSignIn();
    SignInWith("account1");
    const Ref<SaveDBChoiceView> choice = driver.WaitForWindow("SaveDBChoiceView").As<SaveDBChoiceView>();
    EXPECT_EQ(choice->localLevelTex->TextStr(), "44");
    EXPECT_EQ(choice->remotLevelTex->TextStr(), "30");
    EXPECT_FALSE(choice->remotTimeTex->TextStr().empty());
    driver.Tap("SaveDBChoiceView/useRemotBtn");
    driver.WaitForWindowToClose("SaveDBChoiceView");
    EXPECT_EQ(PlayerServer::SocialAccountId(), "Account_1_1");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 30) << "the cloud's save, wholly";
    driver.WaitForScene("MainScene");
}

// A phone that has never bound signs in to an account whose cloud save was uploaded as it was bound, and, when
// `synced`, saved again once it had been paid for that binding; it takes the cloud save. Gives the coins the taken
// save came with and what the phone has after it.
std::pair<int, int> AccountBinding::TakeTheCloudSaveOnAPhoneThatNeverBound(bool synced) {
    SaveAtSecondRoom(30);
    Launch();
    OpenSignIn();
    SignInWith("addBtn");
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    if (synced) {
        driver.Tap("SettingAlert/btnGoogle");
        driver.Tap("SaveAccountLogoutView/GameSyncBtn");
        driver.Tap("SaveSyncResultView/continueBtn");
        driver.Tap("SaveAccountLogoutView/Close");
    }
    driver.Tap("SettingAlert/Close");
    // This phone, playing a guest save, has never bound: the game installed again, or another phone.
    PlayerData::ChangeAccountId(SocialAccountType::Local, "guest-of-this-phone");
    PlayerData::SetFirstBindAccount(false);
    OpenSignIn();
    SignInWith("account1");
    const Ref<SaveDBChoiceView> choice = driver.WaitForWindow("SaveDBChoiceView").As<SaveDBChoiceView>();
    EXPECT_EQ(ToText(choice->infos.at("kFirstBindAccount")), synced ? "true" : "false") << "the cloud save as set up";
    const int cloudCoins = int(NumberU::ReadHumenStr(choice->remotCoinTex->TextStr()));
    driver.Tap("SaveDBChoiceView/useRemotBtn");
    driver.WaitForWindowToClose("SaveDBChoiceView");
    EXPECT_EQ(PlayerServer::SocialAccountId(), "Account_1_1");
    driver.WaitForScene("MainScene");
    EXPECT_TRUE(PlayerData::FirstBindAccount());
    return {cloudCoins, PlayerData::GoldCoin()};
}

// The reward goes with the save it was paid into: installing the game again and taking the cloud save back must not
// pay the same account once more each time.
TEST_F(AccountBinding, TakingACloudSaveThatWasPaidForItsBindingPaysNothingMore) {
    const auto [cloudCoins, coins] = TakeTheCloudSaveOnAPhoneThatNeverBound(true);
    EXPECT_EQ(coins, cloudCoins) << "the cloud's coins, the reward among them";
}

TEST_F(AccountBinding, TakingACloudSaveNeverPaidOnAPhoneThatNeverBoundPaysTheBindingOnce) {
    const auto [cloudCoins, coins] = TakeTheCloudSaveOnAPhoneThatNeverBound(false);
    EXPECT_EQ(coins, cloudCoins + 100) << "the cloud's coins and the binding";
}

// The account's cloud save still carries a mail that, when `collectedHere`, this phone collected under that account
// before the cloud heard so. Playing a guest save since, the phone signs in to the account again and takes its cloud
// save: a mail collected here goes from the copy as the copy is written here, one never collected comes with it.
class AccountBindingMail : public AccountBinding, public testing::WithParamInterface<bool> {};

TEST_P(AccountBindingMail, TakingTheCloudSaveLeavesOutOnlyTheMailCollectedHere) {
    const bool collectedHere = GetParam();
    const std::string mail = "1|2_500";
    SaveAtSecondRoom(30);
    Launch();
    OpenSignIn();
    SignInWith("addBtn");
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.Tap("SettingAlert/Close");
    PlayerServer::LoadData_FromLocal();
    ValueMap copy = PlayerServer::CopySaves();
    copy["kMailStr"] = mail;
    FirebaseMgr::SaveToServer("Account_1_1", copy, {});
    driver.Wait(0.5f);
    if (collectedHere) MailAlert::NoteServerMailCollected(mail);
    PlayerData::ChangeAccountId(SocialAccountType::Local, "guest-of-this-phone");
    OpenSignIn();
    SignInWith("account1");
    driver.WaitForWindow("SaveDBChoiceView");
    driver.Tap("SaveDBChoiceView/useRemotBtn");
    driver.WaitUntil("the cloud's save written", [] { return Prefs::GetString("kAccountId") == "Account_1_1"; });
    EXPECT_EQ(Prefs::GetString("kMailStr"), collectedHere ? "" : mail) << "in the frame that writes the copy";
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::MailStr(), collectedHere ? "" : mail);
    if (collectedHere) EXPECT_FALSE(driver.Window("MailAlert")) << "the mail collected here, offered again";
}

INSTANTIATE_TEST_SUITE_P(Settings, AccountBindingMail, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("CollectedHere") : std::string("NeverCollected");
});

TEST_F(AccountBinding, TheCloudSavesRoomIsFetchedBeforeTheChoiceAndLeavingMeanwhileLeavesNoOverlay) {
    SaveAtSecondRoom(30);
    Launch();
    // The account's cloud save is in a room that is fetched on demand.
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = 5;
    story.SaveData();
    BindANewAccountAndLeaveIt();
    // This phone has not got that room; the player backs out while it downloads.
    Lists::Remove(GameMgr::HadDownloadedSceneList, 5);
    Bundles::ClearCache();
    bool left = false;
    Os::Hooks().httpGet = [&](const HttpRequest&) {
        if (!left && driver.Window("SaveAccountLoginView")) {
            left = true;
            InputFeed::PressKey(KeyCode::Back);
        }
        return HttpResponse{503, "", "slow, then down"};
    };
    OpenSignIn();
    SignInWith("account1");
    driver.WaitUntil("the download", [&] { return left; });
    driver.WaitForWindow("SettingAlert");
    driver.Wait(1);
    EXPECT_FALSE(WaitingAlert::isOnShow()) << "the home must not stay blocked";
    EXPECT_FALSE(driver.Window("SaveDBChoiceView"));
    EXPECT_EQ(PlayerServer::SocialAccountId(), "guest-of-this-phone");

    // Staying, the room comes first and then the choice.
    Os::Hooks().httpGet = nullptr;
    driver.Tap("SettingAlert/btnSave");
    SignInWith("account1");
    driver.WaitForWindow("SaveDBChoiceView");
    EXPECT_TRUE(GameMgr::IsSceneDownloaded(5));
    EXPECT_FALSE(WaitingAlert::isOnShow());
}

// Every way out of the sign-out question leads back to a home screen that takes touches.
TEST_F(AccountBinding, EveryAnswerToSigningOutLeavesTheHomeScreenInReach) {
    SaveAtSecondRoom(30);
    Launch();
    OpenSignIn();
    SignInWith("addBtn");
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    for (const char* answer : {"SignOutView/Close", "SignOutView/NoBtn", "SignOutView/YesBtn"}) {
        SCOPED_TRACE(answer);
        if (!driver.Window("SaveAccountLogoutView")) driver.Tap("SettingAlert/btnGoogle");
        driver.Tap("SaveAccountLogoutView/SignOutBtn");
        driver.Tap(answer);
        driver.Wait(1);
        driver.Tap(driver.Window("SettingAlert") ? "SettingAlert/Close" : "SaveAccountLogoutView/Close");
        if (driver.Window("SettingAlert")) driver.Tap("SettingAlert/Close");
        driver.WaitForWindowToClose("SettingAlert");
        driver.Wait(1);
        EXPECT_TRUE(driver.ReachablePoint(driver.Find("MainSceneUI/Setting"))) << "no mask is left over the home";
        if (std::string_view(answer) != "SignOutView/YesBtn") driver.Tap("MainSceneUI/Setting");
    }
    EXPECT_EQ(PlayerServer::GetSocialAccountType(), SocialAccountType::Local);
}

TEST(AccountSaveTime, ACloudSaveTimeShowsOnlyWhenItIsANumberOnTheCalendar) {
    struct Case {
        const char* millis;
        bool shown;
    };
    // 253402300800000 is the first moment of the year 10000.
    for (const Case& c :
         {Case{"1767225600000", true}, Case{"0", true}, Case{"", false}, Case{"soon", false}, Case{"12.5", false},
          Case{"9223372036854775807", false}, Case{"-9223372036854775807", false}, Case{"253402300800000", false}}) {
        const std::string shown = SaveDBChoiceView::SaveTimeText(c.millis);
        EXPECT_EQ(shown.size(), c.shown ? 19u : 0u) << c.millis << " shows \"" << shown << "\"";
    }
}

// Taking the cloud save is saved with the account it belongs to: a kill once the cloud's save is written over this
// phone's leaves it bound to that account, not to the guest account it replaced, whose copy it would then feed.
TEST(AccountBindingKilled, TheTakenCloudSaveKeepsItsAccount) {
    KilledGame game;
    ASSERT_TRUE(game.Play([](Driver& driver) {
        HomeWithABoundAccountLeft(driver);
        PlayerData::SetMaxUnlockLevelId(44);
        SignInFromSettings(driver, "account1");
        driver.WaitForWindow("SaveDBChoiceView");
        driver.Tap("SaveDBChoiceView/useRemotBtn");
        driver.WaitUntil("the cloud's save written", [] { return Prefs::GetInt("kCurrentLevelId", 0) == 30; });
    }));
    game.Launch();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 30);
    EXPECT_EQ(PlayerServer::SocialAccountId(), "Account_1_1");
    EXPECT_EQ(PlayerServer::GetSocialAccountType(), SocialAccountType::Google);
    EXPECT_EQ(PlayerData::AccountId(), PlayerServer::SocialAccountId());
}

// A phone that never bound takes an account's cloud save that was never paid for its binding, and the game is killed
// the moment the cloud's save is written over this phone's, or once the game has restarted on it. Either way the next
// start holds the cloud's coins and the binding's 100 once, and the mark that they were paid: the kill must not lose
// them, since the phone, bound now, offers no binding that could pay them later.
enum class BoundAt { SaveWritten, HomeAgain };

class AccountBindingKilledTaking : public testing::TestWithParam<BoundAt> {};

TEST_P(AccountBindingKilledTaking, TheBindingOfACloudSaveNeverPaidIsPaidOnce) {
    const BoundAt at = GetParam();
    KilledGame game;
    ASSERT_TRUE(game.Play([&game, at](Driver& driver) {
        // The account's cloud save goes up as it is bound, before that binding is paid; then another phone, or the
        // game installed again: a guest save that never bound.
        HomeWithABoundAccountLeft(driver);
        PlayerData::SetFirstBindAccount(false);
        PlayerData::SetMaxUnlockLevelId(44);
        SignInFromSettings(driver, "account1");
        const Ref<SaveDBChoiceView> choice = driver.WaitForWindow("SaveDBChoiceView").As<SaveDBChoiceView>();
        ASSERT_EQ(ToText(choice->infos.at("kFirstBindAccount")), "false");
        Files::Write(game.folder + ".coins", ToText(choice->infos.at("kGoldCoin")));
        driver.Tap("SaveDBChoiceView/useRemotBtn");
        driver.WaitUntil("the cloud's save written", [] { return Prefs::GetInt("kCurrentLevelId", 0) == 30; });
        if (at == BoundAt::HomeAgain) {
            driver.WaitForWindowToClose("SaveDBChoiceView");
            driver.WaitUntil("the game restarted on it", [] { return PlayerData::MaxUnlockLevelId() == 30; });
            driver.WaitForScene("MainScene");
            driver.WaitForHome();
            driver.Wait(1);
        }
    }));
    const int paid = std::stoi(Files::Read(game.folder + ".coins").value_or("0")) + GameMgr::kBindAccountCoins;
    const auto expectPaidOnce = [paid] {
        EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 30);
        EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the cloud's coins and the binding";
        EXPECT_TRUE(PlayerData::FirstBindAccount());
    };
    // The start after the kill, killed in its turn once home, and one more.
    ASSERT_TRUE(game.Play([&](Driver& driver) {
        driver.Launch();
        driver.WaitForHome();
        expectPaidOnce();
        driver.Wait(1);
    }));
    game.Launch().WaitForHome();
    expectPaidOnce();
}

INSTANTIATE_TEST_SUITE_P(Moments, AccountBindingKilledTaking, testing::Values(BoundAt::SaveWritten, BoundAt::HomeAgain),
                         [](const testing::TestParamInfo<BoundAt>& info) {
                             return info.param == BoundAt::SaveWritten ? std::string("SaveWritten")
                                                                       : std::string("HomeAgain");
                         });
