/*
 * Checks the shop windows' rules that need no window on screen: most cases call a static function
 * with plain numbers and compare the result. The refill is the exception, as it reads and changes
 * the player's shared record and therefore sets its own starting values first.
 */
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/BuySuperColorBanner.h"
#include "game/shop/MailAlert.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/shop/StoreReviewAlert.h"
#include "game/shop/SuperColorAlert.h"
#include "game/shop/SuperColorBtn.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// The part of the circle the meter leaves out is split evenly between both ends. With a total of
// 270 the gap is 90, so an empty meter stands at -45 and a full one at -45 - 270 = -315. The fill
// is the angle's share of 360: 45 / 360 = 0.125.
TEST(SuperColorRing, MetersTurnAndFillByTheirWholeAngle) {
    const struct {
        int total;
        float p, angle, fill;
    } cases[] = {
        {270, 0, -45, 0.125f},   {270, 1, -315, 0.875f}, {300, 0, -30, 0.0833f},
        {300, 1, -330, 0.9167f}, {270, 2, -315, 0.875f}, // more than full is full
    };
    for (const auto& c : cases) {
        const float angle = SuperColorU::FillAngle(c.p, c.total);
        EXPECT_FLOAT_EQ(angle, c.angle) << c.total << " " << c.p;
        EXPECT_NEAR(SuperColorU::FillAmountOf(angle), c.fill, 1e-4) << c.total << " " << c.p;
    }
    EXPECT_FLOAT_EQ(SuperColorU::GetRangeAngle(30), -330);
    // Angles are brought into one negative turn: 30 becomes 30 - 360 = -330, and -400 becomes -400
    // + 360 = -40.
    EXPECT_FLOAT_EQ(SuperColorU::GetRangeAngle(-400), -40);
    EXPECT_EQ(SuperColorU::CountText(12, 10), "10/10");
    EXPECT_EQ(SuperColorAnim::ShownCount(4.5f), 4) << "halves round to even";
    EXPECT_EQ(SuperColorAnim::ShownCount(5.5f), 6);
}

// Russian needs three forms, for 1, 3 and 5, and Arabic changes form between 4 and 6. Japanese has
// a single form, so 7 takes the same text as 1.
TEST(SuperColorProgress, TheDescriptionTakesTheFormOfTheWinsStillNeededInEachLanguage) {
    const struct {
        int left;
        Language language;
        const char* id;
    } cases[] = {
        {1, Language::EN, "2021003"}, {9, Language::EN, "2021010"}, {2, Language::DE, "2021010"},
        {1, Language::DE, "2021003"}, {5, Language::RU, "2021011"}, {3, Language::RU, "2021010"},
        {1, Language::RU, "2021003"}, {7, Language::JP, "2021003"}, {4, Language::AR, "2021010"},
        {6, Language::AR, "2021011"}, {1, Language::AR, "2021003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuperColorAlert::DescTextId(c.left, c.language), c.id) << c.left << " " << int(c.language);
}

TEST(SuperColorRefill, BuyingSwitchesTheBallOnWithAFullStreakOrChangesNothing) {
    ActivityData& events = PlayerData::GetActivityData();
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 0;
    events.SuperColorRecordWinStreakCount = 12;
    events.WinningStreakCount = 0;
    // One coin short of the price. A refused purchase must leave both the coins and the ball's
    // state untouched.
    PlayerData::SetGoldCoin(1899);
    EXPECT_FALSE(BuySuperColorU::PurchaseRecovery(1900));
    // A negative price is refused although the balance covers it; subtracting it would add coins.
    EXPECT_FALSE(BuySuperColorU::PurchaseRecovery(-1));
    EXPECT_EQ(PlayerData::GoldCoin(), 1899);
    EXPECT_EQ(events.SuperColorState, 1);

    PlayerData::SetGoldCoin(2000);
    EXPECT_TRUE(BuySuperColorU::PurchaseRecovery(1900));
    EXPECT_EQ(PlayerData::GoldCoin(), 100);
    EXPECT_EQ(events.SuperColorState, 2);
    EXPECT_EQ(events.SuperColorWinStreakCount, 10);
    // The recorded streak of 12 is used up by the refill, and -1 marks that none is kept.
    EXPECT_EQ(events.SuperColorRecordWinStreakCount, -1);
    EXPECT_EQ(events.WinningStreakCount, 3);
}

TEST(ShopLayouts, WindowsFitTheScreenHeight) {
    EXPECT_FLOAT_EQ(MailAlert::FitScale(1680), 0.9f);
    EXPECT_FLOAT_EQ(MailAlert::FitScale(1200), 0.8f);
    EXPECT_FLOAT_EQ(MailAlert::FitScale(1920), 0) << "taller screens keep the template's scale";
    EXPECT_FLOAT_EQ(SuperColorInfoAlert::Spacing(2160), 90);
    EXPECT_FLOAT_EQ(SuperColorInfoAlert::Spacing(1800), 60);
    // The three heights do not lie on one line: the slope from 1800 to 2160 would give about 118
    // here.
    EXPECT_FLOAT_EQ(SuperColorInfoAlert::Spacing(2500), 120);
}

TEST(ShopLayouts, TheRemoveAdsPanelsPopInTurn) {
    // An argument of 4 yields five times, and the gaps differ: 0.1, then 0.3, then 0.2 twice. The
    // tolerance absorbs float rounding.
    EXPECT_THAT(RemoveAdsHelpAlert::PanelStartTimes(4),
                Pointwise(FloatNear(1e-5), std::vector<float>{0.1f, 0.2f, 0.5f, 0.7f, 0.9f}));
    const std::vector<float> three = RemoveAdsHelpAlert::PanelStartTimes(3);
    EXPECT_NEAR(three[2] - three[1], 0.3f, 1e-5);
}

// The positions are the stars' centres, so the third star begins at 0 - 140 / 2 = -70. A touch at
// -71 falls in the gap after the second star, which ends at -80, and still counts as two.
TEST(StoreReview, ATouchChoosesTheStarsUpToItAndAlwaysOne) {
    const std::vector<float> stars = {-300, -150, 0, 150, 300};
    const float width = 140;
    EXPECT_EQ(StoreReviewAlert::StarsAt(-69, stars, width), 3) << "just right of the third star's left edge";
    EXPECT_EQ(StoreReviewAlert::StarsAt(-71, stars, width), 2);
    EXPECT_EQ(StoreReviewAlert::StarsAt(-500, stars, width), 1);
    EXPECT_EQ(StoreReviewAlert::StarsAt(400, stars, width), 5);
}

// The result packs two values: x is the turn in degrees and y the stretch along the bolt. A
// distance of 440 over the bolt's own 220 gives 2.
TEST(SuperColorRefill, ABoltTurnsAndStretchesOntoItsTarget) {
    const Vec2 up = BuySuperColorBanner::BoltTurnAndScale({0, 0}, {0, 440});
    EXPECT_NEAR(up.x, 90, 1e-4);
    EXPECT_NEAR(up.y, 2, 1e-4) << "220 long at scale 1";
    const Vec2 left = BuySuperColorBanner::BoltTurnAndScale({100, 0}, {-120, 0});
    // Pointing straight left may come out as 180 or -180, which is the same turn, so the sign is
    // ignored.
    EXPECT_NEAR(std::abs(left.x), 180, 1e-4);
    EXPECT_NEAR(left.y, 1, 1e-4);
}
