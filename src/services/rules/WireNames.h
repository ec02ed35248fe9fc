// What the game's online code and the rule book both spell: the places of the databases, the letters of a record's
// fields, the packed entries of a team's members, and how a name reads to a mate. Each is spelled here once, so that
// what the game writes is what the server judges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace WireNames {

// A name as a mate would read it: without case, spaces, marks, or the difference between a Latin letter and one
// drawn like it. Two members of a team never go by one such name.
std::string NameKey(std::string_view name);

// ---- What a player may do how often, as the game lets them and the server holds them to ----

// The content's settings (the named settings table) of the album's cards: how many a player may give their team
// mates in a day, and ask them for.
inline constexpr std::string_view kCardsGivenADaySetting = "CardDailySendTimes";
inline constexpr std::string_view kCardRequestsADaySetting = "CardDailyRequestTimes";
// A card request stands for a day: its asker asks again once it is over.
inline constexpr int64_t kCardRequestSeconds = 86'400;
// A player asks their team for lives at most this often.
inline constexpr int64_t kLifeRequestSeconds = 4 * 3'600;

}
