/*
 * Keeps documents as rows of an SQLite file, for two kinds of handle that share one DocumentFile:
 * the game's, which may have rules, and the jobs', which has none. Reads and commits run on the
 * main connection, while writes aside queue up, are judged one at a time and are written by a
 * worker on a second connection. A request for a place that a queued write will change waits until
 * the queue is empty. After a write the shared Watchers are told, so a listener hears the writes
 * of either handle.
 */
#include "services/documents/DocumentStorage.h"

#include "engine/core/Jobs.h"
#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"
#include "services/rules/EmbeddedRules.h"

#include <deque>

namespace {

const DataFolder::Entry& kDocumentsFile = DataFolder::Declare({
    .path = "services/documents.db",
    .kind = DataFolder::Kind::Store,
    .holds = "the embedded document database: the cloud copy of each account's save, teams' and cups' documents",
    .writer = "the embedded services: the game's uploads of its save, and the timed jobs",
    .maxBytes = int64_t{256} << 20,
    .missing = "begun anew; the game's next upload writes the player's cloud copy again",
    .damaged = "set aside and begun anew, as when missing",
    .unwritable = "every upload fails and is tried again half a minute later; the save on the device stays whole",
    .companions = "the store opens from its file, without the writes its log held",
});

// `collection` is the whole text of the parent path: "/UserData/7/Mail/3" is kept under
// "/UserData/7/Mail" with id "3". REPLACE relies on the primary key to overwrite the row.
constexpr const char* kDocumentSchema =
    "CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT NOT NULL, PRIMARY KEY (collection, id))";

// The file and its listeners, which the game's handle and the jobs' handle share.
struct DocumentFile : std::enable_shared_from_this<DocumentFile> {
    explicit DocumentFile(const std::string& path)
        : file(kDocumentsFile, path, {kDocumentSchema, EmbeddedRules::kDrawerSchema}),
          asideFile(std::make_shared<ServiceFile>(kDocumentsFile, path, std::vector<std::string>{kDocumentSchema})) {}

    // A write that goes aside, judged once its turn comes.
    struct AsideWrite {
        DbPath path;
        DocumentWrite write;
        Finished done;
        std::function<std::optional<ValueMap>(const Document&)> judge;
    };

    // Asks no rules; the callers do that where it is due. A missing row gives a document with
    // `exists` false and an empty revision, a damaged body throws.
    Document Read(const DbPath& path) {
        DocumentStorage::CheckPath(path, false);
        const auto rows =
            file->Run("SELECT body FROM documents WHERE collection = ? AND id = ?", {path.Parent().Text(), path.Key()});
        return rows.empty() ? Document{.path = path} : DocumentStorage::FromBody(path, rows.front().Text(0));
    }

    // A request that such a write is still to reach waits for it, so that each finds the writes asked before it.
    void AfterWritesAside(const DbPath& path, bool isCollection, Callback<> request) {
        // With "/UserData/7" pending, a request for that document or for the collection
        // "/UserData" waits; one for "/UserData/7/Mail" does not.
        const bool reaches = std::ranges::any_of(pendingAside, [&](const AsideWrite& pending) {
            return (isCollection ? pending.path.Parent() : pending.path) == path;
        });
        if (!reaches) return request();
        // Waits for the whole queue, not just for the write that matched.
        afterAside.push_back(std::move(request));
    }

    // Only queues while another write is under way; EndAside starts the next.
    void WriteAside(AsideWrite write) {
        pendingAside.push_back(std::move(write));
        if (!isWritingAside) StartAside();
    }

    ServiceFile file;
    // The connection of the workers alone, for one write at a time; the file's log lets the game's connection read
    // meanwhile.
    const std::shared_ptr<ServiceFile> asideFile;
    // Main thread: the writes aside in the order asked; the first is on a worker. Then the requests that wait.
    std::deque<AsideWrite> pendingAside;
    std::vector<Callback<>> afterAside;
    bool isWritingAside = false;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Documents);

private:
    // Judged on what the file holds once the writes before it are in, then written by a worker.
    void StartAside() {
        // Needs a write in the queue. It stays at the front until EndAside, so AfterWritesAside
        // still sees it while the worker is busy.
        isWritingAside = true;
        // The reference holds though more writes are queued meanwhile, since push_back on a deque
        // moves no element. EndAside removes the element, so nothing may use it after that.
        const AsideWrite& write = pendingAside.front();
        std::optional<ValueMap> after;
        try {
            // In an outage the write ends with that status, neither judged nor written.
            if (const Status link = ServiceLink::Check(Service::Documents); !link.Ok()) return EndAside(link);
            after = write.judge(Read(write.path));
        } catch (const std::exception& error) {
            // A refusal by the rules arrives here as an exception, and so does a damaged stored
            // body.
            return EndAside(FaultOf(error));
        }
        // Shared by both callbacks: the worker fills it, the completion reads it afterwards. Empty
        // means written.
        const auto failure = std::make_shared<std::string>();
        Jobs::RunWithin(
            DocumentDatabase::kAsideFrames,
            [file = asideFile, collection = write.path.Parent().Text(), id = write.path.Key(), after = std::move(after),
             failure] {
                try {
                    // No fields after the write means that the document is to be deleted.
                    if (after) {
                        (*file)->Run("REPLACE INTO documents VALUES (?, ?, ?)",
                                     {collection, id, DocumentStorage::BodyOf(*after)});
                    } else {
                        (*file)->Run("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
                    }
                } catch (const std::exception& error) {
                    *failure = error.what();
                }
            },
            Unowned([weak = weak_from_this(), failure] {
                // The completion does not keep the file alive. If it is gone by then, there is no
                // queue left to go on with.
                const auto self = weak.lock();
                if (!self) return;
                if (failure->empty()) self->watchers->NoteWrite();
                self->EndAside(failure->empty() ? Status() : Status::Faulted(*failure));
            }));
    }

    void EndAside(const Status& status) {
        // Taken out before the pop destroys it, and called only once the queue is in order,
        // because the callback may ask for another write.
        const Finished done = std::move(pendingAside.front().done);
        pendingAside.pop_front();
        isWritingAside = false;
        done(status);
        // The flag is checked again since `done` may have started the next write already; a second
        // start would write the same front twice.
        if (!isWritingAside && !pendingAside.empty()) StartAside();
        // StartAside can end its write at once, for instance when refused, and so run EndAside
        // within this one. The inner call then releases the waiting requests, and the exchange
        // leaves none for the outer.
        if (pendingAside.empty()) {
            for (const Callback<>& request : std::exchange(afterAside, {})) request();
        }
    }
};

class SqliteDocuments final : public DocumentDatabase {
public:
    // Without rules, nothing is judged: the jobs' handle.
    SqliteDocuments(std::shared_ptr<DocumentFile> shared, std::shared_ptr<EmbeddedRules> rules)
        : shared(std::move(shared)), rules(std::move(rules)) {}

    std::string Check() override try {
        // Reads the table itself, so a file that cannot be opened or queried shows up here as
        // text.
        shared->file->Run("SELECT 1 FROM documents LIMIT 1");
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }

    void Get(const DbPath& document, Answered<Document> done) override {
        Answer(document, false, done, [self = Self(), document] { return self->Read(document); });
    }

    void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) override {
        Answer(collection, true, done, [self = Self(), collection] { return self->ReadAll(collection); });
    }

    void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                Answered<bool> done) override {
        Answer(document, false, done,
               [self = Self(), document, write, revision] { return self->Apply(document, write, revision); });
    }

    void WriteAside(const DbPath& document, DocumentWrite write, Finished done) override {
        // Runs later, in StartAside, on the document as it stands then, so two queued merges build
        // on each other. It returns the fields to store, or none for a delete.
        const auto judge = [self = Self(), document, write](const Document& stored) -> std::optional<ValueMap> {
            DocumentStorage::CheckPath(document, false);
            DocumentChange change{document, stored, std::nullopt};
            if (write.kind != DocumentWrite::Kind::Delete) change.after = DocumentStorage::Merged(stored.fields, write);
            // Throws to refuse, which ends this write alone; the queue goes on.
            if (self->rules) self->rules->CheckDocumentWrite(change);
            return change.after;
        };
        ServiceLink::Send(Service::Documents, Unowned([self = Self(), document, write, done, judge] {
                              self->shared->WriteAside({document, write, done, judge});
                          }));
    }

    // Each delivery is judged again, so that a player who may no longer read there hears no more.
    Subscription Listen(const DbPath& document, Answered<Document> listener) override {
        return shared->watchers->Add(listener, [self = Self(), document] { return self->Read(document); });
    }

    Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) override {
        return shared->watchers->Add(listener, [self = Self(), collection] { return self->ReadAll(collection); });
    }

    const std::shared_ptr<DocumentFile> shared;

private:
    // As the service link's call, once the writes aside that the request reaches are in.
    template <class T, class Work>
    void Answer(const DbPath& path, bool isCollection, Answered<T> done, Work work) {
        // The queue is looked at when this callback runs, not when the request is made. WriteAside
        // enters its writes through the same link.
        ServiceLink::Send(Service::Documents, Unowned([self = Self(), path, isCollection, done, work] {
                              self->shared->AfterWritesAside(path, isCollection, Unowned([done, work] {
                                                                 ServiceLink::AnswerNow(Service::Documents, done, work);
                                                             }));
                          }));
    }

    // The base class hands out a pointer to itself, hence the cast. The object must be owned by a
    // shared_ptr. Callbacks hold the result to keep the handle alive until they have run.
    std::shared_ptr<SqliteDocuments> Self() { return std::static_pointer_cast<SqliteDocuments>(shared_from_this()); }

    Document Read(const DbPath& path) {
        DocumentStorage::CheckPath(path, false);
        // Judged before the file is touched, so a refused reader does not learn whether the
        // document exists.
        if (rules) rules->CheckRead(path, true);
        return shared->Read(path);
    }

    std::vector<Document> ReadAll(const DbPath& collection) {
        DocumentStorage::CheckPath(collection, true);
        if (rules) rules->CheckRead(collection, true);
        std::vector<Document> documents;
        // The ids are ordered as text: "10" comes before "9".
        for (const SqlRow& row : shared->file->Run("SELECT id, body FROM documents WHERE collection = ? ORDER BY id",
                                                   {collection.Text()})) {
            // One damaged body throws, and with it the whole listing fails.
            documents.push_back(DocumentStorage::FromBody(collection.Child(row.Text(0)), row.Text(1)));
        }
        return documents;
    }

    bool Apply(const DbPath& path, const DocumentWrite& write, const std::optional<std::string>& revision) {
        DocumentStorage::CheckPath(path, false);
        bool held = false;
        bool isWritten = false;
        // Reading, comparing and writing share one transaction; otherwise another connection could
        // write between the comparison and the REPLACE.
        shared->file->Transaction([&] {
            // Uses the file's own Read, which asks no read rule: a commit is judged as a write
            // only.
            const Document stored = shared->Read(path);
            // A missing document has an empty revision, so committing with "" holds only while the
            // document does not exist.
            held = !revision || *revision == stored.revision;
            // Nothing still answers whether the revision held, but it is not judged, written or
            // announced.
            if (!held || write.kind == DocumentWrite::Kind::Nothing) return;
            DocumentChange change{path, stored, std::nullopt};
            if (write.kind != DocumentWrite::Kind::Delete) change.after = DocumentStorage::Merged(stored.fields, write);
            if (rules) rules->CheckDocumentWrite(change);
            if (!change.after) {
                shared->file->Run("DELETE FROM documents WHERE collection = ? AND id = ?",
                                  {path.Parent().Text(), path.Key()});
            } else {
                shared->file->Run("REPLACE INTO documents VALUES (?, ?, ?)",
                                  {path.Parent().Text(), path.Key(), DocumentStorage::BodyOf(*change.after)});
            }
            isWritten = true;
        });
        // After the transaction, so that listeners read what was committed. A refusal throws past
        // this line, and they are not woken.
        if (isWritten) shared->watchers->NoteWrite();
        return held;
    }

    std::shared_ptr<EmbeddedRules> rules;
};

}

std::shared_ptr<DocumentDatabase> MakeSqliteDocuments(std::string file, std::shared_ptr<EmbeddedRules> rules) {
    const auto shared = std::make_shared<DocumentFile>(std::move(file));
    if (rules) {
        // The rules get weak pointers: the handle owns both them and the file, and a strong one
        // would keep the file open for as long as the rules live.
        rules->documentDrawers = EmbeddedRules::DrawersIn([weak = std::weak_ptr(shared)]() -> ServiceFile::Held {
            const auto shared = weak.lock();
            return shared ? shared->file.operator->() : ServiceFile::Held();
        });
        // Reads without judging, so that a rule which looks up a document does not set off the
        // read rules again. Once the file is gone, each document counts as missing.
        rules->readDocument = [weak = std::weak_ptr(shared)](const DbPath& document) {
            const auto shared = weak.lock();
            return shared ? shared->Read(document) : Document{.path = document};
        };
    }
    return std::make_shared<SqliteDocuments>(shared, std::move(rules));
}

std::shared_ptr<DocumentDatabase> SqliteDocumentsForJobs(const std::shared_ptr<DocumentDatabase>& judged) {
    const auto* embedded = dynamic_cast<const SqliteDocuments*>(judged.get());
    if (!embedded) return nullptr;
    // Shares the DocumentFile instead of opening the path again, and with it the listeners and the
    // queue of writes aside.
    return std::make_shared<SqliteDocuments>(embedded->shared, nullptr);
}
