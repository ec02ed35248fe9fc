#include "engine/os/Os.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// What the test binary prints and whether it passed, called from another folder.
std::pair<std::string, bool> RunTestsFrom(const std::filesystem::path& folder, const std::string& arguments,
                                          const std::string& environment = "") {
    std::filesystem::create_directories(folder);
    const std::string command = "cd '" + folder.string() + "' && " + environment + "'" + Os::ExecutableFolder() +
                                "/larkbloom-tests' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += char(c);
    return {output, pclose(pipe) == 0};
}

}

TEST(TestRunner, StartsAtTheProjectsRoot) {
    EXPECT_TRUE(std::filesystem::exists("tools/postgres"));
    EXPECT_TRUE(std::filesystem::exists("tests/main.cpp"));
    EXPECT_TRUE(std::filesystem::exists("content"));
}

// Called from a folder of its own, the runner still finds the server's tools and the content by their paths.
TEST(TestRunner, CalledFromAnotherFolderStartsAtTheProjectsRoot) {
    const auto [output, passed] = RunTestsFrom(std::filesystem::path(testing::TempDir()) / "elsewhere",
                                               "--gtest_filter=TestRunner.StartsAtTheProjectsRoot");
    EXPECT_TRUE(passed) << output;
}

// A test's tier is its folder, and the gallery's screens are a tier of their own.
TEST(TestRunner, EachTierListsItsOwnTestsAndNoOthers) {
    struct Case {
        const char* tier;
        const char* in;
        std::vector<const char*> out;
    };
    for (const auto& [tier, in, out] : std::vector<Case>{
             {"unit", "TestRunner.StartsAtTheProjectsRoot", {"ServerLimits.", "Content.", "Gallery."}},
             {"server", "ServerLimits.", {"TestRunner.", "Content.", "Gallery."}},
             {"scenario", "Content.ASourceIsReadWithoutComments", {"TestRunner.", "ServerLimits.", "Gallery."}},
             {"gallery", "GalleryTablet.", {"TestRunner.", "ServerLimits.", "Content."}},
         }) {
        const auto [output, passed] =
            RunTestsFrom(testing::TempDir(), std::string("--gtest_list_tests --tier ") + tier);
        ASSERT_TRUE(passed) << output;
        EXPECT_THAT(output, testing::HasSubstr(in)) << tier;
        for (const char* other : out)
            EXPECT_THAT(output, testing::Not(testing::HasSubstr("\n" + std::string(other)))) << tier;
    }
    EXPECT_FALSE(RunTestsFrom(testing::TempDir(), "--gtest_list_tests --tier quick").second);
}

// Run only by the test below: makes the data folder and a second folder, as the game tests do, then dies by a signal.
TEST(TestRunner, DISABLED_DiesByASignalAfterMakingFolders) {
    Os::DataFolder();
    Files::CreateTemporaryFolder();
    raise(SIGKILL);
}

// A test that never cleans up after itself, here killed by a signal, leaves none of its temporary folders behind.
TEST(TestRunner, RemovesTheFoldersOfATestKilledByASignal) {
    const std::filesystem::path folder = Files::CreateTemporaryFolder();
    const auto [output, passed] = RunTestsFrom(testing::TempDir(),
                                               "--jobs 2 --gtest_also_run_disabled_tests --gtest_filter="
                                               "TestRunner.DISABLED_DiesByASignalAfterMakingFolders:"
                                               "TestRunner.StartsAtTheProjectsRoot",
                                               "TMPDIR='" + folder.string() + "' ");
    EXPECT_FALSE(passed);
    EXPECT_THAT(output, testing::HasSubstr("DiesByASignalAfterMakingFolders (killed by a signal)"));
    EXPECT_THAT(output, testing::HasSubstr("1 passed, 1 failed"));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << output;
    std::filesystem::remove_all(folder);
}
