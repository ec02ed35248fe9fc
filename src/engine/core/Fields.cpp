/*
 * Holds the registry of described classes and the operations that work on objects through their
 * field lists. Static initialisers call Register with a describing function, and the Class itself
 * is built when Find, All or StaticClass first needs it. Lookup and copying climb the lineage,
 * turning the object's address into that of its base at each step.
 */
#include "engine/core/Fields.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <map>

namespace {

std::map<std::string_view, const Class& (*)()>& ClassRegistry() {
    // A local static, because initialisers in other source files register classes before main in
    // no fixed order. The keys are views, so the registered names must outlive the registry.
    static std::map<std::string_view, const Class& (*)()> registry;
    return registry;
}

// Without a colon rfind gives npos, and npos + 1 is 0, so the whole name stays.
std::string_view WithoutNamespaces(std::string_view name) { return name.substr(name.rfind(':') + 1); }

template <class T>
bool AssignIfParsed(std::optional<T> parsed, T& value) {
    // Text that does not parse leaves the old value in place.
    value = parsed.value_or(value);
    return parsed.has_value();
}

}

namespace ValueTypes {

bool ParseScalar(std::string_view text, bool& value) {
    const std::string word = Strings::ToLower(Strings::Trim(text));
    const bool isTrue = word == "true" || word == "1";
    if (!isTrue && word != "false" && word != "0") return false;
    value = isTrue;
    return true;
}

bool ParseScalar(std::string_view text, int64_t& value) { return AssignIfParsed(Strings::ParseInt64(text), value); }
bool ParseScalar(std::string_view text, uint64_t& value) { return AssignIfParsed(Strings::ParseUint64(text), value); }
bool ParseScalar(std::string_view text, float& value) { return AssignIfParsed(Strings::ParseFloat(text), value); }
bool ParseScalar(std::string_view text, double& value) { return AssignIfParsed(Strings::ParseDouble(text), value); }

}

// The setters work on a temporary and return a reference to that same one, so a chain must end by
// being copied or moved into a Field within the same expression.
Field&& Field::Named(std::string_view storedName) && {
    name = storedName;
    return std::move(*this);
}

Field&& Field::MayBeBelowNone() && {
    mayBeBelowNone = true;
    return std::move(*this);
}

Field&& Field::Expect(std::vector<std::string_view>& list, std::initializer_list<std::string_view> names) {
    list.insert(list.end(), names);
    return std::move(*this);
}

Class::Class(std::string_view fullName, Lineage lineage, std::initializer_list<Field> entries)
    : fullName(fullName), name(WithoutNamespaces(fullName)), lineage(lineage), entries(entries) {}

const Class* Class::Find(std::string_view name) {
    const auto found = ClassRegistry().find(name);
    return found != ClassRegistry().end() ? &found->second() : nullptr;
}

std::vector<const Class*> Class::All() {
    std::vector<const Class*> all;
    for (const auto& [name, describe] : ClassRegistry()) all.push_back(&describe());
    return all;
}

// Nested records of different classes may share a short name; only those at namespace scope need finding by it.
bool Class::Register(std::string_view fullName, const Class& (*describe)()) {
    const std::string_view name = WithoutNamespaces(fullName);
    // A name without a qualifier replaces whatever holds its place, while a qualified one takes it
    // only if it is free. "Shop::Entry" thus gives way to a plain "Entry", whichever registers
    // first.
    if (name == fullName || !ClassRegistry().contains(name)) ClassRegistry()[name] = describe;
    return true;
}

// Comparing addresses is enough, since StaticClass returns the same object on every call.
bool Class::IsA(const Class& other) const { return this == &other || (lineage.base && lineage.base->IsA(other)); }

BoundField Class::FindField(void* object, std::string_view wanted, Field::Role role) const {
    // Own entries come first, so a field hides one of the same name in a base.
    for (const Field& field : entries) {
        if (field.role == role && field.name == wanted) return {&field, object};
    }
    // The owner in the result is the address of the base part that lists the field, which may
    // differ from the address passed in.
    return lineage.base ? lineage.base->FindField(lineage.toBase(object), wanted, role) : BoundField{};
}

void Class::CopyFields(void* to, const void* from) const {
    // Field addresses are worked out from a plain void*, so const is dropped here; the source is
    // meant only to be read.
    void* source = const_cast<void*>(from);
    if (lineage.base) lineage.base->CopyFields(lineage.toBase(to), lineage.toBase(source));
    for (const Field& field : entries) {
        // Self and handler entries have no type and hold nothing to copy.
        if (field.type) field.type->Copy(field.address(to), field.address(source));
    }
}

namespace FieldDetail {

Field ValueField(std::string_view name, const ValueType& type, void* (*address)(void*), bool required) {
    return {.name = name, .required = required, .type = &type, .address = address};
}

Field HandlerField(std::string_view name, void (*call)(void*, std::string_view)) {
    return {.role = Field::Role::Handler, .name = name, .call = call};
}

Field SelfField() { return {.role = Field::Role::Self}; }

void ParseArgument(const ValueType& type, void* value, std::string_view text) {
    // Empty text leaves the value as the caller made it: a handler that takes an int then receives
    // 0.
    if (!text.empty() && !type.Parse(value, text)) Fail("a handler cannot take the argument \"{0}\"", text);
}

}
