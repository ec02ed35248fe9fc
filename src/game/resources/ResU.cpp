/*
 * Answers asset requests from a cache keyed by final path, and lets callback requests for a path
 * already loading wait on that one load. The header's templates and Instantiate go through
 * Detail::Load, which answers from cachedAssets or hands over to JoinOrStartLoad; when the load
 * ends, CheckAsset stores the asset and AnswerPending runs the waiting callbacks. LoadNow shares
 * the cache but blocks. Delayed releases go to ResUnloadMgr, while AutoUnloadAssetWithoutDelay
 * drops a cache entry unless LockKeys holds its path. SetResourceData must fill the resource index
 * before GetHelpSceneNeedRes is called.
 */
#include "game/resources/ResU.h"

#include "engine/core/Fault.h"
#include "game/core/DebugEx.h"
#include "game/core/PathU.h"
#include "game/resources/ResUnloadMgr.h"
#include "game/resources/ResourceData.h"
#include "game/resources/ResourceReports.h"

namespace ResU {

using Detail::Road;

namespace {

// Holds successful loads only, so a path that failed is tried again on the next request.
std::map<std::string, AnyAsset, std::less<>> cachedAssets;
// An entry exists only while its count is at least 1, so finding the key is enough to know that
// the path is locked.
std::map<std::string, int, std::less<>> LockKeys;
// The callbacks waiting for each path, of the asset type that the first of them asked for.
struct PendingLoad {
    std::type_index type;
    std::vector<AnyLoaded> callbacks;
};
std::map<std::string, PendingLoad> loadActionDict;
std::optional<ResourceData> resourceData;
// The list of the innermost living NewLoadsNoted, not owned; null when there is none.
std::vector<std::string>* newLoadsNoted = nullptr;

void NoteNewLoad(const std::string& path) {
    if (newLoadsNoted && std::ranges::find(*newLoadsNoted, path) == newLoadsNoted->end())
        newLoadsNoted->push_back(path);
}

bool RefuseEmptyPath(std::string_view path) {
    if (path.empty()) DebugEx::LogError("LoadAsset path:IsNullOrEmpty");
    return path.empty();
}

// Wanting an asset again takes back a release that is still waiting.
AnyAsset TakeFromCache(const std::string& path) {
    // Done before the lookup and on a miss too, so a release asked for while the path was still
    // loading is also taken back.
    if (const auto unloader = ResUnloadMgr::Instance()) unloader->RemoveUnload(path);
    const auto found = cachedAssets.find(path);
    return found == cachedAssets.end() ? AnyAsset() : found->second;
}

void CheckAsset(const std::string& path, const AssetResult& result) {
    constexpr std::string_view kLoadFailed = "加载资源失败，路径：{0}，异常 {1}";
    // An entry already there is kept: a blocking load may have stored the path while an
    // asynchronous one was still running.
    if (result.asset) cachedAssets.try_emplace(path, result.asset);
    // A network may fail; content that is on the device must not.
    else if (result.downloadedBytes > 0)
        DebugEx::LogErrorFormat(kLoadFailed, path, result.error);
    else
        Fault(kLoadFailed, path, result.error);
}

void AnswerPending(const std::string& path, const AnyAsset& asset) {
    // The entry is taken out before the callbacks run. One that asks for the same path again then
    // cannot grow the list being walked, nor join a load that is already over.
    const auto pending = loadActionDict.extract(path);
    if (pending.empty()) return;
    for (const AnyLoaded& callback : pending.mapped().callbacks) {
        // One callback's exception is recorded and the rest still get their answer.
        try {
            callback(path, asset);
        } catch (const std::exception& error) {
            Faults::RecordException(Format("path:{0} Ex", path), error);
        }
    }
}

// A request of another type than the load in flight is not answered: the load is not of its asset.
void JoinOrStartLoad(const std::string& path, AnyLoaded callback, std::type_index type, Road road, Caller caller) {
    if (const auto pending = loadActionDict.find(path); pending != loadActionDict.end()) {
        if (pending->second.type == type) pending->second.callbacks.push_back(std::move(callback));
        return;
    }
    // Entered before the load starts, so that AnswerPending finds the callback even if the result
    // comes within the call.
    loadActionDict.emplace(path, PendingLoad{type, {std::move(callback)}});
    NoteNewLoad(path);
    Assets::TryLoadAsync(path, Unowned([path, road, caller](const AssetResult& result) {
                             if (road != Road::ByLocation)
                                 ReportIfNeedRemoteLoad(path, road == Road::Instantiate ? "Instantiate" : "LoadAsset",
                                                        result.downloadedBytes, caller);
                             // Stored before the callbacks run, so a callback that asks for the
                             // path again is served from the cache.
                             CheckAsset(path, result);
                             AnswerPending(path, result.asset);
                         }));
}

} // namespace

// Only templates have a device tier's variant; other paths are used as they stand.
std::string Detail::PathFor(std::string_view path, bool isTemplate) {
    return isTemplate ? PathU::GetResPath(path) : std::string(path);
}

void Detail::Load(const std::string& path, AnyLoaded callback, std::type_index type, Road road, Caller caller) {
    if (road != Road::ByLocation && RefuseEmptyPath(path)) return callback(path, nullptr);
    // Comes before Exists, so a cached path is answered without asking the catalogue.
    if (const AnyAsset cached = TakeFromCache(path)) return callback(path, cached);
    if (Exists(path)) return JoinOrStartLoad(path, std::move(callback), type, road, caller);

    // ByLocation passes both checks, and its callback gets null without a fault.
    if (road == Road::LoadAsset) Fault("Exists path:{0} 路径不存在", path);
    if (road == Road::Instantiate) Fault("Exists 资源不存在:{0}", path);
    callback(path, nullptr);
}

// Does not look at loadActionDict: a path in flight is loaded here on its own, and the waiting
// callbacks are still answered by their own load.
AnyAsset Detail::LoadNow(const std::string& path) {
    if (RefuseEmptyPath(path)) return nullptr;
    if (AnyAsset cached = TakeFromCache(path)) return cached;
    DebugEx::LogErrorFormat("同步加载资源：{0}", path);
    // A path that no catalogue knows is only an answer of none: the callers ask to learn whether it is there.
    if (!Exists(path)) return nullptr;
    NoteNewLoad(path);
    const AssetResult result = Assets::TryLoad(path);
    CheckAsset(path, result);
    return result.asset;
}

bool Exists(std::string_view path) { return Assets::Exists(path); }

std::string Instantiate(std::string_view path, Ref<Node> parent, Instantiated callback, Caller caller) {
    if (!parent) {
        DebugEx::LogErrorFormat("path:{0} parent==null", path);
        return {};
    }
    const auto make = [parent, callback](const std::string& loadedPath, const AnyAsset& asset) {
        // The parent is tested again because it may have been destroyed during the load. The
        // leading :: names the global function, not this one.
        const Template source = Detail::As<Template>(asset);
        callback(loadedPath, source && parent ? ::Instantiate(source, parent) : nullptr);
    };
    std::string finalPath = PathU::GetResPath(path);
    Detail::Load(finalPath, Unowned(make), typeid(Template), Road::Instantiate, caller);
    return finalPath;
}

NewLoadsNoted::NewLoadsNoted(std::vector<std::string>& into) : outer(std::exchange(newLoadsNoted, &into)) {}

// Scopes must end in the reverse order of their start. With B opened inside A, B alone notes loads
// while it lives; its end puts A's list back, and A's end puts back null.
NewLoadsNoted::~NewLoadsNoted() { newLoadsNoted = outer; }

void UnloadNoted(std::vector<std::string>& paths) {
    const auto unloader = ResUnloadMgr::Instance();
    // The paths are final already, so they skip GetResPath. The list is emptied even when there is
    // no unloader.
    for (const std::string& path : std::exchange(paths, {}))
        if (unloader) unloader->AddUnload(path);
}

void UnloadAsset(std::string_view path) {
    if (const auto unloader = ResUnloadMgr::Instance()) unloader->AddUnload(PathU::GetResPath(path));
}

void UnloadAssetWithoutDelay(std::string_view path) { AutoUnloadAssetWithoutDelay(PathU::GetResPath(path)); }

void AutoUnloadAssetWithoutDelay(std::string_view path) {
    const auto cached = cachedAssets.find(path);
    // A load in flight is not in the cache yet, so this does not stop it.
    if (cached == cachedAssets.end() || LockKeys.contains(path)) return;
    Assets::Release(path);
    cachedAssets.erase(cached);
}

void LockAsset(std::string_view path, bool isLock) {
    // Takes the exact final path. Two locks and one unlock leave 1, still locked; the next unlock
    // gives 0 and erases the entry. An unlock without a lock goes to -1 and is erased too, so no
    // debt is carried into the next lock.
    const auto entry = LockKeys.try_emplace(std::string(path), 0).first;
    entry->second += isLock ? 1 : -1;
    if (entry->second < 1) LockKeys.erase(entry);
}

bool IsCached(std::string_view path) { return cachedAssets.contains(path); }

Routine LoadResourceData() {
    // Shared with the load's callback, which can then still write its result if the routine is
    // gone.
    const auto result = std::make_shared<std::optional<AssetResult>>();
    Assets::TryLoadAsync(ResourceData::kPath, Unowned([result](const AssetResult& loaded) { *result = loaded; }));
    co_await Until([&] { return result->has_value(); });

    // Released before the check, so a failed load is released as well; the result keeps its own
    // handle for the lines below.
    Assets::Release(ResourceData::kPath);
    if (!(*result)->asset) Fail("加载 ResU 资源索引失败：Assets/Res/Configs/ResU ({0})", (*result)->error);
    SetResourceData((*result)->asset.As<Blob>());
}

void SetResourceData(const std::shared_ptr<Blob>& asset) {
    if (!asset) Fail("缺少 Assets/Res/Configs/ResU.bytes");
    // The old index is replaced only once the new one has been read: if Deserialize throws, the
    // old one stays.
    resourceData = ResourceData::Deserialize(asset->text);
    DebugEx::LogErrorFormat("[ResU] 资源索引加载完成，装修场景 {0}，活动资源组 {1}",
                            resourceData->helpSceneResDic.size(), resourceData->activityResDic.size());
}

void ResetResourceData() { resourceData.reset(); }

// Points into the index, so it must not be kept past ResetResourceData.
const ResourceData* Data() { return resourceData ? &*resourceData : nullptr; }

// The list found belongs to the index and must not be kept once the index is set again or reset.
const std::vector<std::string>* GetHelpSceneNeedRes(std::string_view key) {
    if (!resourceData) Fail("ResU 资源索引尚未初始化");
    const auto found = resourceData->helpSceneResDic.find(key);
    return found == resourceData->helpSceneResDic.end() ? nullptr : &found->second;
}

} // namespace ResU
