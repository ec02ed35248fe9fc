// The manager of the level editor: the level being drawn, the board of cells that shows it, the edit modes that the
// palettes choose, and the configuration panels. It lives as long as the editor's scene.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/core/DirectionType.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/Singleton.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/editor/EditModes.h"
#include "game/editor/EditorTargetArea.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/resources/LevelConfigPack.h"

class ButtonEx;
class Conveyor;
class EditorPanelLeftDownUI;
class Font;
class Grid_Item;
class LargeSprite;
class LevelConfig;
class Obstruct;
class ToyConveyorBelt;
struct LargeConfig;
class ScrollView;

// A configuration panel of the editor. The manager shows it and hands it what it edits: element 0 of the payload.
class EditorConfigPanel : public Component {
public:
    virtual void Init(const Payload& payload) {}

    COMPONENT(EditorConfigPanel, Component);
};

class LEMgr : public ComponentSingleton<LEMgr> {
public:
    // ---- Set in the scene ----
    Ref<Node> mapGrid;   // the cells, in index order
    Ref<Node> mainPanel; // the palettes; hidden while a configuration panel is open
    Ref<Node> mapAreaGO; // carries CreateGrid
    Ref<Node> customEntranceConfigPanel, presetEntranceConfigPanel, levelGoalConfigPanel,
        bigChessBoardLevelGoalConfigPanel, entranceChanceConfigPanel, countControlConfigPanel, bearBoxConfigPanel,
        conveyorConfigPanel, bubbleMachineConfigPanel, moduleConfigPanel, picnicClothConfigPanel, tinCanConfigPanel,
        snowConfigPanel, bigGummyConfigPanel, trainConfigPanel, clockworkBoxConfigPanel, punchBoxConfigPanel,
        tvConfigPanel, jigsawConfigPanel, slotMachineConfigPanel, dogHouseConfigPanel;
    Ref<ButtonEx> playBtn, repairBtn, backBtn, levelGoalConfigBtn, entranceChanceBtn, countControlConfigBtn,
        moduleConfigBtn, tinCanConfigBtn, snowConfigBtn;
    Ref<Node> mask; // over the editor while a play test saves
    Ref<Node> thirdAreaColorBoxPanel;
    Ref<Node> moveGridMarkers; // over the board: one child a step of the open moving tile's path
    // The colour box's strength as its panel's dropdown shows it: 0 to 2 for the first to the third.
    int ColorBoxVariant() const;

    // ---- The level and its board ----
    std::shared_ptr<LevelConfig> levelConfig;
    int editMapRow = QVConst::kChesskScreenRow; // a big board has a multiple of one screen
    int editMapCol = QVConst::kChesskScreenCol;
    Ref<EditorPanelLeftDownUI> leftDownUIComp;
    bool isNeedMoveBigChessBoard = false; // dragging moves the board instead of painting
    bool isNeedShowChessScreenNumber = false;
    Ref<ScrollView> mapGridScrollRect;
    OrderedMap<int, std::vector<Ref<Node>>> chessScreenNumberObjDic; // by the top-left cell of a screen
    // The numbers' template loads in the background: a label that arrives for an older build is dropped, and one
    // that arrives after the numbers were shown or hidden takes that state.
    int chessScreenNumberBuild = 0;
    bool chessScreenNumbersShown = true;
    bool IsConfig = false;

    // ---- Edit modes. The scene starts in Terrain, as the main panel switches it on at once. ----
    EditFirstType editFirstType = EditFirstType::Element;
    EditSecondTerrainType editSecondType_terrain{};
    EditSecondObstructType editSecondType_obstruct{};
    EditSecondPortalType editSecondType_portal{};
    EditSecondConveyorType editSecondType_conveyor{};
    EditSecondBigChessboardType editSecondType_bigChessboard{};
    EditSecondElementType editSecondType_element{};
    EditSecondBarrierType editSecondType_barrier{};
    EditSecondGroundType editSecondType_ground{};
    EditSecondSurroundType editSecondType_surround{};
    EditSecondCoverType editSecondType_cover{};
    EditSecondSkyType editSecondType_sky{};
    EditSecondLargeType editSecondType_large{};
    EditThirdEntranceType editThirdType_entrance{};
    EditThirdMagicBoxType editThirdType_magicBox{};
    EditThirdTerrainDirectionType editThirdType_terrainDirection{};
    EditThirdMovingFrameType editThirdType_movingFrame{};
    DirectionType movingFrameDirection = DirectionType::Right;
    std::shared_ptr<Font> movingFrameFont; // of the frames' and walls' words; the labels' own without one
    EditThirdJewelType editThirdType_jewel{};
    EditThirdSpecialType editThirdType_special{};
    EditThirdDonutType editThirdType_donut{};
    EditThirdBubbleMachineType editThirdType_bubbleMachine{};
    EditThirdSnowType editThirdType_snow{};
    EditThirdBiscuitType editThirdType_biscuit{};
    EditThirdCrossCarpetyType editThirdType_CrossCarpet{};
    EditThirdRingBoxType editThirdType_RingBox{};
    EditThirdClockworkBoxType editThirdType_ClockworkBox{};
    EditThirdTVType editThirdType_TV{};
    EditThirdLocketType editThirdType_Locket{};
    EditThirdRescueType editThirdType_Rescue{};
    EditThirdBearBoxType editThirdType_bearBox{};
    EditThirdDogStatueType editThirdType_dogStatue{};
    EditThirdColorBoxType editThirdType_ColorBox{};
    EditThirdColorBoxHpType editThirdType_ColorBoxHp = EditThirdColorBoxHpType::One;
    EditThirdBedsideTableType editThirdType_bedsideTable{};
    EditThirdMovingHamsterType editThirdType_movingHamster{};
    EditThirdBowTieType editThirdType_bowTie{};
    EditThirdWoodBoxType editThirdType_woodBox{};
    EditThirdKeyCabinetType editThirdType_keyCabinet{};
    EditThirdMagicLampType editThirdType_magicLamp{};
    MagicLampType editThirdType_magicLampType = MagicLampType::FourColor;
    EditThirdSlabstoneType editThirdType_slabstone{};
    EditThirdTopHatType editThirdType_TopHat{};
    EditThirdConveyorToyType editThirdType_ConveyorToy{};
    EditThirdDogHouseType editThirdType_DogHouse{};
    EditThirdChickenType editThirdType_Chicken{};
    EditThirdSnowCannonType editThirdType_SnowCannon{};
    uint8_t editChickenPairId = 1;
    EditThirdDuckType editThirdType_Duck{};
    EditThirdLvyType editThirdType_Lvy{};
    EditThirdMilkBasketType editThirdType_milkBasket{};
    EditThirdExplodeUmbrellaType editThirdType_explodeUmbrella{};
    EditThirdTapeMeasureType editThirdType_tapeMeasure{};
    EditThirdStoneColumnType editThirdType_StoneColumn{};
    EditThirdTapeMeasure2Type editThirdType_TapeMeasure2{};
    EditThirdTBigFishTankType editThirdType_bigFishTank{};
    EditThirdBalloonBoxType editThirdType_BalloonBoxType{};
    BallonBoxColorType editThirdType_ballonBoxColorType = BallonBoxColorType::None;
    EditThirdSafeBoxType editThirdType_SafeBox{};
    EditThirdSnowManType editThirdType_SnowMan{};
    EditThirdBigGummyType editThirdType_BigGummy{};
    EditThirdIncubatorType editThirdType_Incubator{};
    EditThirdNeonLightType editThirdType_NeonLight{};
    EditThirdTntType editThirdType_TNT{};
    EditThirdShootingTargetType editThirdType_ShootingTargetBox{};
    EditThirdTrainType editThirdType_Train{};
    EditThirdPunchBoxType editThirdType_PunchBox{};
    EditThirdMoleType editThirdType_Mole{};
    EditThirdSlotMachineType editThirdType_SlotMachine{};
    EditThirdHiveType editThirdType_Hive{};
    EditThirdWhaleBoxType editThirdType_WhaleBox{};
    EditThirdHenhouseType editThirdType_Henhouse{};
    uint8_t editHenhousePairId = 0;
    EditThirdTeslaType editThirdType_Tesla{};
    int editTeslaCollectCount = 1;
    int editTeslaCollectPriority = 1;
    EditThirdTeslaBatteryType editThirdType_TeslaBattery{};
    EditThirdGachaType editThirdType_Gacha{};
    bool editGachaIsLarge = true;
    bool editGachaIsOpening = true;
    EditThirdLampGeneratorType editThirdType_LampGenerator{};
    EditThirdBlindsType editThirdType_blinds{};
    EditThirdPicnicClothType editThirdType_picnicCloth{};
    EditThirdCottonCandyType editThirdType_CottonCandy{};
    EditThirdJigsawType editThirdType_Jigsaw{};
    EditThirdRoofTile editThirdType_RoofTile{};
    EditThirdVine editThirdType_Vine{};
    EditThirdGlassType editThirdType_glass{};
    EditThirdSlateType editThirdType_slate{};
    EditPhotoType editPhotoType{};
    EditPhotoDirectionType editPhotoDirectionType{};
    EditThirdOrigamiType editThirdType_origami{};
    DirectionType editThirdType_origamiDirection = DirectionType::None;
    EditThirdMarbleType editThirdType_marble{};
    EditThirdIceCubeType editThirdType_iceCube{};
    EditThirdChainLockType editThirdType_chainLock{};
    EditThirdTinCanType editThirdType_tinCan{};

    // ---- Groups and paths being laid, and the marks on the board ----
    int entranceShowGroupId = 0; // -1 once the editor has started: no group shown
    // 100000 + group number -> its cells: the very list of the group's spawn record, once the level has one.
    OrderedMap<int, std::shared_ptr<std::vector<int>>> entranceGroupIdDic;
    OrderedMap<int, Ref<Node>> magicBoxObjDic;
    OrderedMap<int, Ref<Obstruct>> obstructDic; // the walls' pictures, by the first cell of their walls
    int obstructDrawing = 0;                    // counts the redraws of the walls
    std::vector<std::pair<PortalConfig, Ref<Node>>> portalLineObjDic; // each portal's line
    std::vector<Ref<Node>> bigChessBoradLineObjList;
    std::shared_ptr<TileDirectionConfig> tileDirectionConfig = std::make_shared<TileDirectionConfig>();
    std::vector<Ref<Node>> tileDirectionDrawObjList;
    std::vector<Ref<Node>> tileDirectionPathObjList; // the arrows of the stored routes
    int tileDirectionDrawing = 0;                    // counts their redraws
    std::shared_ptr<ConveyorConfig> currentEditConveyorConfig = std::make_shared<ConveyorConfig>();
    std::vector<Ref<Node>> conveyorDrawObjList;
    std::vector<std::shared_ptr<Conveyor>> conveyorList; // the stored belts' pictures
    std::vector<int> bowTieTmpIndexList;
    std::vector<Ref<Node>> bowTieTmpPointObjList;                      // its points and the strokes between them
    std::vector<Ref<Node>> bowTieLineObjList;                          // the ribbons of the level's groups
    int bowTieLineDrawing = 0;                                         // counts the redraws of the ribbons
    std::vector<std::shared_ptr<ToyConveyorBelt>> toyConveyorBeltList; // the toy belts drawn on the board
    std::vector<Ref<Node>> lvyList;                                    // the nodes of the potted plants
    int lvyDrawing = 0;                                                // counts their redraws
    // The pictures of the large elements, a list for each kind.
    std::vector<Ref<LargeSprite>> milkBasketList, safeBoxList, snowmanList, shootingTargetBoxList, whaleBoxList,
        balloonBoxList, TntList, moleList, hiveList, incubatorList, bigGummyList, slotMachineList, henhouseList,
        teslaList, gachaList, neonLightList, stoneColumnList, tapeMeasureList, tapeMeasure2List, lampGeneratorList,
        punchBoxList, trainList;
    EditorTargetAreaList incubatorTargetAreaList;
    EditorTargetAreaList bigGummyTargetAreaList; // the cells its pieces never land on
    std::vector<Ref<Node>> blindsList;           // the blinds drawn on the board
    int blindsDrawing = 0;                       // counts their redraws
    std::vector<Ref<Node>> picnicClothsList;     // the cloths drawn on the board
    int picnicClothDrawing = 0;                  // counts their redraws
    std::vector<Ref<Node>> origamiList;          // the sheets drawn on the board
    int origamiDrawing = 0;                      // counts their redraws
    std::vector<int> keyCabinetTmpIndexList;
    std::vector<int> magicLampTmpIndexList;
    std::vector<int> jigsawTmpIndexList;
    // The marks of the cells that bedside tables, top hats, snow cannons and lamp generators aim at.
    EditorTargetAreaList bedsideTableTargetAreaList;
    EditorTargetAreaList topHatTargetAreaList;
    EditorTargetAreaList snowCannonTargetAreaList;
    EditorTargetAreaList lampGeneratorTargetAreaList;
    int EditBubbleMachineGenBubbleDefaultCount() const { return bubbleMachineGenBubbleDefaultCount; }
    void SetEditBubbleMachineGenBubbleDefaultCount(int value) { bubbleMachineGenBubbleDefaultCount = value; }
    int EditBedsideTableGenJewelDefaultCount() const { return bedsideTableGenJewelDefaultCount; }
    void SetEditBedsideTableGenJewelDefaultCount(int value) { bedsideTableGenJewelDefaultCount = value; }
    int EditGenMidGummyRate_V() const { return genMidGummyRateV; }
    void SetEditGenMidGummyRate_V(int value) { genMidGummyRateV = value; }
    int EditGenMidGummyRate_H() const { return genMidGummyRateH; }
    void SetEditGenMidGummyRate_H(int value) { genMidGummyRateH = value; }
    ColorType editNeonLightOriginColor = ColorType::Red;
    NeonLightCircleColorType editNeonLightCircleType_145 = NeonLightCircleColorType::FourColor;
    AppendType currentSelect_appendType = AppendType::None;
    ElementGeneratorType elementGeneratorType = ElementGeneratorType::Add;
    DirectionType itemDirect = DirectionType::Down;
    OrderedMap<int, Ref<Grid_Item>> mapGridItemDic;
    bool isPlay = false; // a play test has passed its checks and is saving
    int flag = 1;
    ::Common common = ::Common::Add;
    MoveGridValue* moveGridConfig = nullptr; // the moving tile open in its form, one of the level's
    Ref<Node> moveGridBg;                    // the markers of its path
    Vec2 scrollContentPos{0};
    std::set<std::string> needUnloadResList; // released when the editor closes
    // The level's file was there but formed no level: a new one is shown, and the file is not written over unasked.
    bool unreadableFileKept = false;

    // ---- The level file ----
    // Without its extension, which the form adds.
    static std::string GetLevelConfigPath(int lvId);
    // Hands over the bytes of the level's file, or nothing.
    static void LoadLevel(int levelId, Callback<const FileBytes&> callback);

    void UpdateEditShow();
    void resetLevelConfig();
    void AddUnloadRes(std::string_view path) { needUnloadResList.insert(std::string(path)); }

    // ---- Tile marks ----
    void AddEntrance(int index);
    void AddExit(int index);
    void AddMagicBox(int index);
    void RemoveEntance(int index);
    void RemoveExit(int index);
    void RemoveMagicBox(int index);
    bool IsEntrance(int index) const;
    bool IsMagicBox(int index) const;

    // ---- The play test: the checks, the save, and the switch into play (LEMgrPlay.cpp) ----
    void OnPlay();
    // Mends what the editing left broken before the level is checked.
    void RepairMap();
    bool CheckAimCount() const;
    bool CheckFramesForPlay() const;
    static bool UsesFrameEntrances(const LevelConfig& level);
    static bool CheckEntrencesOk(LevelConfig& level);
    // Every run of a column starts at an entrance, an exempt barrier, a cell that frames feed, or a portal's exit.
    static bool CheckStaticEntrances(const LevelConfig& level, const std::vector<bool>* affectedCells);
    // At most one entrance in a run; empties the list.
    static bool CheckColumnEntrances(std::vector<int>* entrances, int col);
    static bool IsEntranceTile(TileType type);
    static bool IsEntranceExempt(BarrierElementType type);
    static bool CheckExitOk(const LevelConfig& level);
    static bool HasExitElement(const LevelConfig& level);
    static bool CheckAllExitable(const LevelConfig& level);
    // The binary form, or the JSON form when that is chosen, under the data folder.
    // False when a file could not be written; that is logged.
    static bool SaveLevel(LevelConfig& level);

    // ---- Groups laid cell by cell, confirmed and dissolved (LEMgrRepair.cpp) ----
    void AddTileDirectionDone();
    void AddConveyorDone();
    void AddKeyCabinetDone();
    void AddMagicLampDone();
    void AddJigsawDone();
    void AddBowTieLineDone();
    void OnDeleteKeyCabinet(int tileIndex);
    void OnDeleteMagicLamp(int tileIndex);
    void OnDeleteConveyorToy(int tileIndex);
    void OnDeleteJigsaw(int tileIndex);
    // Every cell with a tile gets that ground.
    void AllCoveredGlass1();
    void AllCoveredGlass2();
    void AllCoveredMarble1();
    void AllCoveredMarble2();
    // The groups against the board, before a play test: a group whose cells lost its element goes, and so does
    // the element of a cell that no group holds.
    void CheckAllKeyCabinet();
    void CheckAllMagicLamp();
    void CheckAllJigsaw();
    void CheckAllConveyorToy();
    void CheckAllDuckGroup();
    void CheckAllSlabstone();
    // One large element's footprint against the cells it covers; the first claim of a cell holds.
    static void CheckRepairLargeType(int tileIndex, const LargeConfig& config, int& errors,
                                     OrderedMap<int, LargeElementType>& claims);

    // ---- Scene ----
    // Builds the level's board, or a new default one when nothing formed a level.
    void OnLevelArrived(std::shared_ptr<LevelConfig> loaded, bool bytesCame);
    void LetGoOfOpenMovingTile();
    void OnBack();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void StartLoading(int id);
    void StartPlay();
    void ResetGroupCell(int cell);
    void BindButtons();
    void HideBanner();
    void OpenPanel(Ref<Node> panel, const Payload& payload, Ref<Node> behind = {});
    void ClosePanel(Ref<Node> panel, Ref<Node> behind = {});
    void OnOpenLevelGoalPanel(const Payload& payload);
    void AddPanelListeners(bool add);

    std::vector<std::pair<std::string, ObserverMgr::Listener>> panelListeners;
    int bubbleMachineGenBubbleDefaultCount = QVConst::BubbleMachineGenBubbleDefaultCount;
    int bedsideTableGenJewelDefaultCount = QVConst::BedsideTableGenJewelDefaultCount;
    int genMidGummyRateV = QVConst::GenMidGummyRate_V;
    int genMidGummyRateH = 100 - QVConst::GenMidGummyRate_V;

    COMPONENT(LEMgr, ComponentSingleton<LEMgr>);
};

// The running editor and the level it edits; only while the editor's scene is loaded.
inline LEMgr& EditorMgr() { return *LEMgr::Instance(); }
LevelConfig& EditedLevel();
