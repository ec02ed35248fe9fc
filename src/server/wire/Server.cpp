// Asio and Beast are compiled once, in the client's connection (services/remote): here they are only declared.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/Server.h"

#include "server/wire/ServerParts.h"

#include "engine/core/Log.h"

#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>

#include <poll.h>

using ServerWire::Connection;
using ServerWire::Shard;

namespace {

constexpr auto kForgetChangesEvery = std::chrono::minutes(1);
// How often the watcher looks at the change log when nothing woke it, in milliseconds.
constexpr int kLookEvery = 50;
// How often the watcher looks for sessions that have ended.
constexpr auto kLookForEndedEvery = std::chrono::milliseconds(250);
// How many looks, 2 ms apart, the watcher waits for a number that this server's writes have not handed it yet (one
// still committing) before it reads the log for it.
constexpr int kLooksForOwn = 3;

}

// Every connection waiting is taken at once: each accept that waits for its turn on the thread goes behind
// everything else the thread has to do, and while ten thousand games connect that is a lot. At the process's limit
// of open files a connection stays waiting and the port stays readable: the one that has waited longest without a
// session goes to make room, and when none has, the thread waits a moment before it looks again, never spinning.
asio::awaitable<void> ServerWire::Shard::Accept() {
    acceptor->non_blocking(true);
    constexpr auto kNoFilePause = std::chrono::milliseconds(100);
    for (;;) {
        beast::error_code error;
        co_await acceptor->async_wait(tcp::acceptor::wait_read, asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted || !acceptor->is_open()) co_return;
        for (;;) {
            tcp::socket socket = acceptor->accept(io, error);
            if (error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system) {
                if (ShedOldestWithoutSession()) continue;
                server.tally.Note(WireEvent::NoDescriptors, error.message());
                asio::steady_timer pause(io, kNoFilePause);
                co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
                break;
            }
            if (error) break; // none left waiting, or one that gave up before its turn
            const tcp::endpoint peer = socket.remote_endpoint(error);
            if (error) continue;
            // Full: the one that has waited longest without a session goes to make room, or this one goes.
            if (server.connectionCount >= server.mostConnections && !ShedOldestWithoutSession()) {
                server.tally.Note(WireEvent::Full, peer.address().to_string());
                socket.close(error);
                continue;
            }
            const std::string address = AddressKey(peer.address().to_string());
            if (!server.addresses.Enter(address)) {
                server.tally.Note(WireEvent::AddressFull, address);
                socket.close(error);
                continue;
            }
            ++server.connectionCount;
            server.tally.Note(WireEvent::Opened, address);
            // Answers are small and go at once.
            socket.set_option(tcp::no_delay(true), error);
            const auto connection = std::make_shared<Connection>(std::move(socket), *this, server.Tls(), address);
            connections.insert(connection);
            withoutSession.push_back(connection);
            asio::co_spawn(io, connection->Run(), asio::detached);
        }
    }
}

// Only a socket that has had its chance goes: a game asks for its session as soon as it is connected, so one with
// none after a few seconds is not a game, and shedding younger ones would only have idle sockets take each other's
// places as fast as they come back. A newcomer that finds none such is closed at once, which costs far less.
bool ServerWire::Shard::ShedOldestWithoutSession() {
    constexpr auto kChance = std::chrono::seconds(3);
    constexpr int kMostLooks = 64;
    const auto now = std::chrono::steady_clock::now();
    int looks = 0;
    for (auto each = withoutSession.begin(); each != withoutSession.end() && looks < kMostLooks;) {
        const std::shared_ptr<Connection> connection = each->lock();
        if (!connection || connection->HasSession() || !connections.contains(connection)) {
            each = withoutSession.erase(each);
            continue;
        }
        if (now - connection->OpenedAt() < kChance) return false; // and all after it are younger
        ++looks;
        if (connection->IsAskingForSession()) {
            ++each;
            continue;
        }
        withoutSession.erase(each);
        server.tally.Note(WireEvent::Shed, connection->Address());
        connection->Close();
        return true;
    }
    return false;
}

asio::awaitable<void> ServerWire::Shard::Sweep() {
    asio::steady_timer tick(io);
    for (;;) {
        tick.expires_after(std::chrono::seconds(1));
        beast::error_code error;
        co_await tick.async_wait(asio::redirect_error(asio::use_awaitable, error));
        if (error || server.stopping) co_return;
        const auto now = std::chrono::steady_clock::now();
        for (const auto& connection : std::vector(connections.begin(), connections.end())) connection->Check(now);
        // Those that have their session, or are gone, leave the line of the ones to shed first.
        while (!withoutSession.empty()) {
            const std::shared_ptr<Connection> first = withoutSession.front().lock();
            if (first && !first->HasSession() && connections.contains(first)) break;
            withoutSession.pop_front();
        }
    }
}

void Server::Parts::TellEachMinute() {
    for (;;) {
        std::unique_lock lock(stopLock);
        if (stopped.wait_for(lock, std::chrono::minutes(1), [this] { return bool(stopping); })) break;
        lock.unlock();
        addresses.Forget();
        const std::string line = tally.TakeMinute();
        if (!line.empty()) Log::Info("In the last minute: {0}; {1:N0} connections open", line, int(connectionCount));
    }
}

// The watcher hands each change to every shard in the order of the log. This server's own commits come to it with
// their numbers, so it need not read them back; what other servers commit, and what a hand-over missed, it reads from
// the log: when another server's notification comes, when the next number has not come from this server within a
// few looks, and every 50 ms. A gap in the log's numbers is a write still under way, or one that never committed: it
// waits until every transaction that was running when the gap was seen has ended, looks once more, and then goes
// past it. Nothing is lost with the watcher's connection: it goes on from the last change it handed on.
void Server::Parts::WatchChanges() {
    bool wasLost = false;
    std::optional<int64_t> last;
    struct Gap {
        int64_t after = 0;
        int64_t horizon = 0;
        bool isOver = false;
    };
    std::optional<Gap> gap;
    std::map<int64_t, StoreChanges> mine;
    int looksForOwn = 0;
    auto lastForgetting = std::chrono::steady_clock::now();
    auto lastRead = std::chrono::steady_clock::now();
    std::optional<int64_t> lastEnded;
    auto lastEndedRead = std::chrono::steady_clock::now();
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
                for (const auto& shard : shards)
                    asio::post(shard->io, [shard = shard.get(), upTo = *last] { shard->ReadAgain(upTo); });
            };
            if (!last) last = Store::LastChange(db);
            if (!lastEnded) lastEnded = Store::LastEndedSession(db);
            for (const auto& shard : shards)
                asio::post(shard->io, [shard = shard.get(), upTo = *last] { shard->HeardUpTo(upTo); });
            if (Store::ForgottenUpTo(db) > *last) readAgain();
            wasLost = false;
            bool mustRead = true;
            while (!stopping) {
                // Woken by this server's own commits at once, by the others' through their notifications.
                pollfd wakes[] = {{db.Socket(), POLLIN, 0}, {store.WakeSignal(), POLLIN, 0}};
                poll(wakes, 2, gap || !mine.empty() ? 2 : kLookEvery);
                store.TakeWake();
                for (const std::string& sender : db.TakeNotifications())
                    mustRead = mustRead || sender != store.NotifierId();
                store.TakeOwnCommits(mine);
                const auto now = std::chrono::steady_clock::now();
                if (now - lastForgetting > kForgetChangesEvery) {
                    lastForgetting = now;
                    Store::ForgetOldChanges(db);
                    Store::EndOldSessions(db, settings.sessionDays);
                }
                // A session that ended, on this server or another, ends on every connection that holds it.
                if (now - lastEndedRead > kLookForEndedEvery) {
                    lastEndedRead = now;
                    auto ended = std::make_shared<std::set<std::string>>();
                    for (auto& [id, token] : Store::SessionsEndedAfter(db, *lastEnded)) {
                        lastEnded = id;
                        ended->insert(std::move(token));
                    }
                    if (!ended->empty()) {
                        for (const auto& shard : shards)
                            asio::post(shard->io, [shard = shard.get(), ended] { shard->EndSessions(*ended); });
                    }
                }
                auto heard = std::make_shared<std::vector<StoreChanges>>();
                // Before any reading again, so that no shard applies an older change to what it reads.
                const auto handOn = [&] {
                    if (heard->empty()) return;
                    for (const auto& shard : shards) {
                        asio::post(shard->io, [shard = shard.get(), heard, upTo = *last] {
                            for (const StoreChanges& changes : *heard) shard->Heard(changes);
                            shard->HeardUpTo(upTo);
                        });
                    }
                    heard = std::make_shared<std::vector<StoreChanges>>();
                };
                // This server's own commits, as far as they follow on without a hole.
                while (!mine.empty() && mine.begin()->first <= *last + 1) {
                    if (mine.begin()->first == *last + 1) {
                        last = mine.begin()->first;
                        heard->push_back(std::move(mine.begin()->second));
                    }
                    mine.erase(mine.begin());
                }
                if (!heard->empty()) gap.reset();
                looksForOwn = mine.empty() ? 0 : looksForOwn + 1;
                mustRead = mustRead || gap || looksForOwn > kLooksForOwn ||
                           now - lastRead > std::chrono::milliseconds(kLookEvery);
                if (mustRead) {
                    mustRead = false;
                    looksForOwn = 0;
                    lastRead = now;
                    for (const auto& [id, body] : Store::ChangesAfter(db, *last, 2000)) {
                        if (id != *last + 1 && Store::ForgottenUpTo(db) > *last) {
                            handOn();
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
                    // What the log gave need not come again from this server.
                    mine.erase(mine.begin(), mine.upper_bound(*last));
                }
                handOn();
            }
        } catch (const std::exception& error) {
            // The first to hear of it, most often: every pooled connection is tried before its next use.
            store.NoteIfLost(error);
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
    tcp::endpoint endpoint(asio::ip::make_address(server.settings.address), asio::ip::port_type(server.settings.port));
    // Each wire thread listens on the port with a queue of its own, which the system fills in turn: ten thousand
    // games connecting at once overflow one queue, and a connection the queue had no room for waits a second or more
    // to try again. First the port is taken alone, so that a server already on it is found out, as it would be
    // without the shared queues, and the port the system chose for 0 is known.
    try {
        tcp::acceptor alone(server.shards.front()->io, endpoint);
        endpoint.port(alone.local_endpoint().port());
    } catch (const boost::system::system_error& error) {
        // Said as an operator reads it, without the library's own words and where it lives.
        const bool isTaken = error.code() == asio::error::address_in_use;
        throw std::runtime_error(
            Format("cannot listen on {0}:{1}: {2}", server.settings.address, server.settings.port,
                   isTaken ? "the port is in use (is another server running there?)" : error.code().message()));
    }
    for (const auto& shard : server.shards) {
        tcp::acceptor& acceptor = shard->acceptor.emplace(shard->io, endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        asio::co_spawn(shard->io, shard->Accept(), asio::detached);
        asio::co_spawn(shard->io, shard->Sweep(), asio::detached);
    }
    const int port = endpoint.port();
    server.watcher = std::thread([&server] { server.WatchChanges(); });
    server.teller = std::thread([&server] { server.TellEachMinute(); });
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
    {
        const std::lock_guard lock(server.stopLock);
        if (server.stopping.exchange(true)) return;
    }
    server.stopped.notify_all();
    if (const std::string totals = server.tally.Totals(); !totals.empty())
        Log::Info("Since the server started: {0}", totals);
    Log::Info("Sent since the server started: {0} messages in {1} writes, {2} events replaced by newer ones, {3} "
              "answers printed; {4} connections moved to their team's thread",
              server.sent.messages.load(), server.sent.writes.load(), server.sent.replaced.load(),
              server.sent.printed.load(), server.sent.moved.load());
    for (const auto& shard : server.shards) {
        asio::post(shard->io, [shard = shard.get()] {
            beast::error_code ignored;
            if (shard->acceptor) shard->acceptor->close(ignored);
            for (const auto& connection : std::vector(shard->connections.begin(), shard->connections.end()))
                connection->Close();
        });
    }
    if (server.watcher.joinable()) server.watcher.join();
    if (server.teller.joinable()) server.teller.join();
    for (const auto& shard : server.shards) {
        shard->io.stop();
        if (shard->thread.joinable()) shard->thread.join();
    }
    server.pool.Join();
    server.store.StopWriters();
    // A connection that moved to its team's thread holds parts of the thread that took it (its WebSocket's timer),
    // so every connection goes before any thread's context does: each is closed, and what is left of its work on
    // every context runs to its end. Twice, for one that was on its way to another thread meanwhile.
    for (int round = 0; round < 2; ++round) {
        for (const auto& shard : server.shards) {
            for (const auto& connection : std::vector(shard->connections.begin(), shard->connections.end()))
                connection->Close();
        }
        for (bool isRunning = true; isRunning;) {
            isRunning = false;
            for (const auto& shard : server.shards) {
                shard->io.restart();
                if (shard->io.poll() > 0) isRunning = true;
            }
        }
    }
    for (const auto& shard : server.shards) shard->connections.clear();
}

Store& Server::GetStore() { return parts->store; }

int Server::ConnectionCount() const { return parts->connectionCount; }

int Server::MostConnections() const { return parts->mostConnections; }

const ServerSent& Server::Sent() const { return parts->sent; }

const ServerWire::Tally& Server::Counted() const { return parts->tally; }
