// The level-play hub: the moves left, the goal or the energy countdown, and the avatar whose mood follows the moves.
#include "game/core/NumberU.h"
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"

namespace {

constexpr float girlAvatar_Nervous_LimitStep = 3.0f;
constexpr int64_t kRedTipMs = 6000;

bool IsGameOver() {
    // Without a level the answer is false, so callers treat play as still going on.
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    return level && level->gameStatus == LevelGameStatus::Over;
}

LevelDifficultyType Difficulty() {
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    // Falls back to Normal when there is no level or it has no configuration yet.
    return level && level->levelConfig ? level->levelConfig->levelDifficultyType : LevelDifficultyType::Normal;
}

void RestartNode(Ref<Node> effect) {
    // Switching the node off and on again makes an effect that is still running start from its
    // beginning.
    effect->SetActive(false);
    effect->SetActive(true);
}

}

// ---- Moves ----

void RescueSceneUI::SetLimit(const Payload& args) {
    // With no arguments the real remaining count is shown. One argument replaces it, and a second
    // one that is true turns the first into an amount just added.
    int moves = LevelSceneMgr::getRemainStep_IncludeExtra();
    if (!args.empty()) {
        moves = args.Get<int>(0);
        if (args.size() > 1 && args.Get<bool>(1)) {
            // The field takes the real total at once, while the label counts up to it in
            // AddExtraStep. Other code that reads _remainStep never sees a half-finished count.
            _remainStep = LevelSceneMgr::getRemainStep_IncludeExtra();
            StartRoutine(AddExtraStep(moves));
            return;
        }
    }
    _remainStep = moves;
    UpdateStepCount();
}

void RescueSceneUI::UpdateStepCount() {
    _stepText->SetTextStr(RescueTempDecorateU::TempMini_NoCostStep() ? std::string("∞")
                                                                     : NumberU::GetHumenReadStr(_remainStep));
    // Above 5 moves, or once the level is over, the label rests; from 5 down to 1 it pulses. At 0
    // with the level still running, neither clip is started.
    if (_remainStep > 5 || IsGameOver())
        _stepAnimation->Play("Idle");
    else if (_remainStep > 0)
        _stepAnimation->Play("DigitalBreathing");
    // Once the goals are met the mood is left alone, so a late change of moves does not cut off
    // the happy animation.
    if (_goalsComplete || IsGameOver()) return;
    const bool nervous =
        float(_remainStep) <= girlAvatar_Nervous_LimitStep && Difficulty() != LevelDifficultyType::Coin;
    PlayAvatarAnimation(nervous ? "active_Nervous" : "idle_normal");
}

int RescueSceneUI::ExtraStepShown(int remain, int addStep, int i) {
    // Spreads the added moves over at most five ticks, with the remainder going to the first ones.
    // Adding 7 to reach 17 shows 12, 14, 15, 16, 17. Adding 3 to reach 17 shows 15, 16, 17.
    return remain - addStep + (i + 1) * (addStep / 5) + std::min(i + 1, addStep % 5);
}

Routine RescueSceneUI::AddExtraStep(int addStep) {
    if (addStep <= 0) co_return;
    PlayAvatarAnimation("idle_normal");
    co_await Seconds(0.25f);
    // Small additions get one tick per move. Adding 7 takes five ticks, which with the opening
    // pause makes 1.5 seconds.
    const int times = std::min(addStep, 5);
    for (int i = 0; i < times; ++i) {
        _stepText->SetTextStr(NumberU::GetHumenReadStr(ExtraStepShown(_remainStep, addStep, i)));
        const bool last = i == times - 1;
        _stepAnimation->Play(last ? "AddMovesFontBigClip" : "AddMovesFontClip", 0, 0);
        if (last) {
            _stepSmallEffect->SetActive(false);
            RestartNode(_stepBigEffect);
        } else {
            _stepBigEffect->SetActive(false);
            RestartNode(_stepSmallEffect);
        }
        AudioMgr::PlaySound("LevelScene/Step_Number");
        co_await Seconds(0.25f);
    }
    _stepSmallEffect->SetActive(false);
    // Ends on the stored total and picks the resting clip and the mood again, which the counting
    // had replaced.
    UpdateStepCount();
}

// ---- Goals ----

void RescueSceneUI::SetGoals() {
    // The list is shared outside this screen, so the goals of the previous level must go first.
    // For a difficulty other than Rescue this code leaves it empty.
    LevelSceneMgr::realLevelGoalList.clear();
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (Difficulty() == LevelDifficultyType::Rescue) {
        const int sceneId = level ? level->rescueSceneId() : 1;
        const int index = level ? level->rescueLevelIdx : 0;
        // Room 3 reads from "RescueScene3_remote"; room 1 reads from "RescueUI".
        const std::string atlas = sceneId > 1 ? "RescueScene" + std::to_string(sceneId) + "_remote" : "RescueUI";
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(_collectImg, atlas, "BigTarget_" + std::to_string(index), {}, true));
        if (_isCd) {
            LevelSceneMgr::realLevelGoalList.push_back({.targetType = LevelTargetType::RescueCd,
                                                        .collectType = LevelCollectType::RescueEnergy,
                                                        .collectCount = _levelTarget.RealCollectCount()});
            AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_goalImg, atlas, "Target_" + std::to_string(index), {}, true));
            // A countdown level is measured in energy, so both the counter and the bar start again
            // from zero.
            _curEnergy = 0;
            _totalEnergy = level ? level->rescueEnergy : 0;
            _goalProgress->SetData(0, _totalEnergy);
        } else {
            LevelSceneMgr::realLevelGoalList.push_back(_levelTarget);
            _uiGoalItem->Fill(LevelSceneMgr::realLevelGoalList.at(0));
        }
    }
    if (level) level->UpdateGoalChanged(_goalsComplete);
}

void RescueSceneUI::UpdateGoals() {
    // Countdown levels are won through FinishByEnergy, so their goals are not checked here.
    if (_isCd) return;
    _uiGoalItem->UpdateGoal(true, true);
    _goalsComplete = LevelGoalU::allGoalIsFinish();
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (level) level->UpdateGoalChanged(_goalsComplete);
    if (!_goalsComplete) return;
    // Set before the level is told, so that the countdown can no longer raise the red warning or
    // fail a level that has been won.
    _isFinished = true;
    ShowRedTip(false);
    if (level) {
        level->SetGameStatus(LevelGameStatus::Over);
        // Called after the status has changed, so that the input handling sees the level as over.
        level->UpdateHandleInput();
    }
    PlayAvatarAnimation("active_Happy");
}

// ---- The energy countdown ----

void RescueSceneUI::OnCountdownUpdate() {
    // The warning is raised once. While it is visible this returns early, so the sound is not
    // started again on every update.
    if (_isFinished || _redTipObj->ActiveSelf()) return;
    // With the end at 100000 ms, the warning begins at 94000.
    if (TimeU::Now() >= _cdEndtime - kRedTipMs) ShowRedTip(true);
}

void RescueSceneUI::OnCountdownFinishCD() { ShowFail(); }

void RescueSceneUI::OnCdGuideOver(const Payload& args) {
    // Only the matching guide step starts the clock, and only once, because the flag is cleared
    // below.
    if (args.empty() || args.Get<int>(0) != GuideMgr::rescueGuideId4 || !_isCdGuide) return;
    StartCountdown();
    _isCdGuide = false;
    _cdTxt->SetEnabled(true);
}

void RescueSceneUI::ShowRedTip(bool show) {
    _redTipObj->SetActive(show);
    if (show)
        AudioMgr::PlaySound("LevelScene/Save_General_red", true);
    else
        AudioMgr::StopSound("LevelScene/Save_General_red");
}

// Energy that arrives once the level is decided counts for nothing: a countdown that has run out must not also win.
void RescueSceneUI::OnUpdateEnergy(const Payload& args) {
    if (!_isCd || _isFinished) return;
    // An event without arguments is worth 1 here, whereas in OnElementRepeat it is worth 0.
    int amount = 1;
    if (!args.empty()) {
        amount = args.Get<int>(0);
        const std::optional<Vec3> released = args.Get<std::optional<Vec3>>(1);
        const Ref<FxPool> pools = FxPool::Instance();
        if (released && pools && pools->mapRewardFlyToGridEffect) {
            const Ref<Node> effect = pools->mapRewardFlyToGridEffect->ApplyObject();
            effect->SetPosition(Vec3(released->x, released->y, 0));
            // The target is worked out for the new total, so this has to come before _curEnergy is
            // raised below.
            Tween::Move(effect, GetNextPorgressPoint(amount + _curEnergy), 0.5f).OnComplete({effect, [effect] {
                                                                                                 Destroy(effect, 0.15f);
                                                                                             }});
        }
    }
    _curEnergy += amount;
    _goalProgress->SetProgress(_curEnergy, true, 0.58f, 0.5f);
    if (_curEnergy >= _totalEnergy) FinishByEnergy();
}

void RescueSceneUI::OnElementRepeat(const Payload& args) {
    if (!_isCd || _isFinished) return;
    _curEnergy += args.empty() ? 0 : args.Get<int>(0);
    _goalProgress->SetProgress(_curEnergy, true, 0.58f, 0.5f);
    if (_curEnergy >= _totalEnergy) FinishByEnergy();
}

void RescueSceneUI::FinishByEnergy() {
    // The outcome is fixed at once, but the level hears of it a second later, which leaves time
    // for the bar to fill. During that second the flag keeps more energy and a late countdown from
    // changing the result.
    _isFinished = true;
    ShowRedTip(false);
    DelayedCall(1, Unowned([] {
                    // Looked up when the delay ends, as the level may have gone by then.
                    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) {
                        level->SetGameStatus(LevelGameStatus::Over);
                        level->SetOverType(LevelGameOverType::Success);
                    }
                }));
}

Vec3 RescueSceneUI::GetNextPorgressPoint(int endIdx) const {
    const float unit = _totalEnergy > 0 ? _goalProgress->fillWidth / float(_totalEnergy) : 0;
    const Ref<Node> fill = _goalProgress->progress;
    const Vec3 local = fill ? fill->LocalPosition() : Vec3(0);
    // Aims a quarter of the way into the unit that endIdx fills. With a width of 200 and a total
    // of 10, unit is 20 and endIdx 3 gives 2 * 20 + 5 = 45, plus the fill's own offset. A total of
    // 0 leaves just the offset.
    const Vec3 point(unit * float(endIdx - 1) + unit * 0.25f + local.x, local.y, local.z);
    const Ref<Node> space = fill ? fill->Parent() : _goalProgress->node;
    // The point was built in the space of the fill's parent, so that node turns it into a world
    // position for the effect.
    return space ? space->TransformPoint(point) : point;
}

// ---- The avatar ----

void RescueSceneUI::PlayAvatarAnimation(std::string name) {
    // An empty name, "0" and "idle" all mean the normal idle, so the comparison below works on one
    // spelling.
    if (name.empty() || name == "0" || name == "idle") name = "idle_normal";
    if (_isLowDevice || !_headAnim) return;
    // A loop that is already playing is not restarted. Without this, each change of moves would
    // make the avatar jump back to its first frame.
    if (name == _curAvararAniNamePlaying) return;
    if (name == "active_Happy") {
        // Plays once and then returns to idle. The second call gets past the comparison above
        // because the stored name is still "active_Happy".
        _headAnim->Play(name, false, 0)->completed.Add({this, [this](TrackEntry&) {
                                                            PlayAvatarAnimation("idle_normal");
                                                        }});
    } else {
        _headAnim->Play(name, true, 0);
    }
    _curAvararAniNamePlaying = name;
}
