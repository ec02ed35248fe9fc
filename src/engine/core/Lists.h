// The few list operations that game code keeps needing.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace Lists {

// -1 when absent.
template <class List, class T>
int IndexOf(const List& list, const T& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : int(std::distance(std::begin(list), found));
}

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return IndexOf(list, item) >= 0;
}

// Removes the first match only.
template <class List, class T>
bool Remove(List& list, const T& item) {
    const int index = IndexOf(list, item);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

// False when it was already there.
template <class List, class T>
bool AddUnique(List& list, const T& item) {
    if (Contains(list, item)) return false;
    list.push_back(item);
    return true;
}

template <class List, class Other>
void Append(List& list, const Other& other) {
    list.insert(list.end(), std::begin(other), std::end(other));
}

template <class List>
bool HasIndex(const List& list, int index) {
    return index >= 0 && index < int(std::size(list));
}

}

// IsAnyOf(type, Row, Col, Bomb)
template <class T, class... Choices>
constexpr bool IsAnyOf(const T& value, const Choices&... choices) {
    return ((value == choices) || ...);
}
