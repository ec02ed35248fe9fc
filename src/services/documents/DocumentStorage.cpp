/*
 * Converts documents to and from their stored JSON body, merges writes into them and checks the
 * shape of paths.
 */
#include "services/documents/DocumentStorage.h"

#include "engine/core/Json.h"
#include "engine/storage/Hash.h"

namespace {

void MergeInto(ValueMap& stored, const ValueMap& fields, bool deep) {
    for (const auto& [name, value] : fields) {
        Value& slot = stored[name];
        // With {a:{x:1}} stored, writing {a:{y:2}} gives {a:{x:1,y:2}} when deep, otherwise
        // {a:{y:2}}. A list is replaced whole either way.
        if (deep && slot.IsMap() && value.IsMap()) {
            MergeInto(slot.AsMap(), value.AsMap(), deep);
        } else {
            slot = value;
        }
    }
}

}

namespace DocumentStorage {

Document FromBody(const DbPath& path, const std::string& body) {
    const std::optional<Value> fields = Json::Parse(body);
    if (!fields || !fields->IsMap()) throw std::runtime_error("the document is damaged");
    return {path, true, fields->AsMap(), Sha256(body)};
}

std::string BodyOf(const ValueMap& fields) { return Json::Print(fields); }

ValueMap Merged(ValueMap stored, const DocumentWrite& write) {
    MergeInto(stored, write.fields, write.kind == DocumentWrite::Kind::MergeAll);
    return stored;
}

void CheckPath(const DbPath& path, bool isCollection) {
    // Collections have odd depth and documents even: "/UserData" is 1, "/UserData/<id>" is 2. The
    // root is neither.
    if (!path.IsValid() || path.Depth() == 0 || (path.Depth() % 2 == 1) != isCollection)
        throw std::runtime_error("invalid path");
}

}
