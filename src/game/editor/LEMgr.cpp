/*
 * Runs the level editor's scene: it loads the level being edited, keeps it in levelConfig, has the
 * board and its markers drawn from it, and opens and closes the settings panels. OnStart leads
 * through StartLoading to OnLevelArrived, which installs either the loaded level or a fresh
 * default one and then prepares the status bar and the scroll view. Panels are driven by notices:
 * buttons and other code send a key through ObserverMgr, and the listeners registered in OnEnable
 * swap the named panel with the one behind it. The tile functions at the end write their marks
 * straight into levelConfig's tile records. Code that replaces levelConfig must first let go of
 * the open moving tile, as OnLevelArrived and resetLevelConfig do.
 */
#include "game/editor/LEMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorBigChessBoardU.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorPanels.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/ThirdAreaSettingPanels.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "game/level/elements/barrier/top_hat/TopHat.h"
#include "game/level/elements/large/balloon_box/BalloonBox.h"
#include "game/level/elements/large/gacha/Gacha.h"
#include "game/level/elements/large/gummy/Gummies.h"
#include "game/level/elements/large/henhouse/Henhouse.h"
#include "game/level/elements/large/hive/Hive.h"
#include "game/level/elements/large/incubator/Incubator.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"
#include "game/level/elements/large/milk_basket/MilkBasket.h"
#include "game/level/elements/large/mole/Mole.h"
#include "game/level/elements/large/neon_light/NeonLight.h"
#include "game/level/elements/large/punch_box/PunchBox.h"
#include "game/level/elements/large/safe_box/SafeBox.h"
#include "game/level/elements/large/shooting_target_box/ShootingTargetBox.h"
#include "game/level/elements/large/slot_machine/SlotMachine.h"
#include "game/level/elements/large/snowman/Snowman.h"
#include "game/level/elements/large/stone_column/StoneColumn.h"
#include "game/level/elements/large/tape_measure/TapeMeasure.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"
#include "game/level/elements/large/tesla/Tesla.h"
#include "game/level/elements/large/tnt/TNT.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/large/whale_box/WhaleBox.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MagicBox.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/PortalU.h"
#include "game/level/elements/terrain/TileDirectionU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/resources/FileU.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"

FIELDS(EditorConfigPanel);
// BindButtons uses its seven buttons without a null check, so they have to stay REQUIRED. The
// OPTIONAL panels may be null, which OpenPanel and ClosePanel allow for, and the two LEFT_OUT
// buttons are tested in OnStart before they are hidden.
FIELDS(LEMgr, REQUIRED(mapGrid), REQUIRED(mainPanel), REQUIRED(mapAreaGO), OPTIONAL(customEntranceConfigPanel),
       OPTIONAL(presetEntranceConfigPanel), OPTIONAL(levelGoalConfigPanel), OPTIONAL(bigChessBoardLevelGoalConfigPanel),
       OPTIONAL(entranceChanceConfigPanel), OPTIONAL(countControlConfigPanel), OPTIONAL(bearBoxConfigPanel),
       OPTIONAL(conveyorConfigPanel), OPTIONAL(bubbleMachineConfigPanel), OPTIONAL(moduleConfigPanel),
       OPTIONAL(picnicClothConfigPanel), OPTIONAL(tinCanConfigPanel), OPTIONAL(snowConfigPanel),
       OPTIONAL(bigGummyConfigPanel), OPTIONAL(trainConfigPanel), OPTIONAL(clockworkBoxConfigPanel),
       OPTIONAL(punchBoxConfigPanel), OPTIONAL(tvConfigPanel), OPTIONAL(jigsawConfigPanel),
       OPTIONAL(slotMachineConfigPanel), OPTIONAL(dogHouseConfigPanel), REQUIRED(playBtn), REQUIRED(repairBtn),
       REQUIRED(backBtn), REQUIRED(levelGoalConfigBtn), REQUIRED(entranceChanceBtn), REQUIRED(countControlConfigBtn),
       REQUIRED(moduleConfigBtn),
       LEFT_OUT(tinCanConfigBtn, "the editor hides it as it opens: tin cans are set up in their own panel"),
       LEFT_OUT(snowConfigBtn, "the editor hides it as it opens: snow is set up in its own panel"), OPTIONAL(mask),
       OPTIONAL(thirdAreaColorBoxPanel), OPTIONAL(moveGridMarkers), REQUIRED(leftDownUIComp),
       REQUIRED(mapGridScrollRect), HANDLER(AddKeyCabinetDone), HANDLER(AddMagicLampDone), HANDLER(AddJigsawDone),
       HANDLER(AddBowTieLineDone), HANDLER(AddTileDirectionDone), HANDLER(AddConveyorDone), HANDLER(AllCoveredGlass1),
       HANDLER(AllCoveredGlass2), HANDLER(AllCoveredMarble1), HANDLER(AllCoveredMarble2));

namespace {

// The panels that open on a notice, by the name inside their keys: "打开" + name + "配置面板" opens, "关闭" + name +
// "配置面板" closes. The big board's goals open over the level's goals rather than over the main panel.
struct PanelKey {
    // Must differ from row to row, since both notice keys are built from it; two rows with one
    // name would answer the same notice.
    std::string_view name;
    // A pointer to the member rather than to a node, so the table can be a compile-time constant
    // and the panel is looked up in the live LEMgr when a notice comes.
    Ref<Node> LEMgr::* panel;
    // Picks the panel that is hidden on opening and shown again on closing: levelGoalConfigPanel
    // when true, mainPanel when false.
    bool overLevelGoals = false;
};

// One row is enough to give a panel both its notices, because AddPanelListeners walks this table.
// The row 传送带, for example, answers 打开传送带配置面板 and 关闭传送带配置面板.
constexpr PanelKey kPanelKeys[] = {
    {"自定义入口", &LEMgr::customEntranceConfigPanel},
    {"预设入口", &LEMgr::presetEntranceConfigPanel},
    {"入口概率", &LEMgr::entranceChanceConfigPanel},
    {"关卡目标", &LEMgr::levelGoalConfigPanel},
    {"大棋盘关卡目标", &LEMgr::bigChessBoardLevelGoalConfigPanel, true},
    {"数量控制", &LEMgr::countControlConfigPanel},
    {"小熊盒子", &LEMgr::bearBoxConfigPanel},
    {"传送带", &LEMgr::conveyorConfigPanel},
    {"泡泡机", &LEMgr::bubbleMachineConfigPanel},
    {"模块", &LEMgr::moduleConfigPanel},
    {"野餐布", &LEMgr::picnicClothConfigPanel},
    {"大软糖", &LEMgr::bigGummyConfigPanel},
    {"小火车", &LEMgr::trainConfigPanel},
    {"惊喜发条盒", &LEMgr::clockworkBoxConfigPanel},
    {"拳击盒子", &LEMgr::punchBoxConfigPanel},
    {"电视机", &LEMgr::tvConfigPanel},
    {"拼图", &LEMgr::jigsawConfigPanel},
    {"老虎机", &LEMgr::slotMachineConfigPanel},
    {"狗屋", &LEMgr::dogHouseConfigPanel},
    // A snow cell's and a tin can's weights have no button on the main panel: they open only from a config tap
    // on the cell.
    {"雪", &LEMgr::snowConfigPanel},
    {"锡罐", &LEMgr::tinCanConfigPanel},
};

std::string OpenKey(std::string_view name) { return Format("打开{0}配置面板", name); }
std::string CloseKey(std::string_view name) { return Format("关闭{0}配置面板", name); }

// Rescue levels keep their own last selected id, so the mode has to be checked before either id is
// used.
int EditedLevelId() { return GameMgr::IsRescueLevel ? GameMgr::lastSelectRescueLevelId : GameMgr::LastSelectLevelId(); }

} // namespace

// Needs a live LEMgr whose level has already arrived, as neither pointer is checked. Don't hold
// the reference across a load or a reset: both put another LevelConfig in levelConfig, and the old
// one goes once nobody else shares it.
LevelConfig& EditedLevel() { return *LEMgr::Instance()->levelConfig; }

// ---- The level file ----

std::string LEMgr::GetLevelConfigPath(int lvId) {
    // Level 12 gives Configs/Level/12, and in rescue mode Configs/Level_Rescue/12. The path
    // carries no file extension.
    return Format("Configs/Level{0}{1}", GameMgr::IsRescueLevel ? "_Rescue/" : "/", lvId);
}

// Hands the level's bytes to the callback, or null when none could be read. A level in an A/B test
// is read from its test folder instead of the usual path; rescue levels are not part of such
// tests.
void LEMgr::LoadLevel(int levelId, Callback<const FileBytes&> callback) {
    std::string path = GetLevelConfigPath(levelId);
    const bool abTest = !GameMgr::IsRescueLevel && GameMgr::IsInLevelABTest(levelId);
    if (abTest) path = GameMgr::GetLevelABTestFold(levelId) + std::to_string(levelId);
    FileU::LoadBytes_From_File(path, Unowned([path, abTest, callback](const FileBytes& bytes) {
                                   // A test player's copy may be late to arrive: it is asked for once more.
                                   if (!bytes && abTest && !GameMgr::IsRescueLevel)
                                       return FileU::LoadBytes_From_File(path,
                                                                         Unowned([callback](const FileBytes& again) {
                                                                             // The second answer is passed on as it is, so a null
                                                                             // here reaches the callback and no third request
                                                                             // follows.
                                                                             if (callback) callback(again);
                                                                         }));
                                   if (callback) callback(bytes);
                               }));
}

// ---- Life ----

void LEMgr::OnCreate() {
    ComponentSingleton<LEMgr>::OnCreate();
    entranceShowGroupId = 0;
}

// Listeners live only while the component is enabled. The pairing with OnDisable matters, because
// adding twice without a removal between would register the first set again.
void LEMgr::OnEnable() { AddPanelListeners(true); }

void LEMgr::OnDisable() { AddPanelListeners(false); }

// Starts the load before the buttons are bound, and catches what the load throws, so a bad level
// file is logged and the designer can still use the buttons.
void LEMgr::OnStart() {
    HideBanner();
    // Besides the call above, ten more are scheduled with delays of 0 to 9, so a banner that
    // appears shortly after the scene opens is hidden by one of the later ones.
    for (int second = 0; second < 10; ++second) Delay(node, float(second), {this, &LEMgr::HideBanner});
    // Taken as the starting point for OnUpdate; without it the content's initial offset would
    // count as a scroll and shift the portal lines.
    if (mapGridScrollRect && mapGridScrollRect->Content()) scrollContentPos = mapGridScrollRect->Content()->Position();
    const int id = EditedLevelId();
    try {
        StartLoading(id);
    } catch (const std::exception& error) {
        DebugEx::LogErrorFormat("读取关卡配置错误：{0} {1}", id, error.what());
    }
    BindButtons();
    if (tinCanConfigBtn) tinCanConfigBtn->node->SetActive(false);
    if (snowConfigBtn) snowConfigBtn->node->SetActive(false);
    entranceShowGroupId = -1;
}

// Gets the level by one of two routes that both end in OnLevelArrived. JSON is read and handed
// over before this returns, while the byte route answers through a callback.
void LEMgr::StartLoading(int id) {
    if (LevelConfig::LoadUseJson) {
        const Value document = FileU::LoadJson_From_File(GetLevelConfigPath(id));
        // A document that is not a map, or is an empty one, counts as no file at all, so it leads
        // to a new level without an error notice.
        const bool came = document.IsMap() && !document.AsMap().empty();
        return OnLevelArrived(came ? LevelConfig::LoadLevelConfig(document, id) : nullptr, came);
    }
    LoadLevel(id, {this, [this, id](const FileBytes& bytes) {
                       // Two separate facts are passed on: the parsed level, which may be null,
                       // and whether the file had any content. No bytes or empty bytes mean a new
                       // level, while content that gives no level is reported as unreadable.
                       OnLevelArrived(bytes ? LevelConfig::LoadLevelConfig(*bytes, id) : nullptr,
                                      bytes && !bytes->empty());
                   }});
}

// Makes the arrived level the edited one, or creates a default level when loaded is null. Either
// way levelConfig is set by the end, which the status bar's Init below relies on.
void LEMgr::OnLevelArrived(std::shared_ptr<LevelConfig> loaded, bool bytesCame) {
    // Has to come before levelConfig is replaced, because moveGridConfig refers to a tile of the
    // outgoing level.
    LetGoOfOpenMovingTile();
    if (loaded) {
        levelConfig = std::move(loaded);
        levelConfig->SetMapArea(); // a level is read in its own size, and the editor's board is now that size
        editMapRow = levelConfig->mapRow;
        editMapCol = levelConfig->mapCol;
        EditorU::CreateMapGrid();
        EditorU::InitGridItem();
        EditorEntranceGroupU::ShowGroupIdMark();
        EditorBigChessBoardU::UpdateChessScreenNumber();
        EditorBigChessBoardU::SetChessScreenNumberEnable(false);
        // Comes after the grid is built for the new size, since the markers are drawn over that
        // board.
        UpdateEditShow();
    } else {
        levelConfig = EditorU::CreateLevelConfig();
        EditorU::SetDefaultLevelConfig();
        EditorU::CreateMapGrid();
        // A file that is there but holds no level is not silently taken for a new one: the designer hears of
        // it, and the play test will not write over it until asked.
        unreadableFileKept = bytesCame;
        if (bytesCame) {
            DebugEx::LogErrorFormat("关卡文件无法读取：{0}", levelConfig->levelId);
            EditorU::Notice("关卡文件无法读取，已打开新关卡");
        }
    }
    if (leftDownUIComp) leftDownUIComp->Init(levelConfig->levelId);
    if (mapGridScrollRect) {
        // Scrolling starts locked in both directions, whichever way the level came.
        mapGridScrollRect->SetHorizontal(false);
        mapGridScrollRect->SetVertical(false);
    }
}

void LEMgr::BindButtons() {
    repairBtn->OnClick({this, &LEMgr::RepairMap});
    backBtn->OnClick({this, &LEMgr::OnBack});
    playBtn->OnClick({this, &LEMgr::OnPlay});
    // These four buttons don't touch their panels. They send the same notices that other code can
    // send, with an empty payload, and the listeners from AddPanelListeners do the opening. A key
    // must match OpenKey of a table row to have an effect here.
    levelGoalConfigBtn->OnClick({this, [] { ObserverMgr::notifyObserver("打开关卡目标配置面板", Payload()); }});
    entranceChanceBtn->OnClick({this, [] { ObserverMgr::notifyObserver("打开入口概率配置面板", Payload()); }});
    countControlConfigBtn->OnClick({this, [] { ObserverMgr::notifyObserver("打开数量控制配置面板", Payload()); }});
    moduleConfigBtn->OnClick({this, [] { ObserverMgr::notifyObserver("打开模块配置面板", Payload()); }});
}

void LEMgr::HideBanner() {
    // The ad manager may not exist, in which case there is nothing to hide.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->HideBannerView();
}

// Carries the portal lines along with the scrolled board by comparing the content's position with
// that of the last frame. If the content goes from (100, 50) to (100, 30), the lines are moved by
// (0, -20); with no movement the call is skipped.
void LEMgr::OnUpdate() {
    if (!mapGridScrollRect || !mapGridScrollRect->Content()) return;
    const Vec3 now = mapGridScrollRect->Content()->Position();
    const Vec2 moved = Vec2(now.x, now.y) - scrollContentPos;
    scrollContentPos = Vec2(now.x, now.y);
    if (moved != Vec2(0)) PortalU::MovePortalLineWithScrollContent_Edit(moved);
}

// Clears shared state that would otherwise outlive the editor: the static property block and the
// board size in ElementU. It then unloads the assets listed in needUnloadResList and empties the
// list, so no path is unloaded twice from here.
void LEMgr::OnDestroy() {
    MovingFrameU::Clear_Edit();
    ComponentSingleton<LEMgr>::OnDestroy();
    GameMgr::FlexOriPropertyBlock = nullptr;
    ElementU::MapRow = ElementU::MapCol = ElementU::MapGridCount = 0;
    for (const std::string& path : needUnloadResList) ResU::UnloadAsset(path);
    needUnloadResList.clear();
}

void LEMgr::OnBack() {
    LevelCacheData::Delet();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
}

// The markers that the element kinds draw over the board, each kind from the level's records.
void LEMgr::UpdateEditShow() {
    MovingFrameU::UpdateSprite_Edit();
    PortalU::UpdateSprite_Edit();
    MagicBoxU::UpdateSprite_Edit();
    TileDirectionU::UpdateSprite_Edit();
    ConveyorU::UpdateSprite_Edit();
    // The producers' target cells are drawn, and shown only while their rows are.
    BedsideTableU::UpdateTargetArea_Edit();
    BedsideTableU::SetTargetAreaEnable_Edit(false);
    BlindsU::UpdateSprite_Edit();
    OrigamiU::UpdateSprite_Edit();
    WoodObstructU::UpdateSprite_Edit();
    BowTieU::UpdateLineSprite_Edit();
    TapeMeasureU::UpdateSprite_Edit();
    MilkBasketU::UpdateSprite_Edit();
    PicnicClothU::UpdateSprite_Edit();
    StoneColumnU::UpdateSprite_Edit();
    TapeMeasure2U::UpdateSprite_Edit();
    BalloonBoxU::UpdateSprite_Edit();
    SafeBoxU::UpdateSprite_Edit();
    SnowmanU::UpdateSprite_Edit();
    BigGummyU::UpdateSprite_Edit();
    BigGummyU::UpdateTargetArea_Edit();
    IncubatorU::UpdateSprite_Edit();
    IncubatorU::UpdateTargetArea_Edit();
    NeonLightU::UpdateSprite_Edit();
    KeyCabinetU::UpdateSprite_Edit();
    MagicLampU::UpdateSprite_Edit();
    TntU::UpdateSprite_Edit();
    TrainU::UpdateSprite_Edit();
    ShootingTargetBoxU::UpdateSprite_Edit();
    PunchBoxU::UpdateSprite_Edit();
    // Top hats, snow cannons and lamp generators follow the same order as bedside tables: draw
    // first, then hide what was drawn.
    TopHatU::UpdateTargetArea_Edit();
    TopHatU::SetTargetAreaEnable_Edit(false);
    SnowCannonU::UpdateTargetArea_Edit();
    SnowCannonU::SetTargetAreaEnable_Edit(false);
    JigsawU::UpdateSprite_Edit();
    ConveyorToyU::UpdateSprite_Edit();
    MoleU::UpdateSprite_Edit();
    SlotMachineU::UpdateSprite_Edit();
    HiveU::UpdateSprite_Edit();
    LvyU::UpdateSprite_Edit();
    WhaleBoxU::UpdateSprite_Edit();
    HenhouseU::UpdateSprite_Edit();
    TeslaU::UpdateSprite_Edit();
    GachaU::UpdateSprite_Edit();
    LampGeneratorU::UpdateSprite_Edit();
    LampGeneratorU::UpdateTargetArea_Edit();
    LampGeneratorU::SetTargetAreaEnable_Edit(false);
    SlabstoneU::UpdateSprite_Edit();
}

// Gives the variant chosen in the colour box panel, limited to 0 to 2: a dropdown value of 5
// becomes 2 and -1 becomes 0. Without the panel or its component the answer is 0.
int LEMgr::ColorBoxVariant() const {
    const Ref<ThirdAreaBarrierColorBox> panel =
        thirdAreaColorBoxPanel ? thirdAreaColorBoxPanel->GetComponent<ThirdAreaBarrierColorBox>() : nullptr;
    return panel ? std::clamp(panel->dropdown->Value(), 0, 2) : 0;
}

// The moving tile open in its form is one of the level's own: a level that takes the old one's place lets it go, and
// its form and markers with it.
void LEMgr::LetGoOfOpenMovingTile() {
    // Harmless when no tile is open, as on the first load. The background's children are only
    // hidden, not destroyed, so they can be shown again for the next tile.
    moveGridConfig = nullptr;
    if (moveGridBg)
        for (int i = 0; i < moveGridBg->ChildCount(); ++i) moveGridBg->Child(i)->SetActive(false);
}

// Starts over with an empty level without reading a file. The markers are refreshed from the newly
// created record first, then the defaults are filled in and the grid is rebuilt, and the big
// board's lines and screen numbers follow only if the level is of that kind.
void LEMgr::resetLevelConfig() {
    LetGoOfOpenMovingTile();
    levelConfig = EditorU::CreateLevelConfig();
    UpdateEditShow();
    EditorU::SetDefaultLevelConfig();
    EditorU::CreateMapGrid();
    if (EditorBigChessBoardU::IsBigChessBoard()) {
        EditorBigChessBoardU::InitBigChessBoradLine();
        EditorBigChessBoardU::UpdateChessScreenNumber();
    }
    if (leftDownUIComp) leftDownUIComp->refreshRowCol(); // the status bar names the new size
    // Group ids gathered for the previous level's entrances mean nothing in the new one.
    entranceGroupIdDic.clear();
    // The mark OnLevelArrived leaves for an unreadable file ends here, since the designer has now
    // asked for a fresh level.
    unreadableFileKept = false;
}

// ---- Panels ----

void LEMgr::AddPanelListeners(bool add) {
    // Removal uses the stored listeners rather than building new ones, so ObserverMgr is given the
    // same key and listener that were registered.
    if (!add) {
        for (const auto& [key, listener] : panelListeners) ObserverMgr::RemoveObserver(key, listener);
        panelListeners.clear();
        return;
    }
    for (const PanelKey& entry : kPanelKeys) {
        // The member pointer is captured, not the node, so each notice reads the panel's current
        // value.
        const Ref<Node> LEMgr::* field = entry.panel;
        const bool overGoals = entry.overLevelGoals;
        const std::string name(entry.name);
        // The level goal panel alone gets its own handler, because it needs the level itself as
        // payload; the other panels receive whatever the notice carried.
        ObserverMgr::Listener open =
            name == "关卡目标"
                ? ObserverMgr::Listener({this, &LEMgr::OnOpenLevelGoalPanel})
                : ObserverMgr::Listener(Callback<const Payload&>(
                      {this, [this, field, overGoals](const Payload& payload) {
                           OpenPanel(this->*field, payload, overGoals ? levelGoalConfigPanel : mainPanel);
                       }}));
        ObserverMgr::Listener close(
            Callback<const Payload&>({this, [this, field, overGoals](const Payload&) {
                                          ClosePanel(this->*field, overGoals ? levelGoalConfigPanel : mainPanel);
                                      }}));
        // Each row adds an open and a close entry, so the 21 rows make 42 listeners. They are
        // registered in one go below, after the list is complete.
        panelListeners.emplace_back(OpenKey(name), open);
        panelListeners.emplace_back(CloseKey(name), close);
    }
    for (const auto& [key, listener] : panelListeners) ObserverMgr::addObserver(key, listener);
}

// Ignores the notice's payload and passes the level instead. A notice that comes before the level
// has arrived does nothing.
void LEMgr::OnOpenLevelGoalPanel(const Payload&) {
    if (!levelConfig) return;
    // The recount comes before the panel opens, so that its Init sees goal counts that match the
    // board.
    if (levelConfig->autoCaculateGoalCount) levelConfig->CaculateGoalCount_Auto();
    OpenPanel(levelGoalConfigPanel, Payload::Of(levelConfig), mainPanel);
}

// Shows a panel in place of the one behind it, then passes the payload to its EditorConfigPanel,
// if it has one. The panel is already active when Init runs.
void LEMgr::OpenPanel(Ref<Node> panel, const Payload& payload, Ref<Node> behind) {
    // Checked before the panel behind is hidden; otherwise a notice for an unassigned panel would
    // leave the designer with neither on screen.
    if (!panel) return;
    if (behind) behind->SetActive(false);
    panel->SetActive(true);
    if (const Ref<EditorConfigPanel> component = panel->GetComponent<EditorConfigPanel>()) component->Init(payload);
}

// Undoes OpenPanel's swap. The panel behind comes back even when the closing one is null. Closing
// the big board's goals brings back the level goals, and it takes that panel's own close notice to
// return to the main panel.
void LEMgr::ClosePanel(Ref<Node> panel, Ref<Node> behind) {
    if (behind) behind->SetActive(true);
    if (panel) panel->SetActive(false);
}

// ---- Tile marks ----

namespace {

// Finds the tile record for a cell, or null when no level is loaded or the index is off the board:
// with 81 tiles, 0 to 80 are valid and -1 or 81 give null. The pointer leads into the level's own
// array, so it must not be kept once the level is replaced or the array resized.
TileConfig* TileOf(const LEMgr& mgr, int index) {
    if (!mgr.levelConfig || index < 0 || index >= int(mgr.levelConfig->tileConfigArr.size())) return nullptr;
    return &mgr.levelConfig->tileConfigArr.at(index);
}

// A tile has a single type, so a new mark replaces the old one: AddExit on an entrance turns it
// into an exit. An index off the board is ignored.
void Mark(const LEMgr& mgr, int index, TileType type) {
    if (TileConfig* tile = TileOf(mgr, index)) tile->tileType = type;
}

// Resets the tile only if it still has the given type. If tile 5 was made an entrance and then an
// exit, RemoveEntance(5) leaves the exit in place.
void Unmark(const LEMgr& mgr, int index, TileType type) {
    if (TileConfig* tile = TileOf(mgr, index); tile && tile->tileType == type) tile->tileType = TileType::Normal;
}

} // namespace

void LEMgr::AddEntrance(int index) { Mark(*this, index, TileType::Enter); }
void LEMgr::AddExit(int index) { Mark(*this, index, TileType::Exit); }
void LEMgr::AddMagicBox(int index) { Mark(*this, index, TileType::MagicBox); }
void LEMgr::RemoveEntance(int index) { Unmark(*this, index, TileType::Enter); }
void LEMgr::RemoveExit(int index) { Unmark(*this, index, TileType::Exit); }
void LEMgr::RemoveMagicBox(int index) { Unmark(*this, index, TileType::MagicBox); }

// An index off the board, or a level not yet loaded, reads as false rather than as an error;
// IsMagicBox works the same way.
bool LEMgr::IsEntrance(int index) const {
    const TileConfig* tile = TileOf(*this, index);
    return tile && tile->tileType == TileType::Enter;
}

bool LEMgr::IsMagicBox(int index) const {
    const TileConfig* tile = TileOf(*this, index);
    return tile && tile->tileType == TileType::MagicBox;
}
