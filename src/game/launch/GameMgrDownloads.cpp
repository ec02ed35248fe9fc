// The lists of the content that is on the device.
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

namespace GameMgr {
namespace {

// Scenes 1 to 4 and rescue scene 1 are written into a list that loads empty, so neither list
// starts without an entry.
constexpr int kPackedScenes = 4;
constexpr int kPackedRescueScenes = 1;
// It keeps a theme and a type apart within one int: type 12 under theme 3 gives 30012. Types must
// stay below this number, or two pairs could share a key.
constexpr int kKeysPerTheme = 10000;

// Ties a preference key to one of the global lists. The list is held by reference, so the const
// methods still change it.
struct SavedList {
    const char* key;
    std::vector<int>& ids;

    // Duplicates and parts that are not numbers are dropped: "3_x_1_3" loads as 1, 3. The packed
    // ids are added, and saved, just when nothing is left.
    void Load(int packedCount) const {
        ids.clear();
        for (const std::string& part : Strings::Split(PrefsU::GetString(key), '_')) {
            if (const std::optional<int> id = Strings::ParseInt(part)) Lists::AddUnique(ids, *id);
        }
        std::ranges::sort(ids);
        if (!ids.empty()) return;
        for (int id = 1; id <= packedCount; ++id) Add(id, false);
    }

    // With isInit the id stays in memory and is not written until a later save of the same list.
    void Add(int id, bool isInit) const {
        Lists::AddUnique(ids, id);
        if (!isInit) Save();
    }

    void Save() const {
        std::ranges::sort(ids);
        std::vector<std::string> parts;
        for (const int id : ids) parts.push_back(std::to_string(id));
        PrefsU::SetString(key, Strings::Join(parts, "_"));
    }
};

const SavedList kSceneList{kSceneListKey, HadDownloadedSceneList};
const SavedList kRescueList{kRescueListKey, HadDownloadedRescueList};
const SavedList kActivityList{kActivityListKey, HadDownloadedActivityList};

int DownloadKey(ActivityType type, ActivityTheme theme) {
    const bool isThemed =
        ActivityMgr::IsActivityTheme(type) && theme > ActivityTheme::None && theme < ActivityTheme::Max;
    return static_cast<int>(type) + (isThemed ? static_cast<int>(theme) * kKeysPerTheme : 0);
}

}

void InitDownloadScenes() { kSceneList.Load(kPackedScenes); }
void InitDownloadRescue() { kRescueList.Load(kPackedRescueScenes); }
void InitDownloadActivities() { kActivityList.Load(0); }
void InitDownloadProfileItems() { isProfileItemDownloaded = PrefsU::GetInt(kProfileItemsKey) > 0; }

void SetDownloadScene(int id, bool isInit) { kSceneList.Add(id, isInit); }
void SetDownloadRescue(int id, bool isInit) { kRescueList.Add(id, isInit); }

// A negative theme stands for the one now in activityThemeTimeDic; zero is taken as given and
// leaves the key as the bare type.
void SetDownloadActivity(ActivityType type, int theme, bool isInit) {
    kActivityList.Add(DownloadKey(type, theme >= 0 ? ActivityTheme{theme} : activityThemeTimeDic.ValueOr(type).Theme),
                      isInit);
}

void SaveHadDownloadedSceneList() { kSceneList.Save(); }
void SaveHadDownloadedRescueList() { kRescueList.Save(); }
void SaveHadDownloadedActivityList() { kActivityList.Save(); }

bool IsSceneDownloaded(int id) { return Lists::Contains(HadDownloadedSceneList, id); }
bool IsRescueDownloaded(int id) { return Lists::Contains(HadDownloadedRescueList, id); }
// Compares the number of distinct ids, not which ids they are.
bool IsAllSceneDownloaded() { return std::ssize(HadDownloadedSceneList) >= helpGame_MaxCanPlaySceneId(); }

bool IsActivityDownloaded(ActivityType type) {
    return IsActivityDownloaded(type, PlayerData::GetActivityData().GetActivityTheme(type));
}

bool IsActivityDownloaded(ActivityType type, ActivityTheme theme) {
    return Lists::Contains(HadDownloadedActivityList, DownloadKey(type, theme));
}

// Picks the highest downloaded scene that is not above the one asked for: with 1 to 4 on the
// device, 7 gives 4 and 3 gives 3. An id below 1 means the player's current scene. If nothing at
// or below it is downloaded, the id itself comes back.
int GetShowSceneId(int id) {
    if (id < 1) id = PlayerData::GetHelpGameData().mCurrentHelpSceneId;
    int shown = 0;
    for (const int downloaded : HadDownloadedSceneList) {
        if (downloaded <= id) shown = std::max(shown, downloaded);
    }
    return shown > 0 ? shown : id;
}

}
