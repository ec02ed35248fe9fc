/*
 * Keeps one immutable, shared list of listeners per key. Adding or removing copies the live
 * listeners into a new list and stores that in place of the old one, so listeners whose owner has
 * gone are dropped when their key next changes. Notifying walks the list it found at the start.
 */
#include "game/core/ObserverMgr.h"

#include "engine/core/Fault.h"

#include <map>

void Payload::FailOnItem(size_t index, const char* wanted) const {
    Fail("item {0} of a payload of {1} is missing or does not fit {2}", index, size(), wanted);
}

namespace ObserverMgr {
namespace {

using Listeners = std::vector<Listener>;

// A stored list never changes, so a notification can walk it while its listeners come and go.
std::map<std::string, std::shared_ptr<const Listeners>, std::less<>> observerDic;

std::shared_ptr<const Listeners> ListenersOf(std::string_view key) {
    const auto found = observerDic.find(key);
    return found == observerDic.end() ? nullptr : found->second;
}

Listeners LiveListenersOf(std::string_view key) {
    Listeners live;
    if (const auto stored = ListenersOf(key))
        std::ranges::copy_if(*stored, std::back_inserter(live), &Listener::IsAlive);
    return live;
}

// A key left without listeners is erased, so a stored list is never empty.
void Store(std::string_view key, Listeners listeners) {
    if (listeners.empty())
        observerDic.erase(std::string(key));
    else
        observerDic[std::string(key)] = std::make_shared<const Listeners>(std::move(listeners));
}

} // namespace

void addObserver(std::string_view key, Listener listener) {
    Listeners listeners = LiveListenersOf(key);
    listeners.push_back(std::move(listener));
    Store(key, std::move(listeners));
}

void RemoveObserver(std::string_view key, const Listener& listener) {
    Listeners listeners = LiveListenersOf(key);
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    // A reverse iterator's base is one past its element, hence the step first: in A, B, A the
    // search stops at index 2, whose base is 3, and the next one's base is 2.
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
    Store(key, std::move(listeners));
}

void Listen(bool listening, std::initializer_list<std::pair<std::string_view, Listener>> listeners) {
    for (const auto& [key, listener] : listeners) {
        if (listening)
            addObserver(key, listener);
        else
            RemoveObserver(key, listener);
    }
}

void notifyObserver(std::string_view key, const Payload& payload) {
    // The shared pointer keeps this list alive when a listener changes the same key and Store
    // replaces it during the walk.
    if (const auto snapshot = ListenersOf(key)) {
        for (const Listener& listener : *snapshot) listener(payload);
    }
}

} // namespace ObserverMgr
