/*
 * Finds ready-made pictures by name in the package and wraps them as SVG drawings. The first
 * lookup loads an index of names and byte ranges, which is made by scanning the package and
 * written to the index folder if none exists for a package of that size. A lookup only notes where
 * the text lies; the bytes are read when the drawing asks for its document.
 */
#include "bake/art/Emoji.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bake/Notation.h"

namespace Bake {

namespace {

// A short read sets the stream's fail bit, so a range past the end throws just as an unopened file
// does.
std::string ReadPackageBytes(const std::string& file, size_t offset, size_t length) {
    std::string bytes(length, '\0');
    std::ifstream stream(file, std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(offset)).read(bytes.data(), static_cast<std::streamsize>(length));
    if (!stream) throw std::runtime_error(fmt::format("cannot read {}", file));
    return bytes;
}

} // namespace

Drawing EmojiSet::Find(const std::string& name) {
    if (entries.empty()) LoadIndex();
    const auto found = entries.find(name);
    if (found == entries.end()) {
        std::vector<std::string> known;
        for (const auto& [other, entry] : entries) known.push_back(other);
        throw std::runtime_error(fmt::format("there is no emoji '{}'{}", name, Notation::Suggestion(name, known)));
    }
    const auto document = [file = packageFile, entry = found->second] {
        const auto body = nlohmann::json::parse(ReadPackageBytes(file, entry.offset, entry.length)).get<std::string>();
        // Mirroring sends x to 32 - x, so 5 becomes 27 and the picture stays in its box.
        return fmt::format("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'><g transform='{}'>{}</g></svg>",
                           entry.mirrored ? "matrix(-1 0 0 1 32 0)" : "scale(1)", body);
    };
    return Drawing::Svg(fmt::format("emoji {} {}", name, found->second.length), document, kSide, kSide);
}

void EmojiSet::LoadIndex() {
    const std::string indexFile = fmt::format("{}/emoji-{}.txt", indexFolder, std::filesystem::file_size(packageFile));
    if (!std::filesystem::exists(indexFile)) {
        const std::string unfinished = fmt::format("{}.{}", indexFile, getpid());
        // The unnamed stream closes at the end of this statement, so the rename puts a finished
        // index in place.
        std::ofstream(unfinished) << BuildIndex();
        std::filesystem::rename(unfinished, indexFile);
    }
    std::ifstream index(indexFile);
    Entry entry;
    for (std::string name; index >> name >> entry.offset >> entry.length >> entry.mirrored;) entries[name] = entry;
}

// Picks out  "name": { "body": "..."  by searching, since a JSON reader would not tell where the bodies lie.
std::string EmojiSet::BuildIndex() const {
    constexpr std::string_view kBody = "\"body\":", kAliases = "\"aliases\":";
    const std::string package = ReadPackageBytes(packageFile, 0, std::filesystem::file_size(packageFile));
    std::map<std::string, Entry> found;
    size_t end = 0;
    for (size_t at = package.find(kBody); at != std::string::npos; at = package.find(kBody, end)) {
        // Searches backwards for the name's closing quote, then its opening one, so the body must
        // come first in its object.
        const size_t nameEnd = package.rfind('"', at - 1), nameStart = package.rfind('"', nameEnd - 1) + 1;
        const size_t start = package.find('"', at + kBody.size());
        // A quote after a backslash belongs to the text. If no closing quote is left, at() throws.
        end = start;
        do end = package.find('"', end + 1);
        while (package.at(end - 1) == '\\');
        // The range takes in both quotes: those at 100 and 109 give length 10, which parses as a
        // JSON string.
        found[package.substr(nameStart, nameEnd - nameStart)] = {start, end + 1 - start};
    }

    nlohmann::json aliases;
    std::istringstream(package.substr(package.find(kAliases, end) + kAliases.size())) >> aliases;
    for (const auto& [name, alias] : aliases.items()) {
        const auto parent = found.find(alias.at("parent").get<std::string>());
        // An alias shares its parent's bytes; one whose parent is not found is left out.
        if (parent != found.end())
            found[name] = {parent->second.offset, parent->second.length, alias.value("hFlip", false)};
    }

    std::string index;
    // {:d} writes the flag as 0 or 1, the form in which LoadIndex reads a bool back.
    for (const auto& [name, entry] : found)
        index += fmt::format("{} {} {} {:d}\n", name, entry.offset, entry.length, entry.mirrored);
    return index;
}

} // namespace Bake
