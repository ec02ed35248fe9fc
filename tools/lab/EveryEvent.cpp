#include "lab/EveryEvent.h"

#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivitySwitchboard.h"

std::vector<ActivityType> EveryEvent::Kinds() {
    std::vector<ActivityType> kinds;
    for (const ActivityType type : EnumValues<ActivityType>())
        if (ActivityHookTable::IsBuilt(type)) kinds.push_back(type);
    return kinds;
}

std::vector<ActivityType> EveryEvent::Open(Driver& driver) {
    // The switchboard acts as in a development build, which the developer's console can turn any build into.
    QVConst::kDebugMode = 0;
    std::vector<ActivityType> closed = Kinds();
    // Content fetched on demand arrives within a few seconds; the switch opens its event once it is here.
    constexpr int kFetchFrames = 600;
    for (int frame = 0; !closed.empty(); frame += 30) {
        std::erase_if(closed, [](ActivityType type) { return ActivitySwitchboard::Open(type); });
        if (closed.empty() || frame >= kFetchFrames) break;
        driver.Step(30);
    }
    // The offers' buttons (the spin wheel, remove-ads) answer only the refresh of all offers.
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    driver.Step();
    return closed;
}
