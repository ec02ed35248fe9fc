// The choice between the save on the device and its copy in the cloud.
#include "game/launch/LaunchScene.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/events/card/CardMgr.h"
#include "game/launch/LaunchWaits.h"
#include "game/player/ActivityData.h"
#include "game/player/CloudCopies.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/player/SaveTraces.h"
#include "game/profile/AccountViews.h"
#include "game/shop/MailAlert.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/auth/SignInService.h"

#include <tuple>

namespace {

constexpr int kCloudAnswerFrames = 120;
constexpr int kDevCloudAnswerFrames = 1200;
constexpr int kCloudReplaceFrames = 120;

struct CloudCopy {
    std::string accountId;
    ValueMap save;
    int64_t level = 0;
    int64_t savedAt = 0; // the copy's last write

    // Of two written at once, the one further on.
    bool IsLaterThan(const CloudCopy& other) const {
        return std::tie(savedAt, level) > std::tie(other.savedAt, other.level);
    }
    // What the player may want instead of `other`: a copy saved later, or further on.
    bool MayBeWantedOver(const CloudCopy& other) const { return IsLaterThan(other) || level > other.level; }
};

// One account's cloud save, when the cloud holds one in time. Whether the cloud answered at all goes to `answered`.
Routine FetchCloudCopy(std::string accountId, std::shared_ptr<std::optional<CloudCopy>> found,
                       std::shared_ptr<bool> answered) {
    const auto answer = std::make_shared<std::optional<ValueMap>>();
    FirebaseMgr::LoadFromServer(accountId, Unowned([answer, answered](bool success, const ValueMap& save) {
                                    *answer = success ? save : ValueMap();
                                    *answered = success;
                                }));
    co_await LaunchWaits::Frames(Unowned([answer] { return answer->has_value(); }), kCloudAnswerFrames);
    if (!answer->has_value() || (*answer)->empty()) co_return;
    const ValueMap typed = PlayerServer::TypedSaves(**answer);
    const int64_t level = typed.at("kCurrentLevelId").AsInteger();
    const int64_t savedAt = Strings::ParseInt64(typed.at("kDataSaveTime").AsText()).value_or(0);
    *found = CloudCopy{accountId, **answer, level, savedAt};
}

void MarkFirstBinding() {
    const SocialAccountType type{PlayerData::AccountType()};
    if (type == SocialAccountType::Google || type == SocialAccountType::Apple) {
        PlayerData::SetFirstBindAccount(true);
    } else if (type != SocialAccountType::Local) {
        DebugEx::LogErrorFormat("The first binding of account type {0} is not handled.", PlayerData::AccountType());
    }
}

}

Routine LaunchScene::ChooseSave() {
    if (GameMgr::isNewPlayer) {
        GameMgr::isLaunchProgressFinish = true;
    } else if (firebaseIsReady) {
        LoadPlayerDataServer();
        co_await LaunchWaits::Frames({this, [this] { return loadDataServerBack; }},
                                     DebugMgr::IsDevMode() ? kDevCloudAnswerFrames : kCloudAnswerFrames);
        if (!loadDataServerBack) {
            DebugEx::LogError("加载服务器数据超时，先跳过，在进入场景前如果加载成功也是可以的，否则超时太久回调会被遗弃"
                              "，就下次启动再同步");
        }
        co_await LaunchWaits::Frames({this, [this] { return !ServerReplaceingLocal; }}, kCloudReplaceFrames);
        if (ServerReplaceingLocal) DebugEx::LogError("服务器数据替换到本地超过60帧，检查问题！");
    }
    if (PrefsU::HasKey(PlayerData::kSaveChoiceOwedKey)) co_await OfferTheOtherCopy();
    // The cloud copy has given back what it could: each value read as another than it says is told as it is now.
    PlayerData::ReportUnreadValues();
    MarkFirstBinding();
    co_await NextFrame();
}

// The save came back from the copy of the account used last, and another copy of this install's was saved later or
// is further on: the player chooses, in the choice between the save on the phone and a cloud save, over the launch
// picture. The launch waits for it. Kept, the mark goes; taken, the other copy is written over the save and becomes
// the account in use, in the frame that ends the mark, so that a kill leaves the choice to make again or the copy
// taken whole. A cloud that does not answer leaves the choice to the next start; a copy that is gone ends it.
Routine LaunchScene::OfferTheOtherCopy() {
    if (!firebaseIsReady) co_return;
    const auto found = std::make_shared<std::optional<CloudCopy>>();
    const auto answered = std::make_shared<bool>(false);
    co_await FetchCloudCopy(PrefsU::GetString(PlayerData::kSaveChoiceOwedKey), found, answered);
    if (!*answered) co_return;
    if (!*found) {
        PrefsU::DeleteKey(PlayerData::kSaveChoiceOwedKey);
        co_return;
    }
    const CloudCopy& other = **found;
    const auto takesOther = std::make_shared<std::optional<bool>>();
    const int otherType = int(PlayerServer::TypedSaves(other.save).at("kAccountType").AsInteger());
    UIMgr::Instance()->ShowAlert<SaveDBChoiceView>(
        SaveDBChoiceView::kKey, Unowned([takesOther, found, otherType](Ref<SaveDBChoiceView> view) {
            const CloudCopy& offered = **found;
            view->OfferAtLaunch(otherType, offered.accountId, offered.save,
                                Unowned([takesOther](bool takes) { *takesOther = takes; }));
        }),
        {.uiOrder = UIOrder::Launch, .loadFailed = Unowned([takesOther](const std::string&) { *takesOther = false; })});
    co_await Until([takesOther] { return takesOther->has_value(); });
    PrefsU::DeleteKey(PlayerData::kSaveChoiceOwedKey);
    if (!**takesOther) co_return;
    PlayerServer::SetSaveInfos(other.save);
    PlayerServer::SetData("IsNeedForceUpdate", false);
    PlayerServer::SetSocialAccountId(other.accountId);
    PlayerServer::SetSocialAccountType(SocialAccountType{int(PlayerServer::GetData("kAccountType").AsInteger())});
    PrefsU::SetInt(PlayerData::kSaveRestoredKey, static_cast<int>(other.level));
    Log::Warning("The player took the cloud save of {0} at level {1}", other.accountId, other.level);
    CloudCopies::NoteMet(other.accountId, PlayerServer::CopySaves());
    MailAlert::DropCollectedFromTakenCopy();
    co_await PlayerServer::ForceUse_ServerReplaceLocal({this, &LaunchScene::OnLocalSaveReplaced});
}

// The save on the device was damaged and set aside as the game opened it, or it is gone: a store that holds no player.
// Where the cloud keeps a copy that this install may use, the game goes on from it as the returning player it is, and
// the launch then finds the two alike; of several copies, the one of the account used last, which the install's record
// names first. Where another copy was saved later or is further on, the player is asked at the launch which to keep.
// The player is told at home what came back. Where there is none, the player begins anew, and is told so when
// the save was damaged or the install shows that it had played; an install without a save, a copy or any trace of
// play is a new player's.
Routine LaunchScene::RecoverDamagedSave() {
    const bool damaged = !Prefs::DamagedCopy().empty();
    // A cloud that did not answer is no cloud without a copy: the player begins anew meanwhile, and the next start
    // looks again, past the account that this new beginning made.
    const bool searchIsOwed = PrefsU::HasKey(PlayerData::kDamagedSaveSearchOwedKey);
    if (PrefsU::HasKey(PlayerData::kHasSaveKey) && !searchIsOwed) co_return;
    const bool lost = !damaged && (searchIsOwed || SaveTraces::Found());
    const std::string newBeginning = searchIsOwed ? PlayerServer::SocialAccountId() : std::string();
    bool everyAnswered = firebaseIsReady;
    const auto& signIn = Services::Get().signIn;
    std::vector<CloudCopy> copies; // in the order of the install's record: the account used last first
    std::vector<std::string> accounts;
    if (signIn && firebaseIsReady) {
        const auto saves = std::make_shared<std::optional<Result<std::vector<std::string>>>>();
        signIn->SavesOfThisInstall(Unowned([saves](const Result<std::vector<std::string>>& found) { *saves = found; }));
        co_await LaunchWaits::Frames(Unowned([saves] { return saves->has_value(); }), kCloudAnswerFrames);
        if (saves->has_value() && (*saves)->Ok())
            accounts = (*saves)->value;
        else
            everyAnswered = false;
    }
    for (const std::string& accountId : accounts) {
        if (!PlayerServer::IsValidAccountId(accountId) || accountId == newBeginning) continue;
        const auto found = std::make_shared<std::optional<CloudCopy>>();
        const auto answered = std::make_shared<bool>(false);
        co_await FetchCloudCopy(accountId, found, answered);
        everyAnswered = everyAnswered && *answered;
        if (*found) copies.push_back(std::move(**found));
    }
    if (copies.empty()) {
        if (!damaged && !lost) co_return;
        if (everyAnswered) {
            PrefsU::DeleteKey(PlayerData::kDamagedSaveSearchOwedKey);
            Log::Warning("The {0} save has no copy in the cloud; the game begins anew", damaged ? "damaged" : "lost");
        } else {
            PrefsU::SetInt(PlayerData::kDamagedSaveSearchOwedKey, 1);
            Log::Warning("The cloud did not answer for the {0} save's copy; the next start looks again",
                         damaged ? "damaged" : "lost");
        }
        if (lost) PrefsU::SetInt(PlayerData::kSaveLostKey, 1);
        co_return;
    }
    const CloudCopy& best = copies.front();
    PlayerServer::SetSaveInfos(best.save);
    const CloudCopy* rival = nullptr;
    for (const CloudCopy& other : copies) {
        if (&other != &best && other.MayBeWantedOver(best) && (!rival || other.IsLaterThan(*rival))) rival = &other;
    }
    PlayerServer::SetSocialAccountId(best.accountId);
    PlayerServer::SetSocialAccountType(SocialAccountType{int(PlayerServer::GetData("kAccountType").AsInteger())});
    // The copy as it came is the one met, whatever this install leaves out of it.
    CloudCopies::NoteMet(best.accountId, PlayerServer::CopySaves());
    MailAlert::DropCollectedFromTakenCopy();
    // In one frame with the mark of a begun save: a kill leaves the whole copy, or the search to do again.
    PlayerServer::WriteMirrorToLocal();
    PrefsU::SetInt(PlayerData::kHasSaveKey, 1);
    PrefsU::DeleteKey(PlayerData::kDamagedSaveSearchOwedKey);
    PrefsU::DeleteKey(PlayerData::kSaveLostKey);
    PrefsU::SetInt(PlayerData::kSaveRestoredKey, static_cast<int>(best.level));
    if (rival)
        PrefsU::SetString(PlayerData::kSaveChoiceOwedKey, rival->accountId);
    else
        PrefsU::DeleteKey(PlayerData::kSaveChoiceOwedKey);
    // The name of the damaged file stays until the player has been told that it is kept.
    Log::Warning("The {0} save was replaced by its cloud copy at level {1}", damaged ? "damaged" : "missing",
                 best.level);
    co_await NextFrame();
}

// A returning player's values that say no number (or no text) of their kind, or one beyond what their kind holds:
// each comes back from the account's cloud copy where that holds it as a value of its kind. A cloud that does not
// answer leaves them to the next start, the stored text kept.
Routine LaunchScene::TakeBackDamagedValues() {
    if (!PrefsU::HasKey(PlayerData::kHasSaveKey) || !firebaseIsReady) co_return;
    if (PlayerData::FindUnreadValues().empty()) co_return;
    const auto found = std::make_shared<std::optional<CloudCopy>>();
    const auto answered = std::make_shared<bool>(false);
    co_await FetchCloudCopy(PlayerServer::SocialAccountId(), found, answered);
    if (*found) PlayerData::TakeUnreadValuesFrom((*found)->save);
}

void LaunchScene::LoadPlayerDataServer() {
    loadDataServerBack = false;
    PlayerServer::LoadData_FromServer({this, &LaunchScene::OnCloudSaveLoaded});
}

// The mirror now holds the cloud's copy. Unless that wins, it is set back to the local one.
void LaunchScene::OnCloudSaveLoaded(bool loadSuccess, bool loadedHasData) {
    if (GameMgr::isLaunchProgressFinish) {
        DebugEx::LogError("前面加载超时，已经跳过，且进入游戏成功了，不能再接收，下次启动再同步");
        return PlayerServer::LoadData_FromLocal();
    }
    loadDataServerBack = true;
    if (loadSuccess) GameMgr::isServerGeted = true;
    // A record of the save that did not parse comes back from the copy; a cloud that did not answer is asked again at
    // the next start.
    if (loadSuccess) {
        const auto copied = [](std::string_view key) { return PlayerServer::GetData(key).AsText(); };
        PlayerData::TakeUnreadRecordsFrom(copied, !loadedHasData);
        if (loadedHasData) PlayerData::TakeMisfitsFrom(copied);
    }
    if (!loadSuccess || !loadedHasData) return PlayerServer::LoadData_FromLocal();
    // A value that says no number, or one beyond its bounds, comes back from the copy, before the levels are compared:
    // a level read as the first is no level that the player left.
    PlayerData::TakeUnreadValuesFrom(PlayerServer::FetchedSave());

    const bool isCloudAhead = PlayerData::MaxUnlockLevelId() < PlayerServer::GetData("kCurrentLevelId").AsInteger();
    // A mail collected here stays collected until the cloud's copy has heard so.
    const std::string cloudMail = PlayerServer::GetData("kMailStr").AsText();
    if (cloudMail.empty()) MailAlert::ForgetCollectedServerMail();
    const std::string account = PlayerServer::SocialAccountId();
    const ValueMap cloud = PlayerServer::CopySaves();
    // The copy that this device and the cloud last had in common: what each earned beyond it, the other keeps.
    const std::optional<Value> common = CloudCopies::CommonCopy(account, cloud);
    if (isCloudAhead || PlayerServer::GetData("IsNeedForceUpdate").AsBool()) {
        PlayerServer::SetData("IsNeedForceUpdate", false);
        // Played further on another device: what this one paid since stays paid, and what it earned stays earned.
        PlayerData::KeepPaidPeriodsOfThisDevice();
        // Added to the copy as it now stands, with the periods this device paid.
        if (common)
            for (const auto& [key, value] :
                 CloudCopies::EarnedBeyond(PlayerServer::CopySaves(), PlayerServer::LocalSaves(), *common, &cloud))
                PlayerServer::SetData(key, value);
        CloudCopies::NoteMet(account, cloud);
        ServerReplaceingLocal = true;
        MailAlert::DropCollectedFromTakenCopy();
        return DataMgr::ForceUse_ServerReplaceLocal({this, &LaunchScene::OnLocalSaveReplaced});
    }
    if (!cloudMail.empty() && !MailAlert::IsServerMailCollected(cloudMail)) {
        PlayerServer::ForceUse_ServerReplaceLocal("kMailStr");
        // Over the value read at the launch's start, so that this launch's home visit already shows it.
        PlayerData::SetMailStr(cloudMail);
    } else if (cloudMail.empty() && common && CloudCopies::MailCollectedSince(PlayerData::MailStr(), cloud, *common)) {
        // Taken in from the copy met, and collected since on the account's other device, which cleared it from the
        // cloud's copy: this save's no more. A mail the copy met never held (one sent to the save) stays.
        PlayerData::SetMailStr("");
    }
    // What another device paid, and sent to the copy, stays paid here; what it earned is earned here too.
    const SettledRuns settledHere = PlayerData::GetSettledRuns();
    const ValueMap localAsItStood = PlayerServer::LocalSaves();
    PlayerData::KeepPaidPeriodsOfTheCloudCopy();
    // A run that the other device settled, and this save holds still open past its end, is settled.
    EndRunsSettledBefore(PlayerData::GetActivityData(), &settledHere);
    if (common)
        PlayerData::TakeEarnedValues(
            CloudCopies::EarnedBeyond(PlayerServer::LocalSaves(), cloud, *common, &localAsItStood));
    CloudCopies::NoteMet(account, cloud);
    PlayerServer::LoadData_FromLocal();
}

void LaunchScene::OnLocalSaveReplaced() {
    ServerReplaceingLocal = false;
    // A run that this device settled, and the copy taken holds still open past its end, is settled.
    EndRunsSettledBefore(PlayerData::GetActivityData());
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = PlayerData::HelpSceneId();
    story.SaveData();
    GameMgr::RecordItemNumber();
    CardMgr::Instance()->Init();
}
