// Pools of plain objects. An object comes back as its last user left it.
#pragma once

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"

#include <memory>
#include <vector>

template <class T>
class Pool {
public:
    explicit Pool(int size = 0) { pool.reserve(size); }

    std::shared_ptr<T> Get() {
        if (pool.empty()) return std::make_shared<T>();
        std::shared_ptr<T> target = std::move(pool.back());
        pool.pop_back();
        return target;
    }

    void Release(const std::shared_ptr<T>& target) {
        if (!Lists::AddUnique(pool, target)) DebugEx::LogErrorFormat("对象池：存在重复回收:{0}", typeid(T).name());
    }

private:
    std::vector<std::shared_ptr<T>> pool;
};

// Starts with maxCount objects and never keeps more; 0 means no limit.
template <class T>
class ClassObjectPool {
public:
    explicit ClassObjectPool(int maxCount) : m_MaxCount(maxCount) {
        while (std::ssize(m_Pool) < maxCount) m_Pool.push_back(std::make_shared<T>());
    }

    std::shared_ptr<T> Spawn(bool creatIfPoolEmpty = true) {
        if (m_Pool.empty()) return creatIfPoolEmpty ? std::make_shared<T>() : nullptr;
        std::shared_ptr<T> object = std::move(m_Pool.back());
        m_Pool.pop_back();
        return object;
    }

    // False when the object was not kept.
    bool Recycle(std::shared_ptr<T> object) {
        if (!object || (m_MaxCount > 0 && std::ssize(m_Pool) >= m_MaxCount)) return false;
        m_Pool.push_back(std::move(object));
        return true;
    }

private:
    std::vector<std::shared_ptr<T>> m_Pool;
    int m_MaxCount;
};
