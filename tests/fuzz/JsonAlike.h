// The game's JSON reader checked against the JSON tree's own reader, which shares none of its code: both read every
// text alike, a value or a refusal, and what the game prints of a value reads back as the same value.
#pragma once

#include <string_view>

namespace Fuzz {

// Aborts on the first difference, with both readings on the error stream.
void CheckJsonAlike(std::string_view text);

}
