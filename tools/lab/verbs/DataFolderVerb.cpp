// The data folder's table, as the docs show it, and its walk: every file against every trouble.
#include "lab/DataFolderWalk.h"
#include "lab/Verb.h"

#include "engine/storage/Files.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Without --walk the verb just prints the table and touches no folder. With it, one played folder
// is handed to the cases in turn, and the verb succeeds when none of them went wrong.
class DataFolderVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_flag("--walk", walk, "Walk every file of the table against every trouble, and say what went wrong");
        command.add_option("--file", only, "Walk only the row of this path, as the table writes it");
    }

    bool Run() override {
        if (!walk) {
            std::printf("%s", DataFolderWalk::TableText().c_str());
            return true;
        }
        // The folder given in the options is used if there is one; otherwise the walk gets a
        // temporary folder of its own.
        PlayedFolder played =
            DataFolderWalk::Play(options.dataFolder.empty() ? Files::CreateTemporaryFolder() : options.dataFolder);
        int wrong = 0;
        for (const DataFolder::Entry* entry : DataFolder::Table()) {
            if (!only.empty() && entry->path != only) continue;
            for (const WalkCase& walked : DataFolderWalk::WalkEntry(played, *entry)) {
                std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
                // Adds one for a case however much went wrong in it: a case with three entries in
                // wrongs still counts as 1.
                wrong += !walked.wrongs.empty();
            }
        }
        // Linked folders, the linked backup, unparsable records and the full disk belong to no
        // single row, so --file leaves them out. Here an empty list makes the loop run zero times.
        for (const std::string& folder :
             only.empty() ? DataFolderWalk::FoldersOf(played) : std::vector<std::string>()) {
            const WalkCase walked = DataFolderWalk::MeetLinkedFolder(played, folder);
            std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
            wrong += !walked.wrongs.empty();
        }
        if (only.empty()) {
            const WalkCase walked = DataFolderWalk::MeetBackupLinkedInPlay(played);
            std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
            wrong += !walked.wrongs.empty();
        }
        for (const std::string& key : only.empty() ? DataFolderWalk::WholeRecords() : std::vector<std::string>()) {
            const WalkCase walked = DataFolderWalk::MeetUnparsableRecord(played, key);
            std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
            wrong += !walked.wrongs.empty();
        }
        for (const FullDiskMoment moment : EnumValues<FullDiskMoment>()) {
            // Same rule as above, written as a break because the moments come from an enum and not
            // from a list that could be swapped for an empty one.
            if (!only.empty()) break;
            const WalkCase walked = DataFolderWalk::MeetNearlyFullDisk(played, moment);
            std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
            wrong += !walked.wrongs.empty();
        }
        // Runs after the cases, and with --file too, so that files they left behind are also seen.
        // Each stray file counts as one wrong.
        for (const std::string& file : DataFolderWalk::OutsideTheTable(played)) {
            std::printf("outside the table: %s\n", file.c_str());
            ++wrong;
        }
        std::printf("%d cases went wrong\n", wrong);
        return wrong == 0;
    }

    bool walk = false;
    // Compared whole with the entry's path, so part of a path matches no row.
    std::string only;
};

}

LAB_VERB(DataFolderVerb, "data-folder",
         "Prints the data folder's table of files; with --walk, meets each file with every trouble");
