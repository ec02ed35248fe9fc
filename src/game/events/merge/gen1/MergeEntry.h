// The home buttons of the merge boards (MergeEntry.cpp).
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>

class ResQueue;

namespace MergeEntry {

// Opens the board's window as a tap on its home button does once its download is here: its pictures preloaded, with
// the window's opening and its own mask. Any other kind opens the first board.
void OpenBoard(ActivityType board);

// A board's window: its template in the event's theme, and what it loads first.
struct BoardWindow {
    void (*preLoad)(ResQueue* queue);
    std::string (*key)();
};
BoardWindow BoardWindowOf(ActivityType board);

}
