#include "bake/Install.h"

#include "engine/assets/Binary.h"
#include "engine/storage/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <set>
#include <system_error>

namespace Bake {

namespace {

// The hash of every file that the bake wrote. Nothing else in the folder is ever removed. The list lies beside the
// folder, which then holds only what the game reads.
using Installed = std::map<std::string, std::string>;
constexpr const char* kInstalledList = ".installed";
// Where the list lay before, inside the folder.
constexpr const char* kListInside = "/.installed";
// What the bake writes is installed game data: every user of the machine may read it, whatever the mask of modes of
// the one who baked it. The data folder, where the player's own files go, stays theirs alone.
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

bool HasMode(const std::string& path, mode_t mode) {
    struct stat status{};
    return Files::Status(path, status) == 0 && (status.st_mode & 07777) == mode;
}

// A folder that an earlier bake made closed (under a mask of 077, or one of the bakes that wrote 0600) is opened.
void OpenToAll(const std::string& folder) {
    if (!HasMode(folder, kFolderMode) && chmod(folder.c_str(), kFolderMode) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + folder + " to every user");
}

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
    Files::Write(folder + kInstalledList, out.bytes, Files::Sync::Fast, Files::Reach::Everyone);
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
    Files::CreateFolder(folder, Files::Reach::Everyone);
    OpenToAll(folder);
    std::set<std::string> folders;
    int written = 0;
    for (const Product* file : files) {
        const std::string path = folder + "/" + file->name;
        for (std::string inner = Files::FolderOf(file->name); !inner.empty(); inner = Files::FolderOf(inner))
            folders.insert(folder + "/" + inner);
        std::string& hash = installed[file->name];
        if (hash == file->hash && Files::Exists(path) && HasMode(path, kFileMode)) continue;
        // An interrupted bake must not leave a list that vouches for files it has since replaced.
        if (written++ == 0) {
            Files::Remove(folder + kInstalledList);
            Files::Remove(folder + kListInside);
        }
        Files::Write(path, file->Bytes(), Files::Sync::Fast, Files::Reach::Everyone);
        hash = file->hash;
    }
    for (const std::string& inner : folders) OpenToAll(inner);
    for (const auto& [name, hash] : installed)
        if (!wanted.contains(name)) Files::Remove(folder + "/" + name);
    if (written > 0 || installed.size() != wanted.size()) WriteInstalled(folder, wanted);
    Files::Remove(folder + kListInside);
    return written;
}

} // namespace Bake
