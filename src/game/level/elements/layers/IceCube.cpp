/*
 * Wears a block of ice down hit by hit and runs its sparkle, chips and fog. Attacked notes the
 * present stage, lets SurroundSprite take the hit, and then plays the chips of the stage that
 * broke. The end of the block is left to Destroyed, which frees the cell's surround entry and
 * plays the shatter.
 */
#include "game/level/elements/layers/IceCube.h"

#include "game/core/DebugEx.h"
#include "game/core/follow/Followers.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(IceCube, REQUIRED(starBlinkParticle), REQUIRED(iceFogParticle));

void IceCube::OnEnable() {
    SurroundSprite::OnEnable();
    UpdateElementSprite();
    // Fog times from an earlier use must not hold back the first tap.
    nextFogTime = 0;
    iceFogParticle->SetActive(false);
    // Sparkles only on ice of two or more layers, and only while a level is running.
    starBlinkParticle->SetActive(showHp() > 1 && ILevelLogic::Instance());
}

void IceCube::OnPreLoad(int count) {
    // The layer number is cast straight to SurroundType, here and in Attacked, so the ice kinds
    // must keep values equal to their layers.
    for (int layer = 1; layer <= GetMaxHp(); ++layer)
        FxPool::Instance()->SetSurroundParticlePool(SurroundType(layer), count);
}

void IceCube::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
    HideFrost();
}

void IceCube::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (showHp() < 1)
        return DebugEx::LogErrorFormat("扣血超过实际血量 elementIndex：{0} InstanceID:{1}", elementIndex, InstanceID());
    // Read before the hit lowers it: a cube going from 3 to 2 throws the chips of stage 3.
    const SurroundType broken{showHp()};
    SurroundSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    HideFrost();
    // The last layer throws no chips here, as its shatter is played by Destroyed.
    if (showHp() < 1) return SendRescueEnergy();
    if (const Ref<Node> chips = FxPool::PlayAt(FxPool::Instance()->GetSurroundParticlePool(broken), CellPosition()))
        chips->GetOrAddComponent<LocalFollow>()->SetData(node);
}

void IceCube::Destroyed() {
    constexpr Vec3 kShatterOffset(0, -0.25f, 0);
    SurroundSprite::Destroyed();
    // The entry is removed only if it still holds this cube; otherwise another surround would be
    // wiped off the cell.
    const Ref<SurroundSprite> occupant = SurroundSpriteU::GetSurround(elementIndex);
    if (occupant == this)
        SurroundSpriteU::RemoveSurround(elementIndex);
    else
        DebugEx::LogErrorFormat(
            "Error:IceCube Destroyed 该格 surround 不是自己 elementIndex:{0} InstanceID:{1} occupant:{2}", elementIndex,
            InstanceID(), occupant ? occupant->InstanceID() : 0);
    ILevelLogic::Instance()->CheckExitCollect();
    FxPool::PlayAt(FxPool::Instance()->GetSurroundParticlePool(SurroundType::IceCube1),
                   CellPosition() + kShatterOffset);
}

// Fog needs at least two layers and comes at most once in 1.5 s: of taps at 0, 1 and 1.6 s the
// first and third show it. Switching the node off and on restarts it. The sound goes with each
// tap.
void IceCube::OnClick() {
    constexpr float kFogInterval = 1.5f;
    if (showHp() < 2) {
        iceFogParticle->SetActive(false);
    } else if (Time::Now() >= nextFogTime) {
        nextFogTime = Time::Now() + kFogInterval;
        iceFogParticle->SetActive(false);
        iceFogParticle->SetActive(true);
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_IceCubeClick");
    AddAndReduceOrder_OnClick(0.5f);
}

void IceCube::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_IceCubeShatter"); }

void IceCube::HideFrost() {
    starBlinkParticle->SetActive(false);
    iceFogParticle->SetActive(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Surround, Shape::Plain, SurroundType::IceCube1);
// The third stage of ice keeps its hits as the second does.
LEVEL_CACHE_SHAPE(Layer::Surround, Shape::Hp, SurroundType::IceCube2, SurroundType::IceCube3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Surround, .order = 10, .code = int(SurroundType::IceCube1)});
