/*
 * Shows the celebration after a rescue and leads the player back to the main scene. Start-up hides
 * the close button, places the title and requests three prefabs, the role picture and two ribbons,
 * whose callbacks fill the fields as they arrive. A routine started at the same time watches the
 * two ribbon fields, plays both ribbons together, and then reveals the close button. Closing
 * clears the rescue flag and loads the main scene, provided the rescue scene is still the active
 * one.
 */
#include "game/rescue/ui/RescueSuccessAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/particles/Particles.h"
#include "engine/scene/Scenes.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/TapLine.h"

FIELDS(RescueSuccessAlert, REQUIRED(_closeBtn), REQUIRED(_titleTxt), REQUIRED(_roleRoot), REQUIRED(_leftEffectRoot),
       REQUIRED(_rightEffectRoot), REQUIRED(_tapToContinueAni).Clips("showtaptxt"));

namespace {

// The story told on the rescue screen, or else the rescue scene's own.
int CelebratedScene() {
    // The screen's story goes first, as its current scene can differ from the level's own. With
    // neither a story nor a level, scene 1 is the fallback.
    if (const Ref<RescueSceneUI> screen = RescueSceneUI::Instance())
        if (const Ref<RescueHelpScene> story = screen->Story()) return story->CurSceneId();
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    return level ? level->rescueSceneId() : 1;
}

}

std::string RescueSuccessAlert::RolePath(int sceneId) {
    // Scene 1 and anything below it share the picture under Prefabs; from 2 on the number picks
    // one under Prefabs_remote, so 3 gives RescueSuccess3.
    if (sceneId <= 1) return "Assets/Res/Prefabs/UI/Rescue/Scene/RescueSuccess1";
    return "Assets/Res/Prefabs_remote/UI/Rescue/Scene/RescueSuccess" + std::to_string(sceneId);
}

// 1920 is the design height and 2400 the tallest that the screen is laid out for.
float RescueSuccessAlert::TitleY(int designHeight) {
    if (designHeight >= 2400) return -480;
    if (designHeight <= 1920) return -300;
    // Slides linearly between the two ends: a height of 2160 is halfway, so the title sits at -300
    // - 180 * 240 / 480 = -390.
    return -300 - 180.0f * float(designHeight - 1920) / float(2400 - 1920);
}

// After SetUpView this stays false until Celebrate has run to its end.
bool RescueSuccessAlert::CloseShows() const { return _closeBtn->node->ActiveSelf(); }

void RescueSuccessAlert::OnCloseBtn() {
    // A second tap must not close the window or load the main scene again.
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    // With no active scene at all the code goes on and loads the main scene; just a different,
    // known scene stops it here.
    if (Scenes::Active() && Scenes::Active()->Name() != SceneName::kRescue) return;
    GameMgr::IsRescueLevel = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
}

void RescueSuccessAlert::OnStart() {
    BaseAlert::OnStart();
    SetUpView();
    // The story noted the rescue as played when it paid for it.
    EventMgr::RuvEvent("HelpLevel", "K1", Format("Success_{0}", PlayerData::MaxUnlockLevelId()));
}

void RescueSuccessAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Removing first keeps a single registration, so one tap gives one call however often the
    // window is enabled.
    _closeBtn->onClick.Remove({this, &RescueSuccessAlert::OnCloseBtn});
    _closeBtn->OnClick({this, &RescueSuccessAlert::OnCloseBtn});
}

void RescueSuccessAlert::OnDisable() {
    BaseAlert::OnDisable();
    _closeBtn->onClick.Remove({this, &RescueSuccessAlert::OnCloseBtn});
}

void RescueSuccessAlert::OnDestroy() {
    if (_roleObj) Destroy(_roleObj);
    if (_ribbonEffect_Left) Destroy(_ribbonEffect_Left->node);
    if (_ribbonEffect_Right) Destroy(_ribbonEffect_Right->node);
    BaseAlert::OnDestroy();
}

void RescueSuccessAlert::SetUpView() {
    _closeBtn->node->SetActive(false);
    // Has to come before the role is requested, since OnRoleMade starts the award sound that this
    // would cut off.
    AudioMgr::StopAllSound();
    _titleTxt->SetAnchoredPosition({0, TitleY(ScreenU::ds_heightAfterDebug())});
    const std::string role = RolePath(CelebratedScene());
    AddNeedUnloadPath(role);
    ResU::Instantiate(role, _roleRoot, {this, &RescueSuccessAlert::OnRoleMade});
    AddNeedUnloadPath(kRibbonLeft);
    ResU::Instantiate(kRibbonLeft, _leftEffectRoot,
                      {this, [this](const std::string& path, Ref<Node> made) { OnRibbonMade(true, path, made); }});
    AddNeedUnloadPath(kRibbonRight);
    ResU::Instantiate(kRibbonRight, _rightEffectRoot,
                      {this, [this](const std::string& path, Ref<Node> made) { OnRibbonMade(false, path, made); }});
    TapLine::Show(*_tapToContinueAni);
    StartRoutine(Celebrate());
}

void RescueSuccessAlert::OnRoleMade(const std::string& path, Ref<Node> made) {
    if (!made) {
        ResU::UnloadAsset(path);
        return;
    }
    _roleObj = made;
    AudioMgr::PlaySound("LevelScene/Save_General_award");
}

void RescueSuccessAlert::OnRibbonMade(bool left, const std::string& path, Ref<Node> made) {
    if (!made) {
        ResU::UnloadAsset(path);
        return;
    }
    const Ref<Particles> ribbon = made->GetComponentInChildren<Particles>(true);
    if (!ribbon) return;
    // Holds the ribbon still, so that the side that loads first doesn't start alone; Celebrate
    // plays both.
    ribbon->Stop();
    (left ? _ribbonEffect_Left : _ribbonEffect_Right) = ribbon;
}

// Waits frame by frame for both ribbons, but not forever: a ribbon that failed to load leaves its
// field empty. With a patience of 3 it would wait two frames and give up on the third check.
Routine RescueSuccessAlert::Celebrate() {
    int waited = 0;
    bool gaveUp = false;
    while (!_ribbonEffect_Left || !_ribbonEffect_Right) {
        if (++waited >= kRibbonPatience) {
            gaveUp = true;
            break;
        }
        co_await NextFrame();
    }
    if (!gaveUp) {
        AudioMgr::PlaySound("LevelScene/Confetti_Show_Up");
        _ribbonEffect_Left->Play();
        _ribbonEffect_Right->Play();
        co_await Seconds(1);
    }
    // Reached on both paths, so missing ribbons cost the player the confetti and its one-second
    // pause, but never the way out.
    _closeBtn->node->SetActive(true);
}
