// The coloured mark of a cell that a producer aims at: green for its first area, cyan for its second, red for the
// cells it leaves alone. Each kind keeps its marks in one list of the editor, drawn again from the level's records.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ElementU.h"
#include "game/level/data/LevelConfig.h"

class LEMgr;
class Image;

class EditorTargetArea : public Component {
public:
    static constexpr int kOrder = -95; // below the editor's path points and arrows

    Ref<Image> sprite; // the tinted frame of the cell

    void Init(TargetAreaType areaType);

    COMPONENT(EditorTargetArea, Component);
};

// One kind's marks. A mark that arrives after the list was drawn again is dropped, and one that arrives takes the
// list's visibility, so that a kind whose row is hidden never shows a late mark.
struct EditorTargetAreaList {
    std::vector<Ref<Node>> marks;
    bool shown = false;
    int drawing = 0; // counts the redraws
};

namespace EditorTargetAreaU {

inline constexpr char kTargetAreaPath[] = "Assets/Res/Prefabs/LevelEditor/TargetArea";

using Marks = EditorTargetAreaList LEMgr::*;

// Destroys the kind's marks and puts one on every cell of `areas` that the board has. Nothing without an editor.
void Redraw(const TargetAreaDic& areas, Marks marks);
void SetEnable(Marks marks, bool enable);
// The cell is aimed at, or left alone, as `type` says.
inline void Mark(TargetAreaDic& areas, int cell, TargetAreaType type) { areas[cell] = TargetArea{cell, type}; }

} // namespace EditorTargetAreaU
