// A bare formatter for texts that change every frame: "{0}" to "{9}" only, and anything else is copied as it stands.
#pragma once

#include "game/core/DebugEx.h"

#include <string>

namespace StringFormatNoBoxGC {

void AppendLong(std::string& builder, int64_t number);
// Writes every digit of the binary fraction: 0.25 is short, 0.1 is not.
void AppendDouble(std::string& builder, double number);

template <class T>
void AppendTNoBoxGC(std::string& builder, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(builder, value);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > 1) {
        AppendLong(builder, static_cast<int64_t>(value));
    } else {
        if (std::is_integral_v<T>) DebugEx::LogErrorFormat("StringFormatNoBoxGC AppendT Not Support T:{0}", value);
        builder += Format("{0}", value);
    }
}

// A placeholder without an argument writes 0.
template <class... Args>
std::string FormatNoBoxGC(std::string_view format, const Args&... args) {
    std::string builder;
    for (size_t i = 0; i < format.size(); ++i) {
        const bool isBraced = i + 2 < format.size() && format[i] == '{' && format[i + 2] == '}';
        if (!isBraced || format[i + 1] < '0' || format[i + 1] > '9') {
            builder += format[i];
            continue;
        }
        const size_t wanted = format[i + 1] - '0';
        size_t position = 0;
        ((position++ == wanted ? AppendTNoBoxGC(builder, args) : void()), ...);
        if (wanted >= position) builder += '0';
        i += 2;
    }
    return builder;
}

} // namespace StringFormatNoBoxGC
