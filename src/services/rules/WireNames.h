// What the game's online code and the rule book both spell: the places of the databases, the letters of a record's
// fields, the packed entries of a team's members, and how a name reads to a mate. Each is spelled here once, so that
// what the game writes is what the server judges.
#pragma once

#include <string>
#include <string_view>

namespace WireNames {

// A name as a mate would read it: without case, spaces, marks, or the difference between a Latin letter and one
// drawn like it. Two members of a team never go by one such name.
std::string NameKey(std::string_view name);

}
