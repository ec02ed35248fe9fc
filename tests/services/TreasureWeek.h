// The team treasure's next opening, a Monday, as both the server's tests and the game's own services' tests meet it;
// and around it a guest who signs in to a new account, who plays in the team Wrens beside its leader with last week's
// ladder tier behind it. Each tier writes that set-up through its own store.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "services/jobs/Jobs.h"
#include "services/rules/Rules.h"

#include <string>
#include <utility>
#include <vector>

namespace TreasureWeek {

inline constexpr int64_t kDay = 86'400;
inline constexpr char kGuestsTeam[] = "/TeamData/Team/0/7";

// The treasure's next opening after the wall clock's now, a Monday, in seconds; `treasure` has a period.
inline int64_t NextMonday(const Rules::EventTimes& treasure) {
    return treasure.firstStart +
           ((WallClock::NowMs() / 1000 - treasure.firstStart) / treasure.period + 1) * treasure.period;
}

inline void At(int64_t seconds) { WallClock::Simulate(seconds * 1000); }

// The guest's team's document before the guest plays: two members, the leader and the guest.
inline ValueMap GuestsTeam() {
    return Json::Parse(R"({"name":"Wrens","teamType":1,"memberNum":2,
        "members":{"move-lead":"1_1_1_1_0_0_Ann","move-guest":"0_1_1_100_3_0_Gus"},
        "memberDatas":{"move-lead":"1_0_2","move-guest":"1_0_2"}})")
        ->AsMap();
}

// Beside it, node and children: each member's record names the team, and last week the guest reached tier 10 of the
// ladder, which the game carries into the week of `monday`.
inline std::vector<std::pair<std::string, ValueMap>> GuestsNodes(int64_t monday) {
    return {{"UserData/move-lead", {{"T", Value("7_Wrens_1")}}},
            {"UserData/move-guest", {{"T", Value("7_Wrens_1")}}},
            {"LadderTournamentData/" + Jobs::IssueOf(monday * 1000) + "/move-guest",
             {{"L", Value(10)}, {"P", Value(300)}}}};
}

// The folder of the rows of the ladder's week that begins on `monday` (a week's issue is that of its end).
inline std::string LadderWeek(int64_t monday) {
    return "LadderTournamentData/" + Jobs::IssueOf((monday + 7 * kDay) * 1000) + "/";
}

// The fields of the team's document that the game writes as one when it moves the guest's entry to `account`, and
// so as it plays on: the player's entry and activity (with this week's treasure) under `account`, the guest's taken
// out.
inline ValueMap GuestsEntry(const std::string& account, int64_t level, int64_t treasure) {
    const std::string activity = Format("{0}_0_2_{1}_0_0_0_0_0_0", WallClock::NowMs() / 1000 - 1'748'000'000, treasure);
    return {{"members", ValueMap{{"move-lead", "1_1_1_1_0_0_Ann"}, {account, Format("0_1_1_{0}_10_0_Gus", level)}}},
            {"memberDatas", ValueMap{{"move-lead", "1_0_2"}, {account, activity}}},
            {"memberNum", 2}};
}

}
