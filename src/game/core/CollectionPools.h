// Scratch collections for code that runs every frame. They keep their memory from one use to the next, and go back to
// their pool by themselves, so none can be released twice or used afterwards:
//
//     auto cells = ListPoolU::Get<int>();    // a std::vector<int> until the end of the scope
#pragma once

#include "engine/core/OrderedMap.h"

#include <string>
#include <vector>

template <class Collection>
class PWCollectionPool {
public:
    class Lease : public Collection {
    public:
        explicit Lease(Collection collection) : Collection(std::move(collection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        using Collection::operator=;
        ~Lease() {
            this->clear();
            if (s_Pool.size() < kMaxIdle) s_Pool.push_back(std::move(*this));
        }
    };

    static Lease Get() {
        if (s_Pool.empty()) return Lease({});
        Collection collection = std::move(s_Pool.back());
        s_Pool.pop_back();
        return Lease(std::move(collection));
    }

    static void Clear() { s_Pool.clear(); }

private:
    static constexpr size_t kMaxIdle = 10'000;
    static inline std::vector<Collection> s_Pool;
};

// The pools of one family, whatever they hold.
template <class Family>
class CollectionPoolFamily {
public:
    // Frees the idle memory, at the end of a level.
    static void ClearAll() {
        for (const auto clear : clearers) clear();
    }

protected:
    template <class Collection>
    static auto Borrow() {
        [[maybe_unused]] static const bool isKnown = clearers.emplace_back(&PWCollectionPool<Collection>::Clear);
        return PWCollectionPool<Collection>::Get();
    }

private:
    static inline std::vector<void (*)()> clearers;
};

struct ListPoolU : CollectionPoolFamily<ListPoolU> {
    template <class T>
    static auto Get() {
        return Borrow<std::vector<T>>();
    }
};

struct DictionaryPoolU : CollectionPoolFamily<DictionaryPoolU> {
    template <class K, class V>
    static auto Get() {
        return Borrow<OrderedMap<K, V>>();
    }
};

using StringBuilderPool = PWCollectionPool<std::string>;
