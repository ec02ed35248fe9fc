// Decides which remote content is fetched, and when. Decoration scenes download by themselves; everything else waits in
// one queue of download agents, live events first. A callback gets true when the content is present.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/kinds/ActivityType.h"

class BaseDownloadAgent;

class ResMgr final : public ComponentSingleton<ResMgr> {
public:
    // The decoration scenes that are packed with the game.
    static constexpr int BuildHelpSceneCount = 4;

    static std::string GoogleCloudRoot();
    static std::string GoogleCloudPath_Release() { return GoogleCloudRoot() + "/release"; }
    static std::string GoogleCloudPath_Dev() { return GoogleCloudRoot() + "/dev"; }
    static std::string RemotePath();

    // Until start-up allows it, only DownloadHelpScene and DownloadRemoteRes do anything.
    bool CanFreeLoad() const { return canFreeLoad; }
    void SetCanFreeLoad() { canFreeLoad = true; }

    // Fetches the player's current scene at launch; isLaunchDownloadHelpSceneEnd says when that has ended.
    void CheckSceneDownload();
    // A free load is a background one: it gives way to adverts and is not tried twice. While a scene is on its way, a
    // background or launch request answers false, and any other waits for it and is then answered as if asked anew.
    void DownloadHelpScene(int chapterId, Callback<bool> callback = {}, bool isLaunch = false, bool isFreeLoad = false);
    // One step of downloading ahead, for an idle moment at home.
    void CheckPreDownloadScene();
    bool IsSceneDownloading() const { return isSceneDownloading; }

    void CheckDownloadProfileItem();
    // These two do not call back when the content is present already.
    void DownloadProfileItem(Callback<bool> callback);
    void DownloadHelpRewards(Callback<bool> callback = {});
    void DownloadMilestone();
    void DownloadLowBorder();
    static void ResetDownloadLowBorder();
    static void ResetDownloadMilestone();
    // A negative id means the next rescue scene. It calls back once for each scene from 2 up to the id.
    void CheckDownloadRescue(int sceneId, Callback<bool> callback = {});
    // A negative theme means the current one. A request for an event that is queued already is dropped unanswered.
    void DownloadActivityRemoteRes(ActivityType type, Callback<bool> callback = {}, int theme = -1);
    // Entering a level drops the queue unanswered.
    void DownloadRemoteRes(std::shared_ptr<BaseDownloadAgent> agent, Callback<bool> callback = {},
                           bool freeDowload = false);

    bool isLaunchDownloadHelpSceneEnd = false;

private:
    struct SceneRequest {
        int chapterId = 0;
        Callback<bool> callback;
        bool isLaunch = false;
        bool isFreeLoad = false;
        std::vector<std::string> paths;
        bool succeeded = false;
    };

    void OnCreate() override;
    static bool IsAdvertLoading();
    bool IsAllowed() const;

    Routine DownloadScene(SceneRequest request);
    Routine AskAfterSceneDownload(SceneRequest request);
    Routine TryScene(SceneRequest* request);
    Routine FetchScene(SceneRequest* request, int64_t size);
    void EndSceneRequest(const SceneRequest& request);
    void PreDownloadNext();

    void EnqueueDownloadAgent(std::shared_ptr<BaseDownloadAgent> agent);
    Routine DownloadAssets();

    bool canFreeLoad = false;
    bool isSceneDownloading = false;
    bool isDownloading = false;  // the head of the queue is running
    int needDownloadSceneId = 0; // how far ahead scenes are fetched
    std::vector<std::shared_ptr<BaseDownloadAgent>> downloadQueue;
    RoutineHandle downloadRoutine;

    COMPONENT(ResMgr, Component);
};

// The two roots of the content, for the debug tools.
namespace R {

inline std::string P() { return ResMgr::RemotePath(); }
std::string P3();

} // namespace R
