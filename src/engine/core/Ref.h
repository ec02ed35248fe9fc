// Ref<T>: the weak handle by which everything but the scene holds a node, a component or any other Object.
#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <functional>
#include <type_traits>

[[noreturn]] void FailOnMissingObject(const char* where, bool wasSet);

// Tests false once its object is destroyed, and throws on use. An inactive or pooled object is alive.
// T may be only declared, and may be an interface that some Objects implement.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* object) : pointer(object), id(IdOf(object)) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), id(other.Id()) {}

    explicit operator bool() const { return id.IsAlive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!id.IsAlive()) FailOnMissingObject(__PRETTY_FUNCTION__, id.IsSet());
        return pointer;
    }
    // Null when missing. Good until the end of the frame: never store it.
    T* Get() const { return id.IsAlive() ? pointer : nullptr; }
    ObjectId Id() const { return id; }

    // The same object as a subclass or an interface; missing when it is not one.
    template <class U>
    Ref<U> As() const {
        Ref<U> cast;
        cast.pointer = dynamic_cast<U*>(Get());
        if (cast.pointer) cast.id = id;
        return cast;
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(Get()) != nullptr;
    }

    // Identity, which outlasts the object: a destroyed key can still be found and erased.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id == other.Id();
    }
    template <class U>
    bool operator==(U* other) const {
        return other ? id == IdOf(other) : !*this;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;

    template <class U>
    static ObjectId IdOf(U* object) {
        const Object* base = nullptr;
        if constexpr (std::is_base_of_v<Object, U>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        return base ? base->GetObjectId() : ObjectId{};
    }

    T* pointer = nullptr;
    ObjectId id;
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const { return ref.Id().Key(); }
};
