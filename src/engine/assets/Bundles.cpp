/*
 * Maps asset paths to the bundles that hold them and their needs, then measures, downloads or
 * deletes those bundles in the cache. BundleDownload works out the missing ones when it is made
 * and hands them to a worker; the two share a State by shared_ptr, so the job can finish after its
 * owner is gone. The functions in Bundles do their work inside the call.
 */
#include "engine/assets/Bundles.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleProvider.h"
#include "engine/core/Jobs.h"
#include "engine/scene/Delay.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <set>

namespace {

// Each bundle is listed once, and kPacked starts out as seen so that packed assets add none:
// entries in bundles 2, packed, 2 and 0 give 2 and 0. Unknown paths add nothing, so callers check
// for them separately.
std::vector<BundleInfo> BundlesBehind(const std::vector<std::string>& paths) {
    const Catalogue& catalogue = Assets::GetCatalogue();
    if (catalogue.Bundles().empty()) return {};
    std::set<int> seen{CatalogueEntry::kPacked};
    std::vector<BundleInfo> bundles;
    for (const std::string& path : paths)
        for (const CatalogueEntry& entry : catalogue.FindWithNeeds(path))
            if (seen.insert(entry.bundle).second) bundles.push_back(catalogue.Bundles().at(entry.bundle));
    return bundles;
}

std::vector<BundleInfo> MissingBundles(const std::vector<std::string>& paths) {
    std::vector<BundleInfo> bundles = BundlesBehind(paths);
    std::erase_if(bundles, [](const BundleInfo& bundle) { return CachedBundleFile::TryGetPath(bundle).has_value(); });
    return bundles;
}

} // namespace

// The resources are made here, not in the job, because their constructor reads settings that
// belong to the main thread. One unknown path fails the whole download before anything is fetched.
BundleDownload::BundleDownload(const std::vector<std::string>& paths) {
    std::vector<std::pair<BundleResource, int64_t>> resources;
    for (const BundleInfo& bundle : MissingBundles(paths)) {
        resources.emplace_back(bundle, bundle.size);
        state->totalBytes += bundle.size;
    }
    if (const auto unknown = std::ranges::find_if_not(paths, Assets::Exists); unknown != paths.end())
        state->error = "unknown asset " + *unknown;
    state->done = resources.empty() || !state->error.empty();
    if (state->done) return;

    const auto fetch = [state = state, resources = std::move(resources)]() mutable {
        try {
            // One bundle after another; the first failure ends the loop, while those already
            // fetched stay in the cache.
            for (auto& [resource, size] : resources) {
                resource.Fetch(&state->cancelled);
                state->fetchedBytes += size;
            }
        } catch (const std::exception& failure) {
            state->error = failure.what();
        }
    };
    const Callback<> finish = Unowned([state = state] { state->done = true; });
    // The added latency delays only `done`, so Progress can already be 1 while IsDone is still
    // false.
    const float latency = BundleProvider::addedLatency;
    Jobs::Run(fetch, latency > 0 ? Callback<>(Unowned([latency, finish] { DelayUnscaled(latency, finish); })) : finish);
}

float BundleDownload::Progress() const {
    return state->totalBytes == 0 ? 1 : static_cast<float>(state->fetchedBytes) / static_cast<float>(state->totalBytes);
}

namespace Bundles {

std::optional<int64_t> DownloadSize(const std::vector<std::string>& paths) {
    if (!std::ranges::all_of(paths, Assets::Exists)) return std::nullopt;
    int64_t size = 0;
    for (const BundleInfo& bundle : MissingBundles(paths)) size += bundle.size;
    return size;
}

// An unknown path gives an empty optional, which is not equal to 0, so it counts as not
// downloaded.
bool IsDownloaded(const std::string& path) { return DownloadSize({path}) == 0; }

void ClearCache() { Files::RemoveFolder(BundleProvider::CacheFolder()); }

// Includes the bundles of the asset's needs, so other assets that share them have to fetch them
// again too.
void ClearCacheOf(const std::string& path) {
    for (const BundleInfo& bundle : BundlesBehind({path}))
        if (const std::optional<std::string> cached = CachedBundleFile::TryGetPath(bundle)) Files::Remove(*cached);
}

// If the catalogue names "rooms" with digest B, then rooms/A goes, rooms/B stays, and the folder
// of a name that it lacks goes whole.
void ClearStaleCache() {
    const std::vector<BundleInfo>& current = Assets::GetCatalogue().Bundles();
    for (const std::string& name : Files::List(BundleProvider::CacheFolder())) {
        const std::string folder = BundleProvider::CacheFolder() + "/" + name;
        const auto bundle = std::ranges::find(current, name, &BundleInfo::name);
        if (bundle == current.end()) Files::RemoveFolder(folder);
        for (const std::string& version : Files::List(folder))
            if (version != bundle->hash) Files::RemoveFolder(folder + "/" + version);
    }
}

} // namespace Bundles
