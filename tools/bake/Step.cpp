/*
 * Turns the calls of steps and jobs into data: key material, and Products kept in the order of the
 * calls. Output's methods go through MakeProduct for what has contents, or MakeRemark for what has
 * none. Product::Bytes later gives the contents back from memory or the cache file. BAKE_STEP
 * fills the list behind RegisteredSteps while statics are initialised.
 */
#include "bake/Step.h"

#include "bake/Baker.h"
#include "engine/assets/Binary.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"

#include <algorithm>

namespace Bake {

namespace {

// Data is only a view, so the contents are copied here and the caller's buffer may go.
Product MakeProduct(Product::Type type, std::string name, std::string detail, Data contents, Place where) {
    return {type, std::move(name), std::move(detail), Sha256(contents), contents.size(), std::string(contents),
            "",   std::move(where)};
}

Product MakeRemark(Product::Type type, std::string name, std::string detail, Place where) {
    return {type, std::move(name), std::move(detail), "", 0, "", "", std::move(where)};
}

} // namespace

std::string Source::Name() const { return path.substr(path.rfind('/') + 1); }

std::string Source::Stem() const {
    const std::string name = Name();
    // Only the last extension goes: "a.b.csv" gives "a.b".
    return name.substr(0, name.rfind('.'));
}

std::string Source::Folder() const { return Files::FolderOf(path); }

Place Source::AtOffset(size_t offset) const {
    return At(1 + static_cast<int>(std::ranges::count(std::string_view(text).substr(0, offset), '\n')));
}

Key& Key::Add(std::string_view text) {
    material += BinaryWriter().Write(text).bytes;
    return *this;
}

Key& Key::Add(double number) {
    material += BinaryWriter().Write(number).bytes;
    return *this;
}

std::string Product::Bytes() const {
    if (cacheFile.empty()) return held;
    // Read anew on each call, as nothing is kept in `held`.
    std::optional<std::string> bytes = Files::Read(cacheFile);
    if (!bytes) throw Error(where, "the cache lost " + cacheFile);
    return std::move(*bytes);
}

void Output::Asset(std::string path, std::string kind, Data contents, Place where) {
    products.push_back(MakeProduct(Product::Type::Asset, std::move(path), std::move(kind), contents, std::move(where)));
}

void Output::Alias(std::string path, std::string target, Place where) {
    products.push_back(MakeRemark(Product::Type::Alias, std::move(path), std::move(target), std::move(where)));
}

void Output::Variants(const std::string& path, const std::vector<std::string>& folderSuffixes, const Place& where) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) throw Error(where, "\"" + path + "\" has no folder to vary");
    // Only the last folder takes the suffix: "a/Fx/Pop" becomes "a/Fx_Easter/Pop".
    for (const std::string& suffix : folderSuffixes) Alias(std::string(path).insert(slash, suffix), path, where);
}

void Output::Needs(std::string path, std::string needed, Place where) {
    products.push_back(MakeRemark(Product::Type::Need, std::move(path), std::move(needed), std::move(where)));
}

void Output::File(std::string relativePath, Data contents, Place where) {
    products.push_back(MakeProduct(Product::Type::File, std::move(relativePath), "", contents, std::move(where)));
}

void Output::Note(std::string topic, std::string name, Data contents, Place where) {
    products.push_back(MakeProduct(Product::Type::Note, std::move(name), std::move(topic), contents, std::move(where)));
}

void Output::Warn(Place where, std::string message) {
    products.push_back(MakeRemark(Product::Type::Warning, "", std::move(message), std::move(where)));
}

std::vector<Step>& RegisteredSteps() {
    // Built on the first call, so a step can register whichever file's statics are initialised
    // first.
    static std::vector<Step> steps;
    return steps;
}

bool Register(Step step) {
    RegisteredSteps().push_back(std::move(step));
    return true;
}

} // namespace Bake
