// ResU: the sprite loaders.
#include "engine/core/Lists.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/resources/ResU.h"
#include "game/resources/ResourceReports.h"

#include <cstdint>
#include <unordered_map>

namespace ResU {

namespace {

// The sprites asked for each picture that are still on their way, and the number of the last one asked. A picture
// that is asked for another sprite before the first has come, as a row of a scrolling list is, shows the last one
// asked for: one asked before and coming after it, or coming from the disk while the other was in memory, is let go.
struct SpritesAsked {
    uint64_t last = 0;
    // Requests not yet answered. The entry is erased when this reaches zero, so the map does not
    // keep pictures that wait for nothing.
    int onTheirWay = 0;
};
// Keyed by the picture's address, which is only compared and never followed, so the picture may be
// destroyed while its entry remains.
std::unordered_map<const void*, SpritesAsked> spritesAsked;
// One count for all pictures, never set back, so a number stays unique even after a picture's
// entry was erased and made anew.
uint64_t spritesAskedCount = 0;

// Notes the sprite asked for the picture; answers its number.
uint64_t Ask(const void* target) {
    SpritesAsked& asked = spritesAsked[target];
    asked.last = ++spritesAskedCount;
    ++asked.onTheirWay;
    return asked.last;
}

// Notes that a sprite asked for the picture has come; answers whether a later one has been asked since.
bool CameAfterAnother(const void* target, uint64_t number) {
    const auto found = spritesAsked.find(target);
    if (found == spritesAsked.end()) return false;
    // Compared before the erase below, which makes the iterator invalid.
    const bool superseded = found->second.last != number;
    if (--found->second.onTheirWay <= 0) spritesAsked.erase(found);
    return superseded;
}

// `failureTag` is empty for a loader that does not report.
template <class Target>
std::string ShowSprite(Ref<Target> target, std::string path, std::string_view failureTag, Caller caller,
                       Callback<bool> done = {}, bool isNativeSize = false) {
    // Kept apart from the Ref, since the same key is needed when the sprite comes, even if the
    // target is gone by then.
    const void* picture = target.Get();
    // Must come before LoadAsset: a cached sprite runs show inside that call, and its number has
    // to be noted by then.
    const uint64_t number = Ask(picture);
    // A sprite that was overtaken answers true without touching the target, and its path is not
    // released here. The caller was given that path and still has it to release.
    const auto show = [=](const std::string& loadedPath, const Sprite& sprite) {
        // Nothing failed: the picture shows, or is to show, what was asked of it since.
        if (CameAfterAnother(picture, number)) return done(true);
        if (!sprite || !target) {
            // The third argument tells the two failures apart: true for a missing sprite, false
            // for a target that is gone.
            if (!failureTag.empty()) ReportSpriteLoadFailed(failureTag, loadedPath, !sprite, caller);
            UnloadAsset(loadedPath);
            return done(false);
        }
        target->SetSprite(sprite);
        // Decided at compile time, so a target other than Image need not have SetNativeSize; for
        // it the flag has no effect.
        if constexpr (std::is_same_v<Target, Image>) {
            if (isNativeSize) target->SetNativeSize();
        }
        done(true);
    };
    LoadAsset<Sprite>(path, Unowned(show), caller);
    // Returned without waiting, so the sprite may not be showing yet.
    return path;
}

// Fits a callback without arguments to ShowSprite. On failure it is not called, so a caller that
// must know uses LoadSpriteFromPath2.
Callback<bool> OnlyWhenShown(Callback<> callback) {
    return Unowned([callback](bool shown) {
        if (shown) callback();
    });
}

// Unlike ShowSprite, this neither reports a missing sprite nor releases its path; that is left to
// the callback.
std::string LoadSprite(std::string path, Loaded<Sprite> callback, Caller caller = Caller::current()) {
    LoadAsset<Sprite>(path, std::move(callback), caller);
    return path;
}

// Folder and name must both match: box2 in WinningStreak becomes box2_2, while box2 in another
// folder stays box2.
std::string PropellerVersionOf(std::string_view folder, std::string_view name) {
    for (const PropellerSprite& sprite : kPropellerSprites)
        if (sprite.folder == folder && sprite.name == name) return std::string(sprite.propellerName);
    return std::string(name);
}

} // namespace

std::string LoadSpriteFromAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                Callback<> callback, bool isNativeSize, Caller caller) {
    return ShowSprite(image, GetLoadSpriteFromAtlasPath(fileName, resName), "LoadSpriteFromAtlas Failed!", caller,
                      OnlyWhenShown(callback), isNativeSize);
}

std::string LoadSpriteFromNotAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                   Callback<> callback, bool isNativeSize, Caller caller) {
    // The swap is made in this loader, as GetLoadSpriteFromNotAtlasPath makes none. The overloads
    // for a SpriteRenderer and for a bare callback use the name as given.
    const std::string name = Detail::ShowsPropeller() ? PropellerVersionOf(fileName, resName) : std::string(resName);
    return ShowSprite(image, GetLoadSpriteFromNotAtlasPath(fileName, name), "LoadSpriteFromNotAtlas Failed!", caller,
                      OnlyWhenShown(callback), isNativeSize);
}

std::string LoadSpriteFromPath(Ref<Image> image, std::string_view path, Callback<> callback, bool isNativeSize,
                               Caller caller) {
    return ShowSprite(image, std::string(path), "LoadSpriteFromPath Failed!", caller, OnlyWhenShown(callback),
                      isNativeSize);
}

std::string LoadSpriteFromPath2(Ref<Image> image, std::string_view path, Callback<bool> callback, bool isNativeSize,
                                Caller caller) {
    return ShowSprite(image, std::string(path), "LoadSpriteFromPath2 Failed!", caller, callback, isNativeSize);
}

std::string LoadElementSpriteFromAtlas(Ref<Image> image, std::string_view fileName, std::string_view resName,
                                       Callback<> callback, Caller caller) {
    // Goes straight to AtlasPath, so the low tier's atlas still applies but the plane is not
    // swapped for the propeller.
    return ShowSprite(image, Detail::AtlasPath(fileName, resName), "LoadElementSpriteFromAtlas Image Failed!", caller,
                      OnlyWhenShown(callback));
}

std::string LoadElementSpriteFromAtlas(Ref<SpriteRenderer> spriteRenderer, std::string_view fileName,
                                       std::string_view resName, Caller caller) {
    // The one element sprite that is swapped, and only in this atlas. The new name is a literal,
    // so the view stays valid.
    if (fileName == "Element_Special_B" && resName == "SpecialPlane" && Detail::ShowsPropeller())
        resName = "SpecialPropeller";
    return ShowSprite(spriteRenderer, Detail::AtlasPath(fileName, resName),
                      "LoadElementSpriteFromAtlas SpriteRenderer Failed!", caller);
}

std::string LoadSpriteFromNotAtlas(Ref<SpriteRenderer> spriteRenderer, std::string_view fileName,
                                   std::string_view resName, Caller caller) {
    return ShowSprite(spriteRenderer, GetLoadSpriteFromNotAtlasPath(fileName, resName),
                      "LoadSpriteFromNotAtlas SpriteRenderer Failed!", caller);
}

std::string SetItemSprite(Ref<Image> image, int itemId, int itemNum, bool isSmall, bool isNativeSize,
                          Callback<> callback) {
    // The empty tag keeps failures out of the reports. An item without a config row gives an empty
    // path, which is answered with null inside the call, so the callback does not run.
    return ShowSprite(image, GetLoadItemSpritePath(itemId, itemNum, isSmall), "", Caller::current(),
                      OnlyWhenShown(callback), isNativeSize);
}

std::string PreLoadSpriteFromAtlas(std::string_view fileName, std::string_view resName, Caller caller) {
    // A sprite that did load stays in the cache, which is the point of the preload; the caller
    // releases it by the returned path.
    const auto releaseIfMissing = [](const std::string& path, const Sprite& sprite) {
        if (!sprite) UnloadAsset(path);
    };
    return LoadSpriteFromAtlas(fileName, resName, releaseIfMissing, caller);
}

std::string LoadSpriteFromAtlas(std::string_view fileName, std::string_view resName, Loaded<Sprite> callback,
                                Caller caller) {
    return LoadSprite(GetLoadSpriteFromAtlasPath(fileName, resName), callback, caller);
}

std::string LoadSpriteFromNotAtlas(std::string_view fileName, std::string_view resName, Loaded<Sprite> callback,
                                   Caller caller) {
    return LoadSprite(GetLoadSpriteFromNotAtlasPath(fileName, resName), callback, caller);
}

std::string LoadTexture2DFromNotAtlas(std::string_view fileName, std::string_view resName, Loaded<Texture> callback) {
    // Loaded as a sprite, so the path shares its cache entry and any load in flight with the
    // sprite loaders; a type of its own would not be answered while such a load runs.
    return LoadSpriteFromNotAtlas(fileName, resName, Unowned([callback](const std::string& path, const Sprite& sprite) {
                                      callback(path, sprite ? sprite->texture : nullptr);
                                  }));
}

std::string LoadItemSprite(int itemId, int itemNum, bool isSmall, Loaded<Sprite> callback) {
    std::string path = GetLoadItemSpritePath(itemId, itemNum, isSmall);
    if (!path.empty()) return LoadSprite(path, callback);
    // Answered here, inside the call, so that the empty path does not reach Detail::Load and get
    // logged a second time.
    callback(path, nullptr);
    return path;
}

std::string LoadItemIdSprite(int itemId, int itemNum, int itemTime, Loaded<Sprite> callback, Caller caller) {
    // An empty path is not caught here as in LoadItemSprite: Detail::Load logs it and answers
    // null.
    return LoadSprite(GetLoadItemIdSpritePath(itemId, itemNum, itemTime), callback, caller);
}

std::string LoadItemIdSprite2(int itemId, int itemNum, int itemTime, Loaded<Sprite> callback, Caller caller) {
    return LoadSprite(GetLoadItemIdSprite2Path(itemId, itemNum, itemTime), callback, caller);
}

} // namespace ResU
