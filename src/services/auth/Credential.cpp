#include "services/auth/Credential.h"

#include "engine/core/Format.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

constexpr int kWords = 8;
constexpr size_t kDigits = 8 * kWords;

// The game makes sixty-four hexadecimal digits: fewer, and nothing else, are one of its own cut short. Any other
// secret of letters, digits and signs, of sixteen characters or more, is taken as given.
bool IsCredential(std::string_view text) {
    const bool isPrintable = std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
    const bool isCutShort =
        text.size() < kDigits && std::ranges::all_of(text, [](char c) { return std::isxdigit(uint8_t(c)); });
    return text.size() >= 16 && isPrintable && !isCutShort;
}

std::string NewCredential() {
    std::random_device entropy;
    std::string credential;
    for (int word = 0; word < kWords; ++word) credential += Format("{0:X8}", entropy());
    return credential;
}

}

std::string InstallCredential(const std::string& credentialFile, bool* madeAnew) {
    if (madeAnew) *madeAnew = false;
    DataFolder::ClearPlace(kCredentialFile, credentialFile);
    std::string credential = DataFolder::Read(kCredentialFile, credentialFile).value_or("");
    if (IsCredential(credential)) return credential;
    // Anything else is no secret that the game made, or one cut short: kept aside, as a damaged file is.
    if (!credential.empty()) DataFolder::SetAside(kCredentialFile, credentialFile, "it holds no credential");
    if (madeAnew) *madeAnew = true;
    credential = NewCredential();
    // The folder is closed to other users before the secret goes in.
    const std::string folder = Files::FolderOf(credentialFile);
    Files::CreateFolder(folder);
    if (const int opened = Files::Open(folder, O_RDONLY | O_DIRECTORY); opened >= 0) {
        fchmod(opened, S_IRWXU);
        close(opened);
    }
    DataFolder::Write(kCredentialFile, credentialFile, credential);
    return credential;
}
