// The wait through the pop-ups that come at home, shared by the lab's dismiss step and the tests that take them.
#pragma once

#include <functional>
#include <string>

class Driver;

// Looks at the top pop-up every half second and hands it to `onTop`, which acts on it and answers true to end the walk
// there. The walk also ends once none has come for two seconds after the home screen's walk through its pop-ups has
// ended (between two of them it may wait longer than that for a flight of coins, a tip or a download), or for twenty
// seconds when it never says so. Fails when they are still coming after `patience` seconds.
// A tutorial step on the way is never handed to `onTop`: the walk plays what the step waits for (lab/Guides.h),
// telling `onStep` first, once a step, and fails on a step that still stands after it has been played a dozen times.
void WalkThePopups(Driver& driver, float patience, const std::function<bool(const std::string& top)>& onTop,
                   const std::function<void(const std::string& step)>& onStep = {});
// Names each entry of home's queue still to come that stands behind one the table orders after it: what the walk
// shows next is always the first of the display order, whatever road entered it (the visit's check, or an answer that
// came during the walk). Empty when home is not on show or the queue holds its order.
std::string QueueOutOfOrder();
// Passes the pop-up `top` by, as the `tried`th try at it: by the back key, or else by its controls in turn.
void PassBy(Driver& driver, const std::string& top, size_t tried);
