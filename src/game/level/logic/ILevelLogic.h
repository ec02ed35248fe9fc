// The running board, as the rest of the game sees it.
#pragma once

#include "engine/core/Ref.h"

class ILevelLogic {
public:
    virtual ~ILevelLogic() = default;
    static Ref<ILevelLogic> Instance();

    virtual bool isOpenSetting() = 0;
    bool isMapReady = false;
    bool isbigChessBoardReady = false; // it has slid in
};
