// The developer's switchboard of the live events: forces any built event open or closed, gives it a look, and starts
// it afresh, in the running game. The console's event panel and the lab's `event` steps drive these same calls.
//
// It acts in development builds only, where the open check reads its switches (DebugSetting::DisableActivityDic),
// and where a tester's tool holds the switches in the player's own build (DebugSetting::HoldEventSwitches), which
// draws none of the console's controls: elsewhere every call answers false and changes nothing. A kind whose folder is
// not built yet cannot be forced open.
//
//     ActivitySwitchboard::Open(ActivityType::Spin);                // open now and for as long as the switch stands
//     ActivitySwitchboard::Open(ActivityType::BattlePass, 3);       // with the Christmas look
//     ActivitySwitchboard::Close(ActivityType::Spin);
//     ActivitySwitchboard::Release(ActivityType::Spin);             // back to its own rule
//     ActivitySwitchboard::FreshStart(ActivityType::Spin);          // its saved run wiped, then checked again
//     ActivitySwitchboard::Run("open BattlePass theme 3; fresh Spin");
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ActivitySwitchboard {

// The values of a switch, as the open check reads them.
inline constexpr int kNormal = 0;
inline constexpr int kForcedClosed = 1; // any value above 0
inline constexpr int kForcedOpen = -1;  // any value below 0: open, ending 48 hours after each check
// How long a forced look lasts from the moment it is set.
inline constexpr int kThemeDays = 14;

// kNormal outside development builds.
int SwitchOf(ActivityType type);
// Only sets the switch. The calls below also run the event's check, so that home shows the change at once, and tell
// the home screen to redraw the event's button ("UpdateActivityBtn_WithoutCheck").
bool SetSwitch(ActivityType type, int value);

// A theme of -1 keeps the event's look; 0 to 17 forces that one (ChangeActivityTheme) on the event and its run,
// unless that look already holds now, whose window then stays as scheduled.
// An event whose content is not on the device stays closed and starts fetching it; once it has arrived the event is
// checked again, and opens while its switch still stands.
bool Open(ActivityType type, int theme = -1);
bool Close(ActivityType type);
bool Release(ActivityType type);
// Wipes the event's saved run (state, end, openings, pop-up counts, shown flag, look) and what its folder keeps
// beyond that (its row's freshStart), then checks it again: with the switch open it starts over at once.
bool FreshStart(ActivityType type);

// Sets the switch (and with a theme of 0 to 17 the look, as Open does) and runs the event's check, but tells the
// home screen nothing: for the panel, which sends its families' notices itself. False where the switch was refused.
bool Force(ActivityType type, int value, int theme = -1);
// FreshStart without the check that follows it.
bool Wipe(ActivityType type);
// Runs the event's own check (its row's), or the plain rule for an event without one.
void CheckNow(ActivityType type);
void NotifyEntry(ActivityType type);

// The event's look from now for kThemeDays, whatever the schedule said, until the registry next rebuilds the
// schedule at start-up: its windows in the saved theme text ("kActivityTheme") become this one, and the theme table
// is read again.
void ChangeActivityTheme(ActivityType type, int theme);
// Now plus 48 hours, in milliseconds since 1970.
int64_t GetForceOpenEndTime();

// Commands joined by ';': "open KIND [theme N]", "close KIND", "normal KIND", "fresh KIND", a kind by its name
// (BattlePass) or number (6). Answers an empty text, or what was wrong with the first command that failed; the
// commands before it have run.
std::string Run(std::string_view commands);

}
