// Every tutorial step points at something that exists: a control of a real window by its path, and a text.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "game/config/HomeTables.h"
#include "game/config/StoryTables.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/level/tutorial/GuideView.h"

#include <algorithm>

namespace {

bool PointsByPath(const GuideVo& row) {
    const auto type = GuideTargetType(row.TargetType);
    return type == GuideTargetType::CommonShow || type == GuideTargetType::Button || type == GuideTargetType::OnlyShow;
}

// A window's node is named after the last part of its key.
std::string TemplateOfWindow(std::string_view window) {
    for (const std::string& path : Assets::List("template"))
        if (path.ends_with("/" + std::string(window))) return path;
    return {};
}

// An event's button at home is made at run time from the home layout table, in a column of the template.
bool MadeFromTheHomeLayout(const Node& window, const std::string& inside) {
    const size_t last = inside.rfind('/');
    if (last == std::string::npos || !window.Find(inside.substr(0, last))) return false;
    const std::string name = inside.substr(last + 1);
    return ActivityEntries::ButtonType(name) != ActivityType::None &&
           std::ranges::any_of(ActivityLayoutCFG::Rows(),
                               [&](const ActivityLayoutVo& row) { return row.NodeName == name; });
}

}

CONTENT_CHECK(GuideTargets) {
    for (const GuideVo& row : GuideCFG::Rows()) {
        const std::string user = "the tutorial " + std::to_string(row.Id) + " step " + std::to_string(row.Step);
        if (row.Tip != 0) ContentCheck::ExpectText(row.TipLanguage, user);
        if (!PointsByPath(row) || row.Target.find('{') != std::string::npos) continue;
        const size_t split = row.Target.find('/');
        const std::string window = row.Target.substr(0, split);
        const std::string path = TemplateOfWindow(window);
        if (path.empty()) {
            Fault("{0}: no window \"{1}\" for its target \"{2}\"", user, window, row.Target);
            continue;
        }
        std::string inside = split == std::string::npos ? std::string() : row.Target.substr(split + 1);
        // What the window makes at run time ("Page(Clone)/...") is not in its template: the part above it must be.
        if (const size_t made = inside.find("(Clone)"); made != std::string::npos) {
            const size_t parent = inside.rfind('/', made);
            inside = parent == std::string::npos ? std::string() : inside.substr(0, parent);
        }
        const Ref<Node> copy = InstantiateInactive(Template::Load(path));
        if (!inside.empty() && !copy->Find(inside) && !MadeFromTheHomeLayout(*copy, inside))
            Fault("{0}: \"{1}\" has no \"{2}\"", user, path, inside);
        DestroyNow(copy);
    }
}
