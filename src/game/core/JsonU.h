// Lenient reads from the objects of a JSON file.
#pragma once

#include "engine/core/Value.h"

namespace JsonU {

bool ContainKey(const Value& json, std::string_view key);
bool ContainKey(const Value& json, std::string_view key1, std::string_view key2);
// A whole number, or a text that holds one.
int GetTokenInt(const Value& token, int defaultValue = 0);
// The default when the key is missing, but 0 when its value is no whole number.
int GetInt(const Value& json, std::string_view key, int defaultValue = 0);

} // namespace JsonU
