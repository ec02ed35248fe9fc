/*
 * Plays the stages of the box as its hits run down and throws penguins when it is destroyed. The
 * shown hit count picks the clip, the sound and the break effect. Destroyed lets the base class
 * finish first, then picks the target cells from the board as it stands and has the level create
 * one penguin for each.
 */
#include "game/level/elements/large/incubator/Incubator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "game/core/ElementU.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/LevelTarget.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"

#include <map>

FIELDS(Incubator);

namespace {
std::string BreakEffect(int hitPoints) { return Format("Incubator/IncubatorParticle_Break{0}", hitPoints); }
// Counts from 1 to 4 name their own clip, and anything else shares stage 5: "idle" with 3 gives
// idle3, with 5 or 7 idle5.
std::string Stage(std::string_view clip, int hitPoints) {
    return Format("{0}{1}", clip, hitPoints >= 1 && hitPoints <= 4 ? hitPoints : 5);
}
} // namespace

void Incubator::OnEnable() {
    LargeSprite::OnEnable();
    // Enabling can come before excel is set, and then there is no stage to show yet.
    if (excel) UpdateElementSprite();
}

void Incubator::UpdateElementSprite() {
    if (animator) animator->Play(Stage("idle", showHp()), 0, 0);
}

void Incubator::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void Incubator::OnClick() {
    if (animator) animator->Play(Stage("Click", showHp()), 0, 0);
    AudioMgr::PlaySound("LevelScene/Incubator_Door_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void Incubator::PlayBeAttackedSound() {
    switch (showHp()) {
    case 4: AudioMgr::PlaySound("LevelScene/Incubator_Door_Break1"); break;
    case 3: AudioMgr::PlaySound("LevelScene/Incubator_Door_Break2"); break;
    case 2:
    case 1: AudioMgr::PlaySound("LevelScene/Incubator_Egg_Break"); break;
    case 0: AudioMgr::PlaySound("LevelScene/Incubator_Penguin_BoxBreak"); break;
    default: break;
    }
}

void Incubator::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // Played before the base class handles the hit, so the effect belongs to the stage that is
    // being broken.
    LargeSpriteU::PlayUnderPieces(BreakEffect(showHp()), LargeSpriteU::GetElementPos(elementIndex, 2, 2));
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    OnClick();
}

std::vector<int> Incubator::PickPenguinCells() const {
    std::vector<int> candidates = AreaTargetU::GetNormalJewelIndexList_NoSky_NoSurround_NoCover();
    candidates.insert(candidates.end(), areaIndexList.begin(), areaIndexList.end());
    std::erase_if(candidates, [](int cell) { return MovingFrameU::IsInputLocked(cell); });

    const TargetAreaDic& areas = ILevelLogic::Instance()->levelConfig->incubatorTargetAreaDic;
    std::vector<int> first, second, except;
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::FirstArea, first);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::SecondArea, second);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::ExceptArea, except);
    RandomU::Shuffle(first);
    RandomU::Shuffle(second);
    // The except area goes first, so a cell marked both as except and as a target is no longer
    // there to be picked.
    AreaTargetU::TakeOut(candidates, except);
    std::vector<int> picks = AreaTargetU::TakeOut(candidates, first);
    const std::vector<int> inSecond = AreaTargetU::TakeOut(candidates, second);
    picks.insert(picks.end(), inSecond.begin(), inSecond.end());
    // First-area cells stand at the front, so the cut drops second-area ones before them: two from
    // the first and four from the second leave two and one.
    if (picks.size() > size_t(kPenguins)) picks.resize(kPenguins);

    // Too few left: its own cells come back, even those that the except area took out, but never one that an area
    // has already picked: two penguins thrown at one cell, the second landing would break the first.
    if (candidates.size() < size_t(kPenguins)) {
        for (const int cell : areaIndexList)
            if (!MovingFrameU::IsInputLocked(cell) && !Lists::Contains(candidates, cell) &&
                !Lists::Contains(picks, cell))
                candidates.push_back(cell);
    }
    // Shuffled before the split, so the choice within a row is random, while the map hands out the
    // rows in rising order. With one pick made, a row 0 of one cell and a row 1 of four, each
    // gives one.
    RandomU::Shuffle(candidates);
    std::map<int, std::vector<int>> rows;
    for (const int cell : candidates) {
        std::vector<int>& row = rows[ElementU::GetRow(cell)];
        Lists::AddUnique(row, cell);
    }
    for (const auto& [row, cells] : rows) {
        if (picks.size() >= size_t(kPenguins)) break;
        const size_t take = std::min(size_t(kPenguins) - picks.size(), cells.size());
        picks.insert(picks.end(), cells.begin(), cells.begin() + ptrdiff_t(take));
    }
    return picks;
}

void Incubator::Destroyed() {
    if (DeferFrameSpawn()) return;
    LargeSprite::Destroyed();
    const int anchor = elementIndex;
    // The cells are all picked before the first penguin is created, so no throw changes the choice
    // of the next.
    for (const int cell : PickPenguinCells()) ILevelLogic::Instance()->CreatePenguin(anchor, cell);
}

void Incubator::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    for (int stage = 1; stage <= GetMaxHp(); ++stage)
        FxPool::Instance()->SetLargeParticlePool(BreakEffect(stage), count);
    // Three for each box, at most 99: 2 boxes ask for 6, 40 boxes for 99.
    const int penguins = std::min(3 * count, 99);
    TilePool::Instance()->SetFlexPrefabsPool(FlexElementType::Penguin, penguins);
    if (ILevelLogic::Instance()->levelConfig->levelTargetConfig.containLevelCollectType(LevelCollectType::Penguin))
        TilePool::Instance()->SetCollectTargetPool(LevelCollectType::Penguin, penguins);
}
