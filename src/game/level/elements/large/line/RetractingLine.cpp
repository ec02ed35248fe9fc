/*
 * Pulls a line-shaped obstacle into its head, one cell per hit, and hands its cells back to the
 * board on the way. A hit only sets a further endPosY; the frame update then moves the body
 * towards it in short steps, and the distance travelled decides when a cell is released and when
 * the end sequence begins. Data must be set up before the view, because the body's default start
 * position depends on the hit points.
 */
#include "game/level/elements/large/line/RetractingLine.h"

#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "game/core/DebugEx.h"
#include "game/core/QVConst.h"
#include "game/core/nodes/NodeEx.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(RetractingLine, OPTIONAL(stoneBodyObj));

namespace {
// The body's picture is this many cells long, and is cut back from the head's side as the body goes in.
constexpr float kBodyCells = 11;

float Angle(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return 180;
    case DirectionType::Left: return -90;
    case DirectionType::Right: return 90;
    default: return 0;
    }
}
} // namespace

// The body stands at 0 with five hit points and one tile lower for each point fewer: three give -2
// tiles, none gives -5.
float RetractingLine::BodyY(int hitPoints) { return QVConst::kTileSizeY * (hitPoints - 5); }

void RetractingLine::Init(const LargeConfig& config) {
    InitData(config);
    InitView();
}

void RetractingLine::InitData(const LargeConfig& config) {
    LargeSprite::Init(config);
    const int cells = CellCount();
    StoreHp(cells - 1);
    StoreShowHp(cells - 1);
    const auto* line = dynamic_cast<const LineConfig*>(&config);
    directionType = line ? line->Direction : DirectionType::None;
    startKey = line ? line->StartElementIndex : elementIndex;
    headTileIndex = elementIndex = areaIndexList.back();
    // A line taken again from the pool starts over, or it would give back the cells of the one before.
    unlockIndex = cells - 1 - showHp();
    recordUnlockedIndex = -1;
    isBodyMovIng = false;
    curMoveDis = totalMoveDis = 0;
    endPosY = BodyY(showHp());
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) Listed()[startKey] = Ref<LargeSprite>(this);
}

void RetractingLine::InitView() {
    if (directionType != DirectionType::None) node->SetLocalAngle(Angle(directionType));
    startPos = BodyStartPos();
    if (stoneBodyObj) {
        stoneBodyObj->SetActive(true);
        stoneBodyObj->SetLocalPosition(startPos);
        bodyRender = stoneBodyObj->GetComponentInChildren<Drawable>(true);
        // The body is cut along its length, from the head's side.
        if (bodyRender) RendererEx::SetRendererMaterialProperty(bodyRender, "_FillType", "_FillDirect", 1, 1);
    }
    SetBodyProgress();
}

void RetractingLine::SetBodyProgress() {
    if (!bodyRender) return;
    // With four cells the fill starts at 1 - 3.5 / 11, about 0.68, and reaches 1 - 0.5 / 11, about
    // 0.95, after three tiles of travel.
    const float fill = 1 - ((CellCount() - totalMoveDis / QVConst::kTileSizeY) - 0.5f) / kBodyCells;
    RendererEx::SetRendererMaterialProperty(bodyRender, "_FillAmount", fill);
}

void RetractingLine::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    endPosY = BodyY(showHp());
    // A hit during travel only moves the goal; _UpdateMove plays the attack again as the body
    // enters each further cell.
    if (!isBodyMovIng) PlayAttack();
    isBodyMovIng = true;
    if (showHp() == 0) SendRescueEnergy();
}

void RetractingLine::OnUpdate() {
    LargeSprite::OnUpdate();
    Advance(Time::Delta());
}

void RetractingLine::Advance(float frameTime) {
    float left = frameTime;
    // Short steps let _UpdateMove check each cell in turn. A frame of 0.12 seconds runs as 0.05,
    // 0.05 and 0.02; one of 0.6 seconds runs ten steps and drops the last 0.1.
    for (int steps = 0; left > 0; ++steps) {
        if (left <= kOnceDeltaT) {
            _UpdateMove(left);
            return;
        }
        if (steps >= kMostStepsPerFrame) return;
        _UpdateMove(kOnceDeltaT);
        left -= kOnceDeltaT;
    }
}

void RetractingLine::_UpdateMove(float step) {
    if (!isBodyMovIng) {
        curMoveDis = 0;
        return;
    }
    const float moved = QVConst::kTileSizeY * step * Speed();
    curMoveDis += moved;
    totalMoveDis += moved;
    SetBodyProgress();
    float y = startPos.y - totalMoveDis;
    // Zeroing curMoveDis on arrival keeps the two distance checks below from firing in the same
    // step, so unlockIndex moves on only once.
    if (y <= endPosY) {
        isBodyMovIng = false;
        curMoveDis = 0;
        PlayStop();
        // Position CellCount() - 2 is the last cell before the head: with four cells, the arrival
        // at unlockIndex 2 ends the line.
        if (unlockIndex >= CellCount() - 2) StartEndSequence();
        UnlockTileIndexAfterActtacked();
        ++unlockIndex;
        y = endPosY;
    }
    MoveBody(y);
    // This holds on later steps of the same cell too; recordUnlockedIndex turns the repeats into
    // no-ops.
    if (curMoveDis > QVConst::kTileSizeY * ReleaseFraction()) UnlockTileIndexAfterActtacked();
    if (curMoveDis > QVConst::kTileSizeY) {
        PlayAttack();
        ++unlockIndex;
        curMoveDis -= QVConst::kTileSizeY;
    }
}

void RetractingLine::MoveBody(float y) {
    if (stoneBodyObj) stoneBodyObj->SetLocalPosition(Vec3(startPos.x, y, startPos.z));
}

void RetractingLine::UnlockTileIndexAfterActtacked() {
    if (unlockIndex == recordUnlockedIndex) return;
    recordUnlockedIndex = unlockIndex;
    if (unlockIndex < 0 || unlockIndex >= CellCount()) return;
    const int cell = areaIndexList[unlockIndex];
    if (cell == headTileIndex) {
        DebugEx::LogError("最后一格等销毁再释放 - 理论上不会进这里");
        return;
    }
    ILevelLogic::Instance()->SetElementSprite(cell, nullptr, false);
    if (RemoveDeleyDropTime() > 0) MapGridU::SetDropTime(cell, Time::Now() + RemoveDeleyDropTime());
}

void RetractingLine::Destroyed_1() {
    if (showHp() > 0) {
        DebugEx::LogErrorFormat(EarlyEndMessage(), showHp(), elementIndex);
        StoreShowHp(0);
        CollectIfNeeded();
    }
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
        level->SetElementSprite(headTileIndex, nullptr, false);
        if (RemoveDeleyDropTime() > 0) MapGridU::SetDropTime(headTileIndex, Time::Now() + RemoveDeleyDropTime());
        auto& listed = Listed();
        // The entry goes only while it still points to this line, so another line registered under
        // the same start cell keeps its place.
        if (const auto* found = listed.Find(startKey); found && *found == Ref<LargeSprite>(this))
            listed.erase(startKey);
    }
    MarkAndReturnToPool();
    PlayDestroySound();
}

bool RetractingLine::IsGridWillFree(int cell) {
    const auto found = std::ranges::find(areaIndexList, cell);
    if (found == areaIndexList.end()) return true;
    // Goes by hit points and not by the body's travel. With four cells and one point left,
    // positions 0 and 1 qualify; the head at 3 does not, even at zero.
    return found - areaIndexList.begin() < CellCount() - 1 - Hp();
}

bool RetractingLine::IsEndGrid(int tileIndex) const {
    return unlockIndex >= 0 && unlockIndex < CellCount() && areaIndexList[unlockIndex] == tileIndex;
}

int RetractingLine::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    return LargeSprite::GetPlaneTargetWeight(targetIndex, aim) - (IsEndGrid(targetIndex) ? 1 : 0);
}

void RetractingLine::RemapFrame(GridIndexMap& shift) {
    LargeSprite::RemapFrame(shift);
    headTileIndex = shift.Get(headTileIndex);
    // The board's list is keyed anew by the frame; the key must follow, or the line is never taken off it.
    startKey = shift.Get(startKey);
}

void RetractingLine::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    curMoveDis = 0;
    isBodyMovIng = false;
    endPosY = BodyY(value);
    // Rebuilt from startPos, so Init must have run. Four cells with one point left give a start of
    // -2 tiles, an end of -4, a travel of 2 and an unlockIndex of 2.
    totalMoveDis = startPos.y - endPosY;
    MoveBody(endPosY);
    SetBodyProgress();
    unlockIndex = CellCount() - 1 - value;
}

void RetractingLine::SetAreaElementSprite() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Begins at the first cell still covered, so a resumed line needs SetHp first. The clamp
    // covers the negative unlockIndex that too high a saved value gives.
    for (int i = std::max(unlockIndex, 0); i < CellCount(); ++i)
        level->SetElementSprite(areaIndexList[i], Ref<ElementSprite>(this), false);
}
