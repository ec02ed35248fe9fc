// The document database of larkbloom-server.
#include "services/documents/DocumentDatabase.h"
#include "services/remote/RemoteCalls.h"

namespace {

// Reads a listing, where each entry is a document's value with its "id" beside it. The id is
// joined to the collection to make the path. An entry without a text id is left out, and an answer
// that is no list gives an empty result.
std::vector<Document> DocumentsOf(const DbPath& collection, const Value& answer) {
    std::vector<Document> documents;
    if (!answer.IsList()) return documents;
    for (const Value& document : answer.AsList()) {
        const Value& id = document.Member("id");
        if (id.IsText()) documents.push_back(Wire::DocumentOf(collection.Child(id.AsText()), document));
    }
    return documents;
}

// An invalid path goes as one that the server refuses.
std::string PathText(const DbPath& path) { return path.IsValid() ? path.Text() : "//"; }

// Anything but a literal true counts as not held, which a transaction takes as a conflict.
bool IsHeld(const Value& answer) { return answer.Member("held") == Value(true); }

// Each call becomes one request of RemoteCalls, given the function that turns the answer's value
// into the caller's type. Nothing is judged or cached here.
class RemoteDocuments final : public DocumentDatabase {
public:
    explicit RemoteDocuments(std::shared_ptr<RemoteLink> link) : link(std::move(link)) {}

    // Asks the server nothing, so an empty answer does not tell whether it can be reached.
    std::string Check() override { return ""; }

    void Get(const DbPath& document, Answered<Document> done) override {
        RemoteCalls::Ask<Document>(Service::Documents, done,
                                   RemoteCalls::Request<Document>(
                                       link, Op::GetDocument, {{"path", PathText(document)}},
                                       [document](const Value& answer) { return Wire::DocumentOf(document, answer); }));
    }

    void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) override {
        RemoteCalls::Ask<std::vector<Document>>(
            Service::Documents, done,
            RemoteCalls::Request<std::vector<Document>>(
                link, Op::GetCollection, {{"path", PathText(collection)}},
                [collection](const Value& answer) { return DocumentsOf(collection, answer); }));
    }

    void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                Answered<bool> done) override {
        ValueMap request{{"path", PathText(document)}, {"write", Wire::WriteName(write.kind)}};
        // Delete and Nothing carry no fields, so the member is sent for the merges alone.
        if (write.kind == DocumentWrite::Kind::MergeAll || write.kind == DocumentWrite::Kind::MergeFields)
            request["fields"] = write.fields;
        // Left out, not sent empty, when the write is unconditional. An empty revision is a
        // condition of its own: a transaction sends it after reading a document that came without
        // one.
        if (revision) request["revision"] = *revision;
        RemoteCalls::Ask<bool>(Service::Documents, done,
                               RemoteCalls::Request<bool>(link, Op::CommitDocument, request, IsHeld),
                               RemoteCalls::RemoteListeners::AfterWrite());
    }

    Subscription Listen(const DbPath& document, Answered<Document> listener) override {
        // Names two ops, one to listen and one to get, and both answers are read by the same
        // function. The lambda keeps its own copy of the path, as it outlives this call.
        return listeners->Add<Document>(Op::ListenDocument, Op::GetDocument, {{"path", PathText(document)}}, listener,
                                        [document](const Value& answer) { return Wire::DocumentOf(document, answer); });
    }

    Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) override {
        return listeners->Add<std::vector<Document>>(
            Op::ListenCollection, Op::GetCollection, {{"path", PathText(collection)}}, listener,
            [collection](const Value& answer) { return DocumentsOf(collection, answer); });
    }

private:
    std::shared_ptr<RemoteLink> link;
    // Initialised from the member `link`, so it must stay declared after it; the other way round
    // it would be given a pointer not yet set.
    std::shared_ptr<RemoteCalls::RemoteListeners> listeners =
        std::make_shared<RemoteCalls::RemoteListeners>(Service::Documents, link);
};

}

std::shared_ptr<DocumentDatabase> MakeRemoteDocuments(std::shared_ptr<RemoteLink> link) {
    return std::make_shared<RemoteDocuments>(std::move(link));
}
