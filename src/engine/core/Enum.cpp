/*
 * Rebuilds an enumeration's names and values at run time from the text of its declaration. The
 * constructor numbers the members as the language does and uses Parse for explicit values; the
 * same Parse later reads values from outside.
 */
#include "engine/core/Enum.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <charconv>

namespace {

std::optional<int> ParseEnumNumber(std::string_view text) {
    if (!text.starts_with("0x")) return Strings::ParseInt(text);
    // Read as unsigned so that all 32 bits fit: 0xFFFFFFFF becomes -1. Trailing characters, or no
    // digits at all, give no value.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<int>(value) : std::nullopt;
}

}

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string& entry : Strings::Split(declaration, ',')) {
        const std::vector<std::string> sides = Strings::Split(entry, '=');
        const std::string name(Strings::Trim(sides[0]));
        if (name.empty()) continue;
        // Parse sees the members added so far, which is how a value may name an earlier one. In
        // "None, Up = 1, Down" the values are 0, 1 and 2.
        const std::optional<int> value = sides.size() > 1 ? Parse(sides[1]) : next;
        if (!value) Fail("ENUM cannot work out the value of \"{0}\"", entry);
        members.push_back({name, *value});
        next = *value + 1;
    }
}

const EnumTable::Member* EnumTable::Find(int value) const {
    const auto found = std::ranges::find(members, value, &Member::value);
    return found != members.end() ? &*found : nullptr;
}

std::string EnumTable::Name(int value) const {
    const Member* member = Find(value);
    return member ? member->name : std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
    text = Strings::Trim(text);
    // Split before the shift, because | binds more loosely: "1 << 2 | 1" is 4 | 1, which is 5.
    if (const size_t bar = text.find('|'); bar != text.npos) {
        const auto left = Parse(text.substr(0, bar)), right = Parse(text.substr(bar + 1));
        return left && right ? std::optional(*left | *right) : std::nullopt;
    }
    if (const size_t shift = text.find("<<"); shift != text.npos) {
        const auto bits = Parse(text.substr(0, shift)), count = Parse(text.substr(shift + 2));
        return bits && count && *count >= 0 && *count < 32 ? std::optional(*bits << *count) : std::nullopt;
    }
    const auto named = std::ranges::find(members, text, &Member::name);
    return named != members.end() ? named->value : ParseEnumNumber(text);
}
