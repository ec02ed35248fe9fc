/*
 * Runs the settings window and the language, about and account-deletion windows reached from it.
 * When the settings are enabled they read the switches from AudioMgr and the account from
 * PlayerData; a tap on a switch then flips AudioMgr's state and swaps the picture. The windows
 * hand one dimming mask along: the one that closes leaves it, the next opens without a mask of its
 * own, and Reopen lets the settings adopt it again. The deletion window replaces itself with a new
 * copy for the next step, and the last step asks the server before it touches the local data.
 */
#include "game/profile/SettingAlert.h"

#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Toggle.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/AccountViews.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/SupportLinks.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/TeamHelper.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/LayoutGrid.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"

// Parts marked optional may be missing from the prefab, so the code below tests them for null
// before use; the four toggles and their pictures are required and are used untested.
FIELDS(SettingAlert, OPTIONAL(txtUserID), REQUIRED(txtTitle), OPTIONAL(txtLanguage), OPTIONAL(txtSupport),
       OPTIONAL(txtAbort), REQUIRED(btnSound), REQUIRED(btnMusic), REQUIRED(btnTip), REQUIRED(btnVibrate),
       REQUIRED(imgSound), REQUIRED(imgMusic), REQUIRED(imgTip), REQUIRED(imgVibrate), OPTIONAL(btnClose),
       OPTIONAL(btnSave), OPTIONAL(btnGoogle), OPTIONAL(btnFaceBook), OPTIONAL(btnApple), OPTIONAL(btnHead),
       OPTIONAL(btnName), OPTIONAL(btnLanguage), OPTIONAL(btnSupport), OPTIONAL(btnAbout),
       OPTIONAL(_loginAccountRewardObj), HANDLER(OnClickClose), HANDLER(OnSaveData), HANDLER(OnGoogleBtn),
       HANDLER(OnFaceBookBtn), HANDLER(OnAppleBtn), HANDLER(OnEditHeadBtn), HANDLER(OnEditNameBtn),
       HANDLER(OnLanguageClick), HANDLER(OnSupportClick), HANDLER(OnAboutClick), HANDLER(OnGoodClick),
       HANDLER(OnOenGMView));
FIELDS(LanguageAlert, OPTIONAL(tile), OPTIONAL(languageBtns), OPTIONAL(layoutGrid), REQUIRED(languages));
FIELDS(DeleteAccountAlert, REQUIRED(title), REQUIRED(desc), REQUIRED(desc2), REQUIRED(smallRedbtnTxt),
       REQUIRED(accountIcon), REQUIRED(closeBtn), REQUIRED(smallRedBtn), REQUIRED(smallGreenBtn), REQUIRED(bigRedBtn),
       HANDLER(OnNextStep), HANDLER(OnKeep), HANDLER(OnDeleteAccount));
FIELDS(AboutAlert, REQUIRED(version), REQUIRED(termsBtn), REQUIRED(privacyBtn), REQUIRED(deleteAccountBtn),
       HANDLER(OnTerms), HANDLER(OnPrivacy), HANDLER(OnDeleteAccount));

namespace {

constexpr std::string_view kAtlas = "Setting";
// Used both to preload and to register for unloading. A picture named in the functions below or
// passed to ShowSwitch belongs in this list too, or it is not loaded ahead.
constexpr std::array<std::string_view, 8> kSwitchSprites = {"SoundClose", "SoundOpen", "MusicClose",  "MusicOpen",
                                                            "TipsOpen",   "TipsClose", "VibrateOpen", "VibrateClose"};
// Seconds between the tap that turns the sound off and the moment it goes off, which leaves the
// click time to be heard.
constexpr float kSoundOffDelay = 0.2f;

// These four give the picture of the state in force and serve OnEnable. The handlers choose their
// pictures themselves, because they show the state to come.
std::string_view SoundSprite() { return AudioMgr::IsSoundEnabled() ? "SoundOpen" : "SoundClose"; }
std::string_view MusicSprite() { return AudioMgr::IsMusicEnabled() ? "MusicOpen" : "MusicClose"; }
std::string_view TipSprite() { return AudioMgr::IsTipEnabled() ? "TipsOpen" : "TipsClose"; }
std::string_view VibrateSprite() { return AudioMgr::IsVibrateEnabled() ? "VibrateOpen" : "VibrateClose"; }

void CloseToast() {
    if (UIMgr::Instance()->GetAlert(TipView::kKey)) UIMgr::Instance()->CloseAlert(TipView::kKey);
}

// Does nothing when no asset lies at the key's path under Assets/Res, and the caller is not told.
// For kAboutKey the path tested is "Assets/Res/" followed by the key itself.
void OpenIfMade(std::string_view key, AlertOptions options = {}) {
    if (ResU::Exists(Format("Assets/Res/{0}", key))) UIMgr::Instance()->ShowAlert(key, std::move(options));
}

// What the OS says of itself, up to the first bracket.
std::string_view OsShort(std::string_view os) { return os.substr(0, os.find('(')); }

}

// ---- SettingAlert ----

void SettingAlert::PreLoad(ResQueue*) {
    // The queue argument is ignored: the eight pictures are asked for one by one from the atlas.
    for (const std::string_view sprite : kSwitchSprites) ResU::PreLoadSpriteFromAtlas(kAtlas, sprite);
}

// The window that closed kept its dimming for these, so they take it over and remove it as they close.
void SettingAlert::Reopen() {
    // Asked for before the window is shown, because OnEnable sets four of these pictures at once.
    PreLoad();
    UIMgr::Instance()->ShowAlert(kKey, {.openAnimation = 1, .showBlackBgType = kAdoptedMask});
}

void SettingAlert::OnStart() {
    BaseAlert::OnStart();
    EventMgr::RuvEvent("UI_funnel", "Star", "Setting_UI_Open");
}

void SettingAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (const Ref<Node> debugData = node->FindDescendant("DebugData")) debugData->SetActive(DebugMgr::IsDevMode());
    // Registers all eight pictures, as PreLoad asked for both states of each switch although only
    // one of the two is shown at a time.
    for (const std::string_view sprite : kSwitchSprites)
        AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath(kAtlas, sprite));
    // The sound and music switches are on while the sound or the music is off.
    btnSound->SetIsOnWithoutNotify(!AudioMgr::IsSoundEnabled());
    btnMusic->SetIsOnWithoutNotify(!AudioMgr::IsMusicEnabled());
    // Tips and vibration are not inverted: on means enabled. All four toggles are set without
    // notifying, because a handler ignores the value it gets and flips the setting, so a
    // notification here would change what the player chose.
    btnTip->SetIsOnWithoutNotify(AudioMgr::IsTipEnabled());
    btnVibrate->SetIsOnWithoutNotify(AudioMgr::IsVibrateEnabled());
    ShowSwitch(imgSound, SoundSprite());
    ShowSwitch(imgMusic, MusicSprite());
    ShowSwitch(imgTip, TipSprite());
    ShowSwitch(imgVibrate, VibrateSprite());
    // With the flag off nothing here touches the button or the row's spacing, and both stay as the
    // prefab has them.
    if (QVConst::EnableVibrate) {
        btnVibrate->node->SetActive(true);
        if (const auto row = btnVibrate->node->Parent()) {
            if (const auto layout = row->GetComponent<RowLayout>()) layout->SetSpacing(30);
        }
    }
    // The exchange returns the old value, so the first enable attaches the handlers and later ones
    // skip this. Attached twice, a handler would run twice for one tap, and music that was on
    // would go off and straight on again.
    if (!std::exchange(switchesAttached, true)) {
        btnSound->OnValueChanged({this, &SettingAlert::OnSoundChanged});
        btnMusic->OnValueChanged({this, &SettingAlert::OnMusicChanged});
        btnTip->OnValueChanged({this, &SettingAlert::OnTipChanged});
        btnVibrate->OnValueChanged({this, &SettingAlert::OnVibrateChanged});
    }
    // The player's own avatar on the head button.
    if (btnHead)
        if (const Ref<UserAvatar> avatar = btnHead->GetComponentInChildren<UserAvatar>())
            avatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::BadgeId(),
                         PlayerData::GetLadderData().LadderLastRegionId);
    UpdateAccountStatus();
    // Sets the texts for the language in force; the observer added next takes over for changes
    // made while the window is open.
    OnLanguageChange();
    ObserverMgr::addObserver(LanguageMgr::kLanguageChange, {this, &SettingAlert::OnLanguageChange});
    CloseToast();
    if (_loginAccountRewardObj) _loginAccountRewardObj->SetActive(!PlayerData::FirstBindAccount());
}

void SettingAlert::OnDisable() {
    // Must name the same receiver and method as in OnEnable, so that a disabled window is no
    // longer called on a language change.
    ObserverMgr::RemoveObserver(LanguageMgr::kLanguageChange, {this, &SettingAlert::OnLanguageChange});
    CloseToast();
    BaseAlert::OnDisable();
}

void SettingAlert::OnLanguageChange() {
    for (const Ref<TextLabelEx>& label : {txtTitle, txtLanguage, txtSupport, txtAbort, txtUserID})
        if (label) label->RefreshStyle();
    // Written after the styles are refreshed, as this text is put together here and has no text id
    // of its own.
    if (txtUserID) txtUserID->SetTextStr("ID:" + PlayerData::ShowPlayerId());
}

// The load returns the path it used, which is registered so that the picture is released along
// with the window's other resources.
void SettingAlert::ShowSwitch(Ref<Image> image, std::string_view sprite) {
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(image, kAtlas, sprite));
}

// Decides by AudioMgr's state, not by the toggle's value. The toggle is only read for the picture:
// with the sound on, a tap sets the toggle on, "SoundClose" is shown at once, and the sound itself
// goes off 0.2 seconds later.
void SettingAlert::OnSoundChanged(bool) {
    if (!AudioMgr::IsSoundEnabled()) {
        // Switched on first, so that the click two lines below can be heard.
        AudioMgr::ToggleSound(true);
        AudioMgrU::PlaySettingVibrate();
        AudioMgrU::PlayToggleClickSound();
    } else {
        // The click is heard before the sound goes.
        AudioMgrU::PlayToggleClickSound();
        AudioMgrU::PlaySettingVibrate();
        AudioMgr::ToggleSound(true, kSoundOffDelay);
    }
    // Turning it off waits a moment, so show the state it goes to.
    ShowSwitch(imgSound, btnSound->IsOn() ? "SoundClose" : "SoundOpen");
}

void SettingAlert::OnMusicChanged(bool) {
    AudioMgrU::PlayToggleClickSound();
    AudioMgrU::PlaySettingVibrate();
    // Chosen before the toggle and therefore from the old state: music that is on gets
    // "MusicClose". Moving ToggleMusic above this line would show the wrong picture unless the
    // names were swapped.
    ShowSwitch(imgMusic, AudioMgr::IsMusicEnabled() ? "MusicClose" : "MusicOpen");
    AudioMgr::ToggleMusic(true);
}

void SettingAlert::OnTipChanged(bool) {
    AudioMgrU::PlayToggleClickSound();
    AudioMgrU::PlaySettingVibrate();
    // Read before ToggleTip for the same reason as with the music: enabled tips get the picture
    // for closed ones.
    ShowSwitch(imgTip, AudioMgr::IsTipEnabled() ? "TipsClose" : "TipsOpen");
    AudioMgr::ToggleTip(true);
}

void SettingAlert::OnVibrateChanged(bool) {
    AudioMgrU::PlayToggleClickSound();
    ShowSwitch(imgVibrate, AudioMgr::IsVibrateEnabled() ? "VibrateClose" : "VibrateOpen");
    AudioMgr::ToggleVibrate(true);
    // Comes after the toggle, unlike for music and tips, so that it is played under the new
    // setting and turning vibration on can be felt at once.
    AudioMgrU::PlaySettingVibrate();
}

// Shows at most one of the three account buttons. A local or Facebook account gets the save
// button, Google and Apple get their own, and a type without a case hides all three and is logged.
void SettingAlert::UpdateAccountStatus() {
    const int type = PlayerData::AccountType();
    // The buttons are optional in the prefab, so a missing one is passed over.
    const auto show = [](const Ref<Node>& button, bool visible) {
        if (button) button->SetActive(visible);
    };
    switch (type) {
    case int(SocialAccountType::Local):
    case int(SocialAccountType::Facebook): show(btnSave, true), show(btnGoogle, false), show(btnApple, false); break;
    case int(SocialAccountType::Google): show(btnGoogle, true), show(btnSave, false), show(btnApple, false); break;
    case int(SocialAccountType::Apple): show(btnApple, true), show(btnSave, false), show(btnGoogle, false); break;
    default:
        show(btnSave, false), show(btnGoogle, false), show(btnApple, false);
        DebugEx::LogError(Format("未实现的账户类型：{0}", type));
        break;
    }
    show(btnFaceBook, false);
    if (txtUserID) txtUserID->node->SetActive(true);
}

// The time limit covers the upload alone; the login window opens on every tap with a suitable
// account.
void SettingAlert::OnSaveData() {
    // With an upload at 10000, a tap at 14999 gives 4999, which is not above the limit, and
    // uploads nothing; a tap at 15000 does. The time is static, so closing and reopening the
    // window does not reset it, and its start at 0 lets the first tap through.
    if (TimeU::Now() - SaveDataUpdateTime > kSaveInterval) {
        SaveDataUpdateTime = TimeU::Now();
        TeamHelper::UpdateUserData(true, false);
    }
    // The buttons were drawn from PlayerData while this asks PlayerServer. If the account no
    // longer fits the save button, the tap only redraws the buttons.
    const SocialAccountType account = PlayerServer::GetSocialAccountType();
    if (account != SocialAccountType::Local && account != SocialAccountType::Facebook) return UpdateAccountStatus();
    // Closes first and leaves the mask; both windows that can follow open without one and stand on
    // it.
    OnCloseBtn_KeepBlackBg();
    if (!DeviceU::IsNoInternet()) return UIMgr::Instance()->ShowAlert(kLoginKey, {.showBlackBgType = kNoMask});
    // Offline: the outcome of a binding that could not start.
    UIMgr::Instance()->ShowAlert<SaveAccountLoginResultView>(
        kLoginResultKey,
        Unowned([](Ref<SaveAccountLoginResultView> view) { view->SetData(int(SocialAccountType::Local), false); }),
        {.showBlackBgType = kNoMask});
}

// Acts only if the account is still of the button's kind. A tap on Google's button with an Apple
// account redraws the buttons and opens nothing.
void SettingAlert::OnAccountButton(int kind) {
    if (int(PlayerServer::GetSocialAccountType()) != kind) return UpdateAccountStatus();
    UIMgr::Instance()->ShowAlert(kLogoutKey, {.showBlackBgType = kNoMask});
    OnCloseBtn_KeepBlackBg();
}

void SettingAlert::OnGoogleBtn() { OnAccountButton(int(SocialAccountType::Google)); }
void SettingAlert::OnFaceBookBtn() { OnAccountButton(int(SocialAccountType::Facebook)); }
void SettingAlert::OnAppleBtn() { OnAccountButton(int(SocialAccountType::Apple)); }

void SettingAlert::OnEditNameBtn() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    // A player without a name is sent to the name window; one who has a name changes it in the
    // profile.
    if (PlayerData::NameStr().empty()) {
        OpenIfMade(kNameSettingKey);
        OnCloseBtn_KeepBlackBg();
        return;
    }
    PlayerProfileAlert::Show(1, 1);
    OnCloseBtn();
}

void SettingAlert::OnEditHeadBtn() {
    PlayerProfileAlert::Show(1, 1);
    OnCloseBtn();
}

// The language window stands on the mask left here, and its OnCloseBtn brings the settings back
// through Reopen.
void SettingAlert::OnLanguageClick() {
    OpenIfMade(kLanguageKey, {.openAnimation = 1, .showBlackBgType = kNoMask});
    OnCloseBtn_KeepBlackBg();
}

void SettingAlert::OnAboutClick() {
    OpenIfMade(kAboutKey, {.openAnimation = 1, .showBlackBgType = kNoMask});
    OnCloseBtn_KeepBlackBg();
}

// The settings are not closed here; the score window goes on the Alert2 layer while they stay
// open.
void SettingAlert::OnGoodClick() { OpenIfMade("Prefabs/UI/GameScoreAlert", {.uiOrder = UIOrder::Alert2}); }

void SettingAlert::OnOenGMView() {
    if (DebugMgr::IsDevMode())
        // Beneath the settings and without a mask of its own: a mask of its own would be the top one when the settings
        // close, which take the top one with them and leave theirs over this window.
        OpenIfMade("Prefabs/UI/MainScene/Debug/MainDebugDataAlert",
                   {.uiOrder = UIOrder::SceneUI, .showBlackBgType = kNoMask});
}

// Reached by the close button and by OnEscape. The notice tells the main scene that the settings
// are done; the handlers that lead on to another window do not send it themselves.
void SettingAlert::OnClickClose() {
    OnCloseBtn_RemoveBlackBg();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

std::string SettingAlert::SupportMailUrl(std::string_view version, int level, std::string_view device,
                                         std::string_view os, std::string_view accountId) {
    // The six line breaks leave room for the player's own words above the technical details.
    std::string body = "\n\n\n\n\n\n" + LanguageMgr::GetTextWithoutLocation("2014001") + "\n";
    body += Format("APP Version: {0}\nLevel: {1}\n", version, level);
    body += Format("Device: {0}\n", device);
    // "Android 9 (API 28)" is sent as "Android 9 ", with the space before the bracket kept. Text
    // without a bracket is sent whole, because substr then takes everything up to the end.
    body += Format("OS Version: {0}\n", OsShort(os));
    if (!accountId.empty()) body += Format("User ID: {0}", accountId);
    // Every value is escaped, so nothing in it can add a header or change the address.
    std::string escaped = Os::EscapeUrl(body);
    // A plus sign in a mailto address stands for itself and not for a space, so it is written as
    // %20. In "a+b" the sign at 1 is replaced, giving "a%20b", and the search resumes at 4, behind
    // the three characters put in.
    for (size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    // The subject skips the plus replacement, which holds as long as kMailSubject is a single
    // word; one with spaces would need the same step as the body.
    return Format("mailto:{0}?subject={1}&body={2}", Services::Get().settings.supportMail,
                  Os::EscapeUrl(SupportLinks::kMailSubject), escaped);
}

void SettingAlert::OpenEmail() {
    // If this gives an empty text, the mail has no line for the user ID.
    const Value accountId = PlayerServer::GetData("kAccountId");
    if (Os::OpenUrl(SupportMailUrl(Os::AppVersion(), PlayerData::MaxUnlockLevelId(), Os::Device().model,
                                   Os::Device().operatingSystem, accountId.AsText())))
        return;
    // Without a mail app the player still learns where to write.
    UIMgr::Instance()->ShowTip(
        LanguageMgr::GetFormatText(std::string(kNoMailText), {Services::Get().settings.supportMail}));
}

// ---- LanguageAlert ----

void LanguageAlert::OnCreate() {
    BaseAlert::OnCreate();
    // Each toggle gets its state without notifying and before its handler is attached, so building
    // the list does not set a language.
    for (int i = 0; i < int(languages.size()); ++i) {
        languages[i]->SetIsOnWithoutNotify(int(LanguageMgr::GetLanguage()) == i + 1);
        ShowLook(i);
        languages[i]->OnValueChanged({this, [this, i](bool on) {
                                          AudioMgrU::PlayToggleClickSound();
                                          // The handler also runs for a toggle that goes off, and
                                          // only the one going on sets the language. The toggle at
                                          // position 2 sets language number 3.
                                          if (on) LanguageMgr::SetLanguage(Language(i + 1));
                                          // Redraws the whole row, since choosing one language
                                          // also changes the look of the one chosen before.
                                          for (int k = 0; k < int(languages.size()); ++k) ShowLook(k);
                                      }});
    }
    if (layoutGrid)
        if (const auto grid = layoutGrid->GetComponent<LayoutGrid>()) grid->ResetPosition();
}

// Two sets of children are shown in turn, one for the chosen state and one for the other. A child
// that a button lacks is skipped, so the buttons need not be built alike.
void LanguageAlert::ShowLook(int index) {
    const Ref<Node> button = languages[index]->node;
    const bool selected = languages[index]->IsOn();
    for (const char* child : {"SelectImage", "Select", "SelectLanguage"})
        if (const auto part = button->Find(child)) part->SetActive(selected);
    for (const char* child : {"NormalImage", "UnselectLanguage"})
        if (const auto part = button->Find(child)) part->SetActive(!selected);
}

void LanguageAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver(LanguageMgr::kLanguageChange, {this, &LanguageAlert::OnLanguageChange});
}

void LanguageAlert::OnDisable() {
    ObserverMgr::RemoveObserver(LanguageMgr::kLanguageChange, {this, &LanguageAlert::OnLanguageChange});
    BaseAlert::OnDisable();
}

void LanguageAlert::OnLanguageChange() {
    if (tile) tile->RefreshStyle();
}

void LanguageAlert::OnCloseBtn() {
    // Must keep the mask: the settings that Reopen shows adopt it instead of making their own.
    BaseAlert::OnCloseBtn_KeepBlackBg();
    SettingAlert::Reopen();
}

// ---- AboutAlert ----

void AboutAlert::OnStart() {
    BaseAlert::OnStart();
    version->SetTextLocalizeStr(LanguageMgr::GetTextAppendString("2003002", Os::AppVersion()));
}

void AboutAlert::OnTerms() { OpenPage(Services::Get().settings.termsUrl); }
void AboutAlert::OnPrivacy() { OpenPage(Services::Get().settings.privacyUrl); }

void AboutAlert::OpenPage(const std::string& url) {
    if (!Os::OpenUrl(url)) UIMgr::Instance()->ShowTip(LanguageMgr::GetText(std::string(kNoBrowserText)));
}

void AboutAlert::OnDeleteAccount() {
    UIMgr::Instance()->ShowAlert<DeleteAccountAlert>(DeleteAccountAlert::kKey,
                                                     Unowned([](Ref<DeleteAccountAlert> window) { window->Init(0); }),
                                                     {.openAnimation = 1, .showBlackBgType = kNoMask});
    // This window stays for 0.2 seconds while the next one opens, then goes and leaves its mask
    // behind. It calls the base close and not its own OnCloseBtn, which would bring the settings
    // back.
    DelayedCall(0.2f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
}

void AboutAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn_KeepBlackBg();
    SettingAlert::Reopen();
}

// ---- DeleteAccountAlert ----

void DeleteAccountAlert::Init(int step) {
    curStep = step;
    // Steps 0 and 1 show desc with the two small buttons, step 0 with text 2010002 and step 1 with
    // 2010007. From step 2 on, desc2, the account icon and the big red button take their place.
    const bool last = step >= 2;
    title->SetTextId("2010001");
    if (last) {
        desc2->SetTextId("2010008");
    } else {
        desc->SetTextId(step == 0 ? "2010002" : "2010007");
        smallRedbtnTxt->SetTextId("1001003");
    }
    // Each part is set in both directions, so the result does not depend on what the prefab or an
    // earlier call left visible.
    desc->node->SetActive(!last);
    smallRedBtn->SetActive(!last);
    smallGreenBtn->SetActive(!last);
    desc2->node->SetActive(last);
    bigRedBtn->SetActive(last);
    accountIcon->SetActive(last);
}

void DeleteAccountAlert::OnNextStep() {
    // Read before the window closes and handed on by value: 0 leads to 1, and 1 to 2, the step
    // with the deleting button.
    const int next = curStep + 1;
    OnCloseBtn_KeepBlackBg();
    // The delay outlives this window, which is gone when it ends.
    Delay(0.1f, Unowned([next] {
              UIMgr::Instance()->ShowAlert<DeleteAccountAlert>(
                  kKey, Unowned([next](Ref<DeleteAccountAlert> window) { window->Init(next); }),
                  {.openAnimation = 1, .showBlackBgType = kNoMask});
          }));
}

void DeleteAccountAlert::OnDeleteAccount() {
    // Further taps are ignored until the server has answered the first.
    if (deleting) return;
    // In development mode a bound account is not deleted: the tap uploads the data and the window
    // stays usable.
    if (DebugMgr::IsDevMode() && PlayerData::AccountType() != int(SocialAccountType::Local)) {
        DataMgr::SaveData_ToServer();
        return;
    }
    deleting = true;
    // Only once the cloud save is gone are the local data wiped, so that a failure loses nothing. The answer is
    // acted on even when the player has closed the window meanwhile: a cloud save gone with this phone's save kept
    // would come back with the next upload.
    PlayerServer::DeletAccount(PlayerData::AccountId(), Unowned([self = Ref<DeleteAccountAlert>(this)](bool deleted) {
                                   // The window may be gone when the answer comes, so it is tested
                                   // first. Clearing the flag lets the player try again after a
                                   // failure.
                                   if (self) self->deleting = false;
                                   // Offline, the player is to come back online; else the cloud is to be tried later.
                                   if (!deleted)
                                       return UIMgr::Instance()->ShowTip(
                                           LanguageMgr::GetText(DeviceU::IsNoInternet() ? "2010009" : "2010010"));
                                   // The app ends straight after the wipe, as data still held in
                                   // memory could otherwise be written back.
                                   PrefsU::DeleteAll();
                                   Os::Quit();
                               }));
}
