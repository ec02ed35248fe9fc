/*
 * Builds a merge event's folder and atlas names from its type and current theme, and picks its
 * pass title id. The atlas name is made from the folder name, so a theme changes both together.
 */
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

std::string MergeU::GetMergeFolderName(ActivityType type) {
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(type);
    const std::string name = EnumName(type);
    return theme == ActivityTheme::None ? name : name + "_" + EnumName(theme);
}

std::string MergeU::GetMergeAtlasName(ActivityType type) { return GetMergeFolderName(type) + "_remote"; }

std::string MergeU::GetMergePassTitleId(ActivityType type) {
    // Only Merge5 looks at the theme for its title.
    if (type != ActivityType::Merge5) return "2018324";
    switch (PlayerData::GetActivityData().GetActivityTheme(type)) {
    case ActivityTheme::None: return "2018373";
    case ActivityTheme::SummerCamp: return "2018338";
    default: return "2018324";
    }
}
