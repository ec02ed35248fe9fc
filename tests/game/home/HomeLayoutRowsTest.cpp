// The content check of the home screen's entry columns, on the shipped layout with a row misspelt or given a place
// or a slot that another button holds, or a slot past its column's last.
#include "engine/core/Fault.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "lab/ContentCheck.h"

#include <gmock/gmock.h>

#include <string>

namespace {

ActivityLayoutVo& RowOf(const std::string& node) {
    for (auto& [key, row] : ActivityLayoutCFG::items)
        if (row.NodeName == node) return row;
    throw std::runtime_error("no layout row " + node);
}

}

TEST(HomeLayoutRows, AButtonWithoutItsRowOrWithAnotherButtonsSlotIsNamed) {
    using testing::HasSubstr;
    CfgFiles::LoadAll();
    ASSERT_TRUE(ContentCheck::Run("HomeLayout"));
    EXPECT_THAT(Faults::Take(), testing::IsEmpty()) << "the shipped layout";

    RowOf("CupBtn").HidePriority = RowOf("MergeBtn").HidePriority;
    RowOf("PiggyBtn").Priority = RowOf("SpinBtn").Priority;
    RowOf("RescueBtn").NodeName = "RescueButton"; // its row misspelt
    RowOf("SpinBtn").HidePriority = 40;           // past the right column's slots
    ContentCheck::Run("HomeLayout");
    EXPECT_THAT(Faults::Take(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("CupBtn's HidePriority 22 is MergeBtn's too, in the left column"),
                          HasSubstr("give it a number no other button of the column has")),
                    HasSubstr("PiggyBtn's Priority 10 is SpinBtn's too, in the right column"),
                    HasSubstr("RescueButton is the button of no event (ACTIVITY_BUTTON)"),
                    HasSubstr("SpinBtn's HidePriority 40 is past the right column's 22 slots"),
                    AllOf(HasSubstr("RescueBtn is the button of Rescue24 (ACTIVITY_BUTTON) but has no row in "
                                    "content/home/tables/ActivityLayout.csv"),
                          HasSubstr("add RescueBtn,COLUMN,PRIORITY,HIDEPRIORITY"))));
}
