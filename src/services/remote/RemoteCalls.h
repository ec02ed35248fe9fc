// How the remote services answer: a job waits for the server, and its answer comes on the main thread as the
// embedded ones' do. A listener hears each answer once, in order, and only what changed.
#pragma once

#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "services/core/ServiceLink.h"
#include "services/database/Subscription.h"
#include "services/remote/RemoteLink.h"

namespace RemoteCalls {

// `ask` sends the request, on the main thread so that requests go in the order they were made, and returns what
// waits for its answer and reads it, on a worker. What either throws is a faulted answer. `afterwards`
// (RemoteListeners::AfterWrite) is heard just before the answer.
template <class T, class Send>
void Ask(
    Service service, Answered<T> done, Send ask,
    std::function<std::function<void()>()> afterwards = [] { return std::function<void()>([] {}); }) {
    ServiceLink::Send(service, Unowned([service, done, ask, afterwards] {
                          if (const Status link = ServiceLink::Check(service); !link.Ok()) return done(link);
                          std::function<T()> wait;
                          try {
                              wait = ask();
                          } catch (const std::exception& error) {
                              return done(FaultOf(error));
                          }
                          const auto answer = std::make_shared<Result<T>>(Status::Faulted("no answer"));
                          const auto heard = std::make_shared<std::function<void()>>();
                          Jobs::Run(
                              [answer, wait, afterwards, heard] {
                                  try {
                                      *answer = wait();
                                  } catch (const std::exception& error) {
                                      *answer = FaultOf(error);
                                  }
                                  *heard = afterwards();
                              },
                              Unowned([done, answer, heard] {
                                  (*heard)();
                                  done(*answer);
                              }));
                      }));
}

// The usual sending of Ask: one request, whose answer `read` turns into what the caller hears.
template <class T, class Read>
auto Request(std::shared_ptr<RemoteLink> link, Op op, ValueMap request, Read read) {
    return [link = std::move(link), op, request = std::move(request), read] {
        const RemoteLink::Asked asked = link->Ask(op, request);
        return std::function<T()>([asked, read] { return read(asked.Wait()); });
    };
}

// The listeners of one remote database. In a real-time run the server tells them of each change. In a repeatable
// run (tests, the lab), what comes from the server at any moment could not arrive on a fixed frame: there they read
// again after each write of this client and now and then, as the embedded ones do, through jobs that the frame waits
// for.
class RemoteListeners : public std::enable_shared_from_this<RemoteListeners> {
public:
    RemoteListeners(Service service, std::shared_ptr<RemoteLink> link) : service(service), link(std::move(link)) {}

    // `read` turns an answer of the server into what the listener hears; `get` reads the same again.
    template <class T, class Read>
    Subscription Add(Op listen, Op get, ValueMap request, Answered<T> listener, Read read) {
        struct Heard {
            int64_t number = -1;
            std::optional<T> last;
        };
        const Subscription subscription;
        const int64_t sub = link->NewListenerId();
        const auto heard = std::make_shared<Heard>();
        const std::weak_ptr<RemoteLink> weakLink = link;
        const auto isListening = [subscription, listener] { return !subscription.IsStopped() && listener.IsAlive(); };
        // On the main thread; answers that came late or changed nothing are passed over.
        const auto deliver = [isListening, subscription, listener, heard, weakLink, sub](int64_t number,
                                                                                         const Result<T>& answer) {
            if (!isListening()) {
                if (const auto stale = weakLink.lock()) stale->StopListening(sub);
                return;
            }
            if (number <= heard->number) return;
            heard->number = number;
            // A refusal is the last answer: the rules no longer let this account read there. Any other failure (no
            // connection, a server starting again) is a pause: the link asks again, and the next answer is heard.
            if (answer.Refused()) {
                subscription.Stop();
                return listener(answer);
            }
            if (!answer.Ok()) return;
            if (heard->last == answer.value) return;
            heard->last = answer.value;
            listener(answer);
        };
        const RemoteLink::Heard pushed = [deliver, read](int64_t number, const Result<Value>& answer) {
            MainThread::Post(Unowned([deliver, read, number, answer] {
                if (Frame::IsRepeatable()) return;
                deliver(number, answer.Ok() ? Result<T>(read(answer.value)) : Result<T>(Status(answer)));
            }));
        };
        watches.push_back({isListening, [link = link, get, request, read, deliver, heard]() -> Callback<> {
                               Result<T> answer = Status::Faulted("no answer");
                               try {
                                   answer = read(link->Request(get, request));
                               } catch (const std::exception& error) {
                                   answer = FaultOf(error);
                               }
                               return Unowned([deliver, heard, answer] { deliver(heard->number + 1, answer); });
                           }});
        Ask<T>(service, Answered<T>(Unowned([deliver](const Result<T>& first) { deliver(0, first); })),
               [link = link, listen, request, sub, pushed, read] {
                   const RemoteLink::Asked asked = link->Listen(listen, request, sub, pushed);
                   return std::function<T()>([asked, read] { return read(asked.Wait()); });
               });
        if (std::ranges::none_of(Everyone(), [this](const auto& each) { return each.lock().get() == this; }))
            Everyone().push_back(weak_from_this());
        if (!std::exchange(isPolling, true))
            ServiceLink::After(kPollInterval, {shared_from_this(), &RemoteListeners::Poll});
        return subscription;
    }

    // For a write's job: in a repeatable run, reads what the listeners hear now, those of every remote database of
    // this process (a test's several games among them). Call on the main thread, run the result on the worker, and
    // what that returns on the main thread again, before the write's answer.
    static std::function<std::function<void()>()> AfterWrite() {
        std::vector<Watch> live;
        std::erase_if(Everyone(), [](const std::weak_ptr<RemoteListeners>& listeners) { return listeners.expired(); });
        for (const std::weak_ptr<RemoteListeners>& each : Everyone()) {
            const auto listeners = each.lock();
            std::erase_if(listeners->watches, [](const Watch& watch) { return !watch.isListening(); });
            live.insert(live.end(), listeners->watches.begin(), listeners->watches.end());
        }
        if (!Frame::IsRepeatable() || live.empty()) return [] { return std::function<void()>([] {}); };
        return [live] {
            std::vector<Callback<>> heard;
            for (const Watch& watch : live) heard.push_back(watch.read());
            return std::function<void()>([heard] {
                for (const Callback<>& each : heard) each();
            });
        };
    }

private:
    static constexpr float kPollInterval = 1;

    struct Watch {
        std::function<bool()> isListening;
        // On a worker: reads, and answers what hears it on the main thread.
        std::function<Callback<>()> read;
    };

    static std::vector<std::weak_ptr<RemoteListeners>>& Everyone() {
        static std::vector<std::weak_ptr<RemoteListeners>> everyone;
        return everyone;
    }

    void Poll() {
        std::erase_if(watches, [](const Watch& watch) { return !watch.isListening(); });
        isPolling = !watches.empty();
        if (!isPolling) return;
        ServiceLink::After(kPollInterval, {shared_from_this(), &RemoteListeners::Poll});
        if (!ServiceLink::Check(service).Ok() || !Frame::IsRepeatable()) return;
        const auto readAll = [watches = watches] {
            std::vector<Callback<>> heard;
            for (const Watch& watch : watches) heard.push_back(watch.read());
            return std::function<void()>([heard] {
                for (const Callback<>& each : heard) each();
            });
        };
        const auto heard = std::make_shared<std::function<void()>>();
        Jobs::Run([readAll, heard] { *heard = readAll(); }, Unowned([heard] { (*heard)(); }));
    }

    Service service;
    std::shared_ptr<RemoteLink> link;
    std::vector<Watch> watches;
    bool isPolling = false;
};

}
