/*
 * Keeps a count of pending loads in pooled queue objects and runs the end callback when it reaches
 * zero. Each load is added before it starts and removed when it answers, whether or not it
 * succeeded. A queue is used between GetQueue and Recycle; using it afterwards logs an error.
 */
#include "game/resources/ResQueue.h"

#include "game/core/Pool.h"

namespace {

Pool<ResQueue> resQueuePool(10);

}

std::string ResQueue::LoadEndTemplate(std::string_view templatePath, ResU::Caller caller) {
    // Counted before the load starts, because a load that answers inside the call would otherwise
    // take the count below zero.
    AddQueueLoad();
    ResU::LoadAsset<Template>(templatePath, {shared_from_this(), &ResQueue::RemoveEndQueueLoad}, caller);
    return ResU::GetLoadAssetPath<Template>(templatePath);
}

void ResQueue::AddQueueLoad() {
    WarnIfRecycled();
    ++count;
}

void ResQueue::RemoveQueueLoad() {
    WarnIfRecycled();
    --count;
    AftrRemove();
}

void ResQueue::RemoveQueueLoad(const std::string&, bool arrived) {
    // One failed load marks the queue until OnGet clears the mark; the end callback still runs.
    hasLoadFailed |= !arrived;
    RemoveQueueLoad();
}

void ResQueue::RemoveEndQueueLoad(const std::string& loadedPath, Template loaded) {
    path = loadedPath;
    obj = std::move(loaded);
    RemoveQueueLoad(path, bool(obj));
}

void ResQueue::SetQueueEnd(ResU::Loaded<Template> onEnd) {
    WarnIfRecycled();
    // Loads may all have finished before the end callback is set; it then runs here, since
    // AftrRemove had nothing to call.
    if (count != 0)
        callback = std::move(onEnd);
    else
        onEnd(std::string(path), obj);
}

void ResQueue::AddQueueEnd(Callback<> action) {
    WarnIfRecycled();
    if (count != 0)
        addCallback = std::move(action);
    else
        action();
}

void ResQueue::OnGet() {
    hasLoadFailed = false;
    isInuse = true;
    addCallback = nullptr;
}

void ResQueue::OnRecycle() {
    WarnIfRecycled();
    count = 0;
    path.clear();
    obj = nullptr;
    callback = nullptr;
    isInuse = false;
}

void ResQueue::WarnIfRecycled() const {
    if (!isInuse) DebugEx::LogError("ResQueue 队列对象已被回收，继续使用会出错！");
}

void ResQueue::AftrRemove() {
    // Without an end callback nothing runs, not even the added one.
    if (count != 0 || !callback) return;
    // Copies: the end callback usually recycles this queue, and whatever it opens may take it again.
    const Callback<> extra = addCallback;
    callback(std::string(path), obj);
    extra();
}

namespace ResQueueU {

ResQueuePtr GetQueue() {
    ResQueuePtr queue = resQueuePool.Get();
    queue->OnGet();
    return queue;
}

void Recycle(ResQueuePtr queue) {
    queue->OnRecycle();
    resQueuePool.Release(queue);
}

void PreloadSprite(ResQueue* queue, std::string_view atlas, std::string_view name, ResU::Caller caller) {
    if (queue)
        ResU::LoadSpriteFromAtlas(atlas, name, queue->Counted(), caller);
    else
        ResU::PreLoadSpriteFromAtlas(atlas, name, caller);
}

} // namespace ResQueueU
