// A picture that grows over a patch of cells to announce what will be laid there. After a moment it calls back with
// the cells and its root, grows that root from nothing while it fades in, and when it has grown tells the board,
// through its key, which cells to fill; then it goes.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class SortingGroup;

class GenCommonAni final : public Component {
public:
    using GenAnimCall = Callback<std::vector<int>&, Ref<Node>>;

    // The cells of the square round `tileIndex` that can take something; nothing outside a running level.
    void SetScope(int tileIndex, int rowScope, int colScope, GenAnimCall call, int sortingOrder, std::string eventKey);
    void Show();

    // ---- Set in the template ----
    Ref<Node> root;
    Ref<SortingGroup> group;
    Ease curve = Ease::OutBack;
    float delayTime = 0.1f;
    float curveTime = 0.5f;

private:
    Routine Grow();

    GenAnimCall genAnimCall;
    std::string eventKey;
    std::vector<int> genIndexList;

    COMPONENT(GenCommonAni, Component);
};
