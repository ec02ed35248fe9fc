// What covers a change of scene: the ordinary screen with its tip, the rescue screen, or the race's versus screen.
// The end of each sends "LoadingUI_Close". Where there is no loading screen, as on a test's stage, callers are still
// answered.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class CanvasGroup;
class Image;
class LevelConfig;
class OneOnOneVsLoading;
class TextLabelEx;

// The labels of the rescue screen.
class RescueLoading final : public Component {
public:
    Ref<TextLabelEx> loadingTitleTxt;
    Ref<TextLabelEx> loadingTxt;
    Ref<TextLabelEx> dotTxt;

    COMPONENT(RescueLoading, Component);
};

class Loading_New final : public Component {
public:
    static Ref<Loading_New> Instance() { return instance; }
    // From when a screen is built until it begins to hide.
    static bool isOnShow() { return instance && instance->isShowing; }

    static void ShowLoading(std::string_view sceneName, bool isFade);
    // Answers true when the versus screen handles the start.
    static void ShowEntryLevelLoading(std::string_view sceneName, Callback<bool> callback);
    static void ShowEntryRescueLevelLoading(std::string_view sceneName, Callback<> callback);
    static void HideLoading();

    void InitializeHidden();

private:
    void Show(std::string_view sceneName, bool isFade);
    void Present();
    void LoadTip(int tip);
    void SetSprite(const std::string& path, Sprite sprite);
    void ReleaseTip();
    void LoadVsLoading(const std::string& sceneName, Callback<bool> callback);
    bool ShowVsLoading(Ref<Node> screen, const std::string& sceneName, Callback<bool> callback);
    void LoadRescueLoading(const std::string& sceneName, Callback<> callback);
    void ShowRescueLoading(Ref<Node> screen);
    void Hide();
    void ShowContents(bool shown);
    void OnHidden();
    void HideVsLoading();
    void HideRescueLoading();

    static inline Ref<Loading_New> instance;

    Ref<CanvasGroup> canvasGroup; // the ordinary screen; the other two are made beside it
    Ref<TextLabelEx> loadingTxt;
    Ref<TextLabelEx> dotTxt;
    Ref<Image> bgImg;
    Ref<Image> itemIntroduceImg;
    // The backgrounds' picture names: normal, hard, super hard, one shot. Each is loaded the first time it is shown
    // and then kept, so the launch does not decode pictures that a start may never show.
    std::vector<std::string> bgSpriteList;

    Ref<OneOnOneVsLoading> vsLoading;
    Ref<RescueLoading> rescueLoading;
    bool isShowing = false;
    std::string tipsSprPath;
    Tween fade;

    COMPONENT(Loading_New, Component);
};
