// The jobs' view of a world held in memory: what was read ahead, changed as the jobs write, with each write kept to
// be stored afterwards. The embedded default runs its jobs on one; the jobs' tests fill one by hand.
#pragma once

#include "services/jobs/JobStore.h"

#include <map>

class MemoryJobStore final : public JobStore {
public:
    struct Write {
        enum class Kind { Document, Nodes, Replace };
        Kind kind = Kind::Document;
        DbPath path;
        DocumentWrite document;
        std::optional<std::string> revision;
        ValueMap children;
        Value expected;
        Value value;
    };

    // The whole realtime tree, or as much of it as was read: a map of the roots.
    Value tree = ValueMap();
    // Collections read whole, by their path; a document of any other is not known here.
    void Hold(const DbPath& collection, const std::vector<Document>& documents);
    // Puts a value or a document in place, as the world held it before the jobs.
    void Put(const DbPath& node, Value value);
    void PutDocument(const DbPath& document, ValueMap fields);

    const std::vector<Write>& Writes() const { return writes; }
    const std::vector<std::string>& Reserved() const { return reserved; }

    Document ReadDocument(const DbPath& document) override;
    std::vector<Document> ReadCollection(const DbPath& collection) override;
    Value ReadNode(const DbPath& node) override;
    ValueMap ReadEach(const DbPath& node, std::string_view name) override;
    bool WriteDocument(const DbPath& document, const DocumentWrite& write,
                       const std::optional<std::string>& revision = {}) override;
    void UpdateNodes(const DbPath& node, const ValueMap& children) override;
    bool ReplaceNode(const DbPath& node, const Value& expected, const Value& value) override;
    void Reserve(const std::string& account) override { reserved.push_back(account); }

private:
    std::map<std::string, std::map<std::string, Document>>& CollectionOf(const DbPath& document);

    std::map<std::string, std::map<std::string, Document>> collections;
    std::vector<Write> writes;
    std::vector<std::string> reserved;
};
