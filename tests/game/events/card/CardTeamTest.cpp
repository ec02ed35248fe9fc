// Cards between team mates, on the album's side: the daily counters, reading a gift, and applying gifts.
#include "CardAlbumFixture.h"

#include "engine/core/Format.h"

using namespace CardAlbumFixture;

TEST_F(CardAlbum, GiftsRefillAtEightUtcAndOnlySpareOrdinaryCardsOfTheSeasonCanBeGiven) {
    TimeU::TravelTo(Utc(2026, 3, 2, 7, 58));
    StartSeason();
    // The album gets two copies of 1011 and of the special 1031 but one of 1012, so 1031 is
    // refused below for its kind and not for want of a spare copy.
    Hold({1011, 1011, 1012, 1031, 1031});
    EXPECT_TRUE(Cards().CanSendCard(1011));
    EXPECT_FALSE(Cards().CanSendCard(1012)) << "the last copy stays";
    EXPECT_FALSE(Cards().CanSendCard(1031)) << "a special card is never given, whatever asks";
    EXPECT_FALSE(Cards().CanSendCard(2011)) << "nor a card of another season";
    // These calls name no card, so when 1011 is refused at 07:59 the spent counter is the reason
    // and not the copies held.
    Cards().ConsumeSendTimes();
    Cards().ConsumeSendTimes();
    Cards().ConsumeSendTimes();
    TimeU::TravelTo(Utc(2026, 3, 2, 7, 59));
    EXPECT_EQ(Cards().GetDailyRemainSendTimes(), 0);
    EXPECT_FALSE(Cards().CanSendCard(1011));
    // Only two minutes have passed since the gifts at 07:58, so the refill comes from crossing the
    // hour and not from a wait of 24 hours.
    TimeU::TravelTo(Utc(2026, 3, 2, 8, 0));
    EXPECT_EQ(Cards().GetDailyRemainSendTimes(), 3) << "the day turns at 08:00 UTC";
}

// A day's gifts are given out once: a clock turned back to a day that gave them, or forward to it again, gives none.
TEST_F(CardAlbum, AClockTurnedBackOrForwardAgainGivesADaysGiftsOnce) {
    TimeU::TravelTo(Utc(2026, 3, 2, 12, 0));
    StartSeason();
    for (int gift = 0; gift < 3; ++gift) Cards().ConsumeSendTimes();
    TimeU::TravelTo(Utc(2026, 3, 3, 12, 0));
    for (int gift = 0; gift < 3; ++gift) Cards().ConsumeSendTimes();
    // One move of the clock and the gifts that must be left after it.
    struct Step {
        const char* what;
        int64_t now;
        int left;
    };
    // The order matters: each step starts from the record the step before it left, with the gifts
    // of 2 and 3 March both spent. The last step lands exactly on 08:00, the first moment of 4
    // March's card day.
    const Step steps[] = {
        {"back a day", Utc(2026, 3, 2, 12, 0), 0},
        {"forward to the day again", Utc(2026, 3, 3, 12, 5), 0},
        {"the honest next day", Utc(2026, 3, 4, 8, 0), 3},
    };
    for (const Step& step : steps) {
        TimeU::TravelTo(step.now);
        EXPECT_EQ(Cards().GetDailyRemainSendTimes(), step.left) << step.what;
    }
    // A clock wrong for a launch costs the next true day nothing, though the gifts' stamp starts again from it.
    TimeU::TravelTo(Utc(2026, 3, 20, 12, 0));
    for (int gift = 0; gift < 3; ++gift) Cards().ConsumeSendTimes();
    TimeU::TravelTo(Utc(2026, 3, 5, 12, 0));
    // No launch runs here, so the test writes the stamp by hand. A stamp of today with no gifts
    // left reads as 0 elsewhere in these tests; here the same pair must read as 3, so the count
    // has to rest on more than the stamp and the remainder.
    Record().LastSendCardTimeStamp = Utc(2026, 3, 5, 12, 0); // as the launch starts a wait that lies ahead again
    EXPECT_EQ(Cards().GetDailyRemainSendTimes(), 3) << "the true day's gifts";
}

TEST_F(CardAlbum, ARequestAllowanceAboveOneHoldsForADay) {
    // Set before the season starts, so that whatever the start fills in already sees an allowance
    // of two.
    SetParameter("CardDailyRequestTimes", "2");
    StartSeason();
    EXPECT_TRUE(Cards().CanRequestCard());
    Cards().ConsumeRequestTimes();
    // One hour in milliseconds, far short of the day's wait.
    TimeU::Travel(3'600'000);
    EXPECT_TRUE(Cards().CanRequestCard());
    EXPECT_EQ(Record().RemainRequestCardCount, 1) << "a look while one is left does not refill";
    Cards().ConsumeRequestTimes();
    EXPECT_FALSE(Cards().CanRequestCard());
    // Requests wait a full 24 hours, 86,400,000 ms, from this stamp, where gifts turn at a fixed
    // hour. The two jumps below land one millisecond before the end of the wait and on it.
    const int64_t last = Record().LastRequestCardTimeStamp;
    EXPECT_EQ(Cards().GetNextRequestTime(), last + 86'400'000);
    TimeU::TravelTo(last + 86'400'000 - 1);
    EXPECT_FALSE(Cards().CanRequestCard());
    TimeU::TravelTo(last + 86'400'000);
    // Asking is more than a read: the look refills the count once the wait is over, so the record
    // is checked after it.
    EXPECT_TRUE(Cards().CanRequestCard());
    EXPECT_EQ(Record().RemainRequestCardCount, 2);
}

TEST_F(CardAlbum, AGiftIsReadOnlyAsAnOrdinaryCardOfThisSeasonWithKnownPictures) {
    StartSeason();
    struct Case {
        const char* gift;
        bool taken;
        int card = 0;
        const char* name = "";
    };
    // A gift is split at underscores: two picture numbers, the card, the period, then the giver's
    // name. The name keeps its own underscores, so "2_1_1011_5_Ab_Cd" gives card 1011, period 5
    // and the name "Ab_Cd".
    const Case cases[] = {
        {"2_1_1011_5_Ab_Cd", true, 1011, "Ab_Cd"},
        {"2_1_1011_5", true, 1011, ""},
        {"2_1_1011_6_Ab", false},  // another period
        {"2_1_0_5_Ab", false},     // no card
        {"2_1_1011", false},       // three pieces
        {"2_x_1011_5_Ab", false},  // not a number
        {"2_1_1031_5_Ab", false},  // a special card
        {"2_1_2011_5_Ab", false},  // a card of another season
        {"2_1_99999_5_Ab", false}, // no such card
        {"null", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each case, so an id or a name left by an earlier gift cannot pass for
        // this one's.
        std::vector<int> ids;
        ReceiveCardData data;
        EXPECT_EQ(Cards().TryBuildReceiveCardDataFromFirebaseStr(c.gift, ids, data), c.taken) << c.gift;
        if (!c.taken) continue;
        EXPECT_EQ(data.CardId, c.card);
        EXPECT_EQ(data.NameStr, c.name);
        EXPECT_EQ(ids, std::vector<int>{c.card});
    }
    std::vector<int> ids;
    ReceiveCardData data;
    // Unknown pictures do not refuse the gift; they fall back to 0 and the card still arrives.
    ASSERT_TRUE(Cards().TryBuildReceiveCardDataFromFirebaseStr("987654_123456_1012_5_Mallory", ids, data));
    EXPECT_EQ(data.HeadId, 0) << "an avatar the game does not know shows as the plain one";
    EXPECT_EQ(data.BorderId, 0);
}

TEST_F(CardAlbum, PendingGiftsApplySixAtATimeOldestFirstAndShowARepeatOnceAsNew) {
    StartSeason();
    std::vector<std::string> gifts;
    // The first six are 1011 twice, 1012, 1013, 1021 and 1022, which fill decks 101 and 102. Both
    // copies of 1032 and the third 1011 are left for later.
    for (const int card : {1011, 1011, 1012, 1013, 1021, 1022, 1032, 1032, 1011})
        gifts.push_back(Format("0_0_{0}_5_Tom", card));
    Cards().OnReceiveCard(gifts);
    EXPECT_EQ(Saved().ReceiveCardDatas.size(), 9u);
    const int coins = PlayerData::GoldCoin();
    const std::vector<ReceiveCardData> first = Cards().ApplyPendingReceiveCards(6);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_TRUE(first[0].IsNew);
    EXPECT_FALSE(first[1].IsNew) << "the same card again in one batch";
    // Two and not three: the third 1011 is the ninth gift and still waits in the save.
    EXPECT_EQ(Cards().GetCollectCardCount(1011), 2);
    EXPECT_EQ(Saved().ReceiveCardDatas.size(), 3u) << "the rest stay for the next window";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "both decks that the gifts completed paid";
    EXPECT_EQ(Cards().CachedCompleteDeckIds(), (std::vector<int>{101, 102}));
    EXPECT_TRUE(Cards().IsCardShowInOpen(1013));

    // A new period forgets the gifts of the old one.
    Record().PeriodId = 6;
    EXPECT_TRUE(Cards().ApplyPendingReceiveCards(6).empty());
    EXPECT_TRUE(Saved().ReceiveCardDatas.empty());
}
