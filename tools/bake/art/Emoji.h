// The package of ready-made pictures. It is one very large JSON file, so an index of it is built once and kept.
#pragma once

#include <map>
#include <string>

#include "bake/art/Drawing.h"

namespace Bake {

class EmojiSet {
public:
    static constexpr double kSide = 32;

    EmojiSet(std::string packageFile, std::string indexFolder)
        : packageFile(std::move(packageFile)), indexFolder(std::move(indexFolder)) {}

    // kSide units square. Throws when there is none of that name, and suggests others.
    Drawing Find(const std::string& name);

private:
    struct Entry {
        size_t offset = 0, length = 0; // of the quoted SVG text in the package
        bool mirrored = false;
    };

    void LoadIndex();
    std::string BuildIndex() const;

    std::string packageFile, indexFolder;
    std::map<std::string, Entry> entries;
};

} // namespace Bake
