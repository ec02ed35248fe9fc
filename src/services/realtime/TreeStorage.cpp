#include "services/realtime/TreeStorage.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Hash.h"

namespace {

// U+F8FF, in UTF-8: the end of a prefix's range.
constexpr const char* kLastPrefixLetter = "\xEF\xA3\xBF";

// Numbers first, by their value, then the other keys in byte order.
auto KeyRank(std::string_view key) {
    const std::optional<int64_t> number = Strings::ParseInt64(key);
    const bool isNumber = number && std::to_string(*number) == key;
    return std::tuple(!isNumber, isNumber ? *number : 0, key);
}

// Each key's rank is found once, not at every comparison.
template <class Item, class KeyOf>
void SortByRank(std::vector<Item>& items, KeyOf keyOf) {
    std::vector<std::pair<decltype(KeyRank("")), size_t>> ranked;
    ranked.reserve(items.size());
    for (size_t index = 0; index < items.size(); ++index) ranked.emplace_back(KeyRank(keyOf(items[index])), index);
    std::ranges::sort(ranked, {}, &decltype(ranked)::value_type::first);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& [rank, index] : ranked) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

void SortByKey(Value& tree) {
    if (!tree.IsMap()) return;
    std::vector<std::string> keys = tree.AsMap().Keys();
    SortByRank(keys, [](const std::string& key) { return std::string_view(key); });
    ValueMap sorted;
    for (const std::string& key : keys) SortByKey(sorted[key] = std::move(tree.AsMap().at(key)));
    tree = std::move(sorted);
}

// The leaves of a place as a tree that points into them, for printing it in key order without copying a value.
struct PrintNode {
    std::string_view key;
    const Value* leaf = nullptr;
    std::vector<PrintNode> children;
};

// The leaves come in the order of their paths, so a node's leaves come together: the child a leaf goes into is
// the last one made, unless a sibling whose key starts with this one and a character before "/" came between.
PrintNode& ChildOf(PrintNode& node, std::string_view key) {
    node.leaf = nullptr; // a value set inside what was a leaf turns the leaf into a map
    if (!node.children.empty()) {
        const std::string_view last = node.children.back().key;
        if (last == key) return node.children.back();
        if (last.size() > key.size() && last.starts_with(key) && last[key.size()] < '/') {
            for (PrintNode& child : node.children) {
                if (child.key == key) return child;
            }
        }
    }
    return node.children.emplace_back(PrintNode{key});
}

void PrintTree(std::string& out, PrintNode& node) {
    if (node.leaf) {
        if (!node.leaf->IsMap()) return Json::PrintInto(out, *node.leaf);
        Value sorted = *node.leaf;
        SortByKey(sorted);
        return Json::PrintInto(out, sorted);
    }
    if (node.children.empty()) {
        out += "null";
        return;
    }
    SortByRank(node.children, [](const PrintNode& child) { return child.key; });
    out += '{';
    for (size_t index = 0; index < node.children.size(); ++index) {
        if (index > 0) out += ',';
        Json::PrintTextInto(out, node.children[index].key);
        out += ':';
        PrintTree(out, node.children[index]);
    }
    out += '}';
}

void PlantLeaf(Value& tree, std::string_view relativePath, Value leaf) {
    Value* place = &tree;
    for (const std::string& key : Strings::Words(relativePath, "/")) {
        if (!place->IsMap()) *place = ValueMap();
        place = &place->AsMap()[key];
    }
    *place = std::move(leaf);
}

// The planted tree in key order, with its revision.
Snapshot Planted(const DbPath& node, Value tree) {
    SortByKey(tree);
    std::string revision = Sha256(Json::Print(tree));
    return {node, std::move(tree), std::move(revision)};
}

void AddLeaves(const DbPath& node, const Value& value, std::vector<TreeStorage::Leaf>& leaves) {
    if (!node.IsValid()) throw std::runtime_error("invalid key");
    if (value.IsNull()) return;
    if (!value.IsMap()) return leaves.push_back({node.Text(), Json::Print(value)});
    for (const auto& [key, child] : value.AsMap()) AddLeaves(node.Child(key), child, leaves);
}

}

namespace TreeStorage {

Bounds SubtreeBounds(const DbPath& node) {
    if (!node.IsValid()) throw std::runtime_error("invalid path");
    return {node.Text(), node.Text() + '/', node.Text() + '0'};
}

std::vector<Leaf> LeavesOf(const DbPath& node, const Value& value) {
    std::vector<Leaf> leaves;
    AddLeaves(node, value, leaves);
    return leaves;
}

Value LeafValue(const Leaf& leaf) {
    std::optional<Value> value = Json::Parse(leaf.json);
    if (!value) throw std::runtime_error("a stored value is damaged");
    return std::move(*value);
}

Snapshot TreeOf(const DbPath& node, const std::vector<Leaf>& leaves) {
    Value tree;
    for (const Leaf& leaf : leaves)
        PlantLeaf(tree, std::string_view(leaf.path).substr(node.Text().size()), LeafValue(leaf));
    return Planted(node, std::move(tree));
}

Snapshot TreeOf(const DbPath& node, const std::map<std::string, Value>& leaves) {
    Value tree;
    for (const auto& [path, value] : leaves) PlantLeaf(tree, std::string_view(path).substr(node.Text().size()), value);
    return Planted(node, std::move(tree));
}

std::pair<std::string, std::string> PrintedTreeOf(const DbPath& node, const std::map<std::string, Value>& leaves) {
    PrintNode tree;
    for (const auto& [path, value] : leaves) {
        PrintNode* place = &tree;
        std::string_view rest = std::string_view(path).substr(node.Text().size());
        while (!rest.empty()) {
            rest.remove_prefix(1); // the "/" before each key
            const size_t end = std::min(rest.find('/'), rest.size());
            place = &ChildOf(*place, rest.substr(0, end));
            rest.remove_prefix(end);
        }
        place->leaf = &value;
        place->children.clear();
    }
    std::string printed;
    PrintTree(printed, tree);
    std::string revision = Sha256(printed);
    return {std::move(printed), std::move(revision)};
}

// One listed child inside another would make the outcome depend on their order.
void RefuseOverlaps(const DbPath& node, const ValueMap& children) {
    std::vector<std::string> places;
    for (const auto& [key, value] : children) {
        const DbPath place = node.Below(key);
        if (!place.IsValid() || key.empty()) throw std::runtime_error("invalid key");
        places.push_back(place.Text() + '/');
    }
    std::ranges::sort(places);
    for (size_t index = 1; index < places.size(); ++index) {
        if (places[index].starts_with(places[index - 1])) throw std::runtime_error("the children overlap");
    }
}

// A range, as a server's index would answer it: texts that go on past the last private-use letter of the first
// plane, such as an emoji, fall outside.
std::vector<Snapshot> WithPrefix(const Snapshot& node, const std::string& field, const std::string& prefix, int limit) {
    // What players write is found whatever its case, in every script: the folded texts are compared.
    const std::string first = Strings::FoldCase(prefix);
    const std::string last = first + kLastPrefixLetter;
    std::vector<std::pair<std::string, Snapshot>> found;
    for (Snapshot& child : node.Children()) {
        const Value& text = child.value.Member(field);
        if (!text.IsText()) continue;
        std::string folded = Strings::FoldCase(text.AsText());
        if (folded >= first && folded <= last) found.emplace_back(std::move(folded), std::move(child));
    }
    std::ranges::stable_sort(found, {}, &std::pair<std::string, Snapshot>::first);
    found.resize(std::clamp(limit, 0, int(found.size())));
    std::vector<Snapshot> children;
    for (auto& [folded, child] : found) children.push_back(std::move(child));
    return children;
}

std::vector<Snapshot> LastChildren(const Snapshot& node, int count) {
    const std::vector<Snapshot> all = node.Children();
    return std::vector(all.end() - std::clamp(count, 0, int(all.size())), all.end());
}

}
