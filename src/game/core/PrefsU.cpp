/*
 * Passes reads and writes on to Prefs and adds a memory for the defaults of missing keys. Each
 * typed getter asks HasKey first and turns to FirstDefault only when the store has nothing. The
 * setters leave remembered defaults alone, since a stored key hides them, while the two delete
 * functions drop them.
 */
#include "game/core/PrefsU.h"

#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"

#include <map>

namespace PrefsU {
namespace {

// The store itself answers from memory, so only the defaults of missing keys are kept here.
struct FirstDefaults {
    // One slot per type, so a key read both as an int and as a string keeps a separate default for
    // each.
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    std::optional<int64_t> asLong;
};

// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, FirstDefaults, std::less<>> missingKeys;

// If the first read of a missing key passes 5 and a later one passes 7, both get 5.
template <class T>
T FirstDefault(std::string_view key, std::optional<T> FirstDefaults::* kind, T defaultValue) {
    auto entry = missingKeys.find(key);
    if (entry == missingKeys.end()) entry = missingKeys.emplace(key, FirstDefaults{}).first;
    std::optional<T>& first = entry->second.*kind;
    if (!first) first = std::move(defaultValue);
    return *first;
}

} // namespace

int GetInt(std::string_view key, int defaultValue) {
    return HasKey(key) ? Prefs::GetInt(key, defaultValue) : FirstDefault(key, &FirstDefaults::asInt, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return HasKey(key) ? Prefs::GetFloat(key, defaultValue) : FirstDefault(key, &FirstDefaults::asFloat, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    if (HasKey(key)) return Prefs::GetString(key, defaultValue);
    return FirstDefault(key, &FirstDefaults::asString, std::string(defaultValue));
}

// The default used for unreadable text is not remembered, unlike that of a missing key.
int64_t GetLong(std::string_view key, int64_t defaultValue) {
    if (HasKey(key)) return Strings::ParseInt64(Prefs::GetString(key)).value_or(defaultValue);
    return FirstDefault(key, &FirstDefaults::asLong, defaultValue);
}

void SetInt(std::string_view key, int value) { Prefs::SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Prefs::SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Prefs::SetString(key, value); }
void SetLong(std::string_view key, int64_t value) { Prefs::SetString(key, std::to_string(value)); }

// Reads the store directly, so no default is remembered. A missing key and an empty text both give
// an empty list.
std::vector<std::string> GetList(std::string_view key) {
    const std::string text = Prefs::GetString(key);
    return text.empty() ? std::vector<std::string>{} : Strings::Split(text, '|');
}

void SetList(std::string_view key, const std::vector<std::string>& list) {
    if (list.empty())
        Prefs::DeleteKey(key);
    else
        Prefs::SetString(key, Strings::Join(list, "|"));
}

bool HasKey(std::string_view key) { return Prefs::HasKey(key); }

// The remembered defaults go too, so the next read may set a new one.
void DeleteKey(std::string_view key) {
    missingKeys.erase(std::string(key));
    Prefs::DeleteKey(key);
}

void DeleteAll() {
    missingKeys.clear();
    Prefs::DeleteAll();
}

void Save() { Prefs::Save(); }

} // namespace PrefsU
