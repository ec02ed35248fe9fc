// The listeners of an embedded database. Each reads its place again after every write, and now and then for the sake of
// other connections and of outages, and is told when what it reads has changed.
#pragma once

#include "services/core/ServiceLink.h"
#include "services/database/Subscription.h"

class Watchers : public std::enable_shared_from_this<Watchers> {
public:
    explicit Watchers(Service service) : service(service) {}

    // A refusal (what `read` throws) is the listener's last answer. An outage is waited out.
    template <class T, class Read>
    Subscription Add(Answered<T> listener, Read read) {
        const Subscription subscription;
        const auto last = std::make_shared<std::optional<T>>();
        const auto look = [subscription, listener, read, last] {
            std::optional<T> now;
            try {
                now = read();
            } catch (const std::exception& error) {
                subscription.Stop();
                return listener(FaultOf(error));
            }
            if (std::exchange(*last, now) != now) listener(*now);
        };
        Add({[subscription, listener] { return !subscription.IsStopped() && listener.IsAlive(); }, look});
        return subscription;
    }

    void NoteWrite();

private:
    struct Watcher {
        std::function<bool()> isListening;
        std::function<void()> look;
    };

    void Add(Watcher watcher);
    void LookAgain();
    void Poll();

    Service service;
    std::vector<Watcher> watchers;
    bool isPolling = false;
};
