#include "engine/core/Fault.h"
#include "game/level/screen/LevelSceneUI.h"

FIELDS(LevelSceneUI);
Ref<LevelSceneUI> LevelSceneUI::Instance() {
    NOT_BUILT();
    return {};
}
void LevelSceneUI::OpenSettingView() { NOT_BUILT(); }
