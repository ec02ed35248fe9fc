// The console's resets that put an event's rewards back to be paid again: what its runs paid goes with them, or the
// rewards it pays again would be taken for the account's other device's and pay nothing. Other events' notes stay.
#include "game/core/PaidPeriods.h"
#include "game/debug/DebugInterface.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ConsoleResets, EachForgetsWhatItsEventsRunsPaidAndNoOtherEvents) {
    PlayerServer::Init();
    DebugInterface& console = DebugInterface::Instance();
    struct Case {
        const char* name;
        ActivityType kind;
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"coin challenge", ActivityType::CoinChallenge, [&] { console.CoinChallenge_Reset(); }},
        {"first mission", ActivityType::Mission1, [&] { console.ResetMission1Data(); }},
        {"second mission", ActivityType::Mission2, [&] { console.ResetMission2Data(); }},
        {"balloon race", ActivityType::BalloonRace, [&] { console.BalloonRace_ClearData(); }},
        {"cumulative wins", ActivityType::CumulativeWins, [&] { console.CumulativeWins_ClearData(); }},
        {"the boards' period", ActivityType::Merge6, [&] { console.Merge_ResetPeriodData(); }},
        {"the boards' period, a chain", ActivityType::EndlessGift3, [&] { console.Merge_ResetPeriodData(); }},
        {"collect stages", ActivityType::CollectRed, [&] { console.Collect_ResetStage(); }},
    };
    constexpr int64_t kEnd = 4'000'000'000'000;
    for (const Case& c : cases) {
        PlayerData::SetSettledRuns(SettledRuns{});
        PlayerData::NoteRunPaid(c.kind, "2_10", 1, kEnd);
        PlayerData::NoteRowPaid(c.kind, "2_10", 2, kEnd);
        PlayerData::NoteRunPaid(ActivityType::OneOnOne, "2_10", 0, kEnd);
        c.reset();
        EXPECT_FALSE(PlayerData::IsRunPaid(c.kind, 1, kEnd)) << c.name;
        EXPECT_TRUE(PlayerData::GetSettledRuns().RowsPaid(int(c.kind), kEnd).empty()) << c.name;
        EXPECT_TRUE(PlayerData::IsRunPaid(ActivityType::OneOnOne, 0, kEnd)) << c.name << ": another event's";
    }
}
