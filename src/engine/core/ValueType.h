// What generic code (templates, cloning, JSON, tables) can do with a field whose C++ type it does not know.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

class Class;

// Every operation takes the address of a value of the described type, and applies to the kinds it is listed under.
class ValueType {
public:
    // The order matters: IsScalar takes everything up to Custom, so a new scalar kind must stand
    // before it.
    enum class Kind {
        Bool,
        Integer,
        Real,
        Text,
        Enum,
        Custom,    // any type with `bool FromText(std::string_view, T&)` and `std::string ToText(const T&)`
        Record,    // has a RECORD field list
        List,      // vector, deque or array
        Map,       // OrderedMap or map, with scalar keys
        Nullable,  // optional or shared_ptr
        Reference, // Ref
        Opaque,    // can only be copied
    };

    Kind GetKind() const { return kind; }
    bool IsScalar() const { return kind <= Kind::Custom; }
    // Typed answers these three for each kind. The operations further down have defaults that do
    // nothing and return false, null, zero or empty, so asking the wrong kind raises no error:
    // look at GetKind first.
    virtual const std::type_info& TypeId() const = 0;
    virtual size_t ByteSize() const = 0;
    virtual void Copy(void* to, const void* from) const = 0;

    // Scalars. Parse leaves the value alone when it returns false.
    virtual bool Parse(void* value, std::string_view text) const { return false; }
    virtual std::string Print(const void* value) const { return {}; }
    // Enum.
    virtual const EnumTable* Names() const { return nullptr; }
    // Record.
    virtual const Class* RecordClass() const { return nullptr; }
    // List, Map, Nullable.
    virtual const ValueType* Element() const { return nullptr; }
    virtual void Clear(void* value) const {}
    // List. An array keeps its size.
    virtual size_t Size(const void* list) const { return 0; }
    virtual void Resize(void* list, size_t size) const {}
    virtual void* At(void* list, size_t index) const { return nullptr; }
    // Map. Insert gives null for a key that does not parse.
    virtual void ForEachEntry(void* map, const std::function<void(std::string key, void* value)>& visit) const {}
    virtual void* Insert(void* map, std::string_view key) const { return nullptr; }
    // Nullable. Emplace makes a fresh value.
    virtual void* Held(void* nullable) const { return nullptr; }
    virtual void* Emplace(void* nullable) const { return nullptr; }
    virtual bool IsShared() const { return false; }
    // Reference. SetObject refuses an object of the wrong class.
    virtual Object* GetObject(const void* reference) const { return nullptr; }
    virtual bool SetObject(void* reference, Object* object) const { return false; }

protected:
    // constexpr, so that descriptors are compile-time constants and can be used even while other
    // globals are still being initialized.
    constexpr explicit ValueType(Kind kind) : kind(kind) {}
    // Protected and not virtual: a descriptor is a constant and can't be deleted through this
    // base.
    ~ValueType() = default;

private:
    Kind kind;
};

// Declared ahead because the descriptors of lists, maps and nullables call it for their elements.
// Its body has to wait until Describe is defined.
template <class T>
const ValueType& ValueTypeOf();

namespace ValueTypes {

using Kind = ValueType::Kind;

// Integers of other widths have no overload of their own: Scalar::Parse goes through the 64-bit
// ones and checks the range itself.
bool ParseScalar(std::string_view text, bool& value);
bool ParseScalar(std::string_view text, int64_t& value);
bool ParseScalar(std::string_view text, uint64_t& value);
bool ParseScalar(std::string_view text, float& value);
bool ParseScalar(std::string_view text, double& value);

// Supplies what depends on the C++ type alone. The casts in Of are unchecked, so the address must
// be that of a T; compare TypeId first when that is in doubt.
template <class T, Kind K>
struct Typed : ValueType {
    constexpr Typed() : ValueType(K) {}
    static T& Of(void* value) { return *static_cast<T*>(value); }
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }

    const std::type_info& TypeId() const override { return typeid(T); }
    size_t ByteSize() const override { return sizeof(T); }
    // Assigns, so `to` must already hold a constructed T and not raw memory.
    void Copy(void* to, const void* from) const override { Of(to) = Of(from); }
};

// One class for all the scalar kinds, with the branch in Parse picked at compile time from K and
// T. A named enum is tested before the numeric branch, so it is read by ParseEnum, and only an
// enum without names goes straight to a number.
template <class T, Kind K>
struct Scalar final : Typed<T, K> {
    bool Parse(void* value, std::string_view text) const override {
        T& target = this->Of(value);
        if constexpr (K == Kind::Text) {
            target = text;
        } else if constexpr (K == Kind::Custom) {
            // The target is handed over directly, so it rests with the type's own FromText to
            // leave it alone on failure.
            return FromText(text, target);
        } else if constexpr (NamedEnum<T>) {
            const std::optional<T> parsed = ParseEnum<T>(text);
            // Without a match the target is assigned its own value, which leaves it as it was.
            target = parsed.value_or(target);
            return parsed.has_value();
        } else if constexpr (K == Kind::Integer || K == Kind::Enum) {
            // An enum is never unsigned to this trait, so enums without names are read as int64_t.
            std::conditional_t<std::is_unsigned_v<T>, uint64_t, int64_t> wide = 0;
            // The round trip through T catches numbers that don't fit: "300" for a uint8_t becomes
            // 44, which is not 300, so the target stays untouched.
            if (!ParseScalar(text, wide) || decltype(wide)(T(wide)) != wide) return false;
            target = T(wide);
        } else {
            return ParseScalar(text, target);
        }
        return true;
    }
    std::string Print(const void* value) const override { return FormatArg(this->Of(value)).Print({}); }
    // Null also for an enum that has no names, so Kind::Enum alone doesn't promise a table.
    const EnumTable* Names() const override {
        if constexpr (NamedEnum<T>) return &EnumTable::Of<T>();
        return nullptr;
    }
};

template <class T>
struct Record final : Typed<T, Kind::Record> {
    const Class* RecordClass() const override { return &T::StaticClass(); }
};

template <class T>
struct List final : Typed<T, Kind::List> {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "vector<bool> has no addressable items: use deque<bool>");

    const ValueType* Element() const override { return &ValueTypeOf<typename T::value_type>(); }
    // Assigning a fresh T works for arrays too, which have no clear(): an array of three ints
    // becomes three zeros.
    void Clear(void* list) const override { this->Of(list) = T(); }
    size_t Size(const void* list) const override { return this->Of(list).size(); }
    // at() throws for an index past the end. The pointer is good only until the list is resized or
    // cleared.
    void* At(void* list, size_t index) const override { return &this->Of(list).at(index); }
    void Resize(void* list, size_t size) const override {
        // std::array has no resize, so for it the call does nothing. Read Size afterwards to learn
        // how many items there is room for.
        if constexpr (requires(T& items) { items.resize(0); }) this->Of(list).resize(size);
    }
};

template <class T>
struct Map final : Typed<T, Kind::Map> {
    using Key = typename T::key_type;

    const ValueType* Element() const override { return &ValueTypeOf<typename T::mapped_type>(); }
    void Clear(void* map) const override { this->Of(map).clear(); }
    void ForEachEntry(void* map, const std::function<void(std::string, void*)>& visit) const override {
        // Keys are passed as printed text, values by address, so `visit` may change a value in
        // place but must not erase entries during the walk.
        for (auto& [key, value] : this->Of(map)) visit(ValueTypeOf<Key>().Print(&key), &value);
    }
    void* Insert(void* map, std::string_view keyText) const override {
        Key key{};
        // The key is parsed into a local first, so a bad one leaves the map as it was. For a key
        // that std::map already holds, this gives the existing value, not a fresh one.
        return ValueTypeOf<Key>().Parse(&key, keyText) ? &this->Of(map)[key] : nullptr;
    }
};

// Item is given apart from T because a shared_ptr to a const type is described by the type without
// its const.
template <class T, class Item>
struct Nullable final : Typed<T, Kind::Nullable> {
    const ValueType* Element() const override { return &ValueTypeOf<Item>(); }
    void Clear(void* nullable) const override { this->Of(nullable).reset(); }
    bool IsShared() const override { return !std::is_same_v<T, std::optional<Item>>; }
    void* Held(void* nullable) const override {
        // The cast lets generic code fill what a shared_ptr to const holds. Other owners of that
        // object see such a write.
        return this->Of(nullable) ? const_cast<Item*>(&*this->Of(nullable)) : nullptr;
    }
    void* Emplace(void* nullable) const override {
        if constexpr (std::is_same_v<T, std::optional<Item>>) {
            this->Of(nullable).emplace();
        } else {
            // Points this field at a new object and leaves the old one to its other owners, so a
            // caller can write to the result without changing theirs.
            this->Of(nullable) = std::make_shared<Item>();
        }
        return Held(nullable);
    }
};

template <class Target>
struct Reference final : Typed<Ref<Target>, Kind::Reference> {
    Object* GetObject(const void* reference) const override { return dynamic_cast<Object*>(this->Of(reference).Get()); }
    bool SetObject(void* reference, Object* object) const override {
        Target* target = dynamic_cast<Target*>(object);
        // A null object is accepted and clears the reference. Only an object that is there but
        // fails the cast to Target is refused.
        if (object && !target) return false;
        this->Of(reference) = target;
        return true;
    }
};

// Adds nothing to Typed, so beyond its type and size only Copy works. Describe never chooses it:
// it has to be asked for through kOpaque.
template <class T>
struct Opaque final : Typed<T, Kind::Opaque> {};

// The Wrapper overloads have no bodies: they are used only inside requires and decltype, where
// overload resolution maps a wrapper type to its descriptor.
template <class T>
Nullable<std::optional<T>, T> Wrapper(const std::optional<T>*);
template <class T>
Nullable<std::shared_ptr<T>, std::remove_const_t<T>> Wrapper(const std::shared_ptr<T>*);
template <class T>
Reference<T> Wrapper(const Ref<T>*);

// The first match wins, so the order matters. bool is also an integral type, and both std::string
// and std::map have at(), so each must be caught before the branch that would take it for
// something wider.
template <class T>
constexpr auto Describe() {
    if constexpr (std::is_same_v<T, bool>) {
        return Scalar<T, Kind::Bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return Scalar<T, Kind::Integer>();
    } else if constexpr (std::is_floating_point_v<T>) {
        return Scalar<T, Kind::Real>();
    } else if constexpr (std::is_enum_v<T>) {
        return Scalar<T, Kind::Enum>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Scalar<T, Kind::Text>();
    } else if constexpr (requires { T::StaticClass(); }) {
        return Record<T>();
    } else if constexpr (requires(T& value) { FromText(std::string_view(), value); }) {
        return Scalar<T, Kind::Custom>();
    } else if constexpr (requires(const T* value) { Wrapper(value); }) {
        // Names the return type of the matching Wrapper and makes an object of it.
        return decltype(Wrapper(std::declval<const T*>()))();
    } else if constexpr (requires { typename T::mapped_type; }) {
        return Map<T>();
    } else {
        static_assert(requires(T& list) { list.at(0); }, "not a field type: see ValueType::Kind, or list it as CLONED");
        return List<T>();
    }
}

// An inline constant has one address across the program, so ValueTypeOf gives the same lasting
// object each time it is asked about a type.
template <class T>
inline constexpr auto kDescription = Describe<T>();

template <class T>
inline constexpr Opaque<T> kOpaque;

}

template <class T>
const ValueType& ValueTypeOf() {
    return ValueTypes::kDescription<T>;
}
