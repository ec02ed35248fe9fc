// A map with two keys: dictionary[key1][key2].
#pragma once

#include "engine/core/OrderedMap.h"

template <class Key1, class Key2, class T>
class MultiKeyDictionary : public OrderedMap<Key1, OrderedMap<Key2, T>> {
public:
    // An absent key1 gives false without a look at key2, and neither lookup adds an entry to the
    // map.
    bool ContainsKey(const Key1& key1, const Key2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};
