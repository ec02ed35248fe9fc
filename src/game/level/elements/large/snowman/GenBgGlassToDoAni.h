// Glass that spreads over a patch of cells: from a broken snowman, or where a snow cannon's ball lands. The pieces it
// draws are only for show; when it goes, the board lays real glass on its cells.
#pragma once

#include "engine/scene/Component.h"

class Animator;
class SpliceNeighbors;

class GenBgGlassToDoAni final : public Component {
public:
    // The cells of the square round `tileIndex` that can take glass; none outside a running level.
    void SetScope(int tileIndex, int rowScope, int colScope);
    // The snowman's form.
    void Show() { StartRoutine(ShowRoutine()); }
    // The snow cannon's form: the patch pops up after `delayTime`.
    void ShowSnowCannonGlassAnim(float delayTime);

    const std::vector<int>& GlassIndexList() const { return glassIndexList; }
    bool CheckGlassOnTileIndex(int tileIndex) const;

    bool addGlassCollectTarget = true;
    bool skipStartWait = false;

protected:
    void OnDestroy() override;

private:
    Routine ShowRoutine();
    void InitView();
    SpliceNeighbors GetAroundHasGlass(int tileIndex) const;

    Ref<Node> root;
    Ref<Animator> animator;
    std::vector<int> glassIndexList;

    COMPONENT(GenBgGlassToDoAni, Component);
};
