// What the console's actions share: their notices and the window keys they close or open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DebugActionsU {

inline constexpr std::string_view kBrowserKey = "Prefabs/UI/MainScene/Debug/MainDebugNewAlert";

// A typed text of an entry, blank-trimmed; empty past the end.
std::string_view FieldOf(const std::vector<std::string>& texts, size_t index);
// A floating notice, and a tip that rises from the middle of the screen.
void Notice(std::string_view text);
void Tip(std::string text);
// Asks for the level, and opens its pre-level window once it has come; a level that does not exist opens nothing.
void OpenPreLevelWindow(int levelId);
// The title, then 开 or 关.
inline std::string Switch(std::string_view title, bool on) { return std::string(title) + (on ? "开" : "关"); }

}
