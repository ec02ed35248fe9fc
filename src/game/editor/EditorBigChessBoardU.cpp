/*
 * Lays out the editor's view of boards larger than one screen and runs the panel that edits their
 * goals. The free functions hang separator lines and screen numbers on grid cells; prefabs arrive
 * through callbacks, and the manager keeps the resulting nodes so that a rebuild can destroy the
 * former ones. A build counter and a visibility flag, also in the manager, tell a number's
 * callback whether its label is still wanted and whether to show it. The panel points at a goal
 * list, fills its rows from it and writes edits straight back through that pointer.
 */
#include "game/editor/EditorBigChessBoardU.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "game/core/QVConst.h"
#include "game/core/StrU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/editor/LevelGoalConfigPanel.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelGoalU.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <map>

FIELDS(BigChessBoardLevelGoalConfigPanel, REQUIRED(goalTypeDropdownList), REQUIRED(collectTypeSelectBtnList),
       REQUIRED(elementCollectNumInputFieldList), REQUIRED(backBtn), REQUIRED(collectTypeSelectOpt));

namespace EditorBigChessBoardU {

namespace {

constexpr float kLineOffset = 40; // from the middle of the cell it hangs under
constexpr float kNumberLift = 0.3f;

// Cells are keyed row by row: on a map 9 columns wide, row 2 and column 4 give 4 + 2 * 9 = 22. A
// key absent from the dictionary yields null, which PlaceLine and the number pass use to skip gaps
// in the board.
Ref<Grid_Item> Cell(int row, int col) {
    const int index = col + row * EditorMgr().levelConfig->mapCol;
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

// A horizontal line sits below its cell, a vertical one to the right of it and turned by 90
// degrees, so the caller passes the last cell before the boundary.
void PlaceLine(Ref<Grid_Item> cell, bool vertical) {
    if (!cell) return;
    ResU::Instantiate(kLinePath, cell->tileUITrans, Unowned([vertical](const std::string& path, Ref<Node> line) {
                          // The manager is checked before EditorMgr is used, since the editor may
                          // be gone when the prefab arrives. The path is recorded for unloading
                          // even if no node came with it.
                          if (!LEMgr::Instance()) return;
                          EditorMgr().AddUnloadRes(path);
                          if (!line) return;
                          line->SetLocalPosition(vertical ? Vec3(kLineOffset, 0, 0) : Vec3(0, -kLineOffset, 0));
                          if (vertical) line->SetLocalAngle(90);
                          EditorMgr().bigChessBoradLineObjList.push_back(line);
                      }));
}

} // namespace

// One dimension over the screen size is enough; a map of exactly one screen does not count as big.
bool IsBigChessBoard() {
    const LevelConfig& level = *EditorMgr().levelConfig;
    return level.mapRow > QVConst::kChesskScreenRow || level.mapCol > QVConst::kChesskScreenCol;
}

// Can be called again after the map changes: the recorded lines are destroyed and the list emptied
// before new ones are requested.
void InitBigChessBoradLine() {
    for (const Ref<Node>& line : EditorMgr().bigChessBoradLineObjList)
        if (line) Destroy(line);
    EditorMgr().bigChessBoradLineObjList.clear();
    const LevelConfig& level = *EditorMgr().levelConfig;
    // Starts at the second screen and stops before the map's edge, so the outer border gets no
    // line. With screens of 9 rows, a map of 20 rows gets lines under rows 8 and 17, and a map of
    // 18 rows only under row 8.
    for (int row = QVConst::kChesskScreenRow; row < level.mapRow; row += QVConst::kChesskScreenRow)
        for (int col = 0; col < level.mapCol; ++col) PlaceLine(Cell(row - 1, col), false);
    // The same for columns: the line hangs on the column before the boundary, hence col - 1.
    for (int col = QVConst::kChesskScreenCol; col < level.mapCol; col += QVConst::kChesskScreenCol)
        for (int row = 0; row < level.mapRow; ++row) PlaceLine(Cell(row, col - 1), true);
}

// A cell covered by several screens shows the number of the one that comes last in the list, so each cell gets one
// label, worked out before any is made.
void UpdateChessScreenNumber() {
    LEMgr& mgr = EditorMgr();
    for (auto& [anchor, labels] : mgr.chessScreenNumberObjDic)
        for (const Ref<Node>& label : labels)
            if (label) DestroyNow(label);
    mgr.chessScreenNumberObjDic.clear();
    // Each call takes a new build number, which its callbacks carry along. A label requested by an
    // earlier call then finds a different number in the manager and destroys itself instead of
    // joining the new set.
    const int build = ++mgr.chessScreenNumberBuild;
    // A rebuild turns the numbers on again, even if they were hidden before it.
    mgr.chessScreenNumbersShown = true;
    const LevelConfig& level = *mgr.levelConfig;
    struct Screen {
        int anchor, number;
    };
    std::map<int, Screen> shown; // by cell
    int number = 0;
    // Numbers follow the position in the list, starting at 1. Later screens overwrite earlier ones
    // in the map: a cell covered by the first and the third screen ends up with 3.
    for (const int anchor : level.mapScreenElementIndexList) {
        ++number;
        // The entry has to exist before any label arrives, because the callback drops labels whose
        // anchor is not in the dictionary.
        mgr.chessScreenNumberObjDic[anchor] = {};
        // The anchor is the key of the screen's top left cell. On a map 9 columns wide, anchor 22
        // gives row 22 / 9 = 2 and column 22 % 9 = 4.
        const int top = anchor / level.mapCol;
        const int left = anchor % level.mapCol;
        for (int row = top; row < top + QVConst::kChesskScreenRow; ++row)
            for (int col = left; col < left + QVConst::kChesskScreenCol; ++col)
                if (Cell(row, col)) shown[col + row * level.mapCol] = {anchor, number};
    }
    for (const auto& [index, screen] : shown) {
        // Not null here, since only keys whose cell was found went into the map.
        const Ref<Grid_Item> cell = Cell(index / level.mapCol, index % level.mapCol);
        ResU::Instantiate(kNumberPath, cell->tileSpriteTrans,
                          Unowned([screen, build](const std::string& path, Ref<Node> label) {
                              if (!LEMgr::Instance()) return;
                              LEMgr& editor = EditorMgr();
                              editor.AddUnloadRes(path);
                              if (!label) return;
                              auto& labels = editor.chessScreenNumberObjDic;
                              // Tests the build as well as the anchor, because the same anchor may
                              // be present again after a rebuild.
                              if (build != editor.chessScreenNumberBuild || !labels.contains(screen.anchor))
                                  return DestroyNow(label);
                              if (const Ref<Node> text = label->Find("Label"))
                                  if (const Ref<TextLabelEx> number = text->GetComponent<TextLabelEx>())
                                      number->SetTextStr(std::to_string(screen.number));
                              // The lift is added to the position the prefab comes with, not set
                              // in its place.
                              label->SetLocalPosition(label->LocalPosition() + Vec3(0, kNumberLift, 0));
                              // The flag may have changed between the request and the arrival, so
                              // it is read now rather than captured.
                              label->SetActive(editor.chessScreenNumbersShown);
                              labels.at(screen.anchor).push_back(label);
                          }));
    }
}

// Storing the flag covers labels still on their way; the loop covers those already made.
void SetChessScreenNumberEnable(bool enable) {
    EditorMgr().chessScreenNumbersShown = enable;
    for (const auto& [anchor, labels] : EditorMgr().chessScreenNumberObjDic)
        for (const Ref<Node>& label : labels)
            if (label) label->SetActive(enable);
}

} // namespace EditorBigChessBoardU

// ---- The goals of a big board ----

void BigChessBoardLevelGoalConfigPanel::Init(const Payload&) { Init(EditedLevel().levelTargetConfig); }

// Keeps a pointer to the caller's list, not a copy, so the configuration has to outlive the
// panel's use of it. The rows are refilled at once.
void BigChessBoardLevelGoalConfigPanel::Init(LevelTargetConfig& levelTargetConfig) {
    levelGoalList = &levelTargetConfig.levelTargetList;
    initGoal();
}

void BigChessBoardLevelGoalConfigPanel::OnStart() {
    EditorU::KeepBelowNotch(node);
    addGoalEvent();
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [this] {
                          // Copies only if the panel was given some other list or still holds its
                          // own; when it edits the level's list directly, the changes are already
                          // there.
                          if (levelGoalList != &EditedLevel().levelTargetConfig.levelTargetList)
                              EditedLevel().levelTargetConfig.levelTargetList = *levelGoalList;
                          ObserverMgr::notifyObserver("关闭大棋盘关卡目标配置面板", Payload());
                      }});
}

// Relies on goal types 1 to 3 having the same numbers as the dropdown options. Any other value,
// such as 4, selects option 0.
int BigChessBoardLevelGoalConfigPanel::getDropdownIndexByGoalType(LevelTargetType targetType) {
    const int number = int(targetType);
    return number >= 1 && number <= 3 ? number : 0;
}

void BigChessBoardLevelGoalConfigPanel::hideNoUseInputUI(int index) {
    collectTypeSelectBtnList.at(index)->node->SetActive(false);
    elementCollectNumInputFieldList.at(index)->node->SetActive(false);
}

// Shows the button before setting its picture; the sprite is looked up by the enum name of the
// collect type, and what the load returns is handed over for unloading.
void BigChessBoardLevelGoalConfigPanel::ShowCollectIcon(int index, LevelCollectType type) {
    const Ref<ButtonEx> button = collectTypeSelectBtnList.at(index);
    button->node->SetActive(true);
    if (const Ref<Image> image = button->node->GetComponent<Image>())
        EditorMgr().AddUnloadRes(ResU::LoadSpriteFromNotAtlas(image, "ElementCollectTarget", EnumName(type)));
}

// Asking for index 2 in a list of one goal grows it to three, with an empty goal at index 1.
// Growing may move the elements, so the reference should not be kept across another call.
LevelTarget& BigChessBoardLevelGoalConfigPanel::GoalAt(int index) {
    if (int(levelGoalList->size()) <= index) levelGoalList->resize(index + 1);
    return (*levelGoalList)[index];
}

// A list of fewer goals than rows leaves the rows beyond it empty.
void BigChessBoardLevelGoalConfigPanel::initGoal() {
    for (int row = 0; row < Rows(); ++row) {
        hideNoUseInputUI(row);
        // Works on a copy, so merely showing the rows does not lengthen the list.
        const LevelTarget goal = row < int(levelGoalList->size()) ? (*levelGoalList)[row] : LevelTarget{};
        // Set without notifying, because OnGoalTypeChosen would replace the stored goal with the
        // defaults of its type.
        goalTypeDropdownList[row]->SetValueWithoutNotify(getDropdownIndexByGoalType(goal.targetType));
        if (goal.collectType != LevelCollectType::None) ShowCollectIcon(row, goal.collectType);
        if (goal.targetType != LevelTargetType::Collect) continue;
        elementCollectNumInputFieldList[row]->node->SetActive(true);
        elementCollectNumInputFieldList[row]->SetTextWithoutNotify(std::to_string(goal.collectCount));
    }
}

// Handlers are cleared before being added, so a second call does not double them. The button and
// input lists need at least as many entries as the dropdown list, which sets the number of rows.
void BigChessBoardLevelGoalConfigPanel::addGoalEvent() {
    for (int row = 0; row < Rows(); ++row) {
        goalTypeDropdownList[row]->onValueChanged.Clear();
        goalTypeDropdownList[row]->OnValueChanged({this, [this, row](int option) { OnGoalTypeChosen(row, option); }});
        collectTypeSelectBtnList[row]->onClick.Clear();
        collectTypeSelectBtnList[row]->OnClick(
            {this, [this, row] {
                 const Ref<LevelGoalCollectTypeSelectOpt> sheet =
                     collectTypeSelectOpt->GetComponent<LevelGoalCollectTypeSelectOpt>();
                 if (!sheet) return;
                 // The sheet gets the goal type selected at the moment of the click. Its callback
                 // changes only the collect type; the goal's type and count stay.
                 sheet->init(goalTypeDropdownList[row]->Value(), {this, [this, row](LevelCollectType type) {
                                                                      ShowCollectIcon(row, type);
                                                                      GoalAt(row).collectType = type;
                                                                  }});
             }});
        elementCollectNumInputFieldList[row]->onValueChanged.Clear();
        elementCollectNumInputFieldList[row]->OnValueChanged(
            {this, [this, row](const std::string& text) { GoalAt(row).collectCount = StrU::GetInt(text, 0); }});
    }
}

// Replaces the whole goal of the row with the defaults of the chosen type, so an earlier collect
// type and count are lost. Option 0 writes an empty goal and leaves the entry in the list.
void BigChessBoardLevelGoalConfigPanel::OnGoalTypeChosen(int index, int option) {
    const LevelConfig& level = EditedLevel();
    LevelTarget goal;
    hideNoUseInputUI(index);
    switch (option) {
    case 1:
        goal = {LevelTargetType::Collect, LevelCollectType::JewelRed, 1};
        elementCollectNumInputFieldList[index]->node->SetActive(true);
        elementCollectNumInputFieldList[index]->SetTextWithoutNotify("1");
        break;
    case 2:
        // The glass is counted when the option is chosen, and the result is stored as a plain
        // number. On a level with a snow cannon the stored count is 0.
        goal = {LevelTargetType::Clear, LevelCollectType::Glass,
                LevelGoalU::HasSnowCannonOnLevel(level) ? 0 : LevelGoalU::getGoalCount_Glass(level)};
        break;
    case 3: goal = {LevelTargetType::Spread, LevelCollectType::Carpet, LevelGoalU::getGoalCount_Carpet(level)}; break;
    default: break;
    }
    if (goal.collectType != LevelCollectType::None) ShowCollectIcon(index, goal.collectType);
    GoalAt(index) = goal;
}
