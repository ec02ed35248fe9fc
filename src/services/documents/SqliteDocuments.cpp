#include "services/documents/DocumentStorage.h"

#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"

namespace {

constexpr const char* kDocumentSchema =
    "CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT NOT NULL, PRIMARY KEY (collection, id))";

class SqliteDocuments final : public DocumentDatabase {
public:
    SqliteDocuments(std::string path, DocumentRules rules)
        : file(std::move(path), {kDocumentSchema}), rules(std::move(rules)) {}

    std::string Check() override try {
        file->Run("SELECT 1 FROM documents LIMIT 1");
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

    Subscription Listen(const DbPath& document, Answered<Document> listener) override {
        return watchers->Add(listener, [self = Self(), document] { return self->Read(document); });
    }

    Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) override {
        return watchers->Add(listener, [self = Self(), collection] { return self->ReadAll(collection); });
    }

private:
    std::shared_ptr<SqliteDocuments> Self() { return std::static_pointer_cast<SqliteDocuments>(shared_from_this()); }

    void Admit(const DbPath& path, bool isCollection, DocumentAccess access) const {
        DocumentStorage::CheckPath(path, isCollection);
        if (rules && !rules(path, access)) throw std::runtime_error(std::string(Status::kRefused));
    }

    Document Read(const DbPath& path) {
        Admit(path, false, DocumentAccess::Read);
        const auto rows =
            file->Run("SELECT body FROM documents WHERE collection = ? AND id = ?", {path.Parent().Text(), path.Key()});
        return rows.empty() ? Document{.path = path} : DocumentStorage::FromBody(path, rows.front().Text(0));
    }

    std::vector<Document> ReadAll(const DbPath& collection) {
        Admit(collection, true, DocumentAccess::Read);
        std::vector<Document> documents;
        for (const SqlRow& row :
             file->Run("SELECT id, body FROM documents WHERE collection = ? ORDER BY id", {collection.Text()})) {
            documents.push_back(DocumentStorage::FromBody(collection.Child(row.Text(0)), row.Text(1)));
        }
        return documents;
    }

    bool Apply(const DbPath& path, const DocumentWrite& write, const std::optional<std::string>& revision) {
        Admit(path, false, DocumentAccess::Write);
        bool held = false;
        file->Transaction([&] {
            Document stored = Read(path);
            held = !revision || *revision == stored.revision;
            if (!held || write.kind == DocumentWrite::Kind::Nothing) return;
            if (write.kind == DocumentWrite::Kind::Delete) {
                file->Run("DELETE FROM documents WHERE collection = ? AND id = ?", {path.Parent().Text(), path.Key()});
                return;
            }
            file->Run("REPLACE INTO documents VALUES (?, ?, ?)",
                      {path.Parent().Text(), path.Key(),
                       DocumentStorage::BodyOf(DocumentStorage::Merged(stored.fields, write))});
        });
        if (held) watchers->NoteWrite();
        return held;
    }

    ServiceFile file;
    DocumentRules rules;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Documents);
};

}

std::shared_ptr<DocumentDatabase> MakeSqliteDocuments(std::string file, DocumentRules rules) {
    return std::make_shared<SqliteDocuments>(std::move(file), std::move(rules));
}
