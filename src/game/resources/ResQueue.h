// Counts the loads that must finish before something happens, usually before a window opens:
//
//     void ShopAlert::PreLoad(ResQueue& queue) {
//         queue.Load<Template>("Assets/Res/Prefabs/UI/Shop/ShopRow");
//         ResU::LoadSpriteFromAtlas("Shop", "Banner", queue.Counted());
//     }
#pragma once

#include "game/resources/ResU.h"

class ResQueue : public std::enable_shared_from_this<ResQueue> {
public:
    // Adds a load, and returns the callback that removes it. It fits every loader of ResU that answers with a path.
    auto Counted() {
        AddQueueLoad();
        return Unowned([self = shared_from_this()](const std::string& path, const auto& loaded) {
            self->RemoveQueueLoad(path, static_cast<bool>(loaded));
        });
    }
    // Loads and counts one asset. Returns the path to release.
    template <class T>
    std::string Load(std::string_view path, ResU::Caller caller = ResU::Caller::current()) {
        ResU::LoadAsset<T>(path, Counted(), caller);
        return ResU::GetLoadAssetPath<T>(path);
    }
    // The same for the template that the end callback receives.
    std::string LoadEndTemplate(std::string_view path, ResU::Caller caller = ResU::Caller::current());

    void AddQueueLoad();
    void RemoveQueueLoad();
    void RemoveQueueLoad(const std::string& path, bool arrived);
    void RemoveEndQueueLoad(const std::string& path, Template obj);

    // Runs when no load is pending, which may be at once. The callback may take no arguments.
    void SetQueueEnd(ResU::Loaded<Template> callback);
    // One more, after the end callback. With loads pending, it runs only if there is an end callback.
    void AddQueueEnd(Callback<> action);

    bool HasLoadFailed() const { return hasLoadFailed; }

    void OnGet();
    void OnRecycle();

private:
    void WarnIfRecycled() const;
    void AftrRemove();

    int count = 0;
    std::string path;
    Template obj;
    ResU::Loaded<Template> callback;
    Callback<> addCallback;
    bool hasLoadFailed = false;
    bool isInuse = false;
};

using ResQueuePtr = std::shared_ptr<ResQueue>;

namespace ResQueueU {

ResQueuePtr GetQueue();
// Optional: a queue that is not recycled is simply dropped.
void Recycle(ResQueuePtr queue);

// A window's preload serves both its opening, whose queue counts the loads, and a warm-up ahead of it without a
// queue, where each load goes on its own.
template <class T>
void Preload(ResQueue* queue, std::string_view path, ResU::Caller caller = ResU::Caller::current()) {
    if (queue)
        queue->Load<T>(path, caller);
    else
        ResU::LoadAsset<T>(path, {}, caller);
}
template <class T>
void Preload(const ResQueuePtr& queue, std::string_view path, ResU::Caller caller = ResU::Caller::current()) {
    Preload<T>(queue.get(), path, caller);
}
// The same for a picture of a sprite atlas.
void PreloadSprite(ResQueue* queue, std::string_view atlas, std::string_view name,
                   ResU::Caller caller = ResU::Caller::current());

} // namespace ResQueueU
