#include "bake/Install.h"

#include "engine/assets/Binary.h"
#include "engine/storage/Files.h"

#include <map>

namespace Bake {

namespace {

// The hash of every file that the bake wrote. Nothing else in the folder is ever removed. The list lies beside the
// folder, which then holds only what the game reads.
using Installed = std::map<std::string, std::string>;
constexpr const char* kInstalledList = ".installed";
// Where the list lay before, inside the folder.
constexpr const char* kListInside = "/.installed";

// What the list names, and what a list inside the folder names too, as bakes before it moved left one (and a bake of
// an older tree still may), so that a file that either names is cleared once it is no longer wanted.
Installed ReadInstalled(const std::string& folder) {
    Installed installed;
    for (const std::string& list : {folder + kListInside, folder + kInstalledList}) {
        try {
            const std::string bytes = Files::Read(list).value_or("");
            for (BinaryReader in(bytes); !in.AtEnd();) {
                const std::string name = in.Text();
                const std::string hash = in.Text();
                // Two lists that disagree vouch for neither: the file is written again.
                const auto [entry, isNew] = installed.try_emplace(name, hash);
                if (!isNew && entry->second != hash) entry->second.clear();
            }
        } catch (const std::out_of_range&) {
        }
    }
    return installed;
}

void WriteInstalled(const std::string& folder, const Installed& installed) {
    BinaryWriter out;
    for (const auto& [name, hash] : installed) out.Write(name).Write(hash);
    Files::Write(folder + kInstalledList, out.bytes, Files::Sync::Fast);
}

void CheckFileName(const Product& file) {
    if (file.name.empty() || ("/" + file.name + "/").find("/../") != std::string::npos)
        throw Error(file.where, "\"" + file.name + "\" is not inside the baked folder");
}

} // namespace

int Install(const std::vector<const Product*>& files, const std::string& folder) {
    Installed wanted;
    for (const Product* file : files) {
        CheckFileName(*file);
        if (wanted.try_emplace(file->name, file->hash).first->second != file->hash)
            throw Error(file->where, "the file \"" + file->name + "\" is made twice");
    }

    Installed installed = ReadInstalled(folder);
    int written = 0;
    for (const Product* file : files) {
        const std::string path = folder + "/" + file->name;
        std::string& hash = installed[file->name];
        if (hash == file->hash && Files::Exists(path)) continue;
        // An interrupted bake must not leave a list that vouches for files it has since replaced.
        if (written++ == 0) {
            Files::Remove(folder + kInstalledList);
            Files::Remove(folder + kListInside);
        }
        Files::Write(path, file->Bytes(), Files::Sync::Fast);
        hash = file->hash;
    }
    for (const auto& [name, hash] : installed)
        if (!wanted.contains(name)) Files::Remove(folder + "/" + name);
    if (written > 0 || installed.size() != wanted.size()) WriteInstalled(folder, wanted);
    Files::Remove(folder + kListInside);
    return written;
}

} // namespace Bake
