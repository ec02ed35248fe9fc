// The windows that open before play: the introduction of an element that the level uses for the first time, and the
// offer of five more moves for an advert on a level that has been tried often.
#pragma once

#include "engine/render/Sprite.h"
#include "game/config/LevelTables.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class BindParticle;
class ButtonEx;
class CanvasGroup;
class Image;
class TextLabelEx;
enum class LevelDifficultyType : int;

class UnlockElementAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/UnlockElement/UnlockElementAlert";

    Ref<Image> elementImg;
    Ref<TextLabelEx> eleNameText;
    Ref<TextLabelEx> desc1Text;
    Ref<TextLabelEx> eleDescText;
    Ref<Image> eleDescTextBg;
    Ref<Node> particleRoot;
    Ref<BindParticle> smallParticle;
    Ref<BindParticle> bigParticle;
    Ref<ButtonEx> closeBtn;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;

    // Before the window first runs.
    void CreateWithCfg(const ElementalGuidanceVo& vo) { elementalGuidanceVo = vo; }
    void PlayAppearAnimation();
    void CloseBtnCallback();
    void OnEscape() override;
    void HideAll(bool init);
    void SetUIPosition();
    // Colours each word of `searchStr` that stands between two spaces.
    static std::string MakeRichString(std::string_view srcStr, std::string_view searchStr);

private:
    void OnStart() override;
    void OnDisable() override;
    Routine Reveal();
    Ref<BindParticle> ChosenParticle() const;

    ElementalGuidanceVo elementalGuidanceVo;
    Ref<CanvasGroup> canvasGroup;
    RoutineHandle reveal;
    bool isClosing = false;

    COMPONENT(UnlockElementAlert, BaseAlert);
};

class LevelPre5StepAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/Pre5Step/LevelPre5StepAlert";
    static constexpr float kAutoClose = 5.5f;
    static constexpr int kExtraMoves = 5;

    Ref<ButtonEx> bgBtn;
    Ref<ButtonEx> rvAdd5StepBtn;
    Ref<Image> image1;
    Ref<TextLabelEx> descTxt;
    std::vector<Sprite> spriteArr;

    // Whether the start of a level offers it.
    static bool IsDue();

    void SetType(LevelDifficultyType type);
    void OnClickRvAdd5Step();
    void OnClickBgClose();
    void OnEscape() override;

    bool IsReady() const { return isReady; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void CloseBaseAlert() override;
    void OnUnloadAlertRes() override;

    void Appear();
    void Disappear();
    static void OnLookAdEnd(bool success);

    bool isReady = false;

    COMPONENT(LevelPre5StepAlert, BaseAlert);
};
