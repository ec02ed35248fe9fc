// A file of JSON lines that never outgrows its allowance: at half of it, the file replaces its one predecessor,
// "<path>.1".
#pragma once

#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"

class Journal {
public:
    // What stands in the file's place and can never be it is set aside, as its row says.
    Journal(const DataFolder::Entry& entry, std::string path, int maxBytes);

    // Adds the time. An entry that is too large or cannot be written is dropped: records must never stop the game.
    void Append(ValueMap entry);

private:
    std::string path;
    int64_t fileLimit;
    int64_t fileSize = 0;
};
