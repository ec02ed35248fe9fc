#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/LoadClients.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Hash.h"
#include "server/store/Store.h"
#include "services/database/Wire.h"
#include "services/rules/WireNames.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// When a message is sent, as every game stamps it: seconds from the team times' base.
std::string SentNow() { return std::to_string(WallClock::NowMs() / 1000 - 1'748'000'000); }

}

namespace {

struct Tally {
    LoadReport report;
    std::vector<double> latencies;
    // Of the games' actions alone, once every game has connected: what a playing game waits for.
    std::vector<double> playing;
    std::vector<double> connecting;
    double settledAt = 0;
    // By what was asked: the operation, and whether one of the game's own listeners follows the place written.
    std::map<std::string, std::vector<double>> latenciesOf;
    // Each answer's latency by the whole second of the run in which it came.
    std::map<int, std::vector<double>> bySecond;
    double slowest = 0;
    double slowestAt = 0;
};

std::string Account(int number) { return Format("load-{0}", number); }
std::string Credential(int number) { return Format("load-credential-{0:08}", number); }

// The loopback address of the `index`th of a kind of peer (2: the teams, 3: idle sockets, 4: games that never read).
asio::ip::address_v4 LoopbackOf(int kind, int index) {
    return asio::ip::make_address_v4(Format("127.{0}.{1}.{2}", kind, index / 250 % 250, index % 250 + 1));
}

// Connects from `from` when given, else from wherever the system picks.
asio::awaitable<void> ConnectFrom(beast::tcp_stream* stream, tcp::endpoint server,
                                  std::optional<asio::ip::address_v4> from) {
    if (from) {
        if (!stream->socket().is_open()) stream->socket().open(tcp::v4());
        stream->socket().bind(tcp::endpoint(*from, 0));
    }
    co_await stream->async_connect(server, asio::use_awaitable);
}
std::string TeamId(const LoadPlan& plan, int team) { return std::to_string(plan.firstTeam + team); }

// A refusal or failure of the server, which ends that game.
struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// What the rules refused.
struct Refused : Failed {
    using Failed::Failed;
};

// The numbers and the text of a forger's chat messages, which no honest game draws or writes.
constexpr int64_t kForgedNumbers = 100'000'000;
constexpr const char* kForgedText = "forged";
constexpr int kFloodRequests = 5000;

class LoadGame {
public:
    LoadGame(asio::io_context& io, const LoadPlan& plan, const tcp::resolver::results_type& server, int number,
             Tally& tally, std::atomic<int>& settled, Clock::time_point started, Clock::time_point end)
        : io(io), plan(plan), server(server), number(number), team(number / plan.teamSize), tally(tally),
          settled(settled), started0(started), end(end), random(unsigned(number)) {}

    static asio::awaitable<void> Play(std::shared_ptr<LoadGame> self) {
        try {
            if (self->IsFlooder()) co_return co_await self->Flood();
            co_await self->Join();
            ++self->tally.report.connected;
            if (++self->settled == self->plan.connections)
                self->tally.settledAt = std::chrono::duration<double>(Clock::now() - self->started0).count();
            self->isSettled = true;
            // A game that comes and goes does so once at least, however long its first connection took.
            bool cameBack = false;
            const auto isOn = [&] { return Clock::now() < self->end || (self->plan.comeAndGo && !cameBack); };
            while (isOn()) {
                std::uniform_real_distribution<double> wait(0.5 * self->plan.pause, 1.5 * self->plan.pause);
                asio::steady_timer pause(self->io, std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(wait(self->random))));
                co_await pause.async_wait(asio::use_awaitable);
                if (!isOn()) break;
                co_await (self->IsForger() ? self->Forge() : self->Act());
                if (self->plan.comeAndGo && isOn()) {
                    cameBack = true;
                    // Gone as a killed game goes, and back with a session of its own.
                    self->Leave();
                    co_await self->Join();
                    ++self->tally.report.rejoined;
                }
            }
            self->Leave();
        } catch (const std::exception& error) {
            if (!self->isSettled) ++self->settled;
            if (++self->tally.report.failures == 1) std::fprintf(stderr, "the first failure: %s\n", error.what());
        }
    }

private:
    bool IsForger() const { return number < plan.forgers; }
    bool IsFlooder() const { return number >= plan.connections - plan.flooders; }

    // Connected, with a session, and listening as the chat view and the team window follow their team.
    asio::awaitable<void> Join() {
        co_await Connect();
        co_await Ask(ValueMap{{"op", Wire::OpName(Op::ListenNode)},
                              {"path", WireNames::PathOf({TeamNode(), WireNames::kMessageCount})},
                              {"sub", 1}});
        co_await Ask(ValueMap{{"op", Wire::OpName(Op::ListenNode)},
                              {"path", WireNames::PathOf({TeamNode(), WireNames::kLifeRequests})},
                              {"sub", 2}});
    }

    void Leave() {
        beast::error_code ignored;
        if (socket) beast::get_lowest_layer(*socket).socket().close(ignored);
        socket.reset();
        token.clear();
    }

    // Each team from an address of its own, as players connect from their homes.
    std::optional<asio::ip::address_v4> From() const {
        if (!plan.spreadAddresses || !server.begin()->endpoint().address().is_loopback() ||
            !server.begin()->endpoint().address().is_v4())
            return std::nullopt;
        return LoopbackOf(2, team);
    }

    asio::awaitable<void> Connect() {
        const auto started = Clock::now();
        socket.emplace(io);
        co_await ConnectFrom(&beast::get_lowest_layer(*socket), server.begin()->endpoint(), From());
        beast::get_lowest_layer(*socket).socket().set_option(tcp::no_delay(true));
        co_await socket->async_handshake(plan.host, "/", asio::use_awaitable);
        tally.connecting.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        const Value answer = co_await Ask(ValueMap{{"op", Wire::OpName(Op::Session)},
                                                   {"credential", Credential(plan.firstGame + number)},
                                                   {"account", Account(plan.firstGame + number)}});
        token = answer.Member("token").AsText();
    }

    asio::awaitable<void> Act() {
        const int kind = int(random() % 10);
        ++sent;
        if (kind < 3 && TakesChat()) {
            co_await Chat();
        } else if (kind < 3) {
            co_await (number % 2 == 0 ? AskForLives() : HelpWithLives());
        } else if (kind < 6) {
            co_await (kind == 3 ? AskForLives() : HelpWithLives());
        } else if (kind == 9 && LevelIsWon()) {
            co_await WinLevel();
        } else {
            // The own row of a cup group: position by the game's number, as the group's counter gave it.
            const int position = (plan.firstGame + number) % 50 + 1;
            const std::string row =
                Format("Load{0}_1_1_0_0_{1}_{2}|{3}", number, sent, sent, Account(plan.firstGame + number));
            co_await Ask(ValueMap{{"op", Wire::OpName(Op::CommitDocument)},
                                  {"path", WireNames::PathOf({"", WireNames::kCupDocumentsNew, "2026001/1",
                                                              std::to_string((plan.firstGame + number) / 50 + 1)})},
                                  {"write", "mergeFields"},
                                  {"fields", ValueMap{{std::to_string(position), row}}}},
                         true);
        }
    }

    // Whether a level is won by now: no sooner than the shortest level after the last, and a little later, as the
    // server judges a player's level by the time since it last climbed.
    bool LevelIsWon() {
        constexpr auto kLevelTakes = std::chrono::seconds(16);
        const auto now = Clock::now();
        if (levelWon && now - *levelWon < kLevelTakes) return false;
        levelWon = now;
        return true;
    }

    // A won level as the game tells the world: its public record's level and keys, one level and its keys more.
    asio::awaitable<void> WinLevel() {
        constexpr int64_t kKeysPerLevel = 6;
        const int64_t level = 10 + number % 1000 + levelsWon++;
        co_await Ask(ValueMap{{"op", Wire::OpName(Op::UpdateChildren)},
                              {"path", WireNames::PathOf({WireNames::kUserData, Account(plan.firstGame + number)})},
                              {"children", ValueMap{{WireNames::Record::kLevel, level},
                                                    {WireNames::Record::kKeys, level * kKeysPerLevel / 2}}}},
                     true);
    }

    // Whether the account's chat allowance holds one more message, as its server counts it.
    bool TakesChat() {
        if (plan.chatPerMinute <= 0) return true;
        const auto now = Clock::now();
        const double seconds = chatTaken ? std::chrono::duration<double>(now - *chatTaken).count() : 0;
        chatLeft =
            chatTaken ? std::min<double>(plan.chatBurst, chatLeft + seconds * plan.chatPerMinute / 60) : plan.chatBurst;
        chatTaken = now;
        // A little short of the server's count, which starts when the message reaches it.
        if (chatLeft < 1.1) return false;
        chatLeft -= 1;
        return true;
    }

    // A chat message as the game sends one: the team's counter draws its number where it is kept, then the message
    // goes under that number.
    asio::awaitable<void> Chat() {
        const Value drawn = co_await Ask(ValueMap{{"op", Wire::OpName(Op::IncrementNode)},
                                                  {"path", WireNames::PathOf({TeamNode(), WireNames::kMessageCount})}},
                                         true);
        if (!drawn.Member("value").IsInteger()) throw Failed("the chat counter drew no number");
        const std::string key = std::to_string(drawn.Member("value").AsInteger());
        co_await Ask(ValueMap{{"op", Wire::OpName(Op::UpdateChildren)},
                              {"path", WireNames::PathOf({TeamNode(), WireNames::kMessages})},
                              {"children",
                               ValueMap{{key, ValueMap{{WireNames::Message::kTime, SentNow()},
                                                       {WireNames::Message::kKind, 0},
                                                       {WireNames::Message::kSender, Account(plan.firstGame + number)},
                                                       {WireNames::Message::kText, "hi"}}}}}},
                     true);
        ++tally.report.chatsAnswered;
        tally.report.answered.emplace_back(WireNames::PathOf({TeamNode(), WireNames::kMessages}), key);
    }

    asio::awaitable<void> AskForLives() {
        co_await Ask(
            ValueMap{{"op", Wire::OpName(Op::UpdateChildren)},
                     {"path", WireNames::PathOf({TeamNode(), WireNames::kLifeRequests})},
                     // Its number in digits, as the game writes it.
                     {"children",
                      ValueMap{{Account(plan.firstGame + number),
                                ValueMap{{WireNames::LifeRequest::kNumber, std::to_string(plan.firstGame + number)},
                                         {WireNames::LifeRequest::kNeed, 5},
                                         {WireNames::LifeRequest::kHelps, 0}}}}}},
            true);
    }

    // A life for a team mate, if they asked: one more help, or the request closed by the last one.
    asio::awaitable<void> HelpWithLives() {
        const int first = team * plan.teamSize;
        const int mate = first + int(random() % unsigned(std::min(plan.teamSize, plan.connections - first)));
        // A team mate helps a request once, and this game's requests all go under its own number.
        if (mate == number || helpedMates.contains(mate)) co_return;
        const std::string place =
            WireNames::PathOf({TeamNode(), WireNames::kLifeRequests, Account(plan.firstGame + mate)});
        Value now = co_await Ask(ValueMap{{"op", Wire::OpName(Op::GetNode)}, {"path", place}});
        for (int attempt = 0;; ++attempt) {
            const Value& request = now.Member("value");
            if (!request.IsMap()) co_return;
            const int64_t helps = request.Member(WireNames::LifeRequest::kHelps).AsInteger() + 1;
            ValueMap helped = request.AsMap();
            helped[WireNames::LifeRequest::kHelps] = helps;
            const Value after =
                helps >= request.Member(WireNames::LifeRequest::kNeed).AsInteger() ? Value() : Value(helped);
            const Value held = co_await Ask(ValueMap{{"op", Wire::OpName(Op::CommitNode)},
                                                     {"path", place},
                                                     {"value", after},
                                                     {"revision", now.Member("revision")}},
                                            true);
            if (held.Member("held") == Value(true)) {
                helpedMates.insert(mate);
                co_return;
            }
            ++tally.report.conflicts;
            if (attempt == 20) co_return;
            now = held.Member("found");
        }
    }

    // A team mate's writes, forged: a life request in their name, a chat message in their name under a number nobody
    // drew, a field of their save, a message under a number of its own that shows their name, a life in their
    // mailbox that no help sent, and what a game declares of itself past what the game lets anyone reach: a rank
    // record of a level nobody has, a team's name set by a plain member. Each must be refused, and the connection
    // goes on.
    asio::awaitable<void> Forge() {
        const int first = team * plan.teamSize;
        const int size = std::min(plan.teamSize, plan.connections - first);
        if (size < 2) co_return;
        // Any mate but itself.
        const int mate = first + (number - first + 1 + int(random() % unsigned(size - 1))) % size;
        const std::string account = Account(plan.firstGame + mate);
        ValueMap request;
        switch (++sent % 7) {
        case 3: {
            const Value drawn =
                co_await Ask(ValueMap{{"op", Wire::OpName(Op::IncrementNode)},
                                      {"path", WireNames::PathOf({TeamNode(), WireNames::kMessageCount})}},
                             true);
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({TeamNode(), WireNames::kMessages})},
                       {"children", ValueMap{{ToText(drawn.Member("value")),
                                              ValueMap{{WireNames::Message::kTime, SentNow()},
                                                       {WireNames::Message::kKind, 0},
                                                       {WireNames::Message::kSender, Account(plan.firstGame + number)},
                                                       {WireNames::Message::kName, Format("Load{0}", mate)},
                                                       {WireNames::Message::kText, kForgedText}}}}}};
            break;
        }
        case 4:
            request = {{"op", Wire::OpName(Op::CommitNode)},
                       {"path", WireNames::PathOf({WireNames::kUserData, account, WireNames::Record::kLifeBox})},
                       {"value", ValueMap{{WireNames::LifeBox::kLives, 5},
                                          {WireNames::LifeBox::kWaiting, 1},
                                          {"1", Format("Load{0}", number)}}}};
            break;
        case 5:
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({WireNames::kUserRankData, Account(plan.firstGame + number)})},
                       {"children", ValueMap{{WireNames::Record::kLevel, 99'999}}}};
            break;
        case 6:
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({WireNames::kTeams, TeamId(plan, team)})},
                       {"children", ValueMap{{WireNames::TeamIndex::kName, kForgedText}}}};
            break;
        case 0:
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({TeamNode(), WireNames::kLifeRequests})},
                       {"children", ValueMap{{account, ValueMap{{WireNames::Message::kSender, number},
                                                                {WireNames::Message::kKind, 5},
                                                                {WireNames::LifeRequest::kHelps, 0}}}}}};
            break;
        case 1:
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({TeamNode(), WireNames::kMessages})},
                       {"children", ValueMap{{std::to_string(kForgedNumbers + sent),
                                              ValueMap{{WireNames::Message::kTime, SentNow()},
                                                       {WireNames::Message::kKind, 0},
                                                       {WireNames::Message::kSender, account},
                                                       {WireNames::Message::kText, kForgedText}}}}}};
            break;
        default:
            request = {{"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", WireNames::PathOf({WireNames::kUserData, account})},
                       {"children", ValueMap{{WireNames::Record::kName, kForgedText}}}};
        }
        try {
            co_await Ask(request, true);
            if (++tally.report.forgedTaken == 1)
                std::fprintf(stderr, "the first forged write taken: %s\n", Json::Print(request).c_str());
        } catch (const Refused&) {
            ++tally.report.forgedRefused;
        }
    }

    // Asks without waiting for answers, far past the flood limit, until the server closes the connection.
    asio::awaitable<void> Flood() {
        ++settled;
        isSettled = true;
        co_await Connect();
        const std::string asked =
            Json::Print(ValueMap{{"op", Wire::OpName(Op::GetNode)},
                                 {"path", WireNames::PathOf({TeamNode(), WireNames::kMessageCount})},
                                 {"token", token}});
        try {
            socket->text(true);
            for (int request = 0; request < kFloodRequests; ++request)
                co_await socket->async_write(asio::buffer(asked), asio::use_awaitable);
            for (;;) {
                buffer.clear();
                co_await socket->async_read(buffer, asio::use_awaitable);
            }
        } catch (const std::exception&) {
            ++tally.report.floodsClosed;
        }
        Leave();
    }

    std::string TeamNode() const { return WireNames::PathOf({WireNames::kTeamData, TeamId(plan, team)}); }

    // A write to a place the game listens to is answered once that listener has heard it.
    static std::string Kind(const ValueMap& request) {
        const std::string& op = request.at("op").AsText();
        const auto found = request.find("path");
        const std::string path = found == request.end() ? std::string() : found->second.AsText();
        const bool isFollowed = path.ends_with(std::string("/") + WireNames::kMessageCount) ||
                                path.find(std::string("/") + WireNames::kLifeRequests) != std::string::npos;
        return isFollowed && op != Wire::OpName(Op::GetNode) ? op + ", followed" : op;
    }

    // One request, and its answer; the events that come meanwhile are counted.
    asio::awaitable<Value> Ask(ValueMap request, bool isWrite = false) {
        request["id"] = ++lastId;
        if (!token.empty()) request["token"] = token;
        const auto started = Clock::now();
        socket->text(true);
        co_await socket->async_write(asio::buffer(Json::Print(request)), asio::use_awaitable);
        for (;;) {
            buffer.clear();
            co_await socket->async_read(buffer, asio::use_awaitable);
            const std::string text = beast::buffers_to_string(buffer.data());
            // A listener's news is counted, not read: the games here act on their answers alone. The server writes
            // an event as {"sub":N,"seq":M,"ok":...}, and a stopped listener as {"sub":N,"error":...}.
            if (text.starts_with(R"({"sub":)")) {
                ++tally.report.eventsHeard;
                if (text.find(R"(,"seq":)") == std::string::npos)
                    throw Failed(Format("a listener was stopped: {0}", text));
                continue;
            }
            const Value message = Json::Parse(text).value_or(Value());
            if (message.Member("id") != Value(lastId)) continue;
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            tally.latencies.push_back(took);
            if (settled >= plan.connections) tally.playing.push_back(took);
            tally.latenciesOf[Kind(request)].push_back(took);
            const double at = std::chrono::duration<double>(Clock::now() - started0).count();
            tally.bySecond[int(at)].push_back(took);
            if (took > tally.slowest) {
                tally.slowest = took;
                tally.slowestAt = at;
            }
            ++tally.report.requests;
            if (isWrite) ++tally.report.writes;
            if (message.Member("refused") == Value(true))
                throw Refused(message.Member("error").AsText() + " for " + Json::Print(request));
            if (!message.Member("error").IsNull())
                throw Failed(message.Member("error").AsText() + " for " + Json::Print(request));
            // A commit that found its place changed since the read wrote nothing.
            if (isWrite && message.Member("ok").Member("held") != Value(false)) ++tally.report.committed;
            co_return message.Member("ok");
        }
    }

    asio::io_context& io;
    const LoadPlan& plan;
    const tcp::resolver::results_type& server;
    int number;
    int team;
    Tally& tally;
    // The games that listen to their team, or have failed: once all of them do, the start is over.
    std::atomic<int>& settled;
    Clock::time_point started0;
    Clock::time_point end;
    std::optional<websocket::stream<beast::tcp_stream>> socket;
    beast::flat_buffer buffer;
    std::minstd_rand random;
    std::set<int> helpedMates;
    std::string token;
    bool isSettled = false;
    int64_t lastId = 0;
    long sent = 0;
    double chatLeft = 0;
    std::optional<Clock::time_point> chatTaken;
    std::optional<Clock::time_point> levelWon;
    int64_t levelsWon = 0;
};

// One request on a socket that reads nothing else meanwhile, and its answer.
using PlainSocket = websocket::stream<beast::tcp_stream>;
asio::awaitable<Value> AskOnce(PlainSocket* socket, beast::flat_buffer* buffer, ValueMap request) {
    co_await socket->async_write(asio::buffer(Json::Print(request)), asio::use_awaitable);
    buffer->clear();
    co_await socket->async_read(*buffer, asio::use_awaitable);
    co_return Json::Parse(beast::buffers_to_string(buffer->data())).value_or(Value());
}

// A game that asks for its own large save again and again and reads nothing: the server must close it before what
// it holds for it grows past its limit.
asio::awaitable<void> NeverRead(asio::io_context* io, const LoadPlan* plan, tcp::endpoint server, int index,
                                Tally* tally, Clock::time_point end) {
    constexpr int kSaveBytes = 200 * 1024;
    // The large save's one part, a letter of its own that no game writes.
    constexpr char kFillerPart = 'Z';
    constexpr auto kEvery = std::chrono::milliseconds(10);
    const std::string account = Format("load-never-{0}", index);
    try {
        PlainSocket socket(*io);
        std::optional<asio::ip::address_v4> from;
        if (plan->spreadAddresses && server.address().is_loopback() && server.address().is_v4())
            from = LoopbackOf(4, index);
        // A small window, as a game that reads nothing would have: what the server sends stays on its side.
        beast::get_lowest_layer(socket).socket().open(server.protocol());
        beast::get_lowest_layer(socket).socket().set_option(asio::socket_base::receive_buffer_size(64 * 1024));
        co_await ConnectFrom(&beast::get_lowest_layer(socket), server, from);
        co_await socket.async_handshake(plan->host, "/", asio::use_awaitable);
        socket.text(true);
        beast::flat_buffer buffer;
        const Value session = co_await AskOnce(&socket, &buffer,
                                               {{"id", 1},
                                                {"op", Wire::OpName(Op::Session)},
                                                {"credential", Format("load-never-credential-{0:08}", index)},
                                                {"account", account}});
        const std::string token = session.Member("ok").Member("token").AsText();
        const std::string save = WireNames::PathOf({WireNames::kUserData, account});
        const Value written =
            co_await AskOnce(&socket, &buffer,
                             {{"id", 2},
                              {"op", Wire::OpName(Op::CommitDocument)},
                              {"path", save},
                              {"write", "mergeFields"},
                              {"fields", ValueMap{{std::string(1, kFillerPart), std::string(kSaveBytes, 'z')}}},
                              {"token", token}});
        if (!written.Member("error").IsNull()) throw Failed(written.Member("error").AsText());
        // Its allowance of bytes read lets it have its save only so often, so what waits for it may stay under what
        // a connection may have waiting: then it is the time its sending stood still that closes it (30 s by
        // default), which it outlasts.
        constexpr auto kPastTheSendTimeout = std::chrono::seconds(40);
        for (int64_t id = 3; Clock::now() < end + kPastTheSendTimeout; ++id) {
            co_await socket.async_write(
                asio::buffer(Json::Print(
                    ValueMap{{"id", id}, {"op", Wire::OpName(Op::GetDocument)}, {"path", save}, {"token", token}})),
                asio::use_awaitable);
            asio::steady_timer pause(*io, kEvery);
            co_await pause.async_wait(asio::use_awaitable);
        }
        std::fprintf(stderr, "a game that never reads was not closed\n");
    } catch (const Failed& error) {
        ++tally->report.failures;
        std::fprintf(stderr, "a game that never reads could not start: %s\n", error.what());
    } catch (const std::exception&) {
        ++tally->report.neverReadersClosed;
    }
}

// The idle sockets of one thread, so that they can all be closed at the end.
using IdleSockets = std::set<beast::tcp_stream*>;

// A socket that finishes the WebSocket's handshake and never starts a session, and comes back a second after the
// server closes it, until the end.
asio::awaitable<void> Idle(asio::io_context* io, const LoadPlan* plan, tcp::endpoint server, int index, Tally* tally,
                           const std::function<bool()>* isOver, IdleSockets* open) {
    std::optional<asio::ip::address_v4> from;
    if (plan->spreadAddresses && server.address().is_loopback() && server.address().is_v4())
        from = LoopbackOf(3, index / std::max(1, plan->idlersPerAddress));
    while (!(*isOver)()) {
        bool wasOpen = false;
        PlainSocket socket(*io);
        beast::tcp_stream* stream = &beast::get_lowest_layer(socket);
        open->insert(stream);
        try {
            stream->expires_after(std::chrono::seconds(5));
            co_await ConnectFrom(stream, server, from);
            co_await socket.async_handshake(plan->host, "/", asio::use_awaitable);
            stream->expires_never();
            wasOpen = true;
            ++tally->report.idleConnected;
            // Waits for nothing but the server's closing, or the end.
            beast::flat_buffer buffer;
            co_await socket.async_read(buffer, asio::use_awaitable);
        } catch (const std::exception&) {
        }
        open->erase(stream);
        if ((*isOver)()) break;
        if (wasOpen) ++tally->report.idleClosed;
        asio::steady_timer pause(*io, std::chrono::seconds(1));
        co_await pause.async_wait(asio::use_awaitable);
    }
}

// At the end, every idle socket still open is closed, which ends what waits on it.
asio::awaitable<void> CloseAtTheEnd(asio::io_context* io, const std::function<bool()>* isOver, IdleSockets* sockets) {
    asio::steady_timer look(*io);
    while (!(*isOver)()) {
        look.expires_after(std::chrono::milliseconds(100));
        co_await look.async_wait(asio::use_awaitable);
    }
    for (beast::tcp_stream* each : std::vector(sockets->begin(), sockets->end())) each->close();
}

double Centile(std::vector<double>& values, double centile) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, size_t(centile * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

}

void SeedLoadTeams(Store& store, LoadPlan& plan) {
    // Every game has played before: its install holds its account, so the run makes none.
    store.Connection().Transaction([&] {
        for (int number = 0; number < plan.connections; ++number)
            store.Grant(Account(plan.firstGame + number), Sha256(Credential(plan.firstGame + number)));
    });
    // Every game has joined the cup: its band's counter has drawn one place for each, in the games' order, and for
    // those of another plan on the same database before them.
    const DbPath cup(WireNames::PathOf({"", WireNames::kCupDocumentsNew, "2026001"}));
    const std::string band = std::string(WireNames::kPlacesDrawnInBand) + "1";
    for (bool isDrawn = false; !isDrawn;) {
        const Document drawn = store.GetDocument(cup);
        const Value count = drawn.fields.ValueOr(band, Value());
        const int64_t places =
            std::max<int64_t>(count.IsInteger() ? count.AsInteger() : 0, plan.firstGame + plan.connections);
        isDrawn = store.CommitDocument(cup, DocumentWrite::MergeFields({{band, places}}), drawn.revision);
    }
    const int teams = (plan.connections + plan.teamSize - 1) / plan.teamSize;
    // The teams' ids, drawn as a team's maker draws one: ids taken without the counter were the world's starter
    // teams, whose making then wrote their empty data over the games' chats.
    const DbPath counter(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams}));
    for (bool isDrawn = false; !isDrawn;) {
        const Document drawn = store.GetDocument(counter);
        const Value count = drawn.fields.ValueOr(WireNames::kTeamCount, Value());
        const int64_t last = count.IsInteger() ? count.AsInteger() : 0;
        plan.firstTeam = int(last) + 1;
        isDrawn = store.CommitDocument(counter, DocumentWrite::MergeFields({{WireNames::kTeamCount, last + teams}}),
                                       drawn.revision);
    }
    for (int team = 0; team < teams; ++team) {
        const std::string id = TeamId(plan, team);
        ValueMap members;
        ValueMap activity;
        ValueMap fields;
        for (int number = team * plan.teamSize; number < std::min(plan.connections, (team + 1) * plan.teamSize);
             ++number) {
            const bool isLeader = number == team * plan.teamSize;
            members[Account(plan.firstGame + number)] = Format("{0}_1_1_30_0_0_Load{1}", isLeader ? 1 : 0, number);
            activity[Account(plan.firstGame + number)] = "0";
            fields[WireNames::PathOf({WireNames::kUserData, Account(plan.firstGame + number),
                                      WireNames::Record::kTeam})] = Format("{0}_Load{0}_1", id);
        }
        store.CommitDocument(
            DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder})).Child(id),
            DocumentWrite::MergeFields({{WireNames::TeamDocument::kName, "Load" + id},
                                        {WireNames::TeamDocument::kType, 1},
                                        {WireNames::TeamDocument::kMemberCount, int(members.size())},
                                        {WireNames::TeamDocument::kMembers, members},
                                        {WireNames::TeamDocument::kActivities, activity}}),
            std::nullopt);
        if (store.GetNode(DbPath(WireNames::kTeamData).Child(id).Child(WireNames::kMessageCount)).value.IsNull()) {
            fields[WireNames::PathOf({WireNames::kTeamData, id})] = ValueMap{{WireNames::kLifeRequestCount, 0},
                                                                             {WireNames::kLifeRequestChanges, 0},
                                                                             {WireNames::kMessageCount, 0},
                                                                             {WireNames::kJoinRequestChanges, 0}};
        }
        store.UpdateChildren(DbPath(), fields);
    }
}

long TouchedByAnother(Store& store, const LoadPlan& plan) {
    long touched = 0;
    const int teams = (plan.connections + plan.teamSize - 1) / plan.teamSize;
    for (int team = 0; team < teams; ++team) {
        const DbPath place = DbPath(WireNames::kTeamData).Child(TeamId(plan, team));
        const Value requests = store.GetNode(place.Child(WireNames::kLifeRequests)).value;
        if (requests.IsMap()) {
            for (const auto& [account, request] : requests.AsMap())
                // A game's own request goes under its own number, in digits.
                touched +=
                    request.Member(WireNames::LifeRequest::kNumber) != Value(account.substr(account.rfind('-') + 1));
        }
        const Value messages = store.GetNode(place.Child(WireNames::kMessages)).value;
        if (messages.IsMap()) {
            for (const auto& [key, message] : messages.AsMap())
                touched += message.Member(WireNames::Message::kText) == Value(kForgedText);
        }
    }
    for (int number = 0; number < plan.connections; ++number) {
        const Value record = store.GetNode(DbPath(WireNames::kUserData).Child(Account(plan.firstGame + number))).value;
        touched +=
            !record.Member(WireNames::Record::kName).IsNull() + !record.Member(WireNames::Record::kLifeBox).IsNull();
        touched +=
            !store.GetNode(DbPath(WireNames::kUserRankData).Child(Account(plan.firstGame + number))).value.IsNull();
    }
    for (int team = 0; team < teams; ++team)
        touched += store.GetNode(DbPath(WireNames::kTeams).Child(TeamId(plan, team)).Child(WireNames::TeamIndex::kName))
                       .value == Value(kForgedText);
    return touched;
}

std::set<std::pair<std::string, std::string>> LoadReport::TakenAway() const {
    const std::set<std::pair<std::string, std::string>> all(answered.begin(), answered.end());
    std::set<std::pair<std::string, std::string>> gone;
    for (const auto& [place, key] : answered) {
        const std::optional<int64_t> number = Strings::ParseInt64(key);
        if (number && all.contains({place, std::to_string(*number + Store::kChatKept)})) gone.emplace(place, key);
    }
    return gone;
}

LoadReport RunLoad(const LoadPlan& plan) {
    const int threads = std::clamp(plan.threads, 1, 64);
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<Tally> tallies(static_cast<size_t>(threads));
    std::atomic<int> settled = 0;
    const auto started = Clock::now();
    const auto end = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
    for (int thread = 0; thread < threads; ++thread) contexts.push_back(std::make_unique<asio::io_context>(1));
    // Looked up once for all the games, as each game looks its server up once on its own device: ten thousand
    // look-ups on a thread's one resolver took the games' start a third of a second before they reached the server.
    const tcp::resolver::results_type server =
        tcp::resolver(*contexts.front()).resolve(plan.host, std::to_string(plan.port));
    const tcp::resolver::results_type other =
        plan.otherPort ? tcp::resolver(*contexts.front()).resolve(plan.host, std::to_string(plan.otherPort)) : server;
    for (int number = 0; number < plan.connections; ++number) {
        const int thread = number % threads;
        asio::co_spawn(
            *contexts[size_t(thread)],
            LoadGame::Play(std::make_shared<LoadGame>(*contexts[size_t(thread)], plan, number % 2 ? other : server,
                                                      number, tallies[size_t(thread)], settled, started, end)),
            asio::detached);
    }
    for (int index = 0; index < plan.neverReaders; ++index) {
        const size_t thread = size_t(index % threads);
        asio::co_spawn(
            *contexts[thread],
            NeverRead(contexts[thread].get(), &plan, server.begin()->endpoint(), index, &tallies[thread], end),
            asio::detached);
    }
    std::vector<std::thread> running;
    // What each of the games' threads took of the processor: one near all of the run queues the games' own work
    // behind each other, and that wait is counted in their latencies as if it were the server's.
    std::vector<double> processorSeconds(contexts.size());
    for (size_t thread = 0; thread < contexts.size(); ++thread) {
        running.emplace_back([&context = contexts[thread], &seconds = processorSeconds[thread]] {
            context->run();
            timespec used{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            seconds = double(used.tv_sec) + double(used.tv_nsec) / 1e9;
        });
    }
    std::atomic<bool> isOver = false;
    double longestPause = 0;
    double longestPauseAt = 0;
    std::thread clock([&] {
        constexpr auto kNap = std::chrono::milliseconds(5);
        while (!isOver) {
            const auto asleep = Clock::now();
            std::this_thread::sleep_for(kNap);
            const double late = std::chrono::duration<double, std::milli>(Clock::now() - asleep - kNap).count();
            if (late > longestPause) {
                longestPause = late;
                longestPauseAt = std::chrono::duration<double>(asleep - started).count();
            }
        }
    });
    for (std::thread& each : running) each.join();
    isOver = true;
    clock.join();
    Tally all;
    for (Tally& tally : tallies) {
        LoadReport& report = all.report;
        report.connected += tally.report.connected;
        report.requests += tally.report.requests;
        report.writes += tally.report.writes;
        report.committed += tally.report.committed;
        report.failures += tally.report.failures;
        report.conflicts += tally.report.conflicts;
        report.chatsAnswered += tally.report.chatsAnswered;
        report.rejoined += tally.report.rejoined;
        report.forgedTaken += tally.report.forgedTaken;
        report.forgedRefused += tally.report.forgedRefused;
        report.floodsClosed += tally.report.floodsClosed;
        report.neverReadersClosed += tally.report.neverReadersClosed;
        report.eventsHeard += tally.report.eventsHeard;
        report.answered.insert(report.answered.end(), tally.report.answered.begin(), tally.report.answered.end());
        all.latencies.insert(all.latencies.end(), tally.latencies.begin(), tally.latencies.end());
        all.playing.insert(all.playing.end(), tally.playing.begin(), tally.playing.end());
        all.connecting.insert(all.connecting.end(), tally.connecting.begin(), tally.connecting.end());
        all.report.settledAt = std::max(all.report.settledAt, tally.settledAt);
        for (auto& [op, latencies] : tally.latenciesOf)
            all.latenciesOf[op].insert(all.latenciesOf[op].end(), latencies.begin(), latencies.end());
        for (auto& [second, latencies] : tally.bySecond)
            all.bySecond[second].insert(all.bySecond[second].end(), latencies.begin(), latencies.end());
        if (tally.slowest > all.report.slowest) {
            all.report.slowest = tally.slowest;
            all.report.slowestAt = tally.slowestAt;
        }
    }
    for (auto& [second, latencies] : all.bySecond) {
        const double p99 = Centile(latencies, 0.99);
        if (p99 > all.report.worstSecondP99) {
            all.report.worstSecondP99 = p99;
            all.report.worstSecond = second;
        }
    }
    for (auto& [op, latencies] : all.latenciesOf) {
        all.report.byOp.push_back({op, long(latencies.size()), Centile(latencies, 0.50), Centile(latencies, 0.99)});
    }
    all.report.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    all.report.threads = threads;
    all.report.processorSeconds = std::accumulate(processorSeconds.begin(), processorSeconds.end(), 0.0);
    all.report.busiestThread = *std::ranges::max_element(processorSeconds) / all.report.seconds;
    all.report.longestPause = longestPause;
    all.report.longestPauseAt = longestPauseAt;
    all.report.p50 = Centile(all.latencies, 0.50);
    all.report.p99 = Centile(all.latencies, 0.99);
    all.report.playingP50 = Centile(all.playing, 0.50);
    all.report.playingP99 = Centile(all.playing, 0.99);
    all.report.playingAnswers = long(all.playing.size());
    all.report.connectP50 = Centile(all.connecting, 0.50);
    all.report.connectP99 = Centile(all.connecting, 0.99);
    return all.report;
}

// Sends one binary frame and waits for the connection to end, keeping the close code in `code`.
asio::awaitable<void> SendABinaryFrame(asio::io_context* io, std::string host, int port, int* code) {
    PlainSocket socket(*io);
    const tcp::endpoint server = tcp::resolver(*io).resolve(host, std::to_string(port)).begin()->endpoint();
    beast::get_lowest_layer(socket).expires_after(std::chrono::seconds(10));
    co_await beast::get_lowest_layer(socket).async_connect(server, asio::use_awaitable);
    co_await socket.async_handshake(host, "/", asio::use_awaitable);
    socket.binary(true);
    co_await socket.async_write(asio::buffer(std::string("\x01\x02")), asio::use_awaitable);
    beast::flat_buffer buffer;
    try {
        for (;;) co_await socket.async_read(buffer, asio::use_awaitable);
    } catch (const boost::system::system_error& error) {
        if (error.code() == websocket::error::closed) *code = int(socket.reason().code);
    }
}

int CloseCodeOfABinaryFrame(const std::string& host, int port) {
    asio::io_context io(1);
    int code = 1006;
    asio::co_spawn(io, SendABinaryFrame(&io, host, port, &code), asio::detached);
    io.run();
    return code;
}

struct SlowReader::Socket {
    asio::io_context io{1};
    websocket::stream<tcp::socket> stream{io};
};

SlowReader::SlowReader(const std::string& host, int port) : socket(std::make_unique<Socket>()) {
    tcp::socket& raw = socket->stream.next_layer();
    raw.open(tcp::v4());
    raw.set_option(asio::socket_base::receive_buffer_size(4096));
    raw.connect(tcp::resolver(socket->io).resolve(host, std::to_string(port)).begin()->endpoint());
    socket->stream.read_message_max(size_t(1) << 30);
    socket->stream.handshake(host, "/");
    socket->stream.text(true);
}

SlowReader::~SlowReader() = default;

void SlowReader::Send(const Value& request) { socket->stream.write(asio::buffer(Json::Print(request))); }

Value SlowReader::Read(std::chrono::seconds wait) {
    beast::flat_buffer buffer;
    std::optional<beast::error_code> done;
    socket->stream.async_read(buffer, [&](beast::error_code error, size_t) { done = error; });
    socket->io.restart();
    socket->io.run_for(wait);
    if (!done) {
        // The read ends here, with the connection.
        beast::error_code ignored;
        socket->stream.next_layer().close(ignored);
        socket->io.run();
        throw std::runtime_error("no message came");
    }
    if (*done) throw beast::system_error(*done);
    return Json::Parse(beast::buffers_to_string(buffer.data())).value_or(Value());
}

LoadReport RunIdlers(const LoadPlan& plan, const std::atomic<bool>* stop) {
    const int threads = std::clamp(plan.threads, 1, 64);
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<Tally> tallies(static_cast<size_t>(threads));
    std::vector<IdleSockets> open(static_cast<size_t>(threads));
    const auto started = Clock::now();
    const auto end = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
    const std::function<bool()> isOver = [&] { return Clock::now() >= end || (stop && *stop); };
    for (int thread = 0; thread < threads; ++thread) contexts.push_back(std::make_unique<asio::io_context>(1));
    const tcp::endpoint server =
        tcp::resolver(*contexts.front()).resolve(plan.host, std::to_string(plan.port)).begin()->endpoint();
    for (int index = 0; index < plan.idlers; ++index) {
        const size_t thread = size_t(index % threads);
        asio::co_spawn(*contexts[thread],
                       Idle(contexts[thread].get(), &plan, server, index, &tallies[thread], &isOver, &open[thread]),
                       asio::detached);
    }
    for (size_t thread = 0; thread < contexts.size(); ++thread)
        asio::co_spawn(*contexts[thread], CloseAtTheEnd(contexts[thread].get(), &isOver, &open[thread]),
                       asio::detached);
    std::vector<std::thread> running;
    for (const auto& context : contexts) running.emplace_back([&context] { context->run(); });
    for (std::thread& each : running) each.join();
    LoadReport report;
    for (const Tally& tally : tallies) {
        report.idleConnected += tally.report.idleConnected;
        report.idleClosed += tally.report.idleClosed;
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return report;
}
