// The one connection of a game to larkbloom-server, which the two databases and the sign-in share
// (services/database/Wire.h). It connects when first needed, again after a loss, and then asks its listeners anew.
#pragma once

#include "engine/core/Value.h"
#include "services/core/Result.h"
#include "services/database/Wire.h"

#include <functional>
#include <future>
#include <memory>

class RemoteLink {
public:
    // `address` is "ws://host:port", or "wss://host:port" over TLS, where the server's certificate must be for `host`
    // and vouched for by the system's certificates or by the PEM file `trustFile`. The install's credential is kept
    // in `credentialFile`, made when first needed.
    static std::shared_ptr<RemoteLink> Open(std::string address, std::string credentialFile,
                                            const std::string& trustFile = "");
    // Whether `address` is one that Open takes.
    static bool IsAddress(std::string_view address);
    // Whether that server is on this computer (a loopback address or "localhost"), so needs no network to reach.
    static bool IsOnThisComputer(std::string_view address);
    virtual ~RemoteLink() = default;

    // A request on its way. Requests go in the order they were asked.
    struct Asked {
        std::shared_future<Value> answer;
        std::function<void()> abandon;
        // Returns what the answer carries. Throws what the server refused or failed, and when there is no connection
        // or no answer in time. It waits, so it is for a job, not for the main thread.
        Value Wait() const;
    };
    virtual Asked Ask(Op op, ValueMap arguments) = 0;
    Value Request(Op op, ValueMap arguments) { return Ask(op, std::move(arguments)).Wait(); }

    // Listens under a new id: the answer is the first, then `heard` is called on the connection's own thread with
    // each later one, numbered from 1 in the order they came. After a lost connection the listener is asked again,
    // and that answer comes through `heard` too, however long the server was away (the tries come after pauses that
    // grow to half a minute). A refusal (the rules no longer let this account read there) is the last answer; any
    // other failure is not heard, and the listen is asked again after a pause.
    using Heard = std::function<void(int64_t number, const Result<Value>& answer)>;
    virtual int64_t NewListenerId() = 0;
    virtual Asked Listen(Op op, ValueMap arguments, int64_t sub, Heard heard) = 0;
    virtual void StopListening(int64_t sub) = 0;

    // Every request after this one is made by a session of that account.
    virtual void UseAccount(std::string account) = 0;
};
