/*
 * Appends time-stamped JSON lines and keeps count of the file's bytes in memory; the size is read
 * from disk once, at construction.
 */
#include "services/core/Journal.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

Journal::Journal(const DataFolder::Entry& entry, std::string file, int maxBytes)
    : path(std::move(file)), fileLimit(maxBytes / 2) {
    try {
        for (const std::string& name : {path, path + ".1"}) DataFolder::ClearPlace(entry, name);
    } catch (const std::exception& error) {
        Log::Debug("{0}: {1}", path, error.what());
    }
    fileSize = Files::Size(path);
}

void Journal::Append(ValueMap entry) try {
    entry["time"] = WallClock::NowMs();
    const std::string line = Json::Print(std::move(entry)) + '\n';
    // Checked before the files change places below, or a line that can never fit would still push
    // the old file out.
    if (std::ssize(line) > fileLimit) return;
    // With maxBytes 4096 the limit is 2048: at 2000 bytes, a line of 100 moves the file to ".1"
    // and begins the next one, which then counts 100.
    if (fileSize + std::ssize(line) > fileLimit) {
        if (Files::Exists(path)) Files::Move(path, path + ".1");
        fileSize = 0;
    }
    Files::Append(path, line);
    fileSize += std::ssize(line);
} catch (const std::exception& error) {
    Log::Debug("{0}: {1}", path, error.what());
}
