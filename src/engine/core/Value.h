// A dynamically typed value: what JSON, cloud documents and remote settings are made of.
#pragma once

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class Value;
using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;

class Value {
public:
    // Unsigned is used only above the largest signed integer.
    enum class Kind { Null, Bool, Integer, Unsigned, Real, Text, List, Map };

    Value();
    Value(std::nullptr_t);
    Value(bool value);
    Value(int value);
    Value(int64_t value);
    Value(uint64_t value);
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    Value(ValueList value);
    Value(ValueMap value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind GetKind() const { return Kind(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsNumber() const { return GetKind() >= Kind::Integer && GetKind() <= Kind::Real; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    // Each throws when the value is of another kind. AsDouble takes any number.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const ValueList& AsList() const;
    ValueList& AsList();
    const ValueMap& AsMap() const;
    ValueMap& AsMap();

    // The member of a map; a null value when it is absent or this is no map.
    const Value& Member(std::string_view key) const;

    bool operator==(const Value& other) const;

    // Text as it is, anything else as JSON. (A friend, so that nothing converts to a Value just to be printed.)
    friend std::string ToText(const Value& value) { return value.Print(); }

private:
    std::string Print() const;

    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, ValueList, ValueMap> data;
};
