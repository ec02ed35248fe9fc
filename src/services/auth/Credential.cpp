#include "services/auth/Credential.h"

#include "engine/core/Format.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

const DataFolder::Entry& kCredentialFile = DataFolder::Declare({
    .path = "services/credential",
    .holds = "the install's secret, which the accounts' record and the server know it by (by its hash)",
    .writer = "the game, once, when the install first needs it",
    .maxBytes = 4096,
    .missing = "a new secret: the saves of this install are granted to it again from the cloud store (embedded); "
               "a server knows it as a new install",
    .damaged = "set aside, and then as when missing",
    .unwritable = "the secret is read as it is, and nothing changes",
});

// The game makes sixty-four hexadecimal digits; a secret of letters, digits and signs, of sixteen characters or
// more, is taken as given.
bool IsCredential(std::string_view text) {
    return text.size() >= 16 && std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
}

std::string NewCredential() {
    constexpr int kWords = 8;
    std::random_device entropy;
    std::string credential;
    for (int word = 0; word < kWords; ++word) credential += Format("{0:X8}", entropy());
    return credential;
}

}

std::string InstallCredential(const std::string& credentialFile, bool* replaced) {
    const DataFolder::Cleared cleared = DataFolder::ClearPlace(kCredentialFile, credentialFile);
    if (replaced) *replaced = !cleared.aside.empty();
    std::string credential = DataFolder::Read(kCredentialFile, credentialFile).value_or("");
    if (IsCredential(credential)) return credential;
    // Anything else is no secret that the game made: kept aside, as a damaged file is.
    if (!credential.empty()) {
        DataFolder::SetAside(kCredentialFile, credentialFile, "it holds no credential");
        if (replaced) *replaced = true;
    }
    credential = NewCredential();
    // The folder is closed to other users before the secret goes in.
    const std::string folder = Files::FolderOf(credentialFile);
    Files::CreateFolder(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    DataFolder::Write(kCredentialFile, credentialFile, credential);
    return credential;
}
