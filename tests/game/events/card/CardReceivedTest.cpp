// Gifts from team mates in the running game: the home screen's idle check opens them six at a time, they are in the
// album and off the pending list before the window shows, and the rest open next.
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "game/events/card/CardDetailAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/ReceiveCardAlert.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/windows/UIMgr.h"
#include "tests/game/events/card/CardAlbumAtHome.h"

#include <gtest/gtest.h>

namespace {

// Drives the real home screen through gifts handed straight to the card manager, with no server
// involved. Each test feeds gift texts or cards in, lets the driver step the game until a window
// stands, then compares the window with the saved record. The record and the manager are shared
// with the running game, so the album must be open before a test reads cards or the period from
// them.
class CardGiftsWindow : public testing::Test {
protected:
    CardGiftsWindow() : driver(CardAlbumAtHome::Start()) {}

    void SetUp() override { CardAlbumAtHome::Open(driver); }

    // Reads the stored text, not the live record, so a check here proves that the save was
    // written. A missing or unreadable save also gives an empty record, so an empty list means
    // something only after a filled one was seen.
    static PlayerCardData SavedGifts() {
        return Json::Read<PlayerCardData>(Prefs::GetString("kPlayerCardData", "{}")).value_or(PlayerCardData{});
    }

    Driver driver;
};

}

TEST_F(CardGiftsWindow, GiftsOpenSixAtATimeAreSavedBeforeTheyShowAndTheRestFollow) {
    CardMgr& cards = *CardMgr::Instance();
    const int period = PlayerData::GetPlayerCardData().PeriodId;
    const std::vector<const CardVo*> album = cards.GetCards();
    std::vector<std::string> gifts;
    // Eight gifts, with the first card twice: the first six are cards 0, 0, 1, 2, 3 and 4, which
    // leaves 5 and 6 for the second window. The album needs at least seven cards.
    for (const int i : {0, 0, 1, 2, 3, 4, 5, 6})
        gifts.push_back(Format("1_0_{0}_{1}_Tom", album[size_t(i)]->Id, period));
    cards.OnReceiveCard(gifts);
    ASSERT_EQ(SavedGifts().ReceiveCardDatas.size(), 8u);

    cards.ShowReceiveCard();
    // A second call before the window stands must not take another six; the two still pending
    // below would be gone.
    cards.ShowReceiveCard();
    const Ref<ReceiveCardAlert> first = driver.WaitForWindow("ReceiveCardAlert").As<ReceiveCardAlert>();
    driver.Step();
    // Stopped now, the six shown are in the album and no longer pending; two wait.
    EXPECT_EQ(first->CardCount(), 6);
    EXPECT_EQ(SavedGifts().ReceiveCardDatas.size(), 2u);
    EXPECT_EQ(SavedGifts().CardDataMap.at(album[0]->Id).Count, 2);
    // Asked again while the window is open, the two waiting gifts must stay for the next one.
    cards.ShowReceiveCard();
    driver.Wait(3);
    driver.Tap("ReceiveCardAlert/_bgBtn");
    driver.WaitForWindowToClose("ReceiveCardAlert", 10);

    cards.ShowReceiveCard();
    const Ref<ReceiveCardAlert> second = driver.WaitForWindow("ReceiveCardAlert").As<ReceiveCardAlert>();
    EXPECT_EQ(second->CardCount(), 2);
    driver.Step();
    EXPECT_TRUE(SavedGifts().ReceiveCardDatas.empty());
    driver.Wait(3);
    driver.Tap("ReceiveCardAlert/_bgBtn");
    driver.WaitForWindowToClose("ReceiveCardAlert", 10);
    cards.ShowReceiveCard();
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("ReceiveCardAlert")) << "nothing left to show";
}

TEST_F(CardGiftsWindow, AGiftWhenTheTeamCannotBeReadSaysSoRatherThanOfferingToJoinATeam) {
    CardMgr& cards = *CardMgr::Instance();
    const int cardId = cards.GetCards().front()->Id;
    cards.CollectOneCard(cardId);
    cards.CollectOneCard(cardId);
    PlayerData::GetTeamData().TeamId = 77;
    // The connection goes before the window opens, so the tap on give meets a team that is set but
    // cannot be read.
    driver.SetOnline(false);
    UIMgr::Instance()->ShowAlert<CardDetailAlert>(
        CardDetailAlert::kKey, Unowned([cardId](Ref<CardDetailAlert> detail) { detail->Init(cardId, false); }),
        {.showBlackBgType = 1});
    const Ref<CardDetailAlert> detail = driver.WaitForWindow("CardDetailAlert").As<CardDetailAlert>();
    ASSERT_TRUE(detail->_sendGreenBtnBg->ActiveSelf()) << "two copies and gifts left: the give button is green";
    driver.Tap("CardDetailAlert/_sendBtn");
    driver.WaitUntil("the tip", [this] { return driver.Shows("Please check your connection and try again."); }, 30);
    EXPECT_FALSE(driver.Window("SendCardJoinAlert"));
    EXPECT_TRUE(driver.Window("CardDetailAlert")) << "the player may try again";
    // A give that failed costs no copy.
    EXPECT_EQ(cards.GetCollectCardCount(cardId), 2);
}

// The giver's name is what another player's game wrote: it shows as written, never read for tags.
TEST_F(CardGiftsWindow, AGiversNameShowsAsWrittenWithItsTagsAsText) {
    CardMgr& cards = *CardMgr::Instance();
    // The name holds no underscore, because underscores part the fields of a gift.
    const std::string name = "<b>Mo</b>";
    cards.OnReceiveCard(
        {Format("1_0_{0}_{1}_{2}", cards.GetCards().front()->Id, PlayerData::GetPlayerCardData().PeriodId, name)});
    cards.ShowReceiveCard();
    driver.WaitForWindow("ReceiveCardAlert");
    driver.Wait(1);
    const Ref<Label> label = driver.Find("ReceiveCardAlert/From/Name")->GetComponent<Label>();
    ASSERT_TRUE(label);
    // The text alone would not tell whether its tags are interpreted, so the flag is checked as
    // well.
    EXPECT_FALSE(label->IsRichText());
    EXPECT_EQ(label->Text(), name);
}
