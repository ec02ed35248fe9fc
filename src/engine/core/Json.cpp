#include "engine/core/Json.h"

#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

namespace {

using JsonTree = nlohmann::ordered_json;
using FieldKind = ValueType::Kind;

constexpr int kMaxJsonDepth = 64;

JsonTree ToTree(const Value& value) {
    JsonTree tree;
    switch (value.GetKind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Bool: return value.AsBool();
    case Value::Kind::Integer: return value.AsInteger();
    case Value::Kind::Unsigned: return *Strings::ParseUint64(ToText(value));
    case Value::Kind::Real: return value.AsDouble();
    case Value::Kind::Text: return value.AsText();
    case Value::Kind::List:
        tree = JsonTree::array();
        for (const Value& item : value.AsList()) tree.push_back(ToTree(item));
        break;
    case Value::Kind::Map:
        tree = JsonTree::object();
        for (const auto& [key, member] : value.AsMap()) tree[key] = ToTree(member);
        break;
    }
    return tree;
}

// Whether the text is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto byte = [&](size_t offset) { return uint8_t(text[at + offset]); };
        const uint8_t lead = byte(0);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF; // the bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (at + length > text.size() || byte(1) < low || byte(1) > high) return false;
        for (size_t next = 2; next < length; ++next) {
            if (byte(next) < 0x80 || byte(next) > 0xBF) return false;
        }
        at += length;
    }
    return true;
}

void PrintText(std::string& out, std::string_view text) {
    // Broken UTF-8 is mended as the tree's writer mends it, so that the text is the same either way.
    if (!IsUtf8(text)) {
        out += JsonTree(std::string(text)).dump(-1, ' ', false, JsonTree::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (uint8_t(c) < 0x20) {
                out += "\\u00";
                out += kHex[uint8_t(c) >> 4];
                out += kHex[uint8_t(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// The compact form, written straight from the value: the same text as the tree's writer gives, without building the
// tree first (the server prints every answer it sends).
void PrintCompact(std::string& out, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Bool: out += value.AsBool() ? "true" : "false"; return;
    case Value::Kind::Integer: out += std::to_string(value.AsInteger()); return;
    case Value::Kind::Unsigned: out += ToText(value); return;
    case Value::Kind::Real: out += JsonTree(value.AsDouble()).dump(); return;
    case Value::Kind::Text: PrintText(out, value.AsText()); return;
    case Value::Kind::List: {
        out += '[';
        bool isFirst = true;
        for (const Value& item : value.AsList()) {
            if (!std::exchange(isFirst, false)) out += ',';
            PrintCompact(out, item);
        }
        out += ']';
        return;
    }
    case Value::Kind::Map: {
        out += '{';
        bool isFirst = true;
        for (const auto& [key, member] : value.AsMap()) {
            if (!std::exchange(isFirst, false)) out += ',';
            PrintText(out, key);
            out += ':';
            PrintCompact(out, member);
        }
        out += '}';
        return;
    }
    }
}

// Going through text keeps a float's short form: 0.1f is written as 0.1.
Value ScalarToValue(const ValueType& type, const void* source) {
    const std::string text = type.Print(source);
    switch (type.GetKind()) {
    case FieldKind::Bool: return *static_cast<const bool*>(source);
    case FieldKind::Real: return Strings::ParseDouble(text).value_or(0);
    case FieldKind::Enum:
        if (type.Names()) return *static_cast<const int*>(source);
        [[fallthrough]];
    case FieldKind::Integer:
        return text.starts_with('-') ? Value(*Strings::ParseInt64(text)) : Value(*Strings::ParseUint64(text));
    default: return text;
    }
}

bool ScalarFromValue(const ValueType& type, void* target, const Value& value) {
    if (value.IsList() || value.IsMap()) return false;
    if (value.IsNull()) return type.GetKind() == FieldKind::Text && type.Parse(target, "");
    // "3.0" is a fine integer.
    const bool isReal = value.GetKind() == Value::Kind::Real;
    return type.Parse(target, isReal ? FormatNumber(value.AsDouble()) : ToText(value));
}

// Builds the value as the parser reads the text, with no tree of the parser's own between: a key repeated keeps its
// first place and its last value, and an element inside more than kMaxJsonDepth lists and maps ends the read.
class ValueBuilder {
public:
    using number_integer_t = JsonTree::number_integer_t;
    using number_unsigned_t = JsonTree::number_unsigned_t;
    using number_float_t = JsonTree::number_float_t;
    using string_t = JsonTree::string_t;
    using binary_t = JsonTree::binary_t;

    bool null() { return Put(Value()); }
    bool boolean(bool value) { return Put(Value(value)); }
    bool number_integer(number_integer_t value) { return Put(Value(int64_t(value))); }
    bool number_unsigned(number_unsigned_t value) { return Put(Value(uint64_t(value))); }
    bool number_float(number_float_t value, const string_t&) { return Put(Value(double(value))); }
    bool string(string_t& value) { return Put(Value(std::move(value))); }
    bool binary(binary_t&) { return false; }
    bool start_object(size_t) { return Open(Value(ValueMap())); }
    bool key(string_t& name) {
        if (open.size() > size_t(kMaxJsonDepth)) return false;
        pendingKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(Value(ValueList())); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool Done() const { return hasRoot && open.empty(); }
    Value Take() { return std::move(root); }

private:
    // Where the next element goes: the root, the end of the open list, or the open map under the last key.
    Value* Place() {
        if (open.empty()) {
            hasRoot = true;
            return &root;
        }
        Value& container = *open.back();
        if (container.IsList()) return &container.AsList().emplace_back();
        return &container.AsMap()[pendingKey];
    }
    bool Put(Value value) {
        if (open.size() > size_t(kMaxJsonDepth)) return false;
        *Place() = std::move(value);
        return true;
    }
    // The elements of an open list or map go straight into it: nothing else is added to the one around it meanwhile,
    // so where it lies stays put.
    bool Open(Value empty) {
        if (open.size() > size_t(kMaxJsonDepth)) return false;
        Value* place = Place();
        *place = std::move(empty);
        open.push_back(place);
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    Value root;
    bool hasRoot = false;
    std::vector<Value*> open;
    std::string pendingKey;
};

// While a lenient read is under way on this thread: where the member being read lies, and what did not fit.
struct LenientRead {
    std::vector<std::string> path;
    std::vector<std::string>* misfits = nullptr;
};

thread_local LenientRead lenient;

// Reads one part. In a lenient read a part that does not fit keeps what it held, is named, and counts as read.
bool PartFromValue(std::string_view name, const ValueType& type, void* target, const Value& value) {
    if (!lenient.misfits) return Json::FromValue(type, target, value);
    lenient.path.emplace_back(name);
    bool fits = Json::FromValue(type, target, value);
    // A whole number beyond what the member holds becomes the nearest that it holds, and is named all the same.
    if (!fits && type.GetKind() == FieldKind::Integer &&
        (value.IsInteger() || value.GetKind() == Value::Kind::Unsigned)) {
        const bool below = value.IsInteger() && value.AsInteger() < 0;
        for (const char* bound :
             below ? std::initializer_list<const char*>{"-2147483648", "-9223372036854775808"}
                   : std::initializer_list<const char*>{"2147483647", "4294967295", "9223372036854775807"})
            if (type.Parse(target, bound)) break;
    }
    if (!fits) lenient.misfits->push_back(Strings::Join(lenient.path, "."));
    lenient.path.pop_back();
    return true;
}

bool RecordFromValue(const Class& type, void* target, const ValueMap& members) {
    bool fits = true;
    type.ForEachField(target, [&](BoundField field) {
        auto member = members.find(field->name);
        if (member == members.end()) {
            member = std::ranges::find_if(
                members, [&](const auto& entry) { return Strings::EqualsIgnoringCase(entry.first, field->name); });
        }
        if (member != members.end()) fits &= PartFromValue(field->name, field.Type(), field.Address(), member->second);
    });
    return fits;
}

bool ListFromValue(const ValueType& type, void* target, const ValueList& items) {
    type.Clear(target);
    type.Resize(target, items.size());
    for (size_t i = 0; i < std::min(items.size(), type.Size(target)); ++i) {
        if (!PartFromValue(std::to_string(i), *type.Element(), type.At(target, i), items[i])) return false;
    }
    return true;
}

bool MapFromValue(const ValueType& type, void* target, const ValueMap& members) {
    type.Clear(target);
    return std::ranges::all_of(members, [&](const auto& member) {
        void* slot = type.Insert(target, member.first);
        if (!slot && lenient.misfits) lenient.misfits->push_back(Strings::Join(lenient.path, ".") + "." + member.first);
        return (!slot && lenient.misfits) ||
               (slot && PartFromValue(member.first, *type.Element(), slot, member.second));
    });
}

}

namespace Json {

std::optional<Value> Parse(std::string_view text) {
    ValueBuilder builder;
    if (!JsonTree::sax_parse(text.begin(), text.end(), &builder) || !builder.Done()) return std::nullopt;
    return builder.Take();
}

std::string Print(const Value& value, bool indented) {
    if (indented) return ToTree(value).dump(2, ' ', false, JsonTree::error_handler_t::replace);
    std::string text;
    PrintCompact(text, value);
    return text;
}

Value ToValue(const ValueType& type, const void* source) {
    if (type.IsScalar()) return ScalarToValue(type, source);
    void* readOnly = const_cast<void*>(source);
    ValueMap members;
    ValueList items;
    switch (type.GetKind()) {
    case FieldKind::Record:
        type.RecordClass()->ForEachField(
            readOnly, [&](BoundField field) { members[field->name] = ToValue(field.Type(), field.Address()); });
        return members;
    case FieldKind::Map:
        type.ForEachEntry(readOnly,
                          [&](std::string key, void* item) { members[key] = ToValue(*type.Element(), item); });
        return members;
    case FieldKind::List:
        for (size_t i = 0; i < type.Size(source); ++i) items.push_back(ToValue(*type.Element(), type.At(readOnly, i)));
        return items;
    case FieldKind::Nullable: return type.Held(readOnly) ? ToValue(*type.Element(), type.Held(readOnly)) : Value();
    default: Fail("{0} cannot be written as JSON", type.TypeId().name());
    }
}

bool FromValueLeniently(const ValueType& type, void* target, const Value& value, std::vector<std::string>& misfits) {
    const LenientRead outer = std::exchange(lenient, {.misfits = &misfits});
    const bool fits = FromValue(type, target, value);
    lenient = outer;
    return fits;
}

bool FromValue(const ValueType& type, void* target, const Value& value) {
    if (type.IsScalar()) return ScalarFromValue(type, target, value);
    if (value.IsNull()) {
        type.Clear(target);
        return true;
    }
    switch (type.GetKind()) {
    case FieldKind::Record: return value.IsMap() && RecordFromValue(*type.RecordClass(), target, value.AsMap());
    case FieldKind::Map: return value.IsMap() && MapFromValue(type, target, value.AsMap());
    case FieldKind::List: return value.IsList() && ListFromValue(type, target, value.AsList());
    case FieldKind::Nullable: return FromValue(*type.Element(), type.Emplace(target), value);
    default: return false;
    }
}

}
