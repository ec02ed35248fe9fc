// How the realtime tree is kept, shared by the embedded file and the server's store: as its leaves, each under its
// whole path, so that a subtree is one range of an index in byte order.
#pragma once

#include "services/realtime/RealtimeDatabase.h"

#include <map>

namespace TreeStorage {

struct Leaf {
    std::string path;
    std::string json;
};

// The bounds of the node and all below it: the node's own text, then the range from "node/" up to "node0" ('0' is
// the character after '/'). Throws for an invalid path.
struct Bounds {
    std::string node;
    std::string below;
    std::string beyond;
};
Bounds SubtreeBounds(const DbPath& node);

// The leaves of `value` placed at `node`; none for null or an empty map. Throws for an invalid key.
std::vector<Leaf> LeavesOf(const DbPath& node, const Value& value);
// The tree of the leaves read from `node`'s range, in key order, and its revision.
Snapshot TreeOf(const DbPath& node, const std::vector<Leaf>& leaves);
// A leaf's value as it reads back from its text: what a holder of a subtree that answers it often keeps of each leaf.
Value LeafValue(const Leaf& leaf);
// The same tree from leaves kept with their values read (by their paths), without reading each leaf again.
Snapshot TreeOf(const DbPath& node, const std::map<std::string, Value>& leaves);
// The same tree printed, and its revision, with the tree printed once for both: what a holder that sends the tree to
// many listeners at each change needs.
std::pair<std::string, std::string> PrintedTreeOf(const DbPath& node, const std::map<std::string, Value>& leaves);

// Throws unless each key is a valid path below `node` and none lies within another.
void RefuseOverlaps(const DbPath& node, const ValueMap& children);

// The children whose text `field` lies from `prefix` to `prefix` + U+F8FF, in the order of that text, at most `limit`;
// both compared with their case folded (Strings::FoldCase), so "анна" finds "Анна".
std::vector<Snapshot> WithPrefix(const Snapshot& node, const std::string& field, const std::string& prefix, int limit);
std::vector<Snapshot> LastChildren(const Snapshot& node, int count);

}
