// The least of a level that the board's own parts can be tested on: pieces fall straight down, and nothing else
// happens.
#pragma once

#include "game/config/CfgFiles.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/flex/jewel/Jewel.h"
#include "game/level/logic/ILevelLogic.h"

// Stands in for the level behind ILevelLogic. The public methods do real work on the grid, while
// the private overrides answer with empty values or do nothing. Code holding an ILevelLogic still
// reaches the private ones, because access is checked against the type through which a call is
// made.
class BareLevel : public ILevelLogic {
public:
    // With a piece on every cell that names a colour.
    static Ref<BareLevel> Start(std::string_view text) {
        // The order matters: Place takes its pieces from the TilePool instance and writes them
        // into the grid, so configuration, pools and grid must all be ready before the loop over
        // the cells.
        CfgFiles::LoadAll();
        UsePreLoadRes = false;
        const Ref<BareLevel> level = Node::Create("Level")->AddComponent<BareLevel>();
        level->levelConfig = LevelText::Parse(text);
        Node::Create("Tiles")->AddComponent<TilePool>()->Init();
        Node::Create("Effects")->AddComponent<FxPool>()->Init();
        MapGridU::Init();
        // Cells that name anything but one of the five colours get no piece here, and tests fill
        // them by hand.
        for (const ElementConfig& cell : level->levelConfig->elementConfigArr)
            if (IsFiveColor(cell.flexType)) level->Place(cell.flexType, cell.elementIndex);
        return level;
    }

    // Puts a pooled piece on a cell and returns it. The piece gets its cell and position before it
    // enters the grid. A piece that already stood there is taken off the map but not handed back
    // to the pool.
    Ref<Jewel> Place(FlexElementType color, int cell) {
        const Ref<Jewel> piece = TilePool::Instance()->Take<Jewel>(color);
        piece->Init(cell);
        piece->node->SetPosition(getTilePosition(cell));
        SetElementSprite(cell, piece, false);
        return piece;
    }

    using ILevelLogic::getTilePosition;
    // The level adds no offset of its own. Declaring this overload would hide the base's other
    // getTilePosition, the one that takes a cell, hence the using-declaration above it.
    Vec3 getTilePosition(Vec3 localPosition) const override { return localPosition; }

    void SetElementSprite(int cell, Ref<ElementSprite> element, bool) override {
        // The old element is told that it left before the new one is told that it arrived. Setting
        // the same element again therefore ends with it in the map, and a null element simply
        // empties the cell.
        if (const auto old = std::exchange(MapGridU::GetMapGrid(cell)->elementSprite, element)) old->SetInMap(false);
        if (element) element->SetInMap(true);
    }

    void CheckMove(Ref<ElementSprite> element) override {
        // Cells are numbered row by row and pieces move straight down, so the larger index is the
        // lower cell. In a single column, a piece at 0 that is already bound for 2 is judged from
        // cell 2 and next looks at 3.
        const MapGrid* from = MapGridU::GetMapGrid(std::max(element->dropingToIndex, element->elementIndex));
        if (!element->IsCanDropStatus() || !MapGridU::IsCanBeFill(from->downGrid(), from)) return;
        element->SetIsMoving(true);
        // Each call adds one cell at most, so a long fall is made up of several calls, each of
        // which checks the next cell again.
        element->AddTargetMovePointKeepBind(from->downElementIndex());
    }

    // Adds up the counts it is given in place of an animation, so a test can see that a broken red
    // piece was reported, and how often.
    void ShowCollectItemAni(int, int count) override { redPiecesShown += count; }
    std::span<const MatchInfo> GetAllExchangedMatchable() override { return {}; }

    int redPiecesShown = 0;

private:
    // An empty pair of braces gives false, zero or a null reference, depending on the return type.
    // The map thus counts as not being repaired.
    bool IsRepairingMap() const override { return {}; }
    void SetIsRepairingMap(bool) override {}
    bool isPlayable() const override { return {}; }
    void TouchAtPosition(Vec2) override {}
    void UpdateHandleInput() override {}
    void SetLastSelect(Ref<ElementSprite>, Ref<ElementSprite>) override {}
    void ClearAllTips() override {}
    void AddUnloadRes(const std::string&) override {}
    void HideChess() override {}
    void PlayBGM() override {}
    void RefreshWhenStepChangeStatus() override {}
    void UpdateGoalChanged(bool) override {}
    void PerformCostLife() override {}
    void OperateAftPerformCostLife() override {}
    void PassEvent() override {}
    void RealLoseEvent() override {}
    void CheckEndLevelReward() override {}
    void AwardSpecialCandies() override {}
    void FinalAwardSpecialCandies() override {}
    void ShowSpecialBlackMask(bool) override {}
    // Answers 0 for any element, which is also the index of the first cell, so the result tells
    // nothing about where an element is.
    int GetElementIndexByElementSprite(Ref<ElementSprite>) const override { return {}; }
    // Reports false and leaves the grid as it is. To clear a cell through this level, call
    // SetElementSprite with a null element.
    bool RemoveElementSprite(int) override { return {}; }
    void ChangeElementSprite(int, Ref<ElementSprite>, int, Ref<ElementSprite>, bool) override {}
    int GetElementIndex_Pre(int, bool) const override { return {}; }
    // No match is ever found here, so pieces that come to lie in a row stay there until a test
    // acts on them.
    bool CheckAndHandleMatch(bool, bool, bool) override { return {}; }
    void GetSpecialMatchTiles(std::vector<int>&) override {}
    int GetMaxColor() override { return {}; }
    // Blasts through the level have no effect and report failure. Tests of damage call the
    // elements' own methods, such as Breaked and AttackSide.
    bool ExplodeElementSprite(int, bool, bool, bool) override { return {}; }
    bool ExplodeElementSprite(int, bool, Ref<ElementSprite>, bool, float, bool, bool, bool) override { return {}; }
    bool ExplodeElementSprite2(int, bool, Ref<ElementSprite>, bool, float, bool, bool, bool) override { return {}; }
    void ExplodeSideElementSprite(Ref<ElementSprite>, ElementList*, ElementList*, RemoveDuplicateType) override {}
    void ExplodeTileNonRecursive(bool, Ref<ElementSprite>, bool, bool) override {}
    void ExplodeNomalTileNonRecursive(bool, Ref<ElementSprite>, bool, bool) override {}
    bool ExplodeCover(int, bool, Ref<ElementSprite>, bool&) override { return {}; }
    bool ExplodeFiveColorElementSpriteWithDir(int, int, bool, Ref<FiveColorSprite>, DirectionType, bool, bool, bool,
                                              bool) override {
        return {};
    }
    bool ExplodeFiveColorElementSpriteWithAnim(int, bool, Ref<FiveColorSprite>, bool, bool, bool, bool) override {
        return {};
    }
    // No new piece is made, so cells that empty at the top of the board stay empty after a fall.
    Ref<ElementSprite> CreateFlexType(FlexElementType, int) override { return {}; }
    Ref<ElementSprite> CreateSpecialElementSprite(SpecialElementType, int, CreatSpecialByType, bool, bool) override {
        return {};
    }
    bool CanCreateCarpet(int, bool) override { return {}; }
    void CreateCarpet(int, bool, DirectionType, float) override {}
    void CreateCarpetWithoutAnim(int) override {}
    void CreateSmallGummy(int, int) override {}
    void CreateMidGummy(Vec3, DirectionType, int, int) override {}
    void CreatePenguin(int, int) override {}
    // The counters do not follow pieces that come and go, so tests of count limits write the
    // numbers into the counters themselves.
    void countControl_add(Ref<ElementSprite>) override {}
    void countControl_sub(Ref<ElementSprite>) override {}
    void MoveToUIGoalItem(Ref<Node>, LevelCollectType, int, bool, bool) override {}
    void FlyCollectToUI(Ref<Node>, LevelCollectType, int, std::optional<bool>, int) override {}
    void AddFlyingCount(LevelCollectType) override {}
    void RemoveFlyingCount(LevelCollectType) override {}
    // Nothing counts as being on its way to a goal, in keeping with the two empty methods above
    // that would add and remove flights.
    int GetCollectingCount(LevelCollectType) const override { return {}; }
    void CheckExitCollect() override {}
    void HideExit(int) override {}
    void CancleHideExit(int) override {}
    void ClearAllBearBoxSprites() override {}
    void ClearAllDogHouses() override {}
    bool IsEffectElement(Ref<ElementSprite>) const override { return {}; }
    // The queued call is dropped, not run later.
    void AddQueue_Combo(const DelayCallData&) override {}
    void CheckOprateActiveEnd() override {}
    void ColorActive(Ref<ElementSprite>, int) override {}
    void ColorShowLine(Ref<ElementSprite>) override {}
    void ColorEnd(Ref<ElementSprite>) override {}
};
