// The mask that lifts one decorate button above the room while a new player is shown how to decorate: first the
// home screen's decoration button, then the decorate button of the room.
#pragma once

#include "game/story/HelpGameData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"

class Animator;
class ButtonEx;
class TextLabelEx;

class HGGuideLayerAlert final : public BaseAlert, public ShowsTutorialTip {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/HelpScene/UI/HGGuideLayerAlert";

    // Moves the button into the window, over the mask, and points at it. It goes back where it was however the
    // window closes.
    void SetGuideLayerData(Ref<Node> guideBtn, HelpGameGuideStep step);
    // Ends the guide: the button goes back and the window closes.
    void CloseBtnCallback1();

    float openBlackMaskAlphaTime() const override { return 0.2f; }
    std::optional<TutorialTip> TipOnShow() const override;

    Ref<Node> contentBox;
    Ref<TextLabelEx> contentText;
    Ref<Animator> arrowAnimator;
    Ref<ButtonEx> closeBtn;
    Ref<Node> arrow;
    Ref<Node> guideFingerSke;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CloseBaseAlert() override;
    void ShowStepOne();
    void ShowStepTwo();
    // Lifts the button under the window's root, where it keeps its place on the screen.
    void Lift();
    void PulseContent();
    void PutBack();

    Ref<Node> guideRoot;
    Ref<Node> guideBtn;
    Ref<Node> guideBtnOriginalParent;
    int guideBtnOriginalSiblingIndex = 0;

    COMPONENT(HGGuideLayerAlert, BaseAlert);
};
