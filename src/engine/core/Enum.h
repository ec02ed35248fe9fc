// Enumerations whose member names are also text, from one declaration:
//
//     ENUM(Direction, None, Up = 1, Down, Left, Right);      NESTED_ENUM inside a class
//     EnumName(Direction::Up) == "Up";  ParseEnum<Direction>("Left");  EnumValues<Direction>()
//
// A value may be a number, an earlier member, `a << b`, or several of those joined by `|`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define ENUM(Name, ...)                                                                                                \
    enum class Name : int { __VA_ARGS__ };                                                                             \
    [[maybe_unused]] constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; }                              \
    static_assert(true)

#define NESTED_ENUM(Name, ...)                                                                                         \
    enum class Name : int { __VA_ARGS__ };                                                                             \
    [[maybe_unused]] friend constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; }                       \
    static_assert(true)

// Gives a bit-flag enumeration the operators | & ~ |= &= and HasFlag(set, flag).
#define ENUM_FLAGS(Name)                                                                                               \
    constexpr Name operator|(Name a, Name b) { return Name(int(a) | int(b)); }                                         \
    constexpr Name operator&(Name a, Name b) { return Name(int(a) & int(b)); }                                         \
    constexpr Name operator~(Name a) { return Name(~int(a)); }                                                         \
    constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                                                  \
    constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                                                  \
    constexpr bool HasFlag(Name set, Name flag) { return (set & flag) == flag; }                                       \
    static_assert(true)

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumDeclaration(value); };

class EnumTable {
public:
    struct Member {
        std::string name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(EnumDeclaration(E{}));
        return table;
    }

    const std::vector<Member>& Members() const { return members; }
    const Member* Find(int value) const;
    std::string Name(int value) const;
    // Accepts whatever a declaration may hold: names, numbers, `<<` and `|`.
    std::optional<int> Parse(std::string_view text) const;

private:
    std::vector<Member> members;
};

// The first member with that value, or the number as text.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTable::Of<E>().Name(static_cast<int>(value));
}

template <NamedEnum E>
bool IsEnumMember(E value) {
    return EnumTable::Of<E>().Find(static_cast<int>(value)) != nullptr;
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const std::optional<int> value = EnumTable::Of<E>().Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// In declared order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Member& member : EnumTable::Of<E>().Members()) values.push_back(static_cast<E>(member.value));
    return values;
}
