#include "services/documents/DocumentStorage.h"

#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"
#include "services/rules/EmbeddedRules.h"

namespace {

constexpr const char* kDocumentSchema =
    "CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT NOT NULL, PRIMARY KEY (collection, id))";

// The file and its listeners, which the game's handle and the jobs' handle share.
struct DocumentFile {
    explicit DocumentFile(std::string path) : file(std::move(path), {kDocumentSchema, EmbeddedRules::kDrawerSchema}) {}

    Document Read(const DbPath& path) {
        DocumentStorage::CheckPath(path, false);
        const auto rows =
            file->Run("SELECT body FROM documents WHERE collection = ? AND id = ?", {path.Parent().Text(), path.Key()});
        return rows.empty() ? Document{.path = path} : DocumentStorage::FromBody(path, rows.front().Text(0));
    }

    ServiceFile file;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Documents);
};

class SqliteDocuments final : public DocumentDatabase {
public:
    // Without rules, nothing is judged: the jobs' handle.
    SqliteDocuments(std::shared_ptr<DocumentFile> shared, std::shared_ptr<EmbeddedRules> rules)
        : shared(std::move(shared)), rules(std::move(rules)) {}

    std::string Check() override try {
        shared->file->Run("SELECT 1 FROM documents LIMIT 1");
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }

    void Get(const DbPath& document, Answered<Document> done) override {
        ServiceLink::Call(Service::Documents, done, [self = Self(), document] { return self->Read(document); });
    }

    void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) override {
        ServiceLink::Call(Service::Documents, done, [self = Self(), collection] { return self->ReadAll(collection); });
    }

    void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                Answered<bool> done) override {
        ServiceLink::Call(Service::Documents, done, [self = Self(), document, write, revision] {
            return self->Apply(document, write, revision);
        });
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
    std::shared_ptr<SqliteDocuments> Self() { return std::static_pointer_cast<SqliteDocuments>(shared_from_this()); }

    Document Read(const DbPath& path) {
        DocumentStorage::CheckPath(path, false);
        if (rules) rules->CheckRead(path, true);
        return shared->Read(path);
    }

    std::vector<Document> ReadAll(const DbPath& collection) {
        DocumentStorage::CheckPath(collection, true);
        if (rules) rules->CheckRead(collection, true);
        std::vector<Document> documents;
        for (const SqlRow& row : shared->file->Run("SELECT id, body FROM documents WHERE collection = ? ORDER BY id",
                                                   {collection.Text()})) {
            documents.push_back(DocumentStorage::FromBody(collection.Child(row.Text(0)), row.Text(1)));
        }
        return documents;
    }

    bool Apply(const DbPath& path, const DocumentWrite& write, const std::optional<std::string>& revision) {
        DocumentStorage::CheckPath(path, false);
        bool held = false;
        bool isWritten = false;
        shared->file->Transaction([&] {
            const Document stored = shared->Read(path);
            held = !revision || *revision == stored.revision;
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
        if (isWritten) shared->watchers->NoteWrite();
        return held;
    }

    std::shared_ptr<EmbeddedRules> rules;
};

}

std::shared_ptr<DocumentDatabase> MakeSqliteDocuments(std::string file, std::shared_ptr<EmbeddedRules> rules) {
    const auto shared = std::make_shared<DocumentFile>(std::move(file));
    if (rules) {
        rules->documentDrawers = EmbeddedRules::DrawersIn([weak = std::weak_ptr(shared)]() -> Database* {
            const auto shared = weak.lock();
            return shared ? shared->file.operator->() : nullptr;
        });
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
    return std::make_shared<SqliteDocuments>(embedded->shared, nullptr);
}
