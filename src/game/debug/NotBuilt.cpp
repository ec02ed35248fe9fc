#include "engine/core/Fault.h"
#include "game/debug/AutoGameTest.h"
#include "game/debug/GMMgr.h"

bool AutoGameTest::IsInstanced() {
    NOT_BUILT();
    return false;
}

void GMMgr::OpenGMBtnByUI(std::string_view, Ref<Node>) { NOT_BUILT(); }
int GMMgr::OpenGMObject(bool) {
    NOT_BUILT();
    return -1;
}
