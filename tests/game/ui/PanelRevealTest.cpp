/*
 * Checks the waits between panels, then runs the reveal as a routine on a window and looks at the
 * panels' scales partway and at the end.
 */
#include "game/ui/windows/PanelReveal.h"
#include "engine/scene/Node.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FloatEq;

TEST(PanelReveal, TheThirdPanelWaitsLongestAndTheLastAFifth) {
    EXPECT_THAT(PanelReveal::UsualWaits(1), ElementsAre(FloatEq(0.2f)));
    // With three panels the third is also the last, and the third's longer wait wins.
    EXPECT_THAT(PanelReveal::UsualWaits(3), ElementsAre(FloatEq(0.1f), FloatEq(0.1f), FloatEq(0.3f)));
    EXPECT_THAT(PanelReveal::UsualWaits(5),
                ElementsAre(FloatEq(0.1f), FloatEq(0.1f), FloatEq(0.3f), FloatEq(0.1f), FloatEq(0.2f)));
    // A panel beyond the end of the list waits 0.1.
    EXPECT_THAT(PanelReveal::ListedWaits({0.4f}, 2), ElementsAre(FloatEq(0.4f), FloatEq(0.1f)));
}

// The panels grow in turn; one taken away meanwhile is passed over, and the taps are let through at the end.
TEST(PanelReveal, PanelsGrowInTurnAndTheMaskIsFreedEvenWithAPanelGone) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> window = Node::Create("window"), mask = Node::Create("mask", window);
    std::vector<Ref<Node>> panels;
    for (const char* name : {"a", "b", "c"}) {
        panels.push_back(Node::Create(name, window));
        panels.back()->SetLocalScale(0);
    }
    // The second panel cannot start before 0.1 + 1 = 1.1 seconds, so at 0.8 it is still at scale 0
    // and the third can be destroyed before its turn.
    window->AddComponent<Component>()->StartRoutine(PanelReveal::PopIn(panels, {0.1f, 1, 0.1f}, {}, mask));
    driver.Wait(0.8f);
    EXPECT_FLOAT_EQ(panels[0]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panels[1]->LocalScale().x, 0) << "still waiting its turn";
    DestroyNow(panels[2]);
    driver.Wait(1.5f);
    EXPECT_FLOAT_EQ(panels[1]->LocalScale().x, 1);
    EXPECT_FALSE(mask->ActiveSelf());
}
