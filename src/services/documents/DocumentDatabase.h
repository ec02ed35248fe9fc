// A hosted store of documents in collections. Paths alternate between the two: "/UserData/<id>/Mail/<id>".
// A sub-collection's parent need not exist. An implementation supplies the virtual functions, and must pass the
// contract in tests/services.
#pragma once

#include "engine/core/Value.h"
#include "services/core/Result.h"
#include "services/database/DbPath.h"
#include "services/database/Subscription.h"

// Json::FromValue<Record>(document.fields) reads one as a record.
struct Document {
    DbPath path;
    bool exists = false;
    ValueMap fields;
    // Opaque; it differs whenever the contents do.
    std::string revision;

    bool operator==(const Document&) const = default;
};

// Both merges create the document and keep its other fields.
struct DocumentWrite {
    enum class Kind { Nothing, MergeAll, MergeFields, Delete };

    // A map is merged into the stored map, at any depth.
    static DocumentWrite MergeAll(ValueMap fields) { return {Kind::MergeAll, std::move(fields)}; }
    // Each given field is replaced whole.
    static DocumentWrite MergeFields(ValueMap fields) { return {Kind::MergeFields, std::move(fields)}; }
    static DocumentWrite Delete() { return {Kind::Delete, {}}; }

    Kind kind = Kind::Nothing;
    ValueMap fields;
};

class DocumentDatabase : public std::enable_shared_from_this<DocumentDatabase> {
public:
    virtual ~DocumentDatabase() = default;

    // The start-up check: empty when the database may be used, else the reason.
    virtual std::string Check() = 0;

    // A missing document is a completed answer.
    virtual void Get(const DbPath& document, Answered<Document> done) = 0;
    // In the order of their ids.
    virtual void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) = 0;
    // With a revision, writes only if the document still has it, and answers whether it had.
    virtual void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                        Answered<bool> done) = 0;
    // A first snapshot, then one for each change of contents.
    virtual Subscription Listen(const DbPath& document, Answered<Document> listener) = 0;
    virtual Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) = 0;

    void Write(const DbPath& document, DocumentWrite write, Finished done = {});
    // The same for a large document whose answer nobody waits for in the frame, such as a player's save: where the
    // database is on the device, it is judged at once and written on a worker, and the answer comes within
    // `kAsideFrames` frames; a read made before the answer may still find what was there before.
    static constexpr int kAsideFrames = 30;
    virtual void WriteAside(const DbPath& document, DocumentWrite write, Finished done = {});
    // `decide` runs again after a conflict, so it must change nothing itself.
    void RunTransaction(const DbPath& document, Query<DocumentWrite, const Document&> decide, Finished done = {});
};

class EmbeddedRules;
// The embedded documents, in a file of the data folder. With `rules`, every request is judged by them.
std::shared_ptr<DocumentDatabase> MakeSqliteDocuments(std::string file, std::shared_ptr<EmbeddedRules> rules = {});
// The handle of the jobs on the same file as `judged` (made by MakeSqliteDocuments), whose listeners hear its writes;
// nothing it does is judged. None for another kind of database.
std::shared_ptr<DocumentDatabase> SqliteDocumentsForJobs(const std::shared_ptr<DocumentDatabase>& judged);

class RemoteLink;
// The documents of larkbloom-server; the server enforces the rules.
std::shared_ptr<DocumentDatabase> MakeRemoteDocuments(std::shared_ptr<RemoteLink> link);
