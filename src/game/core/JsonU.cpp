/*
 * Reads numbers by way of their text, so 7 and "7" give the same result.
 */
#include "game/core/JsonU.h"

#include "game/core/StrU.h"

bool JsonU::ContainKey(const Value& json, std::string_view key) { return json.IsMap() && json.AsMap().contains(key); }
bool JsonU::ContainKey(const Value& json, std::string_view key1, std::string_view key2) {
    return ContainKey(json.Member(key1), key2);
}
int JsonU::GetTokenInt(const Value& token, int defaultValue) { return StrU::GetInt(ToText(token), defaultValue); }

// The default is not handed on: with a default of 5, a missing key gives 5 but the text "x" gives
// 0.
int JsonU::GetInt(const Value& json, std::string_view key, int defaultValue) {
    return ContainKey(json, key) ? GetTokenInt(json.Member(key)) : defaultValue;
}
