/*
 * Lays out the member board as a list of rows with running offsets, then computes how those rows
 * move while one member slides to a new rank. The transition owns the old rows and copies just the
 * moving row's old and new places, so callers pass in rows of the new layout. Its results all
 * follow from Progress, which the caller advances, and rows of the two layouts are matched by key.
 */
#include "game/events/team/tournament/TeamTournamentRows.h"

#include <algorithm>
#include <cmath>
#include <set>

TeamTournamentRankRows::TeamTournamentRankRows(const std::vector<TeamTournamentMemberData>& members, int stage1,
                                               int stage2) {
    // Each header or notice is added once, before the first member that needs it, so the members
    // must arrive already grouped by score.
    std::set<std::string> placed;
    for (size_t r = 0; r < members.size(); ++r) {
        const int s = members.at(r)._tournamentScore;
        // With stage1 = 100 and stage2 = 300, a score of 300 gives 5, 150 gives 4 and 0 gives 3. A
        // negative score gets no title header, only its notice.
        const int tier = s >= stage2 ? 5 : s >= stage1 ? 4 : s >= 0 ? 3 : 0;
        if (tier > 0 && placed.insert("title:" + std::to_string(tier)).second)
            Add("title:" + std::to_string(tier), -1, tier, tier == 3 ? TitleHeight2 : TitleHeight);
        if (s == 0 && placed.insert("notice:1").second) Add("notice:1", -1, 1, NoticeHeight);
        if (s < 0 && placed.insert("notice:2").second) Add("notice:2", -1, 2, NoticeHeight);
        // Taken before Add, when the size is the index the member's row is about to get.
        _rankToRow.push_back(int(Rows.size()));
        Add("member:" + members.at(r)._memberData.id, int(r), 0, PlayerHeight);
    }
}

void TeamTournamentRankRows::Add(std::string key, int rank, int tip, float height) {
    _byKey[key] = Rows.size();
    Rows.push_back({.Key = std::move(key), .RankIndex = rank, .TipFlag = tip, .Start = _height, .Height = height});
    _height += height;
}

int TeamTournamentRankRows::RowForRank(int rankIndex) const {
    return rankIndex < 0 || rankIndex >= int(_rankToRow.size()) ? -1 : _rankToRow.at(size_t(rankIndex));
}

// The pointer goes into Rows and is valid only until a row is added.
const TeamTournamentRankRows::Row* TeamTournamentRankRows::Find(const std::string& key) const {
    const auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : &Rows.at(found->second);
}

// ---- the slide ----

TeamTournamentRankTransition::TeamTournamentRankTransition(TeamTournamentRankRows before,
                                                           const TeamTournamentRankRows& after, std::string movingKey)
    : _before(std::move(before)), _movingKey(std::move(movingKey)) {
    if (const Row* from = _before.Find(_movingKey)) _from = *from;
    if (const Row* to = after.Find(_movingKey)) _to = *to;
}

float TeamTournamentRankTransition::Clamp01(float value) { return std::max(0.f, std::min(1.f, value)); }

float TeamTournamentRankTransition::Distance() const { return std::abs(_to.Start - _from.Start); }

int TeamTournamentRankTransition::RankDistance() const { return std::abs(_to.RankIndex - _from.RankIndex); }

float TeamTournamentRankTransition::PlayerStart() const { return _from.Start + (_to.Start - _from.Start) * Progress; }

float TeamTournamentRankTransition::RowProgress(const Row& row) const {
    const Row* p = _before.Find(row.Key);
    const float distance = Distance();
    if (!p || distance < 0.01f) return Progress;
    const bool up = _to.Start < _from.Start;
    // Space between the moving row and this one. Sliding up from 752 to 188 past a row at 376 of
    // height 188, the gap is 752 - 564 = 188; at Progress 0.5 the slide covers 282, so the row is
    // (282 - 188) / 188 = 0.5 passed.
    const float gap = up ? _from.Start - (p->Start + p->Height) : p->Start - (_from.Start + _from.Height);
    // A row not wholly inside the path is never passed, so it moves evenly with Progress.
    if (gap < -0.01f || gap + p->Height > distance + 0.01f) return Progress;
    return Clamp01((distance * Progress - gap) / p->Height);
}

float TeamTournamentRankTransition::Offset(const Row& row) const {
    if (row.Key == _movingKey) return 0;
    if (const Row* p = _before.Find(row.Key)) return (p->Start - row.Start) * (1 - RowProgress(row));
    // A row without an old place starts one height above its new one and settles there.
    return -row.Height * (1 - Progress);
}

int TeamTournamentRankTransition::DisplayRank(const Row& row) const {
    const Row* p = _before.Find(row.Key);
    return p && RowProgress(row) < 0.5f ? p->RankIndex : row.RankIndex;
}

int TeamTournamentRankTransition::MovingRank() const {
    const int from = _from.RankIndex, to = _to.RankIndex;
    const bool up = to < from;
    int rank = from;
    for (const Row& row : _before.Rows) {
        if (!row.IsPlayer() || row.Key == _movingKey) continue;
        const bool between =
            up ? row.RankIndex >= to && row.RankIndex < from : row.RankIndex > from && row.RankIndex <= to;
        // Uses the same halfway point as DisplayRank, so both ranks change together.
        if (between && RowProgress(row) >= 0.5f) rank += up ? -1 : 1;
    }
    return std::clamp(rank, std::min(from, to), std::max(from, to));
}

bool TeamTournamentRankTransition::IsNew(const Row& row) const { return !_before.Find(row.Key); }

float TeamTournamentRankTransition::ProgressAfterPassingRanks(int count) const {
    const int total = RankDistance();
    const int k = std::min(count, total);
    if (k < 1) return 0;
    if (k == total) return 1;
    const int rank = _to.RankIndex < _from.RankIndex ? _from.RankIndex - k : _from.RankIndex + k;
    const int index = _before.RowForRank(rank);
    if (index < 0) return float(k) / float(total);
    // Measured in distance, not ranks, because headers in between make the steps uneven.
    const float d = std::abs(_before.Rows.at(size_t(index)).Start - _from.Start);
    return d < Distance() ? d / Distance() : float(k) / float(total);
}
