// One field list per class. It serves template binding, cloning, JSON records and table rows.
//
//     struct SpinData { int count = 0; std::vector<int> taken; RECORD(SpinData); };     in the header
//     FIELDS(SpinData, FIELD(count), FIELD(taken).Named("Taken"));                        in the source file
//     FIELD(streak).MayBeBelowNone()      a saved count that its owner sets below none on purpose, left as it is read
//
// A component says COMPONENT(Self, Base) in place of RECORD, and may list:
//     REQUIRED(closeBtn)                          a template that leaves it unset is a fault
//     OPTIONAL(jumpAnimator).Clips("OwlJump")     one that a template may leave out, and the clips, events and
//                                                 children that the code relies on
//     LEFT_OUT(titleEff, "why the look goes without it")
//                                                 one that the code skips and no template of the game supplies, with
//                                                 the reason the window may go without it (the content check
//                                                 `OptionalParts` holds both marks to the templates, and refuses a
//                                                 LEFT_OUT that gives no reason)
//     SELF().Children("root", "BG/Title")         the same for the component's own node
//     HANDLER(OnCloseBtn)                         a method that templates and clip events call by name
//     CLONED(cache)                               any other member that a clone should copy
#pragma once

#include "engine/core/ValueType.h"

#include <span>
#include <vector>

// One entry of a field list.
class Field {
public:
    enum class Role { Value, Self, Handler };

    template <class... Names>
    Field&& Clips(Names... names) && {
        return Expect(clips, {names...});
    }
    template <class... Names>
    Field&& Events(Names... names) && {
        return Expect(events, {names...});
    }
    template <class... Names>
    Field&& Children(Names... names) && {
        return Expect(children, {names...});
    }
    // Its name in JSON, tables and templates, where that is not the member's.
    Field&& Named(std::string_view storedName) &&;
    Field&& Optional() && {
        optional = true;
        return std::move(*this);
    }
    Field&& LeftOut(std::string_view why = {}) && {
        leftOut = true;
        leftOutReason = why;
        return std::move(*this);
    }
    // A count that its owner sets below none on purpose (a streak not begun, -1): a reader takes it as it stands.
    Field&& MayBeBelowNone() &&;

    Role role = Role::Value;
    std::string_view name;
    bool required = false;
    // The code skips it when a template leaves it out; left out, when none does.
    bool optional = false;
    bool leftOut = false;
    // Why the look may go without a part that no template supplies.
    std::string_view leftOutReason;
    bool mayBeBelowNone = false;
    const ValueType* type = nullptr;
    void* (*address)(void* owner) = nullptr;
    void (*call)(void* owner, std::string_view argument) = nullptr;
    std::vector<std::string_view> clips;
    std::vector<std::string_view> events;
    std::vector<std::string_view> children;

private:
    Field&& Expect(std::vector<std::string_view>& list, std::initializer_list<std::string_view> names);
};

// An entry together with the object it belongs to.
struct BoundField {
    const Field* field = nullptr;
    void* owner = nullptr;

    explicit operator bool() const { return field != nullptr; }
    const Field* operator->() const { return field; }
    const ValueType& Type() const { return *field->type; }
    void* Address() const { return field->address(owner); }
};

// A class that has a field list. The `object` of each operation is the address of one of this very class.
class Class {
public:
    struct Lineage {
        const Class* base = nullptr;
        void* (*toBase)(void* object) = nullptr;
        Object* (*create)() = nullptr;
    };

    Class(std::string_view fullName, Lineage lineage, std::initializer_list<Field> entries);

    // By its name without namespaces; null when there is none.
    static const Class* Find(std::string_view name);
    static std::vector<const Class*> All();
    static bool Register(std::string_view fullName, const Class& (*describe)());

    std::string_view Name() const { return name; }
    std::string_view FullName() const { return fullName; }
    const Class* Base() const { return lineage.base; }
    bool IsA(const Class& other) const;
    // A new object, owned by the caller; null for a record or an abstract class.
    Object* Create() const { return lineage.create ? lineage.create() : nullptr; }
    // Its own entries only, without the base's.
    std::span<const Field> Entries() const { return entries; }

    // The value fields in declared order, the base's first.
    template <class Visit>
    void ForEachField(void* object, Visit&& visit, Field::Role role = Field::Role::Value) const {
        if (lineage.base) lineage.base->ForEachField(lineage.toBase(object), visit, role);
        for (const Field& field : entries) {
            if (field.role == role) visit(BoundField{&field, object});
        }
    }
    BoundField FindField(void* object, std::string_view name, Field::Role role = Field::Role::Value) const;
    void CopyFields(void* to, const void* from) const;

private:
    std::string_view fullName;
    std::string_view name;
    Lineage lineage;
    std::vector<Field> entries;
};

namespace FieldDetail {

Field ValueField(std::string_view name, const ValueType& type, void* (*address)(void*), bool required);
Field HandlerField(std::string_view name, void (*call)(void*, std::string_view));
Field SelfField();
void ParseArgument(const ValueType& type, void* value, std::string_view text);

template <class Self, auto Member>
void* AddressOf(void* owner) {
    return &(static_cast<Self*>(owner)->*Member);
}

template <class Result, class Owner, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(Result (Owner::*)(Argument));

template <class Self, auto Method>
void CallHandler(void* owner, std::string_view text) {
    if constexpr (std::is_invocable_v<decltype(Method), Self*>) {
        (static_cast<Self*>(owner)->*Method)();
    } else {
        decltype(ArgumentOf(Method)) argument{};
        ParseArgument(ValueTypeOf<decltype(argument)>(), &argument, text);
        (static_cast<Self*>(owner)->*Method)(argument);
    }
}

template <class Self, class Base>
Class::Lineage LineageOf() {
    Class::Lineage lineage;
    if constexpr (!std::is_void_v<Base>) {
        // A base without a list of its own (a class template, say) stands for its nearest listed ancestor.
        using Listed = typename Base::ListedClass;
        lineage.base = &Listed::StaticClass();
        lineage.toBase = [](void* object) -> void* { return static_cast<Listed*>(static_cast<Self*>(object)); };
    }
    if constexpr (std::is_base_of_v<Object, Self> && std::is_default_constructible_v<Self>) {
        lineage.create = []() -> Object* { return new Self; };
    }
    return lineage;
}

template <class Base = void>
using BaseOrVoid = Base;

}

// RECORD(Self) or RECORD(Self, Base), anywhere in a public section.
#define RECORD(Self, ...)                                                                                              \
    using ListedClass = Self;                                                                                          \
    using Super = FieldDetail::BaseOrVoid<__VA_ARGS__>;                                                                \
    static const Class& StaticClass()

#define FIELDS_JOIN_(a, b) a##b
#define FIELDS_JOIN(a, b) FIELDS_JOIN_(a, b)

#define FIELDS(Self, ...)                                                                                              \
    const Class& Self::StaticClass() {                                                                                 \
        static const Class& described =                                                                                \
            *new Class(#Self, FieldDetail::LineageOf<ListedClass, Super>(), {__VA_ARGS__});                            \
        return described;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] static const bool FIELDS_JOIN(classIsRegistered, __COUNTER__) =                                   \
        Class::Register(#Self, &Self::StaticClass)

#define FIELD_OF_TYPE(member, type, required)                                                                          \
    FieldDetail::ValueField(#member, type, &FieldDetail::AddressOf<ListedClass, &ListedClass::member>, required)

#define FIELD(member) FIELD_OF_TYPE(member, ValueTypeOf<decltype(ListedClass::member)>(), false)
#define OPTIONAL(member) FIELD(member).Optional()
#define LEFT_OUT(member, ...) FIELD(member).LeftOut(__VA_ARGS__)
#define REQUIRED(member) FIELD_OF_TYPE(member, ValueTypeOf<decltype(ListedClass::member)>(), true)
#define CLONED(member) FIELD_OF_TYPE(member, ValueTypes::kOpaque<decltype(ListedClass::member)>, false)
#define SELF() FieldDetail::SelfField()
#define HANDLER(method) FieldDetail::HandlerField(#method, &FieldDetail::CallHandler<ListedClass, &ListedClass::method>)
