// The messages between a game and larkbloom-server: JSON objects in WebSocket text frames.
//
//   request  {"id": 7, "op": "rt.get", "token": "...", "path": "Team/12"}
//   answer   {"id": 7, "ok": {...}}  or  {"id": 7, "error": "why", "refused": true}
//   event    {"sub": 3, "seq": 2, "ok": {...}}   (what a listener hears after its first answer)
#pragma once

#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

enum class Op {
    Session,          // credential, account -> token
    Accounts,         // provider -> accounts: the user ids of that provider this install has signed in to
    SignIn,           // provider, user ("" for a new account) -> user
    Saves,            // -> accounts: every account whose save this install may use, the one granted last first
    GetDocument,      // path -> document
    GetCollection,    // path -> documents
    CommitDocument,   // path, write, fields, revision? -> held
    ListenDocument,   // path, sub -> document, then events
    ListenCollection, // path, sub -> documents, then events
    GetNode,          // path -> value, revision
    FindByPrefix,     // path, field, prefix, limit -> children
    GetLast,          // path, count -> children
    UpdateChildren,   // path, children
    CommitNode,       // path, value, revision? -> held
    IncrementNode,    // path -> value: the counter raised where it is kept (RealtimeDatabase::Raised)
    ListenNode,       // path, sub -> value, revision, then events
    Stop,             // sub
};

namespace Wire {

const char* OpName(Op op);
std::optional<Op> OpNamed(std::string_view name);
const char* WriteName(DocumentWrite::Kind kind);
std::optional<DocumentWrite::Kind> WriteNamed(std::string_view name);

// The forms of what the answers carry.
Value DocumentValue(const Document& document);
Document DocumentOf(const DbPath& path, const Value& value);
Value SnapshotValue(const Snapshot& snapshot);
// The same as printed, from its value printed already and its revision.
std::string PrintedSnapshot(std::string_view printedValue, std::string_view revision);
Snapshot SnapshotOf(const DbPath& path, const Value& value);
Value ChildrenValue(const std::vector<Snapshot>& children);
std::vector<Snapshot> ChildrenOf(const DbPath& path, const Value& value);

}
