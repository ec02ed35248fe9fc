// The resource index: which assets make up each decoration scene and live event. The bake writes it, ResU holds it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ResourceData {
    using Groups = std::map<std::string, std::vector<std::string>, std::less<>>;

    static constexpr const char* kPath = "Assets/Res/Configs/ResU";
    // The magic and the current version.
    static constexpr std::string_view ResourceDataHeader = "RSU\x02";

    Groups helpSceneResDic; // by "HelpScene_" + scene id
    Groups activityResDic;

    std::string Serialize() const;
    // Reads every version, and the files from before there was a header. Throws on anything else.
    static ResourceData Deserialize(std::string_view file);
};
