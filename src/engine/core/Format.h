// Composite formatting, the form that translated texts use: Format("{0} of {1:N0}", done, total).
//
// "{}" takes the next argument and "{{" is a brace. Number formats: D2 (padded), N0 (grouped), F1 (fixed),
// X2 (hex), and pictures such as "0000" or "0.##". Without one, a float prints in its shortest exact form,
// a bool as True or False, an ENUM by name, and any other type through its ToText(value).
// A placeholder without an argument stays as it is written.
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

template <class T>
concept HasToText = requires(const T& value) { ToText(value); };

// One argument of Format. It borrows text, so it lives only for the call.
class FormatArg {
public:
    FormatArg(bool value) : text(value ? "True" : "False") {}
    FormatArg(char value) : owned(1, value), kind(Kind::OwnedText) {}
    FormatArg(float value) : real(value), kind(Kind::Float) {}
    FormatArg(double value) : real(value), kind(Kind::Double) {}
    FormatArg(const char* value) : text(value ? value : "") {}
    FormatArg(std::string_view value) : text(value) {}
    FormatArg(const std::string& value) : text(value) {}
    template <std::integral T>
    FormatArg(T value) : integer(value), kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) : integer(static_cast<int64_t>(value)), kind(Kind::Signed) {
        if constexpr (NamedEnum<E>) names = &EnumTable::Of<E>();
    }
    template <HasToText T>
        requires std::is_class_v<T> && (!std::is_convertible_v<T, std::string_view>)
    FormatArg(const T& value) : owned(ToText(value)), kind(Kind::OwnedText) {}

    std::string Print(std::string_view numberFormat) const;

private:
    enum class Kind { Text, OwnedText, Signed, Unsigned, Float, Double };

    std::string PrintPlain() const;

    std::string_view text;
    std::string owned;
    int64_t integer = 0;
    double real = 0;
    const EnumTable* names = nullptr;
    Kind kind = Kind::Text;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

inline std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatList(pattern, std::span(args.begin(), args.size()));
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

// One value as text: FormatNumber(7, "D2") is "07".
inline std::string FormatNumber(const FormatArg& value, std::string_view numberFormat = {}) {
    return value.Print(numberFormat);
}
