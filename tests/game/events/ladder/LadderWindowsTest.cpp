// The ladder's pieces in the running game: emblems and badges with their stars, the tier panel of the rank tab with
// its first look and its catch-up over the tiers gained, the window of a tier reached, and the list of tiers.
#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/events/ladder/LadderTierAlert.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/RankAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

#include <gtest/gtest.h>

using namespace TeamWorld;

namespace {

// Hands out the live record by reference, so what a test writes through it reaches the running
// game at once but is not in Prefs until SaveData runs.
LadderData& Held() { return PlayerData::GetLadderData(); }
// Parses the stored JSON afresh on each call, so a test sees what would survive a restart rather
// than what Held() has in memory. A missing or unreadable record reads as a default LadderData.
LadderData SavedLadder() {
    return Json::Read<LadderData>(Prefs::GetString("kLadderData", "{}")).value_or(LadderData{});
}

// Sums the gold coins of the reward rows from `from` to `to`, both included; other items in a row
// are passed over. Rows count from 0 while tiers count from 1, so the pay for reaching tiers 4 and
// 5 is CoinsOfTierRows(3, 4). A row past the table makes at() throw.
int CoinsOfTierRows(int from, int to) {
    int coins = 0;
    for (int i = from; i <= to; ++i)
        for (const RewardConfig& reward :
             RewardConfigSet::ParseStr(ActivityMgr::LadderTierRewards().at(size_t(i))->Reward).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) coins += reward.rewardCount;
    return coins;
}

// The player holds `tier` with `items` this week and last saw the ladder at `shownTier` with `shownItems`.
void HoldTier(int tier, int items, int shownTier, int shownItems, int claimed) {
    LadderData& ladder = Held();
    ladder.LadderLastItemCount = 0;
    ladder.LadderTierId = tier;
    ladder.LadderItemCount = items;
    ladder.LadderLastShowTierId = shownTier;
    ladder.LadderLastShowItemCount = shownItems;
    // The index of the last reward row already paid, not a tier: -1 means none yet, and 2 means
    // the rows of tiers 1 to 3 are paid.
    ladder.LadderClaimRewardIdx = claimed;
    // Saved here so that the stored record starts out equal to the live one; otherwise
    // SavedLadder() could answer with marks from before the test's setup.
    ladder.SaveData();
}

// gtest builds a new fixture for each test, so each one launches a game of its own through
// `driver`. The helpers return only once the piece or window they ask for is ready to be read.
class LadderWindows : public testing::Test {
protected:
    void SetUp() override {
        LaunchAt(driver, 60, 0);
        PutBoards(driver);
        // The tests reach tier 26 and its row at index 25, so a shorter table stops the test here
        // instead of throwing in the middle of one.
        ASSERT_GE(ActivityMgr::LadderTierRewards().size(), 26u);
    }
    // The service links are static and outlive the fixture, so both are emptied for the next test.
    // gtest runs this even when an assertion in SetUp or in the test has failed.
    void TearDown() override {
        for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {});
    }
    // The window can be up before its board has arrived, so this waits for both; callers may then
    // read the rows and the panel directly.
    Ref<RankAlert> OpenRank() {
        OpenRankTab(driver);
        const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
        driver.WaitUntil("the ladder's board", [&] { return !rank->curLadderRankDatas.empty(); });
        return rank;
    }
    static Ref<LadderInfo> Panel(const Ref<RankAlert>& rank) { return rank->ladderInfoObj->GetComponent<LadderInfo>(); }

    // Instantiates the asset at `path` under the UI manager's node and waits for its callback. The
    // callback writes into the local `piece` by reference, so the wait must come before the
    // return. A node that fails to load, or has no Piece on it, leaves `piece` empty and the wait
    // unmet.
    template <class Piece>
    Ref<Piece> Make(const std::string& path) {
        Ref<Piece> piece;
        ResU::Instantiate(path, UIMgr::Instance()->node, Unowned([&piece](const std::string&, Ref<Node> made) {
                              piece = made ? made->GetComponent<Piece>() : Ref<Piece>();
                          }));
        driver.WaitUntil(path, [&] { return bool(piece); });
        return piece;
    }

    // Shows the window for a rise from tier `last` to `cur`, with `claimed` as a reward row index.
    // The data goes in through the window's setup callback, and the return waits for the
    // animation's end, so callers check the final state and not a frame on the way.
    Ref<LadderTierUpgradeAlert> OpenRise(int last, int cur, int claimed) {
        UIMgr::Instance()->ShowAlert<LadderTierUpgradeAlert>(
            LadderTierUpgradeAlert::kKey,
            Unowned([last, cur, claimed](Ref<LadderTierUpgradeAlert> rise) { rise->SetData(last, cur, claimed); }));
        const Ref<LadderTierUpgradeAlert> rise =
            driver.WaitForWindow("LadderTierUpgradeAlert").As<LadderTierUpgradeAlert>();
        driver.WaitUntil("the rise", [&] { return rise->IsAnimationDone(); });
        return rise;
    }

    Driver driver;
};

}

TEST_F(LadderWindows, EmblemsAndBadgesShowTheirTiersStarsAndTheTopLeagueNone) {
    // Each league below the top spans five tiers, and the path takes the league counted from 0:
    // index 1 covers tiers 6 to 10, index 5 is tier 26.
    const Ref<LadderTier> emblem = Make<LadderTier>(ItemU::GetLadderTierPath(1));
    // SetTierId answers the star's index from 0 within the league: tier 7 gives (7 - 1) % 5 = 1,
    // so stars 0 and 1 are lit. Tier 10 gives 4, the last star.
    EXPECT_EQ(emblem->SetTierId(7), 1) << "tier 7 is the second star of its league";
    ASSERT_EQ(emblem->_starList.size(), 5u);
    ASSERT_EQ(emblem->_starMaskList.size(), 5u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(emblem->_starMaskList.at(size_t(k))->ActiveSelf(), k < 2) << "only the lit stars glow: " << k;
    EXPECT_EQ(emblem->SetTierId(10), 4);
    EXPECT_TRUE(emblem->GetStar(4));
    // Indexes run from 0 to 4, so asking for a sixth star gives an empty reference rather than an
    // error.
    EXPECT_FALSE(emblem->GetStar(5));
    const Ref<LadderTier> top = Make<LadderTier>(ItemU::GetLadderTierPath(5));
    EXPECT_EQ(top->SetTierId(26), 0);
    EXPECT_FALSE(top->GetStar(0)) << "the top emblem has no stars";

    const Ref<LadderBigBadge> badge = Make<LadderBigBadge>(ItemU::GetLadderBigBadgePath(0));
    badge->SetTierId(3);
    // Three lit stars stand 26 apart around the middle, the centre one a little lower. Only lit
    // stars have their places checked.
    const std::vector<Vec2> expected{{-26, -0.5f}, {0, -2}, {26, -0.5f}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(badge->_starList.at(size_t(k))->ActiveSelf(), k < 3) << k;
        if (k < 3) EXPECT_EQ(Vec2(badge->_starList.at(size_t(k))->LocalPosition()), expected.at(size_t(k))) << k;
    }
}

TEST(LadderTexts, TheMissingItemsTextTakesTheLanguagesPluralForm) {
    struct Case {
        Language language;
        int count;
        bool keep;
        const char* id;
    };
    // GetTipTxt answers a text id, not the text. Ids 2005443 to 2005445 are the forms without
    // `keep`, and 2005448 to 2005450 the same forms with it, so `keep` moves the id by five.
    // English uses the first two of each set: 1 takes the first, 21 the second.
    for (const Case& c : {Case{Language::EN, 1, false, "2005443"}, Case{Language::EN, 21, false, "2005444"},
                          Case{Language::EN, 1, true, "2005448"}, Case{Language::RU, 21, false, "2005443"},
                          Case{Language::RU, 41, true, "2005448"}, Case{Language::RU, 3, false, "2005444"},
                          Case{Language::RU, 44, true, "2005449"}, Case{Language::RU, 12, false, "2005445"},
                          Case{Language::RU, 5, true, "2005450"}, Case{Language::RU, 51, false, "2005445"},
                          Case{Language::RU, 52, false, "2005445"}}) {
        LanguageMgr::SetLanguage(c.language);
        EXPECT_EQ(LadderInfo::GetTipTxt(c.count, c.keep), c.id) << c.count << (c.keep ? " keep" : "");
    }
}

TEST_F(LadderWindows, TheFirstLookPaysTheFirstBadgeOnceAndLeadsThroughTheTierListToTheStartWindow) {
    // Shown tier 0 with claimed row -1 stands for a player who has never looked at the ladder;
    // either value set higher would skip part of what is checked here.
    HoldTier(1, 0, 0, 0, -1);
    const Ref<RankAlert> rank = OpenRank();
    const Ref<LadderInfo> panel = Panel(rank);
    // CurCount() is below zero until the panel has taken in the player's state, so a count of 0
    // already counts as live.
    driver.WaitUntil("the live state", [&] { return panel->CurCount() >= 0; });
    EXPECT_TRUE(PlayerData::GetProfileData().Contains(GameMgr::LadderTierBadgeStartId));
    EXPECT_EQ(SavedLadder().LadderClaimRewardIdx, 0) << "the badge's mark is saved with it";
    EXPECT_TRUE(panel->IsFirstOpen());

    driver.Tap(panel->_tierBtn->node);
    const Ref<LadderTierAlert> tiers = driver.WaitForWindow("LadderTierAlert").As<LadderTierAlert>();
    EXPECT_FALSE(panel->IsFirstOpen()) << "one first look";
    driver.Wait(1);
    driver.Tap(tiers->_closeBtn->node);
    driver.WaitForWindow("LadderStartAlert");
    driver.Tap("LadderStartAlert/_sureBtn");
    driver.WaitForWindow("ShowBadgeAlert");
}

TEST_F(LadderWindows, ARiseFromTierThreeToFivePlaysOneFillBetweenPaysTiersFourAndFiveOnceAndOpensTheRise) {
    // Starts with tier 3 seen and rows 0 to 2 paid, so that only the rows of tiers 4 and 5 are
    // owed after the ten items below.
    HoldTier(3, 7, 3, 7, 2);
    Held().AddLadderItemCount_Debug(10);
    ASSERT_EQ(Held().LadderTierId, 5);
    // Read after the items are added and before the tab opens, so the difference is what opening
    // the tab pays.
    const int coins = PlayerData::GoldCoin();
    const Ref<RankAlert> rank = OpenRank();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsOfTierRows(3, 4)) << "paid as the board shows";
    EXPECT_EQ(SavedLadder().LadderClaimRewardIdx, 4);
    EXPECT_EQ(SavedLadder().LadderLastShowTierId, 5) << "seen at once, so a kill does not pay again";
    const Ref<LadderInfo> panel = Panel(rank);
    const Ref<LadderTierUpgradeAlert> rise =
        driver.WaitForWindow("LadderTierUpgradeAlert").As<LadderTierUpgradeAlert>();
    // One pass for each tier strictly between the old and the new: 5 - 3 - 1 = 1.
    EXPECT_EQ(panel->CatchUpPasses(), 1) << "tier 4 is filled on the way";
    EXPECT_FALSE(panel->IsForbidClick()) << "the home screen is free again";
    driver.WaitUntil("the rise", [&] { return rise->IsAnimationDone(); });
    driver.Tap(rise->_closeBtn->node);
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsOfTierRows(3, 4)) << "the window only shows what was paid";

    // Another look at the same tier pays and opens nothing.
    rank->ShowInMain(false);
    rank->ShowInMain(true);
    // Gives a second payment or window time to turn up before the coins are compared.
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsOfTierRows(3, 4));
}

TEST_F(LadderWindows, TheRiseLightsTheStarsBetweenTheTwoTiers) {
    struct Case {
        int last, cur;
        std::vector<int> lit;
    };
    // LitStars counts from 1 and stays within the league being left. From 7 to 9, star 2 is
    // already lit, so 3 and 4 follow. From 8 to 12 the old league is filled with 4 and 5, and the
    // new league's stars are not listed. From 5 to 6 the league was already full, and from 24 to
    // 26 only star 5 is left.
    for (const Case& c : {Case{7, 9, {3, 4}}, Case{8, 12, {4, 5}}, Case{5, 6, {}}, Case{24, 26, {5}}}) {
        const Ref<LadderTierUpgradeAlert> rise = OpenRise(c.last, c.cur, c.cur - 1);
        EXPECT_EQ(rise->LitStars(), c.lit) << c.last << " to " << c.cur;
        EXPECT_TRUE(rise->_closeBtn->node->ActiveSelf());
        rise->OnCloseBtn();
        // The same window key is used for the next case, so the old window must be gone or the
        // next wait could find it instead.
        driver.WaitForWindowToClose("LadderTierUpgradeAlert");
    }
}

TEST_F(LadderWindows, TheTopTiersOwnRewardIsPaidOnceByTheTierList) {
    const int rows = int(ActivityMgr::LadderTierRewards().size());
    // Claimed row 24 means everything through tier 25 is paid, which leaves just row 25, the top
    // tier's own.
    HoldTier(26, 300, 26, 300, 24);
    // Set after HoldTier, which puts this field back to 0.
    Held().LadderLastItemCount = ActivityMgr::LadderTierRewards().at(24)->Score;
    const int coins = PlayerData::GoldCoin();
    // The second opening expects the same total as the first, which shows that the saved mark
    // stops a repeat payment.
    for (int open = 0; open < 2; ++open) {
        UIMgr::Instance()->ShowAlert(LadderTierAlert::kKey);
        const Ref<LadderTierAlert> tiers = driver.WaitForWindow("LadderTierAlert").As<LadderTierAlert>();
        driver.Step(2);
        EXPECT_EQ(SavedLadder().LadderClaimRewardIdx, 25);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsOfTierRows(rows - 1, rows - 1)) << "open " << open;
        EXPECT_FLOAT_EQ(tiers->_tierProgress->SizeDelta().y, LadderTierAlert::kLineMax);
        tiers->OnCloseBtn();
        driver.WaitForWindowToClose("LadderTierAlert");
    }
    EXPECT_FLOAT_EQ(LadderTierAlert::LineHeight(1, 0, 3), 68);
    // Two tiers passed add 374.75 each to the base of 68, and 2 of 4 items add half of 176.8:
    // 749.5 + 68 + 88.4 = 905.9. Tier 1 with no items, above, is the base alone.
    EXPECT_FLOAT_EQ(LadderTierAlert::LineHeight(3, 2, 4), 2 * 374.75f + 68 + 2 * 176.8f / 4);
}

// Each tier shows what reaching it pays: the panel's tip at the next tier's emblem, and the tier list's card of each
// tier, the top's included, whose own reward the list pays.
TEST_F(LadderWindows, EachTierShowsTheRewardThatReachingItPays) {
    const std::vector<const LadderRewardVo*>& rows = ActivityMgr::LadderTierRewards();
    // Tier 1 is marked as seen and paid, so neither a first look nor a rise comes between the test
    // and the panel.
    HoldTier(1, 0, 1, 0, 0);
    const Ref<LadderInfo> panel = Panel(OpenRank());
    driver.WaitUntil("the tip's rewards", [&] { return panel->_rewardTip->IsLoaded(); });
    ASSERT_TRUE(panel->_rewardTip->Rewards());
    EXPECT_EQ(panel->_rewardTip->Rewards()->ToStr(), RewardConfigSet::ParseStr(rows.at(1)->Reward).ToStr())
        << "at the first tier, the second's";
    UIMgr::Instance()->ShowAlert(LadderTierAlert::kKey);
    const Ref<LadderTierAlert> tiers = driver.WaitForWindow("LadderTierAlert").As<LadderTierAlert>();
    driver.Step(2);
    size_t lines = 0;
    // Only active children that carry a OneRewardTip count as reward lines; hidden ones and other
    // nodes under the same parent would spoil the comparison.
    for (const Ref<Node>& line : tiers->_topTierInfo->_rewardObj->Children())
        lines += line->ActiveSelf() && line->GetComponent<OneRewardTip>() ? 1 : 0;
    EXPECT_EQ(lines, RewardConfigSet::ParseStr(rows.back()->Reward).rewardConfigList.size())
        << "the top's card, the last row's";
}

TEST(LadderRows, TheGiftBoxOfAPlaceFollowsItsBandOnEachBoard) {
    struct Case {
        int idx;
        bool local;
        const char* icon;
    };
    // The same place can differ between boards: Icon_RewardBox2 belongs to place 10 on the global
    // board but to place 20 on the regional one, so a place means nothing without its board.
    for (const Case& c : {Case{1, false, "Icon_RewardBox6"}, Case{4, true, "Icon_RewardBox3"},
                          Case{10, false, "Icon_RewardBox2"}, Case{10, true, ""}, Case{20, true, "Icon_RewardBox2"},
                          Case{20, false, ""}, Case{50, false, "Icon_RewardBox1"}, Case{50, true, ""}})
        EXPECT_EQ(LadderRankCell::RewardBoxIcon(c.idx, c.local), c.icon) << c.idx << (c.local ? " regional" : "");
    EXPECT_EQ(LadderTierCell::LayoutFor(1).scale, 1.4f);
    EXPECT_EQ(LadderTierCell::LayoutFor(4).spacing, Vec2(3, 14));
    EXPECT_EQ(LadderTierCell::LayoutFor(7).scale, 1.06f);
}

TEST_F(LadderWindows, ThePinnedRowIsThePlayerAsNowAndAPlaceOffTheBoardShowsNoBox) {
    // Changed in memory only, after SetUp has put the boards, so the pinned row can show 3 and 2
    // only by reading the live record.
    Held().LadderItemCount = 3;
    Held().LadderTierId = 2;
    const Ref<RankAlert> rank = OpenRank();
    const Ref<LadderRankCell> mine = rank->myLadderRankItem;
    EXPECT_EQ(mine->ShownCount(), 3);
    EXPECT_EQ(mine->ShownTier(), 2);
    EXPECT_TRUE(mine->isMe);
    LadderRankData stranger("someone-else", "");
    stranger.score = 40;
    // Place -1 stands for being off the board: the row writes dashes for the number and hides its
    // gift box. The data has a score but no tier, so the cell works the tier out from the 40
    // items.
    mine->SetData(stranger, -1, true);
    EXPECT_EQ(mine->rankIdTxt->TextComponent()->Text(), "--");
    EXPECT_FALSE(mine->rewardBtn->node->ActiveSelf());
    EXPECT_EQ(mine->ShownTier(), ActivityMgr::GetLadderTierByItemCount(40)) << "a score without a tier gets its tier";
}

TEST_F(LadderWindows, AnEmblemThatFailsToLoadIsPassedOverAndTheRiseStillReachesItsCloseButton) {
    // Puts an object of the wrong type where the emblem of tiers 11 to 15 is looked up, so its
    // load fails. It must be in place before the window opens, since the rise from 8 to 12 asks
    // for that emblem. OpenRise returning at all shows that the animation does not wait for it.
    Assets::Provide(ResU::GetLoadAssetPath<Template>(ItemU::GetLadderTierPath(2)), std::make_shared<int>(0));
    const Ref<LadderTierUpgradeAlert> rise = OpenRise(8, 12, 11);
    EXPECT_EQ(rise->_newTierObj->ChildCount(), 0) << "the new league's emblem never came";
    EXPECT_TRUE(rise->_closeBtn->node->ActiveSelf()) << "the player is never left without a way out";
}

TEST_F(LadderWindows, ARowsGiftBoxTogglesTheTipOfItsPlacesReward) {
    // A week's boards as a server draws them: a board of the player alone draws no place, and shows no gift box.
    PutLadderBoards(driver, PlayerData::GetLadderData().LadderEndTime, {{"wren", "3_1_2_5_0_0_Wren"}});
    const Ref<RankAlert> rank = OpenRank();
    ASSERT_TRUE(rank->ladderRewardTip);
    // The box may appear on the pinned row or on the first row of the list, and the list may not
    // have built that row yet, so GetItemAt(0) is checked before it is used.
    driver.WaitUntil("a row with a gift box", [&] {
        return rank->myLadderRankItem->rewardBtn->node->ActiveInHierarchy() ||
               (rank->ladderList->GetItemAt(0) &&
                rank->ladderList->GetItemAt(0).As<LadderRankCell>()->rewardBtn->node->ActiveInHierarchy());
    });
    const Ref<LadderRankCell> row = rank->myLadderRankItem->rewardBtn->node->ActiveInHierarchy()
                                        ? rank->myLadderRankItem
                                        : rank->ladderList->GetItemAt(0).As<LadderRankCell>();
    driver.Tap(row->rewardBtn->node);
    driver.Step(2);
    EXPECT_TRUE(rank->ladderRewardTip->isOnShow) << "the tip of the place's reward";
    // The same button has to be tapped again, since this checks the toggle and not a tap
    // elsewhere.
    driver.Tap(row->rewardBtn->node);
    driver.Step(2);
    EXPECT_FALSE(rank->ladderRewardTip->isOnShow) << "a second tap puts it away";
}
