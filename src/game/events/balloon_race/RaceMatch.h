// A strength tier of the races' robots: one row of the CompetitionMatch table turned into a weighted lottery of robot
// ids. The balloon race and cumulative wins draw from the same tiers, each keeping its own list.
#pragma once

#include <string_view>
#include <vector>

struct CompetitionMatchVo;

class RaceMatch {
public:
    struct RandomWeightBlock {
        int Id = 0;
        int Weight = 0;
    };

    // The row's list is "id:weight" entries joined by "|". A malformed entry is a table fault and throws.
    explicit RaceMatch(const CompetitionMatchVo& matchVo);
    RaceMatch(int score, std::string_view parameter);

    int Score() const { return m_score; }
    // One robot id by weight; -1 when nothing weighs anything.
    int GetRobotId() const;
    // The robot whose span holds `drawn`, 0 <= drawn < the total weight; -1 for none.
    int RobotAt(int drawn) const;

private:
    int m_score = 0;
    int m_maxWeight = 0;
    std::vector<RandomWeightBlock> m_randomWeightBlocks;
};

using BalloonRaceMatch = RaceMatch;
using CumulativeWinsMatch = RaceMatch;
