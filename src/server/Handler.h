// What the server does for one request of a signed-in session, on a thread that may wait for the database.
#pragma once

#include "server/store/Store.h"
#include "server/wire/Messages.h"

// Thrown by a check made where nothing may wait for the database (a connection's thread), when it would have to ask
// it: the check goes where it may.
struct NeedsStore {};

// What a session may do: the rules, bound to its account. Empty members allow everything.
struct SessionChecks {
    // Throws a RuleRefusal when the session may not read there.
    std::function<void(const DbPath&, bool isDocument, StoreReader&)> read;
    // The same judged from the reader alone: where the rules would ask the store something else (whose saves an
    // install holds), it throws NeedsStore instead.
    std::function<void(const DbPath&, bool isDocument, StoreReader&)> readHere;
    DocumentJudge document;
    NodeJudge node;
    // Whether a whole read of the team index or of the team documents is refused (Handler::RefuseWholeRoots), as the
    // game's rules refuse it to every game.
    bool refusesWholeRoots = false;
};
using ChecksOf = std::function<SessionChecks(const SessionRecord&, Store&)>;

// The game's rules (services/rules), for a session of that store.
SessionChecks RuleChecks(const SessionRecord& session, Store& store);

namespace Handler {

// The team index and the team documents hold what every team wrote: a game searches the one (fifty entries at most)
// and reads the other one team at a time, as the players' rank roots are read one row at a time; only the jobs read
// them whole. Throws a RuleRefusal for a whole read of either.
void RefuseWholeRoots(const Request& request);

// The answer's "ok" for a data operation. A store's or a rule's refusal is thrown. A write's notification carries
// `tag`.
Value Perform(Store& store, const SessionChecks& checks, const Request& request, const std::string& tag = {});
// The store's write for a write request, judged by the session's checks; none for any other request.
std::optional<StoreWrite> WriteOf(const SessionChecks& checks, const Request& request, const std::string& tag = {});
// Whether the answer to what the store wrote needs the store too: a commit that did not hold answers what it found
// only to a caller who may read it.
bool AnswerReads(const Request& request, const StoreWritten& written);
// The answer's "ok" for what the store wrote.
Value Answer(Store& store, const SessionChecks& checks, const Request& request, const StoreWritten& written);
// The first answer of a listener, and each later one.
Value Read(Store& store, Op listen, const DbPath& path);
// Whether a change at `changed` (of the database `kind`, 'd' or 'r') may change what a listener at `path` hears.
bool Touches(Op listen, const DbPath& path, char kind, const DbPath& changed);

}
