// The only file of the game that holds Asio and Beast. They are compiled here once, for the game and the server both.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "services/remote/RemoteLink.h"
#include "services/remote/WireStream.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "services/auth/Credential.h"
#include "services/core/Result.h"

#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cctype>
#include <deque>
#include <future>
#include <map>
#include <random>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(15);
constexpr auto kConnectTimeout = std::chrono::seconds(5);
// A server that is away is tried again after a pause that doubles up to the longest, each a little shortened at
// random, so that the games of a restarted server do not all come back in the same instant.
constexpr auto kFirstRetryPause = std::chrono::milliseconds(500);
constexpr auto kLongestRetryPause = std::chrono::seconds(30);
constexpr std::string_view kScheme = "ws://";
constexpr std::string_view kSecureScheme = "wss://";

struct Address {
    std::string host;
    std::string port;
    bool isSecure = false;
};

std::optional<Address> ParseAddress(std::string_view address) {
    const bool isSecure = address.starts_with(kSecureScheme);
    if (!isSecure && !address.starts_with(kScheme)) return std::nullopt;
    address.remove_prefix(isSecure ? kSecureScheme.size() : kScheme.size());
    address = address.substr(0, address.find('/'));
    const size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return std::nullopt;
    const std::string_view port = address.substr(colon + 1);
    if (!std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::string_view host = address.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    return Address{std::string(host), std::string(port), isSecure};
}

// The game's TLS, for wss://: the system's certificates, and one more PEM file when the settings name it.
std::unique_ptr<asio::ssl::context> MakeTls(const std::string& trustFile) {
    std::string unread;
    auto tls = std::make_unique<asio::ssl::context>(WireStream::GameTls(trustFile, unread));
    if (!unread.empty()) Log::Warning("The server certificate {0} cannot be read: {1}", trustFile, unread);
    return tls;
}

struct ServerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Waiting {
    std::promise<Value> answer;
    // The connection it was sent on; 0 while it waits to be sent.
    int connection = 0;
};

struct ListenerRecord {
    ValueMap request; // the listen request, without its id and token
    RemoteLink::Heard heard;
    int64_t number = 0;
    int64_t answerId = 0; // of its listen request on this connection
    int failures = 0;     // its listen answered with a failure other than a refusal, in a row
};

// The pause before the try after `failures` failed ones.
std::chrono::milliseconds RetryPause(int failures) {
    auto pause = kFirstRetryPause * (1 << std::min(failures, 8));
    pause = std::min<std::chrono::milliseconds>(pause, kLongestRetryPause);
    static thread_local std::minstd_rand draw(std::random_device{}());
    return pause - std::chrono::milliseconds(draw() % (pause.count() / 4 + 1));
}

class BeastLink final : public RemoteLink, public std::enable_shared_from_this<BeastLink> {
public:
    BeastLink(Address address, std::string credentialFile, const std::string& trustFile)
        : address(std::move(address)), credentialFile(std::move(credentialFile)),
          tls(this->address.isSecure ? MakeTls(trustFile) : nullptr), wake(io) {
        wake.expires_at(asio::steady_timer::time_point::max());
    }

    ~BeastLink() override {
        io.stop();
        if (thread.joinable()) thread.join();
    }

    void Start() {
        asio::co_spawn(io, Keep(shared_from_this()), asio::detached);
        thread = std::thread([this] {
            const auto work = asio::make_work_guard(io);
            io.run();
        });
    }

    Asked Ask(Op op, ValueMap arguments) override {
        arguments["op"] = Wire::OpName(op);
        return Send(std::move(arguments), {}, 0);
    }

    int64_t NewListenerId() override { return ++lastListenerId; }

    Asked Listen(Op op, ValueMap arguments, int64_t sub, Heard heard) override {
        arguments["op"] = Wire::OpName(op);
        arguments["sub"] = sub;
        return Send(std::move(arguments), std::move(heard), sub);
    }

    void StopListening(int64_t sub) override {
        asio::post(io, [self = shared_from_this(), sub] {
            if (!self->listeners.erase(sub) || !self->isConnected) return;
            self->Write(ValueMap{{"id", ++self->lastId}, {"op", Wire::OpName(Op::Stop)}, {"sub", sub}});
        });
    }

    void UseAccount(std::string newAccount) override {
        asio::post(io, [self = shared_from_this(), newAccount = std::move(newAccount)] {
            if (self->account == newAccount) return;
            self->account = newAccount;
            // The next connection opens a session of the new account.
            if (self->isConnected) self->Drop();
            self->wake.cancel();
        });
    }

private:
    Asked Send(ValueMap request, Heard heard, int64_t sub) {
        auto waiting = std::make_shared<Waiting>();
        std::shared_future<Value> answer = waiting->answer.get_future().share();
        const auto id = std::make_shared<int64_t>(0);
        asio::post(io, [self = shared_from_this(), request = std::move(request), heard, sub, waiting, id]() mutable {
            *id = ++self->lastId;
            self->pending[*id] = waiting;
            if (sub != 0) self->listeners[sub] = {request, heard, 0, *id};
            request["id"] = *id;
            if (self->isConnected) {
                self->Write(std::move(request));
            } else {
                self->queued.push_back(std::move(request));
                self->wake.cancel();
            }
        });
        return {answer, [weak = weak_from_this(), id, sub] {
                    const auto self = weak.lock();
                    if (!self) return;
                    asio::post(self->io, [self, id, sub] {
                        self->pending.erase(*id);
                        if (sub != 0) self->listeners.erase(sub);
                    });
                }};
    }

    void Write(ValueMap request) {
        request["token"] = token;
        if (const auto found = pending.find(request.ValueOr("id", 0).AsInteger()); found != pending.end())
            found->second->connection = connections;
        outbox.push_back(Json::Print(request));
        wake.cancel();
    }

    // Those sent on a connection that is gone were perhaps done and perhaps not: they fail, and the caller may ask
    // again; those not sent yet wait for the next one. Without any connection, all fail. Listeners stay, and are
    // asked anew on the next connection: a server that restarts is a pause in what they hear, not its end.
    void Fail(const std::string& why, bool all) {
        const auto fails = [&](int64_t id) {
            const auto found = pending.find(id);
            return found != pending.end() && (all || found->second->connection != 0);
        };
        std::erase_if(queued, [&](const ValueMap& request) {
            const Value sub = request.ValueOr("sub", 0);
            return all && !(sub.IsInteger() && listeners.contains(sub.AsInteger()));
        });
        for (auto waiting = pending.begin(); waiting != pending.end();) {
            if (!fails(waiting->first)) {
                ++waiting;
                continue;
            }
            waiting->second->answer.set_exception(std::make_exception_ptr(std::runtime_error(why)));
            waiting = pending.erase(waiting);
        }
        outbox.clear();
    }

    void Drop() {
        isConnected = false;
        beast::error_code ignored;
        if (socket) socket->Tcp().socket().close(ignored);
    }

    bool HasDemand() const { return !pending.empty() || !listeners.empty(); }

    static asio::awaitable<void> Keep(std::shared_ptr<BeastLink> self) {
        for (;;) {
            if (!self->HasDemand()) {
                beast::error_code woken;
                co_await self->wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
                continue;
            }
            std::string refusal;
            bool wasConnected = false;
            try {
                co_await self->Connect();
                wasConnected = true;
                co_await self->Serve();
            } catch (const ServerError& refused) {
                refusal = refused.what();
            } catch (const std::exception&) {
            }
            // The connection's writer ends before its stream goes: a new connection has a writer of its own, and two
            // would write into one stream at once.
            self->Drop();
            while (self->isWriting) {
                self->wake.cancel();
                asio::steady_timer ended(self->io, std::chrono::milliseconds(1));
                co_await ended.async_wait(asio::use_awaitable);
            }
            self->socket.reset();
            if (wasConnected) {
                self->Fail("the connection was lost", false);
                // A connection that had its session is tried again at once, then after growing pauses.
                if (std::exchange(self->failedTries, 1) == 0) continue;
            } else {
                self->Fail(refusal.empty() ? "no connection to the server" : refusal, true);
            }
            asio::steady_timer pause(self->io, RetryPause(self->failedTries++));
            co_await pause.async_wait(asio::use_awaitable);
        }
    }

    asio::awaitable<void> Connect() {
        tcp::resolver resolver(io);
        const auto endpoints = co_await resolver.async_resolve(address.host, address.port, asio::use_awaitable);
        socket.emplace(io, tls.get(), address.host);
        socket->Tcp().expires_after(kConnectTimeout);
        co_await socket->Tcp().async_connect(endpoints, asio::use_awaitable);
        socket->Tcp().expires_never();
        // Requests are small and go at once.
        socket->Tcp().socket().set_option(tcp::no_delay(true));
        co_await socket->Handshake(address.host + ":" + address.port, kConnectTimeout);
        ++connections;

        // The session comes first, and nothing else is sent before its answer.
        const std::string credential = InstallCredential(credentialFile);
        co_await socket->Write(Json::Print(ValueMap{
            {"id", ++lastId}, {"op", Wire::OpName(Op::Session)}, {"credential", credential}, {"account", account}}));
        beast::flat_buffer buffer;
        co_await socket->Read(buffer);
        const Value answer = Json::Parse(beast::buffers_to_string(buffer.data())).value_or(Value());
        if (!answer.Member("ok").Member("token").IsText())
            throw ServerError(answer.Member("error").IsText() ? answer.Member("error").AsText() : "no session");
        token = answer.Member("ok").Member("token").AsText();
        isConnected = true;
        failedTries = 0;

        for (auto& [sub, listener] : listeners) {
            if (std::ranges::any_of(queued,
                                    [&](const ValueMap& request) { return request.ValueOr("sub", 0) == Value(sub); }))
                continue;
            ValueMap request = listener.request;
            listener.answerId = ++lastId;
            request["id"] = listener.answerId;
            Write(std::move(request));
        }
        for (ValueMap& request : std::exchange(queued, {})) Write(std::move(request));
    }

    asio::awaitable<void> Serve() {
        asio::co_spawn(io, WriteAll(shared_from_this()), asio::detached);
        beast::flat_buffer buffer;
        while (isConnected) {
            buffer.clear();
            co_await socket->Read(buffer);
            if (const std::optional<Value> message = Json::Parse(beast::buffers_to_string(buffer.data())))
                Take(*message);
        }
    }

    static asio::awaitable<void> WriteAll(std::shared_ptr<BeastLink> self) {
        self->isWriting = true;
        try {
            while (self->isConnected) {
                if (self->outbox.empty()) {
                    beast::error_code woken;
                    co_await self->wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
                    continue;
                }
                const std::string text = std::move(self->outbox.front());
                self->outbox.pop_front();
                co_await self->socket->Write(text);
            }
        } catch (const std::exception&) {
            self->Drop();
        }
        self->isWriting = false;
    }

    // What the rules refuse is the one refusal the game knows (Status::Refused); the rest keeps its text.
    static Result<Value> AnswerIn(const Value& message) {
        if (message.GetKind() == Value::Kind::Map && message.AsMap().contains("ok")) return message.Member("ok");
        const Value& error = message.Member("error");
        const bool refused = message.Member("refused") == Value(true);
        Status failed = Status::Faulted(refused          ? std::string(Status::kRefused)
                                        : error.IsText() ? error.AsText()
                                                         : "the server failed");
        if (refused && error.IsText()) failed.why = error.AsText();
        return failed;
    }

    // A listener hears each answer. A refusal is its last; any other failure (a server whose database is away while
    // it starts again) is not heard, and its listen is asked again after a pause.
    void Hear(int64_t sub, const Value& message) {
        const auto found = listeners.find(sub);
        if (found == listeners.end()) return;
        const Result<Value> answer = AnswerIn(message);
        if (!answer.Ok() && !answer.Refused()) return AskAgainLater(sub, found->second.failures++);
        found->second.failures = 0;
        const Heard heard = found->second.heard;
        const int64_t number = ++found->second.number;
        if (!answer.Ok()) listeners.erase(found);
        heard(number, answer);
    }

    void AskAgainLater(int64_t sub, int failures) {
        asio::co_spawn(
            io,
            [](std::shared_ptr<BeastLink> self, int64_t sub, std::chrono::milliseconds pause,
               int connection) -> asio::awaitable<void> {
                asio::steady_timer timer(self->io, pause);
                co_await timer.async_wait(asio::use_awaitable);
                const auto found = self->listeners.find(sub);
                // A new connection asks every listener again by itself.
                if (found == self->listeners.end() || !self->isConnected || self->connections != connection) co_return;
                ValueMap request = found->second.request;
                found->second.answerId = ++self->lastId;
                request["id"] = found->second.answerId;
                self->Write(std::move(request));
            }(shared_from_this(), sub, RetryPause(failures), connections),
            asio::detached);
    }

    void Take(const Value& message) {
        if (message.Member("sub").IsInteger()) return Hear(message.Member("sub").AsInteger(), message);
        if (!message.Member("id").IsInteger()) return;
        const int64_t id = message.Member("id").AsInteger();
        for (auto& [sub, listener] : listeners) {
            // A listener asked again after a loss answers as one of its later answers.
            if (listener.answerId == id && !pending.contains(id)) return Hear(sub, message);
        }
        const auto found = pending.find(id);
        if (found == pending.end()) return;
        const std::shared_ptr<Waiting> waiting = found->second;
        pending.erase(found);
        const Result<Value> answer = AnswerIn(message);
        // The first answer of a listener that failed: a refusal ends it, anything else asks again after a pause.
        for (auto listener = listeners.begin(); !answer.Ok() && listener != listeners.end(); ++listener) {
            if (listener->second.answerId != id) continue;
            if (answer.Refused())
                listeners.erase(listener);
            else
                AskAgainLater(listener->first, listener->second.failures++);
            break;
        }
        if (answer.Ok())
            waiting->answer.set_value(answer.value);
        else
            waiting->answer.set_exception(answer.Refused() ? std::make_exception_ptr(Refusal(answer.why))
                                                           : std::make_exception_ptr(ServerError(answer.error)));
    }

    Address address;
    std::string credentialFile;
    std::unique_ptr<asio::ssl::context> tls;
    asio::io_context io{1};
    std::thread thread;
    asio::steady_timer wake;
    std::optional<WireStream> socket;
    bool isConnected = false;
    // Whether the connection's writer still runs.
    bool isWriting = false;
    std::string account;
    std::string token;
    int64_t lastId = 0;
    int connections = 0;
    // Connections tried in a row that came to no session.
    int failedTries = 0;
    std::atomic<int64_t> lastListenerId = 0;
    std::map<int64_t, std::shared_ptr<Waiting>> pending;
    std::map<int64_t, ListenerRecord> listeners;
    std::vector<ValueMap> queued;
    std::deque<std::string> outbox;
};

}

Value RemoteLink::Asked::Wait() const {
    if (answer.wait_for(kAnswerTimeout) == std::future_status::ready) return answer.get();
    if (abandon) abandon();
    throw std::runtime_error("the server did not answer");
}

std::shared_ptr<RemoteLink> RemoteLink::Open(std::string address, std::string credentialFile,
                                             const std::string& trustFile) {
    std::optional<Address> parsed = ParseAddress(address);
    if (!parsed)
        throw std::runtime_error(Format("\"{0}\" is no server address (ws://host:port or wss://host:port)", address));
    auto link = std::make_shared<BeastLink>(std::move(*parsed), std::move(credentialFile), trustFile);
    link->Start();
    return link;
}

bool RemoteLink::IsAddress(std::string_view address) { return ParseAddress(address).has_value(); }

bool RemoteLink::IsOnThisComputer(std::string_view address) {
    const std::optional<Address> parsed = ParseAddress(address);
    if (!parsed) return false;
    std::string host = parsed->host;
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host.ends_with(".localhost")) return true;
    boost::system::error_code error;
    const asio::ip::address ip = asio::ip::make_address(host, error);
    if (error) return false;
    if (ip.is_v6() && ip.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, ip.to_v6()).is_loopback();
    return ip.is_loopback();
}
