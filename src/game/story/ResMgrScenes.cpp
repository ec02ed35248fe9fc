// ResMgr: the decoration scenes.
#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Lists.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/PlayerData.h"
#include "game/resources/RemotePathU.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"

namespace {

// When the scene this far ahead is missing, scenes are fetched that far ahead.
constexpr int kProbeScenesAhead = 3;
// The probe is shorter than the fetch, so scenes come in batches and not one for each scene
// finished.
constexpr int kFetchScenesAhead = 5;

// The scene's own prefab has to stay first, since the log lines name the request by paths.front().
// The avatar is added only where the chapter has one.
std::vector<std::string> PathsOfScene(const DecorationChapterVo& chapter) {
    const std::string key = Format("HelpScene_{0}", chapter.SceneId);
    std::vector<std::string> paths{"Assets/Res/Prefabs/UI/HelpScene/Scenes/" + key};
    if (std::string avatar = ProfileItemDownloadAgent::AvatarOfChapter(chapter.Id); !avatar.empty())
        paths.push_back(avatar);
    // Only the other tier's files are dropped: a low device skips paths ending in "_high", and
    // paths with neither ending are kept.
    const std::string_view otherTier = DeviceU::IsLowDevice() ? "_high" : "_low";
    if (const std::vector<std::string>* indexed = ResU::GetHelpSceneNeedRes(key))
        std::ranges::copy_if(*indexed, std::back_inserter(paths),
                             [&](const std::string& path) { return !path.ends_with(otherTier); });
    return paths;
}

// Both ends count. When first is greater than last there is nothing to look at and the result is
// empty, which the callers below rely on when no scene is due.
std::optional<int> FirstMissingChapter(int first, int last) {
    for (int chapter = first; chapter <= last; ++chapter)
        if (!GameMgr::IsSceneDownloaded(chapter)) return chapter;
    return std::nullopt;
}

} // namespace

// Chapters up to BuildHelpSceneCount need no download, so the launch step is over at once. For a
// later one the flag stays false until EndSceneRequest sets it.
void ResMgr::CheckSceneDownload() {
    const int chapterId = PlayerData::HelpSceneId();
    isLaunchDownloadHelpSceneEnd = chapterId <= BuildHelpSceneCount;
    if (!isLaunchDownloadHelpSceneEnd) DownloadHelpScene(chapterId, {}, true);
}

void ResMgr::DownloadHelpScene(int chapterId, Callback<bool> callback, bool isLaunch, bool isFreeLoad) {
    SceneRequest request{chapterId, std::move(callback), isLaunch, isFreeLoad};
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(chapterId);
    // The launch goes on without internet, because TryScene may find the whole scene in the cache.
    if ((DeviceU::IsNoInternet() && !isLaunch) || !chapter) return EndSceneRequest(request);
    if (isSceneDownloading) {
        // A player who asks while another scene is on its way waits for it: it may be the very room asked for, fetched
        // ahead in the background. The launch and the background do not queue.
        if (isLaunch || isFreeLoad) return EndSceneRequest(request);
        StartRoutine(AskAfterSceneDownload(std::move(request)));
        return;
    }
    request.paths = PathsOfScene(*chapter);
    StartRoutine(DownloadScene(std::move(request)));
}

// Starts the request over as a plain one. If the download just ended brought this very scene,
// TryScene finds nothing left to fetch and succeeds at once.
Routine ResMgr::AskAfterSceneDownload(SceneRequest request) {
    while (isSceneDownloading) co_await NextFrame();
    DownloadHelpScene(request.chapterId, std::move(request.callback));
}

// Owns the request while TryScene and FetchScene work on it through a pointer; both are awaited,
// so it outlives them. After a failure while online the remote path is switched and a player's or
// launch request is tried once more. A background request only leaves the switched path for the
// next attempt.
Routine ResMgr::DownloadScene(SceneRequest request) {
    co_await TryScene(&request);
    if (!request.succeeded && !DeviceU::IsNoInternet() && !BundleProvider::UseCachedBundleFiles) {
        RemotePathU::Instance()->TogglePath();
        if (!request.isFreeLoad) co_await TryScene(&request);
    }
    if (request.succeeded && !GameMgr::IsSceneDownloaded(request.chapterId))
        GameMgr::SetDownloadScene(request.chapterId, false);
    EndSceneRequest(request);
}

// The launch flag says that the attempt is over, not that it worked, so a failure sets it too.
void ResMgr::EndSceneRequest(const SceneRequest& request) {
    if (request.isLaunch) isLaunchDownloadHelpSceneEnd = true;
    request.callback(request.succeeded);
}

Routine ResMgr::TryScene(SceneRequest* request) {
    const std::vector<std::string>& paths = request->paths;
    const std::optional<int64_t> size = Bundles::DownloadSize(paths);
    if (!size)
        co_return DebugEx::LogErrorFormat("HelpScene 下载资源不存在：{0}",
                                          *std::ranges::find_if_not(paths, ResU::Exists));
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("HelpScene 下载资源 {0} size:{1}", paths.front(), *size);
    // Zero bytes to fetch means that the scene is already there. This comes before the tests for
    // internet, level and adverts, so a cached scene succeeds in spite of them.
    request->succeeded = *size == 0;
    if (request->succeeded) co_return;

    // The cache has lost what was recorded as present.
    if (request->isLaunch && Lists::Remove(GameMgr::HadDownloadedSceneList, request->chapterId))
        GameMgr::SaveHadDownloadedSceneList();
    if (DeviceU::IsNoInternet()) co_return;
    if (GameMgr::isInLevelScene) co_return DebugEx::LogError("HelpScene 关卡内，不下载资源：" + paths.front());
    if (request->isFreeLoad && IsAdvertLoading())
        co_return DebugEx::LogError("HelpScene 非空闲，不下载资源：" + paths.front());
    co_await FetchScene(request, *size);
}

Routine ResMgr::FetchScene(SceneRequest* request, int64_t size) {
    isSceneDownloading = true;
    // Clears the flag on each way out, early returns and failures included. Without it, requests
    // in AskAfterSceneDownload would wait forever.
    const ScopeExit ended([this] { isSceneDownloading = false; });
    const std::string& scene = request->paths.front();
    const float timeLimit = BaseDownloadAgent::TimeLimit();
    const double start = Time::RealNow();

    const BundleDownload download(request->paths);
    // Looked at once a frame. Entering a level, an advert starting to load (for background
    // requests only) or running out of time gives the download up before succeeded is set.
    while (!download.IsDone()) {
        if (GameMgr::isInLevelScene)
            co_return DebugEx::LogErrorFormat("HelpScene 下载资源:{0} 失败 原因:进入了关卡  size:{1}", scene, size);
        if (request->isFreeLoad && IsAdvertLoading())
            co_return DebugEx::LogErrorFormat("HelpScene 下载资源:{0} 失败 原因:空闲下载处于非空闲状态  size:{1}",
                                              scene, size);
        if (Time::RealNow() - start >= timeLimit)
            co_return DebugEx::LogErrorFormat("HelpScene 下载资源超过{0}s，停止下载：{1}", timeLimit, scene);
        co_await NextFrame();
    }
    const double took = Time::RealNow() - start;
    if (!download.Succeeded())
        co_return DebugEx::LogErrorFormat("HelpScene 下载资源失败:{0} 用时:{1}  size:{2}", scene, took, size);
    DebugEx::LogErrorFormat("HelpScene 下载资源成功:{0} 用时:{1}  size:{2}", scene, took, size);
    co_await NextFrame();
    request->succeeded = true;
}

// Scenes come first; profile items and then milestones follow once all scenes are there. No new
// scene is begun while another download runs, in a level or while an advert loads.
void ResMgr::CheckPreDownloadScene() {
    if (!IsAllowed()) return;
    if (GameMgr::IsAllSceneDownloaded()) {
        CheckDownloadProfileItem();
        if (GameMgr::isProfileItemDownloaded) DownloadMilestone();
    } else if (!isSceneDownloading && !isDownloading && !GameMgr::isInLevelScene && !IsAdvertLoading()) {
        PreDownloadNext();
    }
}

// Asks for at most one scene a call, in order of need: the current scene if another is shown in
// its place, then those ahead, then those behind. Later calls work through the rest.
void ResMgr::PreDownloadNext() {
    const int current = PlayerData::GetHelpGameData().mCurrentHelpSceneId;
    const int shown = GameMgr::GetShowSceneId(-1);
    if (shown != current) {
        DebugEx::LogErrorFormat("显示的场景{0}  下载当前的场景{1}", shown, current);
        return DownloadHelpScene(current, {}, false, true);
    }
    if (!GameMgr::isProfileItemDownloaded) return CheckDownloadProfileItem();
    if (NewFriendExperienceU::IsInGameStartPopTest() && !HelpRewardsU::isRemoteDownloaded && !DeviceU::IsLowDevice())
        HelpRewardsU::CheckDownloadRemote();

    const int last = GameMgr::helpGame_MaxCanPlaySceneId();
    // With scene 10 shown, 20 the last and 13 missing, the target becomes 15, and scenes 11 to 15
    // are fetched one by one. It then stays at 15 until scene 13 is shown and the probe finds 16
    // missing.
    if (shown < last && !GameMgr::IsSceneDownloaded(std::min(shown + kProbeScenesAhead, last)))
        needDownloadSceneId = std::min(shown + kFetchScenesAhead, last);
    if (const std::optional<int> ahead = FirstMissingChapter(shown + 1, needDownloadSceneId)) {
        DebugEx::LogErrorFormat("当前场景{0}  下载后面的场景{1}", shown, *ahead);
        return DownloadHelpScene(*ahead, {}, false, true);
    }
    if (const std::optional<int> behind = FirstMissingChapter(BuildHelpSceneCount + 1, shown)) {
        DebugEx::LogErrorFormat("当前包内未装修的场景够用，下载前面的场景{0}", *behind);
        return DownloadHelpScene(*behind, {}, false, true);
    }

    if (PrefsU::GetInt(LowBorderDownloadAgent::kFlag) <= 0)
        DownloadLowBorder();
    else
        DownloadMilestone();
}
