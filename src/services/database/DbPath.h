// A place in one of the two databases. A path built from a bad piece stays invalid, and every operation refuses it.
#pragma once

#include <string>
#include <string_view>

class DbPath {
public:
    // The root.
    DbPath() = default;
    // A whole path, which may start with "/". Add ids from outside with Child.
    explicit DbPath(std::string_view path);

    // `id` must be exactly one segment.
    DbPath Child(std::string_view id) const;
    // Any number of segments further down.
    DbPath Below(std::string_view relativePath) const;
    DbPath Parent() const;

    bool IsValid() const { return isValid; }
    // The number of segments.
    int Depth() const;
    // The last segment.
    std::string Key() const { return text.substr(text.rfind('/') + 1); }
    // Each segment after a "/"; empty for the root.
    const std::string& Text() const { return text; }

    bool operator==(const DbPath&) const = default;

private:
    std::string text;
    bool isValid = true;
};
