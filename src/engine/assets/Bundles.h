// Remote content by asset path: what is still to be fetched, and fetching it ahead of need. Packed content has size 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Fetches the bundles of some assets, and of all that those need. Poll it; dropping it abandons what is left.
class BundleDownload {
public:
    explicit BundleDownload(const std::vector<std::string>& paths);
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;
    ~BundleDownload() { state->cancelled = true; }

    bool IsDone() const { return state->done; }
    bool Succeeded() const { return IsDone() && state->error.empty(); }
    std::string Error() const { return IsDone() ? state->error : ""; }
    // From 0 to 1, by whole bundles.
    float Progress() const;

private:
    struct State {
        std::atomic<bool> cancelled = false;
        std::atomic<int64_t> fetchedBytes = 0;
        int64_t totalBytes = 0;
        std::string error; // the worker's until done
        bool done = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

namespace Bundles {

// The bytes still to fetch; nothing when a path is unknown.
std::optional<int64_t> DownloadSize(const std::vector<std::string>& paths);
bool IsDownloaded(const std::string& path);

void ClearCache();
// Forgets the bundles behind one asset.
void ClearCacheOf(const std::string& path);
// Removes the bundles and versions that the catalogue no longer names.
void ClearStaleCache();

} // namespace Bundles
