#include "engine/core/Fault.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelSceneUI.h"

FIELDS(LevelSceneUI);
Ref<LevelSceneUI> LevelSceneUI::Instance() {
    NOT_BUILT();
    return {};
}
void LevelSceneUI::OpenSettingView() { NOT_BUILT(); }
void LevelSceneUI::FailHideUI() { NOT_BUILT(); }
Vec3 LevelSceneUI::GetCenterPoint() {
    NOT_BUILT();
    return Vec3(0);
}
void LevelSceneUI::ShowWinningStreakBooster(std::vector<int>, std::vector<Ref<ElementSprite>>) { NOT_BUILT(); }
FIELDS(LevelBoosterButton);
void LevelBoosterButton::UseBooster() { NOT_BUILT(); }
