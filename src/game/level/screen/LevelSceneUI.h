// The screen round the board: moves, goals and boosters.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ElementSprite;

class LevelSceneUI final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/Main/LevelSceneUI";

    static Ref<LevelSceneUI> Instance();
    void OpenSettingView();
    void HideUI();
    // Hides the screen behind the pre-level window that offers the level again.
    void FailHideUI();
    Ref<Node> aspectRoot;
    Vec3 GetCenterPoint();
    void ShowWinningStreakBooster(std::vector<int> items, std::vector<Ref<ElementSprite>> tiles);
    void ShowCollectItemAni(int elementIndex, int num);
    void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void AddOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void HideOneOnOneCollectAni(Ref<ElementSprite> element);

    COMPONENT(LevelSceneUI, BaseAlert);
};
