// Leaves that fly out of a cleared clover to the cells round it. When it goes, the board lays real leaves there.
#pragma once

#include "engine/scene/Component.h"

class GenLuckCloverFloorToDoAni final : public Component {
public:
    // The cells of the square round `conterIndex` that can take a leaf; none outside a running level.
    void SetScope(int conterIndex, int rowScope, int colScope);
    void Show() { StartRoutine(Grow()); }
    void InitView();

protected:
    void OnDestroy() override;

private:
    Routine Grow();
    void ReturnLeaves();

    std::vector<int> indexList;
    int centerElementIndex = -1;
    std::vector<Ref<Node>> flying;

    COMPONENT(GenLuckCloverFloorToDoAni, Component);
};
