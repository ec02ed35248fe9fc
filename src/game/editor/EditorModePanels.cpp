/*
 * Carries the editor's mode choices between switches on the panels and fields of the editor
 * manager. In the rows built on ModeTogglePanel, switching on writes the field through Store, and
 * ShowCurrent goes the other way, reading Current to pick the switch. The moving-tile, terrain,
 * entrance and moving-frame panels wire their own controls. The moving-tile form also edits a
 * record that the manager points to while it is open. The plain third-level rows are generated by
 * the macro at the end, with small template hooks for the kinds that do more.
 */
#include "game/editor/EditorModePanels.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorPanels.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "game/level/elements/barrier/top_hat/TopHat.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(ModeTogglePanel, REQUIRED(editToggleList));
FIELDS(SecondAreaObstructPanel);
FIELDS(SecondAreaPortalPanel);
FIELDS(SecondAreaConveyorPanel);
FIELDS(SecondAreaBigChessboardPanel, REQUIRED(thirdArea_bigChessboard_setPanel));
FIELDS(SecondAreaMoveTile, REQUIRED(Add), REQUIRED(Remove), REQUIRED(Confg), REQUIRED(TimeMove), REQUIRED(PingPong),
       REQUIRED(configPanel), REQUIRED(btn), REQUIRED(addStepBtn), REQUIRED(interValTime), REQUIRED(moveTime),
       REQUIRED(stepCount));
// Fields marked OPTIONAL are tested for null wherever they are used below, while REQUIRED ones are
// used directly. Moving a field from one mark to the other means changing its uses too.
FIELDS(SecondAreaTerrainPanel, REQUIRED(editToggleList), OPTIONAL(addGroupDropdown),
       OPTIONAL(thirdArea_terrain_entrancePanel), OPTIONAL(thirdArea_terrain_hatPanel),
       OPTIONAL(thirdArea_terrain_directPanel), OPTIONAL(thirdArea_terrain_framePanel));
FIELDS(thirdAreaTerrainDirectPanel);
FIELDS(thirdAreaTerrainEntrancePanel, REQUIRED(addEntranceToggle));
FIELDS(thirdAreaTerrainMagicBoxPanel);
FIELDS(ThirdAreaTerrainMovingFrame, REQUIRED(_addFrameToggle), REQUIRED(_deleteFrameToggle), REQUIRED(_wallToggle),
       REQUIRED(_directionDropdown));
FIELDS(ThirdAreaTogglePanel);

namespace {

// Takes the enumeration type from the field itself, so each Store can pass a plain switch index.
// The cast checks no range; the index comes from BindToggles.
template <class E>
void Set(E& field, int member) {
    field = E(member);
}

} // namespace

// ---- A row of switches ----

void ModeTogglePanel::BindToggles(int count) {
    // A negative count means the whole list, and a larger one is cut to the list's size: count 6
    // with 4 switches binds 4. Switches past the count get no listener here.
    const int bound = count < 0 ? int(editToggleList.size()) : std::min(count, int(editToggleList.size()));
    for (int member = 0; member < bound; ++member) {
        const Ref<Toggle> toggle = editToggleList.at(member);
        if (!toggle) continue;
        // Clearing first keeps a second binding from storing and reporting each change twice.
        toggle->onValueChanged.Clear(); // what the template wired stays
        toggle->OnValueChanged({this, [this, member](bool isOn) {
                                    // Only switching on stores, but OnChanged hears both
                                    // directions. It runs after Store, so an override can already
                                    // read the new mode from the manager.
                                    if (isOn && LEMgr::Instance()) Store(member);
                                    OnChanged(member, isOn);
                                }});
    }
}

void ModeTogglePanel::ShowCurrent() {
    if (!LEMgr::Instance()) return;
    const int current = Current();
    // A mode beyond the row, or one whose entry is empty, leaves the switches as they are.
    if (current >= 0 && current < int(editToggleList.size()) && editToggleList.at(current))
        editToggleList.at(current)->SetIsOn(true);
}

// Switching off stores nothing, so the manager keeps the mode while a row is hidden and
// ShowCurrent can bring it back.
void ModeTogglePanel::CloseAllToggle() {
    for (const Ref<Toggle>& toggle : editToggleList)
        if (toggle) toggle->SetIsOn(false);
}

// ---- Walls, portals, conveyors, big boards ----

void SecondAreaObstructPanel::Store(int member) { Set(EditorMgr().editSecondType_obstruct, member); }
int SecondAreaObstructPanel::Current() const { return int(EditorMgr().editSecondType_obstruct); }

void SecondAreaPortalPanel::OnStart() {
    BindToggles(2);
    // Binding has to come first, so that this switch-on reaches the new listener and stores member
    // 0. The first entry must exist and be filled, as it is used here without a test.
    editToggleList.at(0)->SetIsOn(true);
}
void SecondAreaPortalPanel::Store(int member) { Set(EditorMgr().editSecondType_portal, member); }
int SecondAreaPortalPanel::Current() const { return int(EditorMgr().editSecondType_portal); }

void SecondAreaConveyorPanel::OnStart() {
    BindToggles(3);
    editToggleList.at(0)->SetIsOn(true);
}
void SecondAreaConveyorPanel::Store(int member) { Set(EditorMgr().editSecondType_conveyor, member); }
int SecondAreaConveyorPanel::Current() const { return int(EditorMgr().editSecondType_conveyor); }

void SecondAreaBigChessboardPanel::OnStart() {
    BindToggles(3);
    editToggleList.at(0)->SetIsOn(true);
}

void SecondAreaBigChessboardPanel::OnChanged(int member, bool) {
    // Hiding first means that a change to any member other than Set leaves the form closed.
    HideAllPanel();
    if (member == int(EditSecondBigChessboardType::Set)) thirdArea_bigChessboard_setPanel->SetActive(true);
}

void SecondAreaBigChessboardPanel::HideAllPanel() { thirdArea_bigChessboard_setPanel->SetActive(false); }

// In the big-board mode the numbers show and the board moves, whatever the status bar's switches say.
void SecondAreaBigChessboardPanel::OnEnable() {
    ShowCurrent();
    if (!LEMgr::Instance() || !EditorMgr().leftDownUIComp) return;
    if (!EditorMgr().isNeedShowChessScreenNumber) EditorMgr().leftDownUIComp->SetChessScreenNumberEnable(true);
    if (!EditorMgr().isNeedMoveBigChessBoard) EditorMgr().leftDownUIComp->SetMoveBigChessBoardEnable(true);
}

void SecondAreaBigChessboardPanel::OnDisable() {
    CloseAllToggle();
    // This has to follow CloseAllToggle: switching Set off also goes through OnChanged, which
    // shows the form for that member whichever way it changed.
    HideAllPanel();
    if (!LEMgr::Instance() || !EditorMgr().leftDownUIComp) return;
    // Takes back only what the flags do not ask for. With isNeedShowChessScreenNumber true and
    // isNeedMoveBigChessBoard false, the numbers stay and the moving is turned off.
    if (!EditorMgr().isNeedShowChessScreenNumber) EditorMgr().leftDownUIComp->SetChessScreenNumberEnable(false);
    if (!EditorMgr().isNeedMoveBigChessBoard) EditorMgr().leftDownUIComp->SetMoveBigChessBoardEnable(false);
}

void SecondAreaBigChessboardPanel::Store(int member) { Set(EditorMgr().editSecondType_bigChessboard, member); }
int SecondAreaBigChessboardPanel::Current() const { return int(EditorMgr().editSecondType_bigChessboard); }

// ---- Moving tiles ----

void SecondAreaMoveTile::OnStart() {
    // Builds the handler for one mode switch. The inner lambda copies common and closesForm,
    // because it is called long after this function has returned. Add and Remove close the form;
    // Config leaves it as it is.
    const auto mode = [this](::Common common, bool closesForm) {
        return [this, common, closesForm](bool isOn) {
            if (!isOn || !LEMgr::Instance()) return;
            if (closesForm) configPanel->SetActive(false);
            EditorMgr().common = common;
        };
    };
    Add->OnValueChanged({this, mode(::Common::Add, true)});
    Remove->OnValueChanged({this, mode(::Common::Remove, true)});
    Confg->OnValueChanged({this, mode(::Common::Config, false)});
    // This switch and PingPong write to the open record at once, whereas the three numbers wait
    // for Confirm. With no record open they change nothing.
    TimeMove->OnValueChanged({this, [](bool isOn) {
                                  if (LEMgr::Instance() && EditorMgr().moveGridConfig)
                                      EditorMgr().moveGridConfig->timeMove = isOn;
                              }});
    // A tile that goes back and forth does not start over from its first step.
    PingPong->OnValueChanged({this, [](bool isOn) {
                                  if (LEMgr::Instance() && EditorMgr().moveGridConfig)
                                      EditorMgr().moveGridConfig->loop = !isOn;
                              }});
    addStepBtn->OnClick({this, [] {
                             // The form stays open while steps are added; Confirm later puts the
                             // mode back to Config.
                             if (LEMgr::Instance()) EditorMgr().common = ::Common::AddStep;
                         }});
    btn->OnClick({this, &SecondAreaMoveTile::Confirm});
}

// Stores the numbers in order and stops at the first that is not one, leaving the form open.
void SecondAreaMoveTile::Confirm() {
    if (!LEMgr::Instance() || !EditorMgr().moveGridConfig) return;
    // Refers to the level's own record rather than a draft. With the inputs 0.5, abc and 3, the
    // interval becomes 0.5 while the move time and the step count keep their old values.
    MoveGridValue& value = *EditorMgr().moveGridConfig;
    const std::optional<float> interval = Strings::ParseFloat(interValTime->Text());
    if (!interval) return;
    value.interValTime = *interval;
    const std::optional<float> move = Strings::ParseFloat(moveTime->Text());
    if (!move) return;
    value.moveTime = *move;
    const std::optional<int> steps = Strings::ParseInt(stepCount->Text());
    if (!steps) return;
    value.stepCount = *steps;
    configPanel->SetActive(false);
    // Ends AddStep mode, if that was on, so that later taps are again taken in Config mode.
    EditorMgr().common = ::Common::Config;
    HideMoveBg();
}

// Each showing starts in Add mode with the form closed, whatever was chosen before. The observer
// is held only while the panel is enabled, and OnDisable names the same object and method to take
// it off.
void SecondAreaMoveTile::OnEnable() {
    configPanel->SetActive(false);
    if (LEMgr::Instance()) EditorMgr().common = ::Common::Add;
    ObserverMgr::addObserver("EditorConfigMoveGird", {this, &SecondAreaMoveTile::OpenEditorConfigMoveGird});
}

void SecondAreaMoveTile::OnDisable() {
    HideMoveBg();
    ObserverMgr::RemoveObserver("EditorConfigMoveGird", {this, &SecondAreaMoveTile::OpenEditorConfigMoveGird});
}

// Hides the markers but keeps moveGridBg, so the same tile's markers can be shown again.
void SecondAreaMoveTile::HideMoveBg() {
    if (!LEMgr::Instance() || !EditorMgr().moveGridBg) return;
    const Ref<Node> markers = EditorMgr().moveGridBg;
    for (int i = 0; i < markers->ChildCount(); ++i) markers->Child(i)->SetActive(false);
}

void SecondAreaMoveTile::OpenEditorConfigMoveGird(const Payload& payload) {
    if (!LEMgr::Instance()) return;
    LEMgr& mgr = EditorMgr();
    // Must run before moveGridBg is replaced below; afterwards the previous tile's markers could
    // no longer be reached and would stay visible.
    HideMoveBg();
    const std::optional<MoveGridValue*> record = payload.Get<std::optional<MoveGridValue*>>(0);
    // A message without a record leaves this null. The form is then not opened, and Confirm and
    // the two timing switches do nothing until a message brings a record.
    mgr.moveGridConfig = record ? *record : nullptr;
    mgr.moveGridBg = payload.Get<std::optional<Ref<Node>>>(1).value_or(nullptr);
    if (!mgr.moveGridConfig) return;
    MoveGridValue& value = *mgr.moveGridConfig;
    // moveGridConfig must already point at the new record, because these calls tell the listeners,
    // which write to whatever is open. Here they write back the values just read: loop true sets
    // PingPong off, and off stores loop true again.
    TimeMove->SetIsOn(value.timeMove);
    PingPong->SetIsOn(!value.loop);
    // The start has no marker; step k is marked by child k - 1.
    for (size_t k = 1; k < value.path.size() && mgr.moveGridBg; ++k) {
        // A path of 4 cells has steps 1 to 3 and uses children 0 to 2. With only 2 children the
        // loop ends at step 3, and the rest of the path goes unmarked.
        if (int(k) - 1 >= mgr.moveGridBg->ChildCount()) break;
        const int index = ElementU::GetIndex(value.path[k], false);
        for (const auto& [cellIndex, cell] : mgr.mapGridItemDic) {
            // Matches the cell's own elementIndex instead of the map key. A step whose cell is not
            // found leaves its marker untouched.
            if (!cell || cell->elementIndex != index) continue;
            const Ref<Node> marker = mgr.moveGridBg->Child(int(k) - 1);
            marker->SetActive(true);
            marker->SetPosition(cell->node->Position());
            break;
        }
    }
    interValTime->SetText(Format("{0}", value.interValTime));
    moveTime->SetText(Format("{0}", value.moveTime));
    stepCount->SetText(std::to_string(value.stepCount));
    configPanel->SetActive(true);
}

// ---- Terrain ----

void SecondAreaTerrainPanel::OnCreate() {
    // The callbacks are made once and kept, so that RemoveListener can pass the very ones
    // AddListener registered. Empty entries get one too, which keeps both lists aligned by index.
    for (int member = 0; member < int(editToggleList.size()); ++member)
        _terrainActions.push_back({this, [this, member](bool isOn) { OnTerrainToggle(member, isOn); }});
}

void SecondAreaTerrainPanel::AddListener() {
    // Removing first makes a repeated call harmless: each switch and the dropdown end up with one
    // registration.
    RemoveListener();
    for (int member = 0; member < int(_terrainActions.size()); ++member)
        if (const Ref<Toggle> toggle = editToggleList.at(member)) toggle->OnValueChanged(_terrainActions.at(member));
    if (addGroupDropdown) addGroupDropdown->OnValueChanged({this, &SecondAreaTerrainPanel::OnGroupChanged});
}

void SecondAreaTerrainPanel::RemoveListener() {
    for (int member = 0; member < int(_terrainActions.size()); ++member)
        if (const Ref<Toggle> toggle = editToggleList.at(member))
            toggle->onValueChanged.Remove(_terrainActions.at(member));
    if (addGroupDropdown) addGroupDropdown->onValueChanged.Remove({this, &SecondAreaTerrainPanel::OnGroupChanged});
}

void SecondAreaTerrainPanel::OnEnable() {
    AddListener();
    if (!LEMgr::Instance()) return;
    // The switches are set silently, since they only mirror the stored mode and must not write it
    // again. As no handler runs, the matching sub-panel is shown explicitly afterwards.
    for (int member = 0; member < int(editToggleList.size()); ++member)
        if (const Ref<Toggle> toggle = editToggleList.at(member))
            toggle->SetIsOnWithoutNotify(member == int(EditorMgr().editSecondType_terrain));
    ShowTerrainPanel();
}

void SecondAreaTerrainPanel::OnStart() {
    if (const Ref<Toggle> normal = editToggleList.at(int(EditSecondTerrainType::Normal))) {
        // OnEnable may already show this switch as on. Turning it off silently makes the next call
        // a real change, so OnTerrainToggle runs, stores Normal and refreshes the sub-panels.
        normal->SetIsOnWithoutNotify(false);
        normal->SetIsOn(true);
    }
}

void SecondAreaTerrainPanel::OnDisable() {
    // With the listeners gone and the switches cleared silently, the stored terrain mode survives,
    // and the next OnEnable shows it again.
    RemoveListener();
    for (const Ref<Toggle>& toggle : editToggleList)
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    HideAllPanel();
}

void SecondAreaTerrainPanel::OnTerrainToggle(int terrainType, bool selected) {
    // When one switch takes over from another, only the one going on counts; the off event must
    // not touch the mode.
    if (!selected || !LEMgr::Instance()) return;
    EditorMgr().editSecondType_terrain = EditSecondTerrainType(terrainType);
    ShowTerrainPanel();
}

void SecondAreaTerrainPanel::OnGroupChanged(int group) {
    if (!LEMgr::Instance()) return;
    EditorMgr().editSecondType_terrain = EditSecondTerrainType::AddGroup;
    // Option 2 stores 2, the plain group number without the 100000 that group keys carry. AddGroup
    // has no sub-panel of its own, so all of them are hidden.
    EditorMgr().entranceShowGroupId = group;
    HideAllPanel();
}

// Hides everything before choosing, so at most one sub-panel is visible. It reads the manager
// without a test, and its callers here make sure that one exists. Modes without a sub-panel, and
// optional panels left empty, show nothing.
void SecondAreaTerrainPanel::ShowTerrainPanel() {
    HideAllPanel();
    Ref<Node> shown;
    switch (EditorMgr().editSecondType_terrain) {
    case EditSecondTerrainType::Entrance: shown = thirdArea_terrain_entrancePanel; break;
    case EditSecondTerrainType::MagicBox: shown = thirdArea_terrain_hatPanel; break;
    case EditSecondTerrainType::Direction: shown = thirdArea_terrain_directPanel; break;
    case EditSecondTerrainType::MovingFrame: shown = thirdArea_terrain_framePanel; break;
    default: break;
    }
    if (shown) shown->SetActive(true);
}

void SecondAreaTerrainPanel::HideAllPanel() {
    for (const Ref<Node>& panel : {thirdArea_terrain_entrancePanel, thirdArea_terrain_hatPanel,
                                   thirdArea_terrain_directPanel, thirdArea_terrain_framePanel})
        if (panel) panel->SetActive(false);
}

// ---- The terrain's third level ----

void thirdAreaTerrainDirectPanel::OnStart() {
    BindToggles(6);
    // Goes through the bound listener, so starting this row sets the terrain direction to member
    // 0.
    editToggleList.at(0)->SetIsOn(true);
}
void thirdAreaTerrainDirectPanel::Store(int member) { Set(EditorMgr().editThirdType_terrainDirection, member); }
int thirdAreaTerrainDirectPanel::Current() const { return int(EditorMgr().editThirdType_terrainDirection); }

void thirdAreaTerrainEntrancePanel::OnStart() {
    addEntranceToggle->OnValueChanged({this, [](bool isOn) {
                                           // Switching off is ignored, so hiding the row leaves
                                           // AddEntrance in the manager, and OnEnable uses that to
                                           // turn the switch on again.
                                           if (isOn && LEMgr::Instance())
                                               EditorMgr().editThirdType_entrance = EditThirdEntranceType::AddEntrance;
                                       }});
}

void thirdAreaTerrainEntrancePanel::OnEnable() {
    if (LEMgr::Instance() && EditorMgr().editThirdType_entrance == EditThirdEntranceType::AddEntrance)
        addEntranceToggle->SetIsOn(true);
}

void thirdAreaTerrainEntrancePanel::OnDisable() { addEntranceToggle->SetIsOn(false); }

void thirdAreaTerrainMagicBoxPanel::OnStart() {
    BindToggles(5);
    // This row starts on Down instead of on its first switch. Down's index has to be among the
    // five bound above for the choice to be stored.
    editToggleList.at(int(EditThirdMagicBoxType::Down))->SetIsOn(true);
}
void thirdAreaTerrainMagicBoxPanel::Store(int member) { Set(EditorMgr().editThirdType_magicBox, member); }
int thirdAreaTerrainMagicBoxPanel::Current() const { return int(EditorMgr().editThirdType_magicBox); }

void ThirdAreaTerrainMovingFrame::OnEnable() {
    AddListener();
    // The listeners are attached by now, so the refresh relies on setters that do not notify.
    if (LEMgr::Instance()) RefreshControls();
}

void ThirdAreaTerrainMovingFrame::OnDisable() { RemoveListener(); }

void ThirdAreaTerrainMovingFrame::AddListener() {
    RemoveListener();
    _addFrameToggle->OnValueChanged({this, &ThirdAreaTerrainMovingFrame::OnAddFrameToggle});
    _deleteFrameToggle->OnValueChanged({this, &ThirdAreaTerrainMovingFrame::OnDeleteFrameToggle});
    _wallToggle->OnValueChanged({this, &ThirdAreaTerrainMovingFrame::OnWallToggle});
    _directionDropdown->OnValueChanged({this, &ThirdAreaTerrainMovingFrame::OnDirectionChanged});
}

void ThirdAreaTerrainMovingFrame::RemoveListener() {
    _addFrameToggle->onValueChanged.Remove({this, &ThirdAreaTerrainMovingFrame::OnAddFrameToggle});
    _deleteFrameToggle->onValueChanged.Remove({this, &ThirdAreaTerrainMovingFrame::OnDeleteFrameToggle});
    _wallToggle->onValueChanged.Remove({this, &ThirdAreaTerrainMovingFrame::OnWallToggle});
    _directionDropdown->onValueChanged.Remove({this, &ThirdAreaTerrainMovingFrame::OnDirectionChanged});
}

// Copies the manager's state to the controls. Choose calls this from inside a switch's own event,
// so a notifying setter here would call back into Choose. Setting all three switches from one mode
// also keeps them exclusive.
void ThirdAreaTerrainMovingFrame::RefreshControls() {
    const LEMgr& mgr = EditorMgr();
    const EditThirdMovingFrameType mode = mgr.editThirdType_movingFrame;
    _addFrameToggle->SetIsOnWithoutNotify(mode == EditThirdMovingFrameType::Add);
    _deleteFrameToggle->SetIsOnWithoutNotify(mode == EditThirdMovingFrameType::Delete);
    _wallToggle->SetIsOnWithoutNotify(mode == EditThirdMovingFrameType::Wall);
    const auto way = std::ranges::find(_directions, mgr.movingFrameDirection);
    // With Left stored, the position found is 2, so option 2 is shown. A direction outside the
    // four leaves the dropdown unchanged.
    if (way != _directions.end()) _directionDropdown->SetValueWithoutNotify(int(way - _directions.begin()));
    _directionDropdown->SetInteractable(mode == EditThirdMovingFrameType::Add);
}

// Shared by the three switches. Off events are dropped, so the mode changes only when another
// switch goes on; the refresh then clears the old one and locks or frees the dropdown.
void ThirdAreaTerrainMovingFrame::Choose(EditThirdMovingFrameType mode, bool on) {
    if (!on || !LEMgr::Instance()) return;
    EditorMgr().editThirdType_movingFrame = mode;
    RefreshControls();
}

void ThirdAreaTerrainMovingFrame::OnAddFrameToggle(bool on) { Choose(EditThirdMovingFrameType::Add, on); }
void ThirdAreaTerrainMovingFrame::OnDeleteFrameToggle(bool on) { Choose(EditThirdMovingFrameType::Delete, on); }
void ThirdAreaTerrainMovingFrame::OnWallToggle(bool on) { Choose(EditThirdMovingFrameType::Wall, on); }

void ThirdAreaTerrainMovingFrame::OnDirectionChanged(int option) {
    // The range test keeps at() from throwing. Option 3 stores Right, and an index outside 0 to 3
    // keeps the previous direction.
    if (LEMgr::Instance() && option >= 0 && option < int(_directions.size()))
        EditorMgr().movingFrameDirection = _directions.at(option);
}

// ---- The plain rows ----

namespace {

// What a row does beyond binding its switches: the jewel rows start on a random jewel, and the producers' target
// cells show on the board only while their row does.
template <class Panel>
void AfterBind() {}
// A specialisation has to be declared before the code that would instantiate it, so these stand
// above the macro's expansion. This one writes the mode field directly and turns no switch on.
template <>
void AfterBind<ThirdAreaElementJewel>() {
    EditorMgr().editThirdType_jewel = EditThirdJewelType::Jewel_Random;
}
template <>
void AfterBind<ThirdAreaElementJewelRescue>() {
    EditorMgr().editThirdType_Rescue = EditThirdRescueType::Jewel_Random;
}

// The empty general version serves every kind without target cells, so the macro can call Shown
// for all rows alike.
template <class Panel>
void Shown(bool) {}
template <>
void Shown<ThirdAreaBarrierBedsideTable>(bool shown) {
    BedsideTableU::SetTargetAreaEnable_Edit(shown);
}
template <>
void Shown<ThirdAreaBarrierTopHat>(bool shown) {
    TopHatU::SetTargetAreaEnable_Edit(shown);
}
template <>
void Shown<ThirdAreaBarrierSnowCannon>(bool shown) {
    SnowCannonU::SetTargetAreaEnable_Edit(shown);
}
template <>
void Shown<ThirdAreaLargeLampGenerator>(bool shown) {
    LampGeneratorU::SetTargetAreaEnable_Edit(shown);
}

} // namespace

// Defines the methods of one row. The base OnStart binds the switches before AfterBind sets a
// starting mode. The manager is tested here because the hooks use it, or call into the board,
// without a test of their own. count is not used in this expansion; the header turns it into
// ToggleCount.
#define EDITOR_THIRD_AREA(Name, field, count)                                                                          \
    FIELDS(Name);                                                                                                      \
    void Name::OnStart() {                                                                                             \
        ThirdAreaTogglePanel::OnStart();                                                                               \
        if (LEMgr::Instance()) AfterBind<Name>();                                                                      \
    }                                                                                                                  \
    void Name::OnEnable() {                                                                                            \
        if (LEMgr::Instance()) Shown<Name>(true);                                                                      \
    }                                                                                                                  \
    void Name::OnDisable() {                                                                                           \
        if (LEMgr::Instance()) Shown<Name>(false);                                                                     \
    }                                                                                                                  \
    void Name::Store(int member) { Set(EditorMgr().field, member); }                                                   \
    int Name::Current() const { return int(EditorMgr().field); }
// The header expands the same list to declare the classes, so a kind added to the list gets its
// declaration and its definitions together. A kind needing extra behaviour also needs a
// specialisation above.
EDITOR_THIRD_AREA_PANELS(EDITOR_THIRD_AREA)
#undef EDITOR_THIRD_AREA
