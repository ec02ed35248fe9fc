// The lines that leave the dig board: their finds fly to the storage with their shadow and trail, and the depth
// they reach is told in the look of the dig.

#include "engine/core/Strings.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace MergeDig;

// An empty site but for the top lines' finds on `finds` and the one mine of the top six lines on cell 37, whose dig
// scrolls the site.
std::string ScrollingSite(std::initializer_list<int> finds) {
    std::vector<std::string> cells(kGridCount, "0");
    for (const int cell : finds) cells.at(size_t(cell)) = "1";
    cells[37] = "111";
    return Strings::Join(cells, "|");
}

class DigLineFlight : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge5)});
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        events.SetActivityGuideState(ActivityType::Merge5, 0x1FE);
        events.SaveData();
        MergeDig::StartPeriod();
    }
    Driver driver;
};

}

// Digging the last mine of the top lines scrolls two lines off: the finds on them are in the air with their shadow
// and trail showing, and once the site stands no picture keeps either.
TEST_F(DigLineFlight, DepartingFindsFlyWithTheirShadowAndTrailWhichGoOnceTheyLand) {
    PlayerData::GetMerge5Data().Merge5ShowScore = ScrollingSite({1, 4, 8});
    PlayerData::GetMerge5Data().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
    const Ref<Merge5View> window = driver.WaitForWindow("Merge5View").As<Merge5View>();
    driver.Tap("Cell37");

    // Each departing find, seen in the air with both.
    std::set<const Node*> seen;
    const auto look = [&] {
        for (const Ref<Merge5Icon>& visual : window->flyRoot->GetComponentsInChildren<Merge5Icon>())
            if (visual->node->ActiveSelf() && visual->iconShadowImg->node->ActiveSelf() &&
                visual->flyTrailBind->ActiveSelf())
                seen.insert(visual->node.Get());
    };
    for (int frame = 0; frame < 900 && (!window->isMapMoving || seen.empty()); ++frame) {
        driver.Step();
        look();
    }
    for (int frame = 0; frame < 900 && window->isMapMoving; ++frame) {
        driver.Step();
        look();
    }
    EXPECT_GE(seen.size(), 3u) << "the three finds laid on the departing lines, and any the dig threw there";
    for (int frame = 0; frame < 600 && window->isMapMoving; ++frame) driver.Step();
    ASSERT_FALSE(window->isMapMoving);
    for (int grid = 0; grid < kGridCount; ++grid) {
        const Ref<Merge5Icon> visual = window->CellAt(grid)->mergeIcon;
        EXPECT_FALSE(visual->iconShadowImg->node->ActiveSelf()) << "cell " << grid;
        EXPECT_FALSE(visual->flyTrailBind->ActiveSelf()) << "cell " << grid;
    }
}

// A line's finds all take off together, the later ones along the line slower, so they land one after another.
TEST_F(DigLineFlight, ALinesFindsTakeOffTogetherAndLandInTurn) {
    PlayerData::GetMerge5Data().Merge5ShowScore = ScrollingSite({0, 2, 4});
    PlayerData::GetMerge5Data().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
    const Ref<Merge5View> window = driver.WaitForWindow("Merge5View").As<Merge5View>();
    driver.Tap("Cell37");
    std::vector<Ref<Merge5Icon>> flyers;
    for (int frame = 0; frame < 900 && flyers.size() < 3; ++frame) {
        driver.Step();
        flyers = window->flyRoot->GetComponentsInChildren<Merge5Icon>();
    }
    ASSERT_GE(flyers.size(), 3u);
    std::vector<Vec3> from;
    for (const Ref<Merge5Icon>& flyer : flyers) from.push_back(flyer->node->Position());
    driver.Step();
    driver.Step();
    for (size_t i = 0; i < flyers.size(); ++i)
        EXPECT_GT(glm::distance(flyers[i]->node->Position(), from[i]), 0.001f) << "flyer " << i << " still waits";
}

// Under the summer camp the milestones keep their depths but take the camp's titles.
TEST_F(DigLineFlight, TheCampsMilestonesCarryTheCampsTitles) {
    PlayerData::GetActivityData().SetActivityTheme(ActivityType::Merge5, ActivityTheme::SummerCamp);
    for (const auto& [depth, title, metres] : {std::tuple{2, "2018309", "1 000"}, std::tuple{12, "2018310", "2 000"}}) {
        PlayerData::GetMerge5Data().Merge5Depth = depth;
        PlayerData::GetMerge5Data().Merge5ShowScore = ScrollingSite({});
        PlayerData::GetMerge5Data().SaveData();
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        const Ref<Merge5View> window = driver.WaitForWindow("Merge5View").As<Merge5View>();
        driver.Tap("Cell37");
        for (int frame = 0; frame < 600 && !window->newDepthNotify->node->ActiveSelf(); ++frame) driver.Step();
        EXPECT_EQ(window->newDepthNotify->titleText->TextStr(), LanguageMgr::GetText(title)) << metres;
        EXPECT_EQ(window->newDepthNotify->descText->TextStr(), LanguageMgr::GetFormatText("2018257", {metres}));
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}
