/*
 * Records which files under a folder are opened or written, using Linux inotify and a reader
 * thread. The constructor watches the whole tree before it starts the thread, which then turns
 * notices into relative paths and adds watches for new folders. The getters pause briefly so that
 * the thread can catch up, then copy the sets under the mutex they share with it.
 */
#include "lab/OpenedFiles.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

struct OpenedFiles::Watch {
    std::string folder;
    // Nonblocking, so a read cannot hang the reader thread and with it the join in the destructor.
    int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::map<int, std::string> folders; // by watch, relative ("" for the folder itself)
    std::set<std::string> opened;       // by the system's notices
    std::set<std::string> written;      // made, renamed in or closed after a write
    std::set<std::string> seen;         // standing there when the watch reached its folder
    std::thread reader;

    static constexpr uint32_t kNotices = IN_OPEN | IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE;

    // The caller holds the mutex. An inotify watch does not cover subfolders, so each gets its own
    // by recursion. The watch is added before the listing: a file that appears in between is
    // caught by a notice, a listing or both. Linked folders are not entered, which keeps a link
    // cycle from recursing forever.
    void Add(const std::string& relative) {
        const std::string path = relative.empty() ? folder : folder + "/" + relative;
        const int added = inotify_add_watch(descriptor, path.c_str(), kNotices | IN_ONLYDIR);
        if (added < 0) return;
        folders[added] = relative;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored)) {
            const std::string below = (relative.empty() ? "" : relative + "/") + entry.path().filename().string();
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                Add(below);
            else
                seen.insert(below);
        }
    }

    void Read() {
        alignas(inotify_event) char buffer[64 * 1024];
        while (!stopping) {
            pollfd ready{.fd = descriptor, .events = POLLIN};
            // The 20 ms limit lets the loop notice `stopping` even when no notices come.
            if (poll(&ready, 1, 20) <= 0) continue;
            const ssize_t length = read(descriptor, buffer, sizeof buffer);
            const std::scoped_lock lock(mutex);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Moves on before any `continue`, by the header and the padded name: 16 bytes plus
                // a `len` of 16 makes 32.
                at += ssize_t(sizeof(inotify_event) + event->len);
                const auto found = folders.find(event->wd);
                // A `len` of 0 means that the notice is about the watched folder itself, not an
                // entry in it.
                if (found == folders.end() || event->len == 0) continue;
                const std::string name = (found->second.empty() ? "" : found->second + "/") + event->name;
                if (event->mask & IN_ISDIR) {
                    if (event->mask & (IN_CREATE | IN_MOVED_TO)) Add(name);
                } else {
                    opened.insert(name);
                    if (event->mask & (IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE)) written.insert(name);
                }
            }
        }
    }
};

OpenedFiles::OpenedFiles(std::string folder) : watch(std::make_unique<Watch>()) {
    watch->folder = std::move(folder);
    {
        const std::scoped_lock lock(watch->mutex);
        watch->Add("");
    }
    watch->reader = std::thread([watch = watch.get()] { watch->Read(); });
}

// The thread must end before its descriptor is closed and the Watch it points to is freed.
OpenedFiles::~OpenedFiles() {
    watch->stopping = true;
    watch->reader.join();
    close(watch->descriptor);
}

// The sleep spans two 20 ms polls and comes before the lock, which the reader needs to record
// anything.
std::set<std::string> OpenedFiles::Opened() {
    // What came last is read before it is told.
    usleep(50'000);
    const std::scoped_lock lock(watch->mutex);
    return watch->opened;
}

// Opened is called for its pause alone, and before locking, as the mutex is not recursive.
std::set<std::string> OpenedFiles::Written() {
    Opened();
    const std::scoped_lock lock(watch->mutex);
    return watch->written;
}

// Joins the notices, the listings and a fresh walk, so files deleted since still count. Relative
// paths make the same file one entry.
std::set<std::string> OpenedFiles::Seen() {
    std::set<std::string> seen = Opened();
    const std::scoped_lock lock(watch->mutex);
    seen.insert(watch->seen.begin(), watch->seen.end());
    std::error_code ignored;
    for (auto entry = std::filesystem::recursive_directory_iterator(watch->folder, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
        if (!entry->is_directory(ignored) || entry->is_symlink(ignored))
            seen.insert(entry->path().lexically_relative(watch->folder).string());
    }
    return seen;
}
