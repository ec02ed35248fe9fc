/*
 * Checks what RewardU does to the player's records when rewards are granted, spent or bought, and
 * what it tells the screens to show for them. The Granting tests run under a simulated clock and
 * follow one pattern: set the records, call PickReward(), CostItem() or PickIapProduct(), then
 * read the records back. They work on shared global state, so a test sets the values its result
 * depends on. The RewardTexts tests need no such start and check durations, icon names and chest
 * layouts directly.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "game/config/EventTables.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/DBU.h"
#include "game/player/IapData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"

#include <gtest/gtest.h>

namespace {

// End times are kept in milliseconds, while the times inside rewards are in seconds: a reward of
// 3600 moves an end time by 60 * kMinute.
constexpr int64_t kMinute = 60 * TimeU::kMsPerSecond;

// Fixes the clock and counts the Item_Change notices. The expected end times are worked out from
// TimeU::Now() after the grant, so they match exactly only if the clock reads the same as it did
// during the grant.
class Granting : public testing::Test {
protected:
    void SetUp() override {
        WallClock::Simulate(DateTime(2025, 5, 23, 12).Stamp());
        ObserverMgr::addObserver("Item_Change", [] { ++changes; });
    }

    // Static, so that the observer can add to it without capturing the fixture. The tests that
    // compare it with an exact number count from zero.
    static inline int changes = 0;
};

}

TEST_F(Granting, TimedLivesRunOnFromTheLaterOfNowAndTheirEnd) {
    // Ten minutes are left, so an hour more ends in 70 minutes. In the second case the time ran
    // out a day ago; counting from that old end would give a grant that is already over, so it
    // counts from now and ends in 60 minutes.
    PlayerData::SetLifeEndlessEndTime(TimeU::Now() + 10 * kMinute);
    RewardU::PickReward(1, 0, 3600);
    EXPECT_EQ(PlayerData::LifeEndlessEndTime(), TimeU::Now() + 70 * kMinute);
    PlayerData::SetLifeEndlessEndTime(TimeU::Now() - 24 * 60 * kMinute);
    RewardU::PickReward(1, 0, 3600);
    EXPECT_EQ(PlayerData::LifeEndlessEndTime(), TimeU::Now() + 60 * kMinute);

    PlayerData::SetLifeCount(5);
    RewardU::PickReward(1, 3, 0);
    EXPECT_EQ(PlayerData::LifeCount(), 8) << "gifts of lives are not capped";
    // One notice for each of the three PickReward() calls, timed or not.
    EXPECT_EQ(changes, 3);
}

// The perk sets the lives instead of adding to them, so both 9 and 2 become 8. No pass is opened
// here, so the end time of the raised cap stays 0.
TEST_F(Granting, ThePassPerkSetsEightLivesAndRaisesTheCapOnlyWhileThePassRuns) {
    for (const int before : {9, 2}) {
        PlayerData::SetLifeCount(before);
        RewardU::PickReward(ItemId::Item_ActivityMaxLife_3, 1);
        EXPECT_EQ(PlayerData::LifeCount(), 8) << before;
    }
    EXPECT_EQ(PlayerData::GetActivityData().ActivityMaxHp3_EndTime, 0);
}

// The double-reward time and the pass's extra life slots live in the event record: each is written there as it is
// given, and a game killed before anything else writes the record keeps it.
TEST_F(Granting, TimedPerksAreSavedAsTheyAreGiven) {
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::BattlePass, 0);
    events.OpenActivity(ActivityType::BattlePass, TimeU::Now() + 24 * 60 * kMinute);
    // The record is saved before the grants, so the two end times read back below can only have
    // come from the saves that the grants make themselves.
    events.SaveData();
    RewardU::PickReward(ItemId::Item_DoubleTime, 0, 900);
    RewardU::PickReward(ItemId::Item_ActivityMaxLife_3, 1);
    // Reads the stored copy and not the live record, which would hold the new values even if
    // nothing had been saved. The 900 seconds become 15 minutes, while the extra life slots last
    // until the pass itself ends, a day from now.
    const ActivityData saved = DBU::GetData<ActivityData>("kActivityData");
    EXPECT_EQ(saved.LevelDoubleRewardEndTime, TimeU::Now() + 15 * kMinute);
    EXPECT_EQ(saved.ActivityMaxHp3_EndTime, TimeU::Now() + 24 * 60 * kMinute);
}

TEST_F(Granting, ABoosterGetsItsCountAndItsTime) {
    // A third number is a time in seconds. The first reward gives two bombs and no time, the
    // second no bombs and 1800 seconds, and neither disturbs what the other gave.
    RewardU::PickReward(RewardConfigSet::ParseStr("22_2|22_0_1800"));
    const ItemInfo& bomb = PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb);
    EXPECT_EQ(bomb.itemCount, 2);
    EXPECT_EQ(bomb.endlessEndTime, TimeU::Now() + 30 * kMinute);

    // Asks for five hammers that the player does not have. The count must end at zero and not
    // below it.
    RewardU::CostItem(ItemId::Item_Hammer, 5);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount, 0);
}

TEST_F(Granting, MarkersStoreNothingButStillAnnounceAChange) {
    // A copy, not a reference, so that its size can be compared after the grants. Neither marker
    // may add an entry to the item list.
    const ItemData before = PlayerData::GetItemData();
    RewardU::PickReward(ItemId::Item_ActivityStep_2, 1);
    RewardU::PickReward(ItemId::Item_RemoveAds, 1);
    EXPECT_EQ(PlayerData::GetItemData().itemInfoDic.size(), before.itemInfoDic.size());
    EXPECT_EQ(changes, 2);
    RewardU::PickReward(999, 4);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(999).itemCount, 4) << "an unknown id is a plain count";
}

TEST_F(Granting, SpendingCoinsShowsAtOnceAndSoundsOnce) {
    PlayerData::SetGoldCoin(300);
    RewardU::CostItem(ItemId::GoldCoin, 300);
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    // Coins have a stored amount and a shown one. Spending lowers both at once, while a gain of 50
    // raises the stored amount and leaves the shown one at 0 for now.
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, 0);
    RewardU::PickReward(ItemId::GoldCoin, 50);
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, 0) << "a gain waits for its flight";
    // Adds up the coins alone: 5 + 20 = 25, with the star between them left out.
    EXPECT_EQ(RewardU::PeekReward_TotalCoin(RewardConfigSet::ParseStr("2_5|3_1|2_20")), 25);
    EXPECT_EQ(RewardU::GetHelpSceneProfileReward(2).ToStr(), "51_5");
}

TEST_F(Granting, AHugeRewardFromOutsideFillsUpAndNeverWrapsRound) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // Every total starts above zero, so adding the largest int to it would pass the limit. Signed
    // overflow is undefined in C++, so the sum has to be limited before it is stored. The cases
    // cover coins, stars, lives, a known item and an id that is a plain count.
    PlayerData::SetGoldCoin(100);
    PlayerData::SetStarCount(3);
    PlayerData::SetLifeCount(5);
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount = 2;
    PlayerData::GetItemData().GetItemInfo(77).itemCount = 2;
    const RewardConfigSet mailed =
        RewardConfigSet::ParseStr("2_2147483647|3_2147483647|1_2147483647|11_2147483647|77_2147483647");
    RewardU::PickReward(mailed);
    EXPECT_EQ(PlayerData::GoldCoin(), kMost);
    EXPECT_EQ(PlayerData::StarCount(), kMost);
    EXPECT_EQ(PlayerData::LifeCount(), kMost);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount, kMost);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(77).itemCount, kMost);
    EXPECT_EQ(RewardU::PeekReward_TotalCoin(RewardConfigSet::ParseStr("2_2147483647|2_5")), kMost);

    // The limit works at the top only: taking 5 from a full purse gives kMost - 5.
    RewardU::PickReward(ItemId::GoldCoin, -5);
    EXPECT_EQ(PlayerData::GoldCoin(), kMost - 5) << "a negative count still lowers the coins";
}

namespace {

// Fills the reward slots in order, each both as text and as the parsed set, so the two always
// agree. Slots not given stay empty. There are five, so the list may hold no more than five texts.
IapProduct Pack(IapProductType type, std::initializer_list<const char*> slots, bool removesAds = false) {
    IapProduct product{.productName = "Pack", .productId = "pack", .productType = type, .isRemoveAds = removesAds};
    IapProductConfig& config = product.productConfig;
    config.priceUSD = 4.99f;
    std::string* texts[] = {&config.rewardCfgStr1, &config.rewardCfgStr2, &config.rewardCfgStr3, &config.rewardCfgStr4,
                            &config.rewardCfgStr5};
    RewardConfigSet* sets[] = {&config.rewardConfigSet1, &config.rewardConfigSet2, &config.rewardConfigSet3,
                               &config.rewardConfigSet4, &config.rewardConfigSet5};
    int slot = 0;
    for (const char* text : slots) {
        *texts[slot] = text;
        *sets[slot++] = RewardConfigSet::ParseStr(text);
    }
    return product;
}

}

// The hammer counts are powers of two, so a total tells which rewards were given. The first pack
// gives 1 + 2 + 4 + 16 = 23: the 8, second in its slot, is not given. A first slot that itself
// holds two rewards gives nothing, and neither does the merge gift. Bought in a level, the pass's
// reward is set aside as text, together with an entry 34_0_0 for the removal of adverts; outside a
// level it is given at once.
TEST_F(Granting, ABoughtPackGivesItsSlotsOnceAndThePassKeepsWhatIsBoughtInALevel) {
    using enum IapProductType;
    const struct {
        IapProduct pack;
        bool inLevel;
        int coins;
        int hammers;
        const char* setAside;
    } cases[] = {
        {Pack(SpecialOffer, {"2_500", "11_1", "11_2", "11_4|11_8", "11_16"}), false, 500, 1 + 2 + 4 + 16, ""},
        {Pack(SpecialOffer, {"2_500|11_1"}), false, 0, 0, ""},
        {Pack(MergeEndlessGift, {"2_500", "11_1"}), false, 0, 0, ""},
        {Pack(BattlePass, {"", "", "", "", "11_16"}, true), true, 0, 0, "11_16|34_0_0"},
        {Pack(BattlePass, {"", "", "", "", "11_16"}), false, 0, 16, ""},
    };
    for (const auto& [pack, inLevel, coins, hammers, setAside] : cases) {
        // All cases share one player, so whatever an earlier case gave or set aside is cleared
        // first. The sum spent is not cleared but read, and must grow by the price even when the
        // pack gives nothing.
        PlayerData::SetGoldCoin(0);
        PlayerData::SetHasRemoveAds(false);
        PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount = 0;
        PlayerData::GetActivityData().activityRewards.clear();
        const float spent = PlayerData::GetIapData().totalPurchaseAmount;
        GameMgr::isInLevelScene = inLevel;
        RewardU::PickIapProduct(pack);
        const std::string name = pack.productConfig.rewardCfgStr1 + " type " + std::to_string(int(pack.productType));
        EXPECT_EQ(PlayerData::GoldCoin(), coins) << name;
        EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount, hammers) << name;
        // Find() gives null when nothing was set aside, which is read here as an empty text.
        const ActivityRewards* kept = PlayerData::GetActivityData().activityRewards.Find(int(ActivityType::BattlePass));
        EXPECT_EQ(kept ? kept->rewardStr : "", setAside) << name;
        EXPECT_FLOAT_EQ(PlayerData::GetIapData().totalPurchaseAmount, spent + 4.99f) << "every sale is recorded";
    }
    // The flag is global, so it is put back for whatever runs next.
    GameMgr::isInLevelScene = false;
}

TEST(RewardTexts, DurationsShowInMinutesOrTenthsOfAnHour) {
    // Minutes are cut off, not rounded: 59 seconds show 0m and 3599 show 59m. From an hour on the
    // time shows in tenths, and a whole hour drops its decimal. 5580 seconds are 1.55 hours and
    // show 1.6h, while 5220 are 1.45 and show 1.4h. A full day stays in hours.
    const std::pair<int64_t, const char*> cases[] = {{0, "0m"},    {59, "0m"},     {1800, "30m"},  {3599, "59m"},
                                                     {3600, "1h"}, {5400, "1.5h"}, {5580, "1.6h"}, {5220, "1.4h"},
                                                     {7200, "2h"}, {86400, "24h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RewardU::GetRewardsShowTime(seconds), text) << seconds;
}

// The group of a duration shrinks by the characters a player reads, in whatever script: "30分" is three.
TEST(RewardTexts, ADurationsGroupShrinksFromFourCharacters) {
    // Counting bytes would go wrong here: "30分" takes five bytes in UTF-8 but is three characters
    // and keeps its full size. The shrinking is a single step, as four, five and six characters
    // all give 0.9.
    const std::pair<const char*, float> cases[] = {{"30m", 1},        {"1.5h", 0.9f},   {"30分", 1}, {"2時間", 1},
                                                   {"1.5時間", 0.9f}, {"30 мин", 0.9f}, {"1ч", 1},   {"٣٠د", 1}};
    for (const auto& [text, scale] : cases) EXPECT_EQ(RewardU::DurationGroupScale(text), scale) << text;
}

TEST(RewardTexts, TimedItemsHaveTheirEndlessIconsButThePlaneDoesNot) {
    // Sets the icons of the items whose timed names are built from them. The same timed life has a
    // different picture in GetRewardsIcon() and in GetRewardsIcon2(), and item 77, which has no
    // icon, gives an empty name instead of failing.
    ItemCFG::items["1"].ItemIcon = "Icon_Life";
    ItemCFG::items["23"].ItemIcon = "Icon_SpecialColor";
    ItemCFG::items["24"].ItemIcon = "Icon_SpecialPlane";
    EXPECT_EQ(RewardU::GetRewardsIcon(24, 600), "Icon_SpecialPlane");
    EXPECT_EQ(RewardU::GetRewardsIcon(23, 600), "Icon_SpecialColorEndless");
    EXPECT_EQ(RewardU::GetRewardsIcon(1, 600), "Icon_LifeEndless2");
    EXPECT_EQ(RewardU::GetRewardsIcon(1, 0), "Icon_Life");
    EXPECT_EQ(RewardU::GetRewardsIcon2(1, 600), "Icon_LifeEndless");
    EXPECT_EQ(RewardU::GetRewardsIcon(25, 0), "Icon_SuperColor");
    EXPECT_EQ(RewardU::GetRewardsIcon(77, 0), "");
    EXPECT_EQ(RewardU::GetRewardBoxIcon(3, true), "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox3_2");
}

TEST(RewardTexts, ARowShowsAChestACoinPileOrItsItem) {
    // A lone coin reward picks its pile by amount, with a step at exactly 10000: 9999 still shows
    // the third pile. Several rewards together show the chest whose name is passed in, and a
    // single star gives no path.
    const std::pair<const char*, const char*> cases[] = {
        {"2_750", "Reward_Icon/Icon_CoinPileEndless2"},
        {"2_10000", "Reward_Icon/Icon_CoinPileEndless4"},
        {"2_9999", "Reward_Icon/Icon_CoinPileEndless3"},
        {"2_5|3_1", "RewardBox_Icon/Icon_RewardBox2"},
        {"3_2", ""},
    };
    for (const auto& [reward, ends] : cases) {
        const std::string path = RewardU::GetStageRewardPath(reward, "Icon_RewardBox2");
        // Every text ends with an empty one, so ends_with() alone would accept any path for the
        // last case. The second half asks for an empty path there.
        EXPECT_TRUE(path.ends_with(ends) && (*ends || path.empty())) << reward << " " << path;
    }
}

// A row's icon is content: one that is missing is a fault like any missing asset, where a profile's part that the
// game has not fetched yet is left out in silence.
TEST(RewardTexts, ARowWhoseIconIsMissingIsReported) {
    // Both rows hold a set of two rewards and so need their chest's icon, and neither icon exists.
    // Each call must report exactly one fault, in the order of the calls; the pass row's single
    // free star adds none.
    RewardU::PreLoadStageRewardIcon({.Id = 1, .Reward = "2_5|3_1", .ChestIcon = "Icon_NoSuchBox"});
    RewardU::PreLoadBpRewardIcon({.Id = 2, .FreeReward = "3_1", .PaidReward = "2_80|3_1", .PaidChest = "Icon_NoBox"});
    const std::vector<std::string> faults = Faults::Take();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("Icon_NoSuchBox"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("Icon_NoBox"), std::string::npos) << faults[1];
}

TEST(RewardTexts, EveryChestLayoutHasAPlaceForEachReward) {
    // The tables are indexed by the number of rewards less one. Each needs a position and a layer
    // for every reward, and its row lengths must add up to the same number, or a reward would have
    // no place to go.
    for (int n = 1; n <= RewardU::kMaxChestRewards; ++n) {
        EXPECT_EQ(RewardU::boxRewardPos[n - 1].size(), size_t(n));
        EXPECT_EQ(RewardU::boxRewardLayer[n - 1].size(), size_t(n));
        int inRows = 0;
        for (const int row : RewardU::boxPosFormationList[n - 1]) inRows += row;
        EXPECT_EQ(inRows, n);
    }
}

// The first row lists only the heap for its free coins and leaves out its paid reward. In the
// second row the free star adds no icon, and the paid set of two is shown by its chest.
TEST(RewardTexts, APassRowShowsAHeapForFreeCoinsAndItsPaidRewardFromTheSecondRow) {
    const BattlePassVo first{.Id = 1, .FreeReward = "2_50", .PaidReward = "2_80"};
    EXPECT_EQ(RewardU::GetBpRewardIconPaths(first),
              std::vector<std::string>{ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore")});
    const BattlePassVo second{.Id = 2, .FreeReward = "3_1", .PaidReward = "2_80|3_1", .PaidChest = "Icon_RewardBox3"};
    EXPECT_EQ(RewardU::GetBpRewardIconPaths(second),
              std::vector<std::string>{ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", "Icon_RewardBox3")});
}
