// The element actions that are still running apart from the board's own motion: an egg in flight, a lamp on the move.
// While there is one, the board is not calm.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

class LevelPendingActions {
public:
    // Ends the action when it is disposed of or goes out of scope, also in a routine that is stopped.
    class [[nodiscard]] Registration {
    public:
        Registration() = default;
        Registration(Registration&&) = default;
        Registration& operator=(Registration&&) = default;

        // False when the registry refused it, and once it is disposed of.
        explicit operator bool() const { return actionType != nullptr; }
        // False also once the level has ended.
        bool IsPendingOn(const LevelPendingActions& owner) const;
        void Dispose() { actionType.reset(); }

    private:
        friend class LevelPendingActions;
        std::shared_ptr<const std::type_index> actionType;
    };

    // `actionType` is the class of whoever acts: Register(typeid(Henhouse)).
    Registration Register(std::type_index actionType = typeid(void));
    bool HasPending() const;
    bool HasPendingFor(std::type_index actionType) const;
    // Drops every action and refuses new ones.
    void Close();

private:
    std::vector<std::weak_ptr<const std::type_index>> pending;
    bool closed = false;
};
