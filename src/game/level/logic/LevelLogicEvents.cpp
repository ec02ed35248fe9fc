// What a normal level asks of its screen, and tells the rest of the game as it goes.
#include "game/level/logic/LevelLogic.h"

#include "game/level/screen/LevelSceneUI.h"

Ref<Node> LevelLogic::GoalIcon(int goalIndex) const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen ? screen->GoalIcon(goalIndex) : Ref<Node>();
}

Ref<Node> LevelLogic::MoveCounter() const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen ? screen->MoveCounter() : Ref<Node>();
}

// The goal icons shrink with the screen on a short display, and so do the pieces that fly to them.
float LevelLogic::ScreenScale() const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen && screen->aspectRoot ? screen->aspectRoot->LocalScale().x : 1;
}
