// The run's PostgreSQL cluster belongs to the runner that made its folder: a test that calls the test binary again
// (the runner's own tests do) hands the cluster on to it, and that inner run must leave it standing for the tests
// running beside it.
#include "engine/os/Os.h"
#include "server/store/Postgres.h"
#include "services/TestServer.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

TEST(TestCluster, AnInnerRunOfTheTestsLeavesTheRunsClusterStanding) {
    const std::string database = TestServer::NewDatabase();
    const char* folder = std::getenv("LARKBLOOM_TEST_POSTGRES");
    ASSERT_TRUE(folder);
    // One test alone, and two apart: both roads out of an inner run.
    for (const char* arguments : {"--gtest_filter=TestRunner.StartsAtTheProjectsRoot",
                                  "--jobs 2 --gtest_filter=TestRunner.StartsAtTheProjectsRoot:TestRunner."
                                  "CalledFromAnotherFolderStartsAtTheProjectsRoot"}) {
        const std::string command =
            "'" + Os::ExecutableFolder() + "/larkbloom-tests' " + arguments + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << arguments;
        EXPECT_TRUE(std::filesystem::exists(std::string(folder) + "/data/PG_VERSION")) << arguments;
        EXPECT_NO_THROW(Postgres(database).Run("SELECT 1")) << arguments;
    }
}
