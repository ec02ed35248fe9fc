// The toast: a text that rises, fades and closes by itself. Open it through UIMgr::ShowTip.
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/windows/BaseAlert.h"

class CanvasGroup;
class Image;
class TextLabelEx;

class TipView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/TipView";

    // On a toast that is showing, it begins again. A font size of 0 keeps the present one.
    void ShowTip(std::string_view content, float startY, float endY, float duration, float fadeDuration, Ease ease,
                 float fontSize);
    // The language's picture in place of a text, where there is one.
    void TempShowImgTip(float startY, float endY, float duration, float fadeDuration, Ease ease);
    void OnCloseBtn() override;
    // How many toasts were shown since the start, for a check that a refusal said something.
    static int ShownCount();

private:
    struct Rise {
        float startY, endY, duration;
        Ease ease;
        float popTime, fadeAt, fadeDuration;
    };

    void Play(const Rise& rise);

    Ref<CanvasGroup> toast;
    Ref<TextLabelEx> txtTip;
    Ref<Image> tipImg;
    Tween sequence;

    COMPONENT(TipView, BaseAlert);
};
