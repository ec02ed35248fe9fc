// The game against a server that goes away in the middle of play and comes back: the short run of the long monkey
// that kills the server process and starts it again.
#include "lab/Driver.h"
#include "lab/EveryEvent.h"
#include "lab/Gallery.h"
#include "lab/Monkey.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "server/wire/Server.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gmock/gmock.h>

#include <functional>

// The server stops in the middle of play and comes back on the same port and database; with every event open, the
// monkey plays on through both without a fault or a block, and the game is connected again at the end.
TEST(MonkeyAgainstAServer, PlaysOnWhileTheServerIsGoneAndWhenItComesBack) {
    ServerSettings settings{.database = TestServer::NewDatabase(), .workers = 2};
    settings.port = 0;
    auto server = std::make_unique<Server>(settings);
    settings.port = server->Start();
    Services::UseServer(Format("ws://127.0.0.1:{0}", settings.port));
    Driver driver({.seed = 8});
    Gallery::Open(driver, "home:60");
    EveryEvent::Open(driver);
    Monkey monkey(driver, 8);
    const auto kill = [&] { server.reset(); };
    const auto back = [&] {
        if (server) return;
        server = std::make_unique<Server>(settings);
        server->Start();
    };
    monkey.PlayAgainst({.kill = kill, .back = back});
    for (const auto& change : {std::function<void()>(kill), std::function<void()>(back)}) {
        EXPECT_NO_THROW(monkey.Play(20)) << monkey.Trail();
        change();
    }
    EXPECT_NO_THROW(monkey.Play(20)) << monkey.Trail();
    EXPECT_EQ(Faults::Count(), 0u) << monkey.Trail();
    // The game connects again when it next needs the server.
    std::optional<bool> answered;
    Services::Get().realtime->Get(DbPath("Team"), Unowned([&](const Result<Snapshot>& got) { answered = got.Ok(); }));
    driver.WaitUntil("an answer from the server", [&] { return answered.has_value(); });
    EXPECT_TRUE(*answered);
    EXPECT_EQ(server->ConnectionCount(), 1);
}
