/*
 * Builds the asset key of a live event's window from the event's name, a suffix for its current
 * theme, and a leaf. The theme is read from the player's activity data, checked against the looks
 * listed for that event, and turned into a suffix, or into nothing when the event has no such
 * look. No result is cached, so a key follows the theme in force when it is asked for.
 */
#include "game/core/AlertName.h"

#include "engine/core/Format.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace AlertName {
namespace {

// Looks are listed per event because a theme may suit one and not another: Easter counts for Merge
// but not for Merge2, which then uses its plain folder.
bool HasLook(ActivityType event, ActivityTheme theme) {
    using enum ActivityTheme;
    const auto among = [theme](std::initializer_list<ActivityTheme> looks) {
        return std::ranges::count(looks, theme) > 0;
    };
    switch (event) {
    case ActivityType::WeekendGift:
        return among({BlackFriday, ValentineDay, Carnival, MotherDay, Anniversary, Spring, Autumn});
    case ActivityType::NewYearGift: return among({BlackFriday, Carnival, Easter, Anniversary, SummerCamp, Spring});
    case ActivityType::MonthlyGift:
        return among({Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter, Anniversary, SummerCamp, Snow,
                      Spring, Autumn, Delicacy, IceCream, Candy});
    case ActivityType::BattlePass:
        return among({Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter, Anniversary, SummerCamp});
    case ActivityType::Merge: return among({Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter});
    case ActivityType::Merge2: return among({Christmas, Anniversary, SummerCamp});
    case ActivityType::Merge3: return among({Halloween, Christmas});
    case ActivityType::Merge4: return among({ThanksgivingDay, Anniversary});
    case ActivityType::Merge5: return theme == SummerCamp;
    case ActivityType::Merge6: return theme == Dessert;
    default: return false;
    }
}

std::string FolderSuffix(ActivityType event) {
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(event);
    if (!HasLook(event, theme)) return "";
    // Merge4 falls through to the full name, Merge4_ThanksgivingDay, while MonthlyGift, for one,
    // gets MonthlyGift_Thanksgiving.
    if (theme == ActivityTheme::ThanksgivingDay && event != ActivityType::Merge4) return "_Thanksgiving";
    return Format("_{0}", EnumName(theme));
}

} // namespace

std::string Themed(ActivityType event, std::string_view leaf) {
    return Format("Prefabs_remote/UI/{0}{1}/{2}", EnumName(event), FolderSuffix(event), leaf);
}

std::string Merge5CountDownSpine() {
    // An empty suffix means the plain look, so the theme Spring gives the path here.
    return FolderSuffix(ActivityType::Merge5).empty() ? "Assets/Res/Prefabs_remote/UI/Merge5/Merge5CountDownSpine" : "";
}

} // namespace AlertName
