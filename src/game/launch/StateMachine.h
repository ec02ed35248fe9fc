// A small state machine whose states are classes, one instance of each.
#pragma once

#include "engine/core/Fault.h"

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

template <class TOwner>
class StateMachine;

template <class TOwner>
class State {
public:
    virtual ~State() = default;
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate(float deltaTime) {}

protected:
    TOwner& Owner() const { return machine->owner; }
    StateMachine<TOwner>& Machine() const { return *machine; }

private:
    friend class StateMachine<TOwner>;
    // Null until Register sets it, so a state's constructor must not call Owner or Machine.
    StateMachine<TOwner>* machine = nullptr;
};

template <class TOwner>
class StateMachine {
public:
    explicit StateMachine(TOwner& owner) : owner(owner) {}
    // Each state points back to its machine, so a copy would leave the states tied to the first
    // one.
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    template <class TState>
    void Register() {
        const auto [entry, isNew] = states.try_emplace(typeid(TState), std::make_unique<TState>());
        if (!isNew) Fail("State already registered: {0}", typeid(TState).name());
        entry->second->machine = this;
    }

    // Asked for during a change, it waits for that to end; only the last such request counts.
    template <class TState>
    void ChangeState() {
        const auto entry = states.find(typeid(TState));
        if (entry == states.end()) Fail("State not registered: {0}", typeid(TState).name());
        // A request made inside OnExit or OnEnter only lands here, and the outer call's loop picks
        // it up afterwards. If an OnEnter asks for B and then C, C overwrites B and B is never
        // entered.
        pending = entry->second.get();
        while (pending && !switching) Apply(std::exchange(pending, nullptr));
    }

    template <class TState>
    bool IsInState() const {
        // Compares the exact class: a state derived from TState does not count.
        return current && typeid(*current) == typeid(TState);
    }

    void Update(float deltaTime) {
        if (current && !switching) current->OnUpdate(deltaTime);
    }

    void Clear() {
        pending = nullptr;
        // The current state is emptied first, so IsInState is already false while OnExit runs; the
        // states are destroyed only after that.
        if (State<TOwner>* last = std::exchange(current, nullptr)) last->OnExit();
        states.clear();
    }

private:
    friend class State<TOwner>;

    void Apply(State<TOwner>* target) {
        // Asking for the current state runs neither OnExit nor OnEnter, so it cannot be used to
        // restart one.
        if (target == current) return;
        switching = true;
        const ScopeExit done([this] { switching = false; });
        // During OnExit the old state still counts as current; during OnEnter the new one does.
        if (current) current->OnExit();
        current = target;
        current->OnEnter();
    }

    TOwner& owner;
    std::map<std::type_index, std::unique_ptr<State<TOwner>>> states;
    State<TOwner>* current = nullptr;
    State<TOwner>* pending = nullptr;
    bool switching = false;
};
