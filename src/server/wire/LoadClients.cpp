#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/LoadClients.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "services/database/Wire.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdio>
#include <random>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Tally {
    LoadReport report;
    std::vector<double> latencies;
};

class LoadGame {
public:
    LoadGame(asio::io_context& io, const LoadPlan& plan, int number, Tally& tally, Clock::time_point end)
        : io(io), plan(plan), number(number), team(number / plan.teamSize), tally(tally), end(end), socket(io),
          random(unsigned(number)) {}

    static asio::awaitable<void> Play(std::shared_ptr<LoadGame> self) {
        try {
            co_await self->Connect();
            ++self->tally.report.connected;
            co_await self->Ask(
                ValueMap{{"op", Wire::OpName(Op::ListenNode)}, {"path", self->Place() + "/Last"}, {"sub", 1}});
            while (Clock::now() < self->end) {
                std::uniform_real_distribution<double> wait(0.5 * self->plan.pause, 1.5 * self->plan.pause);
                asio::steady_timer pause(self->io, std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(wait(self->random))));
                co_await pause.async_wait(asio::use_awaitable);
                if (Clock::now() >= self->end) break;
                co_await self->Act();
            }
            beast::error_code ignored;
            self->socket.next_layer().socket().close(ignored);
        } catch (const std::exception& error) {
            if (++self->tally.report.failures == 1) std::fprintf(stderr, "the first failure: %s\n", error.what());
        }
    }

private:
    asio::awaitable<void> Connect() {
        tcp::resolver resolver(io);
        const auto endpoints =
            co_await resolver.async_resolve(plan.host, std::to_string(plan.port), asio::use_awaitable);
        co_await beast::get_lowest_layer(socket).async_connect(endpoints, asio::use_awaitable);
        co_await socket.async_handshake(plan.host, "/", asio::use_awaitable);
        const Value answer = co_await Ask(ValueMap{{"op", Wire::OpName(Op::Session)},
                                                   {"credential", Format("load-credential-{0:08}", number)},
                                                   {"account", Format("load-{0}", number)}});
        token = answer.Member("token").AsText();
    }

    asio::awaitable<void> Act() {
        const int kind = int(random() % 10);
        ++sent;
        if (kind < 4) {
            // A chat message under a key of its own, and the team's last-message mark that its listeners follow.
            const std::string key = Format("{0}_{1}", number, sent);
            co_await Ask(ValueMap{{"op", Wire::OpName(Op::UpdateChildren)},
                                  {"path", Place()},
                                  {"children", ValueMap{{"Msg/" + key, ValueMap{{"T", 0}, {"I", number}, {"M", "hi"}}},
                                                        {"Last", key}}}},
                         true);
            ++tally.report.chatsAnswered;
            tally.report.answered.emplace_back(Place() + "/Msg", key);
        } else if (kind < 7) {
            co_await Ask(
                ValueMap{{"op", Wire::OpName(Op::UpdateChildren)},
                         {"path", Place() + "/LifeRequest"},
                         {"children", ValueMap{{std::to_string(number), ValueMap{{"T", 5}, {"C", sent % 5}}}}}},
                true);
        } else {
            co_await Ask(ValueMap{{"op", Wire::OpName(Op::CommitDocument)},
                                  {"path", Format("/Cup_New/load/Groups/{0}", team % 50)},
                                  {"write", "mergeAll"},
                                  {"fields", ValueMap{{std::to_string(number), int(sent)}}}},
                         true);
        }
    }

    // Where this game writes its messages and requests.
    std::string Place() const {
        return plan.ownRecords ? Format("UserData/load-{0}", number) : Format("TeamData/{0}", team);
    }

    // One request, and its answer; the events that come meanwhile are counted.
    asio::awaitable<Value> Ask(ValueMap request, bool isWrite = false) {
        request["id"] = ++lastId;
        if (!token.empty()) request["token"] = token;
        const auto started = Clock::now();
        socket.text(true);
        co_await socket.async_write(asio::buffer(Json::Print(request)), asio::use_awaitable);
        for (;;) {
            buffer.clear();
            co_await socket.async_read(buffer, asio::use_awaitable);
            const Value message = Json::Parse(beast::buffers_to_string(buffer.data())).value_or(Value());
            if (message.Member("sub").IsInteger()) {
                ++tally.report.eventsHeard;
                continue;
            }
            if (message.Member("id") != Value(lastId)) continue;
            tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            ++tally.report.requests;
            if (isWrite) ++tally.report.writes;
            if (!message.Member("error").IsNull())
                throw std::runtime_error(message.Member("error").AsText() + " for " + Json::Print(request));
            co_return message.Member("ok");
        }
    }

    asio::io_context& io;
    const LoadPlan& plan;
    int number;
    int team;
    Tally& tally;
    Clock::time_point end;
    websocket::stream<beast::tcp_stream> socket;
    beast::flat_buffer buffer;
    std::minstd_rand random;
    std::string token;
    int64_t lastId = 0;
    long sent = 0;
};

double Centile(std::vector<double>& values, double centile) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, size_t(centile * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

}

LoadReport RunLoad(const LoadPlan& plan) {
    asio::io_context io(1);
    Tally tally;
    const auto started = Clock::now();
    const auto end = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
    for (int number = 0; number < plan.connections; ++number) {
        asio::co_spawn(io, LoadGame::Play(std::make_shared<LoadGame>(io, plan, number, tally, end)), asio::detached);
    }
    io.run();
    tally.report.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    tally.report.p50 = Centile(tally.latencies, 0.50);
    tally.report.p99 = Centile(tally.latencies, 0.99);
    return tally.report;
}
