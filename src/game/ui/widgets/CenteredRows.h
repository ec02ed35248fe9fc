// Centres a row of icons and labels by their real widths, such as a coin and its price. A localised label
// directly under it has it lay out again when its text changes.
#pragma once

#include "engine/scene/Component.h"

class LayoutGridCenter_ImageText : public Component {
public:
    void RefreshAndSetPosition();

    float space = 10;
    std::vector<Ref<Node>> btnItemList;
    bool ignoreInactive = false;

protected:
    void OnEnable() override;
    void OnStart() override { RefreshAndSetPosition(); }
    // Before the item at this place in the row, when something stands to its left.
    virtual float GapBefore(int) const { return space; }

private:
    Routine RefreshNextFrame();

    COMPONENT(LayoutGridCenter_ImageText, Component);
};

// The same with a space of its own for each gap; the last one serves for the rest.
class LayoutGridCenter_Image_SpaceText : public LayoutGridCenter_ImageText {
public:
    std::vector<int> _spaceList;

protected:
    float GapBefore(int index) const override;

    COMPONENT(LayoutGridCenter_Image_SpaceText, LayoutGridCenter_ImageText);
};
