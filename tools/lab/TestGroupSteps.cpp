// The script step that puts the player in or out of one of the game's test groups, as the debug tools' switch does.
#include "lab/Script.h"

#include "game/core/GameMgr.h"
#include "game/level/specials/HomingSpecialSelect.h"

namespace {

void JoinTestGroup(Driver&, Script::Args args) {
    const std::optional<ABTestGroup> group = ParseEnum<ABTestGroup>(args[0]);
    if (!group || *group == ABTestGroup::None) Fail("a test group is one of the game's, such as PropellerB");
    if (args[1] != "on" && args[1] != "off") Fail("a test group is on or off");
    GameMgr::EditorDebugJoinABTest(*group, args[1] == "on");
    HomingSpecialSelect::CurrentKind = GameMgr::IsInABTest(ABTestGroup::PropellerB)
                                           ? HomingSpecialSelect::Kind::Propeller
                                           : HomingSpecialSelect::Kind::Plane;
}

[[maybe_unused]] const bool testGroupStepsAdded = Script::AddSteps({
    {"test-group NAME on|off", "Puts the player in a test group of the game, or takes them out", JoinTestGroup},
});

}
