#include "game/level/elements/flex/lucky_clover/LuckyClover.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/flex/lucky_clover/GenLuckCloverFloorToDoAni.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(LuckyClover, REQUIRED(spineObj));

namespace {
constexpr std::string_view kPetals = "LuckyClover/CloveParticler_Petal";
constexpr std::string_view kBurst = "LuckyClover/Clover_Hit";
constexpr std::string_view kGrass = "LuckyClover/Clover_Grass1";
constexpr std::string_view kGrassTap = "LuckyClover/CloverGrass_Click";
constexpr int kFloorSide = 3;
constexpr int kMostLeaves = 99;
constexpr int kMostGrass = 10;
constexpr float kHitShowTime = 0.4f;
constexpr float kTapShowTime = 16 / 60.0f;

void LeavesOnTheirWay(float seconds) {
    ILevelLogic::AddWaitCalmTime(seconds);
    CollectTargetU::LockyCloverWillCreatLeafEndTime = Time::Now() + seconds;
}
} // namespace

void LuckyClover::OnEnable() {
    FlexSprite::OnEnable();
    ShowSprite();
}

void LuckyClover::OnPreLoad(int count) {
    const Ref<FxPool> effects = FxPool::Instance();
    effects->SetFlexParticlePool(kPetals, count);
    effects->SetFlexParticlePool(kBurst, count);
    TilePool::Instance()->Prepare(GroundType::LuckyCloverLeaf, std::min(kFloorSide * kFloorSide * count, kMostLeaves));
    effects->SetGroundParticlePool(kGrass, std::min(kFloorSide * kFloorSide * count, kMostGrass));
    if (DeviceU::IsHighDevice()) effects->SetGroundParticlePool(kGrassTap, 3);
    LoadForLevel(kFloorPath);
}

void LuckyClover::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
}

void LuckyClover::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (showHp() < 1) return SendRescueEnergy();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kPetals), CellPosition());
    ShowSkeletonFor(kHitShowTime);
    animator->Play("Clover_2");
}

void LuckyClover::Destroyed() {
    FlexSprite::Destroyed();
    LeavesOnTheirWay(kGrowTime);
    PlayCloverFloorAni();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBurst), CellPosition());
}

void LuckyClover::PlayCloverFloorAni() {
    const int cell = elementIndex;
    const Ref<Node> parent = node->Parent();
    ResU::Instantiate(kFloorPath, node, Unowned([cell, parent](const std::string& path, Ref<Node> floor) {
                          if (!floor || !ILevelLogic::Instance() || !parent) return ResU::UnloadAsset(path);
                          LeavesOnTheirWay(kGrowTime);
                          ILevelLogic::Instance()->AddUnloadRes(path);
                          floor->SetParent(parent, true);
                          const auto grow = floor->GetComponent<GenLuckCloverFloorToDoAni>();
                          if (!grow) return Destroy(floor);
                          grow->SetScope(cell, kFloorSide, kFloorSide);
                          grow->Show();
                      }));
}

void LuckyClover::AddFloorAni(const std::string& path, Ref<Node> genCloverFloorObj) {
    if (!genCloverFloorObj) return ResU::UnloadAsset(path);
    LeavesOnTheirWay(kGrowTime);
    ILevelLogic::Instance()->AddUnloadRes(path);
    genCloverFloorObj->SetParent(node->Parent(), true);
    const auto grow = genCloverFloorObj->GetComponent<GenLuckCloverFloorToDoAni>();
    grow->SetScope(elementIndex, kFloorSide, kFloorSide);
    grow->Show();
}

void LuckyClover::OnClick() {
    if (showHp() <= 0) return;
    ShowSkeletonFor(kTapShowTime);
    animator->Play(showHp() >= 2 ? "Click_2" : "Click_1");
    AudioMgr::PlaySound("LevelScene/Lucky_Clover_Cick");
    AddAndReduceOrder_OnClick(0.5f);
}

void LuckyClover::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/Lucky_Clover_Break" : "LevelScene/Lucky_Clover_Open");
}

void LuckyClover::ShowSkeletonFor(float seconds) {
    spriteRenderer->SetEnabled(false);
    spineObj->SetActive(true);
    SetAnimating(true);
    _willSprtie.Cancel();
    _willSprtie = Delay(node, seconds, {this, &LuckyClover::ShowSprite});
}

void LuckyClover::ShowSprite() {
    _willSprtie = nullptr;
    spriteRenderer->SetEnabled(true);
    spineObj->SetActive(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::LuckyClover);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 110, .code = int(FlexElementType::LuckyClover)});
