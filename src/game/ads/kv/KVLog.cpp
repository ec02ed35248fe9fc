/*
 * Turns the mediation's values into short texts and writes messages to the error log in
 * development mode. The formatters for one layer and for a whole window both get their prices from
 * FormatFloor, which looks the group up in the table.
 */
#include "game/ads/kv/KVLog.h"

#include "engine/core/Strings.h"
#include "game/ads/kv/KVFloorTable.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"

namespace KVLog {

bool Enabled() { return DebugMgr::IsDevMode(); }

void Write(std::string_view message) {
    if (Enabled()) DebugEx::LogError(message);
}

std::string_view Prefix(KVAdKind kind) { return kind == KVAdKind::RV ? "[KVGroup][RV] " : "[KVGroup][INT] "; }

std::string_view FormatTier(KVAdTier tier) { return std::array{"低", "中", "高"}.at(int(tier)); }

std::string FormatWindowKind(KVWindowKind kind) {
    // Only the first three kinds have a text here; later ones show the enumerator's name.
    return kind <= KVWindowKind::HighLong ? std::array{"中低窗", "高短窗", "高长窗"}.at(int(kind)) : EnumName(kind);
}

std::string FormatFloor(const KVFloorTable& table, std::string_view group) {
    // An empty group is KV0, which has no floor; "?" marks a named group that the table lacks.
    if (group.empty()) return "-";
    const std::optional<double> floor = table.TryGetFloor(group);
    return floor ? FormatNumber(*floor, "0.############") : "?";
}

std::string FormatLayerAttempt(const KVFloorTable& table, const KVWindow& window, int windowIndex) {
    // Throws on an empty window, so callers must format a layer before its lane is reset. Index 0
    // of 4 is shown as 1/4.
    const std::string& group = window.at(windowIndex);
    return Format("分组={0} 底价={1} 序={2}/{3}", FormatGroup(group), FormatFloor(table, group), windowIndex + 1,
                  window.size());
}

std::string FormatWindowList(const KVFloorTable& table, const KVWindow& window) {
    std::vector<std::string> layers;
    for (const std::string& group : window)
        layers.push_back(Format("{0}({1})", FormatGroup(group), FormatFloor(table, group)));
    return "[" + Strings::Join(layers, ", ") + "]";
}

}
