// A small graph of values with neighbour lists: a group of bow ties and the lines that join them.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
struct UndirectedGraphNode {
    T Data{};
    // The values of the adjacent nodes, so that a graph can be copied and merged freely. May repeat.
    std::vector<T> Neighbors;

    bool operator==(const UndirectedGraphNode&) const = default;
};

template <class T>
struct UndirectedGraph {
    std::vector<UndirectedGraphNode<T>> Nodes;

    // Chains the values in order. A value that occurs twice is one node with the neighbours of both places.
    void Init(const std::vector<T>& dataList);
    bool operator==(const UndirectedGraph&) const = default;
};

namespace UndirectedGraphU {

// Null when absent. Adding a node invalidates the pointer.
template <class Graph, class T>
auto* GetGraphNodeByValue(Graph& graph, const T& data) {
    const auto found = std::ranges::find(graph.Nodes, data, &UndirectedGraphNode<T>::Data);
    return found == graph.Nodes.end() ? nullptr : &*found;
}

template <class T>
bool CheckGraphContainValue(const UndirectedGraph<T>& graph, const T& data) {
    return GetGraphNodeByValue(graph, data) != nullptr;
}

// The values in both graphs, in the order of the first.
template <class T>
std::vector<T> GetTwoGraphIntersect(const UndirectedGraph<T>& first, const UndirectedGraph<T>& second) {
    std::vector<T> shared;
    for (const auto& node : first.Nodes) {
        if (CheckGraphContainValue(second, node.Data)) shared.push_back(node.Data);
    }
    return shared;
}

} // namespace UndirectedGraphU

template <class T>
void UndirectedGraph<T>::Init(const std::vector<T>& dataList) {
    for (size_t i = 0; i < dataList.size(); ++i) {
        auto* node = UndirectedGraphU::GetGraphNodeByValue(*this, dataList[i]);
        if (!node) node = &Nodes.emplace_back(UndirectedGraphNode<T>{dataList[i], {}});
        if (i > 0) node->Neighbors.push_back(dataList[i - 1]);
        if (i + 1 < dataList.size()) node->Neighbors.push_back(dataList[i + 1]);
    }
}
