#include "services/rules/EmbeddedRules.h"

#include "services/core/Result.h"

namespace {

class FileReader final : public StoreReader {
public:
    explicit FileReader(EmbeddedRules& rules) : rules(rules) {}
    Document ReadDocument(const DbPath& document) override {
        return rules.readDocument ? rules.readDocument(document) : Document{.path = document};
    }
    Value ReadNode(const DbPath& node) override { return rules.readNode ? rules.readNode(node) : Value(); }

private:
    EmbeddedRules& rules;
};

}

template <class Check>
void EmbeddedRules::Judge(Check check) {
    try {
        FileReader reader(*this);
        check(session(), reader);
    } catch (const RuleRefusal&) {
        throw std::runtime_error(std::string(Status::kRefused));
    }
}

void EmbeddedRules::CheckRead(const DbPath& path, bool isDocument) {
    Judge([&](const RuleSession& now, StoreReader& reader) { Rules::CheckRead(now, path, isDocument, reader); });
}

void EmbeddedRules::CheckDocumentWrite(const DocumentChange& change) {
    Judge([&](const RuleSession& now, StoreReader& reader) { Rules::CheckDocumentWrite(now, change, reader); });
    if (wroteSave && change.path.Depth() == 2 && change.path.Parent() == DbPath("/UserData"))
        wroteSave(change.path.Key());
}

void EmbeddedRules::CheckNodeWrites(const std::vector<NodeChange>& changes) {
    Judge([&](const RuleSession& now, StoreReader& reader) { Rules::CheckNodeWrites(now, changes, reader); });
}
