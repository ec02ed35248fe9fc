/*
 * Keeps a world in memory for the jobs: one tree of values for the realtime nodes and, beside it,
 * documents by collection path and key. Hold, Put and PutDocument fill it and log nothing;
 * WriteDocument, UpdateNodes and ReplaceNode change the same state and append to the log of
 * writes, in the order they were made. A job therefore reads back what an earlier one wrote.
 * Document reads throw unless their collection was filled first.
 */
#include "services/jobs/MemoryJobStore.h"

#include "engine/core/Strings.h"
#include "services/documents/DocumentStorage.h"

namespace {

std::vector<std::string> SegmentsOf(const DbPath& path) { return Strings::Words(path.Text(), "/"); }

// The reference points into the tree itself, so it holds only until the next change to the tree.
const Value& At(const Value& tree, const DbPath& node) {
    const Value* at = &tree;
    for (const std::string& segment : SegmentsOf(node)) at = &at->Member(segment);
    return *at;
}

// Null removes, and a map left empty goes with it, as in the realtime database.
void SetAt(Value& tree, const std::vector<std::string>& segments, size_t from, Value value) {
    if (from == segments.size()) {
        tree = std::move(value);
        return;
    }
    // A plain value standing in the way of a longer path gives way to a map, but not for a
    // removal: null below it changes nothing.
    if (!tree.IsMap()) {
        if (value.IsNull()) return;
        tree = ValueMap();
    }
    ValueMap& children = tree.AsMap();
    // The child is changed as a copy, then put back or erased. Null at a/b/c, where each is an
    // only child, empties b, then a, and erases both on the way up.
    Value child = children.ValueOr(segments[from], Value());
    SetAt(child, segments, from + 1, std::move(value));
    if (child.IsNull() || (child.IsMap() && child.AsMap().empty()))
        children.erase(segments[from]);
    else
        children[segments[from]] = std::move(child);
}

}

void MemoryJobStore::Hold(const DbPath& collection, const std::vector<Document>& documents) {
    std::map<std::string, Document>& held = collections[collection.Text()];
    // Documents that do not exist are skipped, yet the collection counts as read even if none is
    // held, so that a later read finds it empty and does not throw.
    for (const Document& document : documents) {
        if (document.exists) held[document.path.Key()] = document;
    }
}

void MemoryJobStore::Put(const DbPath& node, Value value) { SetAt(tree, SegmentsOf(node), 0, std::move(value)); }

void MemoryJobStore::PutDocument(const DbPath& document, ValueMap fields) {
    collections[document.Parent().Text()][document.Key()] =
        DocumentStorage::FromBody(document, DocumentStorage::BodyOf(fields));
}

Document MemoryJobStore::ReadDocument(const DbPath& document) {
    const auto collection = collections.find(document.Parent().Text());
    if (collection == collections.end())
        throw std::logic_error("the collection of " + document.Text() + " was not read ahead");
    const auto found = collection->second.find(document.Key());
    return found == collection->second.end() ? Document{.path = document} : found->second;
}

std::vector<Document> MemoryJobStore::ReadCollection(const DbPath& collection) {
    const auto found = collections.find(collection.Text());
    if (found == collections.end())
        throw std::logic_error("the collection " + collection.Text() + " was not read ahead");
    std::vector<Document> documents;
    for (const auto& [id, document] : found->second) documents.push_back(document);
    return documents;
}

Value MemoryJobStore::ReadNode(const DbPath& node) { return At(tree, node); }

ValueMap MemoryJobStore::ReadEach(const DbPath& node, std::string_view name) {
    ValueMap each;
    const Value& parent = At(tree, node);
    if (!parent.IsMap()) return each;
    for (const auto& [key, child] : parent.AsMap()) {
        const Value& held = child.Member(name);
        if (!held.IsNull()) each[key] = held;
    }
    return each;
}

bool MemoryJobStore::WriteDocument(const DbPath& document, const DocumentWrite& write,
                                   const std::optional<std::string>& revision) {
    // A write to a collection not held is only logged, and its revision goes unchecked here but
    // stays in the entry.
    const auto collection = collections.find(document.Parent().Text());
    if (collection != collections.end()) {
        std::map<std::string, Document>& held = collection->second;
        const auto found = held.find(document.Key());
        const Document stored = found == held.end() ? Document{.path = document} : found->second;
        // A refused write leaves both the held document and the log as they were.
        if (revision && *revision != stored.revision) return false;
        if (write.kind == DocumentWrite::Kind::Delete)
            held.erase(document.Key());
        else
            held[document.Key()] = DocumentStorage::FromBody(
                document, DocumentStorage::BodyOf(DocumentStorage::Merged(stored.fields, write)));
    }
    writes.push_back({.kind = Write::Kind::Document, .path = document, .document = write, .revision = revision});
    return true;
}

void MemoryJobStore::UpdateNodes(const DbPath& node, const ValueMap& children) {
    // Children not named keep their values, and a null removes its child; the log gets one entry
    // for them all.
    for (const auto& [key, value] : children) Put(node.Below(key), value);
    writes.push_back({.kind = Write::Kind::Nodes, .path = node, .children = children});
}

bool MemoryJobStore::ReplaceNode(const DbPath& node, const Value& expected, const Value& value) {
    // The whole value must equal the expected one, else nothing is put or logged.
    if (At(tree, node) != expected) return false;
    Put(node, value);
    writes.push_back({.kind = Write::Kind::Replace, .path = node, .expected = expected, .value = value});
    return true;
}
