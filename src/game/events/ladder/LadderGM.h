// The console panel of the leaderboard window's ladder tab: items added as won levels would add them, and the
// ladder begun again.
#pragma once

#include "game/debug/panels/Base_GM.h"

class RankAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_AddCount1();
    void OnClick_AddCount10();
    void OnClick_AddCountN();
    void OnClick_Reset();
    // Only while a week runs.
    static void AddLadderItems(int count);

    int _editLv = 0;
    COMPONENT(RankAlert_GM, Base_GM);
};
