// A return home to two ends at once, on the content's own dates: the duel won and the level pass's season over, with
// the 24-hour rescue run by its own rule. Home shows their windows one by one in the order its table gives them.
#include "lab/Driver.h"
#include "lab/Popups.h"

#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

TEST(HomePopupOrder, TheDuelsResultAndThePassesEndShowInTheTablesOrder) {
    // Wednesday 2027-03-10 at noon.
    Driver driver;
    driver.LaunchToHome(1201);
    std::map<std::string, size_t> firstTries;
    WalkThePopups(driver, 60, [&](const std::string& top) {
        PassBy(driver, top, firstTries[top]++);
        return false;
    });
    for (const ActivityType type : {ActivityType::OneOnOne, ActivityType::LevelPass2, ActivityType::Rescue24})
        ASSERT_TRUE(PlayerData::GetActivityData().IsActivityOpening(type))
            << EnumName(type) << " is not open by its own rule";
    ASSERT_TRUE(OneOnOneView::Join(true));
    ActivityMgr::AddOneOnOneItems(5000);
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount(40, false);
    pass.SetLevelPassLastKeyCount(40, false);
    pass.SaveData();
    ActivityMgr::SetLevelPassState(3);
    // Past all three ends; back home from elsewhere.
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime + 60'000);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    std::vector<std::string> shown;
    std::map<std::string, size_t> tries;
    // The lab's walk also fails on an entry still to come that stands behind one the table orders after it.
    WalkThePopups(driver, 90, [&](const std::string& top) {
        if (shown.empty() || shown.back() != top) shown.push_back(top);
        PassBy(driver, top, tries[top]++);
        return false;
    });
    std::vector<PopupEntryType> types;
    std::vector<int> orders;
    for (const PopupEntryPtr& e : MainScene::Instance()->DisplayList())
        if (e->wasShown) {
            types.push_back(e->entryType);
            orders.push_back(e->displayOrder);
        }
    const std::string walked = Strings::Join(shown, " ");
    EXPECT_TRUE(std::ranges::is_sorted(orders)) << walked;
    const auto at = [&](PopupEntryType type) { return std::ranges::find(types, type) - types.begin(); };
    ASSERT_LT(at(PopupEntryType::LevelPassFinish), std::ssize(types)) << walked;
    ASSERT_LT(at(PopupEntryType::OneOneOneRewards), std::ssize(types)) << walked;
    // The table puts the pass's season end (30) and the rescue's window (40) before the duel's result (44).
    EXPECT_LT(at(PopupEntryType::LevelPassFinish), at(PopupEntryType::OneOneOneRewards)) << walked;
    EXPECT_EQ(std::ranges::count(shown, "OneOnOneAlert"), 1) << walked;
}
