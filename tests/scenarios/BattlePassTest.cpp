// The battle pass through taps: its first opening walks through the tutorial, whose free reward reaches the coins
// once; the ticket bought through the store's sheet unlocks the premium track; and an ended season hands over its
// bonus coins and leftovers once, through the safe. A kill in the frame after each grant (a claim on the track, the
// ticket, an ended season's leftovers and the last chance) leaves the grant and what earned it together.
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"
#include "services/Services.h"
#include "services/store/FreeStore.h"
#include "tests/game/events/battle_pass/PassTicket.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

ActivityData& Pass() { return PlayerData::GetActivityData(); }
ActivityInfo Season() { return Pass().GetActivityInfo(ActivityType::BattlePass); }

// A player who met the season on earlier visits: the pass's content is on the device, so home's first check opens it.
void HomeWithThePass(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::BattlePass, "BattlePassBtn", 30);
    driver.Wait(1);
}

int CoinsInRewards(const std::string& rewards) {
    int coins = 0;
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(rewards).rewardConfigList)
        if (reward.itemId == int(ItemId::GoldCoin)) coins += reward.rewardCount;
    return coins;
}

// The pass open on level `lv`, its tutorial seen and nothing left to play since the last look.
Ref<BattlePassAlert> OpenPassAt(Driver& driver, int lv) {
    Pass().SetActivityGuideState(ActivityType::BattlePass, 1);
    Pass().BattlePassLv = Pass().BattlePassShowLv = lv;
    Pass().BattlePassNum = Pass().BattlePassShowNum = 0;
    Pass().SaveData();
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassAlert> window = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    driver.WaitUntil("the pass at rest", [&] { return !window->IsMasked(); });
    return window;
}

Ref<BattlePassCell> PassRow(const Ref<BattlePassAlert>& window, int lv) {
    for (int i = 0; i < 40; ++i)
        if (const Ref<RingCell> cell = window->ringList->GetItemAt(i))
            if (const Ref<BattlePassCell> row = cell->node->GetComponent<BattlePassCell>(); row && row->curLv == lv)
                return row;
    return nullptr;
}

// Runs `play` in a process of its own that is killed in the frame after it; `note` holds what it wrote down.
struct Killed {
    std::string folder = Files::CreateTemporaryFolder();
    std::string note = folder + "/note.txt";
    int Run(const std::function<void(Driver&)>& play) {
        return InAnotherProcess([&] {
            alarm(120);
            Driver driver({.dataFolder = folder});
            play(driver);
            driver.Step(1);
            raise(SIGKILL);
        });
    }
};

// The ticket bought from its offer at home, through the store's sheet, up to the window that presents its rewards.
Ref<BattlePassBuyRewardsAlert> BuyTheTicket(Driver& driver) {
    Pass().SetActivityGuideState(ActivityType::BattlePass, 1);
    Pass().SaveData();
    EXPECT_EQ(PassTicket::Buy(driver)->showBlackBgType, kOwnMask) << "nothing kept";
    driver.Tap("BattlePassBuySuccessAlert/sureBtn");
    return driver.WaitForWindow("BattlePassBuyRewardsAlert").As<BattlePassBuyRewardsAlert>();
}

}

// The first step's hand reaches from the row's middle to the free reward that its bubble names: its fingertip meets
// that reward's edge, and its hand stops short of the level star in the middle of the row.
TEST(BattlePass, TheFirstStepsHandPointsAtTheFreeReward) {
    Driver driver;
    HomeWithThePass(driver);
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassGuideAlert> guide = driver.WaitForWindow("BattlePassGuideAlert").As<BattlePassGuideAlert>();
    driver.WaitUntil("the first step's hand", [&] { return guide->leftArrow->ActiveInHierarchy(); });
    driver.Wait(0.3f);
    const Ref<Node> hand = guide->leftArrow->Children().front();
    const Rect finger = driver.ScreenRectOf(hand);
    const Rect reward = driver.ScreenRectOf(driver.Find("BattlePassGuideAlert/rewardBtn1"));
    const float middle = Display::Size().x / 2.0f;
    EXPECT_LE(finger.x, reward.Max().x + finger.width * 0.1f) << "the fingertip reaches the free reward";
    EXPECT_LT(finger.Center().x, middle) << "the hand keeps to the free side of the row";
}

TEST(BattlePass, TheFirstOpeningTeachesThePassAndTheTicketUnlocksItsPremiumTrack) {
    Driver driver;
    HomeWithThePass(driver);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassGuideAlert");
    // Step 1 lifts the first row's free reward; claiming it pays it once and moves on.
    driver.Tap("BattlePassGuideAlert/claimBtn1");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    EXPECT_EQ(Pass().BattlePassGetRewards, (std::vector<int>{1}));
    driver.WaitUntil("the bar's step", [&] { return driver.Find("BattlePassGuideAlert/progressBtn") != nullptr; });
    driver.Tap("BattlePassGuideAlert/progressBtn");
    driver.WaitUntil("the help page", [&] { return driver.Shows("Every level has a free reward for everyone."); });
    driver.Wait(2);
    driver.Tap("BattlePassGuideAlert/closeBtn");
    // Step 4 lifts the premium side: its tap opens the ticket's offer.
    driver.Tap("BattlePassGuideAlert/rewardBtn2");
    driver.WaitForWindow("BattlePassBuyAlert");
    EXPECT_FALSE(driver.Window("BattlePassGuideAlert"));
    EXPECT_FALSE(GameMgr::isBpGuide);

    PassTicket::BuyFromTheOffer(driver);
    EXPECT_TRUE(ActivityMgr::isBpTicketActivated);
    EXPECT_EQ(Pass().BattlePassTicketEndTime, Season().EndTime);
    EXPECT_EQ(PlayerData::NameStyleId(), 1);
    driver.Tap("BattlePassBuySuccessAlert/sureBtn");
    driver.WaitForWindow("BattlePassBuyRewardsAlert");
    driver.Wait(7);
    driver.Tap("BattlePassBuyRewardsAlert/closeBtn");
    driver.WaitForWindow("BattlePassAlert");
    driver.Wait(3);
    EXPECT_EQ(Pass().BattlePassGetRewards, (std::vector<int>{1, 1001}));
    // A second claim of the claimed free reward pays nothing.
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(0), false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
}

// A first opening whose tutorial cannot be built: the pass opens as on any later visit, its close and the back key
// answer, and the next opening teaches it. Before, the mask raised for the tutorial stayed over the window, and the
// back key stayed held for a tutorial that never came: nothing but a kill left the window.
TEST(BattlePass, AFirstOpeningWhoseTutorialCannotBeBuiltCanBeLeft) {
    Driver driver;
    HomeWithThePass(driver);
    Assets::FailNextLoad("Assets/Res/" + AlertName::Alert_BattlePassGuide());
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassAlert> window = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    driver.Wait(3);
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    EXPECT_FALSE(driver.Window("BattlePassGuideAlert"));
    EXPECT_FALSE(window->IsMasked());
    EXPECT_FALSE(GameMgr::isBpGuide);
    driver.PressBack();
    driver.WaitUntil("the pass closed", [&] { return !driver.Window("BattlePassAlert"); });
    const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
    driver.Wait(1);
    EXPECT_NE(home->animState(), 2) << "home's side buttons are back";
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassGuideAlert");
    EXPECT_TRUE(GameMgr::isBpGuide) << "the tutorial comes at the next opening";
}

// The help page that cannot be built gives the pass back, and home's side buttons come back once it has closed.
TEST(BattlePass, AHelpPageThatCannotBeBuiltGivesThePassAndHomesButtonsBack) {
    Driver driver;
    HomeWithThePass(driver);
    const Ref<BattlePassAlert> window = OpenPassAt(driver, 3);
    Assets::FailNextLoad("Assets/Res/" + AlertName::Alert_BattlePassGuide());
    driver.Tap("BattlePassAlert/helpBtn");
    driver.Wait(2);
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    EXPECT_TRUE(window->node->ActiveSelf());
    driver.Tap("BattlePassAlert/Close");
    driver.WaitUntil("the pass closed", [&] { return !driver.Window("BattlePassAlert"); });
    driver.Wait(1);
    EXPECT_NE(MainScene::Instance()->mainSceneUI->animState(), 2) << "home's side buttons are back";
}

// The tip of a reward on the track points at the reward tapped, on either side, in the upper half of the screen (the
// bubble below its row) as in the lower (the bubble above): the middle of its arrow lies no further from that
// reward's card than the arrow is long, and no other row is drawn over its words. Before, a tip stood a hundred units
// above its row's top edge, where the row has its origin: from the lower half its arrow pointed at the reward of the
// row above; and the row it reached over could cover it.
TEST(BattlePass, ARewardsTipPointsAtTheRewardTapped) {
    Driver driver;
    HomeWithThePass(driver);
    const Ref<BattlePassAlert> window = OpenPassAt(driver, 1);
    const Rect list = driver.ScreenRectOf(window->contentRect);
    int above = 0, below = 0;
    // The track at its start, and further on, with other rows in either half.
    for (const int first : {0, 6}) {
        window->ringList->SkipToIndex(first);
        driver.Wait(0.5f);
        for (int lv = std::max(first - 3, 1); lv < first + 8; ++lv) {
            const Ref<BattlePassCell> row = PassRow(window, lv);
            if (!row) continue;
            for (const bool paid : {false, true}) {
                const Rect card = driver.ScreenRectOf(paid ? row->rightRoot : row->leftRoot);
                if (card.Min().y < list.Min().y || card.Max().y > list.Max().y) continue;
                row->ResetState();
                paid ? row->OnRewardBtn2Click() : row->OnRewardBtn1Click();
                driver.Wait(0.3f);
                const Ref<ContentBaseTip> tip =
                    row->txtTip->isOnShow ? Ref<ContentBaseTip>(row->txtTip) : Ref<ContentBaseTip>(row->rewardTip);
                ASSERT_TRUE(tip->isOnShow) << "level " << lv;
                const bool bubbleAbove = tip->downArrow->ActiveSelf();
                (bubbleAbove ? above : below)++;
                const Rect arrow = driver.ScreenRectOf(bubbleAbove ? tip->downArrow : tip->upArrow);
                const float y = arrow.Center().y, reach = arrow.Size().y;
                EXPECT_TRUE(y > card.Min().y - reach && y < card.Max().y + reach)
                    << "level " << lv << (paid ? ", premium" : ", free") << ": arrow at " << y << ", the card from "
                    << card.Min().y << " to " << card.Max().y;
                for (const std::string& problem : driver.LayoutProblems())
                    EXPECT_FALSE(problem.starts_with("BattlePassAlert/descTxt: text under"))
                        << "level " << lv << (paid ? ", premium" : ", free") << ": " << problem;
                row->ResetState();
            }
        }
    }
    EXPECT_GT(above, 0) << "a row in the lower half";
    EXPECT_GT(below, 0) << "a row in the upper half";
}

// The tutorial lifts parts of the window above its dark layer and puts them back where they stood among their
// siblings: after it, the bank's tip, which a longer language's bubble makes reach the bar beside the bank, still
// stands over the bar. Before, the bar came back as the last of its siblings and hid the middle of the tip's words.
TEST(BattlePass, TheTutorialPutsWhatItLiftedBackInItsPlace) {
    Driver driver({.language = "de"});
    HomeWithThePass(driver);
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassGuideAlert");
    driver.Tap("BattlePassGuideAlert/claimBtn1");
    driver.WaitUntil("the bar's step", [&] { return driver.Find("BattlePassGuideAlert/progressBtn") != nullptr; });
    driver.Tap("BattlePassGuideAlert/progressBtn");
    driver.Wait(3);
    driver.Tap("BattlePassGuideAlert/closeBtn");
    driver.Tap("BattlePassGuideAlert/rewardBtn2");
    driver.WaitForWindow("BattlePassBuyAlert");
    driver.PressBack();
    driver.WaitUntil("the offer closed", [&] { return !driver.Window("BattlePassBuyAlert"); });
    const Ref<BattlePassAlert> window = driver.Window("BattlePassAlert").As<BattlePassAlert>();
    driver.Tap("BattlePassAlert/bonusBankBtn");
    driver.Wait(0.5f);
    ASSERT_TRUE(window->bonusTxtTip->isOnShow);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
}

// The ticket takes the adverts away, as its offer says; its rewards show that among them only when it was the ticket
// that did, one reward after another until the window can be tapped on.
struct TicketRewards {
    const char* name;
    bool advertsGoneBefore;
    // The rewards one after another take this long before the window can be tapped on.
    float seconds;
};

class TheTicketsRewards : public testing::TestWithParam<TicketRewards> {};

TEST_P(TheTicketsRewards, SayTheAdvertsAreGoneOnlyWhenTheTicketTookThem) {
    const TicketRewards& ticket = GetParam();
    Driver driver;
    HomeWithThePass(driver);
    if (ticket.advertsGoneBefore) PlayerData::SetHasRemoveAds(true);
    ASSERT_EQ(PlayerData::HasRemoveAds(), ticket.advertsGoneBefore);
    const Ref<BattlePassBuyRewardsAlert> rewards = BuyTheTicket(driver);
    EXPECT_TRUE(PlayerData::HasRemoveAds());
    EXPECT_EQ(rewards->isRevmoveAds, !ticket.advertsGoneBefore);
    driver.Wait(ticket.seconds - 0.4f);
    EXPECT_FALSE(rewards->closeBtn->Interactable());
    driver.Wait(0.8f);
    EXPECT_TRUE(rewards->closeBtn->Interactable());
    EXPECT_EQ(rewards->removeAdObj->ActiveInHierarchy(), !ticket.advertsGoneBefore);
}

// Four rewards take six seconds; without the adverts among them, three take four and a half.
INSTANTIATE_TEST_SUITE_P(BattlePass, TheTicketsRewards,
                         testing::Values(TicketRewards{"WithTheAdverts", false, 6},
                                         TicketRewards{"AfterTheAdvertsWereTakenAway", true, 4.5f}),
                         [](const testing::TestParamInfo<TicketRewards>& info) { return info.param.name; });

// Sold while the window before kept its mask, the thanks take that mask over: once the ticket's rewards are tapped
// away, no mask is left over the home screen.
TEST(BattlePass, TheThanksTakeOverAMaskThatTheWindowBeforeKept) {
    Driver driver;
    HomeWithThePass(driver);
    const Ref<UIMgr> windows = UIMgr::Instance();
    ASSERT_FALSE(windows->PeekCurrentBlackBg());
    windows->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(), Unowned([](Ref<BattlePassBuyAlert> offer) {
                                               if (offer) offer->SetData(0);
                                           }),
                                           {.openAnimation = 1, .showBlackBgType = kOwnMask});
    driver.WaitForWindow("BattlePassBuyAlert");
    windows->CloseAlert_KeepBlack(AlertName::Alert_BattlePassBuy());
    driver.Step();
    ASSERT_TRUE(windows->HasKeptBlackBg());
    IapMgr::Iap_PurchaseSuccess(*CoinStoreU::GetBattlePassProduct());
    const Ref<BaseAlert> thanks = driver.WaitForWindow("BattlePassBuySuccessAlert");
    EXPECT_EQ(thanks->showBlackBgType, kAdoptedMask);
    EXPECT_FALSE(windows->HasKeptBlackBg());
    driver.Tap("BattlePassBuySuccessAlert/sureBtn");
    driver.WaitForWindow("BattlePassBuyRewardsAlert");
    driver.Wait(7);
    driver.Tap("BattlePassBuyRewardsAlert/closeBtn");
    EXPECT_FALSE(windows->PeekCurrentBlackBg()) << "the kept mask is left over the home screen";
    driver.WaitForWindow("BattlePassAlert");
}

// A ticket bought from the pass's banner is counted as that banner's purchase, by where it stood: the out-of-moves
// window's or the lives shop's; one bought from the pass's own window is no banner's.
TEST(BattlePass, ATicketBoughtFromItsBannerIsCountedForThatBanner) {
    Driver driver;
    HomeWithThePass(driver);
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    const IapProduct& ticket = *CoinStoreU::GetBattlePassProduct();
    for (const auto& [state, place] : {std::pair{0, ""}, {2, "Banner_Fail"}, {3, "Banner_Life"}}) {
        Files::Remove(sent);
        IapMgr::battlePassState = state;
        IapMgr::Iap_PurchaseSuccess(*CoinStoreU::GetBattlePassProduct());
        driver.Wait(1);
        std::vector<std::string> purchases;
        for (const std::string& line : Strings::Words(Files::Read(sent).value_or(""), "\n"))
            if (line.find("Banner_Purchase") != std::string::npos) purchases.push_back(line);
        if (*place == '\0') {
            EXPECT_TRUE(purchases.empty()) << state;
            continue;
        }
        ASSERT_EQ(purchases.size(), 1u) << state;
        EXPECT_NE(purchases[0].find(place), std::string::npos) << purchases[0];
        EXPECT_NE(purchases[0].find(ticket.productName), std::string::npos) << purchases[0];
    }
    IapMgr::battlePassState = 0;
}

// The plain season's end notice names the pass once, with the ticket or without it.
TEST(BattlePass, ThePlainSeasonsEndNoticeNamesThePassOnce) {
    Driver driver;
    HomeWithThePass(driver);
    LanguageMgr::SetLanguage(Language::EN);
    EXPECT_EQ(LanguageMgr::GetText(BattlePassFinishedAlert::EndText(ActivityTheme{0}, false)),
              "The Season Pass has ended. Your unclaimed rewards are on their way!");
    EXPECT_EQ(LanguageMgr::GetText(BattlePassFinishedAlert::EndText(ActivityTheme{0}, true)),
              "The Season Pass has ended. Your rewards and bank coins are on their way!");
}

TEST(BattlePass, AnEndedSeasonHandsOverItsBankThroughTheSafeOnce) {
    Driver driver;
    HomeWithThePass(driver);
    // A paying ticket holder who reached the bank with two batches of points.
    PlayerData::GetIapData().totalPurchaseAmount = 9.99f;
    ActivityMgr::BuyBattlePassActivitySale();
    Pass().BattlePassLv = ActivityMgr::bpNormalMaxLevel;
    Pass().BattlePassNum = 2 * ActivityMgr::bpLastTargetNum;
    Pass().BattlePassGetRewards = {};
    Pass().SaveData();
    const int coins = PlayerData::GoldCoin();
    driver.MoveClock(double(Season().EndTime - TimeU::Now()) / 1000 + 60);
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_EQ(ActivityMgr::preBattlePassLv, ActivityMgr::bpNormalMaxLevel);
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassFinishedAlert> notice =
        driver.WaitForWindow("BattlePassFinishedAlert").As<BattlePassFinishedAlert>();
    // The season closed before the notice was filled; it still speaks to a holder of the ended season's ticket.
    if (const std::string text = BattlePassFinishedAlert::EndText(BattlePassLook::Theme(), true); !text.empty())
        EXPECT_EQ(notice->descTxt->TextId(), text);
    // It says the season is over, and no clock beside it calls the season complete.
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("1002032")));
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("1002021")));
    const int bank = 2 * ActivityMgr::bpLastCoinNum;
    EXPECT_GT(PlayerData::GoldCoin(), coins + bank) << "the bank's coins and the unclaimed coins are paid at once";
    const int paid = PlayerData::GoldCoin();
    EXPECT_EQ(Season().State, 0) << "the season closed in the frame that paid it";
    driver.Tap("BattlePassFinishedAlert/sureBtn");
    driver.WaitForWindow("BattlePassBoundsAlert");
    driver.Wait(2);
    driver.Tap("BattlePassBoundsAlert/closeBtn"); // opens
    driver.Wait(1);
    driver.Tap("BattlePassBoundsAlert/closeBtn"); // the coins fly
    driver.WaitForWindowToClose("BattlePassBoundsAlert");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the safe only shows what was paid";
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false));
}

// The safe that cannot be built hands on what would have followed it: the season's leftovers, paid already, come in the
// reward layer. Before, nothing followed the notice and home's pop-ups waited for the next return.
TEST(BattlePass, ASafeThatCannotBeBuiltHandsOnItsRewards) {
    Driver driver;
    HomeWithThePass(driver);
    ActivityMgr::BuyBattlePassActivitySale();
    Pass().BattlePassLv = ActivityMgr::bpNormalMaxLevel;
    Pass().BattlePassNum = 2 * ActivityMgr::bpLastTargetNum;
    Pass().BattlePassGetRewards = {};
    Pass().SaveData();
    driver.MoveClock(double(Season().EndTime - TimeU::Now()) / 1000 + 60);
    ActivityMgr::CheckBattlePassActivity();
    PlayerData::GetIapData().totalPurchaseAmount = 9.99f;
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassFinishedAlert");
    driver.Wait(0.5f);
    for (int load = 0; load < 2; ++load)
        Assets::FailNextLoad("Assets/Res/" + BattlePassLook::Key("BattlePassBoundsAlert"));
    driver.Tap("BattlePassFinishedAlert/sureBtn");
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
}

// The last chance of a season that left nothing unclaimed: the back key asks first, and leaving closes both windows
// and leaves home in reach.
TEST(BattlePass, TheLastChanceWithNothingLeftToClaimCanBeLeft) {
    Driver driver;
    HomeWithThePass(driver);
    PlayerData::GetIapData().totalPurchaseAmount = 0; // never paid: the discounted ticket
    Pass().BattlePassLv = 25;
    Pass().SaveData();
    ActivityMgr::ShowBattlePassFinished(0, 0, nullptr, {}, false, false);
    driver.WaitForWindow("BattlePassLastBuyAlert");
    driver.Wait(1);
    driver.PressBack();
    driver.WaitForWindow("BattlePassLastBuyConfirmAlert");
    driver.Wait(1);
    driver.Tap("BattlePassLastBuyConfirmAlert/_quitBtn");
    driver.WaitForWindowToClose("BattlePassLastBuyAlert");
    driver.Wait(1);
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("startBtn"))) << driver.Describe();
}

// The last chance whose question cannot be built leaves as its quit would: the player asked to leave. Before, its close
// and the back key asked for the question again and again, and only a purchase or a kill left the offer.
TEST(BattlePass, TheLastChanceWhoseQuestionCannotBeBuiltCanBeLeft) {
    Driver driver;
    HomeWithThePass(driver);
    PlayerData::GetIapData().totalPurchaseAmount = 0;
    Pass().BattlePassLv = 25;
    Pass().SaveData();
    ActivityMgr::ShowBattlePassFinished(0, 0, nullptr, {}, false, false);
    driver.WaitForWindow("BattlePassLastBuyAlert");
    driver.Wait(1);
    for (int load = 0; load < 2; ++load)
        Assets::FailNextLoad("Assets/Res/" + BattlePassLook::Key("BattlePassLastBuyConfirmAlert"));
    driver.PressBack();
    driver.WaitForWindowToClose("BattlePassLastBuyAlert");
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    driver.Wait(1);
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("startBtn"))) << driver.Describe();
}

// A ticket bought below the bank takes the bank's lock away with the premium locks, quietly: the lock has no
// animation to play there, but an owned bank shows no lock.
TEST(BattlePass, ATicketBoughtBelowTheBankTakesTheBanksLockAway) {
    Driver driver;
    HomeWithThePass(driver);
    const Ref<BattlePassAlert> before = OpenPassAt(driver, 3);
    EXPECT_TRUE(before->bonusLockAni->node->ActiveSelf()) << "the bank is locked without the ticket";
    before->OnCloseBtn();
    driver.WaitForWindowToClose("BattlePassAlert");
    ActivityMgr::BuyBattlePassActivitySale();
    BattlePassAlert::Open(true);
    const Ref<BattlePassAlert> window = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    driver.WaitUntil("the unlock's end", [&] { return !window->isUnlockTicket && !window->IsMasked(); });
    EXPECT_FALSE(window->bonusLockAni->node->ActiveSelf());
}

// The ticket row keeps one avatar however often it is drawn: each draw moves it to the panel that shows.
// Below a notch the title, the close button and the list go down with the top bar, keeping their places by it.
TEST(BattlePass, BelowANotchTheTitleTheCloseButtonAndTheListKeepTheirPlacesByTheTopBar) {
    Driver driver({.size = {1080, 2340}});
    HomeWithThePass(driver);
    const auto above = [&](const char* part) {
        const Ref<BattlePassAlert> window = OpenPassAt(driver, 3);
        const Ref<Node> node = driver.Find(Format("BattlePassAlert/{0}", part));
        EXPECT_TRUE(node) << part;
        const float gap = node ? driver.ScreenRectOf(window->topRect).Min().y - driver.ScreenRectOf(node).Min().y : 0;
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("BattlePassAlert");
        return gap;
    };
    // The list's top against the caption at the top bar's foot, which the list's first row covered once a notch
    // raised the list while it lowered the bar.
    const auto listUnderCaption = [&] {
        const Ref<BattlePassAlert> window = OpenPassAt(driver, 3);
        const float gap =
            driver.ScreenRectOf(window->bonusTxt->node).Min().y - driver.ScreenRectOf(window->contentRect).Max().y;
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("BattlePassAlert");
        return gap;
    };
    const float title = above("Title"), close = above("Close"), list = listUnderCaption();
    QVConst::kDebugMode = 0;
    DebugSetting::debugLiuhai = 90;
    EXPECT_NEAR(above("Title"), title, 1);
    EXPECT_NEAR(above("Close"), close, 1);
    EXPECT_NEAR(listUnderCaption(), list, 1);
    DebugSetting::debugLiuhai = 0;
}

TEST(BattlePass, TheTicketRowDrawsItsAvatarOnce) {
    Driver driver;
    HomeWithThePass(driver);
    const Ref<BattlePassAlert> window = OpenPassAt(driver, 1);
    const Ref<BattlePassCell> row = PassRow(window, 0);
    ASSERT_TRUE(row);
    for (int draw = 0; draw < 4; ++draw) {
        window->ringList->Refresh();
        driver.Step();
    }
    driver.Wait(1);
    const auto faces = [](const Ref<Node>& place) { return place->GetComponentsInChildren<UserAvatar>(true).size(); };
    EXPECT_EQ(faces(row->bpTicketAvatar1) + faces(row->bpTicketAvatar2), 1u);
}

// Two levels gained since the last look: the bar fills twice, the lock at the old edge opens, the list scrolls on and
// the new edge closes its lock, where the band of the track not yet reached begins; the rows reached offer their
// claims, and every row keeps its lock line to show later.
TEST(BattlePass, TheGainsSinceTheLastLookMoveTheEdgeOfTheTrack) {
    Driver driver;
    HomeWithThePass(driver);
    Pass().SetActivityGuideState(ActivityType::BattlePass, 1);
    Pass().BattlePassShowLv = 1;
    Pass().BattlePassShowNum = 0;
    Pass().BattlePassLv = 3;
    Pass().BattlePassNum = 1;
    Pass().SaveData();
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassAlert> window = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    EXPECT_EQ(window->CurShowLv(), 1) << "the rows reached since stay locked until the list has scrolled";
    driver.WaitUntil("the pass at rest", [&] { return !window->IsMasked(); }, 10);
    driver.Wait(1.5f);
    EXPECT_EQ(window->CurShowLv(), 3);
    EXPECT_EQ(Pass().BattlePassShowLv, 3);
    const Ref<BattlePassCell> edge = PassRow(window, 3);
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->lockLine->node->ActiveInHierarchy()) << "the new edge";
    // The band down the track starts at the new edge's row, and stays down the middle of the track.
    const auto top = [&](const Ref<Node>& part) {
        const Rect rect = part->GetRect();
        return window->node->InverseTransformPoint(part->TransformPoint({0, rect.y + rect.height, 0})).y;
    };
    EXPECT_NEAR(top(window->bgFront), top(edge->node), 2);
    EXPECT_LT(window->bgFront->GetRect().width, edge->node->GetRect().width / 2);
    EXPECT_LT(window->bgBack->GetRect().width, edge->node->GetRect().width / 2);
    for (const int lv : {1, 2}) {
        const Ref<BattlePassCell> row = PassRow(window, lv);
        ASSERT_TRUE(row) << lv;
        EXPECT_TRUE(row->claimBtnObj1->ActiveSelf()) << lv;
        EXPECT_FALSE(row->lockLine->node->ActiveSelf()) << lv;
    }
    for (int i = 0; i < 40; ++i)
        if (const Ref<RingCell> cell = window->ringList->GetItemAt(i))
            if (const Ref<BattlePassCell> row = cell->node->GetComponent<BattlePassCell>())
                EXPECT_TRUE(row->lockLineCanvas->ActiveSelf()) << "a row object keeps its lock line for another level";
}

// Points on the whole track: every goal below the level, and the points inside it.
int TrackPoints() {
    int points = Pass().BattlePassNum;
    for (int i = 0; i < Pass().BattlePassLv; ++i)
        if (const BattlePassVo* row = ActivityMgr::GetBattlePassVo(i)) points += row->GoalNumber;
    return points;
}

// The season that a launch opens after the one home last showed has ended wears its own look on its button from that
// launch on: the button that drew the ended season for its notice loads the new season's picture in its place.
TEST(BattlePass, TheSeasonOpenedAfterAnEndedOneWearsItsOwnLookAtHome) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    // A plain season, left before the Easter look begins; the next season runs in it.
    const int64_t plain = DateTime(2027, 3, 15, 12).Stamp(), next = DateTime(2027, 3, 26, 12).Stamp();
    const int seen = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = plain});
        HomeWithThePass(driver);
        if (Season().Theme != 0) std::_Exit(2);
    });
    ASSERT_EQ(seen, 0) << "the season left in its plain look";
    Driver driver({.dataFolder = folder, .now = next});
    driver.Launch();
    driver.WaitForHome();
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 90, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
    ASSERT_EQ(Season().State, ActivityInfo::kOpen);
    ASSERT_GT(Season().EndTime, next);
    const ActivityTheme look{Season().Theme};
    ASSERT_NE(look, ActivityTheme::None);
    const Ref<ActivityButton> button = MainScene::Instance()->mainSceneUI->ActivityBtn(ActivityType::BattlePass);
    ASSERT_TRUE(button && button->isInited);
    EXPECT_EQ(button->activityBtnPath, ActivityButton::NodePath(ActivityType::BattlePass, look));
    ASSERT_TRUE(button->activityNode) << "the new look's node arrived";
    EXPECT_EQ(button->node->GetComponentsInChildren<ActivityNode>(true).size(), 1u) << "the ended look's node is gone";
}

// A won level brings the pass its points; at home the button first shows where it stood, then plays the points in.
TEST(BattlePass, AWonLevelBringsThePassItsPointsAndTheButtonPlaysThemIn) {
    Driver driver;
    HomeWithThePass(driver);
    const int before = TrackPoints();
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("GameStartAlert/playButton");
    driver.WaitForScene("LevelScene");
    ASSERT_EQ(Bot(driver).Play(), BotOutcome::Won);
    driver.WaitForWindow("LevelSucessAlert", 60);
    const int gained = ActivityMgr::levelBpNum;
    ASSERT_GT(gained, 0) << "the level's multiplier";
    EXPECT_EQ(TrackPoints() - before, gained * ActivityMgr::DoubleFactor());

    driver.Tap("LevelSucessAlert/continueSmallBtn_A2");
    driver.WaitForHome();
    // A won level in an album season may bring a card pack, which the player taps through first.
    for (int i = 0; i < 300 && ActivityMgr::levelBpNum != 0; ++i) {
        if (const Ref<Node> pack = driver.Find("OpenCardPackAlert/_bgBtn"))
            driver.Tap(pack, 5);
        else
            driver.Wait(0.1f);
    }
    ASSERT_EQ(ActivityMgr::levelBpNum, 0) << "the points played in\n" << driver.Describe();
    driver.Wait(2);
    const Ref<Node> button = driver.Find("MainSceneUI/BattlePassBtn");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    const BattlePassLook::Bar bar = BattlePassLook::ButtonBar(Pass().BattlePassLv, Pass().BattlePassNum);
    EXPECT_TRUE(driver.Shows(std::to_string(bar.current) + "/" + std::to_string(bar.total))) << driver.Describe();
}

TEST(BattlePassKills, AClaimOnTheTrackKeepsItsCoinsAndItsMarkTogether) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeWithThePass(driver);
        ActivityMgr::BuyBattlePassActivitySale();
        const Ref<BattlePassAlert> window = OpenPassAt(driver, 3);
        const Ref<BattlePassCell> row = PassRow(window, 2);
        ASSERT_TRUE(row);
        std::ofstream(kill.note) << PlayerData::GoldCoin() << ' ' << CoinsInRewards(row->curRewardVo->PaidReward);
        driver.Tap(row->claimBtn2->node);
    }),
              -SIGKILL);
    int before = -1, pays = -1;
    std::ifstream(kill.note) >> before >> pays;
    ASSERT_GT(pays, 0);

    Driver driver({.dataFolder = kill.folder});
    driver.Launch();
    const bool claimed = Lists::Contains(Pass().BattlePassGetRewards, 1003);
    EXPECT_EQ(PlayerData::GoldCoin(), before + (claimed ? pays : 0));
    EXPECT_EQ(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(2), true), !claimed);
    EXPECT_EQ(PlayerData::GoldCoin(), before + pays) << "paid once, whichever frame the kill took";
}

TEST(BattlePassKills, TheTicketBoughtThroughTheStoreKeepsItsLivesAndItsSeasonTogether) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeWithThePass(driver);
        OpenPassAt(driver, 2);
        driver.Tap("BattlePassAlert/activateBtn");
        driver.WaitForWindow("BattlePassBuyAlert");
        driver.Tap("BattlePassBuyAlert/buyBtn");
        driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
        driver.Tap("Row/confirmBtn");
    }),
              -SIGKILL);

    Driver driver({.dataFolder = kill.folder});
    driver.Launch();
    const bool ticketed = Pass().BattlePassTicketEndTime == Season().EndTime && Season().EndTime > 0;
    EXPECT_EQ(Lists::Contains(Pass().BattlePassGetRewards, 1001), ticketed);
    EXPECT_EQ(PlayerData::LifeCount() == 8, ticketed) << "the ticket's lives came with it, or neither did";
}

TEST(BattlePassKills, AnEndedSeasonsLeftoversArePaidOnceAcrossAKill) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeWithThePass(driver);
        PlayerData::GetIapData().totalPurchaseAmount = 9.99f;
        ActivityMgr::BuyBattlePassActivitySale();
        Pass().BattlePassLv = ActivityMgr::bpNormalMaxLevel;
        Pass().BattlePassNum = 2 * ActivityMgr::bpLastTargetNum;
        Pass().BattlePassGetRewards = {};
        Pass().SaveData();
        driver.MoveClock(double(Season().EndTime - TimeU::Now()) / 1000 + 60);
        ActivityMgr::CheckBattlePassActivity();
        const int due =
            ActivityMgr::GetBattlePassUnClaimBonus() + CoinsInRewards(ActivityMgr::GetBattlePassUnClaimRewards(true));
        std::ofstream(kill.note) << PlayerData::GoldCoin() << ' ' << due << ' ' << TimeU::Now();
        driver.Tap("MainSceneUI/BattlePassBtn");
    }),
              -SIGKILL);
    int before = -1, due = -1;
    int64_t then = 0;
    std::ifstream(kill.note) >> before >> due >> then;
    ASSERT_GT(due, 0);

    Driver driver({.dataFolder = kill.folder, .now = then + 60'000});
    driver.Launch();
    // A season that the kill left unsettled is settled now; one that was settled has nothing left.
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::SettleBattlePassFinished({}, false, false);
    EXPECT_EQ(PlayerData::GoldCoin(), before + due);
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false));
}

namespace {

// Home in a season at level 25 with nothing claimed, by a player who never paid: the last chance's own buyer.
void HomeAtLevel25NeverPaid(Driver& driver) {
    HomeWithThePass(driver);
    PlayerData::GetIapData().totalPurchaseAmount = 0; // never paid: the discounted ticket
    Pass().BattlePassLv = 25;
    Pass().BattlePassNum = 0;
    Pass().BattlePassGetRewards = {};
    Pass().SaveData();
}

}

TEST(BattlePassKills, TheLastChanceKeepsItsPaidTrackAndItsTicketTogether) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeAtLevel25NeverPaid(driver);
        driver.MoveClock(double(Season().EndTime - TimeU::Now()) / 1000 + 60);
        ActivityMgr::CheckBattlePassActivity();
        driver.Tap("MainSceneUI/BattlePassBtn");
        driver.WaitForWindow("BattlePassLastBuyAlert");
        driver.Wait(2);
        std::ofstream(kill.note) << PlayerData::GoldCoin() << ' '
                                 << CoinsInRewards(ActivityMgr::GetBattlePassPaidRewards(-1)) << ' ' << TimeU::Now();
        driver.Tap("BattlePassLastBuyAlert/_buyBtn");
        driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
        driver.Tap("Row/confirmBtn");
    }),
              -SIGKILL);
    int before = -1, pays = -1;
    int64_t then = 0;
    std::ifstream(kill.note) >> before >> pays >> then;
    ASSERT_GT(pays, 0);

    Driver driver({.dataFolder = kill.folder, .now = then + 60'000});
    driver.Launch();
    const bool sold = Pass().BattlePassTicketEndTime != 0;
    EXPECT_EQ(PlayerData::GoldCoin(), before + (sold ? pays : 0)) << "the paid track came with the ticket, or neither";
}

// Killed between the payment and the grant, the last chance leaves nothing of either: the next launch, once the season
// after it has opened, gives the payment back and tells the player so, and pays neither the ended season's track nor
// the new season's ticket. The road without the kill is the test below.
TEST(BattlePassKills, TheLastChanceKilledBeforeItsGrantIsGivenBackInTheNextSeason) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeAtLevel25NeverPaid(driver);
        const int64_t end = Season().EndTime;
        driver.MoveClock(double(end - TimeU::Now()) / 1000 + 60);
        ActivityMgr::CheckBattlePassActivity();
        driver.Tap("MainSceneUI/BattlePassBtn");
        driver.WaitForWindow("BattlePassLastBuyAlert");
        driver.Wait(2);
        std::ofstream(kill.note) << PlayerData::GoldCoin() << ' ' << end;
        driver.Tap("BattlePassLastBuyAlert/_buyBtn");
        driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
        // The frame of the store's answer, before the pass has granted anything.
        ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", [] { raise(SIGKILL); });
        driver.Tap("Row/confirmBtn");
        driver.Wait(5);
    }),
              -SIGKILL);
    int before = -1;
    int64_t ended = 0;
    std::ifstream(kill.note) >> before >> ended;
    ASSERT_GT(ended, 0);

    Driver driver({.dataFolder = kill.folder, .now = ended + 3 * 86'400'000LL});
    driver.Launch();
    driver.WaitForHome();
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_GT(Season().EndTime, ended) << "the next season is open";
    driver.WaitUntil("the payment told as given back", [&] { return driver.Shows(LanguageMgr::GetText("2003246")); });
    EXPECT_EQ(PlayerData::GoldCoin(), before) << "nothing of the ended season's track";
    EXPECT_FALSE(ActivityMgr::isBpTicketActivated) << "nor the new season's ticket";
    EXPECT_NE(Pass().BattlePassTicketEndTime, Season().EndTime);
    // The store returns the payment too, once the save holds the message that tells it.
    const auto store = std::dynamic_pointer_cast<FreeStore>(Services::Get().store);
    ASSERT_TRUE(store);
    driver.WaitUntil("the payment given back", [&] { return store->Unsettled().empty(); });
    ASSERT_FALSE(store->Ledger().empty());
    EXPECT_EQ(store->Ledger().back().settled, FreeStore::Settled::GivenBack);
}

// The last chance sells the ended season's premium track: bought once home's next check has opened the season after
// it, it still pays every paid reward up to the level that season reached, and the ticket it brings is the ended
// season's, not the new one's. Before, it paid the new season's first level (nothing) and unlocked the new season.
TEST(BattlePass, TheLastChanceBoughtInTheNextSeasonPaysTheEndedSeason) {
    Driver driver;
    HomeAtLevel25NeverPaid(driver);
    const int64_t ended = Season().EndTime;
    const int pays = CoinsInRewards(ActivityMgr::GetBattlePassPaidRewards(25));
    ASSERT_GT(pays, 0);
    driver.MoveClock(double(ended - TimeU::Now()) / 1000 + 60);
    ActivityMgr::CheckBattlePassActivity();
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassLastBuyAlert");
    driver.Wait(2);
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_EQ(Season().State, ActivityInfo::kOpen);
    ASSERT_GT(Season().EndTime, ended) << "the next season is open";
    ASSERT_EQ(Pass().BattlePassLv, 1);
    const int before = PlayerData::GoldCoin();
    driver.Tap("BattlePassLastBuyAlert/_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), before + pays);
    EXPECT_FALSE(ActivityMgr::isBpTicketActivated) << "the new season's premium track is not sold with the old one";
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_FALSE(ActivityMgr::isBpTicketActivated);
}

// Rewards kept from a level's purchase wait in the home queue until the pass's content is here to show them.
TEST(BattlePassHome, KeptRewardsWaitForThePasssContent) {
    Driver driver;
    HomeWithThePass(driver);
    Pass().SaveRewards(ActivityType::BattlePass, "2_300");
    const PopupEntryPtr kept = MainScene::Instance()->EntryOf(int(PopupEntryType::BattlePassPaidRewards));
    ASSERT_TRUE(kept);
    const std::vector<int> downloaded = GameMgr::HadDownloadedActivityList;
    std::erase_if(GameMgr::HadDownloadedActivityList,
                  [](int key) { return key % 10000 == int(ActivityType::BattlePass); });
    EXPECT_FALSE(kept->checkAndMark()) << "without the pass's content";
    GameMgr::HadDownloadedActivityList = downloaded;
    EXPECT_TRUE(kept->checkAndMark());
}

// Kept rewards whose pass content is gone at the visit's check are paid in the same visit once the content comes
// during the pop-ups, and once.
TEST(BattlePassHome, KeptRewardsArePaidOnceWhenThePasssContentComesDuringThePopUps) {
    Driver driver;
    HomeWithThePass(driver);
    Pass().SaveRewards(ActivityType::BattlePass, "2_300");
    Pass().SaveData();
    std::erase_if(GameMgr::HadDownloadedActivityList,
                  [](int key) { return key % 10000 == int(ActivityType::BattlePass); });
    GameMgr::SaveHadDownloadedActivityList();
    const int coins = PlayerData::GoldCoin();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitUntil(
        "the kept rewards paid", [] { return !Pass().activityRewards.Find(int(ActivityType::BattlePass)); }, 40);
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(ActivityType::BattlePass));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "paid once";
}

// A ticket bought during a level keeps part of its rewards for home: the next visit home grants them, and a kill in
// the frame after leaves them granted and no longer kept, so that no later visit grants them again.
TEST(BattlePassKills, RewardsKeptFromALevelsPurchaseArePaidOnceAtHomeAcrossAKill) {
    Killed kill;
    ASSERT_EQ(kill.Run([&](Driver& driver) {
        HomeWithThePass(driver);
        Pass().SaveRewards(ActivityType::BattlePass, "2_300|33_8_0");
        Pass().SaveData();
        PlayerData::SaveCoinAndItem();
        std::ofstream(kill.note) << PlayerData::GoldCoin();
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitUntil("the kept rewards granted",
                         [] { return !Pass().activityRewards.Find(int(ActivityType::BattlePass)); });
    }),
              -SIGKILL);
    int before = -1;
    std::ifstream(kill.note) >> before;
    ASSERT_GE(before, 0);

    Driver driver({.dataFolder = kill.folder});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 300);
    EXPECT_FALSE(Pass().AddSaveRewards(ActivityType::BattlePass)) << "nothing is kept for a later visit";
    EXPECT_EQ(PlayerData::GoldCoin(), before + 300);
}

// The pass window in each of its states, as the player meets it on three shapes of screen: the first rows claimable,
// with the ticket and without it, and the season's last rows with the bank: no text under a button or a picture.
struct PassState {
    const char* name;
    bool ticket;
    bool lastRows;
};
struct PassShape {
    const char* name;
    Vec2Int size;
    int notch;
};

class PassWindowLayout : public testing::TestWithParam<std::tuple<PassState, PassShape>> {};

TEST_P(PassWindowLayout, HidesNoTextAndKeepsTheBanksTipOnTheScreen) {
    const auto& [state, shape] = GetParam();
    Driver driver({.size = shape.size, .notch = shape.notch});
    HomeWithThePass(driver);
    ActivityMgr::isBpTicketActivated = state.ticket;
    const int last = ActivityMgr::bpNormalMaxLevel;
    const Ref<BattlePassAlert> window = OpenPassAt(driver, state.lastRows ? last : 3);
    if (state.lastRows) {
        window->ringList->SkipToEnd();
        driver.Wait(0.5f);
    } else {
        window->ringList->SkipToIndex(0);
        driver.Wait(0.5f);
        ASSERT_TRUE(PassRow(window, 0) && PassRow(window, 0)->claimBtnObj2->ActiveInHierarchy()) << "row 0 claimable";
    }
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << state.name;
    // The bank's tip, at the screen's left edge, keeps its bubble on the screen (before, half of it stood off it).
    driver.Tap("BattlePassAlert/bonusBankBtn");
    driver.Wait(0.5f);
    ASSERT_TRUE(window->bonusTxtTip->isOnShow);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << state.name << ", the bank's tip";
    driver.Tap("BattlePassAlert/bonusBankBtn");
    EXPECT_FALSE(window->bonusTxtTip->isOnShow) << "a second tap closes it";
}

INSTANTIATE_TEST_SUITE_P(, PassWindowLayout,
                         testing::Combine(testing::Values(PassState{"FirstRowsWithoutTicket", false, false},
                                                          PassState{"FirstRowsWithTicket", true, false},
                                                          PassState{"LastRowsWithoutTicket", false, true},
                                                          PassState{"LastRowsWithTicket", true, true}),
                                          testing::Values(PassShape{"Phone", {1080, 1920}, 0},
                                                          PassShape{"TallPhone", {1080, 2400}, 80},
                                                          PassShape{"Tablet", {1536, 2048}, 0})),
                         [](const testing::TestParamInfo<std::tuple<PassState, PassShape>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Home after a won level, its queue offering the pass's ticket first.
void OpenTheTicketOfferAtHome(Driver& driver) {
    HomeWithThePass(driver);
    Pass().BattlePassLv = 21;
    Pass().BattlePassPopState = 0;
    Pass().SaveData();
    GameMgr::isBpBuyPopuped = false;
    GameMgr::recordLastGameSuccess = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForWindow("BattlePassBuyAlert", 20);
    driver.Wait(1);
}

// The queue offers the ticket, then the week's gift: leaving the offer asks first, and the next window waits for the
// answer.
TEST(BattlePassHome, TheTicketOffersLeaveQuestionHoldsTheNextPopUpUntilItIsAnswered) {
    Driver driver;
    OpenTheTicketOfferAtHome(driver);
    driver.Tap("BattlePassBuyAlert/Close");
    driver.WaitForWindow("BattlePassLastBuyConfirmAlert");
    driver.Wait(3);
    EXPECT_FALSE(driver.Window("WeekGiftAlert")) << "one window at a time";
    EXPECT_TRUE(driver.Window("BattlePassBuyAlert"));
    driver.Tap("BattlePassLastBuyConfirmAlert/_quitBtn");
    driver.WaitForWindowToClose("BattlePassBuyAlert");
    driver.WaitForWindow("WeekGiftAlert", 20);
    EXPECT_FALSE(driver.Window("BattlePassLastBuyConfirmAlert"));
}

// The home pop-up's offer whose leave question cannot be built leaves by its close as the question's quit would, and
// the next pop-up follows.
TEST(BattlePassHome, TheTicketOfferWhoseLeaveQuestionCannotBeBuiltCanBeLeft) {
    Driver driver;
    OpenTheTicketOfferAtHome(driver);
    for (int load = 0; load < 2; ++load)
        Assets::FailNextLoad("Assets/Res/" + AlertName::Alert_BattlePassLastBuyConfirm());
    driver.Tap("BattlePassBuyAlert/Close");
    driver.WaitForWindowToClose("BattlePassBuyAlert");
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    driver.WaitForWindow("WeekGiftAlert", 20);
}
