// The game's door to the preference store. Writes go through at once, and longs are stored as decimal text.
// A missing key keeps answering with the default of its first read, until it is written or deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PrefsU {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
// The default also stands in for a text that is no number.
int64_t GetLong(std::string_view key, int64_t defaultValue = 0);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void SetLong(std::string_view key, int64_t value);

// A list of texts kept under one key, joined by '|', which no text of it may hold; an empty list deletes the key.
std::vector<std::string> GetList(std::string_view key);
void SetList(std::string_view key, const std::vector<std::string>& list);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Makes this frame's writes wait for the disk.
void Save();

} // namespace PrefsU
