/*
 * Builds paths downwards through Child, one segment at a time, so a single bad segment makes the
 * result invalid, and whatever is built below it too.
 */
#include "services/database/DbPath.h"

#include "engine/core/Strings.h"
#include "engine/storage/Files.h"

DbPath::DbPath(std::string_view path) : DbPath(DbPath().Below(path.substr(path.starts_with('/') ? 1 : 0))) {}

DbPath DbPath::Child(std::string_view id) const {
    DbPath child;
    child.isValid = isValid && Files::IsSingleSegment(id);
    if (child.isValid) child.text = text + '/' + std::string(id);
    return child;
}

DbPath DbPath::Below(std::string_view relativePath) const {
    DbPath path = *this;
    for (const std::string& segment : Strings::Split(relativePath, '/')) path = path.Child(segment);
    return path;
}

DbPath DbPath::Parent() const {
    DbPath parent;
    // The root has no parent, and neither has an invalid path, whose text is empty too. "/a/b"
    // gives "/a", and "/a" gives the valid root.
    parent.isValid = !text.empty();
    parent.text = text.substr(0, text.rfind('/'));
    return parent;
}

int DbPath::Depth() const { return int(std::ranges::count(text, '/')); }
