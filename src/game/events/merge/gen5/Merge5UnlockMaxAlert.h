// The digging board's window for the main chain's top item, ready for the board that announces it: the dig opens
// none of its own yet, and has neither a key nor a template for it.
#pragma once

#include "game/events/merge/MergeUnlockMaxAlert.h"

class Merge5UnlockMaxAlert final : public MergeUnlockMaxAlert {
private:
    COMPONENT(Merge5UnlockMaxAlert, MergeUnlockMaxAlert);
};
