// A board's lessons are for a run the player can still play: a board whose run ended while the player was away is
// only emptied, whichever board it is and whichever lesson its play would bring.
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MergePlay.h"
#include "lab/Popups.h"
#include "lab/Script.h"

#include <gtest/gtest.h>

namespace {

// The lesson on show, by its window or by a board's flag, or "".
std::string LessonOnShow() {
    for (const std::string& key : UIMgr::Instance()->KeyList()) {
        const std::string name = key.substr(key.rfind('/') + 1);
        if (name.find("Guide") != std::string::npos) return name;
    }
    for (const bool flag : {GameMgr::isMergeGuide, GameMgr::isMerge2Guide, GameMgr::isMerge3Guide,
                            GameMgr::isMerge4Guide, GameMgr::isMerge5Guide, GameMgr::isMerge6Guide})
        if (flag) return "a board's guide flag";
    return "";
}

// A player at level 60 whose run of the board began in March, before any of its lessons, and who opens it in
// August: `ended` moves the clock past the run's end first.
std::string FirstLessonOf(ActivityType board, bool ended, int moves) {
    Driver driver({.now = DateTime(2027, 3, 10, 9).Stamp()});
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    Script::Run(driver, Format("dismiss; event open {0}", EnumName(board)));
    driver.WaitUntil("the board's content", [board] { return PlayerData::GetActivityData().IsActivityOpening(board); });
    Script::Run(driver, "dismiss");
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(board).GuideState, 0);
    if (ended) {
        ActivitySwitchboard::Release(board);
        Script::Run(driver, "clock 2027-08-20T09:00:00Z; dismiss");
    }
    MergePlay::Open(driver, board);
    if (!MergePlay::BoardOpen(driver)) {
        ADD_FAILURE() << "the board did not open";
        return "";
    }
    // What stands over the board first (a new avatar frame) is passed by, then the board is played.
    SeededRandom chance(7);
    size_t tries = 0;
    for (int step = 0; step <= moves + 10; ++step) {
        driver.Wait(2);
        if (std::string lesson = LessonOnShow(); !lesson.empty()) return lesson;
        if (!MergePlay::OnABoard(driver)) {
            if (const std::vector<std::string> over = driver.PopupNames(); !over.empty())
                PassBy(driver, over.back(), tries++);
        } else if (moves-- <= 0 || !MergePlay::Move(driver, chance, [](const std::string&) {})) {
            break;
        }
    }
    return "";
}

class MergeLessons : public testing::TestWithParam<ActivityType> {};

}

TEST_P(MergeLessons, NoneRunsOnABoardWhoseRunHasEnded) { EXPECT_EQ(FirstLessonOf(GetParam(), true, 40), ""); }

// The check's own proof: the same board, its run still going, opens on its first lesson.
TEST_P(MergeLessons, TheFirstRunsOnABoardStillRunning) { EXPECT_NE(FirstLessonOf(GetParam(), false, 0), ""); }

INSTANTIATE_TEST_SUITE_P(Every, MergeLessons, testing::ValuesIn(MergePlay::Boards()),
                         [](const testing::TestParamInfo<ActivityType>& board) {
                             return std::string(EnumName(board.param));
                         });
