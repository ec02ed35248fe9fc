// Loads baked content by path. An asset is any type with a loader, held by std::shared_ptr: all users of a path share
// one object, and releasing the path never takes it from them. Game code loads through ResU.
#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class Catalogue;

// An asset of kind "bytes".
struct Blob {
    std::string text;

    std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
};

// An asset of whatever type, or none.
class AnyAsset {
public:
    AnyAsset() = default;
    AnyAsset(std::nullptr_t) {}
    template <class T>
    AnyAsset(const std::shared_ptr<T>& asset)
        : object(std::const_pointer_cast<std::remove_const_t<T>>(asset)), type(&typeid(T)) {}
    AnyAsset(std::shared_ptr<void> object, const std::type_info* type) : object(std::move(object)), type(type) {}

    // Null when it is of another type.
    template <class T>
    std::shared_ptr<T> As() const {
        return object && *type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
    }
    explicit operator bool() const { return object != nullptr; }

    std::shared_ptr<void> object;
    const std::type_info* type = nullptr;
};

// What a loader decodes.
struct AssetData {
    std::string path; // the real path, when an alias was asked for
    std::string bytes;
    std::vector<std::string> needs; // as the bake step declared them
    // Reads the bytes again, on any thread: for an asset that would rather not keep them while it lives.
    std::function<std::string()> reread;
};

struct AssetResult {
    AnyAsset asset;
    std::string error;           // why there is no asset
    int64_t downloadedBytes = 0; // what had to be fetched first
};

namespace Assets {

// Opens a baked folder. Throws with a message fit for the player when it holds no catalogue.
void Mount(const std::string& folder);
// Mounts no folder, so that only what Provide gave answers: for tools, which must never read a stale baked folder.
void MountNothing();
// Until Mount is called this is "content" beside the executable, mounted at first use.
const std::string& Folder();
const Catalogue& GetCatalogue();

bool Exists(std::string_view path);
// Every path of a kind (all kinds when empty), sorted, without aliases.
std::vector<std::string> List(std::string_view kind = {});

// These two record no fault; the caller decides what a failure means.
AssetResult TryLoad(std::string_view path);
// Told of every blocking load that decodes, on the thread that waits, what was not in memory: the path asked for and
// what it decoded (its needs that were missing, then itself). The frame that waits for that is what a window's
// preload is there to spare. For tools; none by default.
using InPlaceDecodes = std::function<void(std::string_view path, const std::vector<std::string>& decoded)>;
void WatchDecodesInPlace(InPlaceDecodes watch);
// An asset in memory and an unknown path answer inside the call; anything else at the start of a later frame.
void TryLoadAsync(std::string_view path, Callback<const AssetResult&> done);
// Decodes ahead, on workers, the assets of `kind` that the `paths` need, directly or through their other needs, and
// that are on the device but not in memory: the pictures of a screen that opens a little later, so that its loads find
// them in memory. They answer `frames` frames later (Jobs::RunWithin), and stay in memory while `done`'s list of them
// is kept. A load that needs one before then decodes it itself. Only for kinds that need nothing themselves.
void Prefetch(const std::vector<std::string>& paths, std::string_view kind, int frames,
              Callback<std::vector<AnyAsset>> done);
// The asset if it is in memory.
AnyAsset Loaded(std::string_view path);
void ReportFailure(std::string_view path, const AssetResult& result);

template <class T>
std::shared_ptr<T> Expect(std::string_view path, const AssetResult& result) {
    std::shared_ptr<T> asset = result.asset.As<T>();
    if (!asset) ReportFailure(path, result);
    return asset;
}

// Blocks unless the asset is in memory. A missing or broken asset, or one of another type, is a fault and null.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Expect<T>(path, TryLoad(path));
}

template <class T>
void LoadAsync(std::string_view path, std::type_identity_t<Callback<std::shared_ptr<T>>> done) {
    TryLoadAsync(
        path, Unowned([path = std::string(path), done](const AssetResult& result) { done(Expect<T>(path, result)); }));
}

// An asset stays in memory until its path is released and its last user is gone.
void Release(std::string_view path);
// Releases every asset that nobody uses, and returns the memory freed so far to the system.
void ReleaseUnused();
// Loads that have not answered yet.
int PendingLoads();

// Makes an object built in code loadable by path, for good. It hides a baked asset of that path.
void Provide(std::string path, AnyAsset asset);
// Makes the next load of this path (as asked for, before aliases) fail as a broken file would, even when the asset is
// in memory; each call fails one load. For tests of what a failed load leaves behind.
void FailNextLoad(std::string path);

struct Loader {
    std::function<AnyAsset(AssetData&)> decode;
    std::function<void(const AnyAsset&, const AssetData&)> link;
};
bool RegisterLoader(std::string kind, Loader loader);

// `decode` may run on a worker: it turns bytes into the object, throws when they are bad, and touches nothing else.
// `link` runs next on the main thread, when all of the asset's needs are in memory: it may call Load and use the GPU.
template <class T>
bool RegisterLoader(std::string kind, std::shared_ptr<T> (*decode)(AssetData&),
                    std::type_identity_t<void (*)(T&, const AssetData&)> link = nullptr) {
    return RegisterLoader(std::move(kind), Loader{decode, [link](const AnyAsset& asset, const AssetData& data) {
                                                      if (link) link(*asset.As<T>(), data);
                                                  }});
}

} // namespace Assets

// At file scope: ASSET_LOADER("sprite", DecodeSprite) or ASSET_LOADER("sprite", DecodeSprite, LinkSprite).
#define ASSET_LOADER(kind, decode, ...)                                                                                \
    [[maybe_unused]] static const bool decode##Registered =                                                            \
        Assets::RegisterLoader(kind, decode __VA_OPT__(, ) __VA_ARGS__)
