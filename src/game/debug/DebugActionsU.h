// What the console's actions share: their notices and the window keys they close or open.
#pragma once

#include "game/ui/windows/UIMgr.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ResQueue;

namespace DebugActionsU {

inline constexpr std::string_view kBrowserKey = "Prefabs/UI/MainScene/Debug/MainDebugNewAlert";
inline constexpr std::string_view kDailySignKey = "Prefabs/UI/MainScene/DailySign/DailySignAlert";

// A typed text of an entry, blank-trimmed; empty past the end.
std::string_view FieldOf(const std::vector<std::string>& texts, size_t index);
// A floating notice, and a tip that rises from the middle of the screen.
void Notice(std::string_view text);
void Tip(std::string text);
// Asks for the level, and opens its pre-level window once it has come; a level that does not exist opens nothing.
void OpenPreLevelWindow(int levelId);
// Simulates a screen of that size (0 and 0: the device's own), refits the cameras at once and the panels, the tablet
// scales and the board 0.1 s later, and then calls `after`.
void SimulateScreen(int width, int height, std::function<void()> after = {});
// Opens a debug window that is there; one that is still to come is only logged.
void OpenIfMade(std::string_view key, AlertOptions options);
// Writes the sign-in counts in memory (the record keeps them until its next save), with no sign-in today, and opens
// the daily sign-in window on them. False, with nothing written, while that window is open already.
bool ShowDailySign(int total, int week, int month);
// Opens a sign-in window over a dark background, its assets loaded first, and fills it once open. False while it is
// open already.
bool OpenSignWindow(std::string_view key, void (*preload)(ResQueue* queue));
// The title, then 开 or 关.
inline std::string Switch(std::string_view title, bool on) { return std::string(title) + (on ? "开" : "关"); }

}
