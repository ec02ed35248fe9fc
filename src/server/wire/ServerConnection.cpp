// One game's connection: its session, its requests in the order they came, and its listeners.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/ServerParts.h"

#include "engine/core/Json.h"
#include "engine/storage/Hash.h"
#include "services/rules/WireNames.h"

#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <openssl/crypto.h>

#include <ranges>

namespace ServerWire {

namespace {

constexpr int kMaxAccountsEach = 4;

// The chat messages a write adds to a team's chat (TeamData/<team>/Msg/<number>), however its places are split
// between the request's path and its keys.
int ChatMessagesIn(const Request& request) {
    const auto count = [](const DbPath& place, const Value& value) {
        std::vector<std::string> at;
        for (DbPath up = place; up.Depth() > 0; up = up.Parent()) at.insert(at.begin(), up.Key());
        if (at.size() < 3 || at[0] != WireNames::kTeamData || at[2] != WireNames::kMessages) return 0;
        if (at.size() == 4) return value.IsNull() ? 0 : 1;
        return at.size() == 3 && value.IsMap() ? int(value.AsMap().size()) : 0;
    };
    if (request.op == Op::CommitNode) return count(request.path, request.value);
    int messages = 0;
    if (request.op == Op::UpdateChildren) {
        for (const auto& [key, value] : request.children) messages += count(request.path.Below(key), value);
    }
    return messages;
}
constexpr std::string_view kBoundAccountPrefix = "Account_";
constexpr size_t kMinCredentialBytes = 16;
// How long a write's answer waits for the notification of its own change, which its listeners hear first.
constexpr auto kOwnChangeWait = std::chrono::seconds(2);

// The most that one write to a socket gathers of what waits for it: a larger message goes alone.
constexpr size_t kGatherBytes = 64 * 1024;

// How long a game has for the TLS handshake.
constexpr auto kHandshakeTimeout = std::chrono::seconds(10);
// A session in use is renewed at most this often on one connection: each use renews it, and this is a use.
constexpr auto kRenewEvery = std::chrono::hours(1);
// What a game is told when the database failed: what failed, and where, is for the operator's log.
constexpr const char* kNoDatabase = "the server cannot reach its database, try again";

// A request whose answer is what the server read for it: a read, or a listen's first answer.
bool IsRead(Op op) {
    switch (op) {
    case Op::GetDocument:
    case Op::GetCollection:
    case Op::GetNode:
    case Op::FindByPrefix:
    case Op::GetLast:
    case Op::ListenDocument:
    case Op::ListenCollection:
    case Op::ListenNode: return true;
    default: return false;
    }
}

bool IsWrite(Op op) {
    switch (op) {
    case Op::CommitDocument:
    case Op::UpdateChildren:
    case Op::CommitNode:
    case Op::IncrementNode: return true;
    default: return false;
    }
}

// Whether a node lies in a player's record, which is bounded whole.
bool IsInPlayersRecord(const DbPath& place) {
    const std::string_view text = std::string_view(place.Text()).substr(place.Text().starts_with('/') ? 1 : 0);
    return text.substr(0, text.find('/')) == WireNames::kUserData;
}

// The largest value a node write would leave at a place shared with other players, in bytes as printed; 0 for a
// write to a player's record, and for a document, bounded by its own limit.
size_t LargestSharedValue(const Request& request) {
    if (request.op == Op::CommitNode) return IsInPlayersRecord(request.path) ? 0 : Json::Print(request.value).size();
    if (request.op != Op::UpdateChildren) return 0;
    size_t largest = 0;
    for (const auto& [key, value] : request.children) {
        if (!IsInPlayersRecord(request.path.Below(key))) largest = std::max(largest, Json::Print(value).size());
    }
    return largest;
}

std::string IndexKey(Op op, const DbPath& path) {
    const char kind = op == Op::ListenDocument ? 'D' : op == Op::ListenCollection ? 'C' : 'R';
    return kind + path.Text();
}

}

Connection::Connection(tcp::socket socket, Shard& shard, asio::ssl::context* tls, std::string address)
    : socket(std::move(socket), tls), shard(&shard), server(shard.server), wake(shard.io), writerGone(shard.io),
      address(std::move(address)), tokens(server.settings.requestBurst), writeBytes(server.settings.writeByteBurst),
      readBytes(server.settings.readByteBurst) {
    wake.expires_at(asio::steady_timer::time_point::max());
    writerGone.expires_at(asio::steady_timer::time_point::max());
}

asio::awaitable<void> Connection::Run() {
    const auto self = shared_from_this();
    try {
        co_await socket.Accept(size_t(server.settings.maxMessageBytes), kHandshakeTimeout);
    } catch (const std::exception&) {
        Close();
        co_return;
    }
    lastRefill = std::chrono::steady_clock::now();
    co_await Serve(self, std::nullopt);
}

asio::awaitable<void> Connection::Serve(std::shared_ptr<Connection> self, std::optional<std::string> pending) {
    asio::co_spawn(self->shard->io, Write(self), asio::detached);
    try {
        beast::flat_buffer buffer;
        while (self->isOpen) {
            std::string text;
            if (pending) {
                text = std::move(*std::exchange(pending, std::nullopt));
            } else {
                buffer.clear();
                co_await self->socket.Read(buffer);
                if (!self->socket.GotText()) {
                    // Only text frames are messages: a game is told so before its connection closes.
                    co_await self->socket.Close({websocket::close_code::unknown_data, "only text frames are messages"});
                    break;
                }
                if (!self->TakeRequestToken()) {
                    self->server.tally.Note(WireEvent::Flood, self->address);
                    co_await self->socket.Close({websocket::close_code::policy_error, "too many requests"});
                    break;
                }
                text = beast::buffers_to_string(buffer.data());
            }
            std::variant<Request, BadRequest> read = Messages::Read(text);
            if (Shard* home = self->HomeFor(read)) {
                // The team's thread reads on from this message.
                co_await self->MoveTo(home, std::move(text));
                co_return;
            }
            // One at a time, in the order they came: a game's writes must land in the order it made them.
            co_await Handle(self, std::move(read), text.size());
        }
    } catch (const std::exception&) {
        // A malformed frame, an oversized message or a lost peer ends this connection alone.
    }
    self->Close();
}

namespace {

// The team a place belongs to: its realtime data (TeamData/<team>/...) or its document (/TeamData/Team/0/<team>).
// A team's id is a number drawn from the teams' counter; the boards beside them belong to no team.
std::optional<std::string> TeamOf(const DbPath& path, bool isDocument) {
    std::vector<std::string_view> steps;
    for (const auto step : std::views::split(std::string_view(path.Text()), '/')) {
        if (!step.empty()) steps.emplace_back(step.begin(), step.end());
    }
    if (steps.size() < 2 || steps[0] != WireNames::kTeamData) return std::nullopt;
    if (isDocument && (steps.size() != 4 || steps[1] != WireNames::kTeams || steps[2] != WireNames::kTeamsFolder))
        return std::nullopt;
    const std::string_view team = isDocument ? steps[3] : steps[1];
    if (!std::ranges::all_of(team, [](char each) { return each >= '0' && each <= '9'; })) return std::nullopt;
    return std::string(team);
}

}

Shard* Connection::HomeFor(const std::variant<Request, BadRequest>& read) {
    if (isHome || !session) return nullptr;
    const Request* request = std::get_if<Request>(&read);
    if (!request || (request->op != Op::ListenNode && request->op != Op::ListenDocument)) return nullptr;
    const std::optional<std::string> team = TeamOf(request->path, request->op == Op::ListenDocument);
    if (!team) return nullptr;
    isHome = true;
    Shard* home = server.ShardOfTeam(*team);
    return home != shard && socket.MayMove() && !ending ? home : nullptr;
}

asio::awaitable<void> Connection::MoveTo(Shard* home, std::string pending) {
    const auto self = shared_from_this();
    isMoving = true;
    wake.cancel();
    while (isWriting) {
        beast::error_code woken;
        co_await writerGone.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    }
    if (!isOpen) co_return;
    // Heard afresh there: each listener is sent its place's answer as that thread has it.
    for (auto& [sub, listener] : listeners) {
        shard->Detach(listener.key, {this, sub});
        listener.delivered = 0;
    }
    shard->connections.erase(self);
    try {
        socket.MoveTo(home->io);
    } catch (const std::exception&) {
        shard->connections.insert(self);
        Close();
        co_return;
    }
    shard = home;
    ++server.sent.moved;
    asio::post(home->io, [self, pending = std::move(pending)]() mutable { self->Arrive(std::move(pending)); });
}

void Connection::Arrive(std::string pending) {
    wake = asio::steady_timer(shard->io, asio::steady_timer::time_point::max());
    writerGone = asio::steady_timer(shard->io, asio::steady_timer::time_point::max());
    isMoving = false;
    shard->connections.insert(shared_from_this());
    if (server.stopping) return Close();
    for (const auto& [sub, listener] : listeners) shard->Attach(listener, {this, sub});
    asio::co_spawn(shard->io, Serve(shared_from_this(), std::move(pending)), asio::detached);
}

void Connection::EndFrom(Shard* from, websocket::close_reason why) {
    if (shard == from) return End(std::move(why));
    asio::post(shard->io, [self = shared_from_this(), why = std::move(why)]() mutable { self->End(std::move(why)); });
}

void Connection::Close() {
    if (!std::exchange(isOpen, false)) return;
    for (const auto& [sub, listener] : listeners) shard->Detach(listener.key, {this, sub});
    listeners.clear();
    wake.cancel();
    socket.Shut();
    outbox.Clear();
    shard->connections.erase(shared_from_this());
    --server.connectionCount;
    server.addresses.Leave(address);
    server.tally.Note(WireEvent::Closed, address);
}

void Connection::Check(std::chrono::steady_clock::time_point now) {
    if (!isOpen) return;
    if (sendingSince && now - *sendingSince > std::chrono::seconds(server.settings.sendTimeout)) {
        server.tally.Note(WireEvent::NotReading,
                          Format("{0}, nothing sent for {1} s", address, server.settings.sendTimeout));
        return Close();
    }
    if (!session && !isAskingForSession && now - opened > std::chrono::seconds(server.settings.signInTimeout)) {
        server.tally.Note(WireEvent::NoSessionInTime, address);
        Close();
    }
}

Listener* Connection::Find(int64_t sub) {
    const auto found = listeners.find(sub);
    return found == listeners.end() ? nullptr : &found->second;
}

void Connection::Deliver(int64_t sub, uint64_t version, const Printed& answer) {
    Listener* listener = Find(sub);
    if (!listener || version <= listener->delivered) return;
    listener->delivered = version;
    if (const int64_t id = std::exchange(listener->firstAnswer, 0)) {
        Charge(answer->size());
        return Send(Messages::PrintedAnswer(id, *answer));
    }
    SendEvent(*listener, sub, answer);
}

void Connection::Refuse(int64_t sub, const std::string& why) {
    Listener* listener = Find(sub);
    if (!listener) return;
    const int64_t id = listener->firstAnswer;
    Send(id ? Messages::Error(id, why, true) : Messages::ListenerError(sub, why, true));
    Stop(sub);
}

bool Connection::TakeRequestToken() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastRefill).count();
    lastRefill = now;
    tokens = std::min<double>(server.settings.requestBurst, tokens + seconds * server.settings.requestsPerSecond);
    if (tokens < 1) return false;
    tokens -= 1;
    return true;
}

void Connection::RefillReadBytes() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastReadRefill).count();
    lastReadRefill = now;
    readBytes =
        std::min<double>(server.settings.readByteBurst, readBytes + seconds * server.settings.readBytesPerSecond);
}

bool Connection::MayRead() {
    RefillReadBytes();
    return readBytes > 0;
}

void Connection::Charge(size_t bytes) {
    RefillReadBytes();
    readBytes -= double(bytes);
}

bool Connection::TakeWriteBytes(size_t bytes) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastWriteRefill).count();
    lastWriteRefill = now;
    writeBytes =
        std::min<double>(server.settings.writeByteBurst, writeBytes + seconds * server.settings.writeBytesPerSecond);
    if (writeBytes < double(bytes)) return false;
    writeBytes -= double(bytes);
    return true;
}

// A game that reads nothing has its answers and its listeners' news wait here: past what a connection may have
// waiting, it is closed.
void Connection::Send(std::string text) {
    if (!isOpen) return;
    if (!outbox.IsEmpty() && outbox.Bytes() + text.size() > size_t(server.settings.maxQueuedBytes)) {
        server.tally.Note(WireEvent::NotReading, Format("{0}, {1:N0} bytes waiting", address, outbox.Bytes()));
        return Close();
    }
    outbox.Add(std::move(text));
    wake.cancel_one();
}

void Connection::SendEvent(Listener& listener, int64_t sub, const Printed& answer) {
    if (!isOpen) return;
    const bool wasEmpty = outbox.IsEmpty();
    const int64_t replaced = outbox.Replaced();
    outbox.AddEvent(sub, listener.sequence, answer);
    server.sent.replaced += outbox.Replaced() - replaced;
    if (!wasEmpty && outbox.Bytes() > size_t(server.settings.maxQueuedBytes)) {
        server.tally.Note(WireEvent::NotReading, Format("{0}, {1:N0} bytes waiting", address, outbox.Bytes()));
        return Close();
    }
    // The writer, waiting for news, starts the news's wait; news that comes during it goes with it.
    if (wasEmpty) wake.cancel_one();
}

void Connection::End(websocket::close_reason why) {
    if (!isOpen || ending) return;
    ending = std::move(why);
    wake.cancel_one();
}

asio::awaitable<void> Connection::Write(std::shared_ptr<Connection> self) {
    self->isWriting = true;
    try {
        while (self->isOpen && !self->isMoving) {
            if (self->outbox.IsEmpty() && self->ending) {
                // Sent from here, where nothing else is being written: a close frame may not go out beside a message.
                self->sendingSince = std::chrono::steady_clock::now();
                co_await self->socket.Close(*self->ending);
                break;
            }
            if (self->outbox.IsEmpty()) {
                beast::error_code woken;
                co_await self->wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
                continue;
            }
            // News alone waits a moment for more, so that a game that hears a busy team's news is sent it in a few
            // writes, not one for each change; an answer, or the connection's end, takes it along at once.
            const auto due = self->outbox.WaitingSince() + std::chrono::milliseconds(self->server.settings.newsWait);
            if (!self->outbox.HasAnswer() && !self->ending && std::chrono::steady_clock::now() < due) {
                self->wake.expires_at(due);
                beast::error_code woken;
                co_await self->wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
                self->wake.expires_at(asio::steady_timer::time_point::max());
                continue;
            }
            // Everything waiting goes in one write, up to its bound.
            const std::vector<Outgoing> texts = self->outbox.Take(kGatherBytes);
            self->sendingSince = std::chrono::steady_clock::now();
            co_await self->socket.Write(std::span<const Outgoing>(texts));
            self->sendingSince.reset();
            self->server.sent.messages += long(texts.size());
            ++self->server.sent.writes;
        }
    } catch (const std::exception&) {
    }
    self->isWriting = false;
    self->writerGone.cancel();
    // A connection on its way to another thread is written to from there.
    if (self->isMoving && self->isOpen) co_return;
    self->Close();
}

asio::awaitable<void> Connection::Handle(std::shared_ptr<Connection> self, std::variant<Request, BadRequest> read,
                                         size_t size) {
    if (const BadRequest* bad = std::get_if<BadRequest>(&read)) {
        self->Send(Messages::Error(bad->id, bad->error, false));
        co_return;
    }
    const Request& request = std::get<Request>(read);
    try {
        if (request.op == Op::Session) {
            self->isAskingForSession = true;
            try {
                co_await self->StartSession(request);
            } catch (...) {
                self->isAskingForSession = false;
                throw;
            }
            self->isAskingForSession = false;
            co_return;
        }
        if (IsWrite(request.op) && !self->TakeWriteBytes(size)) {
            self->server.tally.Note(WireEvent::WriteLimit, self->address);
            self->Send(Messages::Error(request.id, "writing too fast: wait a moment and try again", false));
            co_return;
        }
        if (IsRead(request.op) && !self->MayRead()) {
            self->server.tally.Note(WireEvent::ReadLimit, self->address);
            self->Send(Messages::Error(request.id, "reading too fast: wait a moment and try again", false));
            co_return;
        }
        co_await self->Authenticate(request.token);
        if (self->checks.refusesWholeRoots) Handler::RefuseWholeRoots(request);
        // An account chats so fast and no faster, however many connections and servers it posts through: one
        // account's flood would push everyone's messages out of the chat's newest.
        if (const int messages = ChatMessagesIn(request); messages > 0 && self->server.settings.chatPerMinute > 0) {
            const bool allowed = co_await OnPool(&self->server.pool,
                                                 [store = &self->server.store, key = "chat/" + self->session->account,
                                                  messages, perSecond = self->server.settings.chatPerMinute / 60.0,
                                                  most = double(self->server.settings.chatBurst)] {
                                                     return store->Take(key, messages, perSecond, most);
                                                 });
            if (!allowed) {
                self->server.tally.Note(WireEvent::WriteLimit, self->address);
                self->Send(Messages::Error(request.id, "chatting too fast: wait a moment and try again", false));
                co_return;
            }
        }
        // Only a request as large as the bound can carry a value past it.
        if (const size_t most = size_t(self->server.settings.maxSharedValueBytes);
            size > most && LargestSharedValue(request) > most) {
            self->server.tally.Note(WireEvent::TooLarge, Format("{0} to {1} from {2}", Wire::OpName(request.op),
                                                                request.path.Text(), self->address));
            self->Send(Messages::Error(
                request.id, Format("a value shared with other players may hold at most {0} bytes", most), true));
            co_return;
        }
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
        if (request.op != Op::Session)
            self->server.tally.Note(WireEvent::Refused,
                                    Format("{0} {1} by {2} from {3}: {4}", Wire::OpName(request.op),
                                           request.path.Text(), self->session ? self->session->account : "no session",
                                           self->address, refusal.what()));
        self->Send(Messages::Error(request.id, refusal.what(), true));
    } catch (const PostgresError& error) {
        if (error.state == kRecordTooLarge || error.state == kRankRowTooLarge) {
            self->server.tally.Note(WireEvent::TooLarge, self->address);
            const bool isRecord = error.state == kRecordTooLarge;
            self->Send(Messages::Error(
                request.id,
                Format("a player's {0} may hold at most {1} bytes", isRecord ? "record" : "rank row",
                       isRecord ? self->server.settings.maxRecordBytes : self->server.settings.maxRankRowBytes),
                true));
        } else {
            self->server.store.NoteIfLost(error);
            self->server.tally.Note(WireEvent::DatabaseError, Format("{0} for {1} from {2}", error.what(),
                                                                     Wire::OpName(request.op), self->address));
            self->Send(Messages::Error(request.id, kNoDatabase, false));
        }
    } catch (const std::exception& error) {
        self->Send(Messages::Error(request.id, error.what(), false));
    }
}

asio::awaitable<void> Connection::StartSession(Request request) {
    if (request.credential.size() < kMinCredentialBytes) throw RuleRefusal("the credential is too short");
    if (request.account.empty() || !DbPath().Child(request.account).IsValid())
        throw RuleRefusal("a session needs an account");
    const std::string token = RandomHex(32);
    const SessionRecord record{request.account, Sha256(request.credential)};
    // Past its address's new accounts, a claim may only use an account its install holds.
    const bool mayMakeAccount = server.addresses.MayMakeAccount(address);
    // With the writes: many sessions share one commit when ten thousand games sign in at once.
    const StoreWritten claimed = co_await Written(server.store,
                                                  {.kind = StoreWrite::Kind::Session,
                                                   .account = record.account,
                                                   .install = record.install,
                                                   .tokenHash = Sha256(token),
                                                   .mayMakeAccount = mayMakeAccount},
                                                  asio::use_awaitable);
    if (claimed.madeAccount) server.addresses.MadeAccount(address);
    if (!claimed.held) {
        server.tally.Note(WireEvent::SessionRefused, Format("{0} for {1}", address, record.account));
        if (!mayMakeAccount) {
            server.tally.Note(WireEvent::AccountLimit, address);
            throw RuleRefusal("too many new accounts from this address: try again later");
        }
        throw RuleRefusal("this install may not use that account");
    }
    SetSession(record, Sha256(token), token);
    server.tally.Note(WireEvent::SessionStarted, Format("{0} for {1}", address, record.account));
    Send(Messages::Answer(request.id, ValueMap{{"token", token}}));
}

asio::awaitable<void> Connection::Authenticate(std::string token) {
    // Every request names the session's token, and a token is good only on the connection whose session it names,
    // the one that session was started on: another's token, however live, is no way to act in their name, and a
    // connection with no session has none to name. It is known by comparing, in constant time.
    const bool isKnown = session && token.size() == sessionToken.size() &&
                         CRYPTO_memcmp(token.data(), sessionToken.data(), token.size()) == 0;
    if (!session) throw RuleRefusal("sign in first");
    if (!isKnown) throw RuleRefusal("a token is good only on the connection its session began on");
    // A session in use does not end: the connection that holds it renews it now and then.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRenewed > kRenewEvery) {
        lastRenewed = now;
        server.pool.Post([store = &server.store, hash = tokenHash, self = weak_from_this(), from = shard] {
            try {
                if (store->FindSession(hash)) return;
                asio::post(from->io, [self, from] {
                    if (const auto connection = self.lock()) connection->EndFrom(from, SessionEnded());
                });
            } catch (const std::exception&) {
            }
        });
    }
    co_return;
}

void Connection::SetSession(const SessionRecord& record, const std::string& hash, const std::string& token) {
    session = record;
    tokenHash = hash;
    sessionToken = token;
    checks = server.checks ? server.checks(*session, server.store) : SessionChecks{};
}

asio::awaitable<void> Connection::SignIn(Request request) {
    const std::string prefix = Format("{0}{1}_", kBoundAccountPrefix, request.provider);
    const Value answer = co_await OnPool(
        &server.pool,
        [store = &server.store, addresses = &server.addresses, tally = &server.tally, address = address,
         install = session->install, playing = session->account, prefix, request]() -> Value {
            const std::vector<std::string> accounts = store->AccountsOf(install, prefix);
            ValueList users;
            for (const std::string& account : accounts) users.push_back(account.substr(prefix.size()));
            if (request.op == Op::Accounts) return ValueMap{{"users", users}};
            if (request.user.empty()) {
                if (std::ssize(accounts) >= kMaxAccountsEach)
                    throw std::runtime_error("there is no room for another account");
                if (!addresses->MayMakeAccount(address)) {
                    tally->Note(WireEvent::AccountLimit, address);
                    throw std::runtime_error("too many new accounts from this address: try again later");
                }
                const std::string user = RandomHex(8);
                store->Grant(prefix + user, install);
                // The game puts the save it plays under the new account: its figures go on from where they stood.
                store->CarryFigures(playing, prefix + user);
                addresses->MadeAccount(address);
                return ValueMap{{"user", user}};
            }
            if (std::ranges::find(users, Value(request.user)) == users.end())
                throw std::runtime_error("there is no such account");
            return ValueMap{{"user", request.user}};
        });
    Send(Messages::Answer(request.id, answer));
}

asio::awaitable<void> Connection::Saves(Request request) {
    const std::vector<std::string> accounts = co_await OnPool(
        &server.pool, [store = &server.store, install = session->install] { return store->SavesOf(install); });
    ValueList listed;
    for (const std::string& account : accounts) listed.push_back(account);
    Send(Messages::Answer(request.id, ValueMap{{"accounts", listed}}));
}

std::vector<int64_t> Connection::ListenersTouchedBy(const Request& request) const {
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

bool Connection::Wrote(const Request& request, const Value& answer) {
    switch (request.op) {
    case Op::CommitDocument:
        return request.write.kind != DocumentWrite::Kind::Nothing && answer.Member("held") == Value(true);
    case Op::CommitNode: return answer.Member("held") == Value(true);
    case Op::UpdateChildren: return !request.children.empty();
    case Op::IncrementNode: return true;
    default: return false;
    }
}

asio::awaitable<void> Connection::Perform(Request request) {
    // Only a write that one of this connection's own listeners follows waits for its notification.
    const std::vector<int64_t> touched = ListenersTouchedBy(request);
    const bool isFollowed = !touched.empty();
    std::string tag;
    std::shared_ptr<asio::steady_timer> heard;
    if (isFollowed) {
        tag = Format("{0}-{1}", shard->tagPrefix, ++shard->lastTag);
        heard = std::make_shared<asio::steady_timer>(shard->io, kOwnChangeWait);
        shard->awaited[tag] = heard;
    }
    Value answer;
    try {
        if (std::optional<StoreWrite> write = Handler::WriteOf(Checks(), request, tag)) {
            const StoreWritten written = co_await Written(server.store, std::move(*write), asio::use_awaitable);
            if (Handler::AnswerReads(request, written)) {
                answer = co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), request, written] {
                    return Handler::Answer(*store, checks, request, written);
                });
            } else {
                answer = Handler::Answer(server.store, Checks(), request, written);
            }
        } else {
            // What the read cost the server is what it read, which may be far more than its answer (a search reads
            // the whole index and answers fifty entries).
            size_t read = 0;
            std::tie(answer, read) =
                co_await OnPool(&server.pool, [store = &server.store, checks = Checks(), request, tag] {
                    Store::TakeBytesRead();
                    Value performed = Handler::Perform(*store, checks, request, tag);
                    return std::pair{std::move(performed), Store::TakeBytesRead()};
                });
            if (IsRead(request.op)) Charge(read);
        }
    } catch (...) {
        if (isFollowed) shard->awaited.erase(tag);
        throw;
    }
    if (isFollowed && Wrote(request, answer) && shard->awaited.contains(tag)) {
        beast::error_code ignored;
        co_await heard->async_wait(asio::redirect_error(asio::use_awaitable, ignored));
    }
    if (isFollowed) shard->awaited.erase(tag);
    if (isFollowed) co_await HearOwnChange(touched);
    Send(Messages::Answer(request.id, answer));
}

asio::awaitable<void> Connection::HearOwnChange(std::vector<int64_t> subs) {
    std::vector<std::pair<int64_t, Watched*>> behind;
    for (const int64_t sub : subs) {
        const Listener* listener = Find(sub);
        if (!listener || listener->firstAnswer) continue;
        const auto place = shard->watched.find(listener->key);
        if (place == shard->watched.end() || !place->second.isReady) continue;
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
        const bool isCurrent = shard->heardUpTo >= place->readAt;
        if (!checks.read || (isCurrent && shard->JudgedHere(each.path, each.op != Op::ListenNode, checks)))
            Deliver(each.sub, each.version, each.answer);
        else
            due.push_back(std::move(each));
    }
    if (due.empty()) co_return;
    std::vector<ReadToJudge> reads;
    for (const Due& each : due) reads.push_back({each.path, each.op != Op::ListenNode, checks});
    const std::vector<std::string> refusals = co_await shard->JudgeOnPool(std::move(reads));
    for (size_t index = 0; index < due.size(); ++index) {
        if (refusals[index].empty())
            Deliver(due[index].sub, due[index].version, due[index].answer);
        else
            Refuse(due[index].sub, refusals[index]);
    }
}

asio::awaitable<void> Connection::Listen(Request request) {
    if (std::ssize(listeners) >= server.settings.listenersPerSession) throw std::runtime_error("too many listeners");
    if (listeners.contains(request.sub)) throw std::runtime_error("that listener is in use");
    // Taken at once, so that a second listen under the same id is refused while this one is checked.
    listeners[request.sub] = {
        .op = request.op, .path = request.path, .key = IndexKey(request.op, request.path), .firstAnswer = request.id};
    try {
        co_await shard->JudgeListen({request.path, request.op != Op::ListenNode, Checks()});
    } catch (...) {
        listeners.erase(request.sub);
        throw;
    }
    Listener* listener = Find(request.sub);
    if (!listener || !isOpen) co_return;
    shard->Attach(*listener, {this, request.sub});
}

void Connection::Stop(int64_t sub) {
    const auto found = listeners.find(sub);
    if (found == listeners.end()) return;
    shard->Detach(found->second.key, {this, sub});
    listeners.erase(found);
}

}
