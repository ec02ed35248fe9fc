#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "game/config/PlayerTables.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/level/difficulty/DifficultySchemes.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

namespace DynamicDifficultyMgr {

namespace {

// Each is read once a run.
std::array<std::optional<bool>, 3> switchedOff;

// The stored copy serves a run that has not fetched the remote configuration.
bool ReadSwitchedOff(int scheme) {
    const std::string key = Format("RemoteDynamicDifficulty{0}Open", scheme);
    const int stored = PrefsU::GetInt(key, -1);
    if (!FirebaseMgr::IsRemoteCfgFetched()) return stored != -1 && stored <= 0;

    const auto remote = FirebaseMgr::FindRemoteValue(key);
    if (!remote) {
        if (stored >= 0) PrefsU::DeleteKey(key);
        return false;
    }
    const bool isOpen = remote->text == "true";
    if (stored != int(isOpen)) PrefsU::SetInt(key, isOpen);
    return !isOpen;
}

}

bool IsSwitchedOff(int scheme) {
    std::optional<bool>& off = switchedOff.at(scheme - 1);
    if (!off) off = ReadSwitchedOff(scheme);
    return *off;
}

void DebugRemoteDynamicDifficulty1Open(bool hasRemote, bool remoteOpen) { switchedOff[0] = hasRemote && !remoteOpen; }

void DebugRemoteDynamicDifficulty2Open(bool hasRemote, bool remoteOpen) { switchedOff[1] = hasRemote && !remoteOpen; }

bool IsPayingPlayer() {
    const auto& records = PlayerData::GetIapData().iapRecordDic;
    return records.size() > 1 || (records.size() == 1 && records.front().second.productName != "No_Ads");
}

bool IsCountryCodeIndia() {
    constexpr int kIndia = 4;
    if (GameMgr::isLoadUserData && PlayerData::RemoteCountryCode() > 0)
        return PlayerData::RemoteCountryCode() == kIndia;
    return Os::Device().LanguageCode() == "hi";
}

const LevelConfig* RunningLevel() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? level->levelConfig.get() : nullptr;
}

bool SetsOwnColors(const LevelConfig& level) {
    for (const auto& [group, rule] : level.entranceCustomChanceConfigDic)
        for (const EntranceGenConfig& config : rule->entranceConfigList)
            if (IsBetween(config.flexType, FlexElementType::Jewel_Red, FlexElementType::Jewel_Random)) return true;
    return std::ranges::any_of(level.colorWeightDic, [](const auto& entry) { return entry.second >= 1; });
}

std::vector<int> NumbersOfSetting(std::string_view name) {
    const ParameterVo* setting = ParameterCFG::getVo(name);
    std::vector<int> numbers;
    for (const std::string& piece : Strings::Split(setting ? setting->Value : "", '|')) {
        const std::optional<int> number = Strings::ParseInt(piece);
        if (!number) {
            DebugEx::LogErrorFormat("动态难度 ParameterCFG参数解读错误 {0}", name);
            return {};
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<int> NumberOfSetting(std::string_view name) {
    const std::vector<int> numbers = NumbersOfSetting(name);
    return numbers.size() == 1 ? std::optional(numbers.front()) : std::nullopt;
}

void EnterLevel(int levelId, EventParams& eventParams) {
    if (GameMgr::IsRescueLevel) return;
    EnterLevel_DynamicDifficulty1(levelId, eventParams);
    if (!IsCountryCodeIndia()) EnterLevel_DynamicDifficulty2(levelId);
    EnterLevel_DynamicDifficulty3();
    EventMgr::RuvEvent2("ConsecutiveDrop", std::to_string(levelId));
}

void LevelPass(int levelId) {
    if (GameMgr::IsRescueLevel) return;
    LevelPass_DynamicDifficulty1(levelId);
    if (!IsCountryCodeIndia()) LevelPass_DynamicDifficulty2(levelId);
    EndLevel_DynamicDifficulty3(true);
    EventMgr::RuvEvent2("ConsecutiveDropSuc", std::to_string(levelId));
}

void LevelFail(int levelId) {
    if (GameMgr::IsRescueLevel) return;
    LevelFail_DynamicDifficulty1(levelId);
    if (!IsCountryCodeIndia()) LevelFail_DynamicDifficulty2(levelId);
    EndLevel_DynamicDifficulty3(false);
    EventMgr::RuvEvent2("ConsecutiveDropFail", std::to_string(levelId));
}

void UseInGameItem(int itemId) {
    if (!GameMgr::IsRescueLevel && !IsCountryCodeIndia()) UseInGameItem_DynamicDifficulty2(itemId);
}

void GetIgnoreElement(int entrance, std::vector<int>& ignoreList) {
    if (!IsOnDynamicDifficulty2 || GameMgr::IsRescueLevel || IsCountryCodeIndia()) return;
    if (ILevelLogic::Instance()->Board().doubleWeightColorFlex < 1)
        GetIgnoreElement_DynamicDifficulty2(entrance, ignoreList);
}

void RefreshAfterStepChangeStatus() {
    if (!GameMgr::IsRescueLevel) RefreshStepWeight_DynamicDifficulty3(LevelSceneMgr::getRemainStep_IncludeExtra());
}

void PlayerReturn() {
    const std::optional<int> score = NumberOfSetting("DifficultyWeightReturnP1");
    if (GameMgr::IsRescueLevel || !score) return;
    PlayerData::SetLvPassScore(*score);
    PlayerData::SetReturnScoreEnable(true);
}

}
