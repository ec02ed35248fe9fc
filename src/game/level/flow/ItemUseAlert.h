// The dim overlay while an in-level booster waits for its cell: it names and explains the booster, and lifts the
// pressed button above the dimming. The level closes it when the booster has acted or was put back.
#pragma once

#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ui/windows/BaseAlert.h"

class CanvasGroup;
class Image;
class LevelBoosterButton;
class ResQueue;
class TextLabelEx;

class ItemUseAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/ItemUse/ItemUseAlert";

    static void PreLoad(ResQueue& queue, int itemId);
    void SetData(Ref<LevelBoosterButton> button);
    void FadeInInGameBoosterOverlay();
    void FadeOutInGameBoosterOverlay();
    void CloseBaseAlert() override;
    // The back key puts the chosen booster back, as a press beside the board does; a tutorial's booster stays.
    void OnEscape() override;

protected:
    // The window's shared mask stays clear: the overlay dims by its own panels.
    float openBlackMaskAlphaValue() const override { return 0; }
    float openBlackMaskAlphaTime() const override { return 0; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LiftButton(bool lifted);

    Ref<Image> toolIcon;
    Ref<TextLabelEx> toolName, toolDesc;
    Ref<CanvasGroup> toolsPanel, toolsPanel2;
    Ref<Node> selectEffect;
    Ref<Node> TopArea;
    Tween tweenId;
    DelayHandle liftDelay; // the button is lifted once laid out, unless the overlay has closed first
    Ref<LevelBoosterButton> boosterButton;

    COMPONENT(ItemUseAlert, BaseAlert);
};
