// The celebration of a rescued animal: its story's character, two ribbons of confetti and a tap to go on.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class Particles;

class RescueSuccessAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/Rescue/Scene/RescueSuccessAlert";
    static constexpr std::string_view kRibbonLeft =
        "Assets/Res/Effects/Particle/UI/MainScene/LevelDoneRibbonParticle_Left";
    static constexpr std::string_view kRibbonRight =
        "Assets/Res/Effects/Particle/UI/MainScene/LevelDoneRibbonParticle_Right";
    // Frames that the ribbons are waited for.
    static constexpr int kRibbonPatience = 300;

    // The character of each story; those after the first come with their story's download.
    static std::string RolePath(int sceneId);
    // The title's height below the top for a design height: lower on taller screens.
    static float TitleY(int designHeight);

    bool CloseShows() const;
    // The rescue is over: the player goes home.
    void OnCloseBtn() override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetUpView();
    void OnRoleMade(const std::string& path, Ref<Node> made);
    void OnRibbonMade(bool left, const std::string& path, Ref<Node> made);
    Routine Celebrate();

    Ref<ButtonEx> _closeBtn;
    Ref<Node> _titleTxt;
    Ref<Node> _roleRoot;
    Ref<Node> _leftEffectRoot, _rightEffectRoot;
    Ref<Animator> _tapToContinueAni;
    Ref<Particles> _ribbonEffect_Left, _ribbonEffect_Right;
    Ref<Node> _roleObj;

    COMPONENT(RescueSuccessAlert, BaseAlert);
};
