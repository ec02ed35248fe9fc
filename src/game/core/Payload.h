// The values that travel with an event of the bus. Sender and listener need not agree on the exact type: integers,
// bools and enums read as one another, any number as a float, any text as a string, and an object as a Ref to any
// class that it is. Everything else must be read as the type that was sent; an optional is sent as what it holds.
#pragma once

#include "engine/core/Ref.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

class Payload {
public:
    template <class... Items>
    static Payload Of(const Items&... values) {
        Payload payload;
        (payload.items.push_back(Pack(values)), ...);
        return payload;
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }

    // Throws when the item is missing or of another kind; a std::optional is empty instead.
    template <class T>
    T Get(size_t index) const {
        if constexpr (kIsOptional<T>) {
            return index < size() ? Unpack<typename T::value_type>(items[index]) : std::nullopt;
        } else {
            std::optional<T> value = Get<std::optional<T>>(index);
            if (!value) FailOnItem(index, __PRETTY_FUNCTION__);
            return *std::move(value);
        }
    }

private:
    template <class T>
    static constexpr bool kIsOptional = false;
    template <class T>
    static constexpr bool kIsOptional<std::optional<T>> = true;
    template <class T>
    static constexpr bool kIsRef = false;
    template <class T>
    static constexpr bool kIsRef<Ref<T>> = true;
    template <class T>
    static constexpr bool kIsWhole = std::is_integral_v<T> || std::is_enum_v<T>;

    // A sender may hand over what it holds as an optional: it travels as its value, or as a missing item.
    template <class T>
    static std::any Pack(const T& value) {
        if constexpr (kIsOptional<T>)
            return value ? Pack(*value) : std::any();
        else if constexpr (kIsWhole<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else if constexpr (std::is_convertible_v<T, const Object*>)
            return Ref<Object>(static_cast<Object*>(value));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(value);
        else if constexpr (kIsRef<T>)
            return value.template As<Object>();
        else
            return value;
    }

    template <class T>
    static std::optional<T> Unpack(const std::any& item) {
        if constexpr (kIsWhole<T> || std::is_floating_point_v<T>) {
            if (const auto* whole = std::any_cast<int64_t>(&item)) return static_cast<T>(*whole);
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (const auto* real = std::any_cast<double>(&item)) return static_cast<T>(*real);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            if (const auto* text = std::any_cast<std::string>(&item)) return *text;
        } else if constexpr (kIsRef<T>) {
            using Class = std::remove_pointer_t<decltype(T().Get())>;
            if (const auto* object = std::any_cast<Ref<Object>>(&item)) return object->template As<Class>();
        } else if (const auto* exact = std::any_cast<T>(&item)) {
            return *exact;
        }
        return std::nullopt;
    }

    [[noreturn]] void FailOnItem(size_t index, const char* wanted) const;

    std::vector<std::any> items;
};
