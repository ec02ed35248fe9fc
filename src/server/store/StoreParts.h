// What the store's reads and its writes share: the places a statement fetched for a write or a judged read, and the
// reader the rules judge by. Only server/store includes it.
#pragma once

#include "server/store/Store.h"
#include "services/rules/WireNames.h" // the places whose records the store bounds, and the chat it trims

#include <map>
#include <memory>
#include <tuple>

namespace StoreParts {

// The places of the store that a transaction read, with what they held.
struct Fetched {
    std::map<std::string, Snapshot> nodes;
    // Shared with the kept documents and between the writes of a transaction: a team's document is read by most of
    // them, and copying it for each was a tenth of the server's work.
    std::map<std::string, std::shared_ptr<const Document>> documents;
    // Each counter's number asked for, with its drawer where one is remembered.
    std::map<std::pair<std::string, int64_t>, std::optional<std::string>> drawers;
};

// A document as its body reads, through the ones the database threads read or wrote last: a team's document is read
// by most of its team's writes, on several threads, and comparing its body with the one kept costs far less than
// parsing it again.
std::shared_ptr<const Document> Parsed(const DbPath& document, const std::string& body);
// Keeps a document written, as its body will be read back.
void Keep(std::shared_ptr<const Document> document, std::string body);

// A PostgreSQL array of texts, as one parameter.
std::string TextArray(const std::vector<std::string>& texts);

using Drawn = std::pair<std::string, int64_t>;

// What a write reads: its own places, and, when it is judged, what its rule reads (Rules::ReadsOf).
struct Wanted {
    std::vector<DbPath> nodes;
    std::vector<DbPath> documents;
    std::vector<Drawn> drawers;
};
Wanted WantedFor(std::vector<DbPath> nodes, std::vector<DbPath> documents, bool isJudged);
// The nodes and documents, each as it stands, and the drawers, in one statement.
Fetched Fetch(Postgres& db, const Wanted& wanted);
Fetched ReadForWrite(Postgres& db, std::vector<DbPath> nodes, std::vector<DbPath> documents, bool isJudged);

// What the rules read inside a write's transaction: what its first exchange fetched, else asked for there and then.
// The drawers it notes wait until the write has been judged whole (QueueNoted), so that a write refused after one
// was noted leaves none behind, even among others that commit with it.
class TransactionReader final : public StoreReader {
public:
    TransactionReader(Store& store, const Fetched& fetched) : store(store), fetched(fetched) {}
    Document ReadDocument(const DbPath& document) override;
    // What the transaction read for its writes, shared and not copied: a team's document for each of its writes.
    const Document* Held(const DbPath& document) override;
    Value ReadNode(const DbPath& node) override;
    std::optional<std::string> DrawerOf(const std::string& counter, int64_t number) override;
    void NoteDrawer(const std::string& counter, int64_t number, const std::string& account) override;
    void ClaimDrawer(const std::string& counter, int64_t number, const std::string& account,
                     const std::string& refusal) override;
    void NoteLastDrawer(const std::string& counter, int64_t number, const std::string& account) override;
    bool RemembersDrawers() const override { return true; }
    std::optional<int64_t> LastDrawn(const std::string& counter) override;
    std::vector<int64_t> NumbersDrawn(const std::string& counter) override;
    // The drawers noted, to go with the write's commit.
    void QueueNoted(Postgres& db);
    std::vector<Drawn> Noted() const;

private:
    Store& store;
    const Fetched& fetched;
    struct NotedDrawer {
        std::string counter;
        int64_t number = 0;
        std::string account;
        // A claim's: a number another write took meanwhile refuses this one so.
        std::optional<std::string> refusal;
        // Whether the counter's lower numbers go with it (NoteLastDrawer).
        bool forgetsBelow = false;
    };
    std::vector<NotedDrawer> noted;
};

}
