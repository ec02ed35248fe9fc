// The game's gateway to assets. It keeps one object per path until that path is released, picks the device tier's
// variant of a template, and turns short sprite names into paths.
//
//     ResU::Instantiate(path, parent, {this, [this](const std::string& path, Ref<Node> made) { ... }});
//     ResU::LoadSpriteFromAtlas(icon, "Common_Icon", "Icon_Life");
//
// A callback gets the final path and the asset, which is null when the load failed. It may also take no arguments. For
// an asset in memory it runs inside the call. Requests for a path in flight join its load; one of another asset type
// than the first request's is never called back (the first request's type is the type loaded).
#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/kinds/ItemId.h"

#include <source_location>
#include <typeindex>

class Image;
class SpriteRenderer;
struct ResourceData;

namespace ResU {

// The call site, for crash reports.
using Caller = std::source_location;

// How an asset of type T is held: Sprite and Template are handles already.
template <class T>
using Handle = std::conditional_t<std::is_same_v<T, Sprite> || std::is_same_v<T, Template>, T, std::shared_ptr<T>>;
template <class T>
using Loaded = Callback<const std::string&, Handle<T>>;
using AnyLoaded = Callback<const std::string&, const AnyAsset&>;
using Instantiated = Callback<const std::string&, Ref<Node>>;

inline constexpr bool UnloadDelay = true;

// ---- Loading and releasing

bool Exists(std::string_view path);
// The path that a load of T would use.
template <class T>
std::string GetLoadAssetPath(std::string_view path);

// A path that does not exist is a fault.
template <class T>
void LoadAsset(std::string_view path, Loaded<T> callback, Caller caller = Caller::current());
// Blocks. For rare cases, or for what was preloaded.
template <class T>
Handle<T> LoadAsset(std::string_view path);
// For an asset that may not exist.
template <class T>
void LoadAssetByLocation(std::string_view path, Loaded<T> callback);

// Returns the final path. Without a parent it returns an empty one and never calls back; when the parent is destroyed
// during the load, the callback gets null.
std::string Instantiate(std::string_view path, Ref<Node> parent, Instantiated callback = {},
                        Caller caller = Caller::current());

// Releases the path five seconds from now, unless it is loaded again or locked by then. Whoever holds the asset keeps
// it.
void UnloadAsset(std::string_view path);
void UnloadAssetWithoutDelay(std::string_view path);
// The same for exactly this path, with no tier variant.
void AutoUnloadAssetWithoutDelay(std::string_view path);
// While it lives, the paths of the loads it sees start (as the cache knows them) are added to a list, so that what a
// warm-up brought in can be released when it is no longer wanted; a path that was cached or on its way is not.
class NewLoadsNoted {
public:
    explicit NewLoadsNoted(std::vector<std::string>& into);
    ~NewLoadsNoted();
    NewLoadsNoted(const NewLoadsNoted&) = delete;
    NewLoadsNoted& operator=(const NewLoadsNoted&) = delete;

private:
    std::vector<std::string>* outer;
};
// Releases the paths noted, as UnloadAsset does, and empties the list.
void UnloadNoted(std::vector<std::string>& paths);
// Locks are counted. A release that meets one is dropped.
void LockAsset(std::string_view path, bool isLock);
bool IsCached(std::string_view path);

// ---- The resource index

// Throws when the index is missing or unreadable.
Routine LoadResourceData();
void SetResourceData(const std::shared_ptr<Blob>& asset);
void ResetResourceData();
const ResourceData* Data();
// Null for an unknown scene. Throws before the index is loaded.
const std::vector<std::string>* GetHelpSceneNeedRes(std::string_view key);

// ---- Paths of sprites, icons and profile items

std::string GetLoadSpriteFromAtlasPath(std::string_view fileName, std::string_view resName);
std::string GetLoadSpriteFromNotAtlasPath(std::string_view fileName, std::string_view resName);

// The pictures that players with the propeller in place of the plane see in place of others, out of atlases.
struct PropellerSprite {
    std::string_view folder, name, propellerName;
};
inline constexpr PropellerSprite kPropellerSprites[] = {
    {"WinningStreak", "box1", "box2_1"},
    {"WinningStreak", "box2", "box2_2"},
    {"WinningStreak", "box3", "box2_3"},
    {"Activity_Icon", "Icon_SpecialPlane", "Icon_SpecialPropeller"},
};
// The propeller's own icon where a player with the propeller in place of the plane is shown the plane booster.
std::string PropellerIconPath(bool isSmall);
// The icon of a booster or shop item.
std::string GetLoadItemSpritePath(int itemId, int itemNum, bool isSmall);
// The icon of a reward, and the same in its plain style.
std::string GetLoadItemIdSpritePath(int itemId, int itemNum = 0, int itemTime = 0,
                                    ActivityType activityType = ActivityType::None);
std::string GetLoadItemIdSprite2Path(int itemId, int itemNum = 0, int itemTime = 0,
                                     ActivityType activityType = ActivityType::None);

// These give the default item's path while a remote one is not on the device.
std::string GetHeadIconPath(int id);
std::string GetHeadBorderPath(int id);
std::string GetNameStylePath(int id);
// These are empty for a packed item.
std::string GetRemoteHeadIconPath(int id);
std::string GetRemoteHeadBorderPath(int id);
std::string GetRemoteNameStylePath(int id);
bool IsHeadBorderHasHighRes(int id);
bool IsHeadBorderRemote(int id);

// ---- Sprite loaders. Each returns the path that it loads, for the caller to release.

// These show the sprite and then call back. When the sprite is missing or the target gone, they release the path
// instead.
std::string LoadSpriteFromAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                Callback<> callback = {}, bool isNativeSize = false, Caller caller = Caller::current());
std::string LoadSpriteFromNotAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                   Callback<> callback = {}, bool isNativeSize = false,
                                   Caller caller = Caller::current());
std::string LoadSpriteFromPath(Ref<Image> image, std::string_view path, Callback<> callback = {},
                               bool isNativeSize = false, Caller caller = Caller::current());
// This one also calls back on failure, with false.
std::string LoadSpriteFromPath2(Ref<Image> image, std::string_view path, Callback<bool> callback,
                                bool isNativeSize = false, Caller caller = Caller::current());
std::string LoadElementSpriteFromAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                       Callback<> callback = {}, Caller caller = Caller::current());
std::string LoadElementSpriteFromAtlas(Ref<SpriteRenderer> spriteRenderer, std::string_view fileName,
                                       std::string_view resName, Caller caller = Caller::current());
std::string LoadSpriteFromNotAtlas(Ref<SpriteRenderer> spriteRenderer, std::string_view fileName,
                                   std::string_view resName, Caller caller = Caller::current());
std::string SetItemSprite(Ref<Image> image, int itemId, int itemNum, bool isSmall, bool isNativeSize = false,
                          Callback<> callback = {});

std::string PreLoadSpriteFromAtlas(std::string_view fileName, std::string_view resName,
                                   Caller caller = Caller::current());
std::string LoadSpriteFromAtlas(std::string_view fileName, std::string_view resName, Loaded<Sprite> callback,
                                Caller caller = Caller::current());
std::string LoadSpriteFromNotAtlas(std::string_view fileName, std::string_view resName, Loaded<Sprite> callback,
                                   Caller caller = Caller::current());
std::string LoadTexture2DFromNotAtlas(std::string_view fileName, std::string_view resName, Loaded<Texture> callback);
std::string LoadItemSprite(int itemId, int itemNum, bool isSmall, Loaded<Sprite> callback);
std::string LoadItemIdSprite(int itemId, int itemNum, int itemTime, Loaded<Sprite> callback,
                             Caller caller = Caller::current());
std::string LoadItemIdSprite2(int itemId, int itemNum, int itemTime, Loaded<Sprite> callback,
                              Caller caller = Caller::current());

// ---- Shared by the templates above and by the source files

namespace Detail {

enum class Road { LoadAsset, Instantiate, ByLocation };

std::string PathFor(std::string_view path, bool isTemplate);
void Load(const std::string& path, AnyLoaded callback, std::type_index type, Road road, Caller caller);
AnyAsset LoadNow(const std::string& path);
bool ShowsPropeller();
std::string AtlasPath(std::string_view fileName, std::string_view resName);
// The icon folders that the rewards' icons share with the boosters'.
std::string CommonIconPath(std::string_view icon);
std::string ActivityIconPath(std::string_view icon);

template <class T>
Handle<T> As(const AnyAsset& asset) {
    if constexpr (std::is_same_v<T, Sprite>)
        return asset.As<SpriteData>();
    else if constexpr (std::is_same_v<T, Template>)
        return asset.As<TemplateData>();
    else
        return asset.As<T>();
}

template <class T>
AnyLoaded Typed(Loaded<T> callback) {
    return Unowned([callback](const std::string& path, const AnyAsset& asset) { callback(path, As<T>(asset)); });
}

} // namespace Detail

template <class T>
std::string GetLoadAssetPath(std::string_view path) {
    return Detail::PathFor(path, std::is_same_v<T, Template>);
}

template <class T>
void LoadAsset(std::string_view path, Loaded<T> callback, Caller caller) {
    Detail::Load(GetLoadAssetPath<T>(path), Detail::Typed<T>(std::move(callback)), typeid(T), Detail::Road::LoadAsset,
                 caller);
}

template <class T>
Handle<T> LoadAsset(std::string_view path) {
    return Detail::As<T>(Detail::LoadNow(GetLoadAssetPath<T>(path)));
}

template <class T>
void LoadAssetByLocation(std::string_view path, Loaded<T> callback) {
    Detail::Load(GetLoadAssetPath<T>(path), Detail::Typed<T>(std::move(callback)), typeid(T), Detail::Road::ByLocation,
                 {});
}

} // namespace ResU
