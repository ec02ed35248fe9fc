// Asking the team for a card and giving one: the decks the request window lists, picking a card, the mates a card
// can go to, and the chat's bubble of a request.
#include "CardAlbumFixture.h"

#include "engine/core/DateTime.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/RequestCardWithSelectionAlert.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/events/card/SimpleCardItem.h"
#include "game/events/card/TeamChatCardItem.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

using namespace CardAlbumFixture;

// The order is checked on the list itself, with no window open. Each call replaces what the vector
// held before, so one vector serves all four looks.
TEST_F(CardAlbum, TheRequestWindowListsDecksLackingOrdinaryCardsFullestFirstThenFewestMissingThenById) {
    StartSeason();
    std::vector<int> decks;
    RequestCardWithSelectionAlert::CollectShowDeckIds(decks);
    // Deck 103 lacks one ordinary card, 102 lacks two and 101 three, so the ids come out in
    // falling order.
    EXPECT_EQ(decks, (std::vector<int>{103, 102, 101})) << "none held: the fewest missing first";
    // Hold adds to the album and does not replace it: each list below counts the cards of the
    // earlier calls too.
    Hold({1031, 1021});
    RequestCardWithSelectionAlert::CollectShowDeckIds(decks);
    EXPECT_EQ(decks, (std::vector<int>{102, 103, 101})) << "one held and one missing each: the lower id first";
    Hold({1011, 1012});
    RequestCardWithSelectionAlert::CollectShowDeckIds(decks);
    EXPECT_EQ(decks, (std::vector<int>{101, 102, 103})) << "the fullest first";
    // Cards 1011 and 1012 are held, which leaves 1013 as the one card to ask for.
    EXPECT_EQ(RequestCardWithSelectionAlert::GetRequestShowCardCountForDeck(101), 1);
    Hold({1032});
    RequestCardWithSelectionAlert::CollectShowDeckIds(decks);
    EXPECT_EQ(decks, (std::vector<int>{101, 102})) << "a deck that lacks only its special card is not listed";
}

namespace {

// Runs the whole game through the driver, for the tests that need real windows, taps and typing.
class CardTeamWindows : public testing::Test {
protected:
    // The clock is fixed because the season, and with it the cards and decks, is worked out from
    // the date.
    CardTeamWindows() : driver({.now = DateTime(2026, 3, 2, 12).Stamp()}) {}

    // The game is launched before the card manager is touched. The season's period is then marked
    // as downloaded and the start notice as seen, so that the album is ready and the notice is not
    // still due when a test opens its own window.
    void SetUp() override {
        driver.LaunchToHome(25);
        CardMgr& cards = *CardMgr::Instance();
        cards.Init();
        cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
        cards.InitPlayerData();
        PlayerData::GetPlayerCardData().IsNotifyStart = true;
        PlayerData::GetPlayerCardData().SaveData();
    }

    // Fills in the id and the name alone; the other fields keep their defaults.
    static TeamMemberData Mate(std::string id, std::string name) {
        TeamMemberData mate;
        mate.id = std::move(id);
        mate.name = std::move(name);
        return mate;
    }

    static std::vector<std::string> Names(const std::vector<TeamMemberData>& mates) {
        std::vector<std::string> names;
        for (const TeamMemberData& mate : mates) names.push_back(mate.name);
        return names;
    }

    Driver driver;
};

}

TEST_F(CardTeamWindows, APickedCardIsAskedForOnceAndPickingItAgainClearsThePick) {
    CardMgr& cards = *CardMgr::Instance();
    // Two cards of deck 1001 are collected so that it is the fullest deck and leads the list.
    for (int card = 10011; card <= 10012; ++card) cards.CollectOneCard(card);
    // Left without a value until the observer is called, which tells "never asked" from a request
    // for some card.
    std::optional<int> asked;
    // Kept in a variable because the same callback is needed again to remove the observer. It
    // writes to a local of this test, so it must not stay registered after the test ends.
    const Callback<int> listener = Unowned([&asked](int cardId) { asked = cardId; });
    ObserverMgr::addObserver("Team_Card_Request", listener);
    UIMgr::Instance()->ShowAlert(cards.GetRequestCardWithSelectionAlertPath());
    const Ref<RequestCardWithSelectionAlert> window =
        driver.WaitForWindow("RequestCardWithSelectionAlert").As<RequestCardWithSelectionAlert>();
    driver.Wait(0.5f);
    ASSERT_FALSE(window->ShowDeckIds().empty());
    const int first = window->ShowDeckIds().front();
    EXPECT_EQ(first, 1001) << "the deck the player has begun comes first";
    // Three faces stand in a line, so seven cards need lines of 3, 3 and 1: 3 × 400 + 180 = 1380
    // high.
    EXPECT_EQ(window->GetItemSize(0), Vec2(865, 400 * 3 + 180)) << "seven missing cards take three lines";

    std::vector<Ref<RequestCardItem>> faces;
    // A line can hold faces that carry no card; they are left out so that the indexes below mean
    // real cards.
    for (const Ref<RequestCardItem>& face : window->node->GetComponentsInChildren<RequestCardItem>())
        if (face->CardId() > 0) faces.push_back(face);
    ASSERT_GE(faces.size(), 2u);
    // The second face is picked so that the first can show what happens to the cards not chosen.
    driver.Tap(faces[1]->node);
    EXPECT_EQ(window->selectedCardId(), faces[1]->CardId());
    EXPECT_TRUE(faces[1]->IsChecked());
    EXPECT_TRUE(faces[0]->IsGrayed());
    EXPECT_TRUE(window->_requestGreenBg->ActiveSelf());

    driver.Tap(faces[1]->node);
    EXPECT_EQ(window->selectedCardId(), 0) << "the same card again clears the pick";
    EXPECT_FALSE(faces[1]->IsChecked());
    EXPECT_FALSE(faces[0]->IsGrayed());
    EXPECT_TRUE(window->_requestGrayBg->ActiveSelf());

    // The button still takes the tap with nothing picked, but it must neither notify the team nor
    // close the window.
    driver.Tap(window->_requestBtn->node);
    EXPECT_FALSE(asked) << "nothing picked, nothing asked";
    EXPECT_TRUE(driver.Window("RequestCardWithSelectionAlert"));
    // Read before the request is sent, since sending it closes the window that owns the face.
    const int wanted = faces[0]->CardId();
    driver.Tap(faces[0]->node);
    driver.Tap(window->_requestBtn->node);
    EXPECT_EQ(asked, wanted);
    EXPECT_FALSE(driver.Window("RequestCardWithSelectionAlert")) << "the request closes the window";
    ObserverMgr::RemoveObserver("Team_Card_Request", listener);
}

TEST_F(CardTeamWindows, TheMateListLeavesThePlayerOutAndSearchesNamesLiterallyWithoutCase) {
    // Set before the list is built: the player's own entry below carries this old id, and the list
    // must know it as the player.
    PlayerData::SetOldAccountId("old-me");
    const std::vector<TeamMemberData> mates = {Mate("anna", "Anna"),  Mate(PlayerData::GetAccountOldId_DB(), "Me"),
                                               Mate("dan", "DANIEL"), Mate("nina", "Nina"),
                                               Mate("dot", "a.n[x]"), Mate("ru", "Анна"),
                                               Mate("fr", "Émile")};
    // The callback holds the mates by reference, so the vector has to outlive the window's
    // opening.
    UIMgr::Instance()->ShowAlert<SendCardAlert>(
        SendCardAlert::kKey, Unowned([&mates](Ref<SendCardAlert> list) { list->Init(10011, mates); }));
    const Ref<SendCardAlert> window = driver.WaitForWindow("SendCardAlert").As<SendCardAlert>();
    EXPECT_EQ(Names(window->Shown()), (std::vector<std::string>{"Anna", "DANIEL", "Nina", "a.n[x]", "Анна", "Émile"}))
        << "the player's entry goes, even under the old account";
    // The first search goes through focus and typing as a player's would; the later ones set the
    // text directly.
    driver.Tap(window->_inputField->node);
    driver.Type("an");
    // "an" is found inside "DANIEL" but not in "Nina", and the Cyrillic "Анна" does not match
    // Latin letters.
    EXPECT_EQ(Names(window->Shown()), (std::vector<std::string>{"Anna", "DANIEL"}));
    // Read as a regular expression this would be an unclosed bracket; as plain text it is found in
    // "a.n[x]" alone.
    window->_inputField->SetText(".n[");
    EXPECT_EQ(Names(window->Shown()), (std::vector<std::string>{"a.n[x]"})) << "no pattern is read into the text";
    // Case goes in every script.
    window->_inputField->SetText("анн");
    EXPECT_EQ(Names(window->Shown()), (std::vector<std::string>{"Анна"}));
    window->_inputField->SetText("émi");
    EXPECT_EQ(Names(window->Shown()), (std::vector<std::string>{"Émile"}));
    window->_inputField->SetText("zz");
    EXPECT_TRUE(window->Shown().empty());
    driver.Tap(window->_clearSearchBtn->node);
    // All seven mates less the player, in place of the empty result just before.
    EXPECT_EQ(window->Shown().size(), 6u);
}

TEST_F(CardTeamWindows, AMatesBubbleCountsTodaysGiftsOutOfThreeAndNamesAnUnnamedMatePlayer) {
    CardMgr& cards = *CardMgr::Instance();
    // One of the day's three gifts is spent, which the bubble must show as "2/3".
    cards.ConsumeSendTimes();
    bool opened = false;
    Ref<TeamChatCardItem> bubble;
    ResU::Instantiate(cards.GetTeamChatCardItemPath(false), UIMgr::Instance()->node,
                      Unowned([&](const std::string&, Ref<Node> made) {
                          // Set apart from the bubble so that a failed load also ends the wait and
                          // then fails at the check for the bubble, not by running out of time.
                          opened = true;
                          bubble = made ? made->GetComponent<TeamChatCardItem>() : nullptr;
                      }));
    // The callback writes to locals of this test, so nothing goes on until it has run.
    driver.WaitUntil("the bubble", [&] { return opened; });
    ASSERT_TRUE(bubble);
    int gives = 0;
    CardRequest request("mate", 10011);
    bubble->Init(request, "", false, Unowned([&gives] { ++gives; }));
    EXPECT_NE(bubble->_titleTxt->Text().find("Player"), std::string::npos);
    // With rich text off, tags inside a mate's name are drawn as letters and cannot restyle the
    // title.
    EXPECT_FALSE(bubble->_titleTxt->IsRichText());
    EXPECT_EQ(bubble->_descTxt->TextStr(), "2/3");
    // The same bubble is filled a second time with a callback that raises the same counter; had
    // the first one stayed hooked, a single click would count two.
    bubble->Init(request, "<b>Cy</b>", false, Unowned([&gives] { ++gives; }));
    EXPECT_NE(bubble->_titleTxt->Text().find("<b>Cy</b>"), std::string::npos) << "a name is shown as it was written";
    bubble->SendBtn()->onClick();
    EXPECT_EQ(gives, 1) << "hooked once, however often it was filled";
}
