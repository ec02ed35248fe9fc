#include "game/editor/EditorBigChessBoardU.h"

#include "engine/scene/Node.h"
#include "game/core/QVConst.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

namespace EditorBigChessBoardU {

namespace {

constexpr float kLineOffset = 40; // from the middle of the cell it hangs under
constexpr float kNumberLift = 0.3f;

Ref<Grid_Item> Cell(int row, int col) {
    const int index = col + row * EditorMgr().levelConfig->mapCol;
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

void PlaceLine(Ref<Grid_Item> cell, bool vertical) {
    if (!cell) return;
    ResU::Instantiate(kLinePath, cell->tileUITrans, Unowned([vertical](const std::string& path, Ref<Node> line) {
                          if (!LEMgr::Instance()) return;
                          EditorMgr().AddUnloadRes(path);
                          if (!line) return;
                          line->SetLocalPosition(vertical ? Vec3(kLineOffset, 0, 0) : Vec3(0, -kLineOffset, 0));
                          if (vertical) line->SetLocalAngle(90);
                          EditorMgr().bigChessBoradLineObjList.push_back(line);
                      }));
}

void RemoveLabel(Ref<Node> label) {
    for (auto& [anchor, labels] : EditorMgr().chessScreenNumberObjDic) std::erase(labels, label);
    DestroyNow(label);
}

} // namespace

bool IsBigChessBoard() {
    const LevelConfig& level = *EditorMgr().levelConfig;
    return level.mapRow > QVConst::kChesskScreenRow || level.mapCol > QVConst::kChesskScreenCol;
}

void InitBigChessBoradLine() {
    for (const Ref<Node>& line : EditorMgr().bigChessBoradLineObjList)
        if (line) Destroy(line);
    EditorMgr().bigChessBoradLineObjList.clear();
    const LevelConfig& level = *EditorMgr().levelConfig;
    for (int row = QVConst::kChesskScreenRow; row < level.mapRow; row += QVConst::kChesskScreenRow)
        for (int col = 0; col < level.mapCol; ++col) PlaceLine(Cell(row - 1, col), false);
    for (int col = QVConst::kChesskScreenCol; col < level.mapCol; col += QVConst::kChesskScreenCol)
        for (int row = 0; row < level.mapRow; ++row) PlaceLine(Cell(row, col - 1), true);
}

void UpdateChessScreenNumber() {
    LEMgr& mgr = EditorMgr();
    for (auto& [anchor, labels] : mgr.chessScreenNumberObjDic)
        for (const Ref<Node>& label : labels)
            if (label) DestroyNow(label);
    mgr.chessScreenNumberObjDic.clear();
    const LevelConfig& level = *mgr.levelConfig;
    int number = 0;
    for (const int anchor : level.mapScreenElementIndexList) {
        ++number;
        mgr.chessScreenNumberObjDic[anchor] = {};
        const int top = anchor / level.mapCol;
        const int left = anchor % level.mapCol;
        for (int row = top; row < top + QVConst::kChesskScreenRow; ++row)
            for (int col = left; col < left + QVConst::kChesskScreenCol; ++col) {
                const Ref<Grid_Item> cell = Cell(row, col);
                if (!cell) continue;
                if (cell->tileSpriteTrans->ChildCount() > 0) RemoveLabel(cell->tileSpriteTrans->Child(0));
                ResU::Instantiate(kNumberPath, cell->tileSpriteTrans,
                                  Unowned([anchor, number](const std::string& path, Ref<Node> label) {
                                      if (!LEMgr::Instance()) return;
                                      EditorMgr().AddUnloadRes(path);
                                      if (!label) return;
                                      if (const Ref<Node> text = label->Find("Label"))
                                          if (const Ref<TextLabelEx> shown = text->GetComponent<TextLabelEx>())
                                              shown->SetTextStr(std::to_string(number));
                                      label->SetLocalPosition(label->LocalPosition() + Vec3(0, kNumberLift, 0));
                                      auto& labels = EditorMgr().chessScreenNumberObjDic;
                                      if (labels.contains(anchor)) labels.at(anchor).push_back(label);
                                  }));
            }
    }
}

void SetChessScreenNumberEnable(bool enable) {
    for (const auto& [anchor, labels] : EditorMgr().chessScreenNumberObjDic)
        for (const Ref<Node>& label : labels)
            if (label) label->SetActive(enable);
}

} // namespace EditorBigChessBoardU
