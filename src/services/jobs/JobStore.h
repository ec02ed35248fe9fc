// Both databases as the jobs see them: read now, written at once, with no rule in the way. larkbloom-server gives its
// PostgreSQL store; the embedded default gives what it read ahead and writes afterwards.
#pragma once

#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

class JobStore {
public:
    virtual ~JobStore() = default;

    virtual Document ReadDocument(const DbPath& document) = 0;
    // In the order of their ids.
    virtual std::vector<Document> ReadCollection(const DbPath& collection) = 0;
    virtual Value ReadNode(const DbPath& node) = 0;
    // For each child of `node` that holds `name`: what it holds there, by the child's key. Cheaper than the whole
    // node when the children hold much else (a team's chat, a player's mailboxes).
    virtual ValueMap ReadEach(const DbPath& node, std::string_view name) = 0;

    // With a revision, only if the document still has it; answers whether it was written.
    virtual bool WriteDocument(const DbPath& document, const DocumentWrite& write,
                               const std::optional<std::string>& revision = {}) = 0;
    // Each key may be a path; null removes.
    virtual void UpdateNodes(const DbPath& node, const ValueMap& children) = 0;
    // Writes `value` (null removes) only while the node still holds `expected`: what a player changed since the job
    // read it stays. Answers whether it wrote (a store that writes later answers whether the node held `expected`
    // when the job read it).
    virtual bool ReplaceNode(const DbPath& node, const Value& expected, const Value& value) = 0;
    // An account of the world's own, which no install may sign in to.
    virtual void Reserve(const std::string& account) = 0;
};
