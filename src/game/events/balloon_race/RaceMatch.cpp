/*
 * Parses a tier's "id:weight" list once, in the constructor, and then draws robot ids from it by
 * running sum. The total weight is gathered while parsing, so a draw needs only one random number
 * and one walk over the blocks.
 */
#include "game/events/balloon_race/RaceMatch.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/core/RandomU.h"

#include <charconv>

namespace {

int DecimalOf(std::string_view text, std::string_view entry) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a", " 12" and an empty part throw, while a minus sign is
    // accepted.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        ThrowGameError(Format("CompetitionMatch: \"{0}\" is no robot id and weight", entry));
    return value;
}

}

RaceMatch::RaceMatch(const CompetitionMatchVo& matchVo) : RaceMatch(matchVo.Score, matchVo.Parameter) {}

RaceMatch::RaceMatch(int score, std::string_view parameter) : m_score(score) {
    for (const std::string& piece : Strings::Split(parameter, '|')) {
        const std::string_view entry = piece;
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos)
            ThrowGameError(Format("CompetitionMatch: \"{0}\" is no robot id and weight", entry));
        const RandomWeightBlock block{DecimalOf(entry.substr(0, colon), entry),
                                      DecimalOf(entry.substr(colon + 1), entry)};
        m_maxWeight += block.Weight;
        m_randomWeightBlocks.push_back(block);
    }
}

int RaceMatch::GetRobotId() const { return RobotAt(m_maxWeight > 0 ? RandomU::randomIntOpen(0, m_maxWeight) : 0); }

// With "7:30|9:70", 0 to 29 give robot 7, 30 to 99 give robot 9, and 100 gives -1.
int RaceMatch::RobotAt(int drawn) const {
    int sum = 0;
    for (const RandomWeightBlock& block : m_randomWeightBlocks) {
        sum += block.Weight;
        if (sum > drawn) return block.Id;
    }
    return -1;
}
