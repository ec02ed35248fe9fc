/*
 * Shares one target among the copies of a callback, counted in the target itself and deleted with
 * the last copy. The owner lives there too, so setting it through one copy changes it for all.
 */
#include "engine/core/Callback.h"

namespace CallbackDetail {

Base::Base(const Base& other) : target(other.target) {
    if (target) ++target->copies;
}

Base& Base::operator=(const Base& other) { return *this = Base(other); }

Base& Base::operator=(Base&& other) noexcept {
    Base replaced(std::move(other));
    // Hands the old target to `replaced`, whose destructor gives up its count.
    std::swap(target, replaced.target);
    return *this;
}

Base::~Base() {
    if (target && --target->copies == 0) delete target;
}

bool Base::IsAlive() const {
    if (!target || target->ownerIsGone) return false;
    if (target->hasWeakOwner) return !target->weakOwner.expired();
    return !target->owner.IsSet() || target->owner.IsAlive();
}

bool Base::Equals(const Base& other) const {
    if (target == other.target) return true;
    return target && other.target && target->owner == other.target->owner && target->HasSameFunction(*other.target);
}

void Base::DependOn(ObjectId owner) {
    target->owner = owner;
    // An unset id must count as gone, or IsAlive would take it for a callback without an owner.
    target->ownerIsGone = !owner.IsSet();
}

void Base::KeepAlive(std::shared_ptr<const void> owner) {
    target->ownerIsGone = !owner;
    target->strongOwner = std::move(owner);
}

void Base::Watch(std::weak_ptr<const void> owner) {
    target->hasWeakOwner = true;
    target->weakOwner = std::move(owner);
}

void Base::ShareOwnerOf(const Base& other) {
    // Leaves strongOwner out, so this callback does not prolong that owner's life.
    if (!other.target) return;
    target->owner = other.target->owner;
    target->ownerIsGone = other.target->ownerIsGone;
    target->hasWeakOwner = other.target->hasWeakOwner;
    target->weakOwner = other.target->weakOwner;
}

}
