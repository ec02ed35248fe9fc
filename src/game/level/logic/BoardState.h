// What the elements of one board share. A host that plays several boards starts each with a new one.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/core/UndirectedGraph.h"
#include "game/level/data/SpawnRules.h"

#include <typeindex>

class BowTieGraphLine;
class DuckGroup;
class ElementSprite;
class GroundSprite;
class LargeSprite;
class ToyConveyorBelt;
class Conveyor;
struct IEntranceView;

struct BoardState {
    // State that only one kind of element cares about, made on first use: `Board().Local<TntQueue>()`.
    template <class T>
    T& Local() {
        std::shared_ptr<void>& slot = locals[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    std::vector<int> AllMatchedIndex; // the cells of the matches being resolved, which side hits skip
    std::vector<Ref<ElementSprite>> specialElementSprites;
    std::vector<int> colorBallMatchTypes;      // the colours that colour balls are clearing now
    std::vector<int> olderColorBallMatchTypes; // and those that balls of the older set are
    OrderedMap<int, int> waitCreateCarpetIndexDic;

    // ---- Spawning ----
    OrderedMap<int, OrderedMap<int, int>> entranceRecordDic; // by entrance: its last colour, and how often in a row
    std::vector<CountControlCounter> countControlCounterList;
    OrderedMap<int, Ref<IEntranceView>> magicBoxDic;
    OrderedMap<int, std::shared_ptr<Conveyor>> conveyorDic; // belts drawn on the board, by their first cell
    OrderedMap<int, float> baseColorWeightsDynamicDic;
    int doubleWeightColorFlex = 0; // the colour whose weight is multiplied; none below 1
    int doubleWeightMulti = 2;

    // ---- Producers: what they still have to make, and the cells they hold for it ----
    OrderedMap<int, int> topHatCreateList;
    OrderedMap<int, int> bedsideTableCreateList;
    std::vector<int> topHatLockGrids, snowCannonLockGrids, lampGeneratorLockGrids, bedsideTableLockGrids,
        slotMachineLockGrids;

    // ---- Groups ----
    OrderedMap<int, RandomGenType> bearBoxGenTypeDynamicDic;
    OrderedMap<int, RandomGenType> dogHouseGenTypeDynamicDic;
    OrderedMap<std::shared_ptr<UndirectedGraph<int>>, std::shared_ptr<BowTieGraphLine>> bowTieGraphLineDic;
    std::vector<std::shared_ptr<ToyConveyorBelt>> toyConveyorBeltList;
    std::vector<std::shared_ptr<DuckGroup>> duckGroupList;

    // ---- Objects of several cells, by anchor or start cell ----
    std::vector<int> picnicClothLocatedArr, blindLocatedArr, milkBasketLocatedArr, balloonBoxLocatedArr,
        safeBoxLocatedArr, snowmanLocatedArr, bigGummyLocatedArr, incubatorLocatedArr, tntLocatedArr,
        shootingTargetLocatedArr, moleLocatedArr, slotMachineLocatedArr, punchBoxLocatedArr, hiveLocatedArr,
        whaleBoxLocatedArr, henhouseLocatedArr, teslaLocatedArr, gachaLocatedArr;
    OrderedMap<int, Ref<GroundSprite>> origamisDic;
    // Kinds that enter themselves here in Init; a saved board reads them back through these.
    OrderedMap<int, Ref<LargeSprite>> neonLightDic, trainDic, tapeMeasureDic, lampGeneratorDic, stoneColumnDic;

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals;
};
