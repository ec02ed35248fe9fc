// The rule book as the embedded databases apply it: every request is this install's, made in the name of its current
// account, judged as the server judges it, inside the write's own transaction. The jobs that the server would run
// (boards, recommendations, the starter population) write through handles of their own, which are not judged.
#pragma once

#include "services/database/ServiceFile.h"
#include "services/rules/Rules.h"

class EmbeddedRules {
public:
    // `session` answers the session of the moment: the account in use, and which other saves this install may use.
    explicit EmbeddedRules(std::function<RuleSession()> session) : session(std::move(session)) {}

    // Each throws the refusal that the game knows (Status::kRefused).
    void CheckRead(const DbPath& path, bool isDocument);
    void CheckDocumentWrite(const DocumentChange& change);
    void CheckNodeWrites(const std::vector<NodeChange>& changes);
    // A sign-in made account `to` while `from` was in use, and the game puts its save under it: the figures that both
    // databases remember of `from` go on under `to`, as the server carries them.
    void CarryFigures(const std::string& from, const std::string& to);

    // Called once a write of a cloud save (/UserData/{account}) has been let through: a guest's save that nobody held
    // is this install's from then on.
    std::function<void(const std::string& account)> wroteSave;
    // How the rules read the two files as they stand, set by each embedded database as it opens.
    std::function<Document(const DbPath&)> readDocument;
    std::function<Value(const DbPath&)> readNode;

    // Who drew each number of a counter, as the server remembers it (StoreReader::DrawerOf): each embedded database
    // keeps its own in a table of its file and notes them inside the write's transaction, so that one help a team
    // mate a request, and one life a help, hold in the game alone too.
    struct Drawers {
        std::function<std::optional<std::string>(const std::string& counter, int64_t number)> drawerOf;
        std::function<std::optional<int64_t>(const std::string& counter)> lastDrawn;
        std::function<std::vector<int64_t>(const std::string& counter)> drawn;
        std::function<void(const std::string& counter, int64_t number, const std::string& account)> note;
        // Forgets the counter's numbers below `number` (StoreReader::NoteLastDrawer).
        std::function<void(const std::string& counter, int64_t number)> forgetBelow;
        // Notes for account `to` what is noted of `from` (Rules::CarriedCounters).
        std::function<void(const std::string& from, const std::string& to)> carry;
    };
    // The table, made at each opening of the file.
    static const char* const kDrawerSchema;
    // The drawers kept in the file that `file` answers while it is open (none once it is gone).
    static Drawers DrawersIn(std::function<ServiceFile::Held()> file);
    Drawers nodeDrawers;
    Drawers documentDrawers;

private:
    template <class Check>
    void Judge(const Drawers& drawers, Check check);

    std::function<RuleSession()> session;
};
