// The console panel of the balloon dog's window: level wins and losses played without a level, and the ladder begun
// again.
#pragma once

#include "game/debug/panels/Base_GM.h"

class BalloonDogMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_Success();
    void OnClick_Fail();
    void OnClick_Reset();
    void OnClick_AddLvN();
    void OnClick_AddLv1();
    void OnClick_End();
    std::string InitInput_Lv();
    void OnInputEnd_Lv(const std::string& text);

    // Wins that AddLvN plays in a row.
    int _addLvCount = 0;
    COMPONENT(BalloonDogMainAlert_GM, Base_GM);
};
