/*
 * Builds the plain write and the transaction on the virtual Get and Commit. A plain write passes
 * no revision and therefore never conflicts.
 */
#include "services/documents/DocumentDatabase.h"

#include "services/database/Transactions.h"

void DocumentDatabase::Write(const DbPath& document, DocumentWrite write, Finished done) {
    Commit(document, std::move(write), std::nullopt, Unowned([done](const Status& status) { done(status); }));
}

void DocumentDatabase::WriteAside(const DbPath& document, DocumentWrite write, Finished done) {
    Write(document, std::move(write), std::move(done));
}

void DocumentDatabase::RunTransaction(const DbPath& document, Query<DocumentWrite, const Document&> decide,
                                      Finished done) {
    const auto self = shared_from_this();
    const auto read = [self, document](Answered<Document> answered) { self->Get(document, answered); };
    const auto commit = [self, decide](const Document& seen, Answered<bool> answered) {
        // Asked before each attempt, as the owner of `decide` may go while the read is under way.
        if (!decide.IsAlive()) return answered(Status::Cancelled());
        // The revision seen is the condition; a conflict leads Run to read and decide again.
        self->Commit(seen.path, decide(seen), seen.revision, answered);
    };
    Transactions::Run<Document>(read, commit, done);
}
