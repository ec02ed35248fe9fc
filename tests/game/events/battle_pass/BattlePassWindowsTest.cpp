// What the pass's windows decide: a row's taps by its state, the offer's pop-up variant, the order of the last
// chance's list, the season notices' texts by theme, the help page's waits and the bars by phase.
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/AutoFitPosition.h"

#include <gtest/gtest.h>

namespace {

using Tap = BattlePassCell::TapResult;
using enum ActivityTheme;

// Puts the whole list into one string, so a single comparison checks ids, amounts and order
// together. Each entry is followed by a space, the last one too, so an expected string must end
// with one; an empty set gives an empty string.
std::string Ids(const RewardConfigSet& set) {
    std::string out;
    for (const RewardConfig& reward : set.rewardConfigList) out += reward.ToStr() + " ";
    return out;
}

}

// Both sides run through one table. FreeTap is not given the level or the ownership, so those two
// columns count only in rows with paid set.
TEST(PassRowTaps, EachSideOpensWhatItsStateCallsFor) {
    struct Case {
        bool paid;
        int lv;
        bool reached, claimed, owned, chest, guide;
        Tap result;
        std::string text;
        // The state depends on the kind of row as much as on its progress: a plain free row is 1
        // and a free chest 2, a plain paid row 3 and a paid chest 4, the ticket row 6. The free
        // row that gives Nothing is the one with 0.
        int state;
    };
    // The order of precedence shows in the pairs: a claimed row answers 2012019 even when it is a
    // chest, so claimed goes before chest. On the paid side an unowned row has its own texts,
    // 2012044 once reached and 2012043 before, while an owned but unreached one gives the free
    // side's 2012042.
    const Case cases[] = {
        {false, 3, true, false, false, false, false, Tap::Claim, "", 1},
        {false, 3, true, true, false, false, false, Tap::Text, "2012019", 1},
        {false, 3, false, false, false, false, false, Tap::Text, "2012042", 1}, // the level tip, Halloween's
        {false, 3, false, false, false, true, false, Tap::Chest, "", 2},
        {false, 3, true, true, false, true, false, Tap::Text, "2012019", 2},
        {false, 3, true, true, false, false, true, Tap::Nothing, "", 0}, // the tutorial keeps tips away
        {true, 0, false, false, false, false, true, Tap::Offer, "", 6},  // the ticket row sells the ticket
        {true, 0, true, true, true, false, false, Tap::Text, "2012019", 6},
        {true, 3, true, false, true, false, false, Tap::Claim, "", 3},
        {true, 3, true, false, false, false, false, Tap::Text, "2012044", 3},
        {true, 3, false, false, false, false, false, Tap::Text, "2012043", 3},
        {true, 3, false, false, true, false, false, Tap::Text, "2012042", 3},
        {true, 3, false, false, false, true, true, Tap::Chest, "", 4}, // the premium chest works in the tutorial
        {true, 3, true, true, true, true, false, Tap::Text, "2012019", 4},
    };
    for (const Case& c : cases) {
        const BattlePassCell::Tap tap =
            c.paid ? BattlePassCell::PaidTap(c.lv, c.reached, c.claimed, c.owned, c.chest, c.guide, Halloween)
                   : BattlePassCell::FreeTap(c.reached, c.claimed, c.chest, c.guide, Halloween);
        // The inputs go into the message because a failure inside a loop over a table would
        // otherwise not tell which row it came from.
        EXPECT_EQ(tap.result, c.result) << c.paid << c.lv << c.reached << c.claimed << c.owned << c.chest << c.guide;
        EXPECT_EQ(tap.textId, c.text) << c.paid << c.lv << c.reached << c.claimed << c.owned << c.chest;
        EXPECT_EQ(tap.state, c.state) << c.paid << c.lv << c.reached << c.claimed << c.owned << c.chest;
    }
}

TEST(PassOffer, TheHomePopUpAsksBeforeLeavingOutsideTheFirstBuyGroup) {
    // Milliseconds, the unit in which PopupVariant takes the time left.
    constexpr int64_t kDay = 86'400'000;
    struct Case {
        int state;
        bool groupA;
        int64_t remaining;
        // A variant of -1 means none, expected when the state is 0 or when the player is in group
        // A, whatever the time and level.
        int lv, variant;
    };
    // The rows sit on both sides of each limit. Four days left at level 1 give 3, while exactly
    // five days give 1, so five is already outside the short span. With six days left, level 30
    // gives 2 and level 29 gives 1. A time already past, minus one day, gives 1 and does not count
    // as short.
    for (const Case c : {Case{4, true, 4 * kDay, 30, -1}, Case{0, false, 4 * kDay, 30, -1},
                         Case{4, false, 4 * kDay, 1, 3}, Case{4, false, 6 * kDay, 30, 2},
                         Case{4, false, 6 * kDay, 29, 1}, Case{4, false, 5 * kDay, 1, 1}, Case{4, false, -kDay, 1, 1}})
        EXPECT_EQ(BattlePassBuyAlert::PopupVariant(c.state, c.groupA, c.remaining, c.lv), c.variant)
            << c.state << c.groupA << c.remaining << c.lv;
}

TEST(PassLastChance, ItsListJoinsThePaidTrackWithoutThePerksInItsOwnOrder) {
    // Two timed pre-level boosters, an in-level one of the same rank, coins twice, lives and the two perks.
    const RewardConfigSet listed =
        BattlePassLastBuyAlert::ListedPaidRewards("24_0_600|2_100|11_1|33_8_0|21_0_1800|2_50|21_2|1_0_900|32_1");
    // Nine entries become six: 33 and 32 are dropped, and the coins 2_100 and 2_50 join into
    // 2_150. The timed 21_0_1800 and the counted 21_2 stay apart although they share an id, as a
    // duration and an amount cannot be added.
    EXPECT_EQ(Ids(listed), "2_150 1_0_900 21_0_1800 11_1 24_0_600 21_2 ");
    // A track of nothing but perks ends up empty, and so does an empty string, which must not turn
    // into one blank reward.
    EXPECT_EQ(BattlePassLastBuyAlert::ListedPaidRewards("33_8_0|32_1").Count(), 0);
    EXPECT_EQ(BattlePassLastBuyAlert::ListedPaidRewards("").Count(), 0);
}

TEST(PassOffer, TheSecondLayoutListsEveryRewardOfTheSeasonCoinsFirst) {
    // The table is static and keeps the rows of a test run earlier in the same process; left in,
    // they would add to this season's rewards.
    BattlePassCFG::items.clear();
    BattlePassCFG::items["1"] = {.Id = 1, .Tyep = 1, .GoalNumber = 2, .FreeReward = "2_100|21_1"};
    BattlePassCFG::items["2"] = {
        .Id = 2, .Tyep = 1, .GoalNumber = 2, .FreeReward = "21_0_1800|2_50", .PaidReward = "24_0_600|11_1|1_0_900"};
    // This row of the other Tyep must stay out of the list: its 2_100 would raise the coins from
    // 100 + 50 = 150 to 250.
    BattlePassCFG::items["3"] = {.Id = 3, .Tyep = 2, .GoalNumber = 5, .PaidReward = "2_100"};
    // Called once the rows are in place, so that whatever it reads of the pass is this test's
    // table.
    ActivityMgr::Init();
    // A timed booster 24 and lives share a rank and go by their ids.
    EXPECT_EQ(Ids(BattlePassNewBuyAlert::SeasonRewards()), "2_150 21_1 11_1 21_0_1800 1_0_900 24_0_600 ");
}

TEST(PassNotices, TheEndNoticeSpeaksOfTheTicketAndSomeThemesSayNothing) {
    EXPECT_EQ(BattlePassFinishedAlert::EndText(Halloween, true), "2012046");
    EXPECT_EQ(BattlePassFinishedAlert::EndText(Halloween, false), "2012045");
    // An empty id is the answer of a theme without an end notice, with or without the ticket.
    EXPECT_EQ(BattlePassFinishedAlert::EndText(Christmas, true), "");
    EXPECT_EQ(BattlePassFinishedAlert::EndText(ThanksgivingDay, false), "");
    EXPECT_EQ(BattlePassFinishedAlert::EndText(Carnival, false), "2012023");
    EXPECT_EQ(BattlePassFinishedAlert::StartText(SummerCamp), "2012153");
}

TEST(PassHelpPage, ItsItemsPopInWithTheirOwnWaits) {
    // The vectors are compared exactly, not within a tolerance, so the waits must be these very
    // float values. With three items the first wait doubles to 0.2 and the others match the start
    // of the longer list.
    EXPECT_EQ(BattlePassGuideAlert::ItemWaits(4), (std::vector<float>{0.1f, 0.3f, 0.1f, 0.1f}));
    EXPECT_EQ(BattlePassGuideAlert::ItemWaits(3), (std::vector<float>{0.2f, 0.3f, 0.1f}));
    EXPECT_FLOAT_EQ(BattlePassGuideAlert::SpacingFor(2160), 90);
    EXPECT_FLOAT_EQ(BattlePassGuideAlert::SpacingFor(1800), 60);
    // Both layouts are centred on 0. Three places stand 330 apart; four stand 240 apart, twice the
    // 120, which puts them at -360, -120, 120 and 360.
    EXPECT_EQ(BattlePassBuyRewardsAlert::EndPositions(false, 330, 120), (std::vector<float>{-330, 0, 330}));
    EXPECT_EQ(BattlePassBuyRewardsAlert::EndPositions(true, 330, 120), (std::vector<float>{-360, -120, 120, 360}));
}

TEST(PassLook, TheBarsAndCaptionsFollowThePhase) {
    BattlePassCFG::items.clear();
    // Goals of 10, 20 and 30 make each row's total recognisable in the results below.
    for (int id = 1; id <= 3; ++id)
        BattlePassCFG::items[std::to_string(id)] = {.Id = id, .Tyep = 1, .GoalNumber = 10 * id};
    BattlePassCFG::items["4"] = {.Id = 4, .Tyep = 2, .GoalNumber = 100, .PaidReward = "2_50"};
    ActivityMgr::Init();
    struct Case {
        int lv, num, current, total, coins;
    };
    // At level 1 the bar runs to the next row's goal, 7 of 20. At level 3, the last ordinary row,
    // it shows the bank: 250 with a goal of 100 is two full rounds and 50 over, so 50 of 100 and 2
    // x 50 = 100 coins. At level 4 the bar is full even with a count of 0.
    for (const Case c : {Case{1, 7, 7, 20, 0}, Case{3, 250, 50, 100, 100}, Case{4, 0, 100, 100, 5000}}) {
        const BattlePassLook::Bar bar = BattlePassLook::ButtonBar(c.lv, c.num);
        EXPECT_EQ(bar.current, c.current) << c.lv;
        EXPECT_EQ(bar.total, c.total) << c.lv;
        EXPECT_EQ(BattlePassLook::BankCoins(c.lv, c.num), c.coins) << c.lv;
    }
    // Level 4 decides the caption by itself; at level 3 the flag picks between the two texts.
    EXPECT_EQ(BattlePassLook::BonusCaption(4, false, Easter), "2012009");
    EXPECT_EQ(BattlePassLook::BonusCaption(3, true, Easter), "2012008");
    EXPECT_EQ(BattlePassLook::BonusCaption(3, false, Easter), "2012172");
    EXPECT_EQ(BattlePassLook::BankTip(true, Anniversary), "2012018");
    EXPECT_EQ(BattlePassLook::BankTip(false, Anniversary), "2012134");
    EXPECT_EQ(BattlePassLook::Folder(ThanksgivingDay), "BattlePass_Thanksgiving");
    EXPECT_EQ(BattlePassLook::Folder(MotherDay), "BattlePass");
}

TEST(PassLook, APlacedPartMovesByItsOffsetOnShortScreensAndLessOnTallerOnes) {
    const Vec2 origin{-400, 160}, offset{40, -20};
    // Up to 1920 the whole offset applies, -400 + 40 and 160 - 20. From there it shrinks to
    // nothing at 2400: 2160 is halfway, so half the offset gives -380 and 150.
    for (const auto& [height, expected] : {std::pair{1440.0f, Vec2{-360, 140}}, std::pair{1920.0f, Vec2{-360, 140}},
                                           std::pair{2160.0f, Vec2{-380, 150}}, std::pair{2400.0f, origin}})
        EXPECT_EQ(AutoFitPosition::PositionFor(origin, offset, height), expected) << height;
}
