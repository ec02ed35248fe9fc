// The sound card, and the record of what has played. Nothing that the game can ask about sound depends on
// whether there is a card: without one it simply plays in silence.
#pragma once

#include <string_view>
#include <vector>

namespace Audio {

// Call before any clip loads. False, with a line in the log, when there is no device.
bool Open();
void Close();
// Holds all sound while the game is in the background.
void SetPaused(bool paused);

struct Played {
    std::string_view path; // valid for as long as the game runs
    int frame = 0;
    bool loop = false;
};

// The latest thousand starts, oldest first.
std::vector<Played> History();
// How many of them had a path that ends in `name`, such as "Common/SFX_ButtonClick".
int TimesPlayed(std::string_view name);
void ClearHistory();

}
