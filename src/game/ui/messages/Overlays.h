// Small things that cover the game.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class CanvasGroup;
class Skeleton;
class TextLabelEx;

// Shown, above everything else, while the game is in the background.
class GamePauseAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/GamePause/GamePauseAlert";

private:
    void OnEnable() override;

    COMPONENT(GamePauseAlert, BaseAlert);
};

// A waiting window, which blocks the back key.
class NetWaitingView final : public BaseAlert {
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(NetWaitingView, BaseAlert);
};

using MaskView = BaseAlert;

// A figure in a bubble over a line of text, which slide and fade in and out.
class Loading final : public Component {
public:
    static Ref<Loading> Instance() { return instance; }
    void ShowLoading();
    void HideLoading();

private:
    void OnStart() override;
    void OnEnable() override;
    void Move(float textY, float bubbleScale, float figureX, float alpha);

    static inline Ref<Loading> instance;

    Ref<TextLabelEx> loadingTxt;
    Ref<Node> fishRoot;
    Ref<Node> paopao; // the bubble
    Ref<CanvasGroup> canvasGroup;
    Ref<Skeleton> skeletonGraphic;
    bool isHiding = false;

    COMPONENT(Loading, Component);
};
