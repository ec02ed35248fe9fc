// The help that a new player gets in the first hours.
#pragma once

namespace NewFriendExperienceU {

constexpr bool IsInGameStartPopTest() { return true; }
// Whether the pre-level window opens by itself after a win. It does not.
constexpr bool StartGameAlertAutoPop() { return false; }
// Set when the home screen's pop-ups met a window or a mask in their way.
inline bool hasAutoPopFail = false;
// At the end of the home pop-ups: the finger over the start button, for a new player.
void CheckGameStartGuideFinger(bool won, int fingerGuideMask);
// The finger hint on screen now: 4 the decoration gift, 1024 an event's entry button, else 0.
int GetUsingFingerGuideMask();
// The finger hint that a decoration button is due: 8, 1 or 2, else 0.
int GetShowHelpBtnFingerType();
// The player followed the hint, or tapped elsewhere.
void FingerGuideUsed(int mask);
void OutFingerGuide(int mask);
// Starts the decoration guide that is due, and answers which one, or 0.
int CheckDecorateGuide();
// Once for each save.
void RepairNewbiTestStar();
// Forgets what the last level showed of the new player's help.
void Reset();
// Whether that finger hint is running.
bool IsInFingerGuideUsing(int mask);
// Whether the player takes part in the 24-hour rescue event: it is open or finished.
bool HasRescue24AbTest();

}
