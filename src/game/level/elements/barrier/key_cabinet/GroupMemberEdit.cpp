// The frame of a group of key cabinets or magic lamps on the editor's board.
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/key_cabinet/GroupMember.h"

// Sets the cell and group directly from the caller's arguments, without JoinGroup.
void GroupMember::RefreshFrame_Edit(int tileIndex, int group, const std::vector<int>& cells) {
    elementIndex = tileIndex;
    groupIdx = group;
    const BarrierElementType kind = barrierType;
    Refresh(SpliceNeighbors::Of(tileIndex, [&](int cell) {
        const ElementConfig* config = EditedLevel().GetElementConfig(cell);
        // The neighbour must be in this group's own list, so two groups of one kind standing side
        // by side keep separate frames.
        return config && config->barrierType == kind && Lists::Contains(cells, cell);
    }));
    if (spriteRenderer) spriteRenderer->node->SetActive(false);
}
