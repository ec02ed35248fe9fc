/*
 * Keeps a dynamic value in a variant, whose alternatives stand in the order of Kind because
 * GetKind casts the index. The constructors choose the alternative, and the As methods read it
 * back through one checked accessor. A whole number that fits int64_t is held as one whichever
 * integer type it came from, and equality relies on that.
 */
#include "engine/core/Value.h"

#include "engine/core/Json.h"

namespace {

// Variant is deduced as const or not, so one template serves both the read-only and the mutable
// accessors.
template <class T, class Variant>
auto& HeldAs(Variant& data, const char* kind) {
    if (!std::holds_alternative<T>(data)) Fail("the value is not {0}", kind);
    return std::get<T>(data);
}

}

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : data(value) {}
Value::Value(int value) : data(int64_t{value}) {}
Value::Value(int64_t value) : data(value) {}
Value::Value(uint64_t value) : data(value) {
    // Makes Value(uint64_t{5}) equal to Value(5), which the variant would otherwise hold as
    // different alternatives.
    if (value <= INT64_MAX) data = int64_t(value);
}
Value::Value(double value) : data(value) {}
Value::Value(const char* value) : data(std::string(value)) {}
Value::Value(std::string_view value) : data(std::string(value)) {}
Value::Value(std::string value) : data(std::move(value)) {}
Value::Value(ValueList value) : data(std::move(value)) {}
Value::Value(ValueMap value) : data(std::move(value)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// `other` may lie inside this value, so it is taken before anything is overwritten.
Value& Value::operator=(const Value& other) { return *this = Value(other); }

// Going through a local lets a value be replaced by a part of itself, such as an item of its own
// list: the item is moved out before the list that holds it is destroyed.
Value& Value::operator=(Value&& other) noexcept {
    auto taken = std::move(other.data);
    data = std::move(taken);
    return *this;
}

bool Value::AsBool() const { return HeldAs<bool>(data, "a bool"); }
int64_t Value::AsInteger() const { return HeldAs<int64_t>(data, "an integer"); }
const std::string& Value::AsText() const { return HeldAs<std::string>(data, "text"); }
const ValueList& Value::AsList() const { return HeldAs<ValueList>(data, "a list"); }
ValueList& Value::AsList() { return HeldAs<ValueList>(data, "a list"); }
const ValueMap& Value::AsMap() const { return HeldAs<ValueMap>(data, "a map"); }
ValueMap& Value::AsMap() { return HeldAs<ValueMap>(data, "a map"); }

// Whole numbers beyond 2^53 may be rounded on the way to double.
double Value::AsDouble() const {
    if (IsInteger()) return double(AsInteger());
    if (GetKind() == Kind::Unsigned) return double(std::get<uint64_t>(data));
    return HeldAs<double>(data, "a number");
}

const Value& Value::Member(std::string_view key) const {
    // One shared null outlives the call, so the reference stays valid and lookups chain:
    // Member("a").Member("b") is null when "a" is absent.
    static const Value kNull;
    const Value* member = IsMap() ? AsMap().Find(key) : nullptr;
    return member ? *member : kNull;
}

// Alternatives must match before contents are compared, so the integer 1 and the real 1.0 are
// unequal.
bool Value::operator==(const Value& other) const { return data == other.data; }

std::string Value::Print() const {
    if (GetKind() == Kind::Unsigned) return std::to_string(std::get<uint64_t>(data));
    return IsText() ? AsText() : Json::Print(*this);
}
