// The help that a new player gets in the first hours: the weak finger hints over a few buttons, which end for good
// after two misses in a row, the finger over the start button, and a one-time star repair for older saves.
#pragma once

namespace NewFriendExperienceU {

// The hints, as bits. The saved set of ended hints and the set of failed-once hints hold the same bits.
enum FingerGuideMask : int {
    None = 0,
    HelpDecrateBtn = 1,    // the decorate button of the decoration scene
    HelpDecrateAllBtn = 2, // its decorate-all button
    HelpRewardsBtn = 4,    // the decoration gift's entry on the home screen
    TempHelp = 8,          // the decorate-all button at level 11
    ActivityBtn_ = 1024,   // an event's entry button
};

// The hints that failed once since their last success.
inline constexpr char kFingerGuideFailMaskKey[] = "FingerGuideFailMask";
// The bit of the player's FuncMask that marks the star repair as done.
inline constexpr int kNewFriendExperienceStarFixed = 1;

constexpr bool IsInGameStartPopTest() { return true; }
// Whether the pre-level window opens by itself after a win. It does not.
constexpr bool StartGameAlertAutoPop() { return false; }

// The running hints, and whether a hint was entered or the home pop-ups met a window in their way since the last reset.
inline int FingerGuideUsingMask = 0;
inline bool gameStartBtnFingerChecked = false;
inline bool hasFingerGuide = false;
inline bool hasAutoPopFail = false;

// Forgets what the last level showed of the new player's help.
void Reset();
// Whether the player takes part in the 24-hour rescue event: it is open or finished.
bool HasRescue24AbTest();
// Starts the decoration hint that is due, and answers which one, or None.
int CheckDecorateGuide();
// The decoration gift's hint when it is due; starts nothing.
int PeekFingerGuide(bool includePendingPlayShow);
// The same, and starts it.
int TryShowFingerGuide();
void EnterFingerGuide(int mask);
// The finger hint that a decoration button is due: 8, 1 or 2, else 0.
int GetShowHelpBtnFingerType();
// Whether that finger hint is running.
bool IsInFingerGuideUsing(int mask);
// The finger hint on screen now: 4 the decoration gift, 1024 an event's entry button, else 0.
int GetUsingFingerGuideMask();
// The player followed the hint, or did something else while it ran. One report for each showing.
void FingerGuideUsed(int mask);
void OutFingerGuide(int mask);
// At the end of the home pop-ups: the finger over the start button, for a new player. Once for each reset.
void CheckGameStartGuideFinger(bool recordLastGameSuccess, int fingerGuided);
// Once for each save.
void RepairNewbiTestStar();

}
