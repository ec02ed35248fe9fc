// The overlay that blocks all touches while an answer is awaited. It is no window: there is one for the whole run.
// Calls need not be paired, since showing it twice and hiding it twice do nothing.
#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class TextLabelEx;

class WaitingAlert final : public Component {
public:
    static bool isOnShow() { return instance && instance->bgMask->ActiveSelf(); }
    // Unless it is transparent, a dark panel with a spinner fades in after `delay` seconds.
    static void ShowLoading(bool isTransparent = false, float delay = 1);
    // A text below the spinner, until the next hide.
    static void SetMsg(const std::string& id);
    // Shows a cross in place of the spinner, and hides two seconds later.
    static void SetError();
    static void HideLoading();

private:
    void OnCreate() override { instance = this; }

    static inline Ref<WaitingAlert> instance;

    Ref<Node> bgMask; // holds the rest
    Ref<CanvasGroup> group;
    Ref<Node> icon_Loading;
    Ref<Node> icon_Close;
    Ref<TextLabelEx> msg;
    float crossfadeTime = 0.24f;

    COMPONENT(WaitingAlert, Component);
};
