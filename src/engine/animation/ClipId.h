// A clip's name as a number, for callers that keep the states they play in constants.
#pragma once

#include <cstdint>
#include <string_view>

// The same on every platform and in every run (32-bit FNV-1a).
constexpr int ClipId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
}
