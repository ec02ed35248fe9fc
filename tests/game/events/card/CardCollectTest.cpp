// What a card brings: stars for duplicates, a deck's reward with its last card, the set's reward owed, rounds.
#include "CardAlbumFixture.h"

#include "engine/core/Lists.h"

using namespace CardAlbumFixture;

// Two copies of one card put two in its count but leave the number of cards collected at one.
// Coins stay put because deck 101 still lacks 1011 and 1012.
TEST_F(CardAlbum, ADuplicateAddsItsStarsAndPaysNoDeck) {
    StartSeason();
    const int coins = PlayerData::GoldCoin();
    Hold({1013, 1013});
    EXPECT_EQ(Cards().GetCollectCardCount(1013), 2);
    EXPECT_EQ(Saved().StarCount, 6);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Cards().GetCurCollectCardCount(), 1);
}

TEST_F(CardAlbum, ADecksLastCardPaysAtOnceInTheSameSaveFirstStageThenSecond) {
    StartSeason();
    const int coins = PlayerData::GoldCoin();
    // The deck is filled in two calls so the coins can be checked between them: after two of three
    // cards nothing may be paid.
    Hold({1011, 1012});
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "two of three pay nothing";
    Hold({1013});
    // Killed now, the save has both the card and the deck's coins.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_TRUE(Saved().CardDataMap.contains(1013));
    EXPECT_EQ(Saved().TotalCompleteDeckCount, 1);
    EXPECT_TRUE(Cards().IsDeckCompleted(101));
    // A further copy of a card in a complete deck must not run the payment again, so the total
    // stays at the first 100.
    Hold({1013});
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "a complete deck pays once";

    // Settling closes the round and empties the album, so completing deck 102 now belongs to round
    // two: its 70 on top of the earlier 100 makes 170.
    Cards().SettleOneCollect();
    Hold({1021, 1022});
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 170) << "the second round pays the second stage";
}

TEST_F(CardAlbum, TheSetsLastCardRecordsTheBigRewardOnceAndARoundKeepsTheStars) {
    StartSeason();
    // Six of the seven cards complete decks 101 and 102 but leave deck 103 short of 1032, so the
    // set's reward must not be owed yet.
    Hold({1011, 1012, 1013, 1021, 1022, 1031});
    EXPECT_FALSE(Cards().HaveBigRewardClaim());
    Hold({1032});
    ASSERT_TRUE(Saved().ReissueData);
    EXPECT_EQ(Saved().ReissueData->PeriodId, 5);
    EXPECT_EQ(Saved().ReissueData->BigRewardBadgeId, 3001);
    EXPECT_EQ(Saved().ReissueData->BigRewardConfigSet.ToStr(), "2_1000|62_2");
    // 77 is a marker written into the live record. If another copy of the last card recorded the
    // reward afresh, 3001 would replace it.
    Record().ReissueData->BigRewardBadgeId = 77;
    Hold({1032});
    EXPECT_EQ(Record().ReissueData->BigRewardBadgeId, 77) << "while owed, nothing new is recorded";

    const int stars = Record().StarCount;
    // The badge is collected twice before the round is settled, and must still be listed once.
    Cards().CollectCurBadge();
    Cards().CollectCurBadge();
    Cards().SettleOneCollect();
    const PlayerCardData saved = Saved();
    EXPECT_EQ(saved.BadgeIdList, std::vector<int>{3001});
    EXPECT_EQ(saved.CollectTimes, 1);
    EXPECT_EQ(saved.TotalCompleteSetCount, 1);
    EXPECT_TRUE(saved.CardDataMap.empty());
    EXPECT_FALSE(saved.ReissueData);
    EXPECT_EQ(saved.StarCount, stars);
    EXPECT_EQ(Cards().GetCardSetVo()->Id, 12);
    // A badge id of 0 adds nothing to the list.
    Cards().CollectBadge(0);
    EXPECT_EQ(Record().BadgeIdList.size(), 1u);
}

TEST_F(CardAlbum, BatchesTellWhichDecksTheyCompleteInAscendingOrder) {
    StartSeason();
    Hold({1011});
    const auto rows = [](std::initializer_list<int> ids) {
        std::vector<const CardVo*> cards;
        for (const int id : ids) cards.push_back(CardCFG::getVo(id));
        return cards;
    };
    // With 1011 held, 1012 and 1013 finish deck 101, while 1021 alone leaves deck 102 short of
    // 1022.
    EXPECT_EQ(Cards().GetCompleteDeckIdsThisTime(rows({1012, 1013, 1021})), std::vector<int>{101});
    // The ids name deck 103's cards first, yet the answer comes in ascending order. These
    // questions collect nothing: deck 101 still lacks 1012 and 1013 afterwards.
    EXPECT_EQ(Cards().GetCompleteDeckIdsThisTime(std::vector<int>{1031, 1032, 1022, 1021}),
              (std::vector<int>{102, 103}));
    EXPECT_EQ(Cards().GetCompleteDeckIdThisTime(1012), 0) << "two still missing";
    Hold({1012});
    EXPECT_EQ(Cards().GetCompleteDeckIdThisTime(1013), 101);

    // A card comes back when it is the single one the deck lacks. Deck 102 lacks two and deck 999
    // is unknown, so both give null.
    EXPECT_EQ(Cards().GetLastNewCardInDeck(101, nullptr)->Id, 1013);
    EXPECT_EQ(Cards().GetLastNewCardInDeck(102, nullptr), nullptr);
    // Excluded cards count as if they were held: setting 1021 aside leaves 1022 as deck 102's last
    // new card.
    const std::vector<const CardVo*> exclude = rows({1021});
    EXPECT_EQ(Cards().GetLastNewCardInDeck(102, &exclude)->Id, 1022);
    EXPECT_EQ(Cards().GetLastNewCardInDeck(999, nullptr), nullptr);
}

TEST_F(CardAlbum, TheLastCopyOfACardIsNeverRemoved) {
    StartSeason();
    Hold({1011, 1012, 1012, 1012});
    // Removing takes one copy at a time and stops at one: 1011 stays at one, and 1012 goes from
    // three to two.
    Cards().RemoveCard(1011);
    EXPECT_EQ(Cards().GetCollectCardCount(1011), 1);
    Cards().RemoveCard(1012);
    EXPECT_EQ(Saved().CardDataMap.at(1012).Count, 2);
}

TEST_F(CardAlbum, NewMarksCountTheDecksCardsNotYetSeenInTheDeck) {
    StartSeason();
    Hold({1011, 1012});
    EXPECT_EQ(Cards().GetNewCountInDeck(101), 2);
    // Marking 1011 as seen in its deck lowers the count from two to one. The mark on 1013 must not
    // create an entry for a card that is not held.
    Cards().SetCardShowInDeckAlert(1011, true);
    Cards().SetCardShowInOpen(1013, true); // not held: nothing
    EXPECT_EQ(Cards().GetNewCountInDeck(101), 1);
    EXPECT_TRUE(Saved().CardDataMap.at(1011).IsShowInDeckAlert);
    EXPECT_FALSE(Cards().IsCardShowInOpen(1013));
    EXPECT_EQ(Cards().GetNormalNotHaveCardCountInDeck(103), 1) << "the special card is not counted";
    EXPECT_TRUE(Cards().IsSpecialCard(1031));
    EXPECT_FALSE(Cards().IsSpecialCard(1032));
    EXPECT_FALSE(Cards().IsSpecialCard(4242));
}

TEST_F(CardAlbum, WithNothingCachedTheDeckNoticeGoesOnAtOnce) {
    int calls = 0;
    EXPECT_FALSE(Cards().CheckCompleteDeckNotify(Unowned([&calls] { ++calls; })));
    EXPECT_EQ(calls, 1);
}

TEST_F(CardAlbum, TheProfileTotalOfDecksIsRaisedToWhatTheAlbumShows) {
    StartSeason();
    // Decks 101 and 102 are complete in the current round, on top of the three sets recorded
    // below.
    Hold({1011, 1012, 1013, 1021, 1022});
    Record().TotalCompleteSetCount = 3;
    Record().TotalCompleteDeckCount = 40;
    Cards().CheckProfileCardData();
    EXPECT_EQ(Saved().TotalCompleteDeckCount, 47);
    // 50 is already above the 47 worked out before, so the check leaves it: it raises the total
    // and does not lower it.
    Record().TotalCompleteDeckCount = 50;
    Cards().CheckProfileCardData();
    EXPECT_EQ(Record().TotalCompleteDeckCount, 50);
}
