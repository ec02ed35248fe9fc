#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

std::string MergeU::GetMergeFolderName(ActivityType type) {
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(type);
    const std::string name = EnumName(type);
    return theme == ActivityTheme::None ? name : name + "_" + EnumName(theme);
}
