// The structural rules of `make lint` (the layers inside the game, the events' shared manager and record, the saved
// counts below none, the coins' one road), run with the unit tests: a foundation file that includes a feature, or a
// new member of the events' core, is named in the quick loop of edit, build and test, without formatting and
// clang-tidy over every file.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

TEST(Structure, HoldsTheRulesOfToolsLint) {
    FILE* lint = popen("tools/lint --structure 2>&1", "r");
    ASSERT_TRUE(lint);
    std::string output;
    for (int c; (c = std::fgetc(lint)) != EOF;) output += char(c);
    const int status = pclose(lint);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}
