// Moving frames and their walls in the level editor: laid over a tapped cell or a dragged rectangle, each drawn with
// its picture and the way it moves, every wall as a faded cell marked "墙".
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/text/LabelStyle.h"
#include "engine/ui/Layout.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/resources/ResU.h"

namespace MovingFrameU {

namespace {

constexpr char kFramePath[] = "Assets/Res/Prefabs/Element/Terrain/MovingFrame/MovingFrame";
constexpr int kFrameOrder = 99;
constexpr float kLabelSize = 30;

struct EditViews {
    std::vector<Ref<MovingFrameView>> frames;
    std::vector<Ref<Node>> labels;
    OrderedMap<int, Ref<Node>> walls;
    int version = 0; // counts the clearings: a picture that arrives after one is thrown away
};

// The state outlives a single opening of the editor, so a stored view may already be gone and is
// tested before it is destroyed.
EditViews& Views() {
    static EditViews views;
    return views;
}

// Null both when the editor isn't open and when the board has no such cell, so callers need one
// test.
Ref<Grid_Item> EditCell(int index) {
    if (!LEMgr::Instance()) return nullptr;
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

bool InAnyFrame(const LevelConfig& level, int index) {
    // Cells are numbered row by row: with 5 columns, index 13 is column 3, row 2.
    const int col = index % level.mapCol;
    const int row = index / level.mapCol;
    return std::ranges::any_of(level.movingFrameList, [&](const MovingFrameConfig& frame) {
        return frame.GetRect(frame.startIndex, level.mapCol).Contains(col, row);
    });
}

} // namespace

// The drag may run between any two opposite corners. With 5 columns, a drag from 8 (column 3, row
// 1) to 11 (column 1, row 2) is stored as 6 to 13, its top left and bottom right.
void Add_Edit(int start, int end) {
    LevelConfig& level = EditedLevel();
    const int cols = level.mapCol;
    const int top = std::min(start / cols, end / cols);
    const int left = std::min(start % cols, end % cols);
    const int bottom = std::max(start / cols, end / cols);
    const int right = std::max(start % cols, end % cols);
    // The frame goes into the list before the check, because CheckMovingFrames looks at the level
    // itself; a refused one is taken out again below.
    level.movingFrameList.push_back(MovingFrameConfig{.startIndex = left + top * cols,
                                                      .endIndex = right + bottom * cols,
                                                      .direction = EditorMgr().movingFrameDirection});
    std::string error;
    if (level.CheckMovingFrames(error)) return UpdateSprite_Edit();
    level.movingFrameList.pop_back();
    // The error is a text key, turned into the shown language here.
    EditorU::Notice(LanguageMgr::GetText(error));
}

void Remove_Edit(int index) {
    LevelConfig& level = EditedLevel();
    // Walls come first, and one call takes away one thing: the wall, or else the first frame in
    // the list that covers the cell.
    if (Lists::Contains(level.movingFrameWalls, index)) return ClearWall_Edit(index);
    const int col = index % level.mapCol;
    const int row = index / level.mapCol;
    const auto frame = std::ranges::find_if(level.movingFrameList, [&](const MovingFrameConfig& config) {
        return config.GetRect(config.startIndex, level.mapCol).Contains(col, row);
    });
    if (frame == level.movingFrameList.end()) return;
    level.movingFrameList.erase(frame);
    UpdateSprite_Edit();
}

void AddWall_Edit(int start, int end) {
    LevelConfig& level = EditedLevel();
    std::vector<int> area;
    ElementU::GetAreaBetweenTwoIndex(start, end, area, false);
    // The whole area is tested before anything changes, so one cell inside a frame refuses them
    // all.
    if (std::ranges::any_of(area, [&](int cell) { return InAnyFrame(level, cell); }))
        return EditorU::Notice("墙壁不能配置在移动边框内。");
    for (const int cell : area) {
        if (const Ref<Grid_Item> view = EditCell(cell)) view->SetGridNone(); // which also takes an earlier wall away
        // Must come after SetGridNone, which would otherwise take away the wall just added.
        level.movingFrameWalls.push_back(cell);
    }
    UpdateSprite_Edit();
}

void ClearWall_Edit(int index) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    std::vector<int>& walls = EditedLevel().movingFrameWalls;
    // The entry and its mark are removed separately, so a wall that has no mark yet is still taken
    // from the level.
    if (const auto wall = std::ranges::find(walls, index); wall != walls.end()) walls.erase(wall);
    EditViews& views = Views();
    if (const auto* mark = views.walls.Find(index)) {
        // `mark` points into the map, so the node is destroyed before the entry is erased.
        if (*mark) Destroy(*mark);
        views.walls.erase(index);
    }
}

void UpdateSprite_Edit() {
    // Comes before the tests, so the old pictures go even when there is no level to draw.
    Clear_Edit();
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    const LevelConfig& level = EditedLevel();
    for (const MovingFrameConfig& frame : level.movingFrameList) {
        // A frame with either end off the board isn't drawn but stays in the level.
        if (!EditCell(frame.startIndex) || !EditCell(frame.endIndex)) continue;
        // The frame's picture arrives through a callback, while its label is made at once.
        CreateFrameView(frame);
        if (const Ref<Node> label = CreateLabel(frame.startIndex, frame.endIndex, GetFrameDirection(frame.direction)))
            Views().labels.push_back(label);
    }
    for (const int wall : level.movingFrameWalls)
        if (EditCell(wall))
            if (const Ref<Node> mark = CreateWallView(wall)) Views().walls[wall] = mark;
}

void Clear_Edit() {
    EditViews& views = Views();
    // Raised on every clearing, since frames still on their way aren't in the lists below and
    // can't be destroyed here.
    ++views.version;
    for (const Ref<MovingFrameView>& frame : views.frames)
        if (frame) Destroy(frame->node);
    views.frames.clear();
    for (const Ref<Node>& label : views.labels)
        if (label) Destroy(label);
    views.labels.clear();
    for (const auto& [cell, mark] : views.walls)
        if (mark) Destroy(mark);
    views.walls.clear();
}

void CreateFrameView(const MovingFrameConfig& config) {
    const Ref<Grid_Item> start = EditCell(config.startIndex);
    if (!start || !start->node->Parent()) return;
    const LevelConfig& level = EditedLevel();
    // Made positive, because a mirrored node has a negative scale and would give a negative width.
    const Vec3 scale = glm::abs(start->node->WorldScale());
    // The distance between neighbouring cells includes any gap between them, which a cell's own
    // size would miss. A single column has no neighbour to measure to, so there the size has to
    // do.
    const float width =
        level.mapCol > 1 ? glm::distance(GetGridPosition(0), GetGridPosition(1)) : start->node->Size().x * scale.x;
    // Cell mapCol is the first of the second row, straight below cell 0.
    const float height = level.mapRow > 1 ? glm::distance(GetGridPosition(0), GetGridPosition(level.mapCol))
                                          : start->node->Size().y * scale.y;
    // Remembered with the request: if it was 4 and a clearing has made it 5 by the time the
    // picture arrives, the picture is destroyed.
    const int version = Views().version;
    const int rows = level.mapRow;
    const int cols = level.mapCol;
    ResU::Instantiate(kFramePath, start->node->Parent(),
                      Unowned([config, version, rows, cols, width, height](const std::string& path, Ref<Node> made) {
                          if (!made) return;
                          // The editor is tested before EditorMgr() is used further down.
                          if (!LEMgr::Instance() || Views().version != version) return Destroy(made);
                          EditorMgr().AddUnloadRes(path);
                          const Ref<MovingFrameView> view = made->GetComponent<MovingFrameView>();
                          if (!view) return Destroy(made);
                          // It lies over the cells, outside the board's layout.
                          if (const Ref<Grid_Item> first = EditCell(config.startIndex))
                              EditorU::LiftOverCells(made, first);
                          view->Init(config, rows, cols, -1, width, height, GetGridPosition);
                          view->Refresh(config.startIndex, false, 1);
                          // The sorting comes after Init and Refresh, so sprites they may add are
                          // covered too.
                          for (const Ref<SpriteRenderer>& sprite : made->GetComponentsInChildren<SpriteRenderer>(true))
                              sprite->SetSortingOrder(kFrameOrder);
                          EditorClipU::SetClip(made);
                          // From here on Clear_Edit can find the frame and destroy it.
                          Views().frames.push_back(view);
                      }));
}

// Returns null if either cell is missing. Otherwise the label hangs under the first cell and
// stands midway between the two, which is the middle of the frame.
Ref<Node> CreateLabel(int start, int end, std::string_view content) {
    const Ref<Grid_Item> first = EditCell(start);
    const Ref<Grid_Item> last = EditCell(end);
    if (!first || !last) return nullptr;
    const Ref<Node> label = Node::Create("MovingFrameDirection");
    label->SetLayer(first->node->Layer());
    label->SetParent(first->tileUITrans, false);
    if (start != end) EditorU::LiftOverCells(label, first); // no later cell hides it
    // Set after the parent, so the label keeps this world position.
    label->SetPosition((first->node->Position() + last->node->Position()) / 2.f);
    label->SetSize(first->tileUITrans->Size());
    const Ref<Label> text = label->AddComponent<Label>();
    if (EditorMgr().movingFrameFont) text->SetFont(EditorMgr().movingFrameFont);
    text->SetRaycastTarget(false); // taps go through to the cells
    text->SetFontSize(kLabelSize);
    text->SetAlignment(TextAlignment::Center);
    text->SetColor({1, 1, 1, 1});
    text->SetRichText(true);
    // The content is itself a text key, so the words from GetFrameDirection and the wall's mark
    // pass through the language table.
    text->SetText("<b>" + LanguageMgr::GetText(std::string(content)) + "</b>");
    auto outline = std::make_shared<LabelStyle>();
    outline->outline = {0, 0, 0, 1};
    outline->width = 0.15f;
    text->SetStyleOverride(outline);
    return label;
}

Ref<Node> CreateWallView(int index) {
    const Ref<Grid_Item> cell = EditCell(index);
    const Ref<Node> word = CreateLabel(index, index, "墙");
    // A missing cell also makes CreateLabel return null, so this returns null and no wall is
    // recorded.
    if (!cell || !word) return word;
    // The cell as it was before it became a hole, faded, under the word.
    const Ref<Node> mark = Node::Create("MovingFrameWall");
    mark->SetLayer(cell->node->Layer());
    mark->SetParent(cell->tileUITrans, false);
    mark->SetSize(cell->tileUITrans->Size());
    const Ref<Node> ground = Instantiate(cell->gridBg, mark);
    for (const Ref<Drawable>& drawn : ground->GetComponentsInChildren<Drawable>(true))
        drawn->SetAlpha(drawn->Alpha() * 0.5f);
    EditorClipU::SetClip(ground);
    // The cell is a hole now and its background may be off, a state the copy would take over.
    ground->SetActive(true);
    // Added after the ground, so it comes later among the children, and kept in its world place.
    // The word now goes when the mark is destroyed, so the walls map needs one node for each cell.
    word->SetParent(mark, true);
    return mark;
}

// Any direction but Up, Down and Left gives the word for right.
std::string GetFrameDirection(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return "上";
    case DirectionType::Down: return "下";
    case DirectionType::Left: return "左";
    default: return "右";
    }
}

// A missing cell gives the zero point, so a caller that must tell the two apart has to test
// EditCell first.
Vec3 GetGridPosition(int index) {
    const Ref<Grid_Item> cell = EditCell(index);
    return cell ? cell->node->Position() : Vec3(0);
}

} // namespace MovingFrameU
