// The Halloween farm's top level: a window of its own, which on closing hands the board to its guide.
#pragma once

#include "game/events/merge/MergeUnlockMaxAlert.h"

class Merge3UnlockMaxAlert final : public MergeUnlockMaxAlert {
public:
    static constexpr char kKey[] = "Prefabs_remote/UI/Merge3_Halloween/Merge3UnlockMaxAlert";

private:
    COMPONENT(Merge3UnlockMaxAlert, MergeUnlockMaxAlert);
};
