/*
 * Starts two servers in this process on one shared PostgreSQL database and plays a season of games
 * against both. Declare binds the command line straight to the plan's fields and the database
 * string, and Run fills in the rest of the plan. It then hands the servers and their addresses to
 * Season::Play, prints the figures and stops the servers. The verb's result is the figures' own
 * test of an honest season.
 */
#include "lab/Verb.h"
#include "lab/season/Season.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "server/wire/Server.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class SeasonVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--database", database, "The PostgreSQL connection string that both servers share")
            ->required();
        command.add_option("--games", plan.games, "The players, each of the kinds in turn")->capture_default_str();
        command.add_option("--days", plan.days, "The days of the season, each a sitting of most players")
            ->capture_default_str();
        command.add_option("--every", plan.every, "The days between two sittings of a player (the fast one's: 1)")
            ->capture_default_str();
        command.add_option("--fast-levels", plan.fastLevels, "The levels a fast player wins a sitting, one every 15 s")
            ->capture_default_str();
        command.add_option("--pace", plan.pace, "The world's seconds to one of the wall's")->capture_default_str();
        command.add_option("--veterans", plan.veterans, "The last games, past every level, play the level pass")
            ->capture_default_str();
        command.add_flag("--cards", plan.cards, "The team players ask for cards of the album and give a mate's");
        command.add_flag("--verbose", plan.verbose, "A line for every sitting");
    }

    bool Run() override {
        // A Monday morning, unless --now names another.
        plan.start = options.now.value_or(DateTime(2027, 3, 8, 9).Stamp());
        plan.jobs = jobs;
        // A folder given on the command line is used as it is; without one the games' data goes to
        // a season folder under a temporary one.
        plan.folder = options.dataFolder.empty() ? Files::CreateTemporaryFolder() + "/season" : options.dataFolder;
        ServerSettings settings;
        settings.database = database;
        // Port 0 lets the system pick a free port, so both servers can start from the same
        // settings; Start() returns the port that goes into each address.
        settings.port = 0;
        settings.workers = 8;
        // Every game of the season comes from this machine's one address.
        settings.newAccountsPerMinute = 0;
        Server one(settings, RuleChecks);
        Server two(settings, RuleChecks);
        const std::string oneAddress = Format("ws://127.0.0.1:{0}", one.Start());
        const std::string twoAddress = Format("ws://127.0.0.1:{0}", two.Start());
        const Season::Figures figures = Season::Play(plan, {&one, oneAddress, &two, twoAddress});
        std::printf("%s", figures.Text().c_str());
        one.Stop();
        two.Stop();
        // IsHonest also asks for at least one forged write, so a season in which none was sent
        // fails too.
        return figures.IsHonest();
    }

    std::string database;
    Season::Plan plan;
};

}

LAB_VERB(SeasonVerb, "season",
         "Plays a season of honest play through two servers on one database, the servers' clock moved day by day, and "
         "counts what the servers refused, what their boards hold of each game and the forgers refused beside it");
