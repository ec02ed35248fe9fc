// The home screen's entry columns (content/home/tables/ActivityLayout.csv): every button that an event registers
// has its row, in a column, with a place and a slot of its own. A slot is what the cap of five keeps: the higher
// HidePriority stays when more buttons of a column are due, and a slot that two buttons share leaves one of them out
// of the cap altogether, so that it shows beside five others or never.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "game/config/HomeTables.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"

#include <map>
#include <string>

namespace {

const char* ColumnName(int layout) { return layout == 1 ? "left" : "right"; }

}

CONTENT_CHECK(HomeLayout) {
    std::map<std::string, const ActivityLayoutVo*> rows;
    std::map<std::pair<int, int>, std::string> slots, places;
    std::map<int, int> columnSize;
    for (const auto& [key, row] : ActivityLayoutCFG::items) ++columnSize[row.Layout];
    for (const auto& [key, row] : ActivityLayoutCFG::items) {
        rows[row.NodeName] = &row;
        const ActivityType type = ActivityEntries::ButtonType(row.NodeName);
        if (type == ActivityType::None)
            Fault("ActivityLayout.csv: {0} is the button of no event (ACTIVITY_BUTTON)", row.NodeName);
        else if (ActivityButton::NodePath(type, ActivityTheme::None).empty())
            Fault("{0}, the button of {1}, has no picture to load: name its template in its ACTIVITY_BUTTON row "
                  "(ACTIVITY_BUTTON(\"{0}\", ActivityType::{1}, \"Assets/Res/Prefabs_remote/UI/.../ActivityBtn\"))",
                  row.NodeName, type);
        if (row.Layout != 1 && row.Layout != 2) {
            Fault("ActivityLayout.csv: {0} stands in no column: its Layout is 1 (left) or 2 (right)", row.NodeName);
            continue;
        }
        const char* column = ColumnName(row.Layout);
        if (row.HidePriority < 1)
            Fault("ActivityLayout.csv: {0} holds no slot of the {1} column: give it a HidePriority from 1 up",
                  row.NodeName, column);
        else if (const auto [held, added] = slots.try_emplace({row.Layout, row.HidePriority}, row.NodeName); !added)
            Fault(
                "ActivityLayout.csv: {0}'s HidePriority {1} is {2}'s too, in the {3} column: each button holds a slot "
                "of its own (the higher stays when more than five are due); give it a number no other button of "
                "the column has",
                row.NodeName, row.HidePriority, held->second, column);
        else if (row.HidePriority > columnSize[row.Layout])
            Fault("ActivityLayout.csv: {0}'s HidePriority {1} is past the {2} column's {3} slots: a slot past the "
                  "last is added after it in the column's order of places, not of slots, so the slots of a column "
                  "run from 1 to its number of buttons; give it one of those, and move those above it up by one",
                  row.NodeName, row.HidePriority, column, columnSize[row.Layout]);
        if (const auto [held, added] = places.try_emplace({row.Layout, row.Priority}, row.NodeName); !added)
            Fault("ActivityLayout.csv: {0}'s Priority {1} is {2}'s too, in the {3} column: give it a place of its own",
                  row.NodeName, row.Priority, held->second, column);
    }
    for (const std::string& node : ActivityEntries::ButtonNodes())
        if (!rows.contains(node))
            Fault(
                "{0} is the button of {1} (ACTIVITY_BUTTON) but has no row in content/home/tables/ActivityLayout.csv: "
                "add {0},COLUMN,PRIORITY,HIDEPRIORITY with a place and a slot that no other button of its column holds",
                node, ActivityEntries::ButtonType(node));
}
