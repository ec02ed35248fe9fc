/*
 * Turns ops, write kinds, documents and snapshots into the values that the messages carry, and
 * back. Each name table serves both directions, so an op or a write kind has one spelling for
 * printing and reading. The readers take a malformed answer without throwing: a field of the wrong
 * type becomes an empty one.
 */
#include "services/database/Wire.h"

#include "engine/core/Json.h"

namespace {

// These texts go over the wire, so changing one breaks the other end unless it changes too. An op
// without a row prints as "" and cannot be read back.
constexpr std::pair<Op, const char*> kOpNames[] = {
    {Op::Session, "session"},
    {Op::Accounts, "accounts"},
    {Op::SignIn, "signIn"},
    {Op::Saves, "saves"},
    {Op::GetDocument, "doc.get"},
    {Op::GetCollection, "doc.list"},
    {Op::CommitDocument, "doc.commit"},
    {Op::ListenDocument, "doc.listen"},
    {Op::ListenCollection, "doc.listenAll"},
    {Op::GetNode, "rt.get"},
    {Op::FindByPrefix, "rt.prefix"},
    {Op::GetLast, "rt.last"},
    {Op::UpdateChildren, "rt.update"},
    {Op::CommitNode, "rt.commit"},
    {Op::IncrementNode, "rt.increment"},
    {Op::ListenNode, "rt.listen"},
    {Op::Stop, "stop"},
};

constexpr std::pair<DocumentWrite::Kind, const char*> kWriteNames[] = {
    {DocumentWrite::Kind::Nothing, "nothing"},
    {DocumentWrite::Kind::MergeAll, "mergeAll"},
    {DocumentWrite::Kind::MergeFields, "mergeFields"},
    {DocumentWrite::Kind::Delete, "delete"},
};

template <class Key, size_t N>
std::optional<Key> ByName(const std::pair<Key, const char*> (&names)[N], std::string_view name) {
    for (const auto& [key, text] : names) {
        if (text == name) return key;
    }
    // An unknown name is an ordinary outcome here, left for the caller to handle.
    return std::nullopt;
}

}

namespace Wire {

const char* OpName(Op op) {
    for (const auto& [key, text] : kOpNames) {
        if (key == op) return text;
    }
    return "";
}

std::optional<Op> OpNamed(std::string_view name) { return ByName(kOpNames, name); }

const char* WriteName(DocumentWrite::Kind kind) {
    for (const auto& [key, text] : kWriteNames) {
        if (key == kind) return text;
    }
    return "";
}

std::optional<DocumentWrite::Kind> WriteNamed(std::string_view name) { return ByName(kWriteNames, name); }

Value DocumentValue(const Document& document) {
    ValueMap value{{"exists", document.exists}, {"revision", document.revision}};
    // A missing document is sent without "fields"; DocumentOf reads that as an empty map.
    if (document.exists) value["fields"] = document.fields;
    return value;
}

Document DocumentOf(const DbPath& path, const Value& value) {
    const Value& fields = value.Member("fields");
    const Value& revision = value.Member("revision");
    // Only a literal true counts as existing. The path comes from the caller, as the message does
    // not repeat it.
    return {path, value.Member("exists") == Value(true), fields.IsMap() ? fields.AsMap() : ValueMap(),
            revision.IsText() ? revision.AsText() : ""};
}

Value SnapshotValue(const Snapshot& snapshot) {
    return ValueMap{{"value", snapshot.value}, {"revision", snapshot.revision}};
}

std::string PrintedSnapshot(std::string_view printedValue, std::string_view revision) {
    std::string printed = R"({"value":)";
    // The 16 covers the 15 characters added around the revision: 12 for the comma, name and colon,
    // two quotes and the closing brace.
    printed.reserve(printed.size() + printedValue.size() + revision.size() + 16);
    // `printedValue` goes in as it is, so it must be JSON already, while the revision is quoted
    // and escaped here: 5 and a give {"value":5,"revision":"a"}.
    printed.append(printedValue).append(R"(,"revision":)").append(Json::Print(Value(revision))).append("}");
    return printed;
}

Snapshot SnapshotOf(const DbPath& path, const Value& value) {
    const Value& revision = value.Member("revision");
    return {path, value.Member("value"), revision.IsText() ? revision.AsText() : ""};
}

Value ChildrenValue(const std::vector<Snapshot>& children) {
    ValueList list;
    for (const Snapshot& child : children) list.push_back(ValueMap{{"key", child.Key()}, {"value", child.value}});
    return list;
}

std::vector<Snapshot> ChildrenOf(const DbPath& path, const Value& value) {
    std::vector<Snapshot> children;
    if (!value.IsList()) return children;
    for (const Value& child : value.AsList()) {
        const Value& key = child.Member("key");
        // A child without a text key is skipped, the others are kept. The revision stays empty,
        // since ChildrenValue sends none.
        if (key.IsText()) children.push_back({.path = path.Child(key.AsText()), .value = child.Member("value")});
    }
    return children;
}

}
