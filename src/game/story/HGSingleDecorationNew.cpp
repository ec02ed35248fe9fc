/*
 * Drives a decoration drawn as one skeleton figure, moving it through the phases Before, Middle,
 * After and End, with clips and room sounds to match. ShowDecorateButton plays the lead-in and
 * then offers the button; a click buys the decoration or, when stars are short, may start a mini
 * level or a normal one. PlayDecorationAction plays the change itself. SetAnimState is where phase
 * sounds are exchanged, so InitData_DecorationTaskVo has to fill the phases before the first state
 * change. OnUpdate repeats the looping sounds on the curTime clock.
 */
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/StoryU.h"

#include "engine/animation/Skeleton.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/story/HGDecorateBtn.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"

FIELDS(HGSingleDecorationNew, FIELD(sceneId), FIELD(decorationid), REQUIRED(decorationBtn), REQUIRED(skeletonGraphic),
       FIELD(preAnim), FIELD(idleAnim), FIELD(decorateAnim), FIELD(endAnim), FIELD(SceneSoundMiddle),
       FIELD(IsLoopMiddle), FIELD(SoundBeginTImeMiddle), FIELD(SoundLoopTImeMiddle));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// With too few stars, a click on this decoration only releases the latch and starts no level.
constexpr int kFirstDecoration = 1001;
constexpr int kPreloadedAfterSounds = 1008;

}

void HGSingleDecorationNew::OnStart() {
    isClicked = false;
    if (decorationBtn) {
        decorateBtnScript = decorationBtn->node->GetComponent<HGDecorateBtn>();
        if (decorateBtnScript) decorateBtnScript->InitViewByDecorateId(sceneId, decorationid);
        // The button stays hidden until ShowDecorateButton or the end of the lead-in clip
        // activates it.
        decorationBtn->node->SetActive(false);
        decorationBtn->OnClick({this, &HGSingleDecorationNew::onDecorationClicked});
    }
    started = true;
}

// The before and after sounds come from the task, the middle ones from this component's own
// fields. No sound starts here; that happens on the next state change.
void HGSingleDecorationNew::InitData_DecorationTaskVo(const DecorationTaskVo& vo, Ref<IHGDecorateManager>) {
    loopSoundList.clear();
    before =
        HGPhaseSounds::Parse(vo.SceneSoundBefore, vo.IsLoopBefore, vo.SoundBeginTImeBefore, vo.SoundLoopTImeBefore);
    middle = HGPhaseSounds::Parse(SceneSoundMiddle, IsLoopMiddle, SoundBeginTImeMiddle, SoundLoopTImeMiddle);
    after = HGPhaseSounds::Parse(vo.SceneSoundAfter, vo.IsLoopAfter, vo.SoundBeginTImeAfter, vo.SoundLoopTImeAfter);
    for (HGPhaseSounds* phase : {&before, &middle, &after}) phase->Pad(0, 0, 0);
}

// ---------------------------------------------------------------------------------------------------- figure

float HGSingleDecorationNew::PlayOnTrack(const std::string& clip, bool loop, std::string_view log) {
    // Logged ahead of the checks, so a clip shows up in the log even when it is empty or absent
    // from the skeleton and nothing plays.
    DebugEx::LogErrorFormat(log, clip);
    // Callers use the result as a waiting time, so a clip that cannot play yields 0 and the next
    // step follows without a wait.
    if (!skeletonGraphic || clip.empty() || !skeletonGraphic->HasClip(clip)) return 0;
    skeletonGraphic->Play(clip, loop, 0);
    return skeletonGraphic->Duration(clip);
}

void HGSingleDecorationNew::ShowIdle() { PlayOnTrack(idleAnim, true, "SetAnimation idleAnim:{0}"); }

// Goes straight to the final pose without playing decorateAnim.
void HGSingleDecorationNew::SetEnd() {
    PlayOnTrack(endAnim, true, "SetAnimation AddAnimation endAnim:{0}");
    SetAnimState(AnimState::End);
}

// Stops the sounds of the phase being left, then starts those of the new one. Setting the current
// state again returns early, so its sounds do not start over. End has no sounds of its own.
void HGSingleDecorationNew::SetAnimState(AnimState state) {
    if (state == _animState) return;
    DebugEx::LogErrorFormat("SetState:{0} sceneId:{1} decorationid:{2}", int(state), sceneId, decorationid);
    switch (_animState) {
    case AnimState::After: StopSound(after); break;
    case AnimState::Middle: StopSound(middle); break;
    case AnimState::Before: StopSound(before); break;
    default: break;
    }
    _animState = state;
    switch (state) {
    case AnimState::After:
        if (decorationid == kPreloadedAfterSounds) {
            for (const std::string& name : after.names)
                if (!name.empty()) AudioMgr::PreLoadSound(HGSoundU::FullName(name));
        }
        PlaySound(after);
        break;
    case AnimState::Middle: PlaySound(middle); break;
    case AnimState::Before: PlaySound(before); break;
    default: break;
    }
}

// Has two ways through. With isNeedAni and not isInit, the lead-in plays and the button follows
// when it ends; otherwise the button shows at once over the idle clip, and isNeedAni only decides
// whether it animates in.
void HGSingleDecorationNew::ShowDecorateButton(bool isNeedAni, bool isInit) {
    DebugEx::LogErrorFormat("ShowDecorateButton isNeedAni:{0} isInit:{1}", isNeedAni, isInit);
    if (isNeedAni && !isInit) {
        const float length = PlayOnTrack(preAnim, false, "SetAnimation preAnim:{0}");
        SetAnimState(AnimState::Before);
        // Queued behind the lead-in on the same track, so the figure passes into its idle loop
        // without waiting for OnPreAnimEnd.
        if (skeletonGraphic && skeletonGraphic->HasClip(idleAnim)) skeletonGraphic->Queue(idleAnim, true, 0, 0);
        Delay(node, length, {this, &HGSingleDecorationNew::OnPreAnimEnd});
        return;
    }
    if (isNeedAni && decorateBtnScript) decorateBtnScript->PlayAppear();
    if (decorationBtn) decorationBtn->node->SetActive(true);
    PlayOnTrack(idleAnim, true, "SetAnimation idleAnim:{0}");
    SetAnimState(AnimState::Middle);
}

void HGSingleDecorationNew::OnPreAnimEnd() {
    if (_holdButtonAfterPreAnim) {
        // The callback is moved out and cleared before it runs, so it fires once and may set a new
        // one itself. The button then stays hidden until RevealDecorateButtonAfterPreAnim is
        // called.
        Callback<> hold = std::exchange(_holdButtonAfterPreAnim, {});
        hold();
        return;
    }
    RevealDecorateButtonAfterPreAnim();
}

void HGSingleDecorationNew::RevealDecorateButtonAfterPreAnim() {
    SetAnimState(AnimState::Middle);
    // Only logs, because ShowDecorateButton has already queued the idle clip.
    DebugEx::LogErrorFormat("SetAnimation idleAnim:{0}", idleAnim);
    if (!decorationBtn) return;
    decorationBtn->node->SetActive(true);
    // HideForTempMini may have left the button unable to take clicks.
    decorationBtn->SetInteractable(true);
    if (decorateBtnScript) {
        decorateBtnScript->playIdex = 0;
        decorateBtnScript->PlayAppear();
    }
}

// Returns the length of decorateAnim alone: a 2 second clip gives 2, however long endAnim is, and
// a missing clip gives 0. With an empty endAnim the state remains After.
float HGSingleDecorationNew::PlayDecorationAction() {
    const float length = PlayOnTrack(decorateAnim, false, "SetAnimation decorateAnim:{0}");
    SetAnimState(AnimState::After);
    if (!endAnim.empty()) {
        if (skeletonGraphic && skeletonGraphic->HasClip(endAnim)) skeletonGraphic->Queue(endAnim, true, 0, 0);
        SetAnimState(AnimState::End);
        DebugEx::LogErrorFormat("SetAnimation AddAnimation endAnim:{0}", endAnim);
    }
    return length;
}

// ---------------------------------------------------------------------------------------------------- button

void HGSingleDecorationNew::HideDecorateButton(int animType) {
    if (decorateBtnScript) decorateBtnScript->PlayDisAppearByType(animType);
}

void HGSingleDecorationNew::HideForTempMini() {
    if (!decorationBtn || !decorationBtn->node->ActiveSelf()) return;
    // Clicks are shut off first, as the button is still visible while its disappear animation
    // plays.
    decorationBtn->SetInteractable(false);
    if (decorateBtnScript) {
        decorateBtnScript->PlayDisAppear("disappear_0");
    } else {
        decorationBtn->node->SetActive(false);
    }
}

void HGSingleDecorationNew::PlayBtnAppearAfterTempMini() {
    if (!decorationBtn) return;
    // Cancelled before the button returns, so that a hide begun by HideForTempMini cannot finish
    // over it.
    if (decorateBtnScript) decorateBtnScript->CancelPendingHideTweens();
    decorationBtn->node->SetActive(true);
    decorationBtn->SetInteractable(true);
    // A click that led into a mini level left the latch set; without this the returned button
    // would ignore taps.
    isClicked = false;
    if (decorateBtnScript) decorateBtnScript->PlayAppear();
}

Vec3 HGSingleDecorationNew::GetDecorateBtnGlobalPos() const {
    return decorationBtn ? decorationBtn->node->Position() : Vec3(0);
}

// ---------------------------------------------------------------------------------------------------- click

void HGSingleDecorationNew::onDecorationClicked() {
    if (isClicked) return;
    isClicked = true;
    const DecorationTaskVo* task = StoryU::ClickDecoration(decorationid);
    if (!task) return;
    // Having exactly the price buys. Below it there are three outcomes: the first decoration does
    // nothing, one tied to a mini level starts that, and the rest start the highest unlocked
    // level.
    if (PlayerData::StarCount() < task->CostStarNumberNew) {
        if (decorationid == kFirstDecoration) {
            DebugEx::LogErrorFormat("TempRescue decorate 1001 no star, forbid enter level. id:{0}", decorationid);
            isClicked = false;
            return;
        }
        if (RescueTempDecorateU::IsMiniLevelDecorateId(decorationid)) {
            if (decorationBtn) decorationBtn->SetInteractable(false);
            return StartGameMini();
        }
        return StartGame(PlayerData::MaxUnlockLevelId());
    }
    if (decorationBtn) decorationBtn->SetInteractable(false);
    StoryU::BuyDecoration(decorationid, task->CostStarNumberNew, GetDecorateBtnGlobalPos());
}

void HGSingleDecorationNew::StartGameMini() {
    const int index = RescueTempDecorateU::GetMiniRescueLevelIdx(decorationid);
    // Valid mini level indexes start at 1; zero or less means this decoration has none, and the
    // latch is released.
    if (index <= 0) {
        DebugEx::LogErrorFormat("StartGameMini invalid decorateId:{0}", decorationid);
        isClicked = false;
        return;
    }
    // The switches are set before the start attempt, so the failure branch has to take them back
    // with ClearTempMini.
    RescueTempDecorateU::SetTempMiniSwitches(true, decorationid);
    const Ref<RescueLevelLogic> logic = RescueLevelLogic::Instance();
    // A mini level that cannot start leaves the room as it was, with the button back.
    if (!logic || !logic->StartTempMiniLevel(index)) {
        RescueTempDecorateU::ClearTempMini();
        if (decorationBtn) decorationBtn->SetInteractable(true);
        isClicked = false;
        return;
    }
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->OnEnterTempMiniLevel();
}

// Leaves the room for a normal level: first drops the temporary mini state and resets the
// per-level globals, then records the entry and loads the scene. The same levelId serves for the
// count, the selection and the config.
void HGSingleDecorationNew::StartGame(int levelId) {
    RescueTempDecorateU::ClearTempMini();
    Record().mHelpModule = false;
    NewHelpSceneCtrl::Instance()->TryLeaveTempDecorateToNormalLevel();
    GameMgr::FromCacheLevel = false;
    GameMgr::IsRescueLevel = false;
    ObserverMgr::notifyObserver("HelpGame_StopAllDecorationSound");
    GameMgr::sucessBuyStartItemIdList.clear();
    GameMgr::unlockedNextLevelId = false;
    GameMgr::isLevelPass = false;
    LevelSceneMgr::activatePlaneCount = 0;
    PlayerData::CountLevelEntry(levelId);
    GameMgr::lastSelectLevelId = levelId;
    LevelCacheData::ForcePreSave();
    HelpRewardsU::EnterLv();
    // Needs both the development mode and the debug setting, and opens the editor scene without
    // fetching a config.
    if (DebugMgr::IsDevMode() && DebugSetting::DebugFunc()) return SceneMgr::Instance()->LoadScene(SceneName::kEditor);
    ConfigMgr::Instance()->GetLevelConfig(levelId, {this, [this, levelId](std::shared_ptr<LevelConfig> cfg) {
                                                        if (cfg)
                                                            return SceneMgr::Instance()->LoadScene(SceneName::kLevel);
                                                        DebugEx::LogErrorFormat(
                                                            "TempRescue StartGame level config null:{0}", levelId);
                                                        // Without a config no scene loads and the player
                                                        // stays here, so the button must accept a click
                                                        // again.
                                                        isClicked = false;
                                                    }});
}

// ---------------------------------------------------------------------------------------------------- sounds

Routine HGSingleDecorationNew::PlayOnceLater(std::string name, float delay) {
    // The name is a by-value parameter because the routine resumes after the caller's string is
    // gone.
    co_await Seconds(delay);
    AudioMgr::PlaySound(name);
}

void HGSingleDecorationNew::PlaySound(const HGPhaseSounds& sounds) {
    // Stops at the first empty name, so anything listed behind a gap is not played.
    for (size_t i = 0; i < sounds.names.size() && !sounds.names[i].empty(); ++i) {
        const std::string full = HGSoundU::FullName(sounds.names[i]);
        // A true result means an entry was just appended, which is what makes back() valid in the
        // log call.
        if (HGSoundU::AddLoop(loopSoundList, sounds, i, curTime))
            DebugEx::LogErrorFormat("loopSoundList Add soundName:{0} loopInterval:{1}", full,
                                    loopSoundList.back().loopInterval);
        StartRoutine(PlayOnceLater(full, i < sounds.startDelays.size() ? sounds.startDelays[i] : 0));
    }
}

void HGSingleDecorationNew::StopSound(const HGPhaseSounds& sounds) { HGSoundU::StopPhase(loopSoundList, sounds); }

// Leaves _animState as it is, so setting the same state again will not bring the sounds back; a
// change of state is needed.
void HGSingleDecorationNew::StopAllSound() {
    StopSound(before);
    StopSound(middle);
    StopSound(after);
}

void HGSingleDecorationNew::OnUpdate() {
    // PlaySound passes this clock to AddLoop, so it must keep advancing for loops to fall due.
    curTime += Time::Delta();
    for (const std::string& name : HGSoundU::DueLoops(loopSoundList, curTime)) AudioMgr::PlaySound(name);
}
