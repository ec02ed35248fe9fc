#include "services/auth/Credential.h"

#include "engine/core/Format.h"
#include "engine/storage/Files.h"

#include <filesystem>
#include <random>

namespace {

std::string NewCredential() {
    constexpr int kWords = 8;
    std::random_device entropy;
    std::string credential;
    for (int word = 0; word < kWords; ++word) credential += Format("{0:X8}", entropy());
    return credential;
}

}

std::string InstallCredential(const std::string& credentialFile) {
    std::string credential = Files::Read(credentialFile).value_or("");
    if (!credential.empty()) return credential;
    credential = NewCredential();
    // The folder is closed to other users before the secret goes in.
    const std::string folder = Files::FolderOf(credentialFile);
    Files::CreateFolder(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    Files::Write(credentialFile, credential);
    return credential;
}
