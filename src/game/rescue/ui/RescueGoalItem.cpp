/*
 * Shows the single goal of a rescue level as an icon with a count, and replaces the count with a
 * mark when the goal is met. Fill sets the goal and must come first; UpdateGoal then works out the
 * count from the shared collection table, less the pieces still in flight, and passes it to
 * SetCount or, at the end, to Complete. The mark may take time to appear, so code that has to wait
 * for it registers through WhenCompletedAppearFinished, and ReleaseWaiting runs those callbacks.
 * Effects are made asynchronously and their paths kept for unloading.
 */
#include "game/rescue/ui/RescueGoalItem.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(RescueGoalItem, REQUIRED(goalNum), REQUIRED(goalIcon), OPTIONAL(completed), FIELD(originScale));

namespace {

constexpr std::string_view kCoinHit = "Assets/Res/Effects/Particle/UI/LevelScene/LevelDoneCollectCoinParticle_Hit";
constexpr std::string_view kGoalHit = "Assets/Res/Effects/Particle/UI/LevelScene/WinCoinGetLightParticle_Hit";
constexpr float kMarkScale = 0.7f;
constexpr int kMarkOrder = 21001;

bool IsCoinCounter(const LevelTarget& target) { return target.collectType == LevelCollectType::Coin; }

// The atlas of the running rescue story's pictures.
std::string GoalAtlas() {
    // Without a running level the first scene's atlas is used. Scenes up to 1 share "RescueUI",
    // and scene 3 gives "RescueScene3_remote".
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    const int sceneId = level ? level->rescueSceneId() : 1;
    return sceneId <= 1 ? std::string("RescueUI") : "RescueScene" + std::to_string(sceneId) + "_remote";
}

int RescueLevelIdx() {
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    return level ? level->rescueLevelIdx : 0;
}

}

void RescueGoalItem::OnStart() {
    if (completed) completed->node->SetActive(false);
    goalIcon->SetPreserveAspect(true);
}

void RescueGoalItem::OnDestroy() {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
    if (!effectPath.empty()) ResU::UnloadAsset(effectPath);
}

void RescueGoalItem::Fill(const LevelTarget& levelTarget) {
    target = levelTarget;
    if (completed) completed->node->SetActive(false);
    // Callbacks that waited for the former goal's mark are dropped without being run.
    _onCompletedAppearFinished.clear();
    isCompleted = false;
    _completedAppearFinished = true;
    sprPath =
        ResU::LoadSpriteFromAtlas(goalIcon, GoalAtlas(), "BigTarget_" + std::to_string(RescueLevelIdx()), {}, true);
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), sprPath);
    count = 0;
    goalNum->node->SetActive(true);
    SetCount(0, false);
}

// Writes the count as "9/25". Only the text changes here; the field count is kept by the callers.
void RescueGoalItem::SetCount(int shownCount, bool showHitAnimation) {
    const std::string required = NumberU::GetHumenReadStr(target.RealCollectCount());
    goalNum->SetTextStr((shownCount == 0 ? std::string("0") : NumberU::GetHumenReadStr(shownCount)) + "/" + required);
    // For a coin goal the first call after the flag is set changes the text without a hit
    // animation, and uses up the flag.
    if (IsCoinCounter(target) && isFirstCollectCoin) {
        isFirstCollectCoin = false;
        return;
    }
    if (showHitAnimation) ShowHitAnimation();
}

void RescueGoalItem::UpdateGoal(bool isShowHitAnim, bool showParticle) {
    // Once completed, the goal ignores updates until Fill or Reset lowers the flag.
    if (target.collectType == LevelCollectType::None || IsCoinCounter(target) || isCompleted) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Uses find because indexing would add an entry of 0 for a type not yet collected.
    const auto found = LevelSceneMgr::levelGoalAlreadyCollectDic.find(target.collectType);
    const int gathered = found == LevelSceneMgr::levelGoalAlreadyCollectDic.end() ? 0 : found->second;
    const int flying = level ? level->GetCollectingCount(target.collectType) : 0;
    // Pieces count when they land: with 12 gathered and 3 still flying, 9 are shown.
    const int collected = gathered - flying;
    if (collected == count) {
        // An unchanged count normally ends the update; a raised flag on the target lets one pass
        // through, so that a new required number gets written.
        if (!target.chenged) return;
        target.chenged = false;
    }
    count = collected;
    if (collected >= target.RealCollectCount()) {
        // Surplus is not shown: 27 of 25 reads "25/25".
        count = target.RealCollectCount();
        const bool stillFlying = level && level->GetCollectingCount(target.collectType) > 0;
        // Reaching the number is not enough: the mark waits until no piece is flying and
        // CollectTargetU no longer needs this type.
        if (!stillFlying && !CollectTargetU::isNeedCollect(target.collectType)) Complete(showParticle);
    }
    SetCount(count, isShowHitAnim);
}

// Takes one of three ways: with no mark node, or without particles, the waiting callbacks run at
// once; otherwise they run when the mark has popped in.
void RescueGoalItem::Complete(bool showParticle) {
    isCompleted = true;
    goalNum->node->SetActive(false);
    if (!completed) {
        ReleaseWaiting();
        return;
    }
    if (!showParticle) {
        completed->SetOverrideSorting(false);
        completed->SetSortingOrder(0);
        completed->node->SetLocalScale(kMarkScale);
        completed->node->SetActive(true);
        ReleaseWaiting();
        return;
    }
    // Lowered before the delays start, so that a callback registered from now on is queued. The
    // sound comes at about 0.17 s, the mark at 0.33 s and the burst at 0.5 s, and the mark has
    // settled at about 0.67 s.
    _completedAppearFinished = false;
    Delay(node, 1.0f / 6, {this, [] { AudioMgr::PlaySound("LevelScene/SFX_TargetFinish"); }});
    Delay(node, 1.0f / 3, {this, &RescueGoalItem::PopInMark});
    Delay(node, 0.5f, {this, &RescueGoalItem::ShowMarkEffect});
}

void RescueGoalItem::PopInMark() {
    completed->SetOverrideSorting(true);
    completed->SetSortingOrder(kMarkOrder);
    // The mark starts at 3.5 and shrinks to 0.7, with its own sorting order meanwhile so that it
    // is drawn over its neighbours; OnMarkIn gives that order up.
    completed->node->SetLocalScale(kMarkScale * 5);
    completed->node->SetActive(true);
    Tween::Scale(completed->node, kMarkScale, 1.0f / 3)
        .SetEase(Ease::OutBack)
        .OnComplete({this, &RescueGoalItem::OnMarkIn});
}

void RescueGoalItem::OnMarkIn() {
    completed->SetSortingOrder(0);
    completed->SetOverrideSorting(false);
    ReleaseWaiting();
}

void RescueGoalItem::ShowMarkEffect() {
    const Ref<Node> parent = completed->node->Parent();
    SetEffectPath(ResU::Instantiate(kCoinHit, parent, {this, [this](const std::string& path, Ref<Node> made) {
                                                           if (!made) {
                                                               ResU::UnloadAsset(path);
                                                               return;
                                                           }
                                                           made->SetPosition(completed->node->Position());
                                                           Destroy(made, 1);
                                                       }}));
}

void RescueGoalItem::ReleaseWaiting() {
    _completedAppearFinished = true;
    // The list is moved out and the flag raised before any callback runs, so one that calls
    // WhenCompletedAppearFinished again runs at once and does not alter the list being walked.
    std::vector<Callback<>> waiting = std::move(_onCompletedAppearFinished);
    _onCompletedAppearFinished.clear();
    for (Callback<>& callback : waiting) callback();
}

void RescueGoalItem::WhenCompletedAppearFinished(Callback<> onFinished) {
    if (!onFinished) return;
    // Only a mark on its way in makes the caller wait. For a goal that is not completed the
    // callback runs immediately, so this does not wait for completion itself.
    if (isCompleted && !_completedAppearFinished) {
        _onCompletedAppearFinished.push_back(std::move(onFinished));
        return;
    }
    onFinished();
}

// Forgets completion and drops the waiting callbacks unrun, but leaves the target, the count and
// the nodes as they are.
void RescueGoalItem::Reset() {
    _onCompletedAppearFinished.clear();
    isCompleted = false;
    _completedAppearFinished = true;
}

// Needs Fill first, since the target's type is the key for the saved count. The added amount is
// restored before UpdateGoal compares against the required number, and a goal saved as met shows
// its mark without animation.
void RescueGoalItem::ReadCache(const CacheData::LevelGoal& cache) {
    target.collectAddCount = cache.addCollectCount;
    LevelSceneMgr::levelGoalAlreadyCollectDic[target.collectType] = cache.alreadyCollectCount;
    UpdateGoal(false, false);
}

void RescueGoalItem::ShowHitAnimation() {
    if (!FxPool::Instance()) return;
    const Ref<Node> icon = goalIcon->node;
    // A hit may come while the last one still plays; stopping that tween and restoring scale and
    // angle keeps the icon from starting out of a half-finished pose.
    Tween::KillAll(icon);
    icon->SetLocalScale(originScale);
    icon->SetLocalAngle(0);
    if (IsCoinCounter(target)) {
        Tween::Sequence()
            .Append(Tween::Scale(icon, Vec3(1.1f, 0.9f, 1) * originScale, 0.05f))
            .Append(Tween::Scale(icon, originScale, 0.05f))
            .SetTarget(icon);
        ShowEffect(kCoinHit);
        return;
    }
    // The icon shrinks while it tilts to 7 degrees, swings to -5, then grows back as it
    // straightens, about a third of a second in all.
    Tween::Sequence()
        .Append(Tween::Scale(icon, originScale * 0.8f, 0.11666667f))
        .Join(Tween::LocalRotate(icon, {0, 0, 7}, 0.11666667f))
        .Append(Tween::LocalRotate(icon, {0, 0, -5}, 0.083333336f))
        .Append(Tween::Scale(icon, originScale, 0.13333334f))
        .Join(Tween::LocalRotate(icon, {0, 0, 0}, 0.13333334f))
        .SetTarget(icon);
    ShowEffect(kGoalHit);
}

void RescueGoalItem::ShowEffect(std::string_view path) {
    SetEffectPath(ResU::Instantiate(path, goalIcon->node->Parent(), {this, &RescueGoalItem::OnEffectMade}));
}

void RescueGoalItem::OnEffectMade(const std::string& path, Ref<Node> made) {
    if (!made) {
        ResU::UnloadAsset(path);
        return;
    }
    made->SetPosition(goalIcon->node->Position());
    Destroy(made, 1);
}

void RescueGoalItem::SetEffectPath(std::string path) {
    // An empty path keeps the former one, so OnDestroy still has a path to unload.
    if (path.empty()) return;
    effectPath = std::move(path);
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), effectPath);
}
