/*
 * Wires the editor's mode switches to their panels and runs the two board switches of the status
 * bar. Turning a mode switch on hides the switched panels, shows its own and stores the mode in
 * the shared LEMgr, where CheckGridCanDrag later reads it. The status bar keeps its two flags in
 * the same manager and paints its captions from them. Its OnStart finds the captions, while Init
 * fills the texts and hooks the clicks; Init needs a living LEMgr, because refreshRowCol uses the
 * instance without a test.
 */
#include "game/editor/EditorPanels.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "game/editor/EditorBigChessBoardU.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(LEMainPanel, REQUIRED(firstArea_TerrainToggle), REQUIRED(firstArea_ObstructToggle),
       REQUIRED(firstArea_ProtalToggle), REQUIRED(firstArea_ConveyorToggle),
       REQUIRED(firstArea_BigChessboardConfigToggle), REQUIRED(firstArea_ElementToggle),
       REQUIRED(firstArea_BarrierToggle), REQUIRED(firstArea_LargeToggle), REQUIRED(firstArea_GroundToggle),
       REQUIRED(firstArea_SurroundToggle), REQUIRED(firstArea_CoverToggle), REQUIRED(firstArea_SkyToggle),
       REQUIRED(firstArea_AppendToggle), OPTIONAL(firstArea_MoveTileToggle), REQUIRED(secondArea_TerrainPanel),
       REQUIRED(secondArea_ObstructPanel), REQUIRED(secondArea_PortalPanel), REQUIRED(secondArea_ConveyorPanel),
       REQUIRED(secondArea_BigChessboardConfigPanel), OPTIONAL(secondArea_MoveTilePanel),
       LEFT_OUT(secondArea_SpecialConfigPanel,
                "the editor screen brings the special settings with it; the panel's own steps never show or hide them"),
       REQUIRED(secondArea_ElementPanel), REQUIRED(secondArea_BarrierPanel), REQUIRED(secondArea_LargePanel),
       REQUIRED(secondArea_GroundPanel), REQUIRED(secondArea_SurroundPanel), REQUIRED(secondArea_CoverPanel),
       REQUIRED(secondArea_SkyPanel), REQUIRED(secondArea_AppendPanel),
       LEFT_OUT(thirdArea_ProtalPanel, "a part of the editor screen that the panel's own steps never use"),
       LEFT_OUT(mapArea, "a part of the editor screen that the panel's own steps never use"),
       LEFT_OUT(mapGrid, "a part of the editor screen that the panel's own steps never use"),
       LEFT_OUT(rightArea, "a part of the editor screen that the panel's own steps never use"));
FIELDS(EditorPanelLeftDownUI, REQUIRED(chessScreenNumberBtn), REQUIRED(chessBoardMoveBtn), REQUIRED(chessBoardRowText),
       REQUIRED(chessBoardColText), REQUIRED(levelIdText));

namespace {

// A status bar caption is red while its switch is on and white while it is off.
const Color kOnColour{1, 0, 0, 1};
const Color kOffColour{1, 1, 1, 1};

} // namespace

// ---- The mode switches ----

void LEMainPanel::HideAllPanel() {
    // secondArea_MoveTilePanel is declared optional, so the null test lets a screen without it
    // pass.
    for (const Ref<Node>& panel :
         {secondArea_TerrainPanel, secondArea_ObstructPanel, secondArea_PortalPanel, secondArea_ConveyorPanel,
          secondArea_BigChessboardConfigPanel, secondArea_ElementPanel, secondArea_BarrierPanel, secondArea_LargePanel,
          secondArea_GroundPanel, secondArea_SurroundPanel, secondArea_CoverPanel, secondArea_SkyPanel,
          secondArea_AppendPanel, secondArea_MoveTilePanel})
        if (panel) panel->SetActive(false);
}

void LEMainPanel::OnStart() {
    EditorU::KeepBelowNotch(node);
    // Each row ties a switch to its panel and mode. A new mode needs a row here and its panel in
    // HideAllPanel, or that panel would stay visible under the next one chosen.
    const std::pair<Ref<Toggle>, std::pair<Ref<Node>, EditFirstType>> switches[] = {
        {firstArea_TerrainToggle, {secondArea_TerrainPanel, EditFirstType::Terrain}},
        {firstArea_ObstructToggle, {secondArea_ObstructPanel, EditFirstType::Obstruct}},
        {firstArea_ProtalToggle, {secondArea_PortalPanel, EditFirstType::Portal}},
        {firstArea_ConveyorToggle, {secondArea_ConveyorPanel, EditFirstType::Conveyor}},
        {firstArea_BigChessboardConfigToggle, {secondArea_BigChessboardConfigPanel, EditFirstType::BigChessboard}},
        {firstArea_ElementToggle, {secondArea_ElementPanel, EditFirstType::Element}},
        {firstArea_BarrierToggle, {secondArea_BarrierPanel, EditFirstType::Barrier}},
        {firstArea_LargeToggle, {secondArea_LargePanel, EditFirstType::Large}},
        {firstArea_GroundToggle, {secondArea_GroundPanel, EditFirstType::Ground}},
        {firstArea_SurroundToggle, {secondArea_SurroundPanel, EditFirstType::Surround}},
        {firstArea_CoverToggle, {secondArea_CoverPanel, EditFirstType::Cover}},
        {firstArea_SkyToggle, {secondArea_SkyPanel, EditFirstType::Sky}},
        {firstArea_AppendToggle, {secondArea_AppendPanel, EditFirstType::Append}},
        {firstArea_MoveTileToggle, {secondArea_MoveTilePanel, EditFirstType::MoveTile}},
    };
    for (const auto& [toggle, target] : switches) {
        const auto [panel, mode] = target;
        // A row with either half absent gets no handler, so a move-tile switch without its panel
        // does nothing here.
        if (!toggle || !panel) continue;
        // The panel and mode are captured by value, since the table is a local that is gone by the
        // time a switch is pressed.
        toggle->OnValueChanged({this, [this, panel, mode](bool isOn) {
                                    // The switch going off is ignored: the one going on does all
                                    // the hiding, so the order in which the two report does not
                                    // matter.
                                    if (!isOn) return;
                                    // Hiding comes first because the chosen panel is itself among
                                    // those hidden; the other way round nothing would be left on
                                    // screen.
                                    HideAllPanel();
                                    panel->SetActive(true);
                                    if (const Ref<LEMgr> mgr = LEMgr::Instance()) mgr->editFirstType = mode;
                                }});
    }
    // The editor opens on the terrain, whatever the manager was made with.
    if (firstArea_TerrainToggle->IsOn()) firstArea_TerrainToggle->SetIsOnWithoutNotify(false);
    // A toggle that is already on was first turned off silently, so this call is a real change
    // from off to on and runs the handler above, which shows the panel and sets the mode. It has
    // to follow the loop that adds the handlers.
    firstArea_TerrainToggle->SetIsOn(true);
}

// ---- The status bar ----

void EditorPanelLeftDownUI::OnStart() {
    // The caption is the button's first child. A button without children leaves the field unset,
    // and the colour change below is then skipped.
    if (chessScreenNumberBtn->node->ChildCount() > 0)
        chessScreenNumberText = chessScreenNumberBtn->node->Child(0)->GetComponent<TextLabelEx>();
    if (chessBoardMoveBtn->node->ChildCount() > 0)
        chessBoardMoveText = chessBoardMoveBtn->node->Child(0)->GetComponent<TextLabelEx>();
}

// Flags and caption colours are not touched here; they change on a click or when a caller uses the
// two Set methods.
void EditorPanelLeftDownUI::Init(int levelId) {
    refreshRowCol();
    levelIdText->SetTextStr(std::to_string(levelId));
    chessScreenNumberBtn->SetOnClick({this, &EditorPanelLeftDownUI::OnChessScreenNumberBtn});
    chessBoardMoveBtn->SetOnClick({this, &EditorPanelLeftDownUI::OnChessBoardMoveBtn});
}

// The size comes from the manager's editMapRow and editMapCol, not from the level, so this has to
// run again after those change.
void EditorPanelLeftDownUI::refreshRowCol() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    chessBoardRowText->SetTextStr(std::to_string(mgr->editMapRow));
    chessBoardColText->SetTextStr(std::to_string(mgr->editMapCol));
}

void EditorPanelLeftDownUI::OnChessScreenNumberBtn() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    // The flag is flipped before it is passed on, so the board and caption get the new state:
    // false becomes true, and the caption turns red.
    mgr->isNeedShowChessScreenNumber = !mgr->isNeedShowChessScreenNumber;
    SetChessScreenNumberEnable(mgr->isNeedShowChessScreenNumber);
}

void EditorPanelLeftDownUI::OnChessBoardMoveBtn() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    mgr->isNeedMoveBigChessBoard = !mgr->isNeedMoveBigChessBoard;
    SetMoveBigChessBoardEnable(mgr->isNeedMoveBigChessBoard);
}

// This applies a state but does not store it. A caller other than the click handler must keep
// isNeedShowChessScreenNumber in step, since the next click flips the stored flag, not what is on
// screen.
void EditorPanelLeftDownUI::SetChessScreenNumberEnable(bool enable) {
    EditorBigChessBoardU::SetChessScreenNumberEnable(enable);
    if (chessScreenNumberText) chessScreenNumberText->TextComponent()->SetColor(enable ? kOnColour : kOffColour);
}

void EditorPanelLeftDownUI::SetMoveBigChessBoardEnable(bool enable) {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    // Both axes follow the one switch, so the board's scroll view is either free in both
    // directions or locked in both.
    mgr->mapGridScrollRect->SetHorizontal(enable);
    mgr->mapGridScrollRect->SetVertical(enable);
    if (chessBoardMoveText) chessBoardMoveText->TextComponent()->SetColor(enable ? kOnColour : kOffColour);
}
