/*
 * Two debug panels, one for each cup, that share their layout but no state. A table ties button
 * names to member functions and the number field to _editLv. Both add buttons go through
 * Cup_AddMyCup, which checks the cup before its helper changes the count.
 */
#include "game/events/level_cup/LevelCupAlert_GM.h"

#include "game/events/level_cup/LevelCupHelper.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(LevelCupAlert_GM);
FIELDS(LevelHamburgerCupAlert_GM);
GM_PANEL(LevelCupAlert_GM, "LevelCupAlert_GM");
GM_PANEL(LevelHamburgerCupAlert_GM, "LevelHamburgerCupAlert_GM");

const GMHandlers& LevelCupAlert_GM::Table() {
    using P = LevelCupAlert_GM;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. It holds member pointers, not a panel, so one table can serve any instance.
    static const GMHandlers table = GMTable<P>("奖杯赛")
                                        .Button("AddLv100", &P::OnClick_AddLv100, "奖杯+100")
                                        .Button("AddLvN", &P::OnClick_AddLvN, "奖杯+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置")
                                        .Number("Lv", &P::_editLv, "奖杯", GMTakes::WhenDone);
    return table;
}

void LevelCupAlert_GM::Cup_AddMyCup(int cup) {
    const ActivityData& data = PlayerData::GetActivityData();
    // A start value of 0 means the player has not joined; then, as with a closed cup, the press
    // does nothing and shows no message.
    if (!data.IsActivityClosed(ActivityType::LevelCup) && data.LevelCupStart > 0) LevelCupHelper::AddMyCup(cup);
}

void LevelCupAlert_GM::OnClick_AddLv100() { Cup_AddMyCup(100); }
// _editLv starts at 0, so a press before a number is entered passes 0.
void LevelCupAlert_GM::OnClick_AddLvN() { Cup_AddMyCup(_editLv); }
void LevelCupAlert_GM::OnClick_Reset() {}

const GMHandlers& LevelHamburgerCupAlert_GM::Table() {
    using P = LevelHamburgerCupAlert_GM;
    static const GMHandlers table = GMTable<P>("汉堡奖杯赛")
                                        .Button("AddLv100", &P::OnClick_AddLv100, "奖杯+100")
                                        .Button("AddLvN", &P::OnClick_AddLvN, "奖杯+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置")
                                        .Number("Lv", &P::_editLv, "奖杯", GMTakes::WhenDone);
    return table;
}

void LevelHamburgerCupAlert_GM::Cup_AddMyCup(int cup) {
    const ActivityData& data = PlayerData::GetActivityData();
    // Tests this cup's own type and start value, so having joined the level cup does not count
    // here.
    if (!data.IsActivityClosed(ActivityType::LevelCup2) && data.LevelHamburgerCupStart > 0)
        LevelHamburgerCupHelper::AddMyCup(cup);
}

void LevelHamburgerCupAlert_GM::OnClick_AddLv100() { Cup_AddMyCup(100); }
void LevelHamburgerCupAlert_GM::OnClick_AddLvN() { Cup_AddMyCup(_editLv); }
void LevelHamburgerCupAlert_GM::OnClick_Reset() {}
