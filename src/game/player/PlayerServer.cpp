#include "game/player/PlayerServer.h"

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/CloudCopies.h"
#include "game/player/DBU.h"
#include "game/player/PlayerData.h"
#include "services/Services.h"
#include "services/auth/SignInService.h"

#include <cmath>
#include <random>

namespace PlayerServer {
namespace {

// Each key keeps the kind that it is registered with.
ValueMap dataSaveInfos;

template <class T>
Value Zero() {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>)
        return T();
    else
        return "";
}

ValueMap EmptySave() {
    return {
#define VALUE(type, Name, key, step) {key, Zero<type>()},
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE VALUE
#define CLOUD_ONLY(type, key) {key, Zero<type>()},
#include "game/player/PlayerValues.inc"
    };
}

std::optional<int> AsNumber(const Value& value) {
    if (value.IsNull()) return 0;
    if (value.IsBool()) return value.AsBool() ? 1 : 0;
    if (value.IsText()) return Strings::ParseInt(value.AsText());
    if (!value.IsNumber()) return std::nullopt;
    const double rounded = std::nearbyint(value.AsDouble());
    return rounded >= INT32_MIN && rounded <= INT32_MAX ? std::optional(static_cast<int>(rounded)) : std::nullopt;
}

// False when the value does not fit the slot's kind.
bool Assign(Value& slot, const Value& value) {
    if (slot.IsInteger()) {
        const std::optional<int> number = AsNumber(value);
        if (number) slot = *number;
        return number.has_value();
    }
    if (slot.IsText() && value.IsNull())
        slot = "";
    else if (slot.GetKind() == value.GetKind())
        slot = value;
    else
        return false;
    return true;
}

// What this phone's store holds under the key, read as the slot's kind.
Value LocalValue(const std::string& key, const Value& slot) {
    if (slot.IsInteger()) return DBU::GetInt(key);
    if (slot.IsBool()) return DBU::GetBool(key);
    return DBU::GetString(key);
}

ValueMap LocalSave() {
    ValueMap save = EmptySave();
    for (auto& [key, value] : save) value = LocalValue(key, value);
    return save;
}

void SaveToLocal(std::string_view key) {
    const Value value = dataSaveInfos.at(key);
    if (value.IsInteger())
        DBU::SetInt(key, static_cast<int>(value.AsInteger()));
    else if (value.IsBool())
        DBU::SetBool(key, value.AsBool());
    else
        DBU::SetString(key, value.AsText());
}

constexpr char kRestOfSaveKey[] = "kRestOfSave";

// What belongs to this device, not to the player: the account it signs in with, the marks of its own save, what it
// has downloaded, its consent, its adverts' bookkeeping and the sales of its store that it has yet to settle.
// Everything else of the store is the player's, and a restore that left it out would cost them progress (the
// one-on-one's energy, the boards' multipliers, the endless gifts' openings...).
bool BelongsToTheDevice(std::string_view key) {
    static constexpr std::string_view kDeviceKeys[] = {"AccountId",
                                                       "AccountType",
                                                       "LocalData",
                                                       "DamagedSaveCopy",
                                                       "DamagedSaveSearchOwed",
                                                       "SaveRestoredAtLevel",
                                                       "SaveChoiceOwed",
                                                       CloudCopies::kMetKey,
                                                       "SaveLost",
                                                       "UnreadRecords",
                                                       "kDevAddSeconds",
                                                       "reqServerTime",
                                                       "BundleCacheAppVersion",
                                                       "device_type",
                                                       "AdsCountdown",
                                                       "AdLTV_OneDay",
                                                       "RezavuTroasCache",
                                                       "testid",
                                                       "StoreSalesGranted"};
    return std::ranges::find(kDeviceKeys, key) != std::end(kDeviceKeys) || key.starts_with("IABTCF_") ||
           key.find("Download") != std::string_view::npos;
}

// The store's keys that no save lists, with their values as the store holds them: whole numbers, reals and texts.
std::string RestOfLocalSave() {
    const ValueMap listed = EmptySave();
    ValueMap rest;
    for (const std::string& key : Prefs::Keys()) {
        if (listed.contains(key) || BelongsToTheDevice(key)) continue;
        constexpr char kNoText[] = "\x01";
        if (const std::string text = Prefs::GetString(key, kNoText); text != kNoText)
            rest[key] = text;
        else if (const float real = Prefs::GetFloat(key, NAN); !std::isnan(real))
            rest[key] = double{real};
        else if (const std::optional<int64_t> whole = Prefs::GetWhole(key))
            rest[key] = *whole;
    }
    return Json::Print(Value(std::move(rest)));
}

void WriteRestToLocal(std::string_view text) {
    const std::optional<Value> rest = Json::Parse(text);
    if (!rest || !rest->IsMap()) return;
    for (const auto& [key, value] : rest->AsMap()) {
        if (BelongsToTheDevice(key) || EmptySave().contains(key)) continue;
        if (value.IsText())
            Prefs::SetString(key, value.AsText());
        else if (value.IsInteger())
            Prefs::SetInt(key, static_cast<int>(std::clamp<int64_t>(value.AsInteger(), INT32_MIN, INT32_MAX)));
        else if (value.IsNumber())
            Prefs::SetFloat(key, static_cast<float>(value.AsDouble()));
    }
}

// The copy that goes to the cloud: the listed values and the rest of the store beside them.
ValueMap WithRestOfSave(ValueMap save) {
    save.at(kRestOfSaveKey) = RestOfLocalSave();
    return save;
}

// From the system's source of entropy, never the game's seed: a seed shared by two installs must not share an account.
// The game's own generator still takes its draws, so that a seeded run plays on from here as it always has.
std::string NewGuid() {
    std::random_device entropy;
    std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& digit : guid) {
        Random::NewSeed();
        const auto bits = static_cast<unsigned>(entropy());
        if (digit == 'x')
            digit = "0123456789abcdef"[bits % 16];
        else if (digit == 'y')
            digit = "89ab"[bits % 4];
    }
    return guid;
}

const DataFolder::Entry& kTestAccountFile = DataFolder::Declare({
    .path = "testid.txt",
    .holds = "a developer's account id, whose cloud save the game then shows (read only)",
    .writer = "a developer, by hand; never the game",
    .maxBytes = 4096,
    .missing = "the player's own account, as always",
    .damaged = "set aside when it cannot be read or is too big; a text that is no account id is ignored",
    .unwritable = "nothing changes: the game only reads it",
});

// The file only names an account: whether this player may read it is for the service to decide.
void UseTestAccount() {
    const std::string id(
        Strings::Trim(DataFolder::Read(kTestAccountFile, Os::DataFolder() + "/testid.txt").value_or("")));
    if (!IsValidAccountId(id)) return;
    DebugEx::LogErrorFormat("testid:{0}", id);
    QVConst::DebugUserId = true;
    SetSocialAccountId(id);
}

// The cloud save as it came, before its values were read with the save's types.
ValueMap fetchedSave;

void TakeCloudSave(bool success, const ValueMap& infos, const Callback<bool, bool>& complete) {
    const bool hasData = !infos.empty();
    fetchedSave = success ? infos : ValueMap();
    if (success && hasData) {
        SetSaveInfos(infos);
        return complete(true, true);
    }
    if (DebugMgr::IsDevMode() && QVConst::DebugUserId) DebugEx::LogError("加载远程玩家数据失败！");
    complete(success && !hasData, hasData);
}

}

void Init() {
    if (!dataSaveInfos.empty()) return;
    DebugEx::LogErrorFormat("SocialAccountId:{0}", SocialAccountId());
    if (!IsValidAccountId(SocialAccountId())) {
        IsLocalNew = true;
        BeginLocalAccount();
    }
    dataSaveInfos = EmptySave();
    Services::Get().signIn->UseAccount(SocialAccountId());
}

std::string SocialAccountId() { return PrefsU::GetString("AccountId"); }
void SetSocialAccountId(std::string_view id) {
    PrefsU::SetString("AccountId", id);
    // The databases act in this account's name from now on.
    Services::Get().signIn->UseAccount(std::string(id));
}
SocialAccountType GetSocialAccountType() { return SocialAccountType{PrefsU::GetInt("AccountType")}; }
void SetSocialAccountType(SocialAccountType type) { PrefsU::SetInt("AccountType", static_cast<int>(type)); }

void BeginLocalAccount() {
    SetSocialAccountType(SocialAccountType::Local);
    SetSocialAccountId(NewGuid());
}

bool IsValidAccountId(std::string_view id) { return !id.empty() && Files::IsSingleSegment(id); }

void SetData(std::string_view dataName, const Value& value) {
    Value* slot = dataSaveInfos.Find(dataName);
    if (!slot)
        DebugEx::LogErrorFormat("远程数据类型未注册:{0}", dataName);
    else if (!Assign(*slot, value))
        Fail("{0} cannot hold {1}", dataName, value);
}

Value GetData(std::string_view dataName) { return dataSaveInfos.ValueOr(dataName, ""); }

ValueMap CopySaves() { return dataSaveInfos; }

ValueMap TypedSaves(const ValueMap& record) {
    ValueMap save = EmptySave();
    for (const auto& [key, value] : record)
        if (Value* slot = save.Find(key)) Assign(*slot, value);
    return save;
}

// A value that the save cannot take under its key (of another kind, beyond reach, an account id that is no name) is
// not taken: the phone keeps its own there, as the loader keeps a stored value that it cannot read, and the rest of the
// copy counts. Refused whole, the copy was met again at every start, and the player's progress never reached the
// cloud again.
void SetSaveInfos(const ValueMap& infos) {
    ValueMap save = EmptySave();
    const auto keepOwn = [&save](const std::string& key, const Value& value) {
        Value& slot = save.at(key);
        slot = LocalValue(key, slot);
        DebugEx::LogErrorFormat("The cloud save's {0} holds {1}, which the save cannot take; the phone's {2} stays",
                                key, ToText(value), ToText(slot));
    };
    for (const auto& [key, value] : infos) {
        Value* slot = save.Find(key);
        if (slot && !Assign(*slot, value)) keepOwn(key, value);
    }
    const Value accountId = save.at("kAccountId");
    if (!accountId.AsText().empty() && !IsValidAccountId(accountId.AsText())) keepOwn("kAccountId", accountId);
    dataSaveInfos = std::move(save);
}

void LoadData_FromLocal() { dataSaveInfos = LocalSave(); }

ValueMap LocalSaves() { return LocalSave(); }

namespace {

// A copy goes to the account's cloud save, noted as it goes and once the cloud has taken it.
void Send(const std::string& accountId, const ValueMap& save, Callback<bool> complete) {
    const std::string stamp = ToText(save.ValueOr("kDataSaveTime", ""));
    CloudCopies::NoteSending(accountId, save);
    FirebaseMgr::SaveToServer(accountId, save, Unowned([accountId, stamp, complete](bool sent) {
                                  if (sent) CloudCopies::NoteSent(accountId, stamp);
                                  if (complete) complete(sent);
                              }));
}

bool MayUpload() {
    const bool knowsCloudSave = GameMgr::isNewPlayer || GameMgr::isServerGeted;
    return knowsCloudSave && IsValidAccountId(SocialAccountId()) && !dataSaveInfos.empty();
}

// A save quiet for so long, or changing for so long, goes to the cloud; one that failed is tried again after a while.
constexpr double kQuietSeconds = 2;
constexpr double kLongestWaitSeconds = 20;
constexpr double kRetrySeconds = 30;

struct CloudCopyKeeper {
    std::string sent; // the stamp of the save that the cloud holds
    std::string seen; // the stamp seen last
    double changedAt = 0, waitingSince = -1, failedAt = -kRetrySeconds;
    bool sending = false;
};
CloudCopyKeeper keeper;

}

void KeepCloudCopyCurrent() {
    if (!GameMgr::isLaunchProgressFinish || Prefs::Uncommitted() || keeper.sending || !MayUpload()) return;
    const std::string stamp = Prefs::GetString("kDataSaveTime");
    const double now = Time::RealNow();
    if (stamp.empty() || stamp == keeper.sent) {
        keeper.waitingSince = -1;
        return;
    }
    if (stamp != keeper.seen) {
        keeper.seen = stamp;
        keeper.changedAt = now;
        if (keeper.waitingSince < 0) keeper.waitingSince = now;
    }
    if (now - keeper.changedAt < kQuietSeconds && now - keeper.waitingSince < kLongestWaitSeconds) return;
    if (now - keeper.failedAt < kRetrySeconds) return;
    keeper.sending = true;
    keeper.waitingSince = -1;
    SaveData_ToServer(Unowned([stamp](bool sent) {
        keeper.sending = false;
        if (sent)
            keeper.sent = stamp;
        else
            keeper.failedAt = Time::RealNow();
    }));
}

void SaveData_ToServer(Callback<bool> complete) {
    if (!MayUpload()) return;
    Send(SocialAccountId(), WithRestOfSave(dataSaveInfos), std::move(complete));
}

void LoadData_FromServer(Callback<bool, bool> complete) {
    if (DebugMgr::IsDevMode()) UseTestAccount();
    FirebaseMgr::LoadFromServer(SocialAccountId(), Unowned([complete](bool success, const ValueMap& infos) {
                                    TakeCloudSave(success, infos, complete);
                                }));
}

const ValueMap& FetchedSave() { return fetchedSave; }

void WriteMirrorToLocal() {
    // Each value read as another than it says is now the copy's.
    for (const std::string& key : DBU::UnreadValues())
        if (dataSaveInfos.contains(key)) DBU::CameBackFromTheCloudCopy(key);
    for (const std::string& key : dataSaveInfos.Keys())
        if (key != kRestOfSaveKey) SaveToLocal(key);
    WriteRestToLocal(dataSaveInfos.at(kRestOfSaveKey).AsText());
}

Routine ForceUse_ServerReplaceLocal(Callback<> callback) {
    // In one frame, which is one transaction: a kill never leaves half of each save.
    WriteMirrorToLocal();
    co_await NextFrame();
    co_await PlayerData::Init();
    callback();
}

void ForceUse_ServerReplaceLocal(std::string_view key) {
    if (dataSaveInfos.contains(key))
        SaveToLocal(key);
    else
        DebugEx::LogErrorFormat("ForceUse_ServerReplaceLocal数据保存失败:{0}", key);
}

void ForceUse_LocalReplaceServer(Callback<bool> complete) {
    if (!IsValidAccountId(SocialAccountId())) return;
    LoadData_FromLocal();
    Send(SocialAccountId(), WithRestOfSave(dataSaveInfos), std::move(complete));
}

void ForceUse_LocalReplaceServer(const std::string& bindAccountId, SocialAccountType bindAccountType,
                                 Callback<bool> complete) {
    if (!IsValidAccountId(bindAccountId)) {
        DebugEx::LogErrorFormat("ForceUse_LocalReplaceServer bindAccountId:{0}", bindAccountId);
        return complete(false);
    }
    ValueMap save;
    // A store that cannot be read sends nothing, and the binding fails.
    try {
        save = WithRestOfSave(LocalSave());
        save.at("kOldAccountId") = GetData("kAccountId");
        save.at("kAccountId") = bindAccountId;
        save.at("kAccountType") = static_cast<int>(bindAccountType);
    } catch (const std::exception& error) {
        DebugEx::LogErrorFormat("ForceUse_LocalReplaceServer 4 ex:{0}", error.what());
        return complete(false);
    }
    Send(bindAccountId, save, std::move(complete));
}

void DeletAccount(const std::string& accountId, Callback<bool> done) {
    if (IsValidAccountId(accountId)) return FirebaseMgr::DeletToServer(accountId, std::move(done));
    if (done) done(false);
}

// The debug hub's cloud test: two sample documents written, and their collection read back.
void Test_SaveData() { FirebaseMgr::Test_SaveData(); }
void Test_LoadData() { FirebaseMgr::Test_LoadData(); }

}
