// The mask that lifts one decorate button above the room while a new player is shown how to decorate.
#pragma once

#include "game/story/HelpGameData.h"
#include "game/ui/windows/BaseAlert.h"

class HGGuideLayerAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/HelpScene/UI/HGGuideLayerAlert";

    // Moves the button into the window, over the mask; it goes back where it was when the window closes.
    void SetGuideLayerData(Ref<Node> guideBtn, HelpGameGuideStep step);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnHideGuide();
    void PutBack();

    Ref<Node> guideRoot;
    Ref<Node> finger;
    Ref<Node> lifted;
    Ref<Node> oldParent;
    int oldSiblingIndex = 0;
    HelpGameGuideStep step = HelpGameGuideStep::HelpGameGuideStep_None;

    COMPONENT(HGGuideLayerAlert, BaseAlert);
};
