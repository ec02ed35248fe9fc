// The mini levels of a rescue story: starting one from a task of the room, settling a won one, and the energy that a
// board can yield.
#include "game/rescue/RescueLevelLogic.h"

#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"

namespace {

using RescueTempDecorateU::kFirstMiniTask;
using RescueTempDecorateU::kMiniLevels;

// What breaking each kind yields. Kinds that spread count the cells round them that they can still reach.
int EnergyOf(LargeElementType type) {
    using enum LargeElementType;
    switch (type) {
    case MilkBasket: return 10;
    case TNT: return 8;
    case NeonLight:
    case ShootingTargetBox: return 6;
    case BalloonBox:
    case Mole:
    case BigGummy: return 4;
    case MidGummy: return 2;
    case TapeMeasure:
    case SafeBox:
    case StoneColumn:
    case SlotMachine: return 1;
    default: return 0; // the ruler box among them: it sends nothing as it breaks
    }
}

int EnergyOf(FlexElementType type) {
    using enum FlexElementType;
    const int code = int(type);
    // Both ends count, and the test compares enumerator values, so it leans on the order in which
    // the enum is declared: a kind inserted between Donut1 and Donut3 would yield energy too, and
    // one moved out of its run would stop doing so.
    const auto within = [code](FlexElementType first, FlexElementType last) {
        return code >= int(first) && code <= int(last);
    };
    if (within(Donut1, Donut3) || within(Candlestick1, Candlestick3) || within(Biscuit1, Biscuit3) || type == Lamp ||
        within(Locket1, Locket3) || type == NutFruit || within(RingBox_Open, RingBox_Close) || type == TV ||
        within(TV_Red, TV_Pink) || type == Pizza)
        return 1;
    return 0;
}

int EnergyOf(BarrierElementType type) {
    using enum BarrierElementType;
    // Ranges work as for the flex kinds above, by the numeric order of the enumerators.
    const int code = int(type);
    const auto within = [code](BarrierElementType first, BarrierElementType last) {
        return code >= int(first) && code <= int(last);
    };
    if (within(OwlStatue1, OwlStatue3) || within(ColorBoxBlue1, ColorBoxYellow3) || within(BowTie1, BowTie10) ||
        within(WoodBox1, WoodBox5) || type == KeyCabinet || type == ConveyorToy || type == PaintCan ||
        type == SmallGummy || type == Biscuit)
        return 1;
    return 0;
}

int SpreadCells(int cell, int rows, int cols) {
    return int(GroundSpriteU::GetScopeListToGenGround(cell, rows, cols).size());
}

// The order of the tests decides the result. A hideout is judged only by whether it is inhabited,
// even if it is a large object as well; a large object never reaches the flex and barrier tables.
int EnergyOfElement(const Ref<ElementSprite>& element, int cell) {
    if (const Ref<IGoalHideout> hideout = element.As<IGoalHideout>()) return hideout->IsInhabited() ? 1 : 0;
    if (const Ref<LargeSprite> large = element.As<LargeSprite>()) {
        // The yield depends on the place as well as on the kind, so it cannot stand in the
        // EnergyOf table: one for the object and one for each cell in reach. With 10 such cells it
        // is 11.
        if (large->largeType == LargeElementType::SnowMan) return 1 + SpreadCells(cell, 4, 4);
        return EnergyOf(large->largeType);
    }
    const FlexElementType flex = element->GetFlexElementType();
    if (flex == FlexElementType::LuckyClover || flex == FlexElementType::CottonCandyMaker)
        return 1 + SpreadCells(cell, 3, 3);
    // The barrier type is asked only when the element has no flex type, so an element with both is
    // valued by its flex type alone.
    return flex != FlexElementType::None ? EnergyOf(flex) : EnergyOf(element->GetBarrierElementType());
}

// Yields 1 or 0: the bool results of the comparisons convert to int. The kind of layer is found by
// casting, so one function serves surround, ground and sky.
int EnergyOfLayer(const Ref<ElementSprite>& layer) {
    if (const Ref<SurroundSprite> surround = layer.As<SurroundSprite>())
        return surround->surroundType != SurroundType::None;
    if (const Ref<GroundSprite> ground = layer.As<GroundSprite>()) {
        using enum GroundType;
        return IsAnyOf(ground->groundType, Glass1, Glass2, Glass3, Marble1, Marble2, LuckyCloverLeaf, Origami);
    }
    if (const Ref<SkySprite> sky = layer.As<SkySprite>()) {
        using enum SkyType;
        return IsAnyOf(sky->skyType, Blinds, PicnicCloth, CottonCandy, CottonCandy2, RoofTile);
    }
    return 0;
}

}

// Expects the mini switches to be on already, and returns true only once the map is built. Each
// failure goes through giveUp, so a caller that gets false has nothing left to undo.
bool RescueLevelLogic::StartTempMiniLevel(int levelIdx) {
    _tempMiniSettledOnce = false;
    const bool isValid = levelIdx >= 1 && levelIdx <= kMiniLevels;
    // The task that asked has switched the mini level on: the room must not wait for a level that never comes.
    const auto giveUp = [] {
        // The switches go off before the screen is told, so its handler already finds no mini
        // level running.
        RescueTempDecorateU::ClearTempMini();
        if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->OnTempMiniLevelFailedOrAbort();
        return false;
    };
    // Levels count from 1, so 0 and 4 are logged as invalid, while 2 without a loaded config is
    // logged as not ready.
    if (!isValid || !allLevelConfigs.contains(levelIdx)) {
        DebugEx::LogErrorFormat(
            isValid ? "StartTempMiniLevel config not ready idx:{0}" : "StartTempMiniLevel invalid idx:{0}", levelIdx);
        return giveUp();
    }
    if (!CreateLevelMapByEvent(levelIdx)) return giveUp();
    RescueTempDecorateU::RuvEvent_BTest("Start", std::to_string(levelIdx));
    return true;
}

// The level editor's test of one of the story's levels.
void RescueLevelLogic::PlayEditedMini() {
    if (!rescueLevelVo || !RescueLevelScreen::Instance()) return;
    const std::vector<std::string> parts = Strings::Split(rescueLevelVo->Levels, '|');
    for (int position = 0; position < int(parts.size()); ++position) {
        // The place in the list gives both numbers. With "12|15|18|21" and level 18 selected,
        // position is 2, which starts task 1004 and mini level 3. Level 21 matches at position 3,
        // past the mini levels, so the loop ends with nothing started.
        if (Strings::ParseInt(parts[position]) != GameMgr::lastSelectRescueLevelId) continue;
        if (position < kMiniLevels && allLevelConfigs.contains(position + 1)) {
            // Must come before the start, which clears the switches again if it fails.
            RescueTempDecorateU::SetTempMiniSwitches(true, kFirstMiniTask + position);
            const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
            if (StartTempMiniLevel(position + 1) && screen) screen->OnEnterTempMiniLevel();
        }
        return;
    }
}

// A won mini level gives its star and its level once, however often the end is looked at.
void RescueLevelLogic::OnTempMiniLevelSettle_First() {
    // The exchange is reached only while a mini level runs, so a call at another time does not use
    // up the flag. The first call in a mini level finds false and leaves true, and later ones
    // return here.
    if (!RescueTempDecorateU::IsTempMiniPlaying() || std::exchange(_tempMiniSettledOnce, true)) return;
    // Reads the task from the switches, so this has to run before
    // OnTempMiniLevelSettle_AfterFlyCollect clears them.
    const int miniLevel = RescueTempDecorateU::GetMiniRescueLevelIdx(RescueTempDecorateU::CurrentMiniDecorateId());
    RescueTempDecorateU::RuvEvent_BTest("Success", std::to_string(miniLevel));
    GuideMgr::FinishLevel_TempMini();
    PlayerData::SetStarCount(SumOfCounts(PlayerData::StarCount(), 1));
    PlayerData::SetMaxUnlockLevelId(PlayerData::MaxUnlockLevelId() + 1);
}

Ref<Node> RescueLevelLogic::GetTargetPos_HelpScene(int instanceRescueLevelIdx) const {
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    return screen ? screen->GetMiniCollectFlyTarget(instanceRescueLevelIdx) : nullptr;
}

// The second half of a win: it ends the mini level that OnTempMiniLevelSettle_First has paid out,
// and readies the flag for the next one.
void RescueLevelLogic::OnTempMiniLevelSettle_AfterFlyCollect() {
    RescueTempDecorateU::ClearTempMini();
    _tempMiniSettledOnce = false;
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->OnTempMiniLevelSuccessAfterFly();
}

// Handles only a lost or abandoned mini level. A won one leaves through the two settle methods,
// which need the switches that this one clears.
void RescueLevelLogic::OnFinishedLevel_HelpScene(bool isWon) {
    if (isWon || !RescueTempDecorateU::IsTempMiniPlaying()) return;
    RescueTempDecorateU::ClearTempMini();
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->OnTempMiniLevelFailedOrAbort();
}

// Each object counts once, though it may lie on several cells.
int RescueLevelLogic::GetAllEnergy() {
    std::vector<ObjectId> counted;
    // Also turns away null, so the loops below can pass empty layers and cells without a check of
    // their own.
    const auto firstTime = [&](const Ref<ElementSprite>& object) {
        if (!object || std::ranges::find(counted, object.Id()) != counted.end()) return false;
        counted.push_back(object.Id());
        return true;
    };
    // Each jigsaw group is worth one, whatever lies on the cells.
    int energy = int(levelConfig->jigsawGroupList.size());
    const auto cells = MapGridU::MapElementGridArr();
    // The walk runs backwards, and this matters for an object on several cells: it is counted at
    // the first one met, the last in the array, and that cell's index is the one from which
    // EnergyOfElement measures the spread.
    for (auto grid = cells.rbegin(); grid != cells.rend(); ++grid) {
        // The three layers have different types; converting each to the base reference lets one
        // loop and one list of ids serve them all.
        for (const Ref<ElementSprite> layer : {Ref<ElementSprite>((*grid)->surroundSprite),
                                               Ref<ElementSprite>(GroundSpriteU::GetGround((*grid)->elementIndex)),
                                               Ref<ElementSprite>((*grid)->skySprite)}) {
            if (firstTime(layer)) energy += EnergyOfLayer(layer);
        }
        if (firstTime((*grid)->elementSprite)) energy += EnergyOfElement((*grid)->elementSprite, (*grid)->elementIndex);
    }
    return energy;
}
