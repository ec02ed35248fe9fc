// A save that holds a figure no level the server saw won, against a server that judges by the rules: what the game
// does when the server refuses a figure of its own. (The walk of the game's writes leaves this file out: it plays
// such a save on purpose.)
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/os/Os.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "server/Handler.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"

#include <gtest/gtest.h>

#include <optional>

// A team event's score that the server refuses stays in the player's save, keeps nothing else of their entry off the
// team's document, and goes again with the next write, which takes it once levels won it.
TEST(RefusedFigures, AScoreTheServerRefusesStaysInTheSaveAndGoesAgainWithTheNextWrite) {
    TestServer::Started started = TestServer::Start({}, RuleChecks);
    Services::UseServer(started.address);
    {
        Driver driver;
        TeamWorld::LaunchAt(driver, 60, 0);
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("Terns", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver.WaitUntil("the team", [&] { return made.has_value(); });
        ASSERT_TRUE(*made);
        const int team = PlayerData::GetTeamData().TeamId;
        TeamWorld::RunEventAsOpened(ActivityType::TeamTreasure);
        const std::string own = PlayerData::GetAccountId_DB();
        const auto stored = [&](std::string_view field) -> std::string {
            std::optional<Result<Document>> read;
            Services::Get().documents->Get(DbPath("/TeamData/Team/0/" + std::to_string(team)),
                                           Unowned([&read](const Result<Document>& got) { read = got; }));
            driver.WaitUntil("the team's document", [&] { return read.has_value(); });
            const Value* map = read->Ok() ? read->value.fields.Find(field) : nullptr;
            const Value* entry = map && map->IsMap() ? map->AsMap().Find(own) : nullptr;
            return entry && entry->IsText() ? entry->AsText() : "";
        };
        PlayerTeamData& scores = PlayerData::GetTeamData();
        scores.TreasureScore = 300;
        scores.SaveData();
        PlayerData::GetLevelPassData().KeyCount += 4;
        const int keys = PlayerData::GetLevelPassData().KeyCount;
        TeamHelper::UpdateUserData(true, false);
        driver.WaitUntil("the keys in the team", [&] {
            const std::string entry = stored("members");
            return !entry.empty() && TeamMemberData(own, entry).key == keys;
        });
        EXPECT_LT(TeamMemberActivityData(own, stored("memberDatas")).TreasureScore, 1) << "no level won it";
        EXPECT_EQ(PlayerData::GetTeamData().TreasureScore, 300) << "the save keeps it";
        // Fifty levels of the level pass later, the game's next write sends it again, and it is taken.
        TeamWorld::TellLevelsWon(driver, 50);
        driver.WaitUntil("the treasure in the team",
                         [&] { return TeamMemberActivityData(own, stored("memberDatas")).TreasureScore == 300; });
    }
    Services::UseServer("");
}
