// The home button of a board's gift chain, the same for both chains: shown while its chain is due, counting down to
// the chain's end, with a red dot until the player has opened the chain in this run.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/EventEntryClick.h"

#include <iterator>
#include <string>
#include <string_view>

class MainScene;
class MainSceneUI;
struct ActivityListVo;

namespace ChainButton {

// The boards, the first to the sixth.
inline constexpr ActivityType kBoards[] = {ActivityType::Merge,  ActivityType::Merge2, ActivityType::Merge3,
                                           ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6};
constexpr size_t IndexOf(ActivityType board) {
    for (size_t i = 0; i < std::size(kBoards); ++i)
        if (kBoards[i] == board) return i;
    return 0;
}
// SeenFlag("Endless", board) by board, for a tap that sets it.
inline constexpr std::string_view kEndlessSeenFlags[] = {"KOpenEndlessTimes",  "KOpenEndless2Times",
                                                         "KOpenEndless3Times", "KOpenEndless4Times",
                                                         "KOpenEndless5Times", "KOpenEndless6Times"};

// "KOpen{family}Times" for the first board, "KOpen{family}{n}Times" for board n; a new run of the board clears it.
std::string SeenFlag(std::string_view family, ActivityType board);
void MarkSeen(std::string_view family, ActivityType board);
// Draws the chain's button as the chain stands; a tap goes the way of every event's entry (`click`).
void Refresh(MainSceneUI& ui, ActivityType chain, ActivityType board, std::string_view family, bool shown,
             const EventEntryClick& click);
// Whether the board is not closed and its time is not up: its chains are offered only beside it.
bool BoardIsOn(ActivityType board);
// Whether a chain that has popped up once pops up a second time: while the board's time left lies between `from` and
// `to` milliseconds (both excluded).
bool SecondPopupDue(ActivityType chain, ActivityType board, int64_t from, int64_t to);
// The buttons of the board's two chains, drawn with the board's own: each shown while its chain is open beside a
// board that is on, hidden otherwise.
void RefreshEndless(MainSceneUI& ui, ActivityType board);
void RefreshVertical(MainSceneUI& ui, ActivityType board);

// Counts a chain's window opened by the pop-up queue in the chain's analytics (`event`: the window's kAnalyticsEvent).
void CountPopup(std::string_view event);
// Starts loading a chain window's template (none for a board without a look), for the queue's warm-up.
void PreloadTemplate(const std::string& key);

// The pop-up queue's window of a board's chain (`Window`, either chain's window class), its pictures loaded first.
template <class Window, ActivityType kBoard>
ActivityPopupWindow PopupWindowOf(std::string_view label) {
    return {.label = label,
            .key = Window::KeyOf(kBoard),
            .preLoad = [](ResQueue& queue) { Window::PreLoad(kBoard, &queue); },
            .setUp =
                [](Ref<BaseAlert> window) {
                    Window::SetBoard(window, kBoard);
                    CountPopup(Window::kAnalyticsEvent);
                }};
}
// The queue's warm-up of a chain's pop-up that is due: its window's template and pictures.
template <class Window, ActivityType kBoard>
bool PreloadPopup(MainScene&, const ActivityListVo&) {
    PreloadTemplate(Window::KeyOf(kBoard));
    Window::PreLoad(kBoard, nullptr);
    return true;
}

}
