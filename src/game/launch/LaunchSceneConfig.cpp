// The tables, their A/B variants, and the level limits.
#include "game/launch/LaunchScene.h"

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigsU.h"
#include "game/config/LevelTables.h"
#include "game/config/StoryTables.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/LaunchWaits.h"
#include "game/player/PlayerData.h"

namespace {

// Holds the published list after filtering, as ApplyPublishedReleases leaves it, for a launch at
// which no published value was fetched.
constexpr std::string_view kStoredReleasesKey = "maxLvJson";

// One unlock to move: the item's row goes to unlockLevel, and the guide with guideId is triggered
// at that same level.
struct MovedBooster {
    ItemId item;
    int unlockLevel;
    int guideId;
};

constexpr MovedBooster kElementTestBoosters[] = {{ItemId::Item_Hammer, 12, 1004}, {ItemId::Item_Row, 15, 1005}};

// A variant named like its base is no variant: the rows that LoadConfig read stay in place.
Routine LoadElementTestConfig(std::string baseName, std::string configName) {
    if (configName == baseName) co_return;
    AssetResult file;
    co_await LaunchWaits::Load(CfgFiles::PathOf(configName), &file);
    CfgFiles::ReadVariant(baseName, configName, file.asset.As<Blob>().get());
    Assets::Release(CfgFiles::PathOf(configName));
}

// Changes only the tables in memory, so once they are read again it has to run again.
void ApplyElementTestBoosterLevels() {
    if (!GameMgr::IsInLevelABTest(0)) return;
    std::vector<UnlockItemVo> moved;
    for (const MovedBooster& booster : kElementTestBoosters) {
        const UnlockItemVo* row = ConfigsU::GetUnlockItemVoByItemId(booster.item);
        // Leaves before the first change, so that either both boosters move or neither does.
        if (!row) return DebugEx::LogError("元素实验缺少锤子或弓箭解锁配置");
        // A copy, because the loops below erase the table's own row before adding the moved one.
        moved.push_back(*row);
    }
    // Both old rows go before either new one is added. Were the bow's row still at level 12,
    // erasing it after the hammer had moved to 12 would take the hammer's new row away.
    for (const UnlockItemVo& row : moved) UnlockItemCFG::items.erase(std::to_string(row.UnlockLevel));
    for (size_t i = 0; i < moved.size(); ++i) {
        const MovedBooster& booster = kElementTestBoosters[i];
        const std::string level = std::to_string(booster.unlockLevel);
        moved[i].UnlockLevel = booster.unlockLevel;
        UnlockItemCFG::items.Add(level, moved[i]);
        for (GuideVo& guide : GuideCFG::Rows()) {
            if (guide.Id == booster.guideId) guide.TriggerValue = level;
        }
    }
}

void ApplyPublishedReleases(const std::string& json) {
    std::optional<MaxLvJson> releases = Json::Read<MaxLvJson>(json);
    if (!releases) return DebugEx::LogError("json解析错误！" + json);
    // The higher of the table's limit and the one saved for the player.
    const int reached = std::max(GameMgr::local_maxLevelId, PlayerData::GetMaxLvData().MaxLevel);
    // Only releases that raise the limit remain: with 200 reached, one with L = 200 is dropped and
    // one with L = 240 stays, if its version passes.
    std::erase_if(releases->MaxLvArr, [&](const RemoteMaxLvCfg& release) {
        return !GameMgr::CheckVersions(Os::AppVersion(), release.V) || release.L <= reached;
    });
    GameMgr::UpdateRemoteUnlockLv(releases);
    // Replaces the list stored before, even when no release is left; ApplyStoredReleases turns an
    // empty list down.
    PrefsU::SetString(kStoredReleasesKey, Json::Write(*releases));
}

// A list that was stored by an older version no longer counts.
bool ApplyStoredReleases(const std::string& json) {
    const std::optional<MaxLvJson> releases = Json::Read<MaxLvJson>(json);
    if (!releases) DebugEx::LogError("json解析错误！" + json);
    // The emptiness check has to come before back() is called on the next line.
    if (!releases || releases->MaxLvArr.empty()) return false;
    if (!GameMgr::CheckVersions(releases->MaxLvArr.back().V, Os::AppVersion())) return false;
    GameMgr::UpdateRemoteUnlockLv(releases);
    return true;
}

}

// Throws, naming the table, when one is missing or damaged.
Routine LaunchScene::LoadConfig() {
    // Stays false until each table is read, and also when one throws, so a restart does not look
    // ready on the strength of the earlier load.
    cfgInitReady = false;
    CfgFiles::Init();
    const auto files = std::make_shared<OrderedMap<std::string, std::shared_ptr<Blob>>>();
    std::vector<std::string> names = CfgFiles::files.Keys();
    std::erase(names, CfgFiles::kLanguage);
    for (const std::string& name : names) {
        // Keyed by name, as the loads may finish in any order. The wait below counts entries and
        // has no time limit, so it ends only when each request has answered.
        const auto keep = [files, name](const AssetResult& result) { (*files)[name] = result.asset.As<Blob>(); };
        Assets::TryLoadAsync(CfgFiles::PathOf(name), Unowned(keep));
    }
    co_await Until([&] { return files->size() == names.size(); });

    // All in one frame: on a restart the game is running, and holds rows of the tables.
    for (const std::string& name : names) {
        CfgFiles::ReadTable(name, files->at(name).get());
        Assets::Release(CfgFiles::PathOf(name));
    }
    ConfigMgr::Instance()->Init();
    cfgInitReady = true;
}

Routine LaunchScene::ReloadElementTestConfigs() {
    co_await LoadElementTestConfig("NewFriendTask", GameMgr::GetNewFriendTaskConfigName());
    // The tasks the events hold were rows of the table just replaced, which let them go: they take its new rows
    // before a frame can show them.
    if (!ActivityMgr::newFriendTaskVos.empty() || ActivityMgr::newFriendTaskBounsVo) {
        ActivityMgr::newFriendTaskVos.clear();
        ActivityMgr::newFriendTaskBounsVo = nullptr;
        ActivityMgr::InitNewFriendTaskCfg();
    }
    co_await LoadElementTestConfig("ElementalGuidance", GameMgr::GetElementGuidanceConfigName());
    ApplyElementTestBoosterLevels();
}

// A missing setting is read as empty text and ends in the error branch, with the remote limits
// untouched.
void LaunchScene::InitLevelLimits() {
    const ParameterVo* setting = ParameterCFG::getVo("VersionCrlJson");
    const std::optional<MaxLvJson> localMaxLvJson = Json::Read<MaxLvJson>(setting ? setting->Value : "");
    if (localMaxLvJson && !localMaxLvJson->MaxLvArr.empty()) {
        // The last entry decides, so the order of the list matters: with S of 10, 12 and 15 the
        // limit is 15.
        GameMgr::helpGame_MaxSceneId = localMaxLvJson->MaxLvArr.back().S;
        GameMgr::UpdateRemoteUnlockLv(localMaxLvJson);
    } else {
        DebugEx::LogError("本地 json解析错误！VersionCrlJson");
    }
    // A new player starts from the limits of the tables and keeps the saved OpenTime; a returning
    // player's saved limits stand.
    if (GameMgr::isNewPlayer) {
        PlayerData::SetMaxLvData({.MaxLevel = ParameterCFG::Int("MaxLevelId"),
                                  .MaxStoryMap = ParameterCFG::Int("MaxChapterId"),
                                  .OpenTime = PlayerData::GetMaxLvData().OpenTime});
    }
    // Taken after the branch above, so that a new player's limits are already in it.
    GameMgr::curMaxLvData = PlayerData::GetMaxLvData();
}

void LaunchScene::SetMaXLeveIdAndMaxDecorateSceneID() {
    GameMgr::local_maxLevelId = GameMgr::local_maxLevelId_real = ParameterCFG::Int("MaxLevelId");
    GameMgr::local_helpGame_MaxCanPlaySceneId = ParameterCFG::Int("MaxChapterId");
    // Comes last, when the limits from the tables are set.
    PlayerData::KeepLevelWithinReach();
}

// A fetched list ends the method; the stored one is tried only without it. If that is turned down
// too, the limits set earlier stay.
void LaunchScene::UpdateRemoteMaxLeveIdAndMaxDecorateSceneID() {
    if (const std::optional<std::string> published = GameMgr::FetchedRemoteValue("MaxLvJson")) {
        ApplyPublishedReleases(*published);
        return EventMgr::RuvEvent3("RemoteCfg_Success");
    }
    EventMgr::RuvEvent3("RemoteCfg_Fail");
    const std::string stored = PrefsU::GetString(kStoredReleasesKey);
    const bool usesStored = !stored.empty() && ApplyStoredReleases(stored);
    // Being offline is reported first, even where a stored list exists.
    EventMgr::RuvEvent3(DeviceU::IsNoInternet() ? "RemoteCfg_FailNoInternet"
                        : stored.empty()        ? "RemoteCfg_Fail"
                                                : "RemoteCfg_FailHasCache");
    DebugEx::LogError(usesStored ? "使用远程配置关卡开启时间（可能是缓存的）" : "使用本地配置关卡开启时间");
}
