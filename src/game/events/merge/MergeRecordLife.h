// The life of the later merge boards (the farm, the door, digging and order boards): their art fetched ahead, a
// period opened once the schedule allows (a player's first merge event is still the second board), an ended
// period's leftovers noted at every check, and the event closed with its offers once its board closes after the end.
// What differs between the boards is a row of functions.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string_view>

namespace MergeGen {

struct Leftovers;

struct RecordBoardLife {
    ActivityType type = ActivityType::None;
    ActivityType endless = ActivityType::None;
    ActivityType vertical = ActivityType::None;
    std::string_view analytics; // the event's analytics name, which reports the currency left at the end
    // Brings the record in order at each check of a running period.
    void (*tidy)() = nullptr;
    // What an ended period leaves: its currency, its board strings and its unclaimed pass.
    void (*noteLeftovers)(Leftovers& left) = nullptr;
    // The period is closed: its record back to an empty board and no currency.
    void (*settle)() = nullptr;
    void (*startPeriod)() = nullptr;
    void (*save)() = nullptr;
};

void CheckRecordBoard(const RecordBoardLife& life, bool isFinished);

}
