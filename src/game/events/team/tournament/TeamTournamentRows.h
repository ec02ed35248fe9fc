// The team tournament's member board as data: a member's row, the rows in display order with the headers that group
// the members by title and mark those without a score, and the geometry of the own row's slide to a new place.
#pragma once

#include "game/social/TeamMemberData.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One member of the board: the list score (the raw count, 0 while it is worth no point, negative for a member who
// changed teams), when the member's score last changed (ms since 1970, -1 without a record) and the place.
struct TeamTournamentMemberData {
    TeamMemberData _memberData;
    int _tournamentScore = 0;
    int64_t _activityTime = -1;
    int _rankIdx = 0;

    TeamTournamentMemberData() = default;
    TeamTournamentMemberData(TeamMemberData member, int score, int64_t activityTime)
        : _memberData(std::move(member)), _tournamentScore(score), _activityTime(activityTime) {}
};

class TeamTournamentRankRows {
public:
    static constexpr float PlayerHeight = 188;
    static constexpr float NoticeHeight = 90;
    static constexpr float TitleHeight = 206;
    static constexpr float TitleHeight2 = 184;

    // TipFlag: 0 a member, 1 the notice of members without a score, 2 of members who may not score, 3 the header of
    // members below the first title, 4 and 5 the headers of the two titles.
    struct Row {
        std::string Key;
        int RankIndex = -1;
        int TipFlag = 0;
        float Start = 0; // from the top of the first row
        float Height = 0;
        bool IsPlayer() const { return TipFlag == 0; }
    };

    std::vector<Row> Rows;

    TeamTournamentRankRows() = default;
    // The members in board order; the two title thresholds compare with their list scores.
    TeamTournamentRankRows(const std::vector<TeamTournamentMemberData>& members, int stage1, int stage2);
    void Add(std::string key, int rank, int tip, float height);
    // The row of a member, -1 outside the members.
    int RowForRank(int rankIndex) const;
    const Row* Find(const std::string& key) const;
    float Height() const { return _height; }

private:
    std::vector<int> _rankToRow;
    std::unordered_map<std::string, size_t> _byKey;
    float _height = 0;
};

// The own row moving from its place in the old rows to its place in the new ones. Progress runs from 0 to 1; a row
// the moving row passes takes its new place as the moving row passes its middle.
class TeamTournamentRankTransition {
public:
    using Row = TeamTournamentRankRows::Row;

    float Progress = 0;

    TeamTournamentRankTransition(TeamTournamentRankRows before, const TeamTournamentRankRows& after,
                                 std::string movingKey);
    float Distance() const;
    int RankDistance() const;
    float PlayerStart() const;
    // The progress at which the moving row has passed `count` members.
    float ProgressAfterPassingRanks(int count) const;
    // How much of a row the moving row has passed, 0 to 1.
    float RowProgress(const Row& row) const;
    // How far a row of the new set is drawn from its place (downwards).
    float Offset(const Row& row) const;
    int DisplayRank(const Row& row) const;
    int MovingRank() const;
    bool IsNew(const Row& row) const;
    static float Clamp01(float value);

private:
    TeamTournamentRankRows _before;
    Row _from, _to;
    std::string _movingKey;
};
