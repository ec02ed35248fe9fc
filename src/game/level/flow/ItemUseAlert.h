// The dark overlay over the board while an in-level booster picks its cell.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class LevelBoosterButton;
class ResQueue;

class ItemUseAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/ItemUse/ItemUseAlert";

    static void PreLoad(ResQueue& queue);
    void SetData(Ref<LevelBoosterButton> button);

    COMPONENT(ItemUseAlert, BaseAlert);
};
