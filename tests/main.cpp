// Runs every test in a process of its own, several at once (--jobs N). The game's managers are process-wide,
// so this is what keeps tests apart, and it turns a crash or a hang into one failed test.
//
// --tier unit,server runs only the tests of those tiers. A test's tier is its folder: tests/server and tests/services
// are the server's, tests/scenarios the scenarios', the screens of the gallery the gallery's, and all others unit
// tests. The tests read the project's files by their paths from its root, so the runner starts there wherever it was
// called.
#include "engine/core/Fault.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "services/TestServer.h"
#include "services/WriteLog.h"

#include <gmock/gmock.h>

#include <fnmatch.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ranges>
#include <set>
#include <sstream>
#include <string_view>

// Returns the suites that hold the gallery's screens.
std::set<std::string> RegisterGalleryTests();

namespace {

// The process that began the run: a test run right there, not in a child, stops the cluster itself.
const pid_t runnerId = getpid();

using Clock = std::chrono::steady_clock;

constexpr unsigned kTimeLimitSeconds = 600;
constexpr double kSlowSeconds = 10;
// The longest tests of a run: the move-limit tuner's, which launch and play dozens of whole games in worker processes,
// take minutes on a busy machine, as do a returning player's kills through each ended period, the season of honest
// play on the server and the turned clocks' sample; the kill runs and the card draws half a minute, Back through each
// reward's road (a hundred games) a minute, and the content checks that read all the game's sources and the hundreds
// of processes that pack their first archives at once ten seconds or so each, where most tests take a second or two.
// They start first, so that the others run beside them instead of the run waiting for them at its end.
constexpr const char* kStartFirst =
    "Tune.*:Kills.*:*/ContentChecks.*:CardShippedPacks.*:Zip.ThreadsThatPack*:*/BackThroughRewards.*:"
    "*/AKillAsAnEndedPeriod.*:Season.*:*/TurnedClockSweepSample.*";

// The walk of the game's writes reads what the whole run's tests of the game wrote: it starts once every other test
// has ended.
constexpr const char* kRunLast = "RuleWalk.EveryFieldTheGameWritesIsDeclared";

// Each test gets a temporary folder of its own as its TMPDIR, so that every folder it or its workers make lands in it,
// and the runner removes it once the test has ended, however it ended: by _exit, by a signal or at its time limit.
struct RunningTest {
    std::string name;
    FILE* output = nullptr;
    Clock::time_point started;
    std::string folder;
};

// A test that expects faults collects them with Faults::Take(); any left over fail it.
class FaultCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& fault : Faults::Take()) ADD_FAILURE() << "Unexpected fault: " << fault;
    }
};

bool MatchesAny(const std::string& name, const std::string& patterns) {
    std::istringstream stream(patterns);
    for (std::string pattern; std::getline(stream, pattern, ':');) {
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    }
    return false;
}

bool PassesFilter(const std::string& name) {
    const std::string filter = GTEST_FLAG_GET(filter);
    const size_t dash = filter.find('-');
    if (dash == std::string::npos) return MatchesAny(name, filter);
    return (dash == 0 || MatchesAny(name, filter.substr(0, dash))) && !MatchesAny(name, filter.substr(dash + 1));
}

constexpr std::string_view kTiers[] = {"unit", "server", "scenario", "gallery"};

std::string_view TierOf(const testing::TestInfo& test, const std::set<std::string>& gallerySuites) {
    if (gallerySuites.contains(test.test_suite_name())) return "gallery";
    const std::string_view file = test.file();
    if (file.starts_with("tests/server/") || file.starts_with("tests/services/")) return "server";
    if (file.starts_with("tests/scenarios/")) return "scenario";
    return "unit";
}

// Every test when no tier is asked for.
std::vector<std::string> SelectedTests(const std::set<std::string_view>& tiers,
                                       const std::set<std::string>& gallerySuites) {
    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (!tiers.empty() && !tiers.contains(TierOf(test, gallerySuites))) continue;
            std::string name = std::string(suite.name()) + "." + test.name();
            if (PassesFilter(name)) names.push_back(std::move(name));
        }
    }
    return names;
}

// The nearest folder above the runner that holds the project: the build puts it in build/<preset>/.
std::filesystem::path ProjectRoot() {
    for (std::filesystem::path folder = Os::ExecutableFolder(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "tools/postgres") && std::filesystem::exists(folder / "tests/main.cpp"))
            return folder;
        if (folder == folder.root_path()) break;
    }
    return {};
}

struct Options {
    size_t jobs = 2;
    std::set<std::string_view> tiers;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i], value = argv[i + 1];
        if (option == "--jobs") {
            options.jobs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--tier") {
            for (const auto part : std::views::split(value, ',')) {
                const std::string_view tier(part.begin(), part.end());
                const auto known = std::ranges::find(kTiers, tier);
                if (known == std::end(kTiers)) {
                    std::fprintf(stderr, "unknown tier '%.*s': unit, server, scenario or gallery\n", int(tier.size()),
                                 tier.data());
                    std::exit(2);
                }
                options.tiers.insert(*known);
            }
        } else {
            std::fprintf(stderr, "unknown option %s: --jobs N, --tier unit,server,scenario,gallery\n", argv[i]);
            std::exit(2);
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "%s needs a value\n", argv[argc - 1]);
        std::exit(2);
    }
    return options;
}

// The temporary folder of the tests run right here, in the runner's own process, when it has one.
std::string hereFolder;

// Leaves without running static destructors, as the game itself does.
[[noreturn]] void RunHereAndExit() {
    testing::UnitTest::GetInstance()->listeners().Append(new FaultCheck);
    Faults::EnableStackTraces();
    const int status = RUN_ALL_TESTS();
    Os::RemoveTemporaryDataFolder();
    std::error_code ignored;
    if (!hereFolder.empty()) std::filesystem::remove_all(hereFolder, ignored);
    if (getpid() == runnerId) TestServer::StopCluster();
    std::fflush(nullptr);
    _exit(status);
}

pid_t Launch(const RunningTest& test) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    setenv("TMPDIR", test.folder.c_str(), 1);
    dup2(fileno(test.output), STDOUT_FILENO);
    dup2(fileno(test.output), STDERR_FILENO);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    alarm(kTimeLimitSeconds);
    GTEST_FLAG_SET(filter, test.name);
    GTEST_FLAG_SET(brief, true);
    RunHereAndExit();
}

bool Report(const RunningTest& test, int status) {
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double seconds = std::chrono::duration<double>(Clock::now() - test.started).count();
    if (!passed) {
        std::printf("---- FAILED %s%s\n", test.name.c_str(), WIFSIGNALED(status) ? " (killed by a signal)" : "");
        std::rewind(test.output);
        for (int c; (c = std::fgetc(test.output)) != EOF;) std::putchar(c);
    } else if (seconds > kSlowSeconds) {
        std::printf("slow: %s took %.0f s\n", test.name.c_str(), seconds);
    }
    std::fclose(test.output);
    std::error_code ignored;
    std::filesystem::remove_all(test.folder, ignored);
    return passed;
}

int RunApart(const std::vector<std::string>& names, size_t jobs) {
    std::map<pid_t, RunningTest> running;
    size_t launched = 0;
    size_t failed = 0;
    while (launched < names.size() || !running.empty()) {
        const bool waitsForTheRest =
            launched < names.size() && MatchesAny(names[launched], kRunLast) && !running.empty();
        if (launched < names.size() && running.size() < jobs && !waitsForTheRest) {
            const RunningTest test{names[launched++], std::tmpfile(), Clock::now(), Files::CreateTemporaryFolder()};
            running[Launch(test)] = test;
            continue;
        }
        int status = 0;
        const auto finished = running.extract(wait(&status));
        if (!Report(finished.mapped(), status)) ++failed;
    }
    std::printf("%zu passed, %zu failed\n", names.size() - failed, failed);
    return failed == 0 && !names.empty() ? 0 : 1;
}

}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const Options options = ReadOptions(argc, argv);
    const std::filesystem::path root = ProjectRoot();
    if (root.empty()) {
        std::fprintf(stderr, "larkbloom-tests: no project folder above %s\n", Os::ExecutableFolder().c_str());
        return 2;
    }
    std::filesystem::current_path(root);
    const std::set<std::string> gallerySuites = RegisterGalleryTests();
    std::vector<std::string> names = SelectedTests(options.tiers, gallerySuites);
    if (GTEST_FLAG_GET(list_tests) && !options.tiers.empty()) {
        for (const std::string& name : names) std::printf("%s\n", name.c_str());
        // As every other road out: no static destructors, so the sanitizer's leak check has nothing to say.
        std::fflush(nullptr);
        _exit(0);
    }
    // The server tests of this run share one PostgreSQL cluster, stopped at the end.
    if (!std::getenv("LARKBLOOM_TEST_POSTGRES")) TestServer::UseNewClusterFolder();
    // A run of every test collects the game's writes as it goes, for the walk at its end.
    // Made by mkstemps, as the cluster's folder: a file named after the process could be one another run left.
    std::string runLog = "/tmp/larkbloom-writes-XXXXXX.jsonl";
    const bool isWholeRun = GTEST_FLAG_GET(filter) == "*" && !std::getenv(WriteLog::kVariable);
    if (isWholeRun) {
        const int made = mkstemps(runLog.data(), 6);
        if (made < 0) {
            std::fprintf(stderr, "larkbloom-tests: cannot make %s\n", runLog.c_str());
            TestServer::StopCluster();
            return 2;
        }
        close(made);
        setenv(WriteLog::kVariable, runLog.c_str(), 1);
    }
    WriteLog::StartIfAsked();
    std::ranges::stable_partition(names, [](const std::string& name) { return MatchesAny(name, kStartFirst); });
    std::ranges::stable_partition(names, [](const std::string& name) { return !MatchesAny(name, kRunLast); });
    // One test alone runs right here, where a debugger can follow it.
    if (names.size() == 1) GTEST_FLAG_SET(filter, names.front());
    if (names.size() == 1 || GTEST_FLAG_GET(list_tests)) {
        hereFolder = Files::CreateTemporaryFolder();
        setenv("TMPDIR", hereFolder.c_str(), 1);
        RunHereAndExit();
    }
    const int status = RunApart(names, options.jobs);
    if (isWholeRun) std::remove(runLog.c_str());
    TestServer::StopCluster();
    std::fflush(nullptr);
    _exit(status);
}
