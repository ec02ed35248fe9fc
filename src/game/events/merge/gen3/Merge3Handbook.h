// The farm's handbook: one area a chain (wheat, wool, food, boxes, seeds) on the boards' shared handbook window.
#pragma once

#include "game/events/merge/MergeHandbookWindow.h"

using Merge3HandbookCell = MergeHandbookCell;
using Merge3HandbookArea = MergeHandbookArea;

class Merge3HandBookAlert final : public MergeHandBookAlert {
public:
    const MergeHandbookBook& Book() const override;

private:
    COMPONENT(Merge3HandBookAlert, MergeHandBookAlert);
};
