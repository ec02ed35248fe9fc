// The screen's settings panel: sound, music, the game's speed and the way out of the level. While it is open the
// board takes no touches, and it cannot be opened once the moves have run out.
#include "game/level/screen/LevelSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Speeds are stored as 0, 1 and 2 and shown as x1, x2 and x3.
constexpr int kSpeeds = 3;
// One bit of the player's function mask, set the first time the speed button is pressed.
constexpr int kFirstClickLvSpeed = 0x8000;
constexpr int kSpeedGuide = 1041;
constexpr float kGuideTipDelay = 0.67f;
constexpr float kOpenStep = 1.f / 15, kCloseStep = 1.f / 30;

std::string SpeedText(int storedSpeed) { return Format("x{0}", storedSpeed + 1); }

}

// Both settings are stored the other way round from their keys: a value other than zero under
// "sound_enabled" or "music_enabled" means off. The toggles are set without notifying, because
// their handlers would flip the audio itself just for showing the stored state.
void LevelSceneUI::InitSettings() {
    const bool noSound = PrefsU::GetInt("sound_enabled") != 0;
    const bool noMusic = PrefsU::GetInt("music_enabled") != 0;
    if (noSoundButton) noSoundButton->SetIsOnWithoutNotify(noSound);
    if (noMusicButton) noMusicButton->SetIsOnWithoutNotify(noMusic);
    ShowToggleIcon(imgVoiceIcon, noSound ? spriteName[0] : spriteName[1]);
    ShowToggleIcon(imgMusicIcon, noMusic ? spriteName[2] : spriteName[3]);
    if (_lvSpeedTex) _lvSpeedTex->SetTextStr(SpeedText(PrefsU::GetInt("LvSpeed")));
    if (_speedGuideTip) _speedGuideTip->SetActive(false);
    if (imgSettingMask) imgSettingMask->node->SetActive(false);
}

// The loaded sprite's path is put on the screen's unload list. A screen without this icon loads
// nothing.
void LevelSceneUI::ShowToggleIcon(Ref<Image> icon, std::string_view name) {
    if (icon) AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(icon, "LevelSceneUI", name));
}

// Opens or closes the panel by turns. Between presses `isSettingOpen` holds what the next press
// will do, not what is on screen: when it is true the press opens the panel and leaves it false,
// and the following press closes the panel and leaves it true.
void LevelSceneUI::OpenSettingView() {
    // In the debug build of the game the gear leads to the editor instead. The cached level and
    // the collected counts are cleared first, so neither is carried along.
    if (DebugMgr::IsDevMode() && DebugSetting::DebugFunc()) {
        LevelCacheData::Delet();
        if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && level->levelConfig)
            level->levelConfig->levelTargetConfig.ResetAllCollectTypeCount();
        SceneMgr::Instance()->LoadScene(SceneName::kEditor);
        return;
    }
    // With no moves left only opening is refused. A panel that is already open can still be
    // closed, since `isSettingOpen` is then false.
    if (LevelSceneMgr::getRemainStep_IncludeExtra() == 0 && isSettingOpen) return;
    // OnEscape reads this flag to tell whether the panel is open.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->isOpenSetting = isSettingOpen;
    OnShowLevelSetting(isSettingOpen);
    // OnShowLevelSetting has just set the field to the state shown, so it is turned over to stand
    // for the next press.
    isSettingOpen = !isSettingOpen;
}

void LevelSceneUI::OnShowLevelSetting(bool state) {
    const std::vector<Ref<Animator>>& parts = state ? animationOpenList : animationCloseList;
    const std::string_view partClip = state ? animationOpenNameList[0] : animationCloseNameList[0];
    // The first two parts start at once with the clip named first. The others are left to
    // PlaySettingParts, which uses the third name.
    for (size_t i = 0; i < parts.size() && i < 2; ++i) parts[i]->Play(partClip);
    if (animSettingMask) animSettingMask->Play(state ? "SettingMaskOpen" : "SettingMaskClose");
    const bool pointer = state && GuideMgr::IsInGuideById(kSpeedGuide);
    ToggleGuideTipShow(pointer);
    GuideMgr::IsInGuide1041_2 = pointer;
    // A quick second press can come while the parts are still being played. The old routine is
    // stopped first, or opening and closing clips would be started on the same parts.
    gameSetAniCorutine.Stop();
    gameSetAniCorutine = StartRoutine(PlaySettingParts(state));
    isSettingOpen = state;
}

// The quit button and what follows it come out one after another.
Routine LevelSceneUI::PlaySettingParts(bool opening) {
    // On closing, the mask stops taking touches at once, but its node is not switched off here.
    if (btnSettingMask) btnSettingMask->SetInteractable(opening);
    if (imgSettingMask) {
        imgSettingMask->SetRaycastTarget(opening);
        if (opening) {
            imgSettingMask->SetColor({0, 0, 0, 0.8f});
            imgSettingMask->node->SetActive(true);
        }
    }
    const std::vector<Ref<Animator>>& parts = opening ? animationOpenList : animationCloseList;
    const std::string_view clip = opening ? animationOpenNameList[2] : animationCloseNameList[2];
    // Each part starts before the wait, so with five in the list the last three start at 0, 0.067
    // and 0.133 seconds when opening, and twice as close together when closing.
    for (size_t i = 2; i < parts.size(); ++i) {
        parts[i]->Play(clip);
        co_await RealSeconds(opening ? kOpenStep : kCloseStep);
    }
}

// Asks whether to give up the level. It does nothing once all goals are met, so a finished level
// cannot be left this way.
void LevelSceneUI::OnExitButtonPressed(bool isEsc) {
    if (LevelGoalU::allGoalIsFinish()) return;
    // A scene that keeps its settings button apart lifts it above the windows while the player decides.
    const Ref<Node> sceneButton = Scenes::Find("SettingsButton");
    const Ref<Node> sceneCanvas = Scenes::Find("GameUICanvas");
    if (sceneButton && sceneCanvas) {
        sceneButton->SetParent(sceneCanvas);
        sceneButton->SetAsLastSibling();
    }
    // The button is pressed with the panel open, so this toggle closes it. The escape path leaves
    // the panel as it is.
    if (!isEsc) OpenSettingView();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->IsCanLoadInterstitialAd(true)) ads->PreLoadInterstitialAd();
    OpenGiveUp();
    ToggleGuideTipShow(false);
}

void LevelSceneUI::OnCloseBtn() { OpenGiveUp(); }

// Escape closes an open panel first, and asks about giving up only when none is open.
void LevelSceneUI::OnEscape() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->isOpenSetting) return OpenSettingView();
    // A won level is not left: its award goes on to the won window, as the gear's does.
    if (LevelGoalU::allGoalIsFinish() || (level && level->overType == LevelGameOverType::Success)) return;
    OnCloseBtn();
}

// The window's resources are queued before it is shown, and the same queue is handed to the
// window.
void LevelSceneUI::OpenGiveUp() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    GiveUpAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey, {.showBlackBgType = kOwnMask, .queue = queue});
}

// Steps through the speeds in a ring: a stored 2 becomes (2 + 1) % 3 = 0, shown as x1. The stored
// number is one less than the speed given to GameMgr.
void LevelSceneUI::OnSpeedButton() {
    GameMgr::ClearDebugTimeScale();
    const int speed = (PrefsU::GetInt("LvSpeed") + 1) % kSpeeds;
    PrefsU::SetInt("LvSpeed", speed);
    GameMgr::SetLvSpeed(speed + 1);
    if (_lvSpeedTex) _lvSpeedTex->SetTextStr(SpeedText(speed));
    if ((PlayerData::FuncMask() & kFirstClickLvSpeed) == 0)
        PlayerData::SetFuncMask(PlayerData::FuncMask() | kFirstClickLvSpeed);
    UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText("1002039", speed + 1), 0, 250);
    ToggleGuideTipShow(false);
}

// A pending tip is cancelled on every call. Otherwise a tip hidden within its 0.67 seconds of
// delay would still turn up afterwards, and two shows in a row would start two.
void LevelSceneUI::ToggleGuideTipShow(bool show) {
    CancelTween(_guideTipsShowLtd);
    _guideTipsShowLtd = {};
    if (!_speedGuideTip) return;
    if (!show) {
        Tween::KillAll(_speedGuideTip);
        _speedGuideTip->SetActive(false);
        return;
    }
    _guideTipsShowLtd = DelayedCall(kGuideTipDelay, {this, [this] {
                                                         _speedGuideTip->SetActive(true);
                                                         _speedGuideTip->SetLocalScale(1.01f);
                                                         // A short pulse from 1.01 to 0.99 and back to 1. The
                                                         // target is named so that the KillAll above finds
                                                         // the sequence when the tip is hidden.
                                                         Tween::Sequence()
                                                             .Append(Tween::Scale(_speedGuideTip, 0.99f, 0.067f))
                                                             .Append(Tween::Scale(_speedGuideTip, 1, 0.067f))
                                                             .SetTarget(_speedGuideTip);
                                                     }});
}

// The click must be heard both ways, so it is played before the sound goes off and after it comes
// on. AudioMgr is not told the wanted state, which is why the toggle has to match the stored
// setting from the start.
void LevelSceneUI::OnSoundToggle(bool noSound) {
    if (noSound) {
        AudioMgrU::PlayToggleClickSound();
        AudioMgr::ToggleSound(false, 0.2f);
    } else {
        AudioMgr::ToggleSound(false, 0);
        AudioMgrU::PlayToggleClickSound();
    }
    ShowToggleIcon(imgVoiceIcon, noSound ? spriteName[0] : spriteName[1]);
    ToggleGuideTipShow(false);
}

void LevelSceneUI::OnMusicToggle(bool noMusic) {
    AudioMgrU::PlayToggleClickSound();
    AudioMgr::ToggleMusic(false);
    ShowToggleIcon(imgMusicIcon, noMusic ? spriteName[2] : spriteName[3]);
    ToggleGuideTipShow(false);
}
