// The weekend and new-year gift windows in each of their looks: the title stands over the offer's card with the look's
// character between them, or, in a look without one, comes down onto the card; never over a band of dimmed home.
#include "engine/core/DateTime.h"
#include "engine/scene/Node.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/gifts/WeekendGiftWindows.h"
#include "game/events/holiday_gifts/HolidayGiftWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// What the eye still reads as one window: the room of a ribbon's tails above a card's rim.
constexpr float kMostGap = 200;

struct Look {
    const char* name;
    ActivityType event;
    ActivityTheme theme;
};

const Look kLooks[] = {
    {"WeekendBlackFriday", ActivityType::WeekendGift, ActivityTheme::BlackFriday},
    {"WeekendValentine", ActivityType::WeekendGift, ActivityTheme::ValentineDay},
    {"WeekendCarnival", ActivityType::WeekendGift, ActivityTheme::Carnival},
    {"WeekendMotherDay", ActivityType::WeekendGift, ActivityTheme::MotherDay},
    {"WeekendAnniversary", ActivityType::WeekendGift, ActivityTheme::Anniversary},
    {"WeekendSpring", ActivityType::WeekendGift, ActivityTheme::Spring},
    {"WeekendAutumn", ActivityType::WeekendGift, ActivityTheme::Autumn},
    {"NewYear", ActivityType::NewYearGift, ActivityTheme::None},
    {"NewYearBlackFriday", ActivityType::NewYearGift, ActivityTheme::BlackFriday},
    {"NewYearCarnival", ActivityType::NewYearGift, ActivityTheme::Carnival},
    {"NewYearEaster", ActivityType::NewYearGift, ActivityTheme::Easter},
    {"NewYearAnniversary", ActivityType::NewYearGift, ActivityTheme::Anniversary},
    {"NewYearSummerCamp", ActivityType::NewYearGift, ActivityTheme::SummerCamp},
    {"NewYearSpring", ActivityType::NewYearGift, ActivityTheme::Spring},
};

// The empty height between two rectangles of the screen, 0 when they meet.
float GapBetween(const Rect& a, const Rect& b) {
    return std::max(0.f, std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height));
}

}

TEST(GiftWindowLooks, TheTitleStandsOverTheCardWithNothingButTheCharacterBetween) {
    // A Friday morning, when the weekend gift runs.
    Driver driver({.size = {1080, 1920}, .now = DateTime(2026, 3, 6, 9).Stamp()});
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    MakeTheStoresProducts();
    ActivityMgr::Init();
    // The looks forced as the lab forces them, their content on the device.
    DebugSetting::HoldEventSwitches(true);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        GameMgr::SetDownloadActivity(look.event, int(look.theme), true);
        ASSERT_TRUE(ActivitySwitchboard::Open(look.event, int(look.theme)));
        ASSERT_EQ(PlayerData::GetActivityData().GetActivityTheme(look.event), look.theme);
        const bool weekend = look.event == ActivityType::WeekendGift;
        weekend ? WeekendGiftAlert::Open() : NewYearGiftAlert::Open();
        const std::string_view name = weekend ? "WeekendGiftAlert" : "NewYearGiftAlert";
        const Ref<Node> window = driver.WaitForWindow(name)->node;
        driver.Wait(1);

        const Ref<Node> title = window->FindDescendant("Title");
        ASSERT_TRUE(title && title->ActiveInHierarchy());
        const Rect titleRect = driver.ScreenRectOf(title);
        // The nearest of what the window shows beside its title: its character, its panel, card and words.
        float nearest = 1e9f;
        for (const Ref<Node>& part : title->Parent()->Children()) {
            if (part == title || !part->ActiveInHierarchy() || part->Name() == "closeBtn") continue;
            for (const Ref<Node>& shown : part->Name() == "roleRoot" ? part->Children() : std::vector{part})
                if (shown->ActiveInHierarchy())
                    nearest = std::min(nearest, GapBetween(titleRect, driver.ScreenRectOf(shown)));
        }
        EXPECT_LE(nearest, kMostGap) << "dimmed home between the title and the card";
        driver.Tap(std::string(name) + "/closeBtn");
        driver.WaitForWindowToClose(name);
    }
    DebugSetting::HoldEventSwitches(false);
}
