/*
 * Runs a box that loses one balloon per hit until its hit points are spent. Init turns the colour
 * rule into colorList and dresses the balloons; hadClearIndexList notes the popped ones by the
 * index that colorList and the sprite list share. A side hit leaves its match colours in
 * attackedType and attackedType2 before it goes to the base, Attacked pops a balloon that fits
 * them, and they are cleared again so that a later hit without colours is free to take the first
 * one left. Saving stores the popped indices, and restoring hides those balloons again.
 */
#include "game/level/elements/large/balloon_box/BalloonBox.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(BalloonBox, OPTIONAL(animator).Clips("BalloonBoxShakeLeft", "BalloonBoxShakeRight"));
FIELDS(SingleBalloonExplode,
       LEFT_OUT(animator, "no step reads it: the pop plays its own skeleton clip when the pool hands it out"));

namespace {
constexpr std::string_view kAtlas = "Element_Large_BallonBox";
constexpr std::string_view kBoxBreak = "BalloonBox/BalloonBox_Break";
constexpr std::string_view kSpineFolder = "Assets/Res/Effects/Spine/Element/Large/";
constexpr std::string_view kSingleExplode = "BalloonBox/SingleBalloonExplode";
// The template's nodes are named balloon0 to balloon3.
constexpr int kBalloons = 4;
} // namespace

std::vector<int> BalloonBox::ColorsOf(BallonBoxColorType rule) {
    using enum BallonBoxColorType;
    switch (rule) {
    case AllRed: return {1, 1, 1, 1};
    case AllGreen: return {2, 2, 2, 2};
    case AllBlue: return {3, 3, 3, 3};
    case AllYellow: return {4, 4, 4, 4};
    case AllPink: return {5, 5, 5, 5};
    // Red, green, yellow, blue.
    case FixedFourColor: return {1, 2, 4, 3};
    // With no colours InitView hides every balloon and the search for the next one gives -1, so
    // hits only take hit points.
    default: return {};
    }
}

std::string_view BalloonBox::BalloonSpriteName(int colorType) {
    switch (colorType) {
    case 1: return "BallonRed";
    case 2: return "BallonGreen";
    case 3: return "BallonBlue";
    case 4: return "BallonYellow";
    case 5: return "BallonPink";
    default: return "";
    }
}

void BalloonBox::OnCreate() {
    LargeSprite::OnCreate();
    for (int index = 0; index < kBalloons; ++index) {
        const Ref<Node> found = node->Find(Format("balloons/balloon{0}", index));
        // A missing node still adds an empty reference, which keeps each later balloon at its own
        // index.
        bollonSpriteList.push_back(found ? found->GetComponent<SpriteRenderer>() : Ref<SpriteRenderer>{});
    }
}

void BalloonBox::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    const auto* box = dynamic_cast<const BalloonBoxConfig*>(&config);
    // A record of another type falls back to None, and so to a box without colours.
    ballonBoxColorType = box ? box->ballonBoxColorType : BallonBoxColorType::None;
    // The data comes first because InitView reads colorList.
    InitData();
    InitView();
}

void BalloonBox::InitData() {
    // A box may be set up more than once, so what popped in its last use has to be forgotten here.
    hadClearIndexList.clear();
    colorList = ColorsOf(ballonBoxColorType);
    attackedType = attackedType2 = FlexElementType::None;
}

void BalloonBox::InitView() {
    for (int index = 0; index < int(bollonSpriteList.size()); ++index) {
        const Ref<SpriteRenderer>& balloon = bollonSpriteList[index];
        if (!balloon) continue;
        // A box with fewer colours than balloons leaves the rest hidden.
        const bool hasColor = index < int(colorList.size());
        balloon->node->SetActive(hasColor);
        if (!hasColor) continue;
        // The path is handed to the level, the editor or both, whichever exist, for unloading
        // later.
        const std::string path = ResU::LoadElementSpriteFromAtlas(balloon, kAtlas, BalloonSpriteName(colorList[index]));
        if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(path);
        if (const Ref<LEMgr> editor = LEMgr::Instance()) editor->AddUnloadRes(path);
    }
}

bool BalloonBox::IsBalloonShown(int index) const {
    return index >= 0 && index < int(bollonSpriteList.size()) && bollonSpriteList[index] &&
           bollonSpriteList[index]->node->ActiveSelf();
}

// Only the numbers change here; SetHasClearList is what hides the balloons already lost.
void BalloonBox::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
}

void BalloonBox::SetHasClearList(const std::vector<int>& hasClearArr) {
    hadClearIndexList.clear();
    for (const int index : hasClearArr) {
        // The index is kept even when no picture answers to it, so the list has the same length as
        // the saved one.
        hadClearIndexList.push_back(index);
        if (index >= 0 && index < int(bollonSpriteList.size()) && bollonSpriteList[index])
            bollonSpriteList[index]->node->SetActive(false);
    }
}

void BalloonBox::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* box = dynamic_cast<CacheData::ElementData_BallonBox*>(&record)) box->hasClearList = hadClearIndexList;
}

// This has to follow Init, which empties the list and shows the balloons again.
void BalloonBox::RestoreCacheState(const CacheData::ElementRecord& record) {
    LargeSprite::RestoreCacheState(record);
    if (const auto* box = dynamic_cast<const CacheData::ElementData_BallonBox*>(&record))
        SetHasClearList(box->hasClearList);
}

int BalloonBox::GetNextBalloonIndexToBeAttacked(bool isNeedAdd) {
    // No colours, or as many popped as there are colours, means nothing is left to find.
    if (colorList.empty() || hadClearIndexList.size() >= colorList.size()) return -1;
    for (int index = 0; index < int(colorList.size()); ++index) {
        if (std::ranges::find(hadClearIndexList, index) != hadClearIndexList.end()) continue;
        const int color = colorList[index];
        // No first colour means no limit. With colours 1, 2, 4, 3 and index 0 popped, a hit
        // without colour gets index 1, a match of 4 gets index 2, and a match of 1 gets -1 because
        // its only balloon is gone.
        if (attackedType == FlexElementType::None || color == int(attackedType) || color == int(attackedType2)) {
            if (isNeedAdd) hadClearIndexList.push_back(index);
            return index;
        }
    }
    return -1;
}

void BalloonBox::SideAttacked(int atkedElementIndex, int matchColorType) {
    attackedType = FlexElementType(matchColorType);
    attackedType2 = FlexElementType::None;
    // The search runs with false, so this is only a test: nothing is marked as popped until
    // Attacked asks again. A match that fits no balloon ends here and costs no hit point.
    if (GetNextBalloonIndexToBeAttacked(false) == -1) {
        attackedType = FlexElementType::None;
        return;
    }
    LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
    ForgetSideHitColours();
}

void BalloonBox::SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
    attackedType = FlexElementType(matchColorType);
    attackedType2 = FlexElementType(matchColorType2);
    if (GetNextBalloonIndexToBeAttacked(false) == -1) {
        attackedType = attackedType2 = FlexElementType::None;
        return;
    }
    // The base call carries only the first colour; the second reaches Attacked through
    // attackedType2.
    LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
    ForgetSideHitColours();
}

// The side hit has landed, or a chain over the cell kept it off: the next hit is no longer this match's.
void BalloonBox::ForgetSideHitColours() { attackedType = attackedType2 = FlexElementType::None; }

void BalloonBox::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    // The count drops before anything else looks at it, so the test further down sees what is left
    // after this hit: from 2 the box shakes, from 1 it goes.
    StoreShowHp(showHp() - 1);
    AddAndReduceOrder_OnAtk(0.5f);
    // The balloon is chosen while the match colours still stand; clearing them first would let a
    // match pop any colour.
    DisappearNextBallon();
    attackedType = attackedType2 = FlexElementType::None;
    // The goal is counted per hit, also when no balloon was found to pop.
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
    if (showHp() > 0) {
        PlayBalloonBoxShakeAni(true);
    } else {
        // Destroyed skips the drop times for this kind, so they are set here: 16/60, about 0.27
        // seconds, from now for every cell.
        for (const int cell : areaIndexList) MapGridU::SetDropTime(cell, Time::Now() + kRefillDelay);
        const Vec3 middle(QVConst::kTileSizeX * 0.5f, -QVConst::kTileSizeY * 0.5f, 0);
        LargeSpriteU::PlayUnderPieces(kBoxBreak, ILevelLogic::Instance()->getTilePosition(elementIndex) + middle);
        Destroyed();
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BalloonBreak");
    SendRescueEnergy();
}

void BalloonBox::DisappearNextBallon() {
    // Passing true records the balloon as popped, so this may run only once per hit.
    const int index = GetNextBalloonIndexToBeAttacked(true);
    // A box without colours, or with more hit points than balloons, has none to pop: the hit still counts.
    if (index < 0 || index >= int(bollonSpriteList.size()) || !bollonSpriteList[index]) return;
    const Ref<Node> balloon = bollonSpriteList[index]->node;
    balloon->SetActive(false);
    const Ref<Node> pop =
        FxPool::PlayAt(FxPool::Instance()->GetCommonSpinePool(kSpineFolder, kSingleExplode), balloon->Position());
    if (!pop) return;
    // The index is valid for colorList, since the search only walks that list.
    if (const Ref<SingleBalloonExplode> explode = pop->GetComponent<SingleBalloonExplode>())
        explode->ExplodeBallloon(colorList[index], false);
}

void BalloonBox::Collected() { CountGoalInPlace(); }

void BalloonBox::OnClick() {
    PlayBalloonBoxShakeAni(false);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BalloonBoxClick");
    AddAndReduceOrder_OnClick(0.5f);
}

void BalloonBox::PlayBalloonBoxShakeAni(bool hit) {
    if (!animator) return;
    if (hit) RandomU::KeepPlace();
    animator->SetTrigger(VisualRandom::Value() < 0.5f ? "playLeft" : "playRight");
}

void BalloonBox::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kBoxBreak, count);
    FxPool::Instance()->SetCommonSpinePool(kSpineFolder, kSingleExplode, count);
    // All four balloons of a box can share one colour, so every colour needs four bursts per box:
    // 3 boxes ask for 12 of each.
    for (const int color : {3, 2, 5, 1, 4})
        FxPool::Instance()->SetLargeParticlePool(SingleBalloonExplode::GetParticlePathByColorType(color), 4 * count);
}

std::string_view SingleBalloonExplode::GetParticlePathByColorType(int colorType) {
    switch (colorType) {
    case 1: return "BalloonBox/Element_BalloonBreak_Red";
    case 2: return "BalloonBox/Element_BalloonBreak_Green";
    case 3: return "BalloonBox/Element_BalloonBreak_Blue";
    case 4: return "BalloonBox/Element_BalloonBreak_Yellow";
    // Colour 5 bursts with the Purple effect, while its balloon picture is BallonPink.
    case 5: return "BalloonBox/Element_BalloonBreak_Purple";
    default: return "";
    }
}

void SingleBalloonExplode::ExplodeBallloon(int flexElementType, bool) {
    const std::string_view path = GetParticlePathByColorType(flexElementType);
    // A colour outside 1 to 5 has no path and throws no scraps, so the pool is not asked for an
    // empty name.
    if (path.empty()) return;
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(path), node->Position());
}
