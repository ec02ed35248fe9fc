// How a listener's news reaches a game that reads slowly: everything waiting goes in one write, and an older value of
// a place that has not gone yet is replaced by the newest, in the order the changes came.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "server/wire/LoadClients.h"
#include "server/wire/Messages.h"
#include "server/wire/Outbox.h"
#include "services/TestServer.h"
#include "services/database/Wire.h"
#include "services/realtime/TreeStorage.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct Heard {
    int64_t sub = 0; // 0 for an answer
    int64_t id = 0;
    int64_t sequence = 0;
    std::string text;
};

std::shared_ptr<const std::string> Printed(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

std::vector<Heard> TakeAll(ServerWire::Outbox& outbox) {
    std::vector<Heard> taken;
    for (const ServerWire::Outgoing& out : outbox.Take(size_t(-1))) {
        const std::string text = out.Text();
        EXPECT_EQ(out.size, text.size()) << text << ": the size its frame is sent with";
        const Value message = Json::Parse(text).value_or(Value());
        taken.push_back({message.Member("sub").IsInteger() ? message.Member("sub").AsInteger() : 0,
                         message.Member("id").IsInteger() ? message.Member("id").AsInteger() : 0,
                         message.Member("seq").IsInteger() ? message.Member("seq").AsInteger() : 0,
                         Json::Print(message.Member("ok"))});
    }
    return taken;
}

}

// A newer event of a listener takes the place of its waiting one at the end, under its number, so the game hears the
// places in the order they changed; an answer is never passed, so that its own listener has heard the write first.
TEST(ServerOutbox, ANewerEventReplacesTheWaitingOneWithoutPassingAnAnswer) {
    ServerWire::Outbox outbox;
    int64_t a = 0, b = 0;
    outbox.AddEvent(1, a, Printed("1"));
    outbox.AddEvent(2, b, Printed("10"));
    outbox.AddEvent(1, a, Printed("2"));
    outbox.Add(Messages::Answer(7, ValueMap()));
    outbox.AddEvent(1, a, Printed("3"));
    outbox.AddEvent(1, a, Printed("4"));
    outbox.AddEvent(2, b, Printed("11"));
    const std::vector<Heard> heard = TakeAll(outbox);
    ASSERT_EQ(heard.size(), 5u);
    const std::tuple<int64_t, int64_t, int64_t, std::string> kExpected[] = {
        {2, 0, 1, "10"}, {1, 0, 1, "2"}, {0, 7, 0, "{}"}, {1, 0, 2, "4"}, {2, 0, 2, "11"}};
    for (size_t index = 0; index < heard.size(); ++index) {
        const auto& [sub, id, sequence, text] = kExpected[index];
        EXPECT_EQ(heard[index].sub, sub) << index;
        EXPECT_EQ(heard[index].id, id) << index;
        EXPECT_EQ(heard[index].sequence, sequence) << index;
        EXPECT_EQ(heard[index].text, text) << index;
    }
    EXPECT_EQ(outbox.Replaced(), 2);
    EXPECT_TRUE(outbox.IsEmpty());
    EXPECT_EQ(outbox.Bytes(), 0u);

    // What was taken is on its way: the next event goes after it, under the next number.
    outbox.AddEvent(1, a, Printed("5"));
    EXPECT_EQ(outbox.Take(1).size(), 1u);
    outbox.AddEvent(1, a, Printed("6"));
    const std::vector<Heard> after = TakeAll(outbox);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].sequence, 4);
    EXPECT_EQ(after[0].text, "6");
}

// A place's answer at each change is printed once for its revision and its listeners, and is the answer a read of
// the same leaves gives: keys in the tree's order, whole numbers first by size, texts as the game's printer writes
// them.
TEST(ServerListeners, APlacesAnswerIsWhatAReadOfItsLeavesAnswers) {
    const DbPath node("TeamData/5/LifeRequest");
    const std::vector<std::map<std::string, Value>> kLeaves = {
        {},
        {{"/TeamData/5/LifeRequest", 7}},
        {{"/TeamData/5/LifeRequest/10/T", 5},
         {"/TeamData/5/LifeRequest/9/T", 6},
         {"/TeamData/5/LifeRequest/b", "quote\" \u00e9"},
         {"/TeamData/5/LifeRequest/a/x", 0.5}},
        // Keys in byte order are not the printed order (numbers by value, then the rest), a key's siblings that go
        // on past it with a character before "/" come between its own leaves, and a leaf set inside a leaf.
        {{"/TeamData/5/LifeRequest/007/x", 1},
         {"/TeamData/5/LifeRequest/0/x", 2},
         {"/TeamData/5/LifeRequest/-1/x", 3},
         {"/TeamData/5/LifeRequest/-0/x", 4},
         {"/TeamData/5/LifeRequest/100/a/b", ValueList{ValueMap{{"z", 1}, {"a", 2}}}},
         {"/TeamData/5/LifeRequest/99/c", Value()},
         {"/TeamData/5/LifeRequest/m", 1},
         {"/TeamData/5/LifeRequest/m!n/x", 2},
         {"/TeamData/5/LifeRequest/m-n", 3},
         {"/TeamData/5/LifeRequest/m/y", 4},
         {"/TeamData/5/LifeRequest/m/y!/z", 5},
         {"/TeamData/5/LifeRequest/m/y/z", 6},
         {"/TeamData/5/LifeRequest/tab\t\"", ValueMap{{"z", 1}, {"a", ValueMap{{"10", 1}, {"9", 2}}}}}},
    };
    for (const auto& leaves : kLeaves) {
        const Snapshot read = TreeStorage::TreeOf(node, leaves);
        const auto [printed, revision] = TreeStorage::PrintedTreeOf(node, leaves);
        EXPECT_EQ(Wire::PrintedSnapshot(printed, revision), Json::Print(Wire::SnapshotValue(read)));
    }
}

// A game that reads nothing for a while (its first answer, a large place, is still on its way) and then reads: each
// place it follows was changed twenty times and more meanwhile, some by its own write. It hears each place's newest
// value, in the order of the changes, its own change before its write's answer, and fewer messages than changes, which
// go out in fewer writes than messages.
TEST(ServerListeners, AGameThatReadsLateHearsEachPlaceAtItsNewestInTheOrderOfTheChanges) {
    ServerSettings settings;
    settings.readByteBurst = 64 * 1024 * 1024;
    settings.maxQueuedBytes = 64 * 1024 * 1024;
    const TestServer::Started started = TestServer::Start(settings);
    Store& store = started.server->GetStore();
    ValueMap large;
    for (int leaf = 0; leaf < 2000; ++leaf) large[Format("k{0}", leaf)] = std::string(4096, 'x');
    store.UpdateChildren(DbPath("Large"), large);

    SlowReader game("127.0.0.1", TestServer::PortOf(started.address));
    const auto send = [&](ValueMap request) { game.Send(request); };
    const auto read = [&] { return game.Read(); };
    send({{"id", 1}, {"op", Wire::OpName(Op::Session)}, {"credential", std::string(32, 'c')}, {"account", "guest-1"}});
    const std::string token = read().Member("ok").Member("token").AsText();
    send({{"id", 2}, {"op", Wire::OpName(Op::ListenNode)}, {"path", "Large"}, {"sub", 1}, {"token", token}});
    send({{"id", 3}, {"op", Wire::OpName(Op::ListenNode)}, {"path", "Places/A"}, {"sub", 2}, {"token", token}});
    send({{"id", 4}, {"op", Wire::OpName(Op::ListenNode)}, {"path", "Places/B"}, {"sub", 3}, {"token", token}});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The order of the changes: A at 1 to 20 and B at 1 to 20 in turn, A at 100 by the game, A at 101 to 110.
    std::map<std::pair<int64_t, int64_t>, int> order;
    int changes = 0;
    for (int value = 1; value <= 20; ++value) {
        store.UpdateChildren(DbPath("Places"), {{"A", value}});
        order[{2, value}] = ++changes;
        store.UpdateChildren(DbPath("Places"), {{"B", value}});
        order[{3, value}] = ++changes;
    }
    send({{"id", 5},
          {"op", Wire::OpName(Op::UpdateChildren)},
          {"path", "Places"},
          {"children", ValueMap{{"A", 100}}},
          {"token", token}});
    order[{2, 100}] = ++changes;
    // The game's write went first, but a busy server may commit it after changes made here meanwhile: the later ones
    // wait until it is stored, so that the order above is the order of the changes.
    const auto stored = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store.GetLeaves(DbPath("Places/A")) !=
           std::vector<std::pair<std::string, std::string>>{{"/Places/A", "100"}}) {
        ASSERT_LT(std::chrono::steady_clock::now(), stored) << "the game's write is stored";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (int value = 101; value <= 110; ++value) {
        store.UpdateChildren(DbPath("Places"), {{"A", value}});
        order[{2, value}] = ++changes;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long writesBefore = started.server->Sent().writes, messagesBefore = started.server->Sent().messages;

    std::map<int64_t, int64_t> newest, sequence;
    int lastChange = 0, events = 0;
    bool isAnswered = false;
    while (newest[2] != 110 || newest[3] != 20 || !isAnswered) {
        Value message;
        try {
            message = read();
        } catch (const std::exception& error) {
            FAIL() << "heard A at " << newest[2] << ", B at " << newest[3] << ": " << error.what();
        }
        if (message.Member("id") == Value(5)) {
            // Its own change may already have been overtaken in the waiting message by a later one, made once the
            // write was stored and before its answer was sent: what was heard must then be that later value.
            EXPECT_GE(newest[2], 100) << "the write is answered once its own listener has heard it";
            isAnswered = true;
            continue;
        }
        if (!message.Member("seq").IsInteger()) {
            // A first answer, read once the place's listener was there: it may show the place already changed.
            const Value& value = message.Member("ok").Member("value");
            if (value.IsInteger()) newest[message.Member("id").AsInteger() - 1] = value.AsInteger();
            continue;
        }
        ++events;
        const int64_t sub = message.Member("sub").AsInteger();
        const int64_t value = message.Member("ok").Member("value").AsInteger();
        EXPECT_EQ(message.Member("seq").AsInteger(), ++sequence[sub]) << "numbered one after another";
        const auto change = order.find({sub, value});
        ASSERT_NE(change, order.end()) << Json::Print(message);
        EXPECT_GT(change->second, lastChange) << "in the order of the changes: " << Json::Print(message);
        lastChange = change->second;
        newest[sub] = value;
    }
    EXPECT_LT(events, changes / 4);
    const long writes = started.server->Sent().writes - writesBefore,
               messages = started.server->Sent().messages - messagesBefore;
    EXPECT_LT(writes, messages) << messages << " messages";
}

// The server frames what it sends itself: a message of each size around the bounds of a frame's three lengths (one
// byte, two, eight), many in one write, reaches the game whole.
TEST(ServerListeners, MessagesOfEverySizeReachTheGameWhole) {
    ServerSettings settings;
    settings.newsWait = 300;
    settings.maxQueuedBytes = 64 * 1024 * 1024;
    const TestServer::Started started = TestServer::Start(settings);
    Store& store = started.server->GetStore();
    SlowReader game("127.0.0.1", TestServer::PortOf(started.address));
    game.Send(ValueMap{
        {"id", 1}, {"op", Wire::OpName(Op::Session)}, {"credential", std::string(32, 'c')}, {"account", "guest-1"}});
    const std::string token = game.Read().Member("ok").Member("token").AsText();
    // An event is its value and some 110 bytes more: these straddle 126 bytes and 64 kB, as one listener each.
    std::vector<size_t> sizes;
    for (size_t size = 0; size <= 26; ++size) sizes.push_back(size);
    for (size_t size = 65410; size <= 65440; ++size) sizes.push_back(size);
    sizes.push_back(3 * 1024 * 1024);
    for (size_t sub = 1; sub <= sizes.size(); ++sub) {
        game.Send(ValueMap{{"id", int64_t(sub) + 1},
                           {"op", Wire::OpName(Op::ListenNode)},
                           {"path", Format("Sizes/{0}", sub)},
                           {"sub", int64_t(sub)},
                           {"token", token}});
        const Value answer = game.Read();
        ASSERT_EQ(answer.Member("id"), Value(int64_t(sub) + 1));
        ASSERT_TRUE(answer.Member("error").IsNull()) << Json::Print(answer);
    }
    ValueMap values;
    for (size_t sub = 1; sub <= sizes.size(); ++sub) values[std::to_string(sub)] = std::string(sizes[sub - 1], 'x');
    store.UpdateChildren(DbPath("Sizes"), values);
    std::map<int64_t, size_t> heard;
    while (heard.size() < sizes.size()) {
        Value message;
        try {
            message = game.Read();
        } catch (const std::exception& error) {
            std::string subs;
            for (const auto& [sub, size] : heard) subs += Format(" {0}:{1}", sub, size);
            FAIL() << "heard " << heard.size() << " of " << sizes.size() << ": " << error.what() << subs;
        }
        ASSERT_TRUE(message.Member("sub").IsInteger()) << Json::Print(message).substr(0, 200);
        heard[message.Member("sub").AsInteger()] = message.Member("ok").Member("value").AsText().size();
    }
    for (size_t sub = 1; sub <= sizes.size(); ++sub) EXPECT_EQ(heard[int64_t(sub)], sizes[sub - 1]) << sub;
}

// News waits a moment for more news to the same game: the changes to two places it follows, made one after another,
// reach it as each place's newest, in one write with the answer of its own write, which does not wait. News alone goes
// once it has waited.
TEST(ServerListeners, NewsWaitsForMoreAndAnAnswerTakesItAlongAtOnce) {
    ServerSettings settings;
    settings.newsWait = 5000;
    const TestServer::Started started = TestServer::Start(settings);
    Store& store = started.server->GetStore();
    const ServerSent& sent = started.server->Sent();
    SlowReader game("127.0.0.1", TestServer::PortOf(started.address));
    game.Send(ValueMap{
        {"id", 1}, {"op", Wire::OpName(Op::Session)}, {"credential", std::string(32, 'c')}, {"account", "guest-1"}});
    const std::string token = game.Read().Member("ok").Member("token").AsText();
    game.Send(
        ValueMap{{"id", 2}, {"op", Wire::OpName(Op::ListenNode)}, {"path", "Places/A"}, {"sub", 1}, {"token", token}});
    game.Send(
        ValueMap{{"id", 3}, {"op", Wire::OpName(Op::ListenNode)}, {"path", "Places/B"}, {"sub", 2}, {"token", token}});
    // The two listens are answered each when its read is done, in either order.
    std::set<int64_t> answered{game.Read().Member("id").AsInteger(), game.Read().Member("id").AsInteger()};
    EXPECT_EQ(answered, (std::set<int64_t>{2, 3}));
    // Counted once the server's write has ended, which may be after the game has read it.
    const auto counted = [&](long messages) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (sent.messages < messages && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return sent.messages == messages;
    };
    ASSERT_TRUE(counted(3));

    const long writesBefore = sent.writes, messagesBefore = sent.messages;
    const auto changed = std::chrono::steady_clock::now();
    for (int value = 1; value <= 3; ++value) {
        store.UpdateChildren(DbPath("Places"), {{"A", value}});
        if (value < 3) store.UpdateChildren(DbPath("Places"), {{"B", value}});
    }
    // The last change the game's own: it is answered once the game has heard it, and so everything before it.
    game.Send(ValueMap{{"id", 4},
                       {"op", Wire::OpName(Op::UpdateChildren)},
                       {"path", "Places"},
                       {"children", ValueMap{{"B", 3}}},
                       {"token", token}});
    std::vector<std::pair<int64_t, int64_t>> heard;
    for (Value message = game.Read(); message.Member("id") != Value(4); message = game.Read())
        heard.emplace_back(message.Member("sub").AsInteger(), message.Member("ok").Member("value").AsInteger());
    EXPECT_LT(std::chrono::steady_clock::now() - changed, std::chrono::milliseconds(settings.newsWait))
        << "the answer did not wait";
    EXPECT_EQ(heard, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}, {2, 3}}));
    EXPECT_TRUE(counted(messagesBefore + 3)) << sent.messages - messagesBefore;
    EXPECT_EQ(sent.writes - writesBefore, 1);

    store.UpdateChildren(DbPath("Places"), {{"A", 4}});
    const Value alone = game.Read(std::chrono::seconds(15));
    EXPECT_EQ(alone.Member("sub"), Value(1));
    EXPECT_EQ(alone.Member("ok").Member("value"), Value(4));
}

// A team's games, accepted on whichever wire thread, move to their team's thread at their first listen of its
// places, so that a change to the team is applied and printed once however many threads hold its games. A game that
// listened elsewhere before it moved, and asked for more at once, hears all of it there.
TEST(ServerListeners, ATeamsGamesMoveToItsThreadWhichPrintsEachChangeOnce) {
    ServerSettings settings;
    settings.wireThreads = 4;
    const TestServer::Started started = TestServer::Start(settings);
    Store& store = started.server->GetStore();
    constexpr int kGames = 8;
    std::vector<std::unique_ptr<TestServer::Game>> games;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::pair<int, std::string>, Value> heard;
    const auto listen = [&](int game, const std::string& path) {
        return games[size_t(game)]->link->Listen(Op::ListenNode, {{"path", path}},
                                                 games[size_t(game)]->link->NewListenerId(),
                                                 [&, game, path](int64_t, const Result<Value>& answer) {
                                                     const std::lock_guard lock(mutex);
                                                     heard[{game, path}] = answer.value.Member("value");
                                                     changed.notify_all();
                                                 });
    };
    for (int game = 0; game < kGames; ++game) {
        games.push_back(std::make_unique<TestServer::Game>(started.address, Format("guest-{0}", 30 + game)));
        listen(game, Format("UserData/guest-{0}", 30 + game)).Wait();
        // The team's place and one more, asked together: the second may be read before the first moves it.
        auto team = listen(game, "TeamData/5/MsgCount");
        listen(game, "TeamData/5/LifeRequest").Wait();
        team.Wait();
    }
    EXPECT_GT(started.server->Sent().moved, 0);
    const long printedBefore = started.server->Sent().printed;
    const auto allHear = [&](const std::string& path, const Value& value) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (int game = 0; game < kGames; ++game) {
                if (heard[{game, path}] != value) return false;
            }
            return true;
        });
    };
    for (int count = 1; count <= 3; ++count) {
        store.UpdateChildren(DbPath("TeamData/5"), {{"MsgCount", count}});
        ASSERT_TRUE(allHear("TeamData/5/MsgCount", Value(count))) << count;
    }
    EXPECT_EQ(started.server->Sent().printed - printedBefore, 3) << "each change printed once, on the team's thread";
    store.UpdateChildren(DbPath("TeamData/5/LifeRequest"), {{"guest-30", ValueMap{{"T", 5}}}});
    EXPECT_TRUE(allHear("TeamData/5/LifeRequest", Value(ValueMap{{"guest-30", ValueMap{{"T", 5}}}})));
    // What each listened to before it moved it hears from its new thread.
    for (int game = 0; game < kGames; ++game) {
        const std::string record = Format("UserData/guest-{0}", 30 + game);
        games[size_t(game)]->link->Request(Op::UpdateChildren, {{"path", record}, {"children", ValueMap{{"N", game}}}});
        const std::lock_guard lock(mutex);
        EXPECT_EQ((heard[{game, record}]), Value(ValueMap{{"N", game}})) << record;
    }
}
