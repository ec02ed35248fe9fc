// The home buttons of the merge boards (MergeEntry.cpp).
#pragma once

#include "game/events/ActivityType.h"

namespace MergeEntry {

// Opens the board's window as a tap on its home button does once its download is here: its pictures preloaded, with
// the window's opening and its own mask. Any other kind opens the first board.
void OpenBoard(ActivityType board);

}
