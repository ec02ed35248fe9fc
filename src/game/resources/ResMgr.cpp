// ResMgr: the queue of download agents.
#include "game/resources/ResMgr.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleProvider.h"
#include "engine/core/Lists.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/resources/download/ActivityContent.h"
#include "game/resources/download/ActivityDownloadAgent.h"
#include "game/resources/download/DownloadAgents.h"

namespace {

// Smaller keys download first, so events without a layout come after those whose priority is below
// 9999, and downloads that are no events follow at 10000.
constexpr int kDefaultActivityDownloadPriority = 9999;
constexpr int kOtherDownloadPriority = 10000;
constexpr int kFirstRemoteRescue = 2;
constexpr int kLastRemoteRescue = 4;

const ActivityContent* ActivityOf(const std::shared_ptr<BaseDownloadAgent>& agent) {
    const auto* activity = dynamic_cast<const BaseActivityDownloadAgent*>(agent.get());
    return activity ? &activity->content : nullptr;
}

// Events come in the order of their buttons on the home screen.
std::pair<int, int> GetDownloadSortKey(const std::shared_ptr<BaseDownloadAgent>& agent) {
    const ActivityContent* activity = ActivityOf(agent);
    if (!activity) return {kOtherDownloadPriority, 0};
    const ActivityLayoutVo* layout = activity->layoutNode ? ActivityLayoutCFG::getVo(activity->layoutNode) : nullptr;
    if (!layout) return {kDefaultActivityDownloadPriority, 0};
    // Pairs compare by their first number, then by the second. The minus puts the larger
    // HidePriority first among equals: {5, -10} comes before {5, -3}.
    return {layout->Priority, -layout->HidePriority};
}

} // namespace

FIELDS(ResMgr);

std::string R::P3() { return Assets::Folder(); }

std::string ResMgr::GoogleCloudRoot() { return BundleProvider::PrimaryBase(); }

std::string ResMgr::RemotePath() {
    return DebugMgr::IsReleaseMode() ? GoogleCloudPath_Release() : GoogleCloudPath_Dev();
}

void ResMgr::OnCreate() {
    ComponentSingleton::OnCreate();
    // The function is handed over, not its result, so the root can be worked out when it is
    // needed.
    BundleProvider::remoteRoot = RemotePath;
}

bool ResMgr::IsAllowed() const { return canFreeLoad && !DeviceU::IsNoInternet(); }

void ResMgr::CheckDownloadProfileItem() { DownloadProfileItem({}); }

void ResMgr::DownloadProfileItem(Callback<bool> callback) {
    if (!IsAllowed()) return callback(false);
    if (!GameMgr::isProfileItemDownloaded) DownloadRemoteRes(std::make_shared<ProfileItemDownloadAgent>(), callback);
}

void ResMgr::DownloadMilestone() {
    // Asked for while an agent is running, this does nothing and leaves no request behind; a later
    // call has to ask again.
    if (IsAllowed() && !isDownloading && PrefsU::GetInt(MilestoneDownloadAgent::kFlag) < 1)
        DownloadRemoteRes(std::make_shared<MilestoneDownloadAgent>());
}

void ResMgr::DownloadLowBorder() {
    if (IsAllowed()) DownloadRemoteRes(std::make_shared<LowBorderDownloadAgent>());
}

// The agent is a temporary that never enters the queue; it is made only to reset its record.
void ResMgr::ResetDownloadLowBorder() { LowBorderDownloadAgent().ResetRecord(); }

void ResMgr::ResetDownloadMilestone() { MilestoneDownloadAgent().ResetRecord(); }

void ResMgr::CheckDownloadRescue(int sceneId, Callback<bool> callback) {
    if (!IsAllowed()) return callback(false);
    if (sceneId < 0) sceneId = ConfigMgr::GetNextRescueScene();
    // An id above the last remote scene ends here without an answer, and one below 2 passes
    // through the loop without queuing anything.
    if (sceneId > kLastRemoteRescue) return;
    // Id 3 queues agents for scenes 2 and 3, both as free downloads that give way to adverts. Id 2
    // queues one that does not, since 2 > 2 is false.
    for (int id = kFirstRemoteRescue; id <= sceneId; ++id)
        DownloadRemoteRes(std::make_shared<RescueDownloadAgent>(id), callback, sceneId > kFirstRemoteRescue);
}

void ResMgr::DownloadActivityRemoteRes(ActivityType type, Callback<bool> callback, int theme) {
    const auto agent = IsAllowed() ? BaseActivityDownloadAgent::Create(type) : nullptr;
    if (!agent) return callback(false);
    const ActivityTheme wanted = theme < 0 ? BaseActivityDownloadAgent::CurrentTheme(type) : ActivityTheme(theme);
    // The callback and theme go to the agent before it is queued. For content without themes the
    // requested theme is replaced by None.
    agent->DownloadActivity(callback, agent->content.HasThemes() ? wanted : ActivityTheme::None);
    EnqueueDownloadAgent(agent);
}

void ResMgr::DownloadRemoteRes(std::shared_ptr<BaseDownloadAgent> agent, Callback<bool> callback, bool freeDowload) {
    if (freeDowload && IsAdvertLoading()) return callback(false);
    if (!agent) return;
    agent->SetDownloadCallback(callback);
    EnqueueDownloadAgent(agent);
}

void ResMgr::EnqueueDownloadAgent(std::shared_ptr<BaseDownloadAgent> agent) {
    // Two agents are for the same event when they share the address of their content. The running
    // agent is still in the queue, so it counts too. Other downloads have no such content and are
    // not checked here.
    if (ActivityOf(agent) && std::ranges::count(downloadQueue, ActivityOf(agent), ActivityOf) > 0) return;

    const auto key = GetDownloadSortKey(agent);
    // The running agent must stay at the front, so the search for a place starts behind it. A new
    // agent goes before the first larger key, which keeps equal keys in order of arrival: with 3,
    // 9999 and 10000 waiting, a new 9999 lands just before 10000.
    const auto firstWaiting = downloadQueue.begin() + (isDownloading && !downloadQueue.empty() ? 1 : 0);
    const auto place = std::find_if(firstWaiting, downloadQueue.end(),
                                    [&](const auto& other) { return GetDownloadSortKey(other) > key; });
    downloadQueue.insert(place, std::move(agent));
    // With more than one entry a routine is already working through the queue and will reach this
    // agent. A single entry means the queue was empty, so a new routine is started.
    if (downloadQueue.size() > 1) return;
    downloadRoutine.Stop();
    downloadRoutine = StartRoutine(DownloadAssets());
}

Routine ResMgr::DownloadAssets() {
    // The wait lets requests made in the same frame be sorted before the first one is picked.
    co_await NextFrame();
    while (!downloadQueue.empty()) {
        co_await NextFrame();
        // This is checked between agents, so one that is running finishes first. The emptied queue
        // lets the next request start a new routine.
        if (GameMgr::isInLevelScene) co_return downloadQueue.clear();

        const std::shared_ptr<BaseDownloadAgent> agent = downloadQueue.front();
        isDownloading = true;
        // A routine of its own, so that a callback which throws ends that agent and not the queue.
        co_await StartRoutine(agent->DownloadAssets());
        Lists::Remove(downloadQueue, agent);
        isDownloading = false;

        // The agent has left the queue by now, so an observer that requests the same event again
        // is not turned away as a duplicate.
        if (ActivityOf(agent) && agent->State() == DownloadState::Succeeded)
            Guard("UpdateActivityBtn_OnDownload", [&] {
                AnswerRoute::Deliver(AnswerKind::Download, [&] {
                    ObserverMgr::notifyObserver("UpdateActivityBtn_OnDownload", ActivityOf(agent)->type);
                });
            });
    }
}
