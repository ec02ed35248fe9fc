/*
 * Appends one JSON line for each database write to the file that an environment variable names,
 * and reads such a file back into entries. StartIfAsked hooks the writes that the rules judge and
 * NoteUnjudged takes the others; both go through Append, which keeps only what is written while
 * one of the game's own tests runs. Append prints the same one-letter keys that Read looks up, so
 * the two change together.
 */
#include "WriteLog.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace WriteLog {

namespace {

void Append(const Entry& entry) {
    const char* file = std::getenv(kVariable);
    if (!file) return;
    // The game's own tests alone, its scenarios too: the rules' and the server's tests forge what no game writes, and
    // their loads write far too much to collect.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Between tests there is no current test, so a write made then is dropped as well.
    if (!test || !IsTheGames(test->file())) return;
    const std::string line = Json::Print(ValueMap{{"t", std::string(test->file())},
                                                  {"d", entry.write.isDocument},
                                                  {"p", entry.write.path.Text()},
                                                  {"b", entry.write.before},
                                                  {"a", entry.write.after},
                                                  {"r", entry.write.refusal},
                                                  {"j", entry.isJudged}}) +
                             "\n";
    // One write of the whole line, which the system keeps whole among the test processes appending beside it.
    const int out = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // A log that cannot be opened loses the entry, but does not fail the test that made the write.
    if (out < 0) return;
    [[maybe_unused]] const ssize_t written = write(out, line.data(), line.size());
    close(out);
}

}

// The folder may stand anywhere in the path, so absolute and relative source names both match.
bool IsTheGames(std::string_view test) {
    return test.find("tests/game/") != std::string_view::npos ||
           test.find("tests/scenarios/") != std::string_view::npos;
}

void StartIfAsked() {
    if (!IsCollecting()) return;
    Rules::WatchJudgedWrites([](const Rules::JudgedWrite& write) { Append({write, true}); });
}

bool IsCollecting() { return std::getenv(kVariable) != nullptr; }

void NoteUnjudged(bool isDocument, const DbPath& path, const Value& before, const Value& after) {
    Append({{isDocument, path, before, after, ""}, false});
}

// A file that cannot be read gives no entries, and a line that is no JSON map is passed over. A
// flag or text of the wrong type falls back to false or to empty text.
std::vector<Entry> Read(const std::string& file) {
    std::vector<Entry> entries;
    const std::optional<std::string> text = Files::Read(file);
    if (!text) return entries;
    for (const std::string& line : Strings::Split(*text, '\n')) {
        const std::optional<Value> parsed = Json::Parse(line);
        if (!parsed || !parsed->IsMap()) continue;
        const Value& each = *parsed;
        entries.push_back({{each.Member("d").IsBool() && each.Member("d").AsBool(),
                            DbPath(each.Member("p").IsText() ? each.Member("p").AsText() : ""), each.Member("b"),
                            each.Member("a"), each.Member("r").IsText() ? each.Member("r").AsText() : ""},
                           each.Member("j").IsBool() && each.Member("j").AsBool(),
                           each.Member("t").IsText() ? each.Member("t").AsText() : ""});
    }
    return entries;
}

}
