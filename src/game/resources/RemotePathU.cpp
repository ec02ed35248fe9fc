/*
 * Rewrites the addresses of bundle requests through a hook in BundleProvider, swapping the part
 * that names the network and folder. The switches are static, so a change applies to the next
 * address that is transformed. In development mode the two test switches are tried first, and
 * togglePath decides for addresses they leave alone.
 */
#include "game/resources/RemotePathU.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"

namespace {

std::string CdnFolder(bool alternate, bool release) {
    return (alternate ? BundleProvider::AlternateBase() : BundleProvider::PrimaryBase()) +
           (release ? "/release" : "/dev");
}

// The address in `target`, when it lies in any of the other three folders.
std::optional<std::string> MoveToCdnFolder(const std::string& url, const std::string& target) {
    // The target itself is skipped, so an address already in it gives nullopt, as does one outside
    // all four folders.
    for (const bool alternate : {false, true})
        for (const bool release : {false, true})
            if (const std::string folder = CdnFolder(alternate, release); folder != target && url.starts_with(folder))
                return Strings::Replace(url, folder, target);
    return std::nullopt;
}

} // namespace

void RemotePathU::OnInstance() { BundleProvider::urlTransform = TransformURL; }

std::string RemotePathU::TransformURL(const std::string& url) {
    if (BundleProvider::UseCachedBundleFiles) return url;
    const bool isDev = DebugMgr::IsDevMode();
    if (isDev && (isTestAlibabaCloud || toggleToRelease)) {
        if (const auto moved = MoveToCdnFolder(url, CdnFolder(isTestAlibabaCloud, toggleToRelease))) return *moved;
    }
    // Only the primary folder of the current mode is replaced: in development, primary "/dev"
    // becomes alternate "/dev", and an address without that folder stays as it is.
    return togglePath ? Strings::Replace(url, CdnFolder(false, !isDev), CdnFolder(true, !isDev)) : url;
}

void RemotePathU::TogglePath() {
    togglePath = !togglePath;
    DebugEx::LogErrorFormat("切换CDN地址 备用:{0}", togglePath);
}

bool RemotePathU::ChangeToReleasePath() {
    if (!toggleToRelease) DebugEx::LogErrorFormat("切换Release CDN地址:{0}", toggleToRelease);
    return toggleToRelease = !toggleToRelease;
}

bool RemotePathU::ChangeToAlibabaPath() {
    if (!isTestAlibabaCloud) DebugEx::LogErrorFormat("切换 AlibabaCloud CDN地址:{0}", isTestAlibabaCloud);
    return isTestAlibabaCloud = !isTestAlibabaCloud;
}

void RemotePathU::ResetChangePath() { toggleToRelease = isTestAlibabaCloud = false; }
