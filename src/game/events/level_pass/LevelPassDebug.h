// The leaderboard's console panel: keys added, the season reset, started afresh from its entrance or put into a
// later stage, and its notice opened.
#pragma once

#include "game/debug/panels/Base_GM.h"

class LevelPassMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_AddLv10() { AddKey(10); }
    void OnClick_AddLvN() { AddKey(_editLv); }
    void OnClick_Reset();
    void OnClick_SetLv1();
    void OnClick_SetLv2() { SetStage(4); }
    void OnClick_SetLv3() { SetStage(5); }
    void OnClick_OpenStartUI();

    int _editLv = 0;

private:
    void AddKey(int keys);
    // Into the stage of that state, with the keys that it needs and one short of them last shown.
    void SetStage(int state);
    COMPONENT(LevelPassMainAlert_GM, Base_GM);
};
