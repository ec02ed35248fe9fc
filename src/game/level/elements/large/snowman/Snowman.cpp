/*
 * Shows a snowman whose picture follows its hp, and leaves a patch of glass behind when it breaks.
 * Attacked plays the clip of the remaining hp; Destroyed tears the snowman down, then loads the
 * patch, and ShowGenBgGlassObj sets that going on the board. The steps of the break keep extending
 * the level's calm time, so the board waits for the glass.
 */
#include "game/level/elements/large/snowman/Snowman.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Delay.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/elements/large/snowman/GenBgGlassToDoAni.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(Snowman, OPTIONAL(spine), OPTIONAL(shakeAnim).Clips("CommonShakeClip_1"),
       OPTIONAL(animator).Clips("Element_Snowman1", "Element_Snowman2", "Element_Snowman3", "Element_Snowman4",
                                "Element_Snowman5"));

namespace {
constexpr std::string_view kHit = "Snowman/Element_Snowman_5_2";
constexpr std::string_view kBreak = "Snowman/Element_SnowmanBoxBreak";
constexpr char kGlassPatch[] = "Assets/Res/Prefabs/UI/LevelScene/Game/GenBgGlassToDoAni";
constexpr int kMostGlass = 99;

std::string StageClip(int hitPoints) { return Format("Element_Snowman{0}", hitPoints); }
} // namespace

void Snowman::OnStart() {
    LargeSprite::OnStart();
    if (spine) spine->SetActive(true);
}

void Snowman::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    // Time 1 jumps to the end of the clip, so the stage stands finished instead of playing.
    if (spine) spine->SetActive(true);
    // A snowman from the pool stands whole again.
    if (animator) animator->Play(StageClip(std::clamp(GetMaxHp(), 1, kMostHp)), 0, 1);
}

void Snowman::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // A value outside 1 to kMostHp is stored, but the picture stays as it was.
    if (value >= 1 && value <= kMostHp && animator) animator->Play(StageClip(value), 0, 1);
}

void Snowman::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    const int shown = showHp();
    if (shown < 1)
        SendRescueEnergy();
    else if (animator)
        animator->Play(StageClip(shown >= 2 && shown <= kMostHp ? shown : 1), 0, 0);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kHit), LargeSpriteU::GetElementPos(elementIndex, 2, 2));
}

void Snowman::Destroyed() {
    // Copied before the base teardown, so the effect and the patch do not depend on elementIndex
    // surviving it.
    const int anchor = elementIndex;
    LargeSprite::Destroyed();
    if (spine) spine->SetActive(false);
    if (const Ref<Node> effect =
            FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBreak), LargeSpriteU::GetElementPos(anchor, 2, 2)))
        effect->SetAsFirstSibling();
    // Covers the whole chain if the patch loads at once: 0.1 seconds of delay, 0.1 of start wait
    // and 0.5 of hold. A slower load is made up for by the later steps, which set the time again
    // from their own start.
    CollectTargetU::SnowManWillCreatSnowEndTime = Time::Now() + 0.7f;
    ILevelLogic::AddWaitCalmTime(0.7f);
    // This snowman is back in its pool by the time the patch arrives: the patch goes to the board beside it.
    const Ref<Node> parent = node->Parent();
    ResU::Instantiate(kGlassPatch, node, Unowned([anchor, parent](const std::string& path, Ref<Node> patch) {
                          ShowGenBgGlassObj(path, patch, anchor, parent);
                      }));
}

// Works from its arguments alone, as the snowman may be gone or in use again when the patch
// arrives. A failed load releases the asset, and a patch without its component is destroyed.
void Snowman::ShowGenBgGlassObj(const std::string& path, Ref<Node> patch, int anchor, Ref<Node> parent) {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(path);
    if (!patch) return ResU::UnloadAsset(path);
    Delay(patch, 0.1f, Unowned([patch, anchor, parent] {
              CollectTargetU::SnowManWillCreatSnowEndTime = Time::Now() + 0.6f;
              ILevelLogic::AddWaitCalmTime(0.6f);
              NodeU::MoveToNewParentAndCorrectPos(patch, parent);
              const auto glass = patch->GetComponent<GenBgGlassToDoAni>();
              if (!glass) return Destroy(patch);
              // The scope is set before Show, whose routine builds the pieces from it.
              glass->SetScope(anchor, kGlassSide, kGlassSide);
              glass->Show();
          }));
}

void Snowman::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_SnowmanClick");
    if (shakeAnim) shakeAnim->SetTrigger("CommonShakeClip_1");
    AddAndReduceOrder_OnClick(0.5f);
}

void Snowman::PlayBeAttackedSound() {
    // Shown hp 0 means this hit broke the snowman, so the sound relies on the hit being counted
    // before it is called.
    AudioMgr::PlaySound(showHp() != 0 ? "LevelScene/SFX_Elements_SnowmanBreak"
                                      : "LevelScene/SFX_Elements_SnowmanBoxBreak");
}

void Snowman::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kHit, count);
    FxPool::Instance()->SetLargeParticlePool(kBreak, count);
    // One patch can need kGlassSide squared pieces, so the pool grows with the number of snowmen
    // up to 99. The particle pools get half, rounded down: 49 each at that cap.
    const int glass = std::min(kGlassSide * kGlassSide * count, kMostGlass);
    TilePool::Instance()->SetGroundPool(GroundType::Glass2, glass);
    FxPool::Instance()->SetGroundParticlePool("Glass/IceBreakParticle_Break1", glass / 2);
    FxPool::Instance()->SetGroundParticlePool("Glass/IceBreakParticle_Break2", glass / 2);
    ResU::LoadAsset<Template>(kGlassPatch);
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(kGlassPatch);
}
