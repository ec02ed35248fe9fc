/*
 * Keeps one element in step with all the cells it covers. Init copies the footprint and takes its
 * first cell as the anchor, RemapFrame shifts that copy along with the base's data, and Destroyed
 * empties every cell in it. Sorting works on lists gathered from the node tree on the first
 * AddOrder, which must be gathered again through ResetRender when the drawn parts change.
 */
#include "game/level/elements/large/LargeSprite.h"

#include "engine/render/Groups.h"
#include "engine/render/Masks.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(LargeSprite, FIELD(largeType));

void LargeSprite::OnEnable() {
    if (!LEMgr::Instance()) ElementSprite::OnEnable();
}

void LargeSprite::OnDisable() {
    if (LEMgr::Instance()) return;
    // A wait left running would call Destroyed on an element that is already disabled.
    _frameSpawnWait.Stop();
    ElementSprite::OnDisable();
}

void LargeSprite::Init(const LargeConfig& config) {
    areaIndexList = config.areaIndexList;
    // The footprint must not be empty: at(0) throws if it is.
    elementIndex = areaIndexList.at(0);
}

void LargeSprite::RemapFrame(GridIndexMap& shift) {
    ElementSprite::RemapFrame(shift);
    shift.Remap(areaIndexList);
}

bool LargeSprite::DeferFrameSpawn() {
    // The handle lets only one wait run, however often a kind asks while frames move.
    if (MovingFrameU::IsMoving() && !_frameSpawnWait) _frameSpawnWait = StartRoutine(WaitFrameSpawn());
    return MovingFrameU::IsMoving();
}

Routine LargeSprite::WaitFrameSpawn() {
    co_await Until([] { return !MovingFrameU::IsMoving(); });
    // Cleared before Destroyed, so that an override which defers again can start a new wait.
    _frameSpawnWait = nullptr;
    Destroyed();
}

void LargeSprite::Destroyed() {
    MarkAndReturnToPool();
    for (const int cell : areaIndexList) {
        ILevelLogic::Instance()->SetElementSprite(cell, nullptr, false);
        // A kind that answers false here sets the drop times itself, as BalloonBox does.
        if (UseBaseRemoveDeleyDropTime() && RemoveDeleyDropTime() > 0)
            MapGridU::SetDropTime(cell, Time::Now() + RemoveDeleyDropTime());
    }
}

void LargeSprite::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
}

void LargeSprite::AddOrder(int order) {
    orderChanged += order;
    if (!renderInit) ResetRender();
    for (const Ref<SortingGroup>& group : groupList)
        if (group) group->SetSortingOrder(group->SortingOrder() + order);
    for (const Ref<Drawable>& drawable : renderList)
        if (drawable) drawable->SetSortingOrder(drawable->SortingOrder() + order);
    for (const Ref<SpriteMask>& mask : maskList) {
        if (!mask) continue;
        mask->frontSortingOrder += order;
        mask->backSortingOrder += order;
    }
}

// Returning at a sorting group leaves its children out of the lists, or they would be raised
// together with the group and again on their own.
void LargeSprite::GetRender(Ref<Node> part) {
    // A group, and so a skeleton, sorts its parts as one.
    if (const auto group = part->GetComponent<SortingGroup>()) return groupList.push_back(group);
    if (const auto figure = part->GetComponent<DrawableGroup>()) return renderList.push_back(figure);
    if (const auto drawable = part->GetComponent<Drawable>()) renderList.push_back(drawable);
    if (const auto mask = part->GetComponent<SpriteMask>()) maskList.push_back(mask);
    for (const Ref<Node>& child : part->ChildSpan()) GetRender(child);
}

void LargeSprite::ResetRender() {
    renderInit = true;
    renderList.clear();
    groupList.clear();
    maskList.clear();
    GetRender(node);
}

// An element with a maximum of 1 does not count, even though its weight may be 1 from the start.
bool LargeSprite::IsLastBlood(int, PropellerAim aim) { return GetMaxHp() >= 2 && GetWeightHp(aim) == 1; }

void LargeSpriteU::SetAreaElementSprite(const std::vector<int>& areaIndexList, Ref<LargeSprite> largeSprite) {
    for (const int cell : areaIndexList) ILevelLogic::Instance()->SetElementSprite(cell, largeSprite, false);
}

Vec3 LargeSpriteU::GetElementPos(int tileIndex, int sizeX, int sizeY) {
    // A footprint of 2 by 2 gives one tile right and one down, halved below to half a tile each
    // way; 1 by 1 gives no shift.
    const Vec3 toMiddle(QVConst::kTileSizeX * (sizeX - 1), -QVConst::kTileSizeY * (sizeY - 1), 0);
    return ILevelLogic::Instance()->getTilePosition(tileIndex) + toMiddle * 0.5f * ScreenU::getPadMapScale();
}

void LargeSpriteU::PlayUnderPieces(std::string_view effect, Vec3 at) {
    if (const Ref<Node> burst = FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(effect), at))
        burst->SetAsFirstSibling();
}
