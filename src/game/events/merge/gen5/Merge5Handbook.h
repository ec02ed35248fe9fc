// The digging board's handbook: one area a chain (finds, red gems, blue gems, boxes) on the boards' shared handbook
// window; a found cell's coins pop out over the whole book.
#pragma once

#include "game/events/merge/MergeHandbookWindow.h"

class Merge5HandBookAlert final : public MergeHandBookAlert {
public:
    const MergeHandbookBook& Book() const override;

private:
    COMPONENT(Merge5HandBookAlert, MergeHandBookAlert);
};
