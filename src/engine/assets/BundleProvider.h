// Fetches one bundle into the download cache: retries, the other content network, and the checks that keep a bad file
// out.
#pragma once

#include "engine/assets/Catalogue.h"
#include "engine/os/Http.h"

#include <functional>
#include <optional>

// Main thread only; a BundleResource takes a copy of what it needs.
namespace BundleProvider {

// The deployment's two content networks. They come from LARKBLOOM_CDN and LARKBLOOM_CDN_ALTERNATE, and default to the
// bundles that the bake left in the content folder.
std::string& PrimaryBase();
std::string& AlternateBase();
// The folder that holds the bundles; the primary base's "release" when empty.
inline std::function<std::string()> remoteRoot;
// Has the last word on every bundle address.
inline std::function<std::string(const std::string&)> urlTransform;
inline int retryCount = 1;
// Seconds added to every download, to try the game on a slow line.
inline float addedLatency = 0;
// What every download gets instead of the network's answer, to try the game on a broken line.
inline std::optional<HttpResponse> imposedAnswer;
inline int timeoutSeconds = 8;

// When on, the time-out is a hard deadline instead of a stall timer, and the other network gets one try.
inline bool UseCachedBundleFiles = false;

void Init();
void ConfigureCdnFallback(std::string_view primaryBaseUrl, std::string_view alternateBaseUrl);
// The same address on the other network.
std::optional<std::string> GetFallbackCdnUrl(std::string_view catalogUrl);
std::string CacheFolder();

} // namespace BundleProvider

// The download cache: <root>/<bundle>/<version>/__data.
namespace CachedBundleFile {

std::optional<std::string> TryGetPath(const BundleInfo& bundle);
// None unless the file has the bundle's size: the cache is written without waiting for the disk, and a power cut
// may leave a file empty or cut short.
std::optional<std::string> TryGetPathInCache(const std::string& root, const std::string& bundleName,
                                             const std::string& version, int64_t size);
bool IsSinglePathSegment(std::string_view name);

} // namespace CachedBundleFile

// Made on the main thread, used on any one. Its operations block, and throw when the bundle can't be had.
class BundleResource {
public:
    explicit BundleResource(BundleInfo bundle);

    // Returns the cached file. Of several threads that want one bundle, one downloads it and the others wait.
    std::string Fetch(const std::atomic<bool>* cancelled = nullptr);
    // A cached file that turns out to be damaged is dropped and fetched again.
    std::string ReadMember(const std::string& hash);

private:
    std::optional<std::string> TryGetCachedBundlePath() const;
    std::string Download(const std::atomic<bool>* cancelled);
    HttpResponse Request(const std::atomic<bool>* cancelled) const;
    bool TryStartCdnFallback(const HttpResponse& failure);
    void ClearOtherVersions() const;
    std::string BundleFolder() const { return cacheFolder + "/" + bundle.name; }

    BundleInfo bundle;
    std::string cacheFolder = BundleProvider::CacheFolder();
    bool useCachedBundleFiles = BundleProvider::UseCachedBundleFiles;
    int retriesLeft = BundleProvider::retryCount;
    int timeoutSeconds = BundleProvider::timeoutSeconds;
    std::optional<HttpResponse> imposedAnswer = BundleProvider::imposedAnswer;
    bool isOnline; // the baked folder, by file://, needs no network
    std::string url;
    std::optional<std::string> fallbackCdnUrl; // until it has been tried
};
