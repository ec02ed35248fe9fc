// Every kind of event has a row of the event list that its rules can read.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "game/config/HomeTables.h"
#include "game/events/ActivityMgr.h"

// Looks up each kind by its number, both ends of the range included, and carries on after a fault,
// so one run names every bad row.
CONTENT_CHECK(ActivityRows) {
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityListVo* row = ActivityListCFG::getVo(kind);
        if (!row) {
            Fault("the event {0} has no row of the event list: add it to its folder's tables/ActivityList.csv "
                  "(content/events/<event>/), {1},{1},START TYPE,...",
                  ActivityType{kind}, kind);
            // The checks below dereference the row.
            continue;
        }
        // A mismatched Id does not end the turn: the same row still goes to ActivityRowProblem, so
        // one kind can raise two faults.
        if (row->Id != kind) Fault("the event {0}'s row says it is {1}", ActivityType{kind}, row->Id);
        if (const std::string problem = ActivityMgr::ActivityRowProblem(*row); !problem.empty())
            Fault("the event {0}'s row: {1}", ActivityType{kind}, problem);
    }
}
