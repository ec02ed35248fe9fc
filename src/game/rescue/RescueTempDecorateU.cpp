/*
 * Keeps the switches of the running mini level in file-local variables, which one setter writes
 * together, so that the playing flag, the free moves and the task id change as one.
 */
#include "game/rescue/RescueTempDecorateU.h"

#include "game/core/EventMgr.h"

namespace {

bool isPlaying = false;
bool isMoveFree = false;
int decorateIdPlaying = 0;

}

bool RescueTempDecorateU::IsTempMiniPlaying() { return isPlaying; }

bool RescueTempDecorateU::TempMini_NoCostStep() { return isMoveFree; }

int RescueTempDecorateU::CurrentMiniDecorateId() { return decorateIdPlaying; }

bool RescueTempDecorateU::IsMiniLevelDecorateId(int decorationId) {
    // One comparison checks both ends: 1001 gives -1, which turns into a huge unsigned number and
    // fails, 1004 gives 2 and passes, and 1005 gives 3 and fails.
    return unsigned(decorationId - kFirstMiniTask) < unsigned(kMiniLevels);
}

int RescueTempDecorateU::GetMiniRescueLevelIdx(int decorationId) {
    return IsMiniLevelDecorateId(decorationId) ? decorationId - kFirstMiniTask + 1 : 0;
}

void RescueTempDecorateU::SetTempMiniSwitches(bool on, int decorateId) {
    isPlaying = isMoveFree = on;
    decorateIdPlaying = on ? decorateId : 0;
}

void RescueTempDecorateU::ClearTempMini() { SetTempMiniSwitches(false, 0); }

void RescueTempDecorateU::RuvEvent_BTest(std::string_view key, std::string_view value) {
    EventMgr::RuvEvent2("DecorationNewB", key, value);
}
