/*
 * Lifts the line clear of the banner, then fires its clip's trigger.
 */
#include "game/ui/windows/TapLine.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/core/ScreenU.h"

namespace TapLine {

void Show(Animator& line) {
    ScreenU::LiftClearOfBanner(*line.node);
    line.SetTrigger("showtaptxt");
}

}
