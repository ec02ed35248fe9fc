// On the member boards only a row that shows a place's reward offers its reward's bubble: the rows further down show
// none and answer no press there.
#include "lab/Driver.h"
#include "lab/Gallery.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

void ExpectRewardButtonsOnlyWithRewards(const std::string& screen) {
    Driver driver;
    Gallery::Open(driver, screen);
    int offered = 0;
    for (const Ref<Node>& control : driver.ReachableControls()) {
        if (control->Name() != "Reward") continue;
        const Ref<Node> tip = control->Find("Tip");
        ASSERT_TRUE(tip) << control->Path();
        EXPECT_TRUE(tip->ActiveSelf()) << control->Path() << " offers a bubble without a reward";
        ++offered;
    }
    EXPECT_GE(offered, 1) << driver.Describe();
}

}

TEST(TeamBoardRewards, TheBattlesMemberRowsOfferABubbleOnlyWithAReward) {
    ExpectRewardButtonsOnlyWithRewards("TeamBattleMembers");
}

TEST(TeamBoardRewards, TheTournamentsMemberRowsOfferABubbleOnlyWithAReward) {
    ExpectRewardButtonsOnlyWithRewards("TeamTournamentMembers");
}
