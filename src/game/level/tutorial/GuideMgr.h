// Starts the tutorials when their windows and levels come up.
#pragma once

#include "engine/scene/Component.h"

namespace GuideMgr {

inline bool IsStoryMapGuide = false;

void InitGuide();
// Has the guides built again from their table.
void ResetGuideCfg();
bool IsInGuide();
// The player is being shown how to swap two specials, so a tap must not fire one.
bool IsInCombineSpecialGuide();
void OpenUI(std::string_view uiName);
void CloseUI(std::string_view uiName);
void LoadLevel();
void ResetScene();

}
