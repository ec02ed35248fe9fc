// Maps and sets that are walked in insertion order, so that every run draws, saves and sorts alike.
#pragma once

#include "engine/core/Fault.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrderedDetail {

// Keys in insertion order with a hash index. Text keys are looked up without being copied.
template <class K, class Entry>
class Table {
public:
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;
    using value_type = Entry;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    Entry& front() { return entries.at(0); }
    const Entry& front() const { return entries.at(0); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator find(Lookup key) { return entries.begin() + PositionOf(key); }
    const_iterator find(Lookup key) const { return entries.begin() + PositionOf(key); }
    bool contains(Lookup key) const { return PositionOf(key) != entries.size(); }

    void clear() {
        entries.clear();
        index.clear();
    }
    bool erase(Lookup key) {
        const size_t position = PositionOf(key);
        if (position == entries.size()) return false;
        entries.erase(entries.begin() + position);
        Reindex();
        return true;
    }
    template <class Predicate>
    size_t erase_if(Predicate predicate) {
        const size_t erased = std::erase_if(entries, predicate);
        if (erased > 0) Reindex();
        return erased;
    }

    bool operator==(const Table& other) const { return entries == other.entries; }

protected:
    size_t PositionOf(Lookup key) const {
        if (index.empty()) {
            size_t position = 0;
            while (position < entries.size() && !(KeyOf(entries[position]) == key)) ++position;
            return position;
        }
        for (size_t bucket = BucketOf(key); index[bucket] != kFree; bucket = (bucket + 1) % index.size()) {
            if (KeyOf(entries[index[bucket]]) == key) return index[bucket];
        }
        return entries.size();
    }

    Entry& Append(Entry entry) {
        entries.push_back(std::move(entry));
        if (entries.size() * 2 > index.size()) {
            Reindex();
        } else {
            IndexEntry(entries.size() - 1);
        }
        return entries.back();
    }

    std::vector<Entry> entries;

private:
    // Up to this size a scan beats hashing.
    static constexpr size_t kScanLimit = 8;
    static constexpr uint32_t kFree = UINT32_MAX;

    static const K& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Entry, K>) {
            return entry;
        } else {
            return entry.first;
        }
    }
    size_t BucketOf(Lookup key) const {
        return (std::hash<std::remove_cvref_t<Lookup>>()(key) * 0x9E3779B97F4A7C15 >> 32) % index.size();
    }
    void IndexEntry(size_t position) {
        size_t bucket = BucketOf(KeyOf(entries[position]));
        while (index[bucket] != kFree) bucket = (bucket + 1) % index.size();
        index[bucket] = position;
    }
    void Reindex() {
        index.assign(entries.size() <= kScanLimit ? 0 : entries.size() * 4, kFree);
        for (size_t position = 0; !index.empty() && position < entries.size(); ++position) IndexEntry(position);
    }

    std::vector<uint32_t> index;
};

}

// As with a vector, adding or erasing moves the entries: hold no reference across either.
template <class K, class V>
class OrderedMap : public OrderedDetail::Table<K, std::pair<K, V>> {
public:
    using key_type = K;
    using mapped_type = V;
    using Lookup = typename OrderedDetail::Table<K, std::pair<K, V>>::Lookup;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> initial) {
        for (const auto& [key, value] : initial) (*this)[key] = value;
    }

    // Null when the key is absent.
    V* Find(Lookup key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(Lookup key) const {
        const size_t position = this->PositionOf(key);
        return position < this->size() ? &this->entries[position].second : nullptr;
    }
    V ValueOr(Lookup key, V fallback = {}) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }
    V& at(Lookup key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(Lookup key) const {
        const V* value = Find(key);
        if (!value) FailOnKey("is not in the map", key);
        return *value;
    }
    // Replacing a value keeps its place.
    V& operator[](Lookup key) {
        V* value = Find(key);
        return value ? *value : this->Append({K(key), V()}).second;
    }

    // False, and no change, when the key is present.
    bool TryAdd(Lookup key, V value) {
        if (this->contains(key)) return false;
        this->Append({K(key), std::move(value)});
        return true;
    }
    // Throws when the key is present.
    void Add(Lookup key, V value) {
        if (!TryAdd(key, std::move(value))) FailOnKey("is already in the map", key);
    }

    // Two maps are equal when they hold the same keys with equal values, whatever order they were added in: a map
    // read back from a store or sent by a peer may list its keys in another order than the one it was built in.
    bool operator==(const OrderedMap& other) const {
        if (this->size() != other.size()) return false;
        for (size_t position = 0; position < this->size(); ++position) {
            const auto& [key, value] = this->entries[position];
            const auto& [otherKey, otherValue] = other.entries[position];
            if (key == otherKey) {
                if (!(value == otherValue)) return false;
                continue;
            }
            const V* found = other.Find(key);
            if (!found || !(value == *found)) return false;
        }
        return true;
    }

    // Snapshots, safe to walk while the map changes.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : *this) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& entry : *this) values.push_back(entry.second);
        return values;
    }

private:
    [[noreturn]] static void FailOnKey(const char* problem, Lookup key) {
        if constexpr (std::is_constructible_v<FormatArg, Lookup>) {
            Fail("the key {0} {1}", key, problem);
        } else {
            Fail("a key {0}", problem);
        }
    }
};

template <class K>
class OrderedSet : public OrderedDetail::Table<K, K> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<K> initial) {
        for (const K& key : initial) insert(key);
    }

    // False when it was already there.
    bool insert(const K& key) {
        if (this->contains(key)) return false;
        this->Append(key);
        return true;
    }
    const std::vector<K>& Items() const { return this->entries; }
};
