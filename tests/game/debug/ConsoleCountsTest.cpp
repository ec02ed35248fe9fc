// The console's typed additions to a stored count: any 32-bit number is taken, and the largest one holds the count at
// the top of an int rather than wrapping it round to a debt.
#include "game/core/GameMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ConsoleCounts, TheLargestTypedNumberHoldsEachCountAtTheTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // Init comes before the table, whose entries bind references to the player's data.
    PlayerServer::Init();
    ActivityData& events = PlayerData::GetActivityData();
    DebugInterface& console = DebugInterface::Instance();
    const std::string top = std::to_string(kTop);
    // count refers to the stored field itself, so the loop can set it and read it back without
    // going through the code under test.
    struct Case {
        const char* name;
        int& count;
        std::function<void()> add;
    };
    // The first three rows go through the console and its parsing of typed text; the other four
    // call ActivityMgr with the number directly.
    const Case cases[] = {
        {"duel energy", events.OneOnOneEnergyCount, [&] { console.OneOnOne_AddEnergy(top); }},
        {"coin challenge", events.coinChallengeCount, [&] { console.CoinChallenge_AddCount(top); }},
        {"card stars", PlayerData::GetPlayerCardData().StarCount, [&] { console.AddStar(top); }},
        {"box board items", events.MergeItemNum, [] { ActivityMgr::AddMergeItems(kTop); }},
        {"door board items", events.Merge4ItemNum, [] { ActivityMgr::AddMerge4Items(kTop); }},
        {"dig board shovels", PlayerData::GetMerge5Data().Merge5ItemNum, [] { ActivityMgr::AddMerge5Items(kTop); }},
        {"order board energy", PlayerData::GetMerge6Data().Merge6ItemNum, [] { ActivityMgr::AddMerge6Items(kTop); }},
    };
    for (const Case& each : cases) {
        // Starting from 5, a plain int addition would wrap: 5 + 2147483647 comes out as
        // -2147483644. The count has to stop at 2147483647 instead.
        each.count = 5;
        each.add();
        EXPECT_EQ(each.count, kTop) << each.name;
        // A second addition starts at the top, where wrapping would give -2.
        each.add();
        EXPECT_EQ(each.count, kTop) << each.name << ", added again";
    }
}
