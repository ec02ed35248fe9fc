// Where each cell goes in one shift of the moving frames. Everything that holds cell indices is pushed through it.
#pragma once

#include <set>
#include <span>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"

class GridIndexMap {
public:
    explicit GridIndexMap(int count);

    void Set(int source, int target) { indices.at(source) = target; }
    // An index off the board maps to itself.
    int Get(int index) const;

    // True the first time an object is offered, so that what several owners share moves only once.
    template <class T>
    bool Visit(const T& object) {
        return visited.emplace(&object, typeid(T)).second;
    }

    void Remap(std::vector<int>& cells);

    // Moves the keys, keeping their order. Two keys that land on one cell are a fault.
    template <class T>
    void Remap(OrderedMap<int, T>& map) {
        if (!Visit(map) || map.empty()) return;
        OrderedMap<int, T> moved;
        for (auto& [cell, value] : map) {
            if (moved.contains(Get(cell))) ReportCollision(cell);
            moved[Get(cell)] = std::move(value);
        }
        map = std::move(moved);
    }

private:
    void ReportCollision(int cell) const;

    std::vector<int> indices;
    std::set<std::pair<const void*, std::type_index>> visited;
};
