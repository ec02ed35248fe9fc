/*
 * Keeps a goal's icon and number in step with the level's records, and plays the bounce and the
 * tick. Fill sets the goal and its full count; after that UpdateGoal works out what has landed
 * from the collected total and the pieces still flying, and SetCount writes the label.
 * UpdateCompleted sets isCompleted, after which UpdateGoal does nothing. ReadCache puts saved
 * counts into the shared records first and then takes the same path. LevelGridHighLight stands
 * apart and runs a short flash whenever it is enabled.
 */
#include "game/level/screen/GoalItem.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/NumberU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

// The optional parts may be unset, so the code tests them before use; the number and the icon are
// used untested.
FIELDS(GoalItem, OPTIONAL(content), REQUIRED(goalNum), REQUIRED(goalIcon), OPTIONAL(noComplete), OPTIONAL(completed));
FIELDS(LevelGridHighLight, REQUIRED(spriteRenderer));

namespace {

constexpr std::string_view kIconFolder = "ElementCollectTarget";
constexpr std::string_view kCoinHitEffect =
    "Assets/Res/Effects/Particle/UI/LevelScene/LevelDoneCollectCoinParticle_Hit";
constexpr std::string_view kGoalHitEffect = "Assets/Res/Effects/Particle/UI/LevelScene/WinCoinGetLightParticle_Hit";
constexpr float kSwapTime = 0.15f;
constexpr float kCoinIconDelay = 0.25f;
constexpr float kEffectLife = 1;
constexpr int kAboveEverything = 21001;

// These goals show a nought while they wait for a producer; the others leave the space to the tick.
bool ShowsZero(LevelCollectType type) {
    return type == LevelCollectType::Glass || type == LevelCollectType::LuckyCloverLeaf ||
           type == LevelCollectType::Marble || type == LevelCollectType::CottonCandy;
}

// The level's own record of the goal, which the board raises while it makes more of the thing.
LevelTarget* LiveTarget(LevelCollectType type) {
    // The running level's config comes first, and the scene's is the fallback. The result points
    // into the config's own list, so writing through it changes the level's record, and it should
    // not be kept for later.
    const Ref<ILevelLogic> running = ILevelLogic::Instance();
    const std::shared_ptr<LevelConfig> level =
        running && running->levelConfig ? running->levelConfig : LevelSceneMgr::levelConfig;
    if (!level) return nullptr;
    for (LevelTarget& target : level->levelTargetConfig.levelTargetList)
        if (target.collectType == type) return &target;
    return nullptr;
}

void FadeTo(Ref<Image> image, float alpha, float seconds) {
    if (image) Tween::Fade(image, alpha, seconds);
}

}

void GoalItem::OnCreate() {
    if (completed) completed->node->SetActive(false);
    if (noComplete) noComplete->SetActive(false);
    goalIcon->SetPreserveAspect(true);
}

void GoalItem::OnDestroy() {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
    if (!effectPath.empty()) ResU::UnloadAsset(effectPath);
}

// The slot holds only the latest path, while each path is also registered with AutoUnloadRes for
// this component.
void GoalItem::RememberPath(std::string& slot, const std::string& path) {
    slot = path;
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
}

void GoalItem::Fill(LevelTarget levelTarget) {
    // Has to come first, because IsCoinMode reads the type from currentTarget.
    currentTarget = levelTarget;
    if (completed) completed->node->SetActive(false);
    if (IsCoinMode()) {
        // The old icon is gone after 0.15 s and the coin comes at 0.25 s, so the picture changes
        // while nothing is visible.
        Tween::Scale(goalIcon->node, 0, kSwapTime);
        FadeTo(goalIcon, 0, kSwapTime);
        Delay(node, kCoinIconDelay, {this, &GoalItem::ShowCoinIcon});
        return;
    }
    RememberPath(sprPath, ResU::LoadSpriteFromNotAtlas(goalIcon, kIconFolder, EnumName(currentTarget.collectType)));
    currentCount = 0;
    if (noComplete) noComplete->SetActive(false);
    goalNum->node->SetActive(true);
    // Nothing has landed yet, so the whole amount is shown, without a bounce.
    SetCount(currentTarget.RealCollectCount(), false);
}

void GoalItem::ShowCoinIcon() {
    RememberPath(sprPath, ResU::LoadSpriteFromNotAtlas(goalIcon, kIconFolder, EnumName(LevelCollectType::Coin)));
    goalIcon->node->SetLocalScale(0);
    goalIcon->SetColor({1, 1, 1, 0});
    Tween::Scale(goalIcon->node, originScale, kSwapTime);
    FadeTo(goalIcon, 1, kSwapTime);

    // A goal that was met has hidden its number, and the coin counter needs it back.
    goalNum->node->SetActive(true);
    SetCount(currentTarget.RealCollectCount(), false);
    const Ref<Label> label = goalNum->TextComponent();
    goalNum->node->SetLocalScale(0);
    label->SetColor({1, 1, 1, 0});
    Tween::Scale(goalNum->node, 1, kSwapTime);
    Tween::Fade(label, 1, kSwapTime);
}

void GoalItem::UpdateGoal(bool isShowHitAnim, bool showParticle) {
    if (currentTarget.collectType == LevelCollectType::None || IsCoinMode() || isCompleted) return;
    const LevelCollectType type = currentTarget.collectType;
    LevelTarget* live = LiveTarget(type);
    if (live) {
        currentTarget.collectCount = live->collectCount;
        currentTarget.collectAddCount = live->collectAddCount;
        // Takes the flag off the level's record, so that one change is handled once. The "or"
        // keeps a flag that is still pending here, such as the one ReadCache sets.
        currentTarget.chenged = std::exchange(live->chenged, false) || currentTarget.chenged;
    }
    const int flying = ILevelLogic::Instance() ? ILevelLogic::Instance()->GetCollectingCount(type) : 0;
    // With 20 wanted, 8 collected and 3 of those still flying, 5 have landed and the label shows
    // 15.
    const int landed = LevelSceneMgr::levelGoalAlreadyCollectDic.ValueOr(type) - flying;
    if (landed == currentCount) {
        // The same count still needs a redraw if the total behind it has changed.
        if (!currentTarget.chenged) return;
        currentTarget.chenged = false;
    }
    currentCount = landed;
    if (landed >= currentTarget.RealCollectCount()) {
        // Held at the total, so that a surplus never shows as a negative number.
        currentCount = currentTarget.RealCollectCount();
        // Reaching the total is not enough: nothing may be flying, and CollectTargetU must no
        // longer need this type.
        if (flying == 0 && !CollectTargetU::isNeedCollect(type)) UpdateCompleted(showParticle);
    }
    SetCount(currentTarget.RealCollectCount() - currentCount, isShowHitAnim);
}

void GoalItem::SetCount(int count, bool showHitAnimation) {
    const bool blank = count == 0 && !ShowsZero(currentTarget.collectType) && !IsCoinMode();
    goalNum->SetTextStr(blank ? "" : NumberU::GetHumenReadStr(count));
    // The first count in coin mode appears without a bounce. The mode is tested first, so counts
    // of an ordinary goal do not use up the flag.
    if (IsCoinMode() && std::exchange(isFirstCollectCoin, false)) return;
    if (showHitAnimation) PlayAnimation();
}

void GoalItem::ReadCache(CacheData::LevelGoal cache) {
    currentTarget.collectAddCount = cache.addCollectCount;
    // The level's record needs the added count too, because UpdateGoal copies that record over
    // currentTarget.
    if (LevelTarget* live = LiveTarget(currentTarget.collectType)) live->collectAddCount = cache.addCollectCount;
    LevelSceneMgr::levelGoalAlreadyCollectDic[currentTarget.collectType] = cache.alreadyCollectCount;
    // What the board laid before it was left changes the count even when nothing of it was collected yet.
    currentTarget.chenged = true;
    UpdateGoal(false, false);
}

// Scales content if there is one, or else the icon. The originScale that the bounces return to is
// left alone.
void GoalItem::SetOriginScale(float scaleValue) { (content ? content : goalIcon->node)->SetLocalScale(scaleValue); }

void GoalItem::PlayAnimation() {
    if (!FxPool::Instance()) return;
    const Ref<Node> icon = goalIcon->node;
    // Hits can come faster than a bounce lasts. A bounce cut short leaves the icon squashed and
    // tilted, so scale and angle are reset before the next.
    Tween::KillAll(icon);
    Tween::KillAll(goalIcon);
    icon->SetLocalScale(originScale);
    icon->SetLocalAngle(0);
    if (IsCoinMode()) {
        Tween::Sequence()
            .Append(Tween::Scale(icon, originScale * Vec3(1.1f, 0.9f, 1), 0.05f))
            .Append(Tween::Scale(icon, originScale, 0.05f))
            .SetTarget(icon);
    } else {
        // Join runs beside the step before it, so the whole bounce takes 7 + 5 + 8 = 20 sixtieths,
        // a third of a second.
        constexpr float kSquash = 7.f / 60, kTilt = 5.f / 60, kSettle = 8.f / 60;
        Tween::Sequence()
            .Append(Tween::Scale(icon, originScale * 0.8f, kSquash))
            .Join(Tween::LocalRotate(icon, {0, 0, 7}, kSquash))
            .Append(Tween::LocalRotate(icon, {0, 0, -5}, kTilt))
            .Append(Tween::Scale(icon, originScale, kSettle))
            .Join(Tween::LocalRotate(icon, {0, 0, 0}, kSettle))
            .SetTarget(icon);
    }
    // Hung on the icon's parent, so that the effect does not squash and tilt with the icon.
    RememberPath(effectPath, ResU::Instantiate(IsCoinMode() ? kCoinHitEffect : kGoalHitEffect, icon->Parent(),
                                               {this, &GoalItem::AddGoalIconEffect}));
}

void GoalItem::AddGoalIconEffect(const std::string& path, Ref<Node> effect) {
    // With no node to show, the path is given back at once.
    if (!effect) return ResU::UnloadAsset(path);
    effect->SetPosition(goalIcon->node->Position());
    Destroy(effect, kEffectLife);
}

void GoalItem::UpdateCompleted(bool showParticle) {
    // Set before the delays below, so that a further UpdateGoal cannot start the completion twice.
    isCompleted = true;
    goalNum->node->SetActive(false);
    // The delayed calls below use the tick untested and rely on this return.
    if (!completed) return;
    // Goes straight to the state in which the animated tick ends, as for a goal restored from the
    // cache.
    if (!showParticle) {
        completed->node->SetActive(true);
        completed->SetOverrideSorting(false);
        completed->SetSortingOrder(0);
        completed->node->SetLocalScale({1, 1, 0});
        return;
    }
    // The sound comes at 1/6 s, the tick at 1/3 s and the effect at 1/2 s, halfway through the
    // tick's shrinking, which ends at 2/3 s.
    Delay(node, 10.f / 60, Unowned([] { AudioMgr::PlaySound("LevelScene/SFX_TargetFinish"); }));
    Delay(node, 1.f / 3, {this, &GoalItem::ShowCompletedMark});
    Delay(node, 0.5f, {this, &GoalItem::PlayCompletedEffect});
}

void GoalItem::ShowCompletedMark() {
    completed->node->SetActive(true);
    // At five times its size the tick covers its neighbours, so it sorts on its own until it has
    // shrunk.
    completed->SetOverrideSorting(true);
    completed->SetSortingOrder(kAboveEverything);
    completed->node->SetLocalScale({5, 5, 0});
    // OutBack overshoots, so the tick dips a little below its final size before it settles.
    Tween::Scale(completed->node, Vec3(1, 1, 0), 1.f / 3)
        .SetEase(Ease::OutBack)
        .OnComplete({this, [this] {
                         completed->SetSortingOrder(0);
                         completed->SetOverrideSorting(false);
                     }});
}

void GoalItem::PlayCompletedEffect() {
    RememberPath(effectPath, ResU::Instantiate(kCoinHitEffect, completed->node->Parent(),
                                               {this, &GoalItem::AddCompletedShowEffect}));
}

void GoalItem::AddCompletedShowEffect(const std::string& path, Ref<Node> effect) {
    if (!effect) return ResU::UnloadAsset(path);
    effect->SetPosition(completed->node->Position());
    Destroy(effect, kEffectLife);
}

void LevelGridHighLight::OnEnable() {
    // Fade leaves the sprite transparent, so a cell that is enabled again has to start from full
    // colour.
    spriteRenderer->SetColor({1, 1, 1, 1});
    RendererEx::SetRendererMaterialProperty(spriteRenderer, "_Light", 1.f);
    Tween::Float(
        1, 1.2f, 0.3f,
        {this, [this](float value) { RendererEx::SetRendererMaterialProperty(spriteRenderer, "_Light", value); }})
        .SetTarget(node)
        .OnComplete({this, &LevelGridHighLight::Fade});
}

// Alpha and light fall together over half a second; with the rise of 0.3 s the flash takes 0.8 s.
void LevelGridHighLight::Fade() {
    Tween::Fade(spriteRenderer, 0, 0.5f);
    Tween::Float(
        1.2f, 1, 0.5f,
        {this, [this](float value) { RendererEx::SetRendererMaterialProperty(spriteRenderer, "_Light", value); }})
        .SetTarget(node);
}
