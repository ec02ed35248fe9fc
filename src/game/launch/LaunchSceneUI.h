// The launch screen's texts and progress bar. They appear together once the player's language is ready, and end, with
// the picture behind them, on "LaunchScene_Close".
//
// Its picture fills the screen. Once the first scene has been drawn beneath it, that scene is not drawn again until the
// screen closes: every frame of the close delay would shade the whole scene only for the picture to hide it.
#pragma once

#include "engine/scene/Component.h"

class Canvas;
class CanvasGroup;
class Image;
class TextLabelEx;

class LaunchSceneUI final : public Component {
public:
    void BindBackground(Ref<Image> background, Ref<Node> root);
    void PrepareForStartup();
    void SetData() { StartRoutine(ShowLocalizedContent()); }
    // In percent.
    void SetProcess(int process);
    int CurrentProgress() const { return currentProgress; }
    // Tells the player why the game cannot start.
    void ShowFailure(std::string_view reason);
    // Stops drawing the layers that lie beneath the picture, until the screen closes.
    void CoverWhatLiesBeneath();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnCloseLoginView();
    void Uncover();
    Routine ShowLocalizedContent();
    Routine LoadStyles();
    std::array<Ref<TextLabelEx>, 3> ContentTexts() const { return {loadingTxt, dotTxt, value}; }

    Ref<TextLabelEx> loadingTxt;
    Ref<TextLabelEx> dotTxt; // the percentage
    Ref<TextLabelEx> value;  // the line below the bar
    Ref<Image> progress;
    Ref<CanvasGroup> contentGroup;
    Ref<Image> bgImage;
    Ref<Node> backgroundRoot;
    std::vector<Ref<Canvas>> covered; // switched off while the picture hides them
    int currentProgress = 0;
    int lastLoggedProgress = -1;
    double lastProgressTime = 0;

    COMPONENT(LaunchSceneUI, Component);
};
