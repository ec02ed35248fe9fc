/*
 * Turns the resource index into bytes and back. Both directions share one layout, the header and
 * then the two group maps in a fixed order, so a change to Serialize needs a matching change in
 * Deserialize.
 */
#include "game/resources/ResourceData.h"

#include "engine/assets/Binary.h"

namespace {

ResourceData::Groups ReadResourceGroups(BinaryReader& in) {
    ResourceData::Groups groups;
    for (size_t left = in.Count(); left > 0; --left) {
        const std::string key = in.Text();
        groups[key] = in.List<std::string>();
    }
    return groups;
}

// The oldest files begin with a map of flags that nothing reads any more.
void SkipResLocatorKeys(BinaryReader& in) {
    for (size_t left = in.Count(); left > 0; --left) {
        in.View();
        in.Read<uint8_t>();
    }
}

} // namespace

std::string ResourceData::Serialize() const {
    BinaryWriter out;
    out.Raw(ResourceDataHeader);
    for (const Groups* groups : {&helpSceneResDic, &activityResDic}) {
        out.Count(groups->size());
        for (const auto& [key, paths] : *groups) out.Write(key).Write(paths);
    }
    return out.bytes;
}

ResourceData ResourceData::Deserialize(std::string_view file) {
    const std::string_view magic = ResourceDataHeader.substr(0, 3);
    BinaryReader in(file);
    // Without the magic the file is read in the headerless layout, which has no activity groups.
    if (file.size() <= ResourceDataHeader.size() || !file.starts_with(magic)) {
        SkipResLocatorKeys(in);
        return {ReadResourceGroups(in), {}};
    }
    in.Raw(magic.size());
    const int version = in.Read<uint8_t>();
    if (version == 1) return {ReadResourceGroups(in), {}};
    // A braced list is evaluated left to right, so the scene groups are read first, as Serialize
    // wrote them.
    if (version == ResourceDataHeader.back()) return {ReadResourceGroups(in), ReadResourceGroups(in)};
    throw std::runtime_error("不支持的 ResU 版本 " + std::to_string(version));
}
