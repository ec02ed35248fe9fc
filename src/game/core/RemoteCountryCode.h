// The countries of the remote lookup by their numeric code, as their short names read under a regional badge.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace RemoteCountryCode {

inline constexpr std::pair<int, std::string_view> kNames[] = {
    {1, "WW"},   {2, "RUS"},  {3, "USA"},  {4, "IND"},  {5, "BRA"},  {6, "PHL"},  {7, "NGA"},  {8, "MEX"},  {9, "ZAF"},
    {10, "IDN"}, {11, "VEN"}, {12, "ARG"}, {13, "MMR"}, {14, "GHA"}, {15, "COL"}, {16, "FRA"}, {17, "JPN"}, {18, "DEU"},
    {19, "GBR"}, {20, "CAN"}, {21, "IRN"}, {22, "ITA"}, {23, "KOR"}, {24, "PER"}, {25, "PAK"}, {26, "CHL"}, {27, "BGD"},
    {28, "LKA"}, {29, "EGY"}, {31, "MYS"}, {34, "THA"}, {37, "NLD"}, {43, "TUR"}, {44, "AUS"}, {46, "POL"}, {48, "ESP"},
    {52, "BEL"}, {55, "UKR"}, {56, "SAU"}, {61, "VNM"}, {69, "CHN"}, {72, "AUT"}, {93, "BLR"}, {100, "IRL"}};

// The code's short name ("WW" for the whole world); a code without one reads as its number.
inline std::string Name(int code) {
    const auto* found = std::ranges::find(kNames, code, &std::pair<int, std::string_view>::first);
    return found != std::end(kNames) ? std::string(found->second) : std::to_string(code);
}

}
