// The "Tap to continue" line at the foot of a window: it comes in by its clip's trigger, and stands clear of the
// advert banner wherever the window's fitter has put it.
#pragma once

class Animator;

namespace TapLine {

void Show(Animator& line);

}
