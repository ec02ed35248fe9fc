// Starts the tutorials when their windows and levels come up.
#pragma once

#include "engine/scene/Component.h"

namespace GuideMgr {

inline bool IsStoryMapGuide = false;

bool IsInGuide();
void OpenUI(std::string_view uiName);
void CloseUI(std::string_view uiName);
void LoadLevel();
void ResetScene();

}
