// The button into the decoration room: the current room's progress, a red point with the tasks the player's stars
// can pay for, and, once the room is finished, the way to the next one or the note that more rooms are coming.
#pragma once

#include "engine/scene/Component.h"

class Animator;
class TextLabelEx;

class MainBtn_Help final : public Component {
public:
    static constexpr float kProgressWidth = 211;

    void RefreshTotalBtn();
    void RefreshView();
    void RefreshState();
    void RefreshHelpText();
    void RefreshForceToNormalView();
    void ShowLoading(bool isLoading);

    Ref<Node> bgParticle1;
    Ref<Node> bgParticle2;
    Ref<TextLabelEx> helpText;
    Ref<Node> progress;
    Ref<TextLabelEx> progressText;
    Ref<Node> redPoint;
    Ref<TextLabelEx> redPointText;
    Ref<Node> normal_state;
    Ref<Node> newStory_state;
    Ref<Node> ComingSoonStory_state;
    Ref<TextLabelEx> comingSoonText;
    Ref<TextLabelEx> newStoryText;
    Ref<Animator> helpTextAnimator;
    Ref<Node> loadingObj;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isLowDevice = false;

    COMPONENT(MainBtn_Help, Component);
};
