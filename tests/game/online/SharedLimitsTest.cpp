// What a player may do how often, as the game lets them and the server holds them to, comes from the one content:
// edit a table and both follow it.
#include "lab/Driver.h"

#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/kinds/ActivityType.h"
#include "game/debug/DebugInterface.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/PlayerData.h"
#include "services/jobs/Population.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

TEST(SharedLimits, TheServerReadsTheCardsADayAndThePassSeasonFromTheTablesTheGameReads) {
    Driver driver;
    driver.OpenStage();
    // Figures no content gives, so that only the content's can pass.
    Rules::Limits limits{.cardsPerDay = -1, .passSeasonSeconds = -1};
    LoadContentLimits(limits);

    const int cards = ParameterCFG::Int(WireNames::kCardsGivenADaySetting);
    EXPECT_GE(cards, 1);
    EXPECT_EQ(limits.cardsPerDay, cards) << "the cards a player may give a day";
    DebugInterface::Instance().ResetSendTimes();
    EXPECT_EQ(PlayerData::GetPlayerCardData().RemainSendCardCount, cards) << "the debug action's fresh day";

    const ActivityListVo* pass = ActivityListCFG::getVo(int(ActivityType::BattlePass));
    ASSERT_TRUE(pass);
    EXPECT_EQ(limits.passSeasonSeconds, int64_t(pass->Duration) * 3'600) << "a season of the pass";
}
