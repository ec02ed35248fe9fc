// The console's card actions change the album as a developer expects, and only as far as they say.
#include "CardAlbumFixture.h"

#include "engine/core/Fault.h"
#include "game/debug/DebugInterface.h"
#include "game/profile/ProfileItemData.h"

using namespace CardAlbumFixture;

TEST_F(CardAlbum, TheConsoleFillsTheAlbumButOneAndADeckWithoutTouchingWhatIsHeld) {
    StartSeason();
    Hold({1013, 1013, 1013});
    DebugInterface& console = DebugInterface::Instance();
    // Filling a deck adds the cards it lacks, 1011 and 1012, and leaves the three copies of 1013
    // alone.
    console.CollectOneDeck("101");
    EXPECT_EQ(Saved().CardDataMap.at(1013).Count, 3) << "a held card keeps its count";
    EXPECT_TRUE(Saved().CardDataMap.at(1011).IsShowInDeckAlert);
    // This one rebuilds the album instead of topping it up: 1011, held a moment ago, is gone, and
    // 1013 drops from three copies to one.
    console.CollectAllCardsLeftOne();
    EXPECT_FALSE(Cards().HaveCard(1011)) << "the first card of the table is left out";
    EXPECT_EQ(Cards().GetCollectCardCount(1013), 1);
    EXPECT_EQ(Cards().GetCurCollectCardCount(), 6);
    EXPECT_FALSE(Cards().HaveBigRewardClaim()) << "filling by hand records no set reward";
    // Text that is not a deck id removes nothing. Deck 102 then takes its two cards out of six,
    // leaving four.
    console.RemoveOneDeck("x");
    EXPECT_EQ(Cards().GetCurCollectCardCount(), 6);
    console.RemoveOneDeck("102");
    EXPECT_EQ(Saved().CardDataMap.size(), 4u);
    console.AddOneCard("2011");
    EXPECT_FALSE(Cards().HaveCard(2011)) << "a card of another season is refused";
    (void)Faults::Take();
}

TEST_F(CardAlbum, DeletingBadgesTakesOffTheWornOneAndLeavesLadderBadgesOutOfTheAlbum) {
    BadgeCFG::items.clear();
    BadgeCFG::items.Add("3001", BadgeVo{.Id = 3001, .SeasonId = 1});
    // This badge has no season set, so unlocking must leave it out of the album's badge list.
    BadgeCFG::items.Add("3605", BadgeVo{.Id = 3605});
    DebugInterface& console = DebugInterface::Instance();
    console.UnlockAllBadges();
    EXPECT_EQ(Saved().BadgeIdList, std::vector<int>{3001});
    PlayerData::SetBadgeId(3001);
    // The seasonless badge is put into the profile's items by hand, so that deleting has to clear
    // three places: the album's list, the worn badge and the profile.
    PlayerData::GetProfileData().itemList.push_back(3605);
    console.DeleteAllBadges();
    EXPECT_TRUE(Saved().BadgeIdList.empty());
    EXPECT_EQ(PlayerData::BadgeId(), 0);
    EXPECT_FALSE(PlayerData::GetProfileData().Contains(3605));
}
