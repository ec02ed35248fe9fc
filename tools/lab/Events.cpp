#include "lab/Events.h"

#include "engine/core/Format.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace LabEvents {

std::vector<std::string> OpenEvery(Driver& driver) {
    QVConst::kDebugMode = 0;
    std::vector<ActivityType> closed;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind)
        if (ActivityHookTable::IsBuilt(ActivityType{kind})) closed.push_back(ActivityType{kind});
    // A kind whose content is still on its way opens on a later try; opening one event may also close another that
    // its rule keeps apart from it, so the last pass asks each kind again.
    constexpr int kFetchFrames = 900, kTryEvery = 30;
    for (int frame = 0; !closed.empty() && frame <= kFetchFrames; frame += kTryEvery) {
        std::erase_if(closed, [](ActivityType type) { return ActivitySwitchboard::Open(type); });
        if (!closed.empty()) driver.Step(kTryEvery);
    }
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    driver.Step();
    std::vector<std::string> why;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityType type{kind};
        if (ActivityHookTable::IsBuilt(type) && PlayerData::GetActivityData().IsActivityClosed(type))
            why.push_back(Format("{0} stayed closed", type));
    }
    return why;
}

int OpenCount() {
    int open = 0;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind)
        open += !PlayerData::GetActivityData().IsActivityClosed(ActivityType{kind});
    return open;
}

}
