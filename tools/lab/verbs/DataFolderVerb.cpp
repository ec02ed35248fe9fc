// The data folder's table, as the docs show it, and its walk: every file against every trouble.
#include "lab/DataFolderWalk.h"
#include "lab/Verb.h"

#include "engine/storage/Files.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

std::string Size(int64_t bytes) {
    if (bytes <= 0) return "any";
    if (bytes >= int64_t{1} << 30) return Format("{0} GB", bytes >> 30);
    if (bytes >= 1 << 20) return Format("{0} MB", bytes >> 20);
    return Format("{0} KB", bytes >> 10);
}

std::string TableText() {
    std::string text = "| file | holds | written by | at most | missing | damaged, a folder, a link to nothing, "
                       "unreadable or too big | unwritable |\n|---|---|---|---|---|---|---|\n";
    for (const DataFolder::Entry* entry : DataFolder::Table()) {
        std::string damaged(entry->damaged);
        if (!entry->companions.empty()) damaged += Format("; its log or index: {0}", entry->companions);
        text += Format("| `{0}` | {1} | {2} | {3} | {4} | {5} | {6} |\n", entry->path, entry->holds, entry->writer,
                       Size(entry->maxBytes), entry->missing, damaged, entry->unwritable);
    }
    return text;
}

class DataFolderVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_flag("--walk", walk, "Walk every file of the table against every trouble, and say what went wrong");
        command.add_option("--file", only, "Walk only the row of this path, as the table writes it");
    }

    bool Run() override {
        if (!walk) {
            std::printf("%s", TableText().c_str());
            return true;
        }
        PlayedFolder played =
            DataFolderWalk::Play(options.dataFolder.empty() ? Files::CreateTemporaryFolder() : options.dataFolder);
        int wrong = 0;
        for (const DataFolder::Entry* entry : DataFolder::Table()) {
            if (!only.empty() && entry->path != only) continue;
            for (const WalkCase& walked : DataFolderWalk::WalkEntry(played, *entry)) {
                std::printf("%s\n", DataFolderWalk::Describe(walked).c_str());
                wrong += !walked.wrongs.empty();
            }
        }
        for (const std::string& file : DataFolderWalk::OutsideTheTable(played)) {
            std::printf("outside the table: %s\n", file.c_str());
            ++wrong;
        }
        std::printf("%d cases went wrong\n", wrong);
        return wrong == 0;
    }

    bool walk = false;
    std::string only;
};

}

LAB_VERB(DataFolderVerb, "data-folder",
         "Prints the data folder's table of files; with --walk, meets each file with every trouble");
