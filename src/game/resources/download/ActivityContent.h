// The remote content of the live events: a row for each event that has any. The older events' rows are the table of
// ActivityContent.cpp; a later event lists its own from its folder, with the function that names its addresses:
//
//     void ListSledContent(AddressList& list, ActivityTheme) { list.InUi("Sled").Add("SledMainAlert ActivityBtn"); }
//     ACTIVITY_CONTENT({ActivityType::Sled, "SledBtn", &ListSledContent});
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <span>
#include <string>
#include <vector>

class AddressList;

// How an event's downloads are reported to analytics.
struct DownloadReport {
    const char* key = nullptr;  // the parameter of the event's own line; none when it reports nothing
    const char* flag = nullptr; // the preference that says whether the last download failed
    const char* prefix = "";    // of the values on its own line
    bool byTheme = false;       // the flag and a further value carry the theme's word
};

struct ActivityContent {
    ActivityType type;
    const char* layoutNode; // its entry button's row in ActivityLayoutCFG, if it has one
    void (*list)(AddressList&, ActivityTheme);
    std::vector<ActivityTheme> themes = {ActivityTheme::None};
    DownloadReport report = {};
    // Looks among `themes` that the event no longer runs in: its own check closes a run saved in one at once, so no
    // calendar may give them.
    std::vector<ActivityTheme> retired = {};

    // At namespace scope, through ACTIVITY_CONTENT. A second row for one kind is a fault.
    static bool Add(ActivityContent row);
    static std::span<const ActivityContent> All();
    // Null for an event without remote content.
    static const ActivityContent* Of(ActivityType type);

    bool HasThemes() const { return themes != std::vector{ActivityTheme::None}; }
    bool IsRetired(ActivityTheme theme) const;
    // In download order, for this device. Empty for a theme that the event does not wear.
    std::vector<std::string> Addresses(ActivityTheme theme) const;
};

#define ACTIVITY_CONTENT_JOIN2(a, b) a##b
#define ACTIVITY_CONTENT_JOIN(a, b) ACTIVITY_CONTENT_JOIN2(a, b)
#define ACTIVITY_CONTENT(...)                                                                                          \
    [[maybe_unused]] static const bool ACTIVITY_CONTENT_JOIN(activityContentIsListed, __COUNTER__) =                   \
        ActivityContent::Add(__VA_ARGS__)
