// What the pools of elements and of effects share: a pool is made for a template when first asked for, and its template
// is loaded either ahead of time or at once.
#pragma once

#include "game/core/nodes/ObjectPool.h"

class PoolShelf {
public:
    // The pools of one family, by type code or by name.
    template <class Key>
    using Pools = OrderedMap<Key, Ref<ObjectPool>>;

    struct Request {
        std::string path;
        Ref<Node> holder;
        int count = 0;
        // Called with the pool once its template is in.
        Callback<Ref<ObjectPool>, int> loaded;
        bool reportFailure = false;
    };

    // Starts the load, and answers the new pool. A path that is loading already only has its count raised.
    Ref<ObjectPool> Prepare(Request request);
    // A pool whose template is missing hands out nothing.
    static Ref<ObjectPool> LoadNow(const std::string& path, Ref<Node> holder);

    static void PreWarm(Ref<ObjectPool> pool, int count) { pool->PreWarm(count); }

    bool IsAllLoaded() const { return poolsState->empty(); }
    void ForgetLoads() { poolsState->clear(); }
    // Empties every pool below `root`, and lets go of the templates.
    void Release(Ref<Node> root);

    // Makes the node that a scene has not supplied.
    static Ref<Node> Holder(Ref<Node>& holder, std::string_view name, Ref<Node> parent);

    // The paths being loaded, with the largest count asked for each.
    const ObjectPool::LoadStates poolsState = std::make_shared<OrderedMap<std::string, int>>();
};

// Hands a pooled node back; one that no pool made is destroyed.
void ReturnToPool(Ref<Node> pooled);
