// The console panels of the first three merge boards, through the handlers their controls are bound to: levels
// within the board's cap, boxes only while the event runs, the preset boards, a fresh start that creates closed
// records, and the box count cleared with the note an open board redraws on.
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeViewGM.h"
#include "game/events/merge/gen3/Merge3ViewGM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

ActivityData& PanelEvents() { return PlayerData::GetActivityData(); }

// One row per board lets the same test body drive all three. The pointers to members pick which
// fields of the shared ActivityData belong to the board, and are read as data.*c.showLevel. The
// offers are the side events that a reset must close together with the main one.
struct PanelCase {
    std::string_view name;
    Ref<Base_GM> (*make)();
    const GMHandlers& (*table)();
    ActivityType type;
    int ActivityData::* showLevel;
    int ActivityData::* itemNum;
    std::string ActivityData::* showScore;
    std::string_view boxesChanged;
    std::vector<ActivityType> offers;
};

// Each instantiation has the same signature whatever the panel type, which is what lets its
// address be stored in PanelCase::make.
template <class P>
Ref<Base_GM> Make() {
    return Node::Create("Panel")->AddComponent<P>();
}

const std::vector<PanelCase>& Panels() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid in
    // every test.
    static const std::vector<PanelCase> cases = {
        {"first board",
         &Make<MergeView_GM>,
         &MergeView_GM::Table,
         ActivityType::Merge,
         &ActivityData::MergeShowLevel,
         &ActivityData::MergeItemNum,
         &ActivityData::MergeShowScore,
         "Item_Change",
         {ActivityType::EndlessGift, ActivityType::MergeGift, ActivityType::VerticalEndlessGift}},
        {"second board",
         &Make<MergeView2_GM>,
         &MergeView2_GM::Table,
         ActivityType::Merge2,
         &ActivityData::Merge2ShowLevel,
         &ActivityData::Merge2ItemNum,
         &ActivityData::Merge2ShowScore,
         "Merge2_RefreshBoxNum",
         {ActivityType::EndlessGift2, ActivityType::MergeGift2, ActivityType::VerticalEndlessGift2}},
        {"farm",
         &Make<MergeView3_GM>,
         &MergeView3_GM::Table,
         ActivityType::Merge3,
         &ActivityData::Merge3ShowLevel,
         &ActivityData::Merge3ItemNum,
         &ActivityData::Merge3ShowScore,
         "Merge3_RefreshBoxNum",
         {ActivityType::EndlessGift3, ActivityType::VerticalEndlessGift3}},
    };
    return cases;
}

class MergePanels : public testing::Test {
protected:
    MergePanels() {
        // The clock is fixed before anything else is set up, so the loading and Init calls below,
        // and the end times the tests compute, work from the simulated time.
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        CfgFiles::LoadAll();
        PlayerServer::Init();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge), int(ActivityType::Merge2),
                                              int(ActivityType::Merge3)};
    }

    // Controls are reached by the handler name they are bound to: "AddLvN" looks up
    // "OnClick_AddLvN". This runs the panel's own code without a real button.
    static void Click(const PanelCase& c, Base_GM& panel, const std::string& control) {
        c.table().clicks.at("OnClick_" + control)(panel);
    }
    // Typing only runs the input's handler. For "Lv" and "Item" the number takes effect when the
    // matching AddLvN or AddItemN is clicked.
    static void Type(const PanelCase& c, Base_GM& panel, const std::string& input, const std::string& text) {
        c.table().inputValues.at("OnInputValue_" + input)(panel, text);
    }
};

}

TEST_F(MergePanels, LevelsStayWithinTheCapAndBoxesAndBoardsChangeOnlyWhileTheEventRuns) {
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.name);
        const Ref<Base_GM> panel = c.make();
        ActivityData& data = PanelEvents();
        // Starting values that differ from what the buttons would produce, so that any change made
        // while the event is closed shows up below.
        data.*c.showLevel = 3;
        data.*c.itemNum = 4;
        data.*c.showScore = "";
        Type(c, *panel, "Lv", "50");
        Click(c, *panel, "AddLvN");
        Click(c, *panel, "AddItem100");
        Click(c, *panel, "Full");
        EXPECT_EQ(data.*c.showLevel, 3) << "a closed event keeps its level";
        EXPECT_EQ(data.*c.itemNum, 4);
        EXPECT_EQ(data.*c.showScore, "");

        // The event now ends one hour ahead (3600 * 1000 ms), which opens the gate for the same
        // buttons.
        data.OpenActivity(c.type, TimeU::Now() + 3600 * 1000);
        // The 50 typed while the event was closed is still held by the panel: 3 + 50 = 53, cut to
        // the cap of 11.
        Click(c, *panel, "AddLvN");
        EXPECT_EQ(data.*c.showLevel, 11);
        // A plain int sum of 11 + 2147483647 would overflow, and a wrapped negative result would
        // be clamped to 1 instead of 11.
        Type(c, *panel, "Lv", "2147483647");
        Click(c, *panel, "AddLvN");
        EXPECT_EQ(data.*c.showLevel, 11) << "the largest number typed does not wrap round to the first level";
        // 11 - 50 = -39, raised to the lowest level, 1.
        Type(c, *panel, "Lv", "-50");
        Click(c, *panel, "AddLvN");
        EXPECT_EQ(data.*c.showLevel, 1);
        // The unreadable text replaces the earlier -50 and counts as 0, so the level stays 1 until
        // AddLv1 makes it 2.
        Type(c, *panel, "Lv", "two");
        Click(c, *panel, "AddLvN");
        Click(c, *panel, "AddLv1");
        EXPECT_EQ(data.*c.showLevel, 2) << "text that is no number adds nothing";
        // 4 + 100 + 6 = 110; the clicks made while the event was closed left nothing behind.
        Click(c, *panel, "AddItem100");
        Type(c, *panel, "Item", "6");
        Click(c, *panel, "AddItemN");
        EXPECT_EQ(data.*c.itemNum, 110);
        Click(c, *panel, "Full");
        EXPECT_TRUE((data.*c.showScore).starts_with("1|1|2|3|4|5|6|7|8|9|10|")) << data.*c.showScore;
    }
    // The farm is the last case and stood at level 2 just before its Full click, so the 11 comes
    // from the preset itself and not from the earlier level buttons.
    EXPECT_EQ(PanelEvents().Merge3ShowLevel, 11) << "the full farm stands at level 11 with its first clouds lifted";
    EXPECT_EQ(PanelEvents().Merge3UnlockCloudIdx, 6);
    // 33 separators mean a board of 34 cells.
    EXPECT_EQ(std::ranges::count(PanelEvents().Merge3ShowScore, '|'), 33);
}

TEST_F(MergePanels, AFreshStartClosesTheEventAndItsOffersAndClearsTheBoxesWithTheirNote) {
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.name);
        const Ref<Base_GM> panel = c.make();
        ActivityData& data = PanelEvents();
        data.OpenActivity(c.type, TimeU::Now() + 3600 * 1000);
        // Guide, level, boxes and board are all given values other than their reset ones, so each
        // check after the click proves that Reset wrote the field.
        data.SetActivityGuideState(c.type, 6);
        data.*c.showLevel = 7;
        data.*c.itemNum = 9;
        data.*c.showScore = "1|2";
        // With the offers' records removed, Reset has to create them; closing only those that
        // exist would fail below.
        for (const ActivityType offer : c.offers) data.activityInfos.erase(int(offer));
        Click(c, *panel, "Reset");
        EXPECT_EQ(data.GetActivityInfo(c.type).State, 0);
        EXPECT_EQ(data.GetActivityInfo(c.type).GuideState, 0);
        for (const ActivityType offer : c.offers) {
            // ASSERT ends the test when the record is absent, so the state below is never read for
            // an offer that Reset did not create.
            ASSERT_TRUE(data.activityInfos.Find(int(offer))) << "a record the player never had is made closed";
            EXPECT_EQ(data.GetActivityInfo(offer).State, 0);
        }
        // Levels start at 1, so a reset goes there and not to 0.
        EXPECT_EQ(data.*c.showLevel, 1);
        EXPECT_EQ(data.*c.itemNum, 0);
        EXPECT_EQ(data.*c.showScore, "");

        // Counting starts after the Reset click, so only the note sent by ResetBoxNum is counted.
        // The event is closed by now, which shows that clearing the boxes, unlike adding them,
        // does not need a running event.
        int notes = 0;
        ObserverMgr::addObserver(c.boxesChanged, Callback<>(Unowned([&notes] { ++notes; })));
        data.*c.itemNum = 9;
        Click(c, *panel, "ResetBoxNum");
        EXPECT_EQ(data.*c.itemNum, 0);
        EXPECT_EQ(notes, 1);
    }
}

TEST_F(MergePanels, TheFarmsPanelEndsTheEventNowAndForcesTheHarvestsWheatUntilAReset) {
    ActivityData& data = PanelEvents();
    data.OpenActivity(ActivityType::Merge3, TimeU::Now() + 3600 * 1000);
    data.OpenActivity(ActivityType::EndlessGift3, TimeU::Now() + 3600 * 1000);
    // One offer is left without a record to show that End, unlike Reset, changes only records that
    // exist.
    data.activityInfos.erase(int(ActivityType::VerticalEndlessGift3));
    const Ref<Base_GM> panel = Make<MergeView3_GM>();
    const GMHandlers& table = MergeView3_GM::Table();
    table.clicks.at("OnClick_End")(*panel);
    EXPECT_LT(data.GetActivityInfo(ActivityType::Merge3).EndTime, TimeU::Now());
    EXPECT_LT(data.GetActivityInfo(ActivityType::EndlessGift3).EndTime, TimeU::Now());
    EXPECT_FALSE(data.activityInfos.Find(int(ActivityType::VerticalEndlessGift3))) << "a missing record stays missing";

    EXPECT_EQ(table.inputInits.at("InitInput_ItemLevel")(*panel), "0");
    // No button follows this input: the 7 is stored as soon as it is typed. HarvestItem applies
    // the build check when it is read, so the same 7 appears once the mode is switched to 0.
    table.inputValues.at("OnInputValue_ItemLevel")(*panel, "7");
    EXPECT_EQ(MergeView3_GM::HarvestItem(), 0) << "outside a development build the switch does nothing";
    QVConst::kDebugMode = 0;
    EXPECT_EQ(MergeView3_GM::HarvestItem(), 7);
    // The reset is checked while the mode is still 0; in any other build HarvestItem would return
    // 0 whether or not the value had been cleared.
    table.clicks.at("OnClick_Reset")(*panel);
    EXPECT_EQ(MergeView3_GM::HarvestItem(), 0);
    // The mode is shared by the whole process, so leaving it at 0 would let later tests run as a
    // development build. The checks above are EXPECTs, so a failed one still reaches this line.
    QVConst::kDebugMode = 2;
}
