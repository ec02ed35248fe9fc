// Every clock that counts down on a clock face (an event's end, an offer's, unlimited lives') reads in days and hours
// from a day on: a clock of 43 hours written as one reads as 43 minutes.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "engine/text/Label.h"
#include "game/core/TimeU.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/WindowWidgets.h"

#include <cstdio>

namespace {

// 43:59:43 to go.
constexpr int64_t kLongWayOffMs = (43 * 3600 + 59 * 60 + 43) * int64_t{1000};

// "43:59:43": hours, minutes and seconds, with more hours than a day has.
bool IsClockPastADay(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0, read = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d%n", &hours, &minutes, &seconds, &read) != 3) return false;
    return read == int(text.size()) && hours >= 24;
}

}

CONTENT_CHECK(Countdowns) {
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& face) {
                if (!face.GetComponent<ClockCtrl>()) return;
                const Ref<Text_Time> clock = face.GetComponentInChildren<Text_Time>(true);
                const Ref<Label> shown = clock ? clock->node->GetComponent<Label>() : nullptr;
                if (!shown) return;
                clock->SetEndTime(TimeU::Now() + kLongWayOffMs);
                if (IsClockPastADay(shown->Text()))
                    Fault("{0}: the clock at \"{1}\" reads \"{2}\" for a time days away", path, face.Name(),
                          shown->Text());
            });
            DestroyNow(copy);
        });
    }
}
