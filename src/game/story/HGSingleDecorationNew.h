// One task of a new-style room (the first one): a single figure that runs through an entrance, an idle loop while
// its button waits, the decoration itself and an end loop. Short of stars, its click starts a level instead: one of
// the rescue scene's mini levels for the three tasks after the free first one.
#pragma once

#include "engine/scene/Component.h"
#include "game/story/HGDecorationSounds.h"
#include "game/story/IHGDecorateManager.h"

class HGDecorateBtn;
class Skeleton;

ENUM(AnimState, None, Before, Middle, After, End);

class HGSingleDecorationNew final : public Component, public IHGSingleDecoration {
public:
    int sceneId = 1;
    int decorationid = 0;
    Ref<ButtonEx> decorationBtn;
    Ref<Skeleton> skeletonGraphic;
    std::string preAnim;
    std::string idleAnim;
    std::string decorateAnim;
    std::string endAnim;

    void PreloadBeforShow(ResQueuePtr) override {}
    void PlaySoundOnStart(bool, bool) override {}
    void InitData_DecorationTaskVo(const DecorationTaskVo& vo, Ref<IHGDecorateManager> manager) override;
    HelpGameDecorateType DecorateType() const override { return HelpGameDecorateType::None; }
    Ref<ButtonEx> DecorationBtn() const override { return decorationBtn; }
    float PlayDecorationAction() override;
    void UnloadOldRes() override {}
    void HideDecorateButton(int animType) override;
    Vec3 GetDecorateBtnGlobalPos() const override;
    Vec3 GetEnergyStartPosToProgressBar() override { return Vec3(0); }
    int DecorationId() const override { return decorationid; }

    void ShowIdle();
    void SetEnd();
    void ShowDecorateButton(bool isNeedAni, bool isInit);
    // Runs once in place of the button's reveal when the entrance ends.
    void HoldButtonAfterPreAnim(Callback<> onEnd) { _holdButtonAfterPreAnim = std::move(onEnd); }
    void RevealDecorateButtonAfterPreAnim();
    void HideForTempMini();
    void PlayBtnAppearAfterTempMini();
    void ResetDecorateClickLock() { isClicked = false; }

    void PlaySound_Before() { PlaySound(before); }
    void PlaySound_Middle() { PlaySound(middle); }
    void PlaySound_After() { PlaySound(after); }
    void StopSound_Before() { StopSound(before); }
    void StopSound_Middle() { StopSound(middle); }
    void StopSound_After() { StopSound(after); }
    void StopAllSound();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { isClicked = false; }
    void SetAnimState(AnimState state);
    void PlaySound(const HGPhaseSounds& sounds);
    void StopSound(const HGPhaseSounds& sounds);
    Routine PlayOnceLater(std::string name, float delay);
    void OnPreAnimEnd();
    void onDecorationClicked();
    void StartGameMini();
    void StartGame(int levelId);
    float PlayOnTrack(const std::string& clip, bool loop, std::string_view log);

    std::string SceneSoundMiddle;
    std::string IsLoopMiddle;
    std::string SoundBeginTImeMiddle;
    std::string SoundLoopTImeMiddle;

    AnimState _animState = AnimState::None;
    Ref<HGDecorateBtn> decorateBtnScript;
    bool isClicked = false;
    float curTime = 0;
    std::vector<LoopSound> loopSoundList;
    HGPhaseSounds before;
    HGPhaseSounds middle;
    HGPhaseSounds after;
    bool started = false;
    Callback<> _holdButtonAfterPreAnim;

    COMPONENT(HGSingleDecorationNew, Component);
};
