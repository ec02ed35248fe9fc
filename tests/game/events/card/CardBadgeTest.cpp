// The badge beside a player's name and the large one: a regional ladder badge names its region in its row's colour.
#include "game/events/card/CardBadge.h"
#include "game/core/ItemU.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

class CardBadges : public testing::Test {
protected:
    void SetUp() override {
        driver.LaunchToHome(25);
        // The region that a badge with region -99 falls back to; the table below expects it as
        // BLR.
        PlayerData::GetLadderData().LadderLastRegionId = 93;
    }

    // The prefab may arrive some frames later, so the callback stores the component and the driver
    // runs the game until it is there. The callback writes to a local by reference, which holds
    // because this method waits before it returns. A prefab that is missing or lacks the component
    // leaves the Ref empty, and the wait then ends under the prefab's path.
    template <class Badge>
    Ref<Badge> Make(const std::string& path) {
        Ref<Badge> badge;
        ResU::Instantiate(path, UIMgr::Instance()->node, Unowned([&badge](const std::string&, Ref<Node> made) {
                              badge = made ? made->GetComponent<Badge>() : Ref<Badge>();
                          }));
        driver.WaitUntil(path, [&] { return bool(badge); });
        return badge;
    }

    Driver driver;
};

struct RegionCase {
    int badgeId;
    int regionId;
    const char* text; // empty: no label
    LabelColorType outline;
    // Expected height of the label on the small badge and, in bigY, on the large one. Rows without
    // a label leave both at 0, and these are not compared.
    float y;
    float bigY;
};

}

TEST_F(CardBadges, ARegionalLadderBadgeNamesItsRegionAndEveryOtherBadgeHidesTheLabel) {
    const Ref<CardBadge> small = Make<CardBadge>(ItemU::GetBadgePrefabPath());
    const Ref<CardLargeBadge> large = Make<CardLargeBadge>(ItemU::GetLargeBadgePrefabPath());
    // Region 3 occurs with and without a label, so the badge's id decides whether one shows. A
    // region of 0 or -1 reads WW here, on badges 3620 and 3615.
    const RegionCase cases[] = {
        {3611, 3, "USA", LabelColorType(29), -70, -13},
        {3612, 6, "PHL", LabelColorType::Outline2_AlertText_Normal, -70, -13},
        {3613, -99, "BLR", LabelColorType(43), -74, -27}, // the player's last ladder region
        {3620, 0, "WW", LabelColorType::Outline7_ButtonTextOutline_Red, -76, -30},
        {3615, -1, "WW", LabelColorType::Outline7_ButtonTextOutline_Red, -76, -30},
        {3611, 30, "30", LabelColorType(29), -70, -13}, // a code without a short name
        {3610, 3, "", {}, 0, 0},                        // a world-wide rank badge
        {3001, 3, "", {}, 0, 0},                        // an album badge
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "badge " << c.badgeId << ", region " << c.regionId);
        // The same two widgets go through all the rows, so each refresh has to undo the one
        // before: badge 3610 must hide the label that the row above it left showing.
        small->Refresh(c.badgeId, c.regionId, false, {});
        large->Init(c.badgeId, c.regionId, false);
        for (const auto& [label, rect, y] : {std::tuple(small->_regionTxt, small->_regionRect, c.y),
                                             std::tuple(large->_regionTxt, large->_regionRect, c.bigY)}) {
            // The first character is the terminator when the text is empty, so this asks for a
            // visible label exactly where a text is given.
            EXPECT_EQ(rect->ActiveSelf(), *c.text != 0);
            // What a hidden label still holds is of no interest, so its text, colour and height go
            // unchecked.
            if (!*c.text) continue;
            EXPECT_EQ(label->TextStr(), c.text);
            EXPECT_EQ(label->ColorType(), c.outline);
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, y);
        }
    }
}

TEST(ShowBadgeButtons, StandHigherOnTallerScreensBetweenTheDesignAndTheBestHeight) {
    // The height is held at both ends, -640 up to 1920 and -708 from 2300. Between them it is
    // linear: 2110 is 190 of the 380 units up, so half of the 68 is added and gives -674.
    const std::pair<float, float> cases[] = {{2400, -708}, {2300, -708}, {2110, -674}, {1920, -640}, {1800, -640}};
    for (const auto& [height, y] : cases) EXPECT_FLOAT_EQ(ShowBadgeAlert::ButtonsY(height), y) << height;
}

// Opened from outside the profile while a badge is worn: skip keeps it, the small wear button replaces it.
TEST_F(CardBadges, ABadgeShownOverAWornOneIsSkippedOrWornWithTheSmallButtons) {
    // Must be set before the window opens: a worn badge is what brings up the small buttons in
    // place of the large one.
    PlayerData::SetBadgeId(3002);
    // The id is copied into the callback, as the window can be ready only after ShowAlert has
    // returned. The extra second lets the opening finish before a button is read or tapped.
    const auto open = [this](int badgeId) {
        UIMgr::Instance()->ShowAlert<ShowBadgeAlert>(
            ShowBadgeAlert::kKey,
            Unowned([badgeId](Ref<ShowBadgeAlert> window) { window->Init(badgeId, nullptr, {}); }),
            {.showBlackBgType = 1});
        const Ref<ShowBadgeAlert> window = driver.WaitForWindow("ShowBadgeAlert").As<ShowBadgeAlert>();
        driver.Wait(1);
        return window;
    };
    Ref<ShowBadgeAlert> window = open(3001);
    EXPECT_FALSE(window->_equipBtnObj->ActiveSelf());
    EXPECT_TRUE(window->_smallEquipBtn->node->ActiveSelf());
    EXPECT_FALSE(window->_cdObj->ActiveSelf()) << "an album badge has no count-down";
    driver.Tap(window->_smallSkipBtn->node);
    driver.WaitForWindowToClose("ShowBadgeAlert");
    EXPECT_EQ(PlayerData::BadgeId(), 3002);

    window = open(3001);
    driver.Tap(window->_smallEquipBtn->node);
    driver.WaitForWindowToClose("ShowBadgeAlert");
    EXPECT_EQ(PlayerData::BadgeId(), 3001);

    // Badge 3001 is worn by now, so this window too opens over another badge; here only the
    // count-down matters, and the window is left open.
    window = open(3605);
    EXPECT_TRUE(window->_cdObj->ActiveSelf()) << "a ladder rank badge counts down to the ladder's end";
}
