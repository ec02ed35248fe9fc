/*
 * Turns a catalogue's bundle entry into a checked file on disk and reads single members out of it.
 * A BundleResource copies the BundleProvider settings when it is made; Fetch then looks in the
 * cache, and on a miss Download repeats Request until a body passes the digest and archive checks,
 * turning to the other network once the retries run out. ReadMember goes through Fetch and has a
 * damaged file fetched again. Threads that want the same bundle name take turns on one mutex.
 */
#include "engine/assets/BundleProvider.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Zip.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

// The pattern in kBundleFile spells this name out as well, so the two must change together.
constexpr const char* kBundleDataFile = "__data";

const DataFolder::Entry& kBundleFile = DataFolder::Declare({
    .path = "bundles/*/*/__data",
    .kind = DataFolder::Kind::Bundle,
    .holds = "a downloaded bundle of content (an event's pictures, a room), under its name and digest",
    .writer = "the download, once its digest is checked; older versions go when a new one lands",
    .maxBytes = int64_t{1} << 30,
    .missing = "downloaded again when next needed; offline, what needs it waits for the network (its event stays "
               "closed)",
    .damaged = "set aside and downloaded again: one of the wrong size counts as missing, one whose members do not "
               "match their digests is dropped at its first read",
    .unwritable = "read as it is while it is whole; a new version cannot land, and the old one serves",
});

// Each ends in exactly one "/", or is empty.
std::string primaryCdnPrefix;
std::string alternateCdnPrefix;

// The closing slash keeps a prefix from matching inside a longer name: "cdn/a/" does not match
// "cdn/ab/x". Extra slashes fold into one, so "cdn/a" and "cdn/a//" give the same prefix.
std::string CdnPrefixOf(std::string_view base) {
    return base.empty() ? "" : std::string(base.substr(0, base.find_last_not_of('/') + 1)) + "/";
}

// An unset and an empty variable both give the fallback, unchanged. Any other value goes through
// CdnPrefixOf and then loses its one closing slash, so "cdn/a//" becomes "cdn/a" and callers can
// append "/release".
std::string CdnBaseFrom(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return fallback;
    const std::string prefix = CdnPrefixOf(value);
    return prefix.substr(0, prefix.size() - 1);
}

// The guard covers only the lookup. The reference outlives it because a std::map never moves its
// nodes and nothing erases them. The key leaves out the digest, since fetching one version also
// removes the others of that name.
std::mutex& MutexOfBundle(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, std::mutex> mutexes;
    const std::scoped_lock lock(guard);
    return mutexes[name];
}

} // namespace

namespace BundleProvider {

std::string& PrimaryBase() {
    static std::string base =
        CdnBaseFrom("LARKBLOOM_CDN", Http::FileUrl(Assets::Folder() + "/" + Catalogue::kNetworkFolder));
    return base;
}

// Copies the primary base as it stands at the first call; a later change to that one does not
// carry over.
std::string& AlternateBase() {
    static std::string base = CdnBaseFrom("LARKBLOOM_CDN_ALTERNATE", PrimaryBase());
    return base;
}

void Init() {
    UseCachedBundleFiles = false;
    ConfigureCdnFallback({}, {});
}

void ConfigureCdnFallback(std::string_view primaryBaseUrl, std::string_view alternateBaseUrl) {
    primaryCdnPrefix = CdnPrefixOf(primaryBaseUrl);
    alternateCdnPrefix = CdnPrefixOf(alternateBaseUrl);
}

// Works in both directions. Without two different prefixes, or for an address under neither, there
// is no second place to try.
std::optional<std::string> GetFallbackCdnUrl(std::string_view catalogUrl) {
    const std::string& primary = primaryCdnPrefix;
    const std::string& alternate = alternateCdnPrefix;
    if (primary.empty() || alternate.empty() || primary == alternate) return std::nullopt;
    if (catalogUrl.starts_with(primary)) return alternate + std::string(catalogUrl.substr(primary.size()));
    if (catalogUrl.starts_with(alternate)) return primary + std::string(catalogUrl.substr(alternate.size()));
    return std::nullopt;
}

std::string CacheFolder() { return Os::DataFolder() + "/bundles"; }

} // namespace BundleProvider

namespace CachedBundleFile {

std::optional<std::string> TryGetPath(const BundleInfo& bundle) {
    return TryGetPathInCache(BundleProvider::CacheFolder(), bundle.name, bundle.hash, bundle.size);
}

// Only the length is compared, which is cheap enough for every lookup; ReadMember checks the
// content. Name and version must be single segments because they become folders under the root.
std::optional<std::string> TryGetPathInCache(const std::string& root, const std::string& bundleName,
                                             const std::string& version, int64_t size) {
    if (root.empty() || !IsSinglePathSegment(bundleName) || !IsSinglePathSegment(version)) return std::nullopt;
    std::string path = fmt::format("{}/{}/{}/{}", root, bundleName, version, kBundleDataFile);
    if (Files::Size(path) == size) return path;
    // What can never be the bundle goes aside at once, rather than when the download lands.
    try {
        DataFolder::ClearPlace(kBundleFile, path);
    } catch (const std::exception& error) {
        Log::Warning("{0}: {1}", path, error.what());
    }
    return std::nullopt;
}

bool IsSinglePathSegment(std::string_view name) { return Files::IsSingleSegment(name); }

} // namespace CachedBundleFile

// The members' initialisers copy the provider's settings here, so that workers never read those
// globals. The fallback is derived after urlTransform has run: an address that it moves off both
// prefixes has no fallback.
BundleResource::BundleResource(BundleInfo info) : bundle(std::move(info)), isOnline(Os::IsReachable()) {
    using namespace BundleProvider;
    url = (remoteRoot ? remoteRoot() : PrimaryBase() + "/release") + "/" + Os::EscapeUrl(bundle.FileName());
    if (urlTransform) url = urlTransform(url);
    fallbackCdnUrl = GetFallbackCdnUrl(url);
}

std::optional<std::string> BundleResource::TryGetCachedBundlePath() const {
    return CachedBundleFile::TryGetPathInCache(cacheFolder, bundle.name, bundle.hash, bundle.size);
}

// The entry is checked before its name and digest become part of a path. The lock is held through
// the download, so a thread that waited finds the file in the cache and downloads nothing.
std::string BundleResource::Fetch(const std::atomic<bool>* cancelled) {
    if (!Files::IsSingleSegment(bundle.name) || !IsSha256(bundle.hash))
        throw std::runtime_error("the catalogue's entry for bundle " + bundle.name + " is invalid");
    const std::scoped_lock lock(MutexOfBundle(bundle.name));
    if (std::optional<std::string> cached = TryGetCachedBundlePath()) return *cached;

    const std::string contents = Download(cancelled);
    const std::string path = fmt::format("{}/{}/{}", BundleFolder(), bundle.hash, kBundleDataFile);
    // Nothing waits for the disk: a cached file that a power cut leaves empty or short counts as missing, and one left
    // damaged is dropped and fetched again by the first read of a member. The game goes on meanwhile, while the
    // download keeps its worker, and a frame that waits for it waits less.
    DataFolder::Write(kBundleFile, path, contents, Files::Sync::Fast);
    // Comes after the write, so that a failed download or write leaves the older version in place.
    ClearOtherVersions();
    return path;
}

std::string BundleResource::ReadMember(const std::string& hash) {
    const auto read = [&]() -> std::optional<std::string> {
        std::optional<std::string> contents = Zip::ReadMember(Fetch(), hash);
        return contents && Sha256(*contents) == hash ? std::move(contents) : std::nullopt;
    };
    if (std::optional<std::string> contents = read()) return std::move(*contents);

    Log::Warning("[BundleCacheRoute] route=WebRequestQueue reason=LocalReadFailed bundle={0} hash={1}", bundle.name,
                 bundle.hash);
    {
        // This block must end before the next read(), because Fetch takes the same mutex and a
        // std::mutex can't be locked twice by one thread. A file whose digest still matches is
        // kept: the member is then truly absent, and the second read fails without a new download.
        const std::scoped_lock lock(MutexOfBundle(bundle.name));
        const std::optional<std::string> cached = TryGetCachedBundlePath();
        // Another reader may have mended it meanwhile.
        if (cached && Sha256(Files::Read(*cached).value_or("")) != bundle.hash) Files::Remove(*cached);
    }
    if (std::optional<std::string> contents = read()) return std::move(*contents);
    throw std::runtime_error("bundle " + bundle.name + " lacks " + hash);
}

// With retryCount 1, the first failure uses up the retry and the second turns to the fallback, if
// there is one. The counter is not refilled, so a failure there throws: three requests at most, or
// two without a fallback.
std::string BundleResource::Download(const std::atomic<bool>* cancelled) {
    while (!cancelled || !*cancelled) {
        HttpResponse response = Request(cancelled);
        if (response.Ok()) return std::move(response.body);
        if (retriesLeft-- <= 0 && !TryStartCdnFallback(response)) throw std::runtime_error(url + ": " + response.error);
    }
    throw std::runtime_error("the download was cancelled");
}

HttpResponse BundleResource::Request(const std::atomic<bool>* cancelled) const {
    HttpRequest request{.url = url, .maxBytes = bundle.size, .cancelled = cancelled};
    if (timeoutSeconds >= 1) {
        request.stallSeconds = timeoutSeconds;
        request.timeoutSeconds = useCachedBundleFiles ? static_cast<float>(timeoutSeconds) : 0;
    }
    // isOnline was sampled at construction, so a resource made while offline stays so; trying
    // again later takes a new one. An imposed answer skips this test but not the checks below.
    if (!imposedAnswer && !isOnline && !url.starts_with("file://")) return {0, "", "the network is not reachable"};
    HttpResponse response = imposedAnswer ? *imposedAnswer : Http::Get(request);
    if (!response.Ok()) return response;
    if (Sha256(response.body) != bundle.hash)
        response.error = "the checksum is wrong";
    else if (!Zip::IsSafe(response.body))
        response.error = "the archive is unsound";
    return response;
}

bool BundleResource::TryStartCdnFallback(const HttpResponse& failure) {
    if (!useCachedBundleFiles || !fallbackCdnUrl) return false;
    // The exchange empties the optional, which is what limits the other network to one try.
    url = *std::exchange(fallbackCdnUrl, std::nullopt);
    Log::Warning("[BundleCdnFallback] Retrying bundle {0} on the alternate CDN (HTTP {1}).", bundle.name,
                 failure.status);
    return true;
}

// Runs under the bundle's mutex, which Fetch holds.
void BundleResource::ClearOtherVersions() const {
    for (const std::string& version : Files::List(BundleFolder()))
        if (version != bundle.hash) Files::RemoveFolder(BundleFolder() + "/" + version);
}
