// The game's event bus. Listeners of a key run at once, in the order they were added, and end with their owner.
//
//     addObserver("Item_Change", {this, &ItemBar::OnItemChange});    // void OnItemChange(int itemId), or ()
//     notifyObserver("Item_Change", ItemId::Item_Hammer);
//     RemoveObserver("Item_Change", {this, &ItemBar::OnItemChange});
//
// A listener's parameters take the payload's items by position; it may leave out the last ones, and declares one that
// not every sender gives as std::optional. Or it takes the whole `const Payload&`.
#pragma once

#include "engine/core/Callback.h"
#include "game/core/Payload.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace ObserverMgr {

// Made like a Callback: from an owner and a method or lambda, or from a function that captures nothing.
class Listener {
public:
    template <class Owner, class F>
    Listener(const Owner& owner, F function) : Listener(typename CallbackFor<F>::Type(owner, std::move(function))) {}
    template <CallbackDetail::Stateless F>
    Listener(F function) : Listener(typename CallbackFor<F>::Type(function)) {}
    template <class... Params>
    Listener(Callback<Params...> callback) : target(std::make_shared<Typed<Params...>>(std::move(callback))) {}

    void operator()(const Payload& payload) const { target->Call(payload); }
    bool IsAlive() const { return target->IsAlive(); }
    bool operator==(const Listener& other) const { return target->Equals(*other.target); }

private:
    template <class F>
    struct CallbackFor : CallbackFor<decltype(&F::operator())> {};
    template <class R, class... Params>
    struct CallbackFor<R (*)(Params...)> {
        using Type = Callback<Params...>;
    };
    template <class R, class C, class... Params>
    struct CallbackFor<R (C::*)(Params...)> : CallbackFor<R (*)(Params...)> {};
    template <class R, class C, class... Params>
    struct CallbackFor<R (C::*)(Params...) const> : CallbackFor<R (*)(Params...)> {};

    struct Target {
        virtual ~Target() = default;
        virtual void Call(const Payload& payload) const = 0;
        virtual bool IsAlive() const = 0;
        virtual bool Equals(const Target& other) const = 0;
    };

    template <class... Params>
    struct Typed final : Target {
        explicit Typed(Callback<Params...> callback) : callback(std::move(callback)) {}

        void Call(const Payload& payload) const override {
            if (IsAlive()) Unpack(payload, std::index_sequence_for<Params...>());
        }
        template <size_t... Index>
        void Unpack([[maybe_unused]] const Payload& payload, std::index_sequence<Index...>) const {
            if constexpr (std::is_same_v<Callback<Params...>, Callback<const Payload&>>)
                callback(payload);
            else
                callback(payload.Get<std::remove_cvref_t<Params>>(Index)...);
        }
        bool IsAlive() const override { return callback.IsAlive(); }
        bool Equals(const Target& other) const override {
            const auto* typed = dynamic_cast<const Typed*>(&other);
            return typed && typed->callback == callback;
        }

        Callback<Params...> callback;
    };

    std::shared_ptr<const Target> target;
};

// A listener added twice is called twice.
void addObserver(std::string_view key, Listener listener);
// Removes the last equal listener.
void RemoveObserver(std::string_view key, const Listener& listener);
// Adds each of a component's listeners, or removes each when `listening` is false.
void Listen(bool listening, std::initializer_list<std::pair<std::string_view, Listener>> listeners);

// Calls those who listened when it began. A listener's exception ends it and reaches the sender.
void notifyObserver(std::string_view key, const Payload& payload);

template <class... Items>
void notifyObserver(std::string_view key, const Items&... items) {
    notifyObserver(key, Payload::Of(items...));
}

} // namespace ObserverMgr
