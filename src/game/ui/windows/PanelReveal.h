// How a help window comes in: its panels pop up one after another, each after its own wait; then its "tap to continue"
// line shows and, a twelfth of a second later, the mask that held the taps lets them through. The line stands clear of
// the advert banner from the start.
//
//     mask->SetActive(true);
//     for (const Ref<Node>& panel : aniObjs) panel->SetLocalScale(0);
//     StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

#include <vector>

class Animator;
class Node;

namespace PanelReveal {

// 0.1 s before each panel, 0.3 s before the third and 0.2 s before the last.
std::vector<float> UsualWaits(size_t panels);
// The waits that a window's template lists; a panel past the end of the list waits 0.1 s.
std::vector<float> ListedWaits(const std::vector<float>& listed, size_t panels);

// Each panel grows from nothing to its size with a small overshoot, after its wait. A panel that has gone is passed
// over; the mask is freed all the same.
Routine PopIn(std::vector<Ref<Node>> panels, std::vector<float> waits, Ref<Animator> tapToContinue, Ref<Node> mask);

}
