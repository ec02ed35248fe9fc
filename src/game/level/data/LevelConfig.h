// One level: its rules, its board, its goals, its spawners and a record for every object that needs one.
//
// A cell is named by its element index, col + row * mapCol, with row 0 at the top. Only the JSON form uses the tile
// index, row * 1000 + col. Dictionaries are keyed by an object's anchor or start cell.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/core/UndirectedGraph.h"
#include "game/level/data/CellConfig.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelTarget.h"
#include "game/level/data/ObjectConfigs.h"

class Value;

// A level that cannot be read, or cannot be stored without loss.
struct LevelFormatError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Records that elements on the board keep hold of.
template <class Config>
using ConfigDic = OrderedMap<int, std::shared_ptr<Config>>;
using TargetAreaDic = OrderedMap<int, TargetArea>;
using CellGroups = std::vector<std::vector<int>>;

class LevelConfig {
public:
    static constexpr int version = 3; // of the files written
    static constexpr int kMapRowScale = 1000;
    static constexpr int kSharedWeight = -1; // a colour that shares what the stated weights leave of 100
    static inline bool saveUseJson = false;
    static inline bool LoadUseJson = false;

    LevelConfig() = default;
    LevelConfig(const LevelConfig&) = delete; // a copy would share half of its records

    // ---- Rules ----
    int levelId = 0;
    LevelDifficultyType levelDifficultyType = LevelDifficultyType::Normal;
    int stepLimit = 30;
    int useStartPropsRoundNumber = 0; // the move at which the pre-level items are placed
    int freePropId = -1;              // a pre-level item given free
    bool autoCaculateGoalCount = false;
    LevelTargetConfig levelTargetConfig;
    OrderedMap<int, int> colorWeightDic; // flex code of a colour -> its share of 100, or kSharedWeight

    // ---- Board ----
    int mapRow = 0;
    int mapCol = 0;
    std::vector<int> mapScreenElementIndexList; // the top-left cells of the screens of an oversized board
    std::vector<TileConfig> tileConfigArr;
    std::vector<ElementConfig> elementConfigArr;

    // ---- Spawners ----
    std::vector<EntranceGenConfig> entranceCommonChanceConfigList;
    ConfigDic<EntranceCustomChanceConfig>
        entranceCustomChanceConfigDic; // by entrance cell, or 100000 + a group's number
    ConfigDic<EntranceCustomPresetConfig> entranceCustomPresetConfigDic;
    std::vector<CountControlConfig> countControlConfigList;

    // ---- Terrain ----
    OrderedMap<int, DirectionType> magicBoxConfigDic;
    std::vector<PortalConfig> portalConfigList;
    ConfigDic<TileDirectionConfig> tileDirectionDic;
    ConfigDic<ConveyorConfig> conveyorDic;
    std::vector<ObstructConfig> obstructConfigList;
    std::vector<MovingFrameConfig> movingFrameList;
    std::vector<int> movingFrameWalls; // holes that no frame may enter
    std::vector<MoveGridValue> moveGrids;
    std::vector<SpecialConfig> specialConfigs;

    // ---- Layers ----
    OrderedMap<int, PhotoConfig> photoConfigDic;
    ConfigDic<OrigamiConfig> origamiDic;
    ConfigDic<BlindsConfig> blindsDic;
    ConfigDic<PicnicClothConfig> picnicClothDic;
    std::vector<JigsawGroup> jigsawGroupList;
    TinCanConfig tinCanConfig;
    OrderedMap<int, TinCanConfig> tinCanConfigDic;

    // ---- Falling things ----
    SnowConfig snowConfig;
    OrderedMap<int, SnowConfig> snowConfigDic;
    ConfigDic<ClockworkBoxConfig> clockworkBoxConfigDic;
    ConfigDic<TVConfig> tvConfigDic;

    // ---- Barriers ----
    int bearBoxGenBearCount = 0;
    int colorBoxGenCount = 0;
    OrderedMap<int, RandomGenType> bearBoxGenTypeConfigDic;
    OrderedMap<int, RandomGenType> dogHouseGenTypeConfigDic;
    OrderedMap<int, ColorBoxHpType> colorBoxGenTypeConfigDic;
    OrderedMap<int, BedsideTableConfig> bedsideTableConfigDic;
    OrderedMap<int, DirectionType> snowCannonDirectionDic;
    ConfigDic<ChickenConfig> chickenConfigDic;
    ConfigDic<LvyConfig> lvyConfigDic;
    ConfigDic<SlabstoneConfig> slabstoneDic;
    std::vector<int> hamsterConfigList;
    std::vector<std::shared_ptr<UndirectedGraph<int>>> bowTieGraphList;
    std::vector<std::shared_ptr<MagicLampConfig>> magicLampList;
    CellGroups keyCabinetList;
    CellGroups toyConveyorBeltList; // every cell, in belt order
    CellGroups duckGroupList;       // the ends and turns of each road

    // ---- Large elements ----
    ConfigDic<MilkBasketConfig> milkBasketConfigDic;
    ConfigDic<BigFishTankConfig> bigFishTankConfigDic;
    ConfigDic<ExplodeUmbrellaConfig> explodeUmbrellaConfigDic;
    ConfigDic<TntConfig> tntConfigDic;
    ConfigDic<BalloonBoxConfig> balloonBoxConfigDic;
    ConfigDic<SafeBoxConfig> safeBoxConfigDic;
    ConfigDic<SnowmanConfig> snowmanConfigDic;
    ConfigDic<BigGummyConfig> bigGummyConfigDic;
    ConfigDic<IncubatorConfig> incubatorConfigDic;
    ConfigDic<NeonLightConfig> neonLightConfigDic;
    ConfigDic<ShootingTargetBoxConfig> shootingTargetBoxConfigDic;
    ConfigDic<MoleConfig> moleConfigDic;
    ConfigDic<SlotMachineConfig> slotMachineConfigDic;
    ConfigDic<HiveConfig> hiveConfigDic;
    ConfigDic<WhaleBoxConfig> whaleBoxConfigDic;
    ConfigDic<HenhouseConfig> henhouseConfigDic;
    ConfigDic<TeslaConfig> teslaConfigDic;
    ConfigDic<GachaConfig> gachaConfigDic;
    ConfigDic<TrainConfig> trainConfigDic;
    ConfigDic<PunchBoxConfig> punchBoxConfigDic;
    ConfigDic<TapeMeasureConfig> tapeMeasureDic;
    ConfigDic<TapeMeasure2Config> tapeMeasure2Dic;
    ConfigDic<StoneColumnConfig> stoneColumnDic;
    ConfigDic<LampGeneratorConfig> lampGeneratorDic;

    // ---- Where each kind of producer puts what it makes ----
    TargetAreaDic bubbleMachineTargetAreaDic;
    TargetAreaDic bedsideTableTargetAreaDic;
    TargetAreaDic bigGummyExceptTargetAreaDic;
    TargetAreaDic incubatorTargetAreaDic;
    TargetAreaDic topHatTargetAreaDic;
    TargetAreaDic snowCannonTargetAreaDic;
    TargetAreaDic lampGeneratorTargetAreaDic;

    // ---- Loading and saving ----
    // Null, with a line in the log, for anything but a whole and consistent level. Reading a level makes its size
    // the board size of ElementU.
    static std::shared_ptr<LevelConfig> LoadLevelConfig(std::span<const uint8_t> bytes, int levelId);
    static std::shared_ptr<LevelConfig> LoadLevelConfig(const Value& json, int levelId);
    // These throw LevelFormatError. Saving drops the level's own empty count rules and default TVs.
    void ReadFromBytes(std::span<const uint8_t> bytes);
    std::vector<uint8_t> SaveToBytes();
    // The JSON form leaves out the newer kinds of object, from trains onwards.
    Value SaveLevelConfig();
    // Whether the level file has room for a board of that size: a byte for each side, and two for a cell's number.
    static bool FileHoldsBoard(int64_t rows, int64_t cols);

    // ---- Cells ----
    int mapGridCount() const { return mapRow * mapCol; }
    bool IsOnBoard(int elementIndex) const { return elementIndex >= 0 && elementIndex < mapGridCount(); }
    // A hole, or off the board.
    bool IsBare(int elementIndex) const;
    // Makes an empty board of holes, and publishes its size.
    void CreateBoard(int rows, int cols);
    void SetMapArea() const;

    int GetElementIndex(int row, int col, bool checkOutMap = false) const;
    // Unchecked: the result can leave the board or wrap into the next row.
    int GetElementIndexByDirection(int elementIndex, DirectionType direction) const;
    static int GetTileIndex(int row, int col) { return row * kMapRowScale + (row < 0 ? -col : col); }
    static int GetTileRow(int tileIndex);
    static int GetTileCol(int tileIndex);
    int GetTileIndexByElementIndex(int elementIndex) const;
    int GetElementIndexByTileIndex(int tileIndex) const;

    // Null off the board.
    TileConfig* GetTileConfig(int elementIndex);
    TileConfig* GetTileConfig(int row, int col) { return GetTileConfig(GetElementIndex(row, col, true)); }
    ElementConfig* GetElementConfig(int elementIndex);
    ElementConfig* GetElementConfig(int row, int col) { return GetElementConfig(GetElementIndex(row, col, true)); }
    ElementConfig* GetElementConfigByElementIndex(int elementIndex) { return GetElementConfig(elementIndex); }
    // No check needs asking for; these keep a flag from being taken for a column.
    void GetTileConfig(int, bool) = delete;
    void GetElementConfig(int, bool) = delete;
    void SetElementConfigByElementIndex(int elementIndex, const ElementConfig& elementConfig);

    // ---- Objects ----
    std::shared_ptr<ClockworkBoxConfig> GetClockworkBoxConfig(int elementIndex) const;
    std::shared_ptr<TVConfig> GetTVConfig(int elementIndex) const;
    void SetColorBoxHpByConfigByElementIndex(int elementIndex, ColorBoxHpType type);
    ColorBoxHpType GetColorBoxHpByConfigByElementIndex(int elementIndex) const;
    // Every record with a footprint: large elements, plants, slabs, lamps, origami, blinds and cloths.
    std::vector<const AreaConfig*> Footprints() const;
    // Forgets what a play has changed.
    void Clear();

    // ---- Spawn rules: by cell the first rule that holds it; null when there is none. Adding to a used key fails. ----
    std::shared_ptr<EntranceCustomChanceConfig> getEntrance_CustomChanceConfig_ByElementIndex(int elementIndex) const;
    std::shared_ptr<EntranceCustomChanceConfig> getEntrance_CustomChanceConfig_ByGroupId(int groupId) const;
    bool addEntrance_CustomChanceConfigByElementIndex(int elementIndex,
                                                      std::shared_ptr<EntranceCustomChanceConfig> rule);
    bool addEntrance_CustomChanceConfigByGroupId(int groupId, std::shared_ptr<EntranceCustomChanceConfig> rule);
    void removeEntrance_CustomChanceConfig_ByElementIndex(int elementIndex);
    void removeEntrance_CustomChanceConfig_ByGroupId(int groupId);
    std::shared_ptr<EntranceCustomPresetConfig> getEntrance_CustomPresetConfig_ByElementIndex(int elementIndex) const;
    std::shared_ptr<EntranceCustomPresetConfig> getEntrance_CustomPresetConfig_ByGroupId(int groupId) const;
    bool addEntrance_CustomPresetConfigByElementIndex(int elementIndex,
                                                      std::shared_ptr<EntranceCustomPresetConfig> rule);
    bool addEntance_CustomPresetConfig_ByGroupId(int groupId, std::shared_ptr<EntranceCustomPresetConfig> rule);
    void removeEntance_CustomPresetConfig_ByGroupId(int groupId);
    void resetPresetConfigDic();

    // ---- Moving frames ----
    bool CheckMovingFrames(std::string& error) const;
    // Whether the cells lie all in one frame or all outside every frame; `owners` has each cell's frame, or -1.
    static bool CheckFrameGroup(std::span<const int> indices, std::span<const int> owners);
    // Moves everything that belongs to a cell. The frames themselves keep their home cells.
    void RemapFrameData(GridIndexMap& shift);
    static void ShiftTargetAreas(TargetAreaDic& areas, GridIndexMap& shift);

    template <class Config>
    static void ShiftConfig(const Config& config, GridIndexMap& shift) {
        if constexpr (requires { config->RemapFrame(shift); }) {
            if (config) config->RemapFrame(shift);
        }
    }

    template <class Config>
    static void ShiftConfigs(OrderedMap<int, Config>& configs, GridIndexMap& shift) {
        for (const auto& [cell, config] : configs) ShiftConfig(config, shift);
        shift.Remap(configs);
    }

    // ---- For the level tools ----
    // Removes records that cannot work and features no longer in use. True, with a log of it, if anything changed.
    bool RepearAllData();
    void CaculateGoalCount_Auto();
    // False if a plain piece would already match with pieces held under a sky layer.
    bool CheckEditLevelConfig() const;
};

namespace LevelConfigU {

// The running level, or else the edited one.
std::shared_ptr<LevelConfig> GetCurrentLevelConfig();
ElementConfig* GetElementConfig(int elementIndex);
std::shared_ptr<ClockworkBoxConfig> GetClockworkConfig(int elementIndex);
std::shared_ptr<TVConfig> GetTVConfig(int elementIndex);
// Whether the level places that piece, or can drop it.
bool HoldsFlexType(const LevelConfig& level, FlexElementType type);

// Whether the list can drop anything.
bool CheckValidSnowConfig(const SnowConfig& config);
bool CheckValidEntranceChanceConfig(const EntranceCustomChanceConfig& rule);
bool CheckValidEntrancePresetConfig(const EntranceCustomPresetConfig& rule);

} // namespace LevelConfigU
