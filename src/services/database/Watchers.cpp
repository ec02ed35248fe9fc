/*
 * Polls for database changes: the first Add starts the chain of polls, later ones ask for a look
 * through NoteWrite. Poll keeps the chain going while a watcher remains, and clears isPolling
 * otherwise so that the next Add starts it again.
 */
#include "services/database/Watchers.h"

#include "engine/core/Fault.h"

namespace {

constexpr float kWatchInterval = 1;

}

void Watchers::Add(Watcher watcher) {
    watchers.push_back(std::move(watcher));
    if (!std::exchange(isPolling, true))
        ServiceLink::Send(service, {shared_from_this(), &Watchers::Poll});
    else
        NoteWrite();
}

void Watchers::NoteWrite() {
    if (!watchers.empty()) ServiceLink::Send(service, {shared_from_this(), &Watchers::LookAgain});
}

void Watchers::LookAgain() {
    std::erase_if(watchers, [](const Watcher& watcher) { return !watcher.isListening(); });
    if (!ServiceLink::Check(service).Ok()) return;
    // Goes over a copy, since a listener may add another and so move the vector.
    for (const Watcher& watcher : std::vector(watchers)) {
        if (watcher.isListening()) Guard("database listener", watcher.look);
    }
}

void Watchers::Poll() {
    LookAgain();
    isPolling = !watchers.empty();
    const float interval = kWatchInterval + ServiceLink::Get(service).delay;
    if (isPolling) ServiceLink::After(interval, {shared_from_this(), &Watchers::Poll});
}
