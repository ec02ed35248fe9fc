// Questions about the decoration story, and its forced guides.
#pragma once

#include "game/story/HelpGameData.h"

namespace HelpGameU {

// Whether the guide to decorating is due.
bool HasNewUserHelpGameGuide();
bool HasNewUserGuideStep3();
bool HasNewUserGuideStep4();
bool HasNewUserGuideStep5();
// Starts one of the forced guides of steps 3 to 5, when it is due.
void TriggerGuide(HelpGameGuideStep step);
// Counts a tap in one of those guides.
void GuideClick(int guideVoId);

}
