/*
 * Copies log messages, except warnings, into numbered text files. At creation it prunes the oldest
 * files, picks a number above those that remain and starts to listen; from then on each message
 * goes through Append, which writes to the file that Path names and moves on to the next number
 * when that file has had its share.
 */
#include "game/core/LocalCatchLogMgr.h"

#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace {

constexpr size_t kLogFilesKept = 30;
constexpr int kLogNumbersPerRun = 100;

// By number, which is their age. Other files are none of ours.
std::map<int, std::string> NumberedLogFiles(const std::string& folder) {
    std::map<int, std::string> files;
    for (const std::string& name : Files::List(folder)) {
        if (!name.ends_with(".txt")) continue;
        const int number = Strings::ParseInt(name.substr(0, name.rfind('.'))).value_or(-1);
        if (number >= 0) files[number] = folder + name;
    }
    return files;
}

const char* LogTypeLabel(LogLevel level) {
    if (level == LogLevel::Error) return "LogType.Error:";
    return level == LogLevel::Info ? "LogType.Log:" : "LogType default:";
}

const DataFolder::Entry& kLogFile = DataFolder::Declare({
    .path = "CatchLog/*.txt",
    .kind = DataFolder::Kind::Journal,
    .holds = "the game's own log of errors, numbered files of a run each, the newest kept",
    .writer = "the local log writer, a line at a time",
    .maxBytes = int64_t{16} << 20,
    .missing = "begun anew at the next line",
    .damaged = "set aside at the start, and a new file begun",
    .unwritable = "its lines are dropped: the log never stops the game",
});

} // namespace

FIELDS(LocalCatchLogMgr, FIELD(test), FIELD(maxInfoLen));

void LocalCatchLogMgr::OnCreate() {
    folder = Os::DataFolder() + "/CatchLog/";
    // A link where the log's folder goes is set aside: the log is never written into a folder elsewhere.
    DataFolder::ClearFolders(folder + "0.txt");
    try {
        Files::CreateFolder(folder);
        // The map is sorted by number, so its first entry is the oldest file. A failed removal
        // ends the pruning, but not the start of the log.
        std::map<int, std::string> files = NumberedLogFiles(folder);
        while (files.size() > kLogFilesKept) Files::Remove(files.extract(files.begin()).mapped());
    } catch (const std::exception& error) {
        Log::Debug("{0}: {1}", folder, error.what());
    }
    const std::map<int, std::string> files = NumberedLogFiles(folder);
    const int64_t last = files.empty() ? 0 : files.rbegin()->first;
    // Each run begins at the next full hundred: no files give 100, and a last file of 230 or 299
    // gives 300.
    curName = (last / kLogNumbersPerRun + 1) * kLogNumbersPerRun;
    DataFolder::ClearPlace(kLogFile, Path());

    // Comes after the folder and number are set, because Append builds its path from both.
    listener.emplace([this](LogLevel level, std::string_view message) { Append(level, message); });
    if (test) Log::Write(LogLevel::Info, Path());
}

std::string LocalCatchLogMgr::Path() const { return Format("{0}{1}.txt", folder, curName); }

void LocalCatchLogMgr::Append(LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) return;
    // A line that has a stack trace carries it after its first line break.
    const std::string_view text = message.substr(0, message.find('\n'));
    // Without a line break the text is the whole message, and one past its size would make substr
    // throw; the bound gives an empty trace instead.
    const std::string_view stackTrace = message.substr(std::min(message.size(), text.size() + 1));
    try {
        Files::Append(Path(), Format("{0}\n{1}\n{2}\n\n", LogTypeLabel(level), text, stackTrace));
    } catch (const std::runtime_error&) {
        return; // saying so would only bring us back here
    }
    // Only written entries count. With maxInfoLen at 2, the third entry still goes into this file
    // and the fourth opens the next.
    if (++cueInfoLen <= maxInfoLen) return;
    cueInfoLen = 0;
    ++curName;
}
