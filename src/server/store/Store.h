// Both databases and the sessions, kept in PostgreSQL. Safe to call from any number of threads at once: each thread
// has a connection of its own. A write tells every server on the same database through a notification.
#pragma once

#include "server/store/Postgres.h"
#include "services/rules/Changes.h"

// The channel of the notifications, whose payload is "d" or "r" and the changed path.
inline constexpr const char* kChangeChannel = "larkbloom_changes";

struct SessionRecord {
    std::string account;
    std::string install; // the hash of the install's credential
};

class Store {
public:
    // Makes the tables where they are missing.
    explicit Store(std::string connection);

    Document GetDocument(const DbPath& document);
    std::vector<Document> GetCollection(const DbPath& collection);
    // As DocumentDatabase::Commit. `judge` sees the change before it is made.
    bool CommitDocument(const DbPath& document, const DocumentWrite& write, const std::optional<std::string>& revision,
                        const DocumentJudge& judge = {});

    Snapshot GetNode(const DbPath& node);
    void UpdateChildren(const DbPath& node, const ValueMap& children, const NodeJudge& judge = {});
    bool CommitNode(const DbPath& node, const Value& value, const std::optional<std::string>& revision,
                    const NodeJudge& judge = {});

    // Whether the install may use the account: one granted to it, or a guest's account that nobody holds yet, which
    // it then holds. Accounts bound to a provider ("Account_...") are granted by signing in.
    bool Claim(const std::string& account, const std::string& install);
    void Grant(const std::string& account, const std::string& install);
    bool IsGranted(const std::string& account, const std::string& install);
    std::vector<std::string> AccountsOf(const std::string& install, const std::string& prefix);
    // Keeps only the token's hash.
    void StartSession(const std::string& tokenHash, const SessionRecord& session);
    std::optional<SessionRecord> FindSession(const std::string& tokenHash);

    // This thread's connection.
    Postgres& Connection();
    const std::string& ConnectionText() const { return connection; }

private:
    std::string connection;
};
