// The gallery seen with the advert banner on every screen whose window a player who is shown the banner can meet.
// Most screens' saves lie below the banner's level, so on their own they never show it: here its rule leaves the
// level out, and a screen that only a player below that level can be on is told apart by what the game has on show.
#pragma once

#include <optional>
#include <string>

namespace BannerPass {

// From now on, until `End`: the banner's placement row asks for no level, whenever the tables are read.
void Begin();
void End();
// Puts the row's level out of the rule at once, where the tables have just been read.
void LeaveOutTheLevel();

// Why no player past the banner's level meets what is on show, when none does: a tutorial that starts at a level
// below it and nowhere else, or a rescue story that the campaign offers below it.
std::optional<std::string> NeverMetWithTheBanner();
// Whether the screen's own save meets the banner's level, so that the gallery's own screens show it the banner.
bool SaveMeetsTheBanner();

}
