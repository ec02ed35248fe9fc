#include "engine/os/Os.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// What the test binary prints and whether it passed, called from another folder.
std::pair<std::string, bool> RunTestsFrom(const std::filesystem::path& folder, const std::string& arguments) {
    std::filesystem::create_directories(folder);
    const std::string command =
        "cd '" + folder.string() + "' && '" + Os::ExecutableFolder() + "/larkbloom-tests' " + arguments + " 2>&1";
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
             {"scenario", "Content.IsWhatTheCodeExpects", {"TestRunner.", "ServerLimits.", "Gallery."}},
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
