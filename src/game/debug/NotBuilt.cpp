#include "engine/core/Fault.h"
#include "game/debug/AutoGameTest.h"

bool AutoGameTest::IsInstanced() {
    NOT_BUILT();
    return false;
}
