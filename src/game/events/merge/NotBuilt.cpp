#include "engine/core/Fault.h"
#include "game/events/merge/MergeU.h"

bool MergeU::IsShowMergeBorder(ActivityType, std::string_view, std::string_view) {
    NOT_BUILT();
    return false;
}
