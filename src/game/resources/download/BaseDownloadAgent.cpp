/*
 * Fetches an agent's paths one after another and counts those that arrive in `done`; the content
 * is complete only when the count equals the number of paths. A path counts without a fetch when
 * the cache already holds it or when this device's tier has no variant of it. CheckDownloadAssets
 * takes a shorter way: it asks for the size of all keys at once and records the content if nothing
 * is left to fetch.
 */
#include "game/resources/download/BaseDownloadAgent.h"

#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Time.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/resources/RemotePathU.h"
#include "game/resources/ResU.h"

namespace {

constexpr float kDownloadSeconds = 10;
constexpr float kDownloadSecondsWithFallback = 15;

template <class... Args>
void LogInDevMode(std::string_view pattern, const Args&... args) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(pattern, args...);
}

bool IsMissingTierVariant(const std::string& path, const std::string& key) { return key != path && !ResU::Exists(key); }

// Development builds check that a path without this tier's variant has the other tier's.
std::optional<std::string> OtherTierVariant(const std::string& path, const std::string& key) {
    std::string testPath = PathU::GetTestResPath(path, !DeviceU::IsLowDevice());
    if (ResU::Exists(testPath)) return testPath;
    DebugEx::LogErrorFormat("高低端资源都不存在！path:{0} testPath:{1}", key, testPath);
    return std::nullopt;
}

std::vector<std::string> KeysToCheck(const std::vector<std::string>& paths) {
    std::vector<std::string> keys;
    for (const std::string& path : paths) {
        const std::string key = PathU::GetResPath(path);
        // Only a missing tier variant is dropped. A key equal to its path stays in the list even
        // if it does not exist, so the size request still covers it.
        if (!IsMissingTierVariant(path, key)) {
            if (!ResU::Exists(key)) LogInDevMode("资源不存在！path:{0}", key);
            keys.push_back(key);
        } else if (DebugMgr::IsDevMode()) {
            if (const auto other = OtherTierVariant(path, key)) keys.push_back(*other);
        }
    }
    return keys;
}

} // namespace

void BaseDownloadAgent::SetDownloadCallback(Callback<bool> callback) {
    downloadCallback = AnswerRoute::Routed(AnswerKind::Download, std::move(callback));
}

float BaseDownloadAgent::TimeLimit() {
    return BundleProvider::UseCachedBundleFiles ? kDownloadSecondsWithFallback : kDownloadSeconds;
}

Routine BaseDownloadAgent::DownloadAssets() {
    if (HasDownloaded())
        downloadCallback(true);
    else if (assetPaths.empty())
        downloadCallback(false);
    else
        co_await DownloadEveryPath();
}

Routine BaseDownloadAgent::DownloadEveryPath() {
    state = DownloadState::Downloading;
    done = 0;
    // A failed path does not stop the loop. With one failure among five paths the other four are
    // still fetched, `done` ends at 4 and the answer is false.
    for (size_t i = 0; i < assetPaths.size(); ++i) co_await DownloadPath(assetPaths[i]);
    co_await NextFrame();
    DownloadCompleted(done == assetPaths.size());
}

// The path is taken by value because the coroutine must own it across its suspensions.
Routine BaseDownloadAgent::DownloadPath(std::string path) {
    const std::string key = PathU::GetResPath(path);
    if (IsMissingTierVariant(path, key)) {
        // There is nothing to fetch for this tier, so the path counts as arrived; otherwise the
        // content could never be complete here. In dev mode it counts only if the other tier's
        // variant exists.
        if (!DebugMgr::IsDevMode() || OtherTierVariant(path, key)) ++done;
        co_return;
    }
    const std::optional<int64_t> size = Bundles::DownloadSize({key});
    // An unknown size leaves `done` as it is, which makes the whole download fail, whereas a size
    // of 0 counts as arrived.
    if (!size) co_return LogInDevMode("资源不存在！path:{0}", key);
    LogInDevMode("{0} size:{1}", key, *size);
    if (*size <= 0) {
        ++done;
        co_return;
    }

    const size_t doneBefore = done;
    const bool providerFallsBack = BundleProvider::UseCachedBundleFiles;
    co_await TryDownload(key, TimeLimit());
    // TryDownload reports success only by raising `done`. The second try is for a provider without
    // its own fallback: 10 seconds on the first remote path, then up to 10 more on the other. The
    // path is not toggled back afterwards.
    if (done > doneBefore || providerFallsBack) co_return;
    RemotePathU::Instance()->TogglePath();
    co_await TryDownload(key, kDownloadSeconds);
}

Routine BaseDownloadAgent::TryDownload(std::string key, float timeLimit) {
    const BundleDownload download({key});
    const double deadline = Time::RealNow() + timeLimit;
    co_await Until([&] { return download.IsDone() || Time::RealNow() >= deadline; });
    if (!download.Succeeded()) co_return;
    co_await NextFrame();
    ++done;
}

Routine BaseDownloadAgent::CheckDownloadAssets() {
    if (HasDownloaded() || assetPaths.empty()) co_return;
    const std::optional<int64_t> size = Bundles::DownloadSize(KeysToCheck(assetPaths));
    if (!size) co_return LogInDevMode("{0}size获取失败！", assetPaths.front());
    if (*size > 0) co_return;
    LogInDevMode("{0}已下载完成", name);
    SetDownloadedState();
}

void BaseDownloadAgent::DownloadCompleted(bool isAllCompleted) {
    state = isAllCompleted ? DownloadState::Succeeded : DownloadState::Failed;
    // State and record are set before the callback runs, so that the callback already finds the
    // content present.
    if (isAllCompleted) SetDownloadedState();
    downloadCallback(isAllCompleted);
}
