/*
 * Makes each pool as a child node under a holder, then gives it its template either through a
 * callback load or at once. A path stays in `poolsState` from the request until the answer, and
 * this entry is what merges repeated requests and tells whether loads are still open. Release
 * works on the pools found below a root and then drops the open entries.
 */
#include "game/level/board/PoolShelf.h"

#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/resources/ResU.h"

namespace {

Ref<ObjectPool> NewPool(const std::string& path, Ref<Node> holder) {
    const Ref<ObjectPool> pool = Node::Create(path.substr(path.rfind('/') + 1), holder)->AddComponent<ObjectPool>();
    pool->templatePath = path;
    return pool;
}

void ReportFailedPreload(const PoolShelf::Request& request) {
    if (!request.reportFailure) return DebugEx::LogErrorFormat("预加载资源失败 检查路径：{0}", request.path);
    FirebaseMgr::LogException("预加载元素资源失败 检查实际路径：" + request.path);
    DebugEx::LogErrorFormat("预加载资源失败 检查实际路径：{0}", request.path);
}

}

Ref<ObjectPool> PoolShelf::Prepare(Request request) {
    // Asked for with 3 and again with 5 while loading, a path ends up with 5. The second caller
    // gets null, and its own holder and `loaded` callback are not used.
    if (int* count = poolsState->Find(request.path)) {
        *count = std::max(*count, request.count);
        return nullptr;
    }
    (*poolsState)[request.path] = request.count;
    const Ref<ObjectPool> pool = NewPool(request.path, request.holder);
    // The count is read when the answer comes, so later raises are included. The entry is erased
    // before the failure test, so a failed path no longer counts as loading and can be requested
    // again.
    const auto onAnswer = [pool, request, pending = poolsState](const std::string&, Template source) {
        const int count = pending->ValueOr(request.path);
        pending->erase(request.path);
        if (!source) return ReportFailedPreload(request);
        pool->objectTemplate = source;
        request.loaded(pool, count);
    };
    ResU::LoadAsset<Template>(request.path, {pool, onAnswer});
    return pool;
}

Ref<ObjectPool> PoolShelf::LoadNow(const std::string& path, Ref<Node> holder) {
    const Ref<ObjectPool> pool = NewPool(path, holder);
    try {
        pool->objectTemplate = ResU::LoadAsset<Template>(path);
    } catch (const std::exception& error) {
        FirebaseMgr::LogException("TilePool.GetPrefabsPool prefabPath:" + path + ": " + error.what());
        DebugEx::LogError(error);
        throw;
    }
    return pool;
}

void PoolShelf::Release(Ref<Node> root) {
    for (const Ref<ObjectPool>& pool : root->GetComponentsInChildren<ObjectPool>(true)) {
        if (!pool) continue;
        pool->Release();
        // Taking the path out of the pool keeps a second Release from unloading the same template
        // twice.
        if (!pool->templatePath.empty()) ResU::UnloadAsset(std::exchange(pool->templatePath, {}));
    }
    ForgetLoads();
}

Ref<Node> PoolShelf::Holder(Ref<Node>& holder, std::string_view name, Ref<Node> parent) {
    if (!holder) holder = Node::Create(name, parent);
    return holder;
}

void ReturnToPool(Ref<Node> pooled) {
    const Ref<PooledObject> marker = pooled->GetComponent<PooledObject>();
    if (marker && marker->pool)
        marker->pool->ReturnObject(pooled);
    else
        Destroy(pooled);
}
