// The star boxes in the running game: the exchange pays and grants in one save, the box opens and hands its packs to
// the pack window, and a box that cannot be shown still lets the player go on.
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/storage/Prefs.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/events/card/CardDeckCompletedNotifyAlert.h"
#include "game/events/card/CardExchangeRewardBoxAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/events/card/OpenRewardBoxWithCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/RewardBoxOpenItem.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "tests/game/KilledGame.h"
#include "tests/game/events/card/CardAlbumAtHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

class CardBoxes : public testing::Test {
protected:
    // The date goes in with the driver's options, before the launch, so the game starts inside the
    // album's first week.
    CardBoxes() : driver(CardAlbumAtHome::Start()) {}

    void SetUp() override { CardAlbumAtHome::Open(driver); }

    // Reads the stored text and not the live record: it answers what a player would find if the
    // game stopped at this moment.
    static PlayerCardData SavedCards() {
        return Json::Read<PlayerCardData>(Prefs::GetString("kPlayerCardData", "{}")).value_or(PlayerCardData{});
    }
    // An item that was never saved has no entry and counts as 0, the same as one used up.
    static int SavedItems(int itemId) {
        const ItemData items = Json::Read<ItemData>(Prefs::GetString("kItemData", "{}")).value_or(ItemData{});
        const auto found = items.itemInfoDic.find(itemId);
        return found == items.itemInfoDic.end() ? 0 : found->second.itemCount;
    }
    // Adds up the copies and not the distinct cards, since packs can draw a card twice: three of
    // one card and one of another make 4, where the size of the map would say 2.
    static int Copies(const PlayerCardData& cards) {
        int copies = 0;
        for (const auto& [id, card] : cards.CardDataMap) copies += card.Count;
        return copies;
    }

    // Saves at once, so a later look at the save compares against this number even if the step
    // under test wrote nothing.
    static void SetStars(int stars) {
        PlayerData::GetPlayerCardData().StarCount = stars;
        PlayerData::GetPlayerCardData().SaveData();
    }

    // The queue that Preload fills is the one handed to ShowAlert, which ties the window's showing
    // to its resources. The callback refreshes the window, so set the stars before calling this or
    // refresh again afterwards.
    Ref<CardExchangeRewardBoxAlert> OpenExchange() {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CardExchangeRewardBoxAlert::Preload(queue);
        UIMgr::Instance()->ShowAlert<CardExchangeRewardBoxAlert>(
            CardMgr::Instance()->GetExchangeBoxRewardAlertPath(),
            Unowned([](Ref<CardExchangeRewardBoxAlert> window) { window->Refresh(); }),
            {.showBlackBgType = 1, .queue = queue});
        return driver.WaitForWindow("CardExchangeRewardBoxAlert").As<CardExchangeRewardBoxAlert>();
    }

    // Taps through whatever box and pack windows are open until none is left.
    void TapThrough() {
        // The bound of 120 rounds of 0.3 s, some 36 s of game time, ends the loop when a window
        // hangs. It then returns without a failure, so callers check for themselves that the
        // windows are gone.
        for (int i = 0; i < 120; ++i) {
            const Ref<Node> box = driver.Find("OpenRewardBoxWithCardPackAlert/_bgBtn");
            const Ref<Node> pack = driver.Find("OpenCardPackAlert/_bgBtn");
            if (!box && !pack) break;
            // A box goes before a pack when both are found. While an animation leaves no reachable
            // point the round passes without a tap, where Driver::Tap would insist on one.
            if (const std::optional<Vec2> at = driver.ReachablePoint(box ? box : pack)) driver.TapAt(*at);
            driver.Wait(0.3f);
        }
    }

    Driver driver;
};

}

TEST_F(CardBoxes, TheBoxesOnOfferFollowTheStarsAndTooFewStarsOnlySaySo) {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<std::string> ids = cards.GetCardRewardBoxIds();
    ASSERT_EQ(ids.size(), 4u);
    // The first box is the cheapest: with one star less than its price, the check below finds no
    // box at all that can be bought.
    const int cheapest = cards.GetCardRewardBoxVo(ids.front())->NeedStarCount;
    SetStars(cheapest - 1);
    EXPECT_FALSE(cards.CanExchangeAnyBoxReward());
    const Ref<CardExchangeRewardBoxAlert> window = OpenExchange();
    EXPECT_FALSE(window->_exchangeItems.front()->_greenBg->ActiveSelf());
    // Calls the exchange straight on the item, and one frame is enough for the message. Neither
    // stars nor packs may have moved in the save.
    window->_exchangeItems.front()->ExchangeRewardBox();
    driver.Step();
    EXPECT_TRUE(driver.Shows("Not enough stars!"));
    EXPECT_EQ(SavedCards().StarCount, cheapest - 1);
    EXPECT_EQ(SavedItems(61), 0);
    EXPECT_TRUE(driver.Window("CardExchangeRewardBoxAlert")) << "the window stays for another choice";
    // Exactly the price is enough. The stars change behind the open window's back, so its green
    // button follows only after a Refresh.
    SetStars(cheapest);
    EXPECT_TRUE(cards.CanExchangeAnyBoxReward());
    window->Refresh();
    EXPECT_TRUE(window->_exchangeItems.front()->_greenBg->ActiveSelf());
}

TEST_F(CardBoxes, AnExchangePaysAndGrantsInOneSaveOnceAndItsPacksOpenIntoTheAlbum) {
    CardMgr& cards = *CardMgr::Instance();
    const CardRewardBoxVo* box = cards.GetCardRewardBoxVo(cards.GetCardRewardBoxIds().front());
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(box->Rewards);
    // Item 61 is the level 1 pack; the count of cards at the end rests on the box's first reward
    // being that.
    ASSERT_EQ(rewards.rewardConfigList.front().itemId, 61);
    const int packs = rewards.rewardConfigList.front().rewardCount;
    const int coins = PlayerData::GoldCoin();
    // Five more than the price, so a single payment leaves a known remainder of 5.
    SetStars(box->NeedStarCount + 5);
    const Ref<CardExchangeRewardBoxAlert> window = OpenExchange();
    // Two taps within one frame buy one box.
    window->_exchangeItems.front()->ExchangeRewardBox();
    window->_exchangeItems.front()->ExchangeRewardBox();
    // One frame only, so that the checks of the save run before the box's show has had time to
    // play.
    driver.Step();
    // Stopped now, the save holds the paid stars with what they bought; the packs open at the next start.
    EXPECT_EQ(SavedCards().StarCount, 5);
    EXPECT_EQ(SavedItems(61), packs);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    driver.WaitForWindow("OpenRewardBoxWithCardPackAlert");
    EXPECT_FALSE(driver.Window("CardExchangeRewardBoxAlert"));
    TapThrough();
    EXPECT_FALSE(driver.Window("OpenCardPackAlert"));
    EXPECT_EQ(SavedItems(61), 0);
    // Every pack adds CardNum copies, duplicates included, so the total is exact although the
    // cards are drawn by chance.
    EXPECT_EQ(Copies(SavedCards()), packs * cards.GetCardPackConfig(1)->CardNum);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "the show grants nothing again";
}

TEST_F(CardBoxes, ABoxThatCannotBeShownStillPopsItsRewardsAndGoesOnToThePacks) {
    RewardConfigSet rewards = RewardConfigSet::ParseStr("61_1|2_50");
    // The window shows rewards that were granted before it opened, as the exchange does. Here the
    // test grants the pack itself, or there would be none to open at the end.
    PlayerData::GetItemData().GetItemInfo(61).AddItemCount(1);
    UIMgr::Instance()->ShowAlert<OpenRewardBoxWithCardPackAlert>(
        OpenRewardBoxWithCardPackAlert::kKey, Unowned([rewards](Ref<OpenRewardBoxWithCardPackAlert> window) {
            window->Init(rewards, "NoSuchBox", Vec3(0), false);
        }),
        {.openAnimation = 0, .showBlackBgType = 1});
    const Ref<OpenRewardBoxWithCardPackAlert> window =
        driver.WaitForWindow("OpenRewardBoxWithCardPackAlert").As<OpenRewardBoxWithCardPackAlert>();
    driver.Wait(1);
    // With no box to load, the window counts as open without a tap, and the next taps can carry it
    // on to the packs.
    EXPECT_TRUE(window->IsBoxOpen());
    TapThrough();
    EXPECT_FALSE(driver.Window("OpenRewardBoxWithCardPackAlert"));
    EXPECT_EQ(SavedItems(61), 0) << "the pack was opened";
    (void)Faults::Take();
}

// Without any reward widget nothing pops, yet the window takes the taps and still opens the box's packs.
TEST_F(CardBoxes, ABoxWhoseRewardWidgetsCannotBeShownStillOpensItsPacks) {
    // An empty blob in place of the reward widget's prefab makes its load fail. It has to be in
    // place before the window asks for the widget.
    Assets::Provide(std::string(RewardU::kSingleRewardPath), std::make_shared<Blob>());
    const RewardConfigSet rewards = RewardConfigSet::ParseStr("61_2|2_50");
    PlayerData::GetItemData().GetItemInfo(61).AddItemCount(2);
    PlayerData::GetItemData().SaveData();
    UIMgr::Instance()->ShowAlert<OpenRewardBoxWithCardPackAlert>(
        OpenRewardBoxWithCardPackAlert::kKey, Unowned([rewards](Ref<OpenRewardBoxWithCardPackAlert> window) {
            window->Init(rewards, "CardBox1", Vec3(0), false);
        }),
        {.openAnimation = 0, .showBlackBgType = 1});
    const Ref<OpenRewardBoxWithCardPackAlert> window =
        driver.WaitForWindow("OpenRewardBoxWithCardPackAlert").As<OpenRewardBoxWithCardPackAlert>();
    driver.Wait(1);
    // Confirms that the replaced prefab took effect: a cell of the box holds an empty Ref, and the
    // window must cope with that.
    for (const Ref<SingleReward>& cell : window->_rewardBoxOpenItem->GetSingleRewards()) EXPECT_FALSE(cell);
    // Walks the windows as TapThrough does but also remembers whether the pack window was ever up,
    // which the end state alone could not tell.
    bool packsShown = false;
    for (int i = 0; i < 120; ++i) {
        packsShown = packsShown || driver.Window("OpenCardPackAlert");
        const Ref<Node> box = driver.Find("OpenRewardBoxWithCardPackAlert/_bgBtn");
        const Ref<Node> pack = driver.Find("OpenCardPackAlert/_bgBtn");
        if (!box && !pack) break;
        if (const std::optional<Vec2> at = driver.ReachablePoint(box ? box : pack)) driver.TapAt(*at);
        driver.Wait(0.3f);
    }
    EXPECT_FALSE(driver.Window("OpenRewardBoxWithCardPackAlert"));
    EXPECT_TRUE(packsShown);
    EXPECT_EQ(SavedItems(61), 0) << "both packs were opened";
    EXPECT_EQ(Copies(SavedCards()), 2 * CardMgr::Instance()->GetCardPackConfig(1)->CardNum);
    (void)Faults::Take();
}

TEST_F(CardBoxes, ABoxWithoutPacksLetsItsRewardsFlyAndCloses) {
    // Coins and a booster only: with no pack among the rewards, the box has nothing to hand to the
    // pack window, and the last check expects none.
    const RewardConfigSet rewards = RewardConfigSet::ParseStr("2_50|11_1");
    UIMgr::Instance()->ShowAlert<OpenRewardBoxWithCardPackAlert>(
        OpenRewardBoxWithCardPackAlert::kKey, Unowned([rewards](Ref<OpenRewardBoxWithCardPackAlert> window) {
            window->Init(rewards, "CardBox1", Vec3(0), false);
        }),
        {.openAnimation = 0, .showBlackBgType = 1});
    driver.WaitForWindow("OpenRewardBoxWithCardPackAlert");
    TapThrough();
    EXPECT_FALSE(driver.Window("OpenRewardBoxWithCardPackAlert"));
    EXPECT_FALSE(driver.Window("OpenCardPackAlert"));
}

namespace {

class CardSetWindow : public testing::Test {
protected:
    CardSetWindow() : driver(CardAlbumAtHome::Start()) {}

    void SetUp() override {
        CardAlbumAtHome::Open(driver);
        CardMgr& cards = *CardMgr::Instance();
        // One copy of each card of the season completes the album, so every test here starts with
        // the set's reward owed but not yet shown.
        for (const CardVo* card : cards.GetCards()) cards.CollectOneCard(card->Id);
    }

    // Packs of a level held in the inventory, not yet opened.
    static int HeldPacks(int level) {
        const ItemData& items = PlayerData::GetItemData();
        const auto held = items.itemInfoDic.find(CardMgr::GetItemIdByCardPackLevel(level));
        return held == items.itemInfoDic.end() ? 0 : held->second.itemCount;
    }

    static PlayerCardData SavedAlbum() {
        return Json::Read<PlayerCardData>(Prefs::GetString("kPlayerCardData", "{}")).value_or(PlayerCardData{});
    }

    // Waits up to 10 s for the button to be reachable before tapping, because the window's
    // animations cover or hide its buttons for a time.
    void TapWhileOpen(std::string_view button) {
        const std::string path = std::string("CardSetCompletedAlert/") + std::string(button);
        driver.WaitUntil(path, [this, &path] { return bool(driver.ReachablePoint(driver.Find(path))); }, 10);
        driver.Tap(path);
    }

    Driver driver;
};

}

TEST_F(CardSetWindow, TheSetPaysAsItOpensThenItsBadgeFliesToTheAvatarAndTheNextRoundBegins) {
    CardMgr& cards = *CardMgr::Instance();
    ASSERT_TRUE(cards.IsCollectAllCardsThisTime());
    ASSERT_TRUE(cards.HaveBigRewardClaim()) << "owed from the last card on, in case the game stops";
    // Noted before the window opens: opening it starts the next round, after which the manager's
    // answer is no longer about this set.
    const int badge = cards.GetBadgeIdThisCollect();
    const int coins = PlayerData::GoldCoin();
    // Counts how often the window's callback runs. It is captured by reference, so it has to live
    // as long as the window can still call it.
    int closed = 0;
    UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(
        CardSetCompletedAlert::kKey,
        Unowned([&closed](Ref<CardSetCompletedAlert> set) { set->Init(Unowned([&closed] { ++closed; })); }),
        {.openAnimation = 1, .showBlackBgType = 0});
    driver.WaitForWindow("CardSetCompletedAlert");
    // A single frame after the window shows, with no tap made: the payment must not depend on how
    // far the player goes through the show.
    driver.Step();
    // Stopped now, the save holds the reward, the badge and the new round, and owes nothing.
    const PlayerCardData saved = SavedAlbum();
    EXPECT_EQ(saved.CollectTimes, 1);
    EXPECT_FALSE(saved.ReissueData.has_value());
    EXPECT_TRUE(std::ranges::find(saved.BadgeIdList, badge) != saved.BadgeIdList.end());
    // The new round begins with an empty album, so the cards just collected are gone from the save
    // as soon as the set is paid.
    EXPECT_TRUE(saved.CardDataMap.empty());
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10000);
    EXPECT_EQ(HeldPacks(3), 1) << "the next round's free pack comes with the round's end";
    driver.Wait(1);
    // The first tap opens the box and the second moves on from the rewards to the badge. Only then
    // does Continue appear, which sends the badge to the avatar.
    TapWhileOpen("_bgBtn");
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Find("CardSetCompletedAlert/Box/Layer/SingleRewardPrefab")) << "the rewards popped";
    TapWhileOpen("_bgBtn");
    driver.Wait(1);
    TapWhileOpen("_continueBtn");
    driver.WaitForWindowToClose("CardSetCompletedAlert", 10);
    EXPECT_EQ(PlayerData::BadgeId(), badge) << "the player wears the set's badge";
    driver.WaitForWindow("CardStartNotifyAlert", 10);
    driver.Step();
    EXPECT_EQ(HeldPacks(3), 1) << "and its notice gives it no second time";
    EXPECT_EQ(closed, 0) << "the next round's notice runs the callback after its pack";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10000) << "the show grants nothing again";
}

TEST_F(CardSetWindow, ARewardOwedWhenTheGameStoppedIsPaidOnceAtTheNextStart) {
    CardMgr& cards = *CardMgr::Instance();
    // A copy, because paying the reward clears ReissueData and a reference into the record would
    // be left without its object.
    const CardReissueData owed = *PlayerData::GetPlayerCardData().ReissueData;
    const int coins = PlayerData::GoldCoin();
    // The window gets the owed data as values, the way a later start would have it from the save,
    // and not from the current round's state. The inner callback holds its own copy, as it can run
    // after this lambda has returned.
    const auto open = [&owed] {
        UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(
            CardSetCompletedAlert::kKey, Unowned([owed](Ref<CardSetCompletedAlert> set) {
                set->InitInReissue(owed.PeriodId, owed.BigRewardConfigSet, owed.BigRewardBadgeId, {});
            }),
            {.openAnimation = 1, .showBlackBgType = 0});
    };
    open();
    driver.WaitForWindow("CardSetCompletedAlert");
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10000);
    // The debt goes with the payment, so a second start has nothing left to pay, and the round is
    // counted once.
    EXPECT_FALSE(SavedAlbum().ReissueData.has_value());
    EXPECT_EQ(SavedAlbum().CollectTimes, 1);
    EXPECT_FALSE(cards.HaveBigRewardClaim()) << "the next start's queue finds nothing owed";
}

TEST_F(CardBoxes, APackInARewardListShowsItsLevelAndATapExplainsIt) {
    const Ref<CardExchangeRewardBoxAlert> window = OpenExchange();
    std::vector<Ref<CardPackItemWithNum>> packs;
    // The two arrive through callbacks, perhaps on later frames. One that fails to load is not
    // added, so the wait below would end without reaching two and name what is missing.
    for (int i = 0; i < 2; ++i)
        ResU::Instantiate(CardMgr::GetCardPackItemWithNumPath(), window->node,
                          Unowned([&packs](const std::string&, Ref<Node> made) {
                              if (made) packs.push_back(made->GetComponent<CardPackItemWithNum>());
                          }));
    driver.WaitUntil("the two packs", [&packs] { return packs.size() == 2; });
    // The flag brings up the tip mark and shifts the pack's first child to x 18; without it the
    // child stays at 0. Items 64 and 65 are the packs of level 4 and 5.
    packs[0]->Init(64, true);
    packs[1]->Init(65, false);
    EXPECT_TRUE(packs[0]->_tipsGo->ActiveSelf());
    EXPECT_EQ(packs[0]->node->Child(0)->LocalPosition().x, 18);
    EXPECT_FALSE(packs[0]->_text->node->ActiveSelf()) << "only the five-star pack says it holds a special card";
    EXPECT_TRUE(packs[1]->_text->node->ActiveSelf());
    EXPECT_EQ(packs[1]->node->Child(0)->LocalPosition().x, 0);
    driver.Tap(packs[1]->node);
    driver.WaitUntil("the pack's details", [this] { return driver.Shows("Five-Star Pack"); });
}

// The tip of a box's rewards stays for a tap on its pack, which explains the pack and then lets the tip go.
TEST_F(CardBoxes, APackInABoxsRewardTipIsTappedThroughTheTip) {
    const Ref<CardExchangeRewardBoxAlert> window = OpenExchange();
    const Ref<CardExchangeItem> item = window->_exchangeItems.front();
    // A tap on the box, not on its exchange button, opens the tip with the contents and buys
    // nothing.
    driver.Tap(item->_rewardBoxBtn->node);
    driver.Wait(0.5f);
    ASSERT_TRUE(item->_rewardBoxContentTips->isOnShow);
    const std::vector<Ref<CardPackItemWithNum>> packs =
        item->_rewardBoxContentTips->node->GetComponentsInChildren<CardPackItemWithNum>();
    // Stops here when the tip lists no pack, as the next line takes the first one.
    ASSERT_FALSE(packs.empty());
    driver.Tap(packs.front()->node);
    const CardPackVo* pack = CardMgr::Instance()->GetCardPackVoByItemId(61);
    ASSERT_TRUE(pack);
    // Looks for the title in the language in use, so the check does not hang on one wording.
    driver.WaitUntil("the pack's details", [&] { return driver.Shows(LanguageMgr::GetText(pack->Title)); });
    EXPECT_FALSE(item->_rewardBoxContentTips->isOnShow);
}

TEST_F(CardBoxes, TwoDecksCompletedTogetherAreAnnouncedInTurnAndTheChainEndsOnce) {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<CardDeckData> decks = cards.GetCurSeasonDecks();
    const int coins = PlayerData::GoldCoin();
    for (const CardDeckData& deck : {decks[0], decks[1]})
        for (const int card : deck.CardIds) cards.CollectOneCard(card);
    // Measured from the coins themselves, so the test needs no figures from the shipped decks. The
    // notices come later and must leave this difference unchanged.
    const int paid = PlayerData::GoldCoin() - coins;
    EXPECT_GT(paid, 0) << "both decks paid with their last card";
    // Hands both decks over at once; the check that follows then has to show one notice after the
    // other and call back only after the last.
    cards.CacheCompleteDeckIds({decks[0].Id, decks[1].Id});
    int ended = 0;
    cards.CheckCompleteDeckNotify(Unowned([&ended] { ++ended; }));
    for (int shown = 0; shown < 2; ++shown) {
        driver.WaitForWindow("CardDeckCompletedNotifyAlert");
        // Long enough for the notice to take the tap, and for a callback that came too early to
        // show up in the count.
        driver.Wait(3);
        EXPECT_EQ(ended, 0) << "the chain is not over while a notice shows";
        driver.Tap("CardDeckCompletedNotifyAlert/_bgBtn");
        driver.WaitForWindowToClose("CardDeckCompletedNotifyAlert");
        driver.Wait(0.5f);
    }
    driver.WaitUntil("the end of the chain", [&ended] { return ended > 0; }, 10);
    // The wait above ends at the first call, so two more seconds give a second call time to be
    // counted.
    driver.Wait(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayerData::GoldCoin() - coins, paid) << "the notices only fly what was paid";
}

// Killed anywhere between the set window's showing and its close, the next start finds the set's reward paid once,
// its badge owned and worn, the round over and nothing owed. Each stage is how far the player got before the kill.
class CardSetWindowKilled : public testing::TestWithParam<int> {};

TEST_P(CardSetWindowKilled, KeepsTheRewardAndTheWornBadgeOnce) {
    const int stage = GetParam();
    KilledGame killed;
    // The coins and the badge reach the checks through a file and not through variables, so they
    // can be read after the played game has been killed.
    const std::string notes = killed.folder + "/notes";
    ASSERT_TRUE(killed.Play(
        [stage, &notes](Driver& driver) {
            CardAlbumAtHome::Open(driver);
            CardMgr& cards = *CardMgr::Instance();
            for (const CardVo* card : cards.GetCards()) cards.CollectOneCard(card->Id);
            // Written before the window opens, so the coins are those without the set's reward.
            // The stream is a temporary that closes at the end of the statement, so the numbers
            // are in the file at any later kill.
            std::ofstream(notes) << PlayerData::GoldCoin() << ' ' << cards.GetBadgeIdThisCollect();
            UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(
                CardSetCompletedAlert::kKey, Unowned([](Ref<CardSetCompletedAlert> set) { set->Init(Unowned([] {})); }),
                {.openAnimation = 1, .showBlackBgType = 0});
            driver.WaitForWindow("CardSetCompletedAlert");
            const auto tap = [&driver](const std::string& button) {
                const std::string path = "CardSetCompletedAlert/" + button;
                driver.WaitUntil(path, [&] { return bool(driver.ReachablePoint(driver.Find(path))); }, 10);
                driver.Tap(path);
            };
            // Each return marks the moment of the kill: the later the stage, the more of the same
            // show has been played.
            if (stage == 0) return; // as the window shows
            driver.Wait(1);
            tap("_bgBtn");
            driver.Wait(1.5f);
            if (stage == 1) return; // with the box open
            tap("_bgBtn");
            driver.Wait(1);
            if (stage == 2) return; // with the badge shown
            tap("_continueBtn");
            driver.Step(1);
            if (stage == 3) return; // a frame after Continue
            // Together with the step before, 41 frames after Continue, while the badge is still
            // under way.
            driver.Step(40);
            if (stage == 4) return; // as the badge flies
            driver.WaitForWindowToClose("CardSetCompletedAlert", 10);
            driver.Step(1);
        },
        CardAlbumAtHome::Start().now));
    // If the file is missing or unreadable, the badge stays 0 and the assertion below stops the
    // test before it compares against nothing.
    int coins = 0, badge = 0;
    std::ifstream(notes) >> coins >> badge;
    ASSERT_GT(badge, 0) << "the shipped set has a badge";

    // From here the player's data is that of a new start on what the killed game saved, not the
    // state the played part had in memory.
    killed.OpenStage();
    const PlayerCardData& album = PlayerData::GetPlayerCardData();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10000);
    // Exactly one: the badge must be there, and no stage may add it twice.
    EXPECT_EQ(std::ranges::count(album.BadgeIdList, badge), 1);
    // Holds for stage 0 too, where the player never reached the step that sends the badge to the
    // avatar.
    EXPECT_EQ(PlayerData::BadgeId(), badge) << "the badge the set earned is worn";
    EXPECT_EQ(album.CollectTimes, 1);
    EXPECT_FALSE(CardMgr::Instance()->HaveBigRewardClaim()) << "nothing is owed to pay again";
    // The next round's free pack was the player's with the round's end, for the next start to open.
    const ItemData& items = PlayerData::GetItemData();
    const auto pack = items.itemInfoDic.find(CardMgr::GetItemIdByCardPackLevel(3));
    EXPECT_EQ(pack == items.itemInfoDic.end() ? 0 : pack->second.itemCount, 1);
}

// Range leaves out its end, so the stages are 0 to 5. Stage 5 has no return of its own and plays
// on until the window has closed.
INSTANTIATE_TEST_SUITE_P(CardSetWindow, CardSetWindowKilled, testing::Range(0, 6));

// A box window closed before its box has landed, or after, lets the box and its arrival sparkle go with it, where a
// close within the box's load or flight left them loaded for the run.
TEST_F(CardBoxes, ABoxWindowClosedAtAnyMomentLetsItsBoxAndSparkleGo) {
    // On a weaker device the sparkle would never be loaded, and the check that it is let go would
    // pass without testing anything.
    ASSERT_TRUE(DeviceU::IsHighDevice()) << "the sparkle shows on strong devices";
    // The two prefabs watched: the box itself and the effect at its landing. They are named by
    // their load paths because the cache is asked by path.
    const std::vector<std::string> paths = {
        ResU::GetLoadAssetPath<Template>(std::string(RewardBoxOpenItem::kBoxFolder) + "CardBox1"),
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit")};
    // From a close as soon as the window is found, through one frame and a part of a second, to a
    // box that has long landed. One game serves all five, so a path kept by one round would still
    // be there in the next.
    for (const float closeAfter : {0.0f, 1.0f / 60, 0.1f, 0.3f, 1.5f}) {
        const RewardConfigSet rewards = RewardConfigSet::ParseStr("2_50|11_1");
        UIMgr::Instance()->ShowAlert<OpenRewardBoxWithCardPackAlert>(
            OpenRewardBoxWithCardPackAlert::kKey, Unowned([rewards](Ref<OpenRewardBoxWithCardPackAlert> window) {
                window->Init(rewards, "CardBox1", Vec3(0), false);
            }),
            {.openAnimation = 0, .showBlackBgType = 1});
        const Ref<OpenRewardBoxWithCardPackAlert> window =
            driver.WaitForWindow("OpenRewardBoxWithCardPackAlert").As<OpenRewardBoxWithCardPackAlert>();
        if (closeAfter > 0) driver.Wait(closeAfter);
        // Closed from the code and not by taps, since a player's taps would carry the show to its
        // end first.
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("OpenRewardBoxWithCardPackAlert");
        driver.Wait(6); // a path let go is released five seconds on
        for (const std::string& path : paths)
            EXPECT_FALSE(ResU::IsCached(path)) << path << " closed " << closeAfter << " s in";
    }
}

// Back at any moment of a bought box, pressed twice as an impatient player does, leaves the game in the player's
// hands: the box and its packs play on to their end where the player taps them, and then nothing dims the album and
// its tab bar takes taps. The box window opens on the backdrop the exchange kept; it never closes without it.
TEST_F(CardBoxes, BackAtAnyMomentOfABoughtBoxLeavesTheGameTappable) {
    // With both guides done, no tutorial step comes up to claim the taps this test makes.
    PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
    PlayerData::CompleteConfigGuide(CardMgr::kGuideAlbum);
    // From the exchange's tap: the window's close, the box's flight and landing, its opening, the hand-over.
    const std::vector<float> moments{0, 1.0f / 60, 0.2f, 0.5f, 1.2f, -1, -2, -3};
    for (const float moment : moments) {
        // Set anew each time, as every round buys a box and pays for it.
        SetStars(5000);
        driver.Tap("CardTab/Hit");
        driver.Tap("CardAlert/StarBoxes", 5);
        const Ref<CardExchangeRewardBoxAlert> window =
            driver.WaitForWindow("CardExchangeRewardBoxAlert").As<CardExchangeRewardBoxAlert>();
        driver.Wait(1);
        driver.Tap(window->_exchangeItems.front()->_exchangeBtn->node);
        if (moment >= 0) {
            driver.Wait(moment);
        } else {
            driver.Wait(1.5f);
            // -1: just after the tap that opens the box; -2: once it has opened; -3: in the hand-over to the packs.
            driver.Tap("OpenRewardBoxWithCardPackAlert/_bgBtn");
            // The comparisons add up: -1 stops right after the first tap, -2 waits 1.5 s more, and
            // -3 does both and then taps again and waits 0.1 s.
            if (moment <= -2) driver.Wait(1.5f);
            if (moment <= -3) {
                driver.Tap("OpenRewardBoxWithCardPackAlert/_bgBtn");
                driver.Wait(0.1f);
            }
        }
        const std::string when = Format("Back at {0}", moment);
        // Two presses two frames apart, so the second arrives while the game is still answering
        // the first.
        driver.PressBack();
        driver.Step(2);
        driver.PressBack();
        driver.Wait(1);
        // Asserts instead of expecting, because with nothing to tap the rest of the round would
        // only fail over and over. The description of the screen shows what was left.
        ASSERT_FALSE(driver.ReachableControls().empty()) << when << ": nothing takes a tap\n" << driver.Describe();
        TapThrough();
        // A Back that reached home asks whether to leave the game, as at home it does; Back again stays.
        if (driver.Window("LeaveGameAlert")) {
            // Only the question is closed here. Left open, it would cover the tab bar and fail the
            // check below for a reason that is not the box's.
            driver.PressBack();
            driver.WaitForWindowToClose("LeaveGameAlert");
        }
        driver.Wait(2);
        // A backdrop that outlives its window would dim the album for good; the two seconds before
        // this let a closing one fade.
        EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << when << ": the screen stays dimmed";
        const Ref<Node> tab = driver.Find("CardTab/Hit");
        EXPECT_TRUE(tab && driver.ReachablePoint(tab)) << when << ": the tab bar takes no tap\n" << driver.Describe();
        // Home, whichever tab Back left the player on.
        const Ref<Node> home = driver.Find("HomeTab/Hit");
        // Taps home only when it can be reached; the next round starts from the tab bar, whichever
        // tab this one ended on.
        if (home && driver.ReachablePoint(home)) driver.Tap(home);
        driver.Wait(1);
    }
}
