/*
 * Checks how the error log numbers its files, drops old ones and splits its text, using real files
 * in the data folder.
 */
#include "game/core/LocalCatchLogMgr.h"

#include "engine/os/Os.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

TEST(LocalCatchLogMgr, KeepsTheNewestFilesByNumberAndStartsAtTheNextHundred) {
    // These are 35 files, of which the newest 30 stay. The range crosses 1000 because sorting by
    // name would put 1000 before 980.
    const std::string folder = Os::DataFolder() + "/CatchLog/";
    for (int number = 980; number <= 1014; ++number)
        Files::Write(Format("{0}{1}.txt", folder, number), "", Files::Sync::Fast);
    Files::Write(folder + "stray.txt", "");

    const auto writer = Node::Create("log")->AddComponent<LocalCatchLogMgr>();
    // So small a limit makes the log move on to a new file after the error.
    writer->maxInfoLen = 1;
    Log::Warning("unrecorded");
    Log::Error("broken\nat Here");
    Log::Info("next");
    DestroyNow(writer);
    Log::Info("too late");

    EXPECT_FALSE(Files::Exists(folder + "984.txt"));
    EXPECT_TRUE(Files::Exists(folder + "985.txt"));
    EXPECT_TRUE(Files::Exists(folder + "stray.txt"));
    EXPECT_EQ(Files::Read(folder + "1100.txt"),
              "LogType.Log:\n" + folder + "1100.txt\n\n\nLogType.Error:\nbroken\nat Here\n\n");
    EXPECT_EQ(Files::Read(folder + "1101.txt"), "LogType.Log:\nnext\n\n\n");
}
