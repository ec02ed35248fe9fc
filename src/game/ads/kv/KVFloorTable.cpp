/*
 * Turns a JSON object of floors into a list sorted from the highest down, finds the layer a price
 * belongs to, and cuts the window of groups around that layer. LocateN supplies the layer index
 * that Build expects, and both depend on the sorted order: a smaller index means a higher floor.
 */
#include "game/ads/kv/KVFloorTable.h"

#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "game/ads/kv/KVLog.h"

namespace {

// Offsets count from layer n, with both ends included; negative ones reach towards higher floors.
struct WindowShape {
    int firstOffset;
    int lastOffset;
    bool endsWithKv0;
};

WindowShape ShapeOf(KVWindowKind kind, int layerCount) {
    switch (kind) {
    case KVWindowKind::HighShort: return {-3, -1, false};
    case KVWindowKind::BGroupKv1: return {-2, 1, true};
    // An offset of the whole layer count passes the end, so Build's clamp stretches the window
    // down to the lowest floor.
    case KVWindowKind::Native: return {-2, layerCount, false};
    default: return {-1, 1, true};
    }
}

bool IsObjectOfScalars(const Value& value) {
    return value.IsMap() &&
           std::ranges::none_of(value.AsMap(), [](const auto& m) { return m.second.IsMap() || m.second.IsList(); });
}

}

KVFloorTable::KVFloorTable(std::string_view json) {
    // A blank text becomes a null value and leaves the table empty without a log entry, unlike a
    // malformed one.
    const std::optional<Value> parsed = Strings::Trim(json).empty() ? Value() : Json::Parse(json);
    if (parsed && parsed->IsNull()) return;
    if (!parsed || !IsObjectOfScalars(*parsed)) {
        KVLog::Write("[KVGroup] 底价表解析失败：not an object of texts");
        return;
    }
    for (const auto& [group, text] : parsed->AsMap()) {
        const std::optional<double> floor = Strings::ParseDouble(ToText(text));
        if (!Strings::Trim(group).empty() && floor && *floor >= 0) {
            sorted.push_back({group, *floor});
        } else {
            KVLog::Write(Format("[KVGroup] 跳过无效底价：{0}={1}", group, text));
        }
    }
    std::ranges::sort(sorted, [](const KVFloorEntry& a, const KVFloorEntry& b) {
        // Equal floors go by group name, which keeps their order fixed.
        return a.Floor != b.Floor ? a.Floor > b.Floor : a.Group < b.Group;
    });
}

std::optional<double> KVFloorTable::TryGetFloor(std::string_view group) const {
    const auto found = std::ranges::find(sorted, group, &KVFloorEntry::Group);
    return found != sorted.end() ? std::optional(found->Floor) : std::nullopt;
}

int KVFloorTable::LocateN(int64_t loadMicros) const {
    if (loadMicros < 0) return -1;
    // Micros price one impression and floors a thousand, so 12,500 micros become 12.5 and reach a
    // floor of 12.
    const double ecpm = double(loadMicros) / 1000;
    const auto layer = std::ranges::find_if(sorted, [ecpm](const KVFloorEntry& entry) { return entry.Floor <= ecpm; });
    // When no floor is reached, the search ends at size() and the minimum gives the last layer; an
    // empty table gives -1.
    return std::min(int(layer - sorted.begin()), int(sorted.size()) - 1);
}

KVWindow KVFloorWindow::Build(const std::vector<KVFloorEntry>& sorted, int nIndex, KVWindowKind kind) {
    if (!Lists::HasIndex(sorted, nIndex)) return KVWindow(kind == KVWindowKind::HighShort ? 0 : 1);
    const int count = int(sorted.size());
    const WindowShape shape = ShapeOf(kind, count);
    // Near the top the window shrinks: for n = 0, offsets -2 to 1 give layers 0 and 1.
    const int last = Math::Clamp(nIndex + shape.lastOffset, 0, count - 1);
    KVWindow window;
    for (int layer = Math::Clamp(nIndex + shape.firstOffset, 0, last); layer <= last; ++layer)
        window.push_back(sorted[layer].Group);
    if (shape.endsWithKv0) window.emplace_back();
    return window;
}
