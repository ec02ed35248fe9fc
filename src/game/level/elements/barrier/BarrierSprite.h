// The base of the obstacles that stand in the element slot of one cell: boxes, statues, generators and groups.
#pragma once

#include "game/level/board/ElementSprite.h"

class BarrierSprite : public ElementSprite {
public:
    BarrierElementType barrierType{};

    BarrierElementType GetBarrierElementType() const override { return barrierType; }
    float RemoveDeleyDropTime() const override { return 17 / 60.0f; }
    void UpdateGameState() override;
    void OnClick() override;

protected:
    void OnPreLoad(int count) override;
    // Flies a goal icon of its kind from where it stands to the goal panel; with no icon to fly, the collection is
    // completed in the panel at once.
    void FlyGoalIconToPanel(int goalIndex);

    COMPONENT(BarrierSprite, ElementSprite);
};
