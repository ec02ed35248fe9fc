// What the game writes to the shared databases, collected from its own tests: a run that names a log in
// LARKBLOOM_WRITE_LOG appends to it every write that the rules judge (the embedded default's and a ruled server's),
// and every write that a test's server without rules takes, one line of JSON each.
#pragma once

#include "services/rules/Rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace WriteLog {

inline constexpr const char* kVariable = "LARKBLOOM_WRITE_LOG";

struct Entry {
    Rules::JudgedWrite write;
    // Whether a rule judged it; a server without rules takes what it is sent.
    bool isJudged = true;
    // The source of the test that wrote it.
    std::string test;
};

// Whether the test of that source is one of the game's own: its unit tests and its scenarios.
bool IsTheGames(std::string_view test);

// Starts collecting when the run names a log; called once, before any test.
void StartIfAsked();
bool IsCollecting();
// A write that no rule judged.
void NoteUnjudged(bool isDocument, const DbPath& path, const Value& before, const Value& after);

std::vector<Entry> Read(const std::string& file);

}
