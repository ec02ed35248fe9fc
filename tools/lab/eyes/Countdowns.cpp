// A countdown's pill with its clock and no time: a countdown whose figures were hidden (at the event's end, say) and
// whose pill was left standing, empty, beside or under the words that took its place.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/scene/Scenes.h"
#include "game/ui/text/Text_Time.h"

using namespace Eyes;

std::vector<std::string> Driver::EmptyCountdowns() const {
    std::vector<std::string> problems;
    for (const Ref<CountdownText>& time : Scenes::FindAll<CountdownText>(true)) {
        const Ref<Node> pill = time->node->Parent();
        if (time->node->ActiveSelf() || !pill || !pill->ActiveInHierarchy() || IsFadedOut(pill)) continue;
        // The kit's countdown: the time on a pill, after a clock whose hand turns.
        const Ref<Node> clock = pill->Find("Icon");
        if (!clock || !clock->ActiveSelf() || !clock->Find("Hand")) continue;
        problems.push_back(Format("{0}: a countdown's pill and clock stand empty, its time hidden", ShortPath(pill)));
    }
    return problems;
}
