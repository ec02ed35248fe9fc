// Asio and Beast are compiled once, in the client's connection (services/remote): here they are only declared.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/Server.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Hash.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"
#include "services/remote/WireStream.h"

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
// How long a write's answer waits for the notification of its own change, which its listeners hear first.
constexpr auto kOwnChangeWait = std::chrono::seconds(2);
constexpr auto kForgetChangesEvery = std::chrono::minutes(1);
// How often the watcher looks at the change log when nothing woke it, in milliseconds.
constexpr int kLookEvery = 50;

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

bool IsWithin(const DbPath& inner, const DbPath& outer) {
    return inner == outer || outer.Depth() == 0 || inner.Text().starts_with(outer.Text() + '/');
}

// How long a game has for the TLS handshake.
constexpr auto kHandshakeTimeout = std::chrono::seconds(10);

std::string IndexKey(Op op, const DbPath& path) {
    const char kind = op == Op::ListenDocument ? 'D' : op == Op::ListenCollection ? 'C' : 'R';
    return kind + path.Text();
}

// Reads each place once, for the checks of one delivery to many listeners.
class CachingReader final : public StoreReader {
public:
    CachingReader() = default;
    explicit CachingReader(Store& store) : store(&store) {}
    Document ReadDocument(const DbPath& document) override {
        const auto found = documents.find(document.Text());
        if (found != documents.end()) return found->second;
        return documents.emplace(document.Text(), store->GetDocument(document)).first->second;
    }
    Value ReadNode(const DbPath& node) override {
        const auto found = nodes.find(node.Text());
        if (found != nodes.end()) return found->second;
        return nodes.emplace(node.Text(), store->GetNode(node).value).first->second;
    }

    std::map<std::string, Document> documents;
    std::map<std::string, Value> nodes;

private:
    Store* store = nullptr;
};

// What the rules read to judge deliveries (the team documents, above all), kept on a shard's thread for as long as
// the change log says it has not changed: every write is in the log, and a place it changed is forgotten before any
// delivery that comes after it in the log is judged. So a member who left hears nothing after the change that
// removed them, as if each delivery read the store, and the deliveries of a busy team need no read at all.
class RuleCache {
public:
    const Document* FindDocument(const std::string& path) const {
        const auto found = documents.find(path);
        return found == documents.end() ? nullptr : &found->second;
    }
    const Value* FindNode(const std::string& path) const {
        const auto found = nodes.find(path);
        return found == nodes.end() ? nullptr : &found->second;
    }

    // A read for the cache starts: what it finds is kept only where no change is heard meanwhile.
    uint64_t StartFill() {
        fills.insert(serial);
        return serial;
    }

    void Heard(const StoreChange& change) {
        ++serial;
        if (!fills.empty()) recent.push_back({serial, change.isDocument, change.path});
        if (change.isDocument) {
            documents.erase(change.path.Text());
            return;
        }
        for (DbPath above = change.path;; above = above.Parent()) {
            nodes.erase(above.Text());
            if (above.Depth() == 0) break;
        }
        nodes.erase(nodes.lower_bound(change.path.Text() + '/'), nodes.lower_bound(change.path.Text() + '0'));
    }

    void Fill(uint64_t since, const CachingReader& read) {
        if (since < clearedAt) return Abandon(since);
        if (documents.size() + nodes.size() > kMostKept) {
            documents.clear();
            nodes.clear();
        }
        const auto changedSince = [&](bool isDocument, const DbPath& place) {
            return std::ranges::any_of(recent, [&](const Change& change) {
                if (change.serial <= since || change.isDocument != isDocument) return false;
                return isDocument ? change.path == place : IsWithin(change.path, place) || IsWithin(place, change.path);
            });
        };
        for (const auto& [path, document] : read.documents) {
            if (!changedSince(true, document.path)) documents.insert_or_assign(path, document);
        }
        for (const auto& [path, value] : read.nodes) {
            if (!changedSince(false, DbPath(path))) nodes.insert_or_assign(path, value);
        }
        fills.erase(fills.find(since));
        const uint64_t oldest = fills.empty() ? serial : *fills.begin();
        while (!recent.empty() && recent.front().serial <= oldest) recent.pop_front();
    }

    // Forgets everything, and what the fills under way will find too.
    void Clear() {
        documents.clear();
        nodes.clear();
        clearedAt = ++serial;
    }

    // A fill that found nothing, since the store was away.
    void Abandon(uint64_t since) {
        fills.erase(fills.find(since));
        if (fills.empty()) recent.clear();
    }

private:
    static constexpr size_t kMostKept = 20'000;
    struct Change {
        uint64_t serial;
        bool isDocument;
        DbPath path;
    };
    uint64_t serial = 0;
    uint64_t clearedAt = 0;
    std::multiset<uint64_t> fills;
    std::deque<Change> recent;
    std::map<std::string, Document> documents;
    std::map<std::string, Value> nodes;
};

// Judges from the shard's cache alone; a place it does not hold sends the judging to the database threads.
class CacheReader final : public StoreReader {
public:
    explicit CacheReader(const RuleCache& cache) : cache(cache) {}
    Document ReadDocument(const DbPath& document) override {
        if (const Document* found = cache.FindDocument(document.Text())) return *found;
        throw NeedsStore();
    }
    Value ReadNode(const DbPath& node) override {
        if (const Value* found = cache.FindNode(node.Text())) return *found;
        throw NeedsStore();
    }

private:
    const RuleCache& cache;
};

struct Listener {
    Op op = Op::ListenNode;
    DbPath path;
    std::string key;
    uint64_t delivered = 0; // the version of the watched place last sent
    int64_t sequence = 0;
    int64_t firstAnswer = 0; // the id of the listen request, until its first answer is sent
};

class Connection;
using Entry = std::pair<Connection*, int64_t>;
using Printed = std::shared_ptr<const std::string>;

// What the listeners of one shard hear at one place: kept here and changed by each notification, so that a change
// reaches every listener without a read.
struct Watched {
    Op op = Op::ListenNode;
    DbPath path;
    bool isReady = false;
    int loading = 0; // which load counts, after the notifications were lost and it started again
    std::vector<StoreChange> heardMeanwhile;
    std::map<std::string, std::string> leaves; // a node's subtree
    Document document;                         // a document
    std::map<std::string, Document> documents; // a collection's, by id
    // The answer as it goes out, printed once for all the place's listeners.
    Printed answer;
    uint64_t version = 0;
    std::set<Entry> listeners;
    bool isChecking = false;
    bool isDirty = false;
};

// One thread's connections, with the places they listen to.
struct Shard {
    explicit Shard(Server::Parts& server) : server(server) {}

    void Attach(const Listener& listener, Entry entry);
    void Detach(const std::string& key, Entry entry);
    void Heard(const StoreChanges& changes);
    // Sends the place's current answer to each listener that may still read it.
    void Deliver(const std::string& key);
    // After changes were missed: every place is read again, and what the rules had read is forgotten.
    void ReadAgain();

    Server::Parts& server;
    asio::io_context io{1};
    std::thread thread;
    std::set<std::shared_ptr<Connection>> connections;
    std::map<std::string, Watched> watched;
    // The tags of this shard's writes whose notification has not come yet, each with what wakes its writer.
    std::map<std::string, std::shared_ptr<asio::steady_timer>> awaited;
    RuleCache ruleCache;
    int64_t lastTag = 0;
    std::string tagPrefix = RandomHex(8);

private:
    void Load(const std::string& key);
    void Apply(Watched& place, const StoreChange& change);
    void Answer(Watched& place);
};

}

struct Server::Parts {
    explicit Parts(ServerSettings settings, ChecksOf checks)
        : settings(std::move(settings)), checks(std::move(checks)), pool(size_t(this->settings.workers)),
          store(this->settings.database) {
        if (!this->settings.certificate.empty() || !this->settings.key.empty()) MakeTls();
        for (int shard = 0; shard < this->settings.wireThreads; ++shard)
            shards.push_back(std::make_unique<Shard>(*this));
    }

    // The certificate chain and its key, both PEM files named in the settings; never one built in.
    void MakeTls() {
        if (settings.certificate.empty() || settings.key.empty())
            throw std::runtime_error("TLS needs both the \"certificate\" and the \"key\" setting");
        tls.emplace(WireStream::ServerTls(settings.certificate, settings.key));
    }
    asio::ssl::context* Tls() { return tls ? &*tls : nullptr; }

    asio::awaitable<void> Accept();
    void WatchChanges();

    ServerSettings settings;
    ChecksOf checks;
    std::optional<asio::ssl::context> tls;
    asio::thread_pool pool;
    Store store;
    std::vector<std::unique_ptr<Shard>> shards;
    std::optional<tcp::acceptor> acceptor;
    std::thread watcher;
    std::atomic<bool> stopping = false;
    std::atomic<int> connectionCount = 0;
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Shard& shard, asio::ssl::context* tls)
        : socket(std::move(socket), tls), shard(shard), server(shard.server), wake(shard.io),
          tokens(server.settings.requestBurst) {
        wake.expires_at(asio::steady_timer::time_point::max());
    }

    asio::awaitable<void> Run() {
        const auto self = shared_from_this();
        try {
            co_await socket.Accept(size_t(server.settings.maxMessageBytes), kHandshakeTimeout);
            asio::co_spawn(shard.io, Write(self), asio::detached);
            lastRefill = std::chrono::steady_clock::now();
            beast::flat_buffer buffer;
            while (isOpen) {
                buffer.clear();
                co_await socket.Read(buffer);
                if (!socket.GotText()) break; // only text frames are messages
                if (!TakeRequestToken()) {
                    co_await socket.Close({websocket::close_code::policy_error, "too many requests"});
                    break;
                }
                // One at a time, in the order they came: a game's writes must land in the order it made them.
                co_await Handle(self, beast::buffers_to_string(buffer.data()));
            }
        } catch (const std::exception&) {
            // A malformed frame, an oversized message or a lost peer ends this connection alone.
        }
        Close();
    }

    void Close() {
        if (!std::exchange(isOpen, false)) return;
        for (const auto& [sub, listener] : listeners) shard.Detach(listener.key, {this, sub});
        listeners.clear();
        wake.cancel();
        socket.Shut();
        shard.connections.erase(shared_from_this());
        --server.connectionCount;
    }

    const std::optional<SessionRecord>& Session() const { return session; }
    Listener* Find(int64_t sub) {
        const auto found = listeners.find(sub);
        return found == listeners.end() ? nullptr : &found->second;
    }

    // The place's answer at `version`, once this listener may read it.
    void Deliver(int64_t sub, uint64_t version, const Printed& answer) {
        Listener* listener = Find(sub);
        if (!listener || version <= listener->delivered) return;
        listener->delivered = version;
        if (const int64_t id = std::exchange(listener->firstAnswer, 0))
            return Send(Messages::PrintedAnswer(id, *answer));
        Send(Messages::PrintedEvent(sub, ++listener->sequence, *answer));
    }

    // A listener that may no longer read its place hears why, and stops.
    void Refuse(int64_t sub, const std::string& why) {
        Listener* listener = Find(sub);
        if (!listener) return;
        const int64_t id = listener->firstAnswer;
        Send(id ? Messages::Error(id, why, true) : Messages::ListenerError(sub, why, true));
        Stop(sub);
    }

    // Made once for each session, since every delivery to its listeners is judged by them.
    const SessionChecks& Checks() const { return checks; }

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
                co_await self->socket.Write(text);
            }
        } catch (const std::exception&) {
            self->Close();
        }
    }

    static asio::awaitable<void> Handle(std::shared_ptr<Connection> self, std::string text) {
        std::variant<Request, BadRequest> read = Messages::Read(text);
        if (const BadRequest* bad = std::get_if<BadRequest>(&read)) {
            self->Send(Messages::Error(bad->id, bad->error, false));
            co_return;
        }
        const Request& request = std::get<Request>(read);
        try {
            if (request.op == Op::Session) {
                co_await self->StartSession(request);
                co_return;
            }
            co_await self->Authenticate(request.token);
            switch (request.op) {
            case Op::Accounts:
            case Op::SignIn: co_await self->SignIn(request); break;
            case Op::Saves: co_await self->Saves(request); break;
            case Op::Stop:
                self->Stop(request.sub);
                self->Send(Messages::Answer(request.id, ValueMap()));
                break;
            case Op::ListenDocument:
            case Op::ListenCollection:
            case Op::ListenNode: co_await self->Listen(request); break;
            default: co_await self->Perform(request); break;
            }
        } catch (const RuleRefusal& refusal) {
            self->Send(Messages::Error(request.id, refusal.what(), true));
        } catch (const std::exception& error) {
            self->Send(Messages::Error(request.id, error.what(), false));
        }
    }

    asio::awaitable<void> StartSession(Request request) {
        if (request.credential.size() < kMinCredentialBytes) throw RuleRefusal("the credential is too short");
        if (request.account.empty() || !DbPath().Child(request.account).IsValid())
            throw RuleRefusal("a session needs an account");
        const std::string token = RandomHex(32);
        const SessionRecord record{request.account, Sha256(request.credential)};
        const bool granted = co_await OnPool(&server.pool, [store = &server.store, record, token] {
            return store->Claim(record.account, record.install, Sha256(token));
        });
        if (!granted) throw RuleRefusal("this install may not use that account");
        SetSession(record, Sha256(token));
        Send(Messages::Answer(request.id, ValueMap{{"token", token}}));
    }

    asio::awaitable<void> Authenticate(std::string token) {
        const std::string hash = Sha256(token);
        if (session && hash == tokenHash) co_return;
        const std::optional<SessionRecord> found =
            co_await OnPool(&server.pool, [store = &server.store, hash] { return store->FindSession(hash); });
        if (!found) throw RuleRefusal("sign in first");
        SetSession(*found, hash);
    }

    void SetSession(const SessionRecord& record, const std::string& hash) {
        session = record;
        tokenHash = hash;
        checks = server.checks ? server.checks(*session, server.store) : SessionChecks{};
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

    asio::awaitable<void> Saves(Request request) {
        const std::vector<std::string> accounts = co_await OnPool(
            &server.pool, [store = &server.store, install = session->install] { return store->SavesOf(install); });
        ValueList listed;
        for (const std::string& account : accounts) listed.push_back(account);
        Send(Messages::Answer(request.id, ValueMap{{"accounts", listed}}));
    }

    // This connection's listeners that the write may touch.
    std::vector<int64_t> ListenersTouchedBy(const Request& request) const {
        std::vector<std::pair<char, DbPath>> places;
        if (request.op == Op::CommitDocument) places.emplace_back('d', request.path);
        if (request.op == Op::CommitNode || request.op == Op::IncrementNode) places.emplace_back('r', request.path);
        if (request.op == Op::UpdateChildren) {
            for (const auto& [key, value] : request.children) places.emplace_back('r', request.path.Below(key));
        }
        std::vector<int64_t> touched;
        for (const auto& [sub, listener] : listeners) {
            const bool isTouched = std::ranges::any_of(places, [&](const auto& place) {
                return Handler::Touches(listener.op, listener.path, place.first, place.second);
            });
            if (isTouched) touched.push_back(sub);
        }
        return touched;
    }

    static bool Wrote(const Request& request, const Value& answer) {
        switch (request.op) {
        case Op::CommitDocument:
            return request.write.kind != DocumentWrite::Kind::Nothing && answer.Member("held") == Value(true);
        case Op::CommitNode: return answer.Member("held") == Value(true);
        case Op::UpdateChildren: return !request.children.empty();
        case Op::IncrementNode: return true;
        default: return false;
        }
    }

    // A write is answered once its own listeners have heard of it, as a device hears of its own change at once.
    asio::awaitable<void> Perform(Request request) {
        // Only a write that one of this connection's own listeners follows waits for its notification.
        const std::vector<int64_t> touched = ListenersTouchedBy(request);
        const bool isFollowed = !touched.empty();
        std::string tag;
        std::shared_ptr<asio::steady_timer> heard;
        if (isFollowed) {
            tag = Format("{0}-{1}", shard.tagPrefix, ++shard.lastTag);
            heard = std::make_shared<asio::steady_timer>(shard.io, kOwnChangeWait);
            shard.awaited[tag] = heard;
        }
        Value answer;
        try {
            answer = co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), request, tag] {
                return Handler::Perform(*store, checks, request, tag);
            });
        } catch (...) {
            if (isFollowed) shard.awaited.erase(tag);
            throw;
        }
        if (isFollowed && Wrote(request, answer) && shard.awaited.contains(tag)) {
            beast::error_code ignored;
            co_await heard->async_wait(asio::redirect_error(asio::use_awaitable, ignored));
        }
        if (isFollowed) shard.awaited.erase(tag);
        if (isFollowed) co_await HearOwnChange(touched);
        Send(Messages::Answer(request.id, answer));
    }

    // Those of this connection's listeners that have not heard the current answer of their place yet hear it now.
    asio::awaitable<void> HearOwnChange(std::vector<int64_t> subs) {
        std::vector<std::pair<int64_t, Watched*>> behind;
        for (const int64_t sub : subs) {
            const Listener* listener = Find(sub);
            if (!listener || listener->firstAnswer) continue;
            const auto place = shard.watched.find(listener->key);
            if (place == shard.watched.end() || !place->second.isReady) continue;
            if (listener->delivered < place->second.version) behind.emplace_back(sub, &place->second);
        }
        if (behind.empty()) co_return;
        struct Due {
            int64_t sub;
            std::string key;
            uint64_t version;
            Printed answer;
            Op op;
            DbPath path;
        };
        std::vector<Due> due;
        for (const auto& [sub, place] : behind) {
            Due each{sub, Find(sub)->key, place->version, place->answer, place->op, place->path};
            try {
                CacheReader cached(shard.ruleCache);
                if (checks.read && !checks.readHere) throw NeedsStore();
                if (checks.readHere) checks.readHere(each.path, each.op != Op::ListenNode, cached);
                Deliver(each.sub, each.version, each.answer);
            } catch (const NeedsStore&) {
                due.push_back(std::move(each));
            } catch (const RuleRefusal& refusal) {
                Refuse(each.sub, refusal.what());
            }
        }
        if (due.empty()) co_return;
        struct Judged {
            std::vector<std::string> refusals;
            CachingReader read;
        };
        const uint64_t since = shard.ruleCache.StartFill();
        Judged judged;
        try {
            judged = co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), due] {
                Judged done{{}, CachingReader(*store)};
                for (const Due& each : due) {
                    try {
                        if (checks.read) checks.read(each.path, each.op != Op::ListenNode, done.read);
                        done.refusals.emplace_back();
                    } catch (const RuleRefusal& refusal) {
                        done.refusals.emplace_back(refusal.what());
                    }
                }
                return done;
            });
        } catch (...) {
            shard.ruleCache.Abandon(since);
            throw;
        }
        shard.ruleCache.Fill(since, judged.read);
        const std::vector<std::string>& refusals = judged.refusals;
        for (size_t index = 0; index < due.size(); ++index) {
            if (refusals[index].empty())
                Deliver(due[index].sub, due[index].version, due[index].answer);
            else
                Refuse(due[index].sub, refusals[index]);
        }
    }

    asio::awaitable<void> Listen(Request request) {
        if (std::ssize(listeners) >= server.settings.listenersPerSession)
            throw std::runtime_error("too many listeners");
        if (listeners.contains(request.sub)) throw std::runtime_error("that listener is in use");
        // Taken at once, so that a second listen under the same id is refused while this one is checked.
        listeners[request.sub] = {.op = request.op,
                                  .path = request.path,
                                  .key = IndexKey(request.op, request.path),
                                  .firstAnswer = request.id};
        try {
            co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), request] {
                if (!checks.read) return;
                CachingReader reader(*store);
                checks.read(request.path, request.op != Op::ListenNode, reader);
            });
        } catch (...) {
            listeners.erase(request.sub);
            throw;
        }
        Listener* listener = Find(request.sub);
        if (!listener || !isOpen) co_return;
        shard.Attach(*listener, {this, request.sub});
    }

    void Stop(int64_t sub) {
        const auto found = listeners.find(sub);
        if (found == listeners.end()) return;
        shard.Detach(found->second.key, {this, sub});
        listeners.erase(found);
    }

    WireStream socket;
    Shard& shard;
    Server::Parts& server;
    asio::steady_timer wake;
    std::deque<std::string> outbox;
    bool isOpen = true;
    std::optional<SessionRecord> session;
    std::string tokenHash;
    SessionChecks checks;
    std::map<int64_t, Listener> listeners;
    double tokens;
    std::chrono::steady_clock::time_point lastRefill;
};

void Shard::Attach(const Listener& listener, Entry entry) {
    auto [found, isNew] = watched.try_emplace(listener.key);
    Watched& place = found->second;
    place.listeners.insert(entry);
    if (isNew) {
        place.op = listener.op;
        place.path = listener.path;
        return Load(listener.key);
    }
    if (place.isReady) entry.first->Deliver(entry.second, place.version, place.answer);
}

void Shard::Detach(const std::string& key, Entry entry) {
    const auto found = watched.find(key);
    if (found == watched.end()) return;
    found->second.listeners.erase(entry);
    if (found->second.listeners.empty()) watched.erase(found);
}

// The notifications heard while the place is read are kept, and applied to what the read found: each replaces a
// place whole, so applying again one that the read already saw changes nothing once those after it are applied.
void Shard::Load(const std::string& key) {
    Watched& place = watched.at(key);
    place.isReady = false;
    place.heardMeanwhile.clear();
    const int loading = ++place.loading;
    struct Read {
        std::vector<std::pair<std::string, std::string>> leaves;
        Document document;
        std::vector<Document> documents;
        bool isRead = false;
    };
    asio::co_spawn(
        io,
        [](Shard* shard, std::string key, int loading, Op op, DbPath path) -> asio::awaitable<void> {
            for (;;) {
                Read read;
                try {
                    read = co_await OnPool(&shard->server.pool, [store = &shard->server.store, op, path] {
                        Read found;
                        if (op == Op::ListenDocument)
                            found.document = store->GetDocument(path);
                        else if (op == Op::ListenCollection)
                            found.documents = store->GetCollection(path);
                        else
                            found.leaves = store->GetLeaves(path);
                        found.isRead = true;
                        return found;
                    });
                } catch (const std::exception&) {
                }
                const auto found = shard->watched.find(key);
                if (found == shard->watched.end() || found->second.loading != loading) co_return;
                if (!read.isRead) {
                    // The database is away: look again once it may be back.
                    asio::steady_timer pause(shard->io, std::chrono::seconds(1));
                    co_await pause.async_wait(asio::use_awaitable);
                    continue;
                }
                Watched& place = found->second;
                place.leaves = {read.leaves.begin(), read.leaves.end()};
                place.document = read.document;
                place.documents.clear();
                for (Document& document : read.documents) place.documents[document.path.Key()] = document;
                for (const StoreChange& change : std::exchange(place.heardMeanwhile, {})) shard->Apply(place, change);
                place.isReady = true;
                shard->Answer(place);
                shard->Deliver(key);
                co_return;
            }
        }(this, key, loading, place.op, place.path),
        asio::detached);
}

void Shard::ReadAgain() {
    ruleCache.Clear();
    for (const auto& [key, place] : watched) Load(key);
}

void Shard::Apply(Watched& place, const StoreChange& change) {
    if (change.isDocument) {
        std::optional<Document> now;
        if (change.body) now = DocumentStorage::FromBody(change.path, *change.body);
        if (place.op == Op::ListenDocument) {
            place.document = now ? *now : Document{.path = change.path};
        } else if (now) {
            place.documents[change.path.Key()] = *now;
        } else {
            place.documents.erase(change.path.Key());
        }
        return;
    }
    auto& leaves = place.leaves;
    const auto eraseSubtree = [&](const DbPath& node) {
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
        leaves.erase(bounds.node);
        leaves.erase(leaves.upper_bound(bounds.below), leaves.lower_bound(bounds.beyond));
    };
    if (IsWithin(change.path, place.path)) {
        eraseSubtree(change.path);
        const std::vector<TreeStorage::Leaf> added = TreeStorage::LeavesOf(change.path, change.value);
        for (const TreeStorage::Leaf& leaf : added) leaves[leaf.path] = leaf.json;
        // A value set inside what was a leaf turns the leaf into a map.
        if (!added.empty() && !(change.path == place.path)) {
            for (DbPath above = change.path.Parent();; above = above.Parent()) {
                leaves.erase(above.Text());
                if (above == place.path || above.Depth() == 0) break;
            }
        }
    } else {
        // The place lies within the one replaced.
        leaves.clear();
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(place.path);
        for (const TreeStorage::Leaf& leaf : TreeStorage::LeavesOf(change.path, change.value)) {
            if (leaf.path == bounds.node || (leaf.path > bounds.below && leaf.path < bounds.beyond))
                leaves[leaf.path] = leaf.json;
        }
    }
}

void Shard::Answer(Watched& place) {
    Value answer;
    if (place.op == Op::ListenDocument) {
        answer = Wire::DocumentValue(place.document);
    } else if (place.op == Op::ListenCollection) {
        ValueList documents;
        for (const auto& [id, document] : place.documents) {
            Value form = Wire::DocumentValue(document);
            form.AsMap()["id"] = id;
            documents.push_back(std::move(form));
        }
        answer = std::move(documents);
    } else {
        std::vector<TreeStorage::Leaf> leaves;
        for (const auto& [path, json] : place.leaves) leaves.push_back({path, json});
        answer = Wire::SnapshotValue(TreeStorage::TreeOf(place.path, leaves));
    }
    std::string printed = Json::Print(answer);
    if (place.version > 0 && printed == *place.answer) return;
    place.answer = std::make_shared<const std::string>(std::move(printed));
    ++place.version;
}

// Each delivery is judged by the rules again, so that a member who left hears no more. The rules that need no
// store are judged here; the others on the pool, reading each place once for all of them. One judging at a time for
// each place: what changes meanwhile is sent after it, as the place's answer then.
void Shard::Deliver(const std::string& key) {
    const auto found = watched.find(key);
    if (found == watched.end() || !found->second.isReady) return;
    Watched& place = found->second;
    if (place.isChecking) {
        place.isDirty = true;
        return;
    }
    struct Due {
        Entry entry;
        SessionChecks checks;
    };
    std::vector<Due> due;
    std::vector<std::pair<Entry, std::string>> refused;
    const bool isDocument = place.op != Op::ListenNode;
    for (const Entry& entry : std::vector(place.listeners.begin(), place.listeners.end())) {
        Listener* listener = entry.first->Find(entry.second);
        if (!listener || listener->delivered >= place.version) continue;
        const SessionChecks& checks = entry.first->Checks();
        if (!checks.read) {
            entry.first->Deliver(entry.second, place.version, place.answer);
            continue;
        }
        try {
            CacheReader cached(ruleCache);
            if (!checks.readHere) throw NeedsStore();
            checks.readHere(place.path, isDocument, cached);
            entry.first->Deliver(entry.second, place.version, place.answer);
        } catch (const NeedsStore&) {
            due.push_back({entry, checks});
        } catch (const RuleRefusal& refusal) {
            refused.emplace_back(entry, refusal.what());
        }
    }
    if (!due.empty()) place.isChecking = true;
    if (!due.empty())
        asio::co_spawn(
            io,
            [](Shard* shard, std::string key, std::vector<Due> due, uint64_t version, Printed answer, DbPath path,
               bool isDocument) -> asio::awaitable<void> {
                struct Judged {
                    std::vector<std::string> refusals;
                    CachingReader read;
                };
                std::vector<std::string> refusals;
                bool isJudged = false;
                const uint64_t since = shard->ruleCache.StartFill();
                try {
                    Judged judged =
                        co_await OnPool(&shard->server.pool, [store = &shard->server.store, due, path, isDocument] {
                            Judged done{{}, CachingReader(*store)};
                            for (const Due& each : due) {
                                try {
                                    each.checks.read(path, isDocument, done.read);
                                    done.refusals.emplace_back();
                                } catch (const RuleRefusal& refusal) {
                                    done.refusals.emplace_back(refusal.what());
                                }
                            }
                            return done;
                        });
                    shard->ruleCache.Fill(since, judged.read);
                    refusals = std::move(judged.refusals);
                    isJudged = true;
                } catch (const std::exception&) {
                }
                if (!isJudged) shard->ruleCache.Abandon(since);
                if (!isJudged) {
                    // The database is away: judge again once it may be back.
                    asio::steady_timer pause(shard->io, std::chrono::seconds(1));
                    co_await pause.async_wait(asio::use_awaitable);
                }
                // A refused listener stops, and the place goes with its last one: it is looked up each time.
                for (size_t index = 0; index < refusals.size(); ++index) {
                    const Entry& entry = due[index].entry;
                    const auto place = shard->watched.find(key);
                    if (place == shard->watched.end() || !place->second.listeners.contains(entry)) continue;
                    if (refusals[index].empty())
                        entry.first->Deliver(entry.second, version, answer);
                    else
                        entry.first->Refuse(entry.second, refusals[index]);
                }
                const auto found = shard->watched.find(key);
                if (found == shard->watched.end()) co_return;
                found->second.isChecking = false;
                if (std::exchange(found->second.isDirty, false) || !isJudged) shard->Deliver(key);
            }(this, key, std::move(due), place.version, place.answer, place.path, isDocument),
            asio::detached);
    // Last, since the place goes with its last listener.
    for (const auto& [entry, why] : refused) entry.first->Refuse(entry.second, why);
}

void Shard::Heard(const StoreChanges& changes) {
    std::set<std::string> touched;
    for (const StoreChange& change : changes.changes) {
        ruleCache.Heard(change);
        std::vector<std::string> keys;
        const auto collect = [&](const std::string& key) {
            if (watched.contains(key)) keys.push_back(key);
        };
        if (change.isDocument) {
            collect('D' + change.path.Text());
            collect('C' + change.path.Parent().Text());
        } else {
            for (DbPath above = change.path;; above = above.Parent()) {
                collect('R' + above.Text());
                if (above.Depth() == 0) break;
            }
            const auto from = watched.upper_bound('R' + change.path.Text() + '/');
            const auto to = watched.lower_bound('R' + change.path.Text() + '0');
            for (auto below = from; below != to; ++below) keys.push_back(below->first);
        }
        for (const std::string& key : keys) {
            Watched& place = watched.at(key);
            if (!place.isReady) {
                place.heardMeanwhile.push_back(change);
                continue;
            }
            Apply(place, change);
            touched.insert(key);
        }
    }
    for (const std::string& key : touched) {
        Answer(watched.at(key));
        Deliver(key);
    }
    if (const auto found = awaited.find(changes.tag); found != awaited.end()) {
        found->second->cancel();
        awaited.erase(found);
    }
}

}

asio::awaitable<void> Server::Parts::Accept() {
    for (size_t next = 0;; ++next) {
        Shard& shard = *shards[next % shards.size()];
        beast::error_code error;
        tcp::socket socket =
            co_await acceptor->async_accept(shard.io, asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted || !acceptor->is_open()) co_return;
        if (error) continue;
        ++connectionCount;
        // Answers are small and go at once.
        socket.set_option(tcp::no_delay(true), error);
        asio::post(shard.io, [&shard, socket = std::make_shared<tcp::socket>(std::move(socket))]() mutable {
            const auto connection = std::make_shared<Connection>(std::move(*socket), shard, shard.server.Tls());
            shard.connections.insert(connection);
            asio::co_spawn(shard.io, connection->Run(), asio::detached);
        });
    }
}

// The watcher reads the change log in order and hands each change to every shard. A gap in the numbers is a write
// still under way, or one that never committed: it waits until every transaction that was running when the gap was
// seen has ended, looks once more, and then goes past it. Nothing is lost with the watcher's connection: it goes on
// from the last change it read.
void Server::Parts::WatchChanges() {
    bool wasLost = false;
    std::optional<int64_t> last;
    struct Gap {
        int64_t after = 0;
        int64_t horizon = 0;
        bool isOver = false;
    };
    std::optional<Gap> gap;
    auto lastForgetting = std::chrono::steady_clock::now();
    while (!stopping) {
        try {
            Postgres db(settings.database);
            db.Run(std::string("LISTEN ") + kChangeChannel);
            // Changes forgotten before this watcher read them cannot be sent: every place is read again instead,
            // and the log is followed from where it stands now.
            const auto readAgain = [&] {
                last = Store::LastChange(db);
                gap.reset();
                Log::Warning("The server fell behind the change log; its listeners read their places again");
                for (const auto& shard : shards) asio::post(shard->io, [shard = shard.get()] { shard->ReadAgain(); });
            };
            if (!last) last = Store::LastChange(db);
            if (Store::ForgottenUpTo(db) > *last) readAgain();
            wasLost = false;
            while (!stopping) {
                // Woken by this server's own commits at once, by the others' through their notifications.
                pollfd wakes[] = {{db.Socket(), POLLIN, 0}, {store.WakeSignal(), POLLIN, 0}};
                poll(wakes, 2, gap ? 2 : kLookEvery);
                store.TakeWake();
                db.TakeNotifications();
                if (std::chrono::steady_clock::now() - lastForgetting > kForgetChangesEvery) {
                    lastForgetting = std::chrono::steady_clock::now();
                    Store::ForgetOldChanges(db);
                }
                auto heard = std::make_shared<std::vector<StoreChanges>>();
                for (const auto& [id, body] : Store::ChangesAfter(db, *last, 2000)) {
                    if (id != *last + 1 && Store::ForgottenUpTo(db) > *last) {
                        readAgain();
                        break;
                    }
                    if (id != *last + 1) {
                        if (!gap || gap->after != *last) {
                            gap = Gap{*last, Store::RunningTransactions(db).xmax, false};
                            break;
                        }
                        if (!gap->isOver) {
                            gap->isOver = Store::RunningTransactions(db).xmin >= gap->horizon;
                            break; // and look once more
                        }
                    }
                    gap.reset();
                    last = id;
                    if (std::optional<StoreChanges> changes = StoreChanges::Decode(body))
                        heard->push_back(std::move(*changes));
                }
                if (heard->empty()) continue;
                for (const auto& shard : shards) {
                    asio::post(shard->io, [shard = shard.get(), heard] {
                        for (const StoreChanges& changes : *heard) shard->Heard(changes);
                    });
                }
            }
        } catch (const std::exception& error) {
            if (!wasLost) Log::Warning("The server lost the database's change log: {0}", error.what());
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
    Shard& first = *server.shards.front();
    server.acceptor.emplace(first.io, endpoint);
    const int port = server.acceptor->local_endpoint().port();
    asio::co_spawn(first.io, server.Accept(), asio::detached);
    server.watcher = std::thread([&server] { server.WatchChanges(); });
    for (const auto& shard : server.shards) {
        shard->thread = std::thread([shard = shard.get()] {
            const auto work = asio::make_work_guard(shard->io);
            shard->io.run();
        });
    }
    return port;
}

void Server::Stop() {
    Parts& server = *parts;
    if (server.stopping.exchange(true)) return;
    for (const auto& shard : server.shards) {
        asio::post(shard->io, [&server, shard = shard.get()] {
            beast::error_code ignored;
            if (server.acceptor && shard == server.shards.front().get()) server.acceptor->close(ignored);
            for (const auto& connection : std::vector(shard->connections.begin(), shard->connections.end()))
                connection->Close();
        });
    }
    if (server.watcher.joinable()) server.watcher.join();
    for (const auto& shard : server.shards) {
        shard->io.stop();
        if (shard->thread.joinable()) shard->thread.join();
    }
    server.pool.join();
    for (const auto& shard : server.shards) shard->connections.clear();
}

Store& Server::GetStore() { return parts->store; }

int Server::ConnectionCount() const { return parts->connectionCount; }
