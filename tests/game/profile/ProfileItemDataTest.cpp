/*
 * Drives the player's profile item list through gaining, removing and expiring items, and checks
 * both the list and what the player ends up wearing. Items go in through the list owned by
 * PlayerData, while the worn border, badge and head are read back from PlayerData's own getters.
 * The first test also reads the saved copy back, so a change that stays in memory fails there.
 */
#include "game/profile/ProfileItemData.h"

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/PlayerTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

ProfileItemData& Owned() { return PlayerData::GetProfileData(); }

// What the save holds, read back from the store.
std::vector<int> Stored() {
    // A save that cannot be read counts as an empty list.
    const std::optional<ProfileItemData> stored = Json::Read<ProfileItemData>(Prefs::GetString("kProfileData"));
    return stored ? stored->itemList : std::vector<int>{};
}

int notices = 0;

}

TEST(ProfileItems, AGainedItemIsPutOnByItsRowOrAsTheFirstAvatar) {
    // The border 1007 is worn as 7, its id less 1000, while the badge 3605 is worn under its full
    // id.
    ProfileItemsCFG::items["1007"] = {.Id = 1007, .Type = 2, .GetAction = 2};
    ProfileItemsCFG::items["5"] = {.Id = 5, .Type = 1, .GetAction = 2};
    ProfileItemsCFG::items["3605"] = {.Id = 3605, .Type = 4, .GetAction = 2};
    PlayerData::SetHeadBorderId(0);

    Owned().AddProfileItem(1007);
    EXPECT_EQ(PlayerData::HeadBorderId(), 7);
    Owned().AddProfileItem(3605);
    EXPECT_EQ(PlayerData::BadgeId(), 3605) << "the whole badge id, as every reader of it expects";

    // A head without such a row is put on only while no avatar was put on by itself.
    Owned().AddProfileItem(9);
    EXPECT_EQ(PlayerData::HeadIconId(), 9);
    EXPECT_EQ(PlayerData::AutoProfileHeadCount(), 1);
    Owned().AddProfileItem(10);
    EXPECT_EQ(PlayerData::HeadIconId(), 9);
    // One whose row says so is put on all the same, and counts.
    Owned().AddProfileItem(5);
    EXPECT_EQ(PlayerData::HeadIconId(), 5);
    EXPECT_EQ(PlayerData::AutoProfileHeadCount(), 2);

    // Owned already: neither stored again nor put on.
    PlayerData::SetHeadBorderId(2);
    // Border 2 is worn by now, so putting 1007 on again would show as 7.
    Owned().AddProfileItem(1007);
    EXPECT_EQ(PlayerData::HeadBorderId(), 2);
    EXPECT_THAT(Owned().itemList, ElementsAre(1007, 3605, 9, 10, 5));
    EXPECT_EQ(Stored(), Owned().itemList);

    Owned().RemoveProfileItem(9);
    // 4321 was never owned, so removing it must leave the list as it is.
    Owned().RemoveProfileItem(4321);
    EXPECT_THAT(Stored(), ElementsAre(1007, 3605, 10, 5));
}

TEST(ProfileItems, ALadderBadgeReplacesTheOthersOfItsRangeOnly) {
    // Gaining 3605 drops 3602 but not 3615, and gaining 3625 drops 3621 and 3630 but not 3603.
    // 3600 lies outside these ranges, so 3602 stays beside it.
    const struct {
        std::vector<int> owned;
        int gained;
        std::vector<int> after;
    } cases[] = {
        {{3602, 3615}, 3605, {3615, 3605}},
        {{3621, 3630, 3603}, 3625, {3603, 3625}},
        {{3605, 3602, 7}, 3605, {3605, 7}}, // owned already, and still prunes its range
        {{3602, 1000}, 3600, {3602, 1000, 3600}},
    };
    for (const auto& c : cases) {
        Owned().itemList = c.owned;
        Owned().AddProfileItem(c.gained);
        EXPECT_EQ(Owned().itemList, c.after) << c.gained;
    }
}

TEST(ProfileItems, RankBadgesGoOnlyOnceTheLadderWeekHasEnded) {
    WallClock::Simulate(DateTime(2026, 3, 1).Stamp());
    PlayerData::GetLadderData().LadderEndTime = TimeU::Now();
    Owned().itemList = {3603, 3612, 3622, 4};
    PlayerData::SetBadgeId(3603);
    ObserverMgr::addObserver("PlayerAvatar_Change", [] { ++notices; });

    // The clock stands exactly at the end time here, which still belongs to the week.
    Owned().CheckLadderRankBadge();
    EXPECT_EQ(Owned().itemList.size(), 4u) << "the week ends after its last millisecond";
    WallClock::Shift(1);
    Owned().CheckLadderRankBadge();
    // 3603 and 3612 go; the worn 3603 is taken off with them, which sends the single notice.
    EXPECT_THAT(Owned().itemList, ElementsAre(3622, 4));
    EXPECT_EQ(PlayerData::BadgeId(), 0);
    EXPECT_EQ(notices, 1);

    PlayerData::SetBadgeId(3622);
    Owned().CheckLadderRankBadge();
    EXPECT_EQ(PlayerData::BadgeId(), 3622) << "a tier badge stays on";
    EXPECT_EQ(notices, 1);
}
