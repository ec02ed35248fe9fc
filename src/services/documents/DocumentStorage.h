// How a document is kept, shared by the embedded file and the server's store: its body is its fields as JSON, and its
// revision the hash of that body.
#pragma once

#include "services/documents/DocumentDatabase.h"

namespace DocumentStorage {

// Throws for a body that is not a JSON object.
Document FromBody(const DbPath& path, const std::string& body);
std::string BodyOf(const ValueMap& fields);
// The fields after `write`, which must be one of the two merges.
ValueMap Merged(ValueMap stored, const DocumentWrite& write);
// Throws unless `path` is a document (or, with `isCollection`, a collection).
void CheckPath(const DbPath& path, bool isCollection);

}
