// The database threads take what the wire threads hand over, each piece once, and end only once all of it has run.
#include "server/wire/DatabaseThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(ServerDatabaseThreads, EachPieceOfWorkRunsOnceAndAllOfItBeforeTheyEnd) {
    std::vector<std::atomic<int>> ran(4000);
    std::atomic<int> atOnce = 0, mostAtOnce = 0;
    {
        ServerWire::DatabaseThreads threads(3);
        std::vector<std::thread> handing;
        for (int hand = 0; hand < 4; ++hand) {
            handing.emplace_back([&, hand] {
                for (size_t index = size_t(hand); index < ran.size(); index += 4) {
                    threads.Post([&, index] {
                        const int now = ++atOnce;
                        for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
                        }
                        // Some of it waits, as a read waits for the database.
                        if (index % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        ++ran[index];
                        --atOnce;
                    });
                }
            });
        }
        for (std::thread& each : handing) each.join();
        threads.Join();
        threads.Join();
    }
    int once = 0;
    for (const std::atomic<int>& each : ran) once += each == 1;
    EXPECT_EQ(once, int(ran.size()));
    EXPECT_LE(mostAtOnce, 3);
    EXPECT_GT(mostAtOnce, 1) << "the threads work side by side";
}
