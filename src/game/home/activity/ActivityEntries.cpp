/*
 * Keeps the process-wide tables through which events announce their entry buttons, pictures, gains
 * and refreshes, and answers the home screen's lookups in them. The Add functions run while
 * statics are made and report a name given twice as a fault; the lookups answer an empty value,
 * None or null for what nobody registered. Refreshes are held by value in one vector sorted by
 * step, so a pointer handed out lasts only until the next AddRefresh or StandIn.
 */
#include "game/home/activity/ActivityEntries.h"

#include "engine/core/Fault.h"
#include "engine/core/OrderedMap.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Built while statics are made, so each is made on first use.
OrderedMap<std::string, ActivityType>& Buttons() {
    // Never deleted, so the table also outlives every static that might still read it as the
    // process ends.
    static auto& buttons = *new OrderedMap<std::string, ActivityType>;
    return buttons;
}

OrderedMap<ActivityType, std::string>& Pictures() {
    static auto& pictures = *new OrderedMap<ActivityType, std::string>;
    return pictures;
}

OrderedMap<std::string, PresentGain>& Presentations() {
    static auto& presentations = *new OrderedMap<std::string, PresentGain>;
    return presentations;
}

std::set<std::string, std::less<>>& NoGains() {
    static auto& nodes = *new std::set<std::string, std::less<>>;
    return nodes;
}

std::vector<ActivityRefresh>& RefreshList() {
    static auto& refreshes = *new std::vector<ActivityRefresh>;
    return refreshes;
}

}

bool ActivityEntries::AddButton(std::string_view nodeName, ActivityType type, std::string_view picture) {
    if (!Buttons().TryAdd(std::string(nodeName), type)) Fail("the entry button {0} is listed twice", nodeName);
    // Pictures are keyed by kind, not by node: two nodes may share a kind, but only one of them
    // may name a picture.
    if (!picture.empty() && !Pictures().TryAdd(type, std::string(picture)))
        Fail("the button of {0} names its picture twice", type);
    return true;
}

std::string ActivityEntries::PictureOf(ActivityType type) { return Pictures().ValueOr(type, std::string()); }

bool ActivityEntries::AddRefresh(ActivityRefresh refresh) {
    RefreshList().push_back(std::move(refresh));
    // Sorting at each registration makes the order independent of which file's statics run first;
    // being stable, it leaves refreshes of an equal step, such as Later, in the order they came.
    std::ranges::stable_sort(RefreshList(), {}, &ActivityRefresh::step);
    return true;
}

bool ActivityEntries::AddPresentation(std::string_view nodeName, PresentGain present) {
    if (!Presentations().TryAdd(std::string(nodeName), present)) Fail("the gain of {0} is listed twice", nodeName);
    return true;
}

bool ActivityEntries::AddNoGain(std::string_view nodeName) {
    if (!NoGains().emplace(nodeName).second) Fail("{0} is said twice to show no gain", nodeName);
    return true;
}

bool ActivityEntries::ShowsNoGain(std::string_view nodeName) { return NoGains().contains(nodeName); }

void ActivityEntries::StandIn(ActivityType type) {
    // An entry goes as a whole, so the other kinds it answers for lose it too. One registered
    // after this call stays.
    std::erase_if(RefreshList(), [type](const ActivityRefresh& refresh) {
        return std::ranges::find(refresh.answers, type) != refresh.answers.end() ||
               std::ranges::find(refresh.downloads, type) != refresh.downloads.end();
    });
}

PresentGain ActivityEntries::PresentationOf(std::string_view nodeName) {
    return Presentations().ValueOr(std::string(nodeName), nullptr);
}

ActivityType ActivityEntries::ButtonType(std::string_view nodeName) {
    return Buttons().ValueOr(std::string(nodeName), ActivityType::None);
}

std::vector<std::string> ActivityEntries::ButtonNodes() {
    std::vector<std::string> nodes;
    for (const auto& [node, type] : Buttons()) nodes.push_back(node);
    return nodes;
}

std::vector<const ActivityRefresh*> ActivityEntries::Refreshes() {
    std::vector<const ActivityRefresh*> refreshes;
    for (const ActivityRefresh& refresh : RefreshList()) refreshes.push_back(&refresh);
    return refreshes;
}

const ActivityRefresh* ActivityEntries::RefreshOf(ActivityType type) {
    for (const ActivityRefresh& refresh : RefreshList())
        if (std::ranges::find(refresh.answers, type) != refresh.answers.end()) return &refresh;
    return nullptr;
}

const ActivityRefresh* ActivityEntries::DownloadRefreshOf(ActivityType type) {
    for (const ActivityRefresh& refresh : RefreshList()) {
        // Downloads replace the answers here rather than add to them: with answers {A} and
        // downloads {B}, the arrival of B finds the entry and that of A does not.
        const std::vector<ActivityType>& kinds = refresh.downloads.empty() ? refresh.answers : refresh.downloads;
        if (std::ranges::find(kinds, type) != kinds.end()) return &refresh;
    }
    return nullptr;
}
