/*
 * Tracks running actions by weak pointers to tokens that their registrations own, so an action
 * stops being pending the moment its registration lets go, without any call back into this
 * registry.
 */
#include "game/level/board/LevelPendingActions.h"

#include <algorithm>

bool LevelPendingActions::Registration::IsPendingOn(const LevelPendingActions& owner) const {
    // Tokens are compared by identity, not by type. The null test must stay first: an expired
    // entry locks to null and would equal an empty registration.
    return actionType &&
           std::ranges::any_of(owner.pending, [&](const auto& action) { return action.lock() == actionType; });
}

LevelPendingActions::Registration LevelPendingActions::Register(std::type_index actionType) {
    Registration registration;
    if (closed) return registration;
    std::erase_if(pending, [](const auto& action) { return action.expired(); });
    registration.actionType = std::make_shared<const std::type_index>(actionType);
    pending.push_back(registration.actionType);
    return registration;
}

bool LevelPendingActions::HasPending() const {
    return std::ranges::any_of(pending, [](const auto& action) { return !action.expired(); });
}

bool LevelPendingActions::HasPendingFor(std::type_index actionType) const {
    return std::ranges::any_of(pending,
                               [&](const auto& action) { return !action.expired() && *action.lock() == actionType; });
}

void LevelPendingActions::Close() {
    closed = true;
    pending.clear();
}
