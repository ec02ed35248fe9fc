// JSON text to and from Values, and from there to anything with a field list.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Value.h"

namespace Json {

// No value for malformed or absurdly nested text.
std::optional<Value> Parse(std::string_view text);
// The same, but a number too large for a real is read as the largest real of its sign, and its text named in
// `beyondReach`, where Parse refuses the whole text: for outside data that one number must not throw away.
std::optional<Value> Parse(std::string_view text, std::vector<std::string>& beyondReach);
// Members keep their order. Compact unless indented.
std::string Print(const Value& value, bool indented = false);
// Whether the value's print reads back as the value itself: the print mends a text or key that is not UTF-8 and
// writes a real that is not finite as null.
bool PrintsAsItStands(const Value& value);
bool PrintsAsItStands(const ValueMap& members);
// The compact form added to `out`, and a text quoted as it prints: for writers that put a whole together themselves.
void PrintInto(std::string& out, const Value& value);
void PrintTextInto(std::string& out, std::string_view text);

Value ToValue(const ValueType& type, const void* source);
bool FromValue(const ValueType& type, void* target, const Value& value);
// The same, but each member, entry or item that does not fit keeps the value it had and is named in `misfits`
// ("itemInfoDic.11.itemCount"), and the rest is read. False only when the whole does not fit.
bool FromValueLeniently(const ValueType& type, void* target, const Value& value, std::vector<std::string>& misfits);

// Fields in declared order, enums as numbers, map keys as text, an empty optional or shared_ptr as null.
template <class T>
Value ToValue(const T& source) {
    return ToValue(ValueTypeOf<T>(), &source);
}

// Names match whatever their case; unknown members are ignored and absent ones keep their defaults. A number may
// come as text and an enum by name. No result when a member has the wrong shape.
template <class T>
std::optional<T> FromValue(const Value& value) {
    T target{};
    if (!FromValue(ValueTypeOf<T>(), &target, value)) return std::nullopt;
    return target;
}

template <class T>
std::string Write(const T& source) {
    return Print(ToValue(source));
}

// Field by field: see FromValueLeniently. No result for text that is no JSON, for "null", or for a whole of the wrong
// shape.
template <class T>
std::optional<T> ReadLeniently(std::string_view text, std::vector<std::string>& misfits) {
    const std::optional<Value> value = Parse(text);
    T target{};
    if (!value || value->IsNull() || !FromValueLeniently(ValueTypeOf<T>(), &target, *value, misfits))
        return std::nullopt;
    return target;
}

// No result for the text "null" either.
template <class T>
std::optional<T> Read(std::string_view text) {
    const std::optional<Value> value = Parse(text);
    return value && !value->IsNull() ? FromValue<T>(*value) : std::nullopt;
}

}
