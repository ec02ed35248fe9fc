// Drawing a pack: the odds of its star levels, no repeats, the four-star guarantee and pity, the five-star special.
#include "CardAlbumFixture.h"

#include "engine/core/Lists.h"
#include "game/core/RandomU.h"

#include <map>

using namespace CardAlbumFixture;

namespace {

// Pack items are numbered from their level, so level 3 is item 63.
void GivePacks(int level, int count) { PlayerData::GetItemData().GetItemInfo(60 + level).AddItemCount(count); }

// Keeps the order of the pack and its repeats, since tests compare positions as well as contents.
std::vector<int> Ids(const std::vector<const CardVo*>& cards) {
    std::vector<int> ids;
    for (const CardVo* card : cards) ids.push_back(card->Id);
    return ids;
}

}

TEST(CardPackItems, LevelsAndItemsMapBothWays) {
    // Items 61 to 65 are packs, and 60 and 66 are the nearest ids on either side.
    EXPECT_FALSE(CardMgr::IsCardPack(60));
    EXPECT_FALSE(CardMgr::IsCardPack(66));
    EXPECT_TRUE(CardMgr::IsCardPack(63));
    // The two directions treat bad input differently: an item that is no pack gives level 1, while
    // a level outside 1 to 5 goes to the nearer end, 0 to item 61 and 9 to item 65.
    EXPECT_EQ(CardMgr::GetCardPackLevelByItemId(70), 1);
    EXPECT_EQ(CardMgr::GetCardPackLevelByItemId(64), 4);
    EXPECT_EQ(CardMgr::GetItemIdByCardPackLevel(0), 61);
    EXPECT_EQ(CardMgr::GetItemIdByCardPackLevel(9), 65);
    RewardConfigSet rewards;
    // Item 2 is no pack and is skipped. Two packs of item 62 still give a single 2, so a caller
    // who needs the number of packs must read the counts itself.
    rewards.rewardConfigList = {
        {.itemId = 62, .rewardCount = 2}, {.itemId = 2, .rewardCount = 100}, {.itemId = 65, .rewardCount = 1}};
    EXPECT_EQ(CardMgr::GetCardPacksInConfigSet(rewards), (std::vector<int>{2, 5}))
        << "an entry's count is not expanded";
}

TEST_F(CardAlbum, APackTakesItsItemAndDrawsWithoutRepeatsHighestFirst) {
    StartSeason();
    GivePacks(3, 1);
    // Opening takes the item and returns the cards, but leaves the album as it was. Collecting
    // them is the caller's step.
    const std::vector<const CardVo*> pack = Cards().OpenCardPackByLevel(3, false);
    EXPECT_EQ(Items(63), 0);
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(pack, std::greater<>(), &CardVo::Level));
    EXPECT_TRUE(Cards().GetNewCards(pack).size() == pack.size()) << "drawing does not collect";

    // Five one-star cards asked of a season with two: each repeats only after both are in.
    CardPackCFG::items.at("1").CardNum = 5;
    CardPackCFG::items.at("1").ProbabilityConfig = "1_100";
    // The pack table was edited after the season started, so the card data is reset before the
    // next draw.
    Cards().ResetAllDatas();
    for (int i = 0; i < 50; ++i) {
        // No item was given for these openings: the draw does not depend on holding one.
        const std::vector<int> ids = Ids(Cards().OpenCardPackByLevel(1, false));
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_NE(ids[0], ids[1]) << "the first two are the two cards of the level";
    }
}

TEST_F(CardAlbum, APackLevelTheSeasonDoesNotConfigureKeepsItsItem) {
    StartSeason();
    GivePacks(2, 1);
    // An empty result must not cost the player the pack. The start-up opening has to pass over the
    // same item too, or it would never finish.
    EXPECT_TRUE(Cards().OpenCardPackByLevel(2, false).empty());
    EXPECT_EQ(Items(62), 1);
    Cards().CheckCardPackReissue();
    EXPECT_EQ(Items(62), 1) << "nor does the start-up opening loop on it";
}

TEST_F(CardAlbum, TheOddsLeaveWhatTheyDoNotReachToOneStarAndNeverDrawPastAHundred) {
    StartSeason();
    CardPackCFG::items.at("1").CardNum = 1;
    // In the first odds 20 percent is left over and falls to one star. In the second, 80 and 20
    // already fill the hundred, so the three-star entry can never be reached.
    for (const char* odds : {"2_80", "2_80|1_20|3_40"}) {
        CardPackCFG::items.at("1").ProbabilityConfig = odds;
        Cards().ResetAllDatas();
        std::map<int, int> levels;
        for (int i = 0; i < 2000; ++i) ++levels[Cards().OpenCardPackByLevel(1, false).at(0)->Level];
        EXPECT_EQ(levels.count(3), 0u) << odds;
        // Over 2,000 draws at 80 percent the share has a standard deviation of about 0.009, so
        // 0.04 leaves more than four of them before chance fails the test.
        EXPECT_NEAR(levels[2] / 2000.0, 0.8, 0.04) << odds;
        EXPECT_NEAR(levels[1] / 2000.0, 0.2, 0.04) << odds;
    }
}

// The odds of a three-star pack measured over 10,000 openings of the shipped shape, card by card.
TEST_F(CardAlbum, TenThousandPacksMatchTheTablesOdds) {
    StartSeason();
    std::map<int, int> levels;
    constexpr int kPacks = 10'000;
    for (int i = 0; i < kPacks; ++i) {
        // One pack is given for each opening, so the item count must end at zero. Nothing drawn is
        // collected, so all openings start from the same album.
        GivePacks(3, 1);
        for (const CardVo* card : Cards().OpenCardPackByLevel(3, false)) ++levels[card->Level];
    }
    const double cards = kPacks * 3.0;
    // 10,000 packs of three make 30,000 cards. The shares should stray by about 0.003, and 0.015
    // is five times that.
    EXPECT_NEAR(levels[1] / cards, 0.40, 0.015);
    EXPECT_NEAR(levels[2] / cards, 0.30, 0.015);
    EXPECT_NEAR(levels[3] / cards, 0.30, 0.015);
    EXPECT_EQ(Items(63), 0);
    std::cout << "three-star pack, share of cards by stars: 1: " << levels[1] / cards << " 2: " << levels[2] / cards
              << " 3: " << levels[3] / cards << "\n";
}

TEST_F(CardAlbum, TheFirstPackStartsWithACardOfTheFirstDeckWhateverTheOdds) {
    StartSeason();
    CardPackCFG::items.at("1").CardNum = 2;
    CardPackCFG::items.at("1").ProbabilityConfig = "4_100"; // only 1022, of the second deck
    Cards().ResetAllDatas();
    for (int i = 0; i < 30; ++i) {
        // True marks the player's first pack. One of its two cards is then taken from deck 101,
        // though the odds alone would give 1022 for both.
        const std::vector<const CardVo*> pack = Cards().OpenCardPackByLevel(1, true);
        ASSERT_EQ(pack.size(), 2u);
        EXPECT_EQ(std::ranges::count(pack, 101, &CardVo::BelongDeckId), 1);
        EXPECT_TRUE(Lists::Contains(Ids(pack), 1022));
    }
    // Without the first-pack rule the level has a single card, so once it is in, the second draw
    // repeats it.
    EXPECT_EQ(Ids(Cards().OpenCardPackByLevel(1, false)), (std::vector<int>{1022, 1022}));
}

TEST_F(CardAlbum, AFourStarPackGuaranteesThreeStarsAndItsPityForcesANewCard) {
    StartSeason();
    for (int i = 0; i < 40; ++i) {
        const std::vector<const CardVo*> pack = Cards().OpenCardPackByLevel(4, false);
        ASSERT_FALSE(pack.empty());
        // Packs are sorted with the highest stars first, so checking the front card is enough.
        EXPECT_GE(pack.front()->Level, 3);
    }
    // Everything held but 1022: packs without it count up; from the third, the 50% step can force it.
    Hold({1011, 1012, 1013, 1021, 1031, 1032});
    Record().NoNewCardTimesIn4StarPack = 0;
    int forced = 0;
    for (int i = 0; i < 200; ++i) {
        // The counter is put back before each opening, so all 200 test the same step. A pack
        // without 1022 takes it from 2 to 3, and one with it clears it to 0.
        Record().NoNewCardTimesIn4StarPack = 2;
        const std::vector<int> ids = Ids(Cards().OpenCardPackByLevel(4, false));
        const bool gotNew = Lists::Contains(ids, 1022);
        forced += gotNew ? 1 : 0;
        EXPECT_EQ(Saved().NoNewCardTimesIn4StarPack, gotNew ? 0 : 3);
    }
    // Step 3 is 0% here, so only the plain draw of the four-star card brings it.
    const int plain = forced;
    forced = 0;
    for (int i = 0; i < 200; ++i) {
        // Four dry packs make this the fifth. 1022 is drawn but not collected, so it stays new for
        // all 200 openings.
        Record().NoNewCardTimesIn4StarPack = 4;
        forced += Lists::Contains(Ids(Cards().OpenCardPackByLevel(4, false)), 1022) ? 1 : 0;
    }
    EXPECT_EQ(forced, 200) << "from four dry packs the step-5 percent of 100 forces it";
    // If the plain draw brought 1022 every time as well, the 200 above would not show that
    // anything was forced.
    EXPECT_LT(plain, 200);
}

TEST_F(CardAlbum, AFiveStarPackCarriesTheSpecialCardWhileOneIsLeftThenALastDeckCard) {
    StartSeason();
    // The special card is drawn but not collected, so one is still left at each of the 20
    // openings.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Lists::Contains(Ids(Cards().OpenCardPackByLevel(5, false)), 1031));
    // Deck 101 now lacks 1013 and the other decks are full, which leaves one card that can
    // complete a deck.
    Hold({1031, 1032, 1011, 1012, 1021, 1022});
    // No special left and SpecialIn5Star is 100: the lowest card becomes the only missing card of a deck.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Lists::Contains(Ids(Cards().OpenCardPackByLevel(5, false)), 1013));
}

TEST_F(CardAlbum, PacksLeftInTheInventoryAreOpenedIntoTheAlbumAtTheNextStartOnce) {
    StartSeason();
    GivePacks(3, 2);
    // Two packs of three cards make six copies. They are summed over the entries because
    // duplicates share one entry.
    Cards().CheckCardPackReissue();
    EXPECT_EQ(Items(63), 0);
    int copies = 0;
    for (const auto& [id, card] : Saved().CardDataMap) {
        copies += card.Count;
        EXPECT_TRUE(card.IsShowInOpen);
    }
    EXPECT_EQ(copies, 6);
    Cards().CheckCardPackReissue();
    int again = 0;
    for (const auto& [id, card] : Saved().CardDataMap) again += card.Count;
    EXPECT_EQ(again, 6) << "a second start opens nothing more";

    // Packs of an earlier period are dropped, not opened.
    GivePacks(3, 1);
    // The record now belongs to period 4 while the album runs period 5. The item must go, yet the
    // copies stay at six.
    Record().PeriodId = 4;
    Cards().CheckCardPackReissue();
    EXPECT_EQ(Items(63), 0);
    int after = 0;
    for (const auto& [id, card] : Saved().CardDataMap) after += card.Count;
    EXPECT_EQ(after, 6);
}

TEST_F(CardAlbum, ReplacementRewardsStandForPacksByLevel) {
    // The entries are read by level, the first for level 1. Level 2 gives 20, level 0 gives
    // nothing, and level 7, past the end, falls back to the first entry's 10.
    SetParameter("CardPackReplaceRewards", "2_10|2_20|2_30|2_40|2_50");
    EXPECT_FALSE(Cards().GetReplaceRewardConfig(0));
    EXPECT_EQ(Cards().GetReplaceRewardConfig(2)->rewardCount, 20);
    EXPECT_EQ(Cards().GetReplaceRewardConfig(7)->rewardCount, 10);
}
