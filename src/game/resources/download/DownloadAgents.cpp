/*
 * Builds the path lists of the remote content outside the live events and ties each agent to its
 * record. Flagged agents keep theirs in one preference, while profile items and rescues go through
 * GameMgr. The lists are made in the constructors, so an agent reflects the chapter and device
 * tier at the time it was created. Fetching and answering are left to the base class.
 */
#include "game/resources/download/DownloadAgents.h"

#include "engine/assets/Bundles.h"
#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/resources/ResU.h"
#include "game/resources/download/AddressList.h"

namespace {

constexpr int kFirstChapterWithAvatar = 11;
constexpr int kAvatarAboveChapter = 3;

std::vector<std::string> ForThisDevice(std::vector<std::string> paths) {
    for (std::string& path : paths) path = PathU::GetResPath(path);
    return paths;
}

// Gives 24 addresses: Border7 and Border9 to Border31, without Border8. The suffix picks the
// folder, so "_low" reads from HeadBorder_low.
AddressList RemoteBorders(std::string_view folderSuffix) {
    return AddressList()
        .In(Format("Prefabs_remote/ProfileItems/HeadBorder{0}", folderSuffix))
        .Add("Border7")
        .Numbered("Border", 9, 31);
}

std::vector<std::string> ProfileItemPaths() {
    std::vector<std::string> paths;
    // A highest scene id below 1 counts as not set, and the highest playable scene is used
    // instead.
    const int lastChapter =
        GameMgr::helpGame_MaxSceneId >= 1 ? GameMgr::helpGame_MaxSceneId : GameMgr::helpGame_MaxCanPlaySceneId();
    // If the last chapter is 12, this adds the avatars of chapters 11 and 12, which have the
    // numbers 14 and 15. A last chapter below 11 adds none, and the borders and name styles still
    // follow.
    for (int chapter = kFirstChapterWithAvatar; chapter <= lastChapter; ++chapter)
        paths.push_back(ProfileItemDownloadAgent::AvatarOfChapter(chapter));
    AddressList templates = RemoteBorders("");
    templates.In("Prefabs_remote/ProfileItems/NameStyle").Numbered("nameStyle", 1, 2);
    Lists::Append(paths, ForThisDevice(templates.addresses));
    return paths;
}

std::vector<std::string> RescuePaths(int id) {
    // Any other id gets an empty list, for which the base class answers false unless the rescue is
    // already recorded.
    if (id < 2 || id > 4) return {};
    AddressList list;
    list.InUi("Rescue/Scene").Add(Format("RescueHelpScene{0} RescueSuccess{0}", id));
    // Rescue 2 thus has six addresses: two scenes, the fire effect and three elements. Rescue 3
    // has no effect of its own and gets five.
    list.AddIf(id == 2, "RescueFireEff").AddIf(id == 4, "SandstormEff");
    list.InPictures("Rescue_remote").Numbered(Format("Element_{0}_", id), 1, 3);
    return ForThisDevice(list.addresses);
}

} // namespace

bool FlaggedDownloadAgent::HasDownloaded() const { return PrefsU::GetInt(flag) > 0; }

void FlaggedDownloadAgent::SetDownloadedState() { PrefsU::SetInt(flag, 1); }

void FlaggedDownloadAgent::ResetRecord() {
    const std::optional<int64_t> size = Bundles::DownloadSize(assetPaths);
    if (!size) DebugEx::LogErrorFormat("{0}size获取失败！", assetPaths.front());
    // An unknown size does not equal 0, so it clears the flag just as a positive size does.
    PrefsU::SetInt(flag, size == 0 ? 1 : 0);
}

LowBorderDownloadAgent::LowBorderDownloadAgent()
    : FlaggedDownloadAgent("LowBorderDownloadAgent", kFlag, RemoteBorders("_low").addresses) {}

MilestoneDownloadAgent::MilestoneDownloadAgent()
    : FlaggedDownloadAgent("MilestoneDownloadAgent", kFlag, {"Assets/Res/Prefabs_remote/UI/Milestone/MilestoneAlert"}) {
}

ProfileItemDownloadAgent::ProfileItemDownloadAgent()
    : BaseDownloadAgent("ProfileItemDownloadAgent", ProfileItemPaths()) {}

bool ProfileItemDownloadAgent::HasDownloaded() const { return GameMgr::isProfileItemDownloaded; }

void ProfileItemDownloadAgent::SetDownloadedState() {
    PrefsU::SetInt("kHadDownloadedProfileItems", 1);
    // HasDownloaded reads this field, not the preference. All the fields are set before the
    // observers are notified, so that they find the new state.
    GameMgr::isProfileItemDownloaded = true;
    GameMgr::isPlayerHeadDownloaded = true;
    GameMgr::isPlayerHeadBorderDownloaded = true;
    GameMgr::isPlayerNameStyleDownloaded = true;
    ObserverMgr::notifyObserver("ProfileItemDownloaded");
}

std::string ProfileItemDownloadAgent::AvatarOfChapter(int chapterId) {
    return ResU::GetRemoteHeadIconPath(chapterId + kAvatarAboveChapter);
}

RescueDownloadAgent::RescueDownloadAgent(int id) : BaseDownloadAgent("RescueDownloadAgent", RescuePaths(id)), id(id) {}

bool RescueDownloadAgent::HasDownloaded() const { return GameMgr::IsRescueDownloaded(id); }

void RescueDownloadAgent::SetDownloadedState() { GameMgr::SetDownloadRescue(id, false); }

HelpRewardsDownloadAgent::HelpRewardsDownloadAgent()
    : BaseDownloadAgent("HelpRewardsDownloadAgent",
                        ForThisDevice({"Assets/Res/Prefabs_remote/UI/HelpRewards/HelpRewardsSpine"})) {}
