// The console's tuning boards: each edit writes the fall, landing and plane values at once, in the invariant
// culture, and the plane board folds away in a level instead of going.
#include "../home/HomeVisit.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/debug/TuningHubs.h"
#include "game/ui/widgets/ButtonEx.h"

#include <gmock/gmock.h>

namespace {

// Opens the console's tuning boards at home and edits their fields, then checks whether the static
// values in QVConst followed. SetUp turns the console's preference on before the launch and brings
// the tools into view; Open taps one tool and returns the board's component, or an empty reference
// if the panel is not there or not active. SetText and SetIsOn take the place of a player's edits
// and take effect at once, so no frames are run between an edit and its check.
class TuningHubs : public HomeVisit {
protected:
    void SetUp() override {
        SaveAtSecondRoom();
        Prefs::SetInt("GM_Open", 1);
        Launch();
        driver.Wait(0.5f);
        // The console may already be open after the launch, so its button is tapped only if the
        // tool is not found.
        if (!driver.Find("Board/Tools/DropTuning")) driver.Tap("Strip/debugShowBtn");
    }

    template <class Hub>
    Ref<Hub> Open(std::string_view button, std::string_view name) {
        driver.Tap(std::string("Board/Tools/") + std::string(button));
        driver.Step(2);
        const Ref<Node> hub = driver.Find(std::string("Panels/") + std::string(name));
        return hub && hub->ActiveInHierarchy() ? hub->GetComponent<Hub>() : Ref<Hub>();
    }
};

TEST_F(TuningHubs, TheDropBoardWritesEachEditAndKeepsAValueThatDoesNotParse) {
    const Ref<DropTestHub> hub = Open<DropTestHub>("DropTuning", "DropTestHub");
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->dropMaxSpeed->Text(), "23.2");
    EXPECT_EQ(hub->dropInterval->Text(), "0.0424");
    hub->dropMaxSpeed->SetText("23.5");
    EXPECT_FLOAT_EQ(QVConst::kBaseDropSpeedMax, 23.5f);
    // Set before the refused edit, whose text the test then looks for in the log.
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    std::string logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) { logged += line; });
    hub->dropMaxSpeed->SetText("23,9");
    EXPECT_FLOAT_EQ(QVConst::kBaseDropSpeedMax, 23.5f) << "a decimal comma is not a number here";
    EXPECT_THAT(logged, testing::HasSubstr("23,9"));
    hub->matchWaitGridCount->SetText("2");
    EXPECT_EQ(QVConst::matchWaitMoreGridCount, 2);
    driver.Tap(hub->closeBtn->node);
    EXPECT_FALSE(hub->node->ActiveSelf());
}

TEST_F(TuningHubs, TheLandingBoardIgnoresWhatDoesNotParse) {
    const Ref<DropEndTestHub> hub = Open<DropEndTestHub>("LandTuning", "DropEndTestHub");
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->rotMax->Text(), "1");
    hub->posMin->SetText("0.05");
    // The refused text leaves 0.3 in place, while the edit of the other field just before it
    // holds.
    hub->rotMaxT->SetText("x");
    EXPECT_FLOAT_EQ(QVConst::minPosOff, 0.05f);
    EXPECT_FLOAT_EQ(QVConst::maxRotOffT, 0.3f);
}

TEST_F(TuningHubs, ThePlaneBoardHidesTheOffsetWhileTheSpeedIsKeptAndFoldsInALevel) {
    const Ref<PlaneFlyTestHub> hub = Open<PlaneFlyTestHub>("PlaneTuning", "PlaneFlyTestHub");
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->closeTxt->Text(), "关闭调参");
    hub->flyKeepSpeed->SetIsOn(true);
    EXPECT_TRUE(QVConst::kPlaneIsKeepSpeed);
    // The board itself puts the dash there. It must not be taken for an edit of the offset, or 0.2
    // could not come back when the toggle goes off.
    EXPECT_EQ(hub->flyTimeOffset->Text(), "-");
    EXPECT_FALSE(hub->flyTimeOffset->Interactable());
    hub->flyKeepSpeed->SetIsOn(false);
    EXPECT_EQ(hub->flyTimeOffset->Text(), "0.2") << "the dash never reached the value";
    EXPECT_TRUE(hub->flyTimeOffset->Interactable());
    hub->checkSide->SetIsOn(false);
    EXPECT_FALSE(QVConst::kPlaneIsCheckSide);

    // OnClose chooses by this flag: in a level it switches root off and on and changes the caption
    // while the node stays active; at home it deactivates the node.
    GameMgr::isInLevelScene = true;
    hub->OnClose();
    EXPECT_TRUE(hub->node->ActiveSelf());
    EXPECT_FALSE(hub->root->ActiveSelf());
    EXPECT_EQ(hub->closeTxt->Text(), "打开调参");
    hub->OnClose();
    EXPECT_TRUE(hub->root->ActiveSelf());
    // Cleared before the last close to take the other branch, and because the flag is static and
    // would outlast this test.
    GameMgr::isInLevelScene = false;
    hub->OnClose();
    EXPECT_FALSE(hub->node->ActiveSelf()) << "at home it goes";
}

}
