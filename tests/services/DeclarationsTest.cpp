// The declarations of every field the game writes: the game's own writes, collected from its tests against a real
// server and against the embedded default, each field declared; every declared field refused past its bound; and
// docs/SERVER.md listing them as the code has them.
#include "WriteLog.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "services/jobs/Population.h"
#include "services/rules/Declarations.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

// The tests of the game that play against the shared databases: those whose source includes the game's online
// backend, the lab's team and cloud worlds, or the test server.
bool PlaysOnline(const std::string& source) {
    std::ifstream file(source);
    std::stringstream text;
    text << file.rdbuf();
    for (const char* include :
         {"#include \"game/online/", "#include \"lab/teams/", "#include \"services/TestServer.h\"",
          "#include \"../CloudWorld.h\"", "#include \"CloudWorld.h\""}) {
        if (text.str().find(include) != std::string::npos) return true;
    }
    return false;
}

std::string RelativeSource(const char* file) {
    std::string path = file;
    const size_t tests = path.rfind("/tests/");
    return tests == std::string::npos ? path : path.substr(tests + 1);
}

std::vector<std::string> GameTestsOnline() {
    std::vector<std::string> names;
    std::map<std::string, bool> online;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string source = RelativeSource(test.file());
            if (!source.starts_with("tests/game/")) continue;
            if (!online.contains(source)) online[source] = PlaysOnline(source);
            if (online[source]) names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    return names;
}

// The game's writes: from the run's own log where the whole run fills it (its scenarios' too, which play the game
// against its embedded databases level after level), else from running the game's online tests here, three at a
// time.
std::vector<WriteLog::Entry> GameWrites() {
    if (const char* log = std::getenv(WriteLog::kVariable)) {
        std::vector<WriteLog::Entry> entries = WriteLog::Read(log);
        std::erase_if(entries, [](const WriteLog::Entry& entry) { return !WriteLog::IsTheGames(entry.test); });
        if (!entries.empty()) return entries;
    }
    const std::vector<std::string> names = GameTestsOnline();
    EXPECT_GT(names.size(), 100u) << "the game's online tests";
    const std::string log = Files::CreateTemporaryFolder() + "/writes.jsonl";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const pid_t child = fork();
    if (child == 0) {
        setenv(WriteLog::kVariable, log.c_str(), 1);
        const std::string filter = "--gtest_filter=" + Strings::Join(names, ":");
        execl(self.c_str(), self.c_str(), "--jobs", "3", filter.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game's online tests pass";
    std::vector<WriteLog::Entry> entries = WriteLog::Read(log);
    std::erase_if(entries, [](const WriteLog::Entry& entry) { return !WriteLog::IsTheGames(entry.test); });
    return entries;
}

}

// Every field that the game writes, in any of its tests against the shared databases, has a declaration; and none
// of its writes is refused for a field's kind or bound, which would be a bound tighter than what the game reaches,
// nor for a figure that climbs faster than levels are won. The scenarios play level after level, and also drive the
// databases themselves (a held answer's write to a place no game writes): of theirs, the figures are walked.
TEST(RuleWalk, EveryFieldTheGameWritesIsDeclared) {
    const std::vector<WriteLog::Entry> entries = GameWrites();
    ASSERT_GT(entries.size(), 100u) << "the game's writes";
    std::set<std::string> undeclared;
    std::set<std::string> declared;
    std::set<std::string> tooTight;
    // A bound of a field's kind, and one of a figure by what earned it: an honest game never meets either.
    const auto refusedFor = [](std::string_view refusal, std::initializer_list<const char*> bounds) {
        return std::ranges::any_of(bounds, [&](const char* bound) { return refusal.find(bound) != refusal.npos; });
    };
    const auto isKindBound = [&](std::string_view refusal) {
        return refusedFor(refusal,
                          {"past its bound", "is a whole number", "no game writes", "holds a control character"});
    };
    const auto isFigureBound = [&](std::string_view refusal) {
        return refusedFor(refusal, {"no faster than levels are won", "a first ladder tier", "since the player's entry",
                                    "from the levels", "while its window runs", "members' levels and keys",
                                    "comes with their leaving", "what this week's held", "helps are the helps",
                                    "figures are what its members scored"});
    };
    for (const WriteLog::Entry& entry : entries) {
        const bool isScenario = entry.test.starts_with("tests/scenarios/");
        // The developers' tools play as no player does (the automatic player wins a level in a second, the debug
        // menu jumps levels): a server refuses their figures, as it should.
        const bool isDevelopersTool = entry.test.starts_with("tests/game/debug/");
        // And one file plays a save that holds a figure no level won, to show what the game does when it is refused.
        const bool isRefusedOnPurpose = entry.test.ends_with("tests/game/online/RefusedFiguresTest.cpp");
        const char database = entry.write.isDocument ? 'd' : 'r';
        for (const Rules::ChangedField& field :
             Rules::ChangedFields(database, entry.write.path, entry.write.before, entry.write.after)) {
            if (field.after.IsNull()) continue;
            Rules::Judging judging{Rules::CurrentLimits()};
            const Rules::Declaration* declaration = Rules::DeclarationOf(database, field.path, judging);
            if (!declaration && !isScenario)
                undeclared.insert(Format("{0} {1} (in {2})", entry.write.isDocument ? "document" : "node",
                                         Strings::Join(field.path, "/"), entry.test));
            else if (declaration)
                declared.insert(declaration->path);
        }
        if ((isFigureBound(entry.write.refusal) && !isDevelopersTool && !isRefusedOnPurpose) ||
            (!isScenario && isKindBound(entry.write.refusal)))
            tooTight.insert(entry.write.refusal + " (in " + entry.test + ")");
    }
    const auto lines = [](const std::set<std::string>& each) {
        return Strings::Join(std::vector<std::string>(each.begin(), each.end()), "\n");
    };
    EXPECT_TRUE(undeclared.empty()) << "written with no declaration:\n" << lines(undeclared);
    EXPECT_TRUE(tooTight.empty()) << "the game's own writes refused by a declaration:\n" << lines(tooTight);
    std::printf("%zu writes of the game, %zu declarations met\n", entries.size(), declared.size());
}

// docs/SERVER.md lists the declarations as the code has them.
TEST(RuleWalk, TheServersDocsListEveryDeclaration) {
    const std::string docs = Files::Read("docs/SERVER.md").value_or("");
    const size_t start = docs.find("| database | field |");
    ASSERT_NE(start, std::string::npos) << "the table of declarations in docs/SERVER.md";
    const size_t end = docs.find("\n\n", start);
    EXPECT_EQ(docs.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start),
              Rules::DeclarationsTable())
        << "docs/SERVER.md's table of declarations, as the code has them";
}

namespace {

// A place of each declaration, its keys filled in: the player "mem", team 7, a cup of today.
std::string PlaceOf(const Rules::Declaration& declaration) {
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_time<milliseconds>(milliseconds(WallClock::NowMs())));
    const year_month_day date(today);
    const int day = int((today - sys_days(date.year() / January / 1)).count()) + 1;
    const std::map<std::string, std::string> keys = {{"account", "mem"},
                                                     {"team", "7"},
                                                     {"issue", std::to_string(int(date.year()) * 1000 + day)},
                                                     {"field", "kLevel"}};
    std::string place;
    for (const std::string& segment : Strings::Words(declaration.path, "/")) {
        const size_t open = segment.find('{');
        std::string key = segment;
        if (open != std::string::npos) {
            const std::string name = segment.substr(open + 1, segment.size() - open - 2);
            key = segment.substr(0, open) + (keys.contains(name) ? keys.at(name) : std::string("1"));
        }
        place += (place.empty() ? "" : "/") + key;
    }
    return place;
}

// A joined text as the game writes it, each number at the least of its bound, with `part` set to `value`.
std::string JoinedWith(const Rules::Layout& layout, const Rules::Judging& judging, size_t part,
                       const std::string& value) {
    std::vector<std::string> parts;
    for (size_t at = 0; at < layout.parts.size(); ++at) {
        const Rules::Part& each = layout.parts[at];
        parts.push_back(at == part        ? value
                        : each.isTeamName ? "Larks"
                                          : std::to_string(std::max<int64_t>(0, each.bound.of(judging).least)));
    }
    std::string text = Strings::Join(parts, "_");
    if (layout.name == Rules::Layout::Name::After) text += "_Ann_B";
    if (layout.name == Rules::Layout::Name::Before) text = "Ann_B_" + text;
    if (layout.endsWithAccount) text += "|mem";
    return text;
}

}

// Each declared field, written as the game writes it, passes its declaration; and past its bound, or of another kind,
// it is refused: a declaration that bounds nothing fails here.
TEST(RuleWalk, EveryDeclaredFieldIsRefusedPastItsBound) {
    const RuleSession session{.account = "mem"};
    const ValueMap team = Json::Parse(R"({"members":{"lead":"1_1_1_40_3_0_Ann","mem":"0_1_1_25_1_0_Cy"}})")->AsMap();
    const auto judged = [&](const Rules::Declaration& declaration, const Value& value) -> std::string {
        try {
            Rules::CheckDeclared(session, declaration.database, DbPath(PlaceOf(declaration)), Value(), value, &team);
            return "";
        } catch (const RuleRefusal& refusal) {
            return refusal.what();
        }
    };
    for (const Rules::Declaration& declaration : Rules::Declarations()) {
        SCOPED_TRACE(declaration.path);
        if (declaration.writers == Rules::kServer) {
            EXPECT_THAT(judged(declaration, Value(ValueMap{{"x", 1}})), testing::HasSubstr("the server's"));
            continue;
        }
        if (declaration.kind == Rules::Kind::Any) continue;
        Rules::Judging judging{Rules::CurrentLimits(), WallClock::NowMs() / 1000, nullptr, &team, {}};
        Rules::DeclarationOf(declaration.database, Strings::Words(PlaceOf(declaration), "/"), judging);
        const Rules::Range range = declaration.bound.of(judging);
        std::vector<Value> past;
        switch (declaration.kind) {
        case Rules::Kind::Whole:
            EXPECT_EQ(judged(declaration, Value(std::max<int64_t>(range.least, 0))), "");
            past = {Value(range.most + 1), Value(range.least - 1), Value(std::to_string(range.least)), Value(0.5)};
            break;
        case Rules::Kind::Digits:
            EXPECT_EQ(judged(declaration, Value(std::to_string(std::max<int64_t>(range.least, 0)))), "");
            past = {Value(std::to_string(range.most + 1)), Value(std::to_string(range.least) + ".0"),
                    Value(std::string(20, '1')), Value(range.least)};
            break;
        case Rules::Kind::Text:
            EXPECT_EQ(judged(declaration, Value("Ann")), "");
            past = {Value(std::string(size_t(range.most + 1), 'a')), Value(1)};
            break;
        case Rules::Kind::Ids:
            EXPECT_EQ(judged(declaration, Value("7_8")), "");
            past = {Value(Strings::Join(std::vector<std::string>(size_t(range.most + 1), "7"), "_")), Value("7_x"),
                    Value(7)};
            break;
        case Rules::Kind::Joined: {
            const Rules::Layout& layout = declaration.layout;
            EXPECT_EQ(judged(declaration, Value(JoinedWith(layout, judging, layout.parts.size(), ""))), "");
            for (size_t part = 0; part < layout.parts.size(); ++part) {
                const Rules::Part& each = layout.parts[part];
                if (each.isTeamName) {
                    past.emplace_back(JoinedWith(layout, judging, part, "La rks"));
                    continue;
                }
                const Rules::Range bound = each.bound.of(judging);
                past.emplace_back(JoinedWith(layout, judging, part, std::to_string(bound.most + 1)));
                // A fraction, or for a part of "."-joined numbers one number more than it holds.
                past.emplace_back(JoinedWith(
                    layout, judging, part,
                    each.wholes == 1 ? std::to_string(bound.least) + ".0"
                                     : Strings::Join(std::vector<std::string>(size_t(each.wholes + 1), "1"), ".")));
                past.emplace_back(JoinedWith(layout, judging, part, std::string(20, '1')));
            }
            past.emplace_back(1);
            break;
        }
        case Rules::Kind::Any: break;
        }
        for (const Value& value : past)
            EXPECT_THAT(judged(declaration, value), testing::HasSubstr("refused")) << ToText(value);
    }
}

// The shipped content gives the rules the live events' times and the cards a player may give: the team battle and
// tournament every week from a date and hour, the treasure and the cups from weekday to weekday, and every card of
// the album but the special ones.
TEST(RuleContent, TheShippedContentGivesTheEventsTimesAndTheCardsToGive) {
    Rules::Limits limits;
    LoadContentLimits(limits);
    constexpr int64_t kHour = 3'600;
    constexpr int64_t kDay = 24 * kHour;
    const auto times = [&](int event) {
        const auto found = limits.events.find(event);
        return found == limits.events.end()
                   ? std::string("none")
                   : Format("{0} {1} {2}", found->second.firstStart, found->second.period, found->second.length);
    };
    EXPECT_EQ(times(Rules::kTeamBattleEvent), Format("1767254400 {0} {1}", 7 * kDay, 72 * kHour));
    EXPECT_EQ(times(Rules::kTeamTournamentEvent), Format("1767513600 {0} {1}", 7 * kDay, 24 * kHour));
    // The weekday windows from a Monday's 08:00 UTC, when the game's days turn.
    EXPECT_EQ(times(Rules::kTeamTreasureEvent), Format("{0} {1} {2}", 1767571200 + 8 * kHour, 7 * kDay, 3 * kDay));
    EXPECT_EQ(times(Rules::kLevelCupEvent), Format("{0} {1} {2}", 1767571200 + 8 * kHour, 7 * kDay, 2 * kDay));
    EXPECT_EQ(times(Rules::kHamburgerCupEvent),
              Format("{0} {1} {2}", 1767571200 + 3 * kDay + 8 * kHour, 7 * kDay, 4 * kDay));
    EXPECT_TRUE(limits.cards.contains(10011));
    EXPECT_FALSE(limits.cards.contains(10059)) << "a special card is never given";
    EXPECT_FALSE(limits.cards.contains(99));
    EXPECT_TRUE(limits.tournament.IsKnown());
}

// A time the game writes by the device's clock may run ahead of the server's by a day at most: a device set a few
// hours fast still sends its chat, its cup rows and its activity; two days ahead is refused.
TEST(RuleWalk, ADevicesTimesRunUpToADayAhead) {
    const RuleSession session{.account = "mem"};
    const ValueMap team = Json::Parse(R"({"members":{"lead":"1_1_1_40_3_0_Ann","mem":"0_1_1_25_1_0_Cy"}})")->AsMap();
    const int64_t now = WallClock::NowMs() / 1000;
    const auto judged = [&](char database, const std::string& path, const Value& value) -> std::string {
        try {
            Rules::CheckDeclared(session, database, DbPath(path), Value(), value, &team);
            return "";
        } catch (const RuleRefusal& refusal) {
            return refusal.what();
        }
    };
    const std::string issue = PlaceOf(*std::ranges::find_if(Rules::Declarations(), [](const auto& each) {
                                  return each.path == "CupRank/{issue}/{band}/{group}/{position}/lastCupTime";
                              })).substr(std::string("CupRank/").size(), 7);
    struct Case {
        char database;
        std::string path;
        std::function<Value(int64_t)> at; // the value written at a time, in seconds since 1970
    };
    const std::vector<Case> cases = {
        {'r', "TeamData/7/Msg/1/L", [](int64_t t) { return Value(std::to_string(t - 1'748'000'000)); }},
        {'r', "TeamData/7/CardRequest/mem/L", [](int64_t t) { return Value(t - 1'748'000'000); }},
        {'r', "CupRank/" + issue + "/1/1/1/lastCupTime", [](int64_t t) { return Value(t * 1000); }},
        {'d', "TeamData/Team/0/7/memberDatas/mem",
         [](int64_t t) { return Value(std::to_string(t - 1'748'000'000) + "_0_0"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(judged(each.database, each.path, each.at(now + 3 * 3'600)), "");
        EXPECT_THAT(judged(each.database, each.path, each.at(now + 2 * 86'400)), testing::HasSubstr("past its bound"));
    }
}
