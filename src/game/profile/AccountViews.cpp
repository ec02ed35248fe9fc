/*
 * Signs the player in, looks up the cloud save of that account and settles which save goes on.
 * OnLogin leads to LoginResult, which builds the account id and fetches its record; OnCloudSave
 * then uploads this phone's save if the record is empty, or opens the choice between the two. The
 * answers arrive later, when the window may be gone, so most callbacks hold a Ref and test it, and
 * the requiring flags keep a second request from starting meanwhile. The account is switched only
 * after a successful upload, or together with writing the cloud's save here.
 */
#include "game/profile/AccountViews.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/launch/AccountSignIn.h"
#include "game/launch/LaunchScene.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/player/CloudCopies.h"
#include "game/player/DBU.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/SettingAlert.h"
#include "game/resources/ResMgr.h"
#include "game/shop/MailAlert.h"
#include "game/story/HelpGameData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

// In these lists the split between OPTIONAL and REQUIRED matters to the code below: loginDesc and
// syncTip are tested before use in OnEnable, while required fields are used without a test. A
// field moved from required to optional needs such a test wherever it is used.
FIELDS(SaveAccountLoginView, OPTIONAL(tile), OPTIONAL(loginDesc), OPTIONAL(googleBtnTxt), OPTIONAL(appleBtnTxt),
       OPTIONAL(facebookBtnTxt), OPTIONAL(closeBtn), REQUIRED(fbBtn), REQUIRED(googleBtn), REQUIRED(appleBtn),
       HANDLER(OnClickLoginGoogle), HANDLER(OnClickLoginApple), HANDLER(OnClickLoginFacebook), HANDLER(OnBack));
FIELDS(SaveAccountLoginResultView, REQUIRED(tile), REQUIRED(loginDesc), REQUIRED(continueBtnTxt),
       REQUIRED(loginSuccess), REQUIRED(loginFailed), OPTIONAL(closeBtn), OPTIONAL(continueBtn), HANDLER(OnBack));
FIELDS(SaveDBChoiceView, REQUIRED(localLevelTex), REQUIRED(localCoinTex), REQUIRED(localStarTex),
       REQUIRED(localTimeTex), REQUIRED(remotLevelTex), REQUIRED(remotCoinTex), REQUIRED(remotStarTex),
       REQUIRED(remotTimeTex), OPTIONAL(closeBtn), OPTIONAL(useLocalBtn), OPTIONAL(useRemotBtn),
       HANDLER(OnClickUseLocal), HANDLER(OnClickUseRemote), HANDLER(OnClickClose));
FIELDS(SaveAccountLogoutView, REQUIRED(tile), REQUIRED(logoutDesc), OPTIONAL(syncTip), OPTIONAL(closeBtn),
       OPTIONAL(GameSyncBtn), OPTIONAL(SignOutBtn), HANDLER(OnClickGameSync), HANDLER(OnClickLogout),
       HANDLER(OnClickClose));
FIELDS(SaveSyncResultView, REQUIRED(tile), REQUIRED(loginDesc), REQUIRED(continueBtnTxt), REQUIRED(successIcon),
       REQUIRED(failedIcon), OPTIONAL(closeBtn), OPTIONAL(continueBtn), HANDLER(OnBack));

namespace {

// Text ids, which SetText hands to the label; the two outcome windows share them.
constexpr std::string_view kSuccessTitle = "2001025", kFailureTitle = "2001024", kFailureText = "2001029";
constexpr std::string_view kContinueText = "1001003";
constexpr std::string_view kSaveTimeFormat = "yyyy/MM/dd HH:mm:ss";

// Asks for no mask because the windows that open this one close with OnCloseBtn_KeepBlackBg, so
// the dimmed background is already up. The arguments are captured by value, as the setup may run
// after the caller has gone.
void OpenLoginResult(int accountType, bool success) {
    UIMgr::Instance()->ShowAlert<SaveAccountLoginResultView>(
        SaveAccountLoginResultView::kKey,
        Unowned([accountType, success](Ref<SaveAccountLoginResultView> view) { view->SetData(accountType, success); }),
        {.showBlackBgType = kNoMask});
}

void OpenSyncResult(bool success) {
    UIMgr::Instance()->ShowAlert<SaveSyncResultView>(
        SaveSyncResultView::kKey, Unowned([success](Ref<SaveSyncResultView> view) { view->SetData(success); }),
        {.showBlackBgType = kNoMask});
}

// The first binding of this phone's save earns its reward, once.
void RewardFirstBinding() {
    if (PlayerData::FirstBindAccount()) return;
    // The mark is set before the reward is paid, so a repeated call returns at the test above.
    // Both callers come here only after an upload has succeeded and the account has changed;
    // OnClickUseRemote pays in its own way, into the cloud's save.
    PlayerData::SetFirstBindAccount(true);
    GameMgr::PickBindAccountRewards();
}

// Without an id the label's text is set directly, so no lookup is made for an empty id.
void SetText(const Ref<TextLabelEx>& label, std::string_view id) {
    if (id.empty())
        label->SetTextOverId("");
    else
        label->SetTextId(std::string(id));
}

}

// ---- signing in ----

void SaveAccountLoginView::OnEnable() {
    BaseAlert::OnEnable();
    if (loginDesc) loginDesc->SetTextId("2025071", {GameMgr::kBindAccountCoins});
    // Google is the one sign-in offered here; the other two buttons are hidden whatever state the
    // prefab left them in.
    fbBtn->SetActive(false);
    appleBtn->SetActive(false);
    googleBtn->SetActive(true);
}

void SaveAccountLoginView::OnClickLoginGoogle() { OnLogin(SocialAccountType::Google); }
void SaveAccountLoginView::OnClickLoginApple() { OnLogin(SocialAccountType::Apple); }

void SaveAccountLoginView::OnLogin(SocialAccountType type) {
    if (requiring) return;
    if (DeviceU::IsNoInternet()) {
        OnCloseBtn_KeepBlackBg();
        return OpenLoginResult(int(SocialAccountType::Google), false);
    }
    // Set before the request goes out, so that a second tap returns at the top of OnLogin.
    // LoginResult clears it, then sets it again for the fetch.
    requiring = true;
    WaitingAlert::ShowLoading(false, 1);
    GameMgr::isRequringLogin = true;
    // An answer after the window has gone still ends the sign-in.
    const LoginCallback answered =
        Unowned([self = Ref<SaveAccountLoginView>(this)](SocialAccountType kind, bool ok, const std::string& userId) {
            // These two are shared state of the game and not of the window, so they are updated
            // before the window is tested. LoginResult sets them again, being callable by itself.
            GameMgr::requringLoginResultTime = Time::Now();
            GameMgr::isRequringLogin = false;
            if (self && !self->IsDestroyed()) self->LoginResult(int(kind), ok, userId);
        });
    if (type == SocialAccountType::Apple) {
        // A sign-in that throws would give no answer, leaving the overlay up and both request
        // flags set. The catch answers in its place with a failure and no user id, so that the
        // usual failure path clears them.
        try {
            AppleSign::Login(answered);
        } catch (const std::exception& error) {
            DebugEx::LogError(error);
            answered(type, false, "");
        }
    } else {
        GoogleSign::OnSignIn(answered);
    }
}

void SaveAccountLoginView::LoginResult(int accountType, bool bol, const std::string& userId) {
    GameMgr::requringLoginResultTime = Time::Now();
    GameMgr::isRequringLogin = false;
    requiring = false;
    if (IsDestroyed()) return;
    DebugEx::LogErrorFormat("LoginResult:{0} userId:{1}", bol, userId);
    // The kind is part of the id, so that equal user ids from two sign-in services name different
    // documents. With kind 1 and user id abc the result is Account_1_abc.
    const std::string accountId = Format("Account_{0}_{1}", accountType, userId);
    // The account id names a cloud document, so the sign-in's id must not reach into another.
    if (!bol || !PlayerServer::IsValidAccountId(accountId)) return OnLoginFailed(accountType);
    requiring = true;
    // This callback captures the window as a bare pointer and hands the window over with it,
    // unlike the Unowned callbacks here, which hold a Ref and test it themselves. Keep the two
    // together when changing it.
    const auto loaded = [this, accountType, accountId](bool success, const ValueMap& record) {
        OnCloudSave(accountType, accountId, success, record);
    };
    FirebaseMgr::LoadFromServer(accountId, {this, loaded});
}

void SaveAccountLoginView::OnCloudSave(int accountType, const std::string& accountId, bool success,
                                       const ValueMap& record) {
    // Cleared for every outcome, also before a scene download, which is why Escape can close the
    // window while the scene is still being fetched.
    requiring = false;
    if (!success) return OnLoginFailed(accountType);
    // A fetch that succeeded with an empty record means the account has no save yet, so there is
    // nothing to choose between and this phone's save is uploaded at once. A failed fetch must not
    // come this far: it would overwrite a cloud save that merely could not be read.
    if (record.empty()) return BindToNewAccount(accountType, accountId);

    // The story is read only to learn which scene the cloud save needs. A missing or unreadable
    // story does not stop the binding: it is logged if unreadable, and the choice opens without a
    // download.
    std::optional<HelpGameData> story;
    if (const Value* text = record.Find("kHelpGameData"); text && text->IsText()) {
        story = Json::Read<HelpGameData>(text->AsText());
        if (!story) DebugEx::LogErrorFormat("kHelpGameData parse error: {0}", text->AsText());
    }
    const int scene = story ? story->mCurrentHelpSceneId : 0;
    if (!story || GameMgr::IsSceneDownloaded(scene)) return ShowSaveDBChoiceView(accountType, accountId, record);
    // The cloud save is in a room that this phone has not fetched yet. The player may leave meanwhile; then the
    // binding stops and the overlay goes with the window.
    const auto downloaded = [self = Ref<SaveAccountLoginView>(this), accountType, accountId, record, scene](bool ok) {
        if (!self || self->IsDestroyed() || self->IsClosed()) return WaitingAlert::HideLoading();
        self->OnSceneDownloaded(accountType, accountId, record, scene, ok);
    };
    ResMgr::Instance()->DownloadHelpScene(scene, Unowned(downloaded), false, false);
}

void SaveAccountLoginView::OnSceneDownloaded(int accountType, const std::string& accountId, const ValueMap& record,
                                             int scene, bool ok) {
    // On failure the sign-in window stays open with requiring false, so the player can start
    // again. No account or save has been touched by then.
    if (ok) {
        DebugEx::LogErrorFormat("下载场景成功{0} {1}", scene, ok);
        return ShowSaveDBChoiceView(accountType, accountId, record);
    }
    // The delay outlives this window, so that leaving now cannot keep the overlay up.
    Delay(0.05f, Unowned([scene] {
              WaitingAlert::HideLoading();
              DebugEx::LogErrorFormat("下载场景失败{0} {1}", scene, false);
              UIMgr::Instance()->ShowAlert<DisconnectAlert>(
                  DisconnectAlert::kKey, Unowned([](Ref<DisconnectAlert> alert) { alert->SetData(); }),
                  {.showBlackBgType = kOwnMask});
          }));
}

void SaveAccountLoginView::BindToNewAccount(int accountType, const std::string& accountId) {
    requiring = true;
    // The account changes only once the save is uploaded under it, whether or not this window is still there.
    const auto uploaded = [self = Ref<SaveAccountLoginView>(this), accountType, accountId](bool ok) {
        // The Ref may still hold a window that is already destroyed; clearing its flag needs no
        // more than the object, while the outcome below needs a live window.
        if (self) self->requiring = false;
        if (ok) {
            PlayerData::ChangeAccountId(SocialAccountType(accountType), accountId);
            RewardFirstBinding();
        }
        if (!self || self->IsDestroyed()) return;
        ok ? self->OnLoginSuccess(accountType) : self->OnLoginFailed(accountType);
    };
    // The upload names the new account explicitly because the game still runs under the old one.
    // If it fails, the old account and the phone's save stay as they were.
    PlayerServer::ForceUse_LocalReplaceServer(accountId, SocialAccountType(accountType), Unowned(uploaded));
}

void SaveAccountLoginView::ShowSaveDBChoiceView(int accountType, const std::string& socialAccountId,
                                                const ValueMap& record) {
    // The overlay from OnLogin ends here, since the next window waits for the player. The record
    // is copied into the setup callback, so it does not depend on this window, which is closing.
    WaitingAlert::HideLoading();
    OnCloseBtn_KeepBlackBg();
    UIMgr::Instance()->ShowAlert<SaveDBChoiceView>(
        SaveDBChoiceView::kKey, Unowned([accountType, socialAccountId, record](Ref<SaveDBChoiceView> view) {
            view->SetData(accountType, socialAccountId, record);
        }),
        {.showBlackBgType = kNoMask});
}

void SaveAccountLoginView::OnLoginSuccess(int accountType) {
    WaitingAlert::HideLoading();
    GameMgr::isServerGeted = true;
    OnCloseBtn_KeepBlackBg();
    OpenLoginResult(accountType, true);
}

void SaveAccountLoginView::OnLoginFailed(int accountType) {
    WaitingAlert::HideLoading();
    OpenLoginResult(accountType, false);
    OnCloseBtn_KeepBlackBg();
}

void SaveAccountLoginView::OnBack() {
    OnCloseBtn_KeepBlackBg();
    SettingAlert::Reopen();
}

// Escape does nothing while an answer is awaited. OnBack has no such test, so the window can go
// before an answer comes, and the callbacks have to allow for that.
void SaveAccountLoginView::OnEscape() {
    if (!requiring) OnBack();
}

// ---- the outcome ----

void SaveAccountLoginResultView::SetData(int accountType, bool success) {
    SetText(continueBtnTxt, kContinueText);
    loginSuccess->SetActive(success);
    loginFailed->SetActive(!success);
    // The local kind has no sign-in service to name, so the title also serves as the description.
    // For the other kinds a failure reads the same, and only a success names the service.
    if (accountType == int(SocialAccountType::Local)) {
        SetText(tile, success ? kSuccessTitle : kFailureTitle);
        return SetText(loginDesc, success ? kSuccessTitle : kFailureTitle);
    }
    if (!success) {
        SetText(tile, kFailureTitle);
        return SetText(loginDesc, kFailureText);
    }
    SetText(tile, kSuccessTitle);
    switch (SocialAccountType(accountType)) {
    case SocialAccountType::Google: return SetText(loginDesc, "2001028");
    case SocialAccountType::Apple: return SetText(loginDesc, "2001039");
    case SocialAccountType::Facebook: return SetText(loginDesc, "2001027");
    default: return SetText(loginDesc, "");
    }
}

void SaveAccountLoginResultView::OnBack() {
    OnCloseBtn_KeepBlackBg();
    SettingAlert::Reopen();
}

// ---- choosing a save ----

std::string SaveDBChoiceView::GetData(const ValueMap& values, std::string_view key) {
    // A missing key gives an empty text, and a number is turned into text, so the callers can
    // treat every value alike: a stored 1200 becomes "1200", which CountText parses again.
    const Value* value = values.Find(key);
    if (!value) return "";
    return value->IsText() ? value->AsText() : ToText(*value);
}

// A saved count as the player reads it; a value that is not a number as it stands.
std::string SaveDBChoiceView::CountText(const std::string& saved) {
    const std::optional<int64_t> count = Strings::ParseInt64(saved);
    return count ? NumberU::GetHumenReadStr(*count) : saved;
}

std::string SaveDBChoiceView::SaveTimeText(std::string_view millis) {
    const std::optional<int64_t> stamp = Strings::ParseInt64(millis);
    if (!stamp) {
        DebugEx::LogErrorFormat("{0} to long error", millis);
        return "";
    }
    // A number outside the calendar (the years 1 to 9999), a day inside it for the time zone, is no time either.
    constexpr int64_t kLastTicks = 3'155'378'975'999'999'999;
    // Both limits are milliseconds counted from the epoch, and 86,400,000 of them make a day. A
    // stamp one hour before the end of the year 9999 would pass the calendar's end once a time
    // zone ahead of UTC adds its hours; the day's margin refuses it first.
    constexpr int64_t kFirst = -DateTime::kEpochTicks / DateTime::kTicksPerMillisecond + 86'400'000;
    constexpr int64_t kLast = (kLastTicks - DateTime::kEpochTicks) / DateTime::kTicksPerMillisecond - 86'400'000;
    if (*stamp < kFirst || *stamp > kLast) {
        DebugEx::LogErrorFormat("to long error {0}", Format("{0} is outside the calendar", *stamp));
        return "";
    }
    return TimeU::getDateTime(*stamp).ToString(kSaveTimeFormat);
}

void SaveDBChoiceView::SetData(int type, const std::string& id, const ValueMap& record) {
    accountType = type;
    socialAccountId = id;
    // The record is kept as it came, because SetSaveInfos does its own checking when the cloud's
    // save is chosen. The typed copy serves only the display, where a number that the record lacks
    // shows as 0 instead of a blank.
    infos = record;
    const ValueMap cloud = PlayerServer::TypedSaves(record);
    localLevelTex->SetTextStr(NumberU::GetPlainStr(PlayerData::MaxUnlockLevelId()));
    localCoinTex->SetTextStr(NumberU::GetHumenReadStr(PlayerData::GoldCoin()));
    localStarTex->SetTextStr(NumberU::GetHumenReadStr(PlayerData::StarCount()));
    const std::string localStamp = DBU::GetString(DBU::kStampKey);
    // A local save without a readable stamp shows a blank. The test comes first because
    // SaveTimeText would log it as an error.
    localTimeTex->SetTextStr(Strings::ParseInt64(localStamp) ? SaveTimeText(localStamp) : "");
    remotLevelTex->SetTextStr(GetData(cloud, "kCurrentLevelId"));
    remotCoinTex->SetTextStr(CountText(GetData(cloud, "kGoldCoin")));
    remotStarTex->SetTextStr(CountText(GetData(cloud, "kStarCount")));
    remotTimeTex->SetTextStr(SaveTimeText(GetData(cloud, DBU::kStampKey)));
}

void SaveDBChoiceView::OfferAtLaunch(int type, const std::string& id, const ValueMap& record, Callback<bool> chosen) {
    SetData(type, id, record);
    // From here until it is answered, a set launchChoice turns all three buttons into plain
    // answers: nothing is uploaded, replaced or bound by this window.
    launchChoice = std::move(chosen);
}

bool SaveDBChoiceView::AnswersTheLaunch(bool takesCloud) {
    if (!launchChoice) return false;
    OnCloseBtn();
    // The exchange empties launchChoice before calling it, so that OnDestroy afterwards finds
    // nothing left to answer and the launch does not get a second, contrary answer.
    std::exchange(launchChoice, {})(takesCloud);
    return true;
}

void SaveDBChoiceView::OnDestroy() {
    if (launchChoice) std::exchange(launchChoice, {})(false);
    BaseAlert::OnDestroy();
}

void SaveDBChoiceView::OnClickUseLocal() {
    // The order of the test counts: while a request runs, AnswersTheLaunch is not reached. At the
    // launch it ends the window and returns true, so the upload below belongs to binding alone.
    if (requiring || AnswersTheLaunch(false)) return;
    if (DeviceU::IsNoInternet()) {
        OnCloseBtn_KeepBlackBg();
        return OpenLoginResult(accountType, false);
    }
    WaitingAlert::ShowLoading(false, 1);
    requiring = true;
    // This phone's save becomes the account's; the cloud's is overwritten.
    const auto uploaded = [self = Ref<SaveDBChoiceView>(this), type = accountType, id = socialAccountId](bool ok) {
        if (ok) {
            PlayerData::ChangeAccountId(SocialAccountType(type), id);
            RewardFirstBinding();
            GameMgr::isServerGeted = true;
        }
        if (self && !self->IsDestroyed()) self->OnLocalUploaded(ok);
    };
    PlayerServer::ForceUse_LocalReplaceServer(socialAccountId, SocialAccountType(accountType), Unowned(uploaded));
}

void SaveDBChoiceView::OnLocalUploaded(bool success) {
    requiring = false;
    WaitingAlert::HideLoading();
    OnCloseBtn_KeepBlackBg();
    OpenLoginResult(accountType, success);
}

void SaveDBChoiceView::OnClickUseRemote() {
    if (requiring || AnswersTheLaunch(true)) return;
    // No connection is asked for on this path, since the cloud's record came with the window and
    // is held in infos.
    showBlackBgType = kOwnMask;
    WaitingAlert::ShowLoading(false, 1);
    PlayerServer::SetSaveInfos(infos);
    // Nothing on this path sets this back to false, so no further tap or close can start something
    // else while the save is being replaced.
    requiring = true;
    GameMgr::isServerGeted = true;
    // Has to follow SetSaveInfos, which would otherwise put the cloud's value, or a cleared one,
    // over it.
    PlayerServer::SetData("IsNeedForceUpdate", false);
    // The reward goes with the save it was paid into: a cloud save that had it keeps its coins and earns no more on
    // another phone, or on this one installed again; one that never had it is paid once, unless this phone had been
    // paid for a binding of its own. It is paid into the cloud's save before that is written here, so that the write
    // stores the coins and the mark together: paid after it, a kill in between lost them, with the phone bound and
    // no binding left to pay them.
    // The cloud's save as it stands, the copy both phones now share: the coins paid here are earned beyond it.
    ValueMap taken = PlayerServer::CopySaves();
    const bool takenWasPaid = PlayerServer::GetData("kFirstBindAccount").AsBool();
    // PlayerServer already holds the cloud's values here while PlayerData still holds the phone's,
    // so this compares the two saves; after the replacement both would give the same answer. If
    // neither was paid, the coins and the mark are added. If only the phone was paid, the cloud's
    // save gets the mark without coins. If the cloud's was paid, nothing changes.
    const bool pays = !takenWasPaid && !PlayerData::FirstBindAccount();
    if (!takenWasPaid) PlayerServer::SetData("kFirstBindAccount", true);
    if (pays) {
        const int64_t coins = PlayerServer::GetData("kGoldCoin").AsInteger() + GameMgr::kBindAccountCoins;
        // The sum is made in 64 bits and then capped at the largest 32-bit number. With a reward
        // of 100, a saved 2,147,483,600 would come to 2,147,483,700 and is stored as
        // 2,147,483,647.
        PlayerServer::SetData("kGoldCoin", std::min<int64_t>(coins, INT32_MAX));
    }
    // Runs after the mirror has been written and the player's data loaded again, so PlayerData
    // here is the taken save. It captures what it needs by value and does not touch the window.
    const auto replaced = [type = accountType, id = socialAccountId, pays, taken = std::move(taken)] {
        PlayerData::SetAccountId(id);
        PlayerData::SetAccountType(int(type));
        FirebaseMgr::SetUserId(true);
        CloudCopies::NoteMet(id, taken);
        // The coins are in the loaded save already, hence a different call from the one in
        // RewardFirstBinding.
        if (pays) GameMgr::PickBindAccountRewardsPaidIntoTheSave();
        HelpGameData& story = PlayerData::GetHelpGameData();
        story.ResetData_OnLaunch();
        // The scene comes from the save just loaded and is set between the reset and SaveData, so
        // that the stored story names the scene of the taken save.
        story.mCurrentHelpSceneId = PlayerData::HelpSceneId();
        story.SaveData();
        CardMgr::Instance()->Init();
        GameMgr::RecordItemNumber();
        PrefsU::SetInt("GameStartBtnClick", 1);
        PrefsU::SetInt("GetStarBtnClick", 1);
        // The restart comes last, after the account, the story and the settings are in place, and
        // its routine runs on the launch scene and not on this window.
        if (const Ref<LaunchScene> launch = LaunchScene::Instance()) launch->StartRoutine(launch->RestartGame());
    };
    // The phone goes over to the account in the frame that writes its save here: a kill after it must not leave the
    // account's save played, and sent to the cloud, under the account it replaced.
    PlayerServer::SetSocialAccountId(socialAccountId);
    PlayerServer::SetSocialAccountType(SocialAccountType(accountType));
    MailAlert::DropCollectedFromTakenCopy();
    DataMgr::ForceUse_ServerReplaceLocal(Unowned(replaced));
}

void SaveDBChoiceView::OnClickClose() {
    // Closing counts as keeping the phone's save when the launch asked. Otherwise it leaves the
    // account unbound and both saves as they are.
    if (requiring || AnswersTheLaunch(false)) return;
    OnCloseBtn_KeepBlackBg();
    SettingAlert::Reopen();
}

// ---- the bound account ----

void SaveAccountLogoutView::OnEnable() {
    BaseAlert::OnEnable();
    // Any other kind keeps the texts that the labels already have.
    switch (PlayerServer::GetSocialAccountType()) {
    case SocialAccountType::Google: SetText(tile, "1001033"), SetText(logoutDesc, "2001031"); break;
    case SocialAccountType::Apple: SetText(tile, "1001042"), SetText(logoutDesc, "2001040"); break;
    case SocialAccountType::Facebook: SetText(tile, "1001034"), SetText(logoutDesc, "2001032"); break;
    default: break;
    }
    if (syncTip) syncTip->node->SetActive(false);
}

void SaveAccountLogoutView::OnClickGameSync() {
    const SocialAccountType type = PlayerServer::GetSocialAccountType();
    // Only a Google or Apple account is synced from here; for the local and Facebook kinds the
    // button does nothing.
    if (isRequiring || type == SocialAccountType::Local || type == SocialAccountType::Facebook) return;
    if (DeviceU::IsNoInternet()) {
        OnCloseBtn_KeepBlackBg();
        return OpenSyncResult(false);
    }
    isRequiring = true;
    WaitingAlert::ShowLoading(false, 1);
    // This overload takes no account, so the upload goes to the one already bound. The overlay has
    // to come down in either case: SyncResult does it while the window lives, and the callback
    // itself once it is gone.
    PlayerServer::ForceUse_LocalReplaceServer(Unowned([self = Ref<SaveAccountLogoutView>(this)](bool ok) {
        if (self && !self->IsDestroyed()) return self->SyncResult(ok);
        WaitingAlert::HideLoading();
    }));
}

void SaveAccountLogoutView::SyncResult(bool success) {
    isRequiring = false;
    WaitingAlert::HideLoading();
    OnCloseBtn_KeepBlackBg();
    OpenSyncResult(success);
}

void SaveAccountLogoutView::OnClickLogout() {
    // This only opens the sign-out window and gives way to it; the account is still bound when
    // this method returns.
    UIMgr::Instance()->ShowAlert(SignOutView::kKey, {.showBlackBgType = kNoMask});
    OnCloseBtn_KeepBlackBg();
}

void SaveAccountLogoutView::OnClickClose() {
    SettingAlert::Reopen();
    OnCloseBtn_KeepBlackBg();
}

// Waits for the upload's answer, like the sign-in window; the flag is cleared by SyncResult,
// whether the upload succeeded or failed.
void SaveAccountLogoutView::OnEscape() {
    if (!isRequiring) OnClickClose();
}

void SaveSyncResultView::SetData(bool success) {
    SetText(continueBtnTxt, kContinueText);
    successIcon->SetActive(success);
    failedIcon->SetActive(!success);
    SetText(tile, success ? kSuccessTitle : kFailureTitle);
    SetText(loginDesc, success ? "2001036" : kFailureText);
}

void SaveSyncResultView::OnBack() {
    OnCloseBtn_KeepBlackBg();
    // Leads back to the bound account's window, from which the sync was started, and not straight
    // to the settings as the sign-in's outcome does.
    UIMgr::Instance()->ShowAlert(SaveAccountLogoutView::kKey, {.showBlackBgType = kNoMask});
}
