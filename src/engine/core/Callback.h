// Stored callbacks that always say what they depend on, so that none can run on a destroyed object:
//
//     {this, &GiveUpAlert::OnClose}          equal by owner and method, so it can be removed again
//     {this, [this] { Break(); }}            skipped once the owner (a pointer or a Ref) is destroyed
//     {combo, [combo] { combo->Next(); }}    a shared_ptr owner is kept alive; a weak_ptr one is tested
//     Unowned([rewards] { Grant(rewards); }) captures values and Refs only: always runs
//     &FreeFunction, [] { ... }              nothing captured: always runs
//
// The function may take the callback's arguments or none at all. Calling an empty callback does nothing.
#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

template <class F>
struct Unowned {
    explicit Unowned(F function) : function(std::move(function)) {}
    F function;
};

namespace CallbackDetail {

template <class F, class... Args>
concept Accepts = std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>;

template <class F>
concept Method = std::is_member_function_pointer_v<F>;

template <class F, class... Args>
concept MethodOrAccepts = Method<F> || Accepts<F, Args...>;

template <class F>
concept Stateless = std::is_empty_v<F> || std::is_function_v<std::remove_pointer_t<F>>;

template <class T, class M>
struct BoundMethod {
    T* object;
    M method;

    template <class... Args>
        requires std::is_invocable_v<M, T*, Args...>
    decltype(auto) operator()(Args&&... args) const {
        return (object->*method)(std::forward<Args>(args)...);
    }
    bool operator==(const BoundMethod&) const = default;
};

template <class F>
inline constexpr bool kComparable = std::is_pointer_v<F>;
template <class T, class M>
inline constexpr bool kComparable<BoundMethod<T, M>> = true;

template <class F>
inline constexpr char kTypeTag = 0;

// What every copy of one callback shares.
struct Target {
    virtual ~Target() = default;
    virtual const void* FunctionIfOfType(const void* typeTag) const { return nullptr; }
    virtual bool HasSameFunction(const Target& other) const { return false; }

    std::atomic<int> copies = 1;
    ObjectId owner;
    bool ownerIsGone = false;
    bool hasWeakOwner = false;
    std::shared_ptr<const void> strongOwner;
    std::weak_ptr<const void> weakOwner;
};

// The part of a callback that does not depend on its signature.
class Base {
public:
    Base() = default;
    Base(const Base& other);
    Base(Base&& other) noexcept : target(std::exchange(other.target, nullptr)) {}
    Base& operator=(const Base& other);
    Base& operator=(Base&& other) noexcept;
    ~Base();

    // Whether a function was given, even if its owner has gone since.
    explicit operator bool() const { return target != nullptr; }
    // Whether a call would run it.
    bool IsAlive() const;

protected:
    bool Equals(const Base& other) const;
    void DependOn(ObjectId owner);
    void KeepAlive(std::shared_ptr<const void> owner);
    void Watch(std::weak_ptr<const void> owner);
    // Lives while `other` does: a callback made around another one, that calls it, goes with its owner.
    void ShareOwnerOf(const Base& other);

    Target* target = nullptr;
};

}

// A callback with a result. When it is empty or its owner has gone, the result is R{}.
template <class R, class... Args>
class Query : public CallbackDetail::Base {
public:
    Query() = default;
    Query(std::nullptr_t) {}

    template <class F>
        requires CallbackDetail::Stateless<F> && CallbackDetail::Accepts<F, Args...>
    Query(F function) {
        Hold(function);
    }
    template <CallbackDetail::Accepts<Args...> F>
    Query(Unowned<F> unowned) {
        Hold(std::move(unowned.function));
    }
    template <class T, CallbackDetail::MethodOrAccepts<Args...> F>
    Query(T* owner, F function) : Query(Ref<T>(owner), std::move(function)) {
        static_assert(std::is_polymorphic_v<T>, "the owner of a callback must be an Object or held by shared_ptr");
    }
    template <class T, CallbackDetail::MethodOrAccepts<Args...> F>
    Query(const Ref<T>& owner, F function) {
        Bind(owner.Get(), std::move(function));
        DependOn(owner.Id());
    }
    template <class T, CallbackDetail::MethodOrAccepts<Args...> F>
    Query(const std::shared_ptr<T>& owner, F function) {
        Bind(owner.get(), std::move(function));
        KeepAlive(owner);
    }
    template <class T, CallbackDetail::MethodOrAccepts<Args...> F>
    Query(const std::weak_ptr<T>& owner, F function) {
        Bind(owner.lock().get(), std::move(function));
        Watch(owner);
    }

    // `function`, which runs only while `inner` would run and is alive while it is: a callback made around another one
    // (that calls it) keeps its owner, so that whoever stores it still sees it end with that owner. Empty when
    // `inner` is.
    template <CallbackDetail::Accepts<Args...> F>
    static Query Around(const CallbackDetail::Base& inner, F function) {
        Query around;
        if (!inner) return around;
        around.Hold(std::move(function));
        around.ShareOwnerOf(inner);
        return around;
    }

    R operator()(Args... args) const {
        if (!IsAlive()) return R();
        const Base running = *this; // the function may overwrite the callback that holds it
        const std::shared_ptr<const void> owner = target->weakOwner.lock();
        return static_cast<Callable*>(target)->Call(std::forward<Args>(args)...);
    }

    // Copies of one callback are equal, and so are two made from the same owner and method or the same function.
    bool operator==(const Query& other) const { return Equals(other); }

private:
    struct Callable : CallbackDetail::Target {
        virtual R Call(Args... args) = 0;
    };

    template <class F>
    struct Holder : Callable {
        explicit Holder(F&& function) : function(std::move(function)) {}

        R Call(Args... args) override {
            if constexpr (std::is_invocable_v<F&, Args...>) {
                return static_cast<R>(function(std::forward<Args>(args)...));
            } else {
                return static_cast<R>(function());
            }
        }

        F function;
    };

    template <class F>
    struct ComparableHolder final : Holder<F> {
        using Holder<F>::Holder;

        const void* FunctionIfOfType(const void* typeTag) const override {
            return typeTag == &CallbackDetail::kTypeTag<F> ? &this->function : nullptr;
        }
        bool HasSameFunction(const CallbackDetail::Target& other) const override {
            const void* function = other.FunctionIfOfType(&CallbackDetail::kTypeTag<F>);
            return function && *static_cast<const F*>(function) == this->function;
        }
    };

    template <class F>
    void Hold(F function) {
        static_assert(!kReturnsRoutine<F>, "a Routine that nobody starts never runs: call StartRoutine");
        if constexpr (CallbackDetail::kComparable<F>) {
            target = new ComparableHolder<F>(std::move(function));
        } else {
            target = new Holder<F>(std::move(function));
        }
    }

    template <class T, class F>
    void Bind(T* owner, F function) {
        if constexpr (CallbackDetail::Method<F>) {
            Hold(CallbackDetail::BoundMethod<std::remove_pointer_t<decltype(ClassOf(function))>, F>{owner, function});
        } else {
            Hold(std::move(function));
        }
    }

    template <class C, class M>
    static C* ClassOf(M C::*);

    template <class F>
    static constexpr bool kReturnsRoutine =
        std::is_void_v<R> && requires { typename std::invoke_result_t<F&, Args...>::promise_type; };
};

template <class... Args>
using Callback = Query<void, Args...>;

// A list of callbacks, called in the order they were added.
template <class... Args>
class Event {
public:
    void Add(Callback<Args...> listener) {
        if (!listener) return;
        auto changed = LiveListeners();
        changed->push_back(std::move(listener));
        listeners = std::move(changed);
    }
    // Removes the last listener equal to this one.
    void Remove(const Callback<Args...>& listener) {
        auto changed = LiveListeners();
        const auto found = std::find(changed->rbegin(), changed->rend(), listener);
        if (found != changed->rend()) changed->erase(std::next(found).base());
        listeners = std::move(changed);
    }
    void Clear() { listeners = nullptr; }
    bool IsEmpty() const { return !listeners || listeners->empty(); }

    // Calls those who listened when the call began. An exception reaches the caller.
    void operator()(Args... args) const {
        if (const std::shared_ptr<const List> snapshot = listeners) {
            for (const Callback<Args...>& listener : *snapshot) listener(args...);
        }
    }

private:
    using List = std::vector<Callback<Args...>>;

    std::shared_ptr<List> LiveListeners() const {
        auto live = listeners ? std::make_shared<List>(*listeners) : std::make_shared<List>();
        std::erase_if(*live, [](const Callback<Args...>& listener) { return !listener.IsAlive(); });
        return live;
    }

    std::shared_ptr<const List> listeners;
};
