/*
 * Judges the game's reads and writes in its own process, with the rules in Rules and without a
 * server. Each check goes through Judge, which hands the rules the current session and a
 * FileReader, and turns a RuleRefusal into a Refusal for the caller. The reader answers from
 * hooks: readDocument and readNode for what is stored, and a Drawers set for who drew which
 * number. DrawersIn builds such a set over a drawers table, and documents and nodes each have
 * their own.
 */
#include "services/rules/EmbeddedRules.h"

#include "engine/core/Time.h"
#include "engine/storage/Database.h"
#include "services/core/Result.h"
#include "services/rules/WireNames.h"

namespace {

// Drawers are forgotten after this, as on the server: a cup runs for a week and a help is answered within days.
constexpr int64_t kKeepDrawersMs = 60 * 86'400'000LL;

// A hook that is not set reads as nothing stored, so the rules can run with some or none of them.
// It holds references alone and must not outlive the Judge call that makes it.
class FileReader final : public StoreReader {
public:
    FileReader(EmbeddedRules& rules, const EmbeddedRules::Drawers& drawers) : rules(rules), drawers(drawers) {}
    Document ReadDocument(const DbPath& document) override {
        return rules.readDocument ? rules.readDocument(document) : Document{.path = document};
    }
    Value ReadNode(const DbPath& node) override { return rules.readNode ? rules.readNode(node) : Value(); }
    std::optional<std::string> DrawerOf(const std::string& counter, int64_t number) override {
        return drawers.drawerOf ? drawers.drawerOf(counter, number) : std::nullopt;
    }
    void NoteDrawer(const std::string& counter, int64_t number, const std::string& account) override {
        if (drawers.note) drawers.note(counter, number, account);
    }
    // The game alone judges one write at a time, inside its transaction: a number taken is taken before.
    void ClaimDrawer(const std::string& counter, int64_t number, const std::string& account,
                     const std::string& refusal) override {
        // A number already noted is refused even to the account that holds it. Without a drawerOf
        // hook nothing is ever found, and each claim passes.
        if (DrawerOf(counter, number)) throw RuleRefusal(refusal);
        NoteDrawer(counter, number, account);
    }
    void NoteLastDrawer(const std::string& counter, int64_t number, const std::string& account) override {
        // The number itself outlives the clearing, which takes only smaller ones: after 7 is
        // noted, 1 to 6 go and 7 stays.
        NoteDrawer(counter, number, account);
        if (drawers.forgetBelow) drawers.forgetBelow(counter, number);
    }
    // Tells a number nobody drew from a store that keeps no drawers, since DrawerOf gives nullopt
    // for both.
    bool RemembersDrawers() const override { return bool(drawers.drawerOf); }
    std::optional<int64_t> LastDrawn(const std::string& counter) override {
        return drawers.lastDrawn ? drawers.lastDrawn(counter) : std::nullopt;
    }
    std::vector<int64_t> NumbersDrawn(const std::string& counter) override {
        return drawers.drawn ? drawers.drawn(counter) : std::vector<int64_t>{};
    }

private:
    EmbeddedRules& rules;
    const EmbeddedRules::Drawers& drawers;
};

}

const char* const EmbeddedRules::kDrawerSchema =
    "CREATE TABLE IF NOT EXISTS drawers (counter TEXT, number INTEGER, account TEXT NOT NULL, made INTEGER NOT NULL, "
    "PRIMARY KEY (counter, number))";

// Each hook keeps its own copy of `file` and calls it anew at each use, holding the result until
// its queries are done. When that gives no database, the hook answers as an empty table would, or
// does nothing.
EmbeddedRules::Drawers EmbeddedRules::DrawersIn(std::function<ServiceFile::Held()> file) {
    Drawers drawers;
    drawers.drawerOf = [file](const std::string& counter, int64_t number) -> std::optional<std::string> {
        const ServiceFile::Held db = file();
        if (!db) return std::nullopt;
        const std::vector<SqlRow> rows =
            db->Run("SELECT account FROM drawers WHERE counter = ? AND number = ?", {counter, number});
        if (rows.empty()) return std::nullopt;
        return rows.front().Text(0);
    };
    drawers.lastDrawn = [file](const std::string& counter) -> std::optional<int64_t> {
        const ServiceFile::Held db = file();
        if (!db) return std::nullopt;
        const std::vector<SqlRow> rows = db->Run("SELECT max(number) FROM drawers WHERE counter = ?", {counter});
        // max() over no rows still gives one row, holding null, so an empty counter is caught by
        // IsNull and not by the row count.
        if (rows.empty() || rows.front().IsNull(0)) return std::nullopt;
        return rows.front().Int(0);
    };
    drawers.drawn = [file](const std::string& counter) {
        std::vector<int64_t> numbers;
        if (const ServiceFile::Held db = file())
            for (const SqlRow& row : db->Run("SELECT number FROM drawers WHERE counter = ? ORDER BY number", {counter}))
                numbers.push_back(row.Int(0));
        return numbers;
    };
    drawers.note = [file](const std::string& counter, int64_t number, const std::string& account) {
        const ServiceFile::Held db = file();
        if (!db) return;
        const int64_t now = WallClock::NowMs();
        // Old rows of any counter go with each new note, except those whose counter starts with
        // one of three kept prefixes. The substr lengths are counted in bytes here but in
        // characters by SQL, so the prefixes must stay ASCII.
        db->Run("DELETE FROM drawers WHERE made < ? AND substr(counter, 1, ?) != ? AND substr(counter, 1, ?) != ? "
                "AND substr(counter, 1, ?) != ?",
                {now - kKeepDrawersMs, int64_t(std::string_view(Rules::kKeptDrawers).size()), Rules::kKeptDrawers,
                 int64_t(std::string_view(Rules::kKeptTierLines).size()), Rules::kKeptTierLines,
                 int64_t(std::string_view(Rules::kFiguresCarriedFrom).size()), Rules::kFiguresCarriedFrom});
        // The first account noted for a number stands: a second note of it changes neither the
        // account nor the time.
        db->Run("INSERT OR IGNORE INTO drawers VALUES (?, ?, ?, ?)", {counter, number, account, now});
    };
    drawers.forgetBelow = [file](const std::string& counter, int64_t number) {
        if (const ServiceFile::Held db = file())
            db->Run("DELETE FROM drawers WHERE counter = ? AND number < ?", {counter, number});
    };
    drawers.carry = [file](const std::string& from, const std::string& to) {
        const ServiceFile::Held db = file();
        // An empty key must stop here, as instr finds an empty text in every counter and would
        // select them all.
        if (!db || Rules::AccountKey(from).empty()) return;
        // One transaction, so that a failure halfway does not leave a claim that bars another try
        // without the figures it stands for.
        db->Transaction([&] {
            // A guest's figures go to one account: the first new one made while the guest plays.
            const std::string claim = Rules::kFiguresCarriedFrom + Rules::AccountKey(from);
            if (!db->Run("SELECT 1 FROM drawers WHERE counter = ? LIMIT 1", {claim}).empty()) return;
            db->Run("INSERT INTO drawers VALUES (?, 0, ?, ?)", {claim, to, WallClock::NowMs()});
            std::vector<std::string> counters;
            // instr finds the key anywhere in a counter, so the claim just written is among these
            // too; CarriedCounters settles which are carried and under what name.
            for (const SqlRow& row :
                 db->Run("SELECT DISTINCT counter FROM drawers WHERE instr(counter, ?) > 0", {Rules::AccountKey(from)}))
                counters.push_back(row.Text(0));
            std::vector<std::pair<std::string, std::string>> carried = Rules::CarriedCounters(counters, from, to);
            // A counter that already has rows under its new name is left out whole, so the two
            // accounts' numbers are never mixed.
            std::erase_if(carried, [&](const auto& pair) {
                return !db->Run("SELECT 1 FROM drawers WHERE counter = ? LIMIT 1", {pair.second}).empty();
            });
            // Each row keeps when it was made, so it is forgotten when the one it came from would have been.
            for (const auto& [counter, its] : carried)
                db->Run("INSERT OR IGNORE INTO drawers SELECT ?, number, account, made FROM drawers WHERE counter = ?",
                        {its, counter});
        });
    };
    return drawers;
}

// Only a RuleRefusal is translated; any other exception passes through as it is.
template <class Check>
void EmbeddedRules::Judge(const Drawers& drawers, Check check) {
    try {
        FileReader reader(*this, drawers);
        check(session(), reader);
    } catch (const RuleRefusal& refusal) {
        throw Refusal(refusal.what());
    }
}

void EmbeddedRules::CheckRead(const DbPath& path, bool isDocument) {
    // Reads are judged with no drawers, so RemembersDrawers is false for them.
    Judge({}, [&](const RuleSession& now, StoreReader& reader) { Rules::CheckRead(now, path, isDocument, reader); });
}

void EmbeddedRules::CheckDocumentWrite(const DocumentChange& change) {
    Judge(documentDrawers,
          [&](const RuleSession& now, StoreReader& reader) { Rules::CheckDocumentWrite(now, change, reader); });
    // Reached only when the rules let the write pass, as a refusal throws out of Judge. The depth
    // and parent tests limit it to documents directly under the kUserData collection, and the hook
    // gets the document's key.
    if (wroteSave && change.path.Depth() == 2 &&
        change.path.Parent() == DbPath(WireNames::PathOf({"", WireNames::kUserData})))
        wroteSave(change.path.Key());
}

void EmbeddedRules::CarryFigures(const std::string& from, const std::string& to) {
    // Each set checks its own claim; if both used one table, the second would find the first's
    // claim and carry nothing.
    for (const Drawers* drawers : {&nodeDrawers, &documentDrawers})
        if (drawers->carry) drawers->carry(from, to);
}

void EmbeddedRules::CheckNodeWrites(const std::vector<NodeChange>& changes) {
    // The changes are judged in one call, so a refusal of one refuses the whole list.
    Judge(nodeDrawers,
          [&](const RuleSession& now, StoreReader& reader) { Rules::CheckNodeWrites(now, changes, reader); });
}
