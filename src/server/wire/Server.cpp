// Asio and Beast are compiled once, in the client's connection (services/remote): here they are only declared.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/Server.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Hash.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <poll.h>

#include <deque>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr int kMaxAccountsEach = 4;
constexpr size_t kMaxQueuedMessages = 4096;
constexpr std::string_view kBoundAccountPrefix = "Account_";
constexpr size_t kMinCredentialBytes = 16;

// Later reads see at least what earlier ones saw, so a listener never goes back to an older answer.
std::atomic<uint64_t> readStamps{0};

std::string RandomHex(int bytes) {
    std::random_device entropy;
    std::string text;
    for (int word = 0; word < (bytes + 3) / 4; ++word) text += Format("{0:08x}", entropy());
    return text.substr(0, size_t(bytes) * 2);
}

template <class Result, class Work>
asio::awaitable<Result> Perform(Work work) {
    co_return work();
}

// Runs `work` where it may wait for the database, and comes back with its result or what it threw.
template <class Work>
asio::awaitable<std::invoke_result_t<Work&>> OnPool(asio::thread_pool* pool, Work work) {
    using Result = std::invoke_result_t<Work&>;
    co_return co_await asio::co_spawn(pool->get_executor(), Perform<Result>(std::move(work)), asio::use_awaitable);
}

struct Listener {
    Op op = Op::ListenNode;
    DbPath path;
    std::string heard; // the hash of the last answer sent
    uint64_t stamp = 0;
    int64_t sequence = 0;
    bool isReading = false;
    bool isStale = false;
};

struct Heard {
    int64_t sub = 0;
    uint64_t stamp = 0;
    Value value;
};

std::string IndexKey(Op op, const DbPath& path) {
    const char kind = op == Op::ListenDocument ? 'D' : op == Op::ListenCollection ? 'C' : 'R';
    return kind + path.Text();
}

class Connection;

}

struct Server::Parts {
    explicit Parts(ServerSettings settings, ChecksOf checks)
        : settings(std::move(settings)), checks(std::move(checks)), pool(size_t(this->settings.workers)),
          store(this->settings.database) {}

    // Listeners by IndexKey, for the notifications.
    using Entry = std::pair<Connection*, int64_t>;
    void Index(const std::string& key, Entry entry) { listeners[key].insert(entry); }
    void Unindex(const std::string& key, Entry entry) {
        const auto found = listeners.find(key);
        if (found == listeners.end()) return;
        found->second.erase(entry);
        if (found->second.empty()) listeners.erase(found);
    }
    void Changed(char kind, const DbPath& path);
    void RefreshAll();

    asio::awaitable<void> Accept();
    void WatchChanges();

    asio::io_context io{1};
    ServerSettings settings;
    ChecksOf checks;
    asio::thread_pool pool;
    Store store;
    std::optional<tcp::acceptor> acceptor;
    std::set<std::shared_ptr<Connection>> connections;
    std::map<std::string, std::set<Entry>> listeners;
    std::thread ioThread;
    std::thread watcher;
    std::atomic<bool> stopping = false;
    std::atomic<int> connectionCount = 0;
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Server::Parts& server)
        : socket(std::move(socket)), server(server), wake(server.io), tokens(server.settings.requestBurst) {
        wake.expires_at(asio::steady_timer::time_point::max());
    }

    asio::awaitable<void> Run() {
        const auto self = shared_from_this();
        try {
            socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            socket.read_message_max(size_t(server.settings.maxMessageBytes));
            co_await socket.async_accept(asio::use_awaitable);
            asio::co_spawn(server.io, Write(self), asio::detached);
            lastRefill = std::chrono::steady_clock::now();
            beast::flat_buffer buffer;
            while (isOpen) {
                buffer.clear();
                co_await socket.async_read(buffer, asio::use_awaitable);
                if (!socket.got_text()) break; // only text frames are messages
                if (!TakeRequestToken()) {
                    co_await socket.async_close({websocket::close_code::policy_error, "too many requests"},
                                                asio::use_awaitable);
                    break;
                }
                co_await Handle(beast::buffers_to_string(buffer.data()));
            }
        } catch (const std::exception&) {
            // A malformed frame, an oversized message or a lost peer ends this connection alone.
        }
        Close();
    }

    void Refresh(int64_t sub) {
        const auto found = listeners.find(sub);
        if (found == listeners.end()) return;
        if (found->second.isReading) {
            found->second.isStale = true;
            return;
        }
        found->second.isReading = true;
        asio::co_spawn(server.io, ReadAgain(shared_from_this(), sub), asio::detached);
    }

    void Close() {
        if (!std::exchange(isOpen, false)) return;
        for (const auto& [sub, listener] : listeners) server.Unindex(IndexKey(listener.op, listener.path), {this, sub});
        listeners.clear();
        wake.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(socket).socket().close(ignored);
        server.connections.erase(shared_from_this());
        --server.connectionCount;
    }

    const std::map<int64_t, Listener>& Listeners() const { return listeners; }

private:
    bool TakeRequestToken() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - lastRefill).count();
        lastRefill = now;
        tokens = std::min<double>(server.settings.requestBurst, tokens + seconds * server.settings.requestsPerSecond);
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }

    void Send(std::string text) {
        if (!isOpen) return;
        if (outbox.size() >= kMaxQueuedMessages) return Close(); // a peer that reads nothing
        outbox.push_back(std::move(text));
        wake.cancel_one();
    }

    static asio::awaitable<void> Write(std::shared_ptr<Connection> self) {
        try {
            while (self->isOpen) {
                if (self->outbox.empty()) {
                    beast::error_code woken;
                    co_await self->wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
                    continue;
                }
                const std::string text = std::move(self->outbox.front());
                self->outbox.pop_front();
                self->socket.text(true);
                co_await self->socket.async_write(asio::buffer(text), asio::use_awaitable);
            }
        } catch (const std::exception&) {
            self->Close();
        }
    }

    asio::awaitable<void> Handle(std::string text) {
        std::variant<Request, BadRequest> read = Messages::Read(text);
        if (const BadRequest* bad = std::get_if<BadRequest>(&read)) {
            Send(Messages::Error(bad->id, bad->error, false));
            co_return;
        }
        const Request& request = std::get<Request>(read);
        try {
            if (request.op == Op::Session) {
                co_await StartSession(request);
                co_return;
            }
            co_await Authenticate(request.token);
            switch (request.op) {
            case Op::Accounts:
            case Op::SignIn: co_await SignIn(request); break;
            case Op::Stop:
                Stop(request.sub);
                Send(Messages::Answer(request.id, ValueMap()));
                break;
            case Op::ListenDocument:
            case Op::ListenCollection:
            case Op::ListenNode: co_await Listen(request); break;
            default: co_await Perform(request); break;
            }
        } catch (const RuleRefusal& refusal) {
            Send(Messages::Error(request.id, refusal.what(), true));
        } catch (const std::exception& error) {
            Send(Messages::Error(request.id, error.what(), false));
        }
    }

    asio::awaitable<void> StartSession(Request request) {
        if (request.credential.size() < kMinCredentialBytes) throw RuleRefusal("the credential is too short");
        if (request.account.empty() || !DbPath().Child(request.account).IsValid())
            throw RuleRefusal("a session needs an account");
        const std::string token = RandomHex(32);
        const SessionRecord record{request.account, Sha256(request.credential)};
        const bool granted = co_await OnPool(&server.pool, [store = &server.store, record, token] {
            if (!store->Claim(record.account, record.install)) return false;
            store->StartSession(Sha256(token), record);
            return true;
        });
        if (!granted) throw RuleRefusal("this install may not use that account");
        session = record;
        tokenHash = Sha256(token);
        Send(Messages::Answer(request.id, ValueMap{{"token", token}}));
    }

    asio::awaitable<void> Authenticate(std::string token) {
        const std::string hash = Sha256(token);
        if (session && hash == tokenHash) co_return;
        const std::optional<SessionRecord> found =
            co_await OnPool(&server.pool, [store = &server.store, hash] { return store->FindSession(hash); });
        if (!found) throw RuleRefusal("sign in first");
        session = found;
        tokenHash = hash;
    }

    asio::awaitable<void> SignIn(Request request) {
        const std::string prefix = Format("{0}{1}_", kBoundAccountPrefix, request.provider);
        const Value answer = co_await OnPool(
            &server.pool, [store = &server.store, install = session->install, prefix, request]() -> Value {
                const std::vector<std::string> accounts = store->AccountsOf(install, prefix);
                ValueList users;
                for (const std::string& account : accounts) users.push_back(account.substr(prefix.size()));
                if (request.op == Op::Accounts) return ValueMap{{"users", users}};
                if (request.user.empty()) {
                    if (std::ssize(accounts) >= kMaxAccountsEach)
                        throw std::runtime_error("there is no room for another account");
                    const std::string user = RandomHex(8);
                    store->Grant(prefix + user, install);
                    return ValueMap{{"user", user}};
                }
                if (std::ranges::find(users, Value(request.user)) == users.end())
                    throw std::runtime_error("there is no such account");
                return ValueMap{{"user", request.user}};
            });
        Send(Messages::Answer(request.id, answer));
    }

    SessionChecks Checks() const { return server.checks ? server.checks(*session, server.store) : SessionChecks{}; }

    // This connection's listeners that the write may touch hear of it before its answer, as a device hears of its
    // own change at once.
    std::vector<std::pair<int64_t, Listener>> ListenersTouchedBy(const Request& request) const {
        std::vector<std::pair<char, DbPath>> places;
        if (request.op == Op::CommitDocument) places.emplace_back('d', request.path);
        if (request.op == Op::CommitNode) places.emplace_back('r', request.path);
        if (request.op == Op::UpdateChildren) {
            for (const auto& [key, value] : request.children) places.emplace_back('r', request.path.Below(key));
        }
        std::vector<std::pair<int64_t, Listener>> touched;
        for (const auto& [sub, listener] : listeners) {
            const bool isTouched = std::ranges::any_of(places, [&](const auto& place) {
                return Handler::Touches(listener.op, listener.path, place.first, place.second);
            });
            if (isTouched) touched.emplace_back(sub, listener);
        }
        return touched;
    }

    asio::awaitable<void> Perform(Request request) {
        struct Done {
            Value answer;
            std::vector<Heard> heard;
        };
        const Done done = co_await OnPool(
            &server.pool, [store = &server.store, checks = Checks(), request, touched = ListenersTouchedBy(request)] {
                Done finished{Handler::Perform(*store, checks, request), {}};
                for (const auto& [sub, listener] : touched) {
                    const uint64_t stamp = ++readStamps;
                    finished.heard.push_back({sub, stamp, Handler::Read(*store, listener.op, listener.path)});
                }
                return finished;
            });
        for (const Heard& heard : done.heard) Deliver(heard);
        Send(Messages::Answer(request.id, done.answer));
    }

    asio::awaitable<void> Listen(Request request) {
        if (std::ssize(listeners) >= server.settings.listenersPerSession)
            throw std::runtime_error("too many listeners");
        if (listeners.contains(request.sub)) throw std::runtime_error("that listener is in use");
        Listener& listener = listeners[request.sub];
        listener = {.op = request.op, .path = request.path, .isReading = true};
        server.Index(IndexKey(request.op, request.path), {this, request.sub});
        Heard first;
        try {
            first = co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), request] {
                Request read = request;
                read.op = request.op == Op::ListenDocument     ? Op::GetDocument
                          : request.op == Op::ListenCollection ? Op::GetCollection
                                                               : Op::GetNode;
                const uint64_t stamp = ++readStamps;
                return Heard{request.sub, stamp, Handler::Perform(*store, checks, read)};
            });
        } catch (...) {
            Stop(request.sub);
            throw;
        }
        const auto found = listeners.find(request.sub);
        if (found == listeners.end()) co_return;
        found->second.stamp = first.stamp;
        found->second.heard = Sha256(Json::Print(first.value));
        found->second.isReading = false;
        Send(Messages::Answer(request.id, first.value));
        if (found->second.isStale) {
            found->second.isStale = false;
            Refresh(request.sub);
        }
    }

    void Stop(int64_t sub) {
        const auto found = listeners.find(sub);
        if (found == listeners.end()) return;
        server.Unindex(IndexKey(found->second.op, found->second.path), {this, sub});
        listeners.erase(found);
    }

    void Deliver(const Heard& heard) {
        const auto found = listeners.find(heard.sub);
        if (found == listeners.end() || heard.stamp <= found->second.stamp) return;
        Listener& listener = found->second;
        listener.stamp = heard.stamp;
        std::string hash = Sha256(Json::Print(heard.value));
        if (hash == listener.heard) return;
        listener.heard = std::move(hash);
        Send(Messages::Event(heard.sub, ++listener.sequence, heard.value));
    }

    static asio::awaitable<void> ReadAgain(std::shared_ptr<Connection> self, int64_t sub) {
        for (;;) {
            auto found = self->listeners.find(sub);
            if (found == self->listeners.end() || !self->isOpen) co_return;
            found->second.isStale = false;
            const Listener listener = found->second;
            std::optional<Heard> heard;
            try {
                heard = co_await OnPool(&self->server.pool, [store = &self->server.store, listener, sub] {
                    const uint64_t stamp = ++readStamps;
                    return Heard{sub, stamp, Handler::Read(*store, listener.op, listener.path)};
                });
            } catch (const std::exception&) {
                heard = std::nullopt;
            }
            if (!heard) {
                // The database is away: look again once it may be back.
                asio::steady_timer pause(self->server.io, std::chrono::seconds(1));
                co_await pause.async_wait(asio::use_awaitable);
                continue;
            }
            found = self->listeners.find(sub);
            if (found == self->listeners.end()) co_return;
            self->Deliver(*heard);
            if (!found->second.isStale) {
                found->second.isReading = false;
                co_return;
            }
        }
    }

    websocket::stream<beast::tcp_stream> socket;
    Server::Parts& server;
    asio::steady_timer wake;
    std::deque<std::string> outbox;
    bool isOpen = true;
    std::optional<SessionRecord> session;
    std::string tokenHash;
    std::map<int64_t, Listener> listeners;
    double tokens;
    std::chrono::steady_clock::time_point lastRefill;
};

}

void Server::Parts::Changed(char kind, const DbPath& path) {
    std::vector<Entry> touched;
    const auto collect = [&](const std::string& key) {
        if (const auto found = listeners.find(key); found != listeners.end())
            touched.insert(touched.end(), found->second.begin(), found->second.end());
    };
    if (kind == 'd') {
        collect('D' + path.Text());
        collect('C' + path.Parent().Text());
    } else {
        for (DbPath above = path;; above = above.Parent()) {
            collect('R' + above.Text());
            if (above.Depth() == 0) break;
        }
        const auto from = listeners.upper_bound('R' + path.Text() + '/');
        const auto to = listeners.lower_bound('R' + path.Text() + '0');
        for (auto below = from; below != to; ++below)
            touched.insert(touched.end(), below->second.begin(), below->second.end());
    }
    for (const auto& [connection, sub] : touched) connection->Refresh(sub);
}

void Server::Parts::RefreshAll() {
    for (const std::shared_ptr<Connection>& connection : std::vector(connections.begin(), connections.end())) {
        for (const auto& [sub, listener] : std::map(connection->Listeners())) connection->Refresh(sub);
    }
}

asio::awaitable<void> Server::Parts::Accept() {
    for (;;) {
        beast::error_code error;
        tcp::socket socket = co_await acceptor->async_accept(asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted || !acceptor->is_open()) co_return;
        if (error) continue;
        const auto connection = std::make_shared<Connection>(std::move(socket), *this);
        connections.insert(connection);
        ++connectionCount;
        asio::co_spawn(io, connection->Run(), asio::detached);
    }
}

// Notifications come on a connection of their own. When it was lost, some may have been missed, so every listener
// reads again.
void Server::Parts::WatchChanges() {
    bool wasLost = false;
    while (!stopping) {
        try {
            Postgres db(settings.database);
            db.Run(std::string("LISTEN ") + kChangeChannel);
            if (std::exchange(wasLost, false)) asio::post(io, [this] { RefreshAll(); });
            while (!stopping) {
                pollfd socket{db.Socket(), POLLIN, 0};
                poll(&socket, 1, 200);
                std::vector<std::string> payloads = db.TakeNotifications();
                if (payloads.empty()) continue;
                asio::post(io, [this, payloads = std::move(payloads)] {
                    for (const std::string& payload : payloads) {
                        if (!payload.empty()) Changed(payload[0], DbPath(std::string_view(payload).substr(1)));
                    }
                });
            }
        } catch (const std::exception& error) {
            if (!wasLost) Log::Warning("The server lost the database's notifications: {0}", error.what());
            wasLost = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
}

Server::Server(ServerSettings settings, ChecksOf checks)
    : parts(std::make_unique<Parts>(std::move(settings), std::move(checks))) {}

Server::~Server() { Stop(); }

int Server::Start() {
    Parts& server = *parts;
    const tcp::endpoint endpoint(asio::ip::make_address(server.settings.address),
                                 asio::ip::port_type(server.settings.port));
    server.acceptor.emplace(server.io, endpoint);
    const int port = server.acceptor->local_endpoint().port();
    asio::co_spawn(server.io, server.Accept(), asio::detached);
    server.watcher = std::thread([&server] { server.WatchChanges(); });
    server.ioThread = std::thread([&server] { server.io.run(); });
    return port;
}

void Server::Stop() {
    Parts& server = *parts;
    if (server.stopping.exchange(true)) return;
    asio::post(server.io, [&server] {
        beast::error_code ignored;
        if (server.acceptor) server.acceptor->close(ignored);
        for (const auto& connection : std::vector(server.connections.begin(), server.connections.end()))
            connection->Close();
    });
    if (server.watcher.joinable()) server.watcher.join();
    server.io.stop();
    if (server.ioThread.joinable()) server.ioThread.join();
    server.pool.join();
    server.connections.clear();
}

Store& Server::GetStore() { return parts->store; }

int Server::ConnectionCount() const { return parts->connectionCount; }
