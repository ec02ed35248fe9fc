#include "game/profile/NameSettingAlert.h"

#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/debug/GMMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserSettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/rules/WireNames.h"

FIELDS(NameSettingAlert, REQUIRED(btnClose), REQUIRED(btnSave), REQUIRED(titleTxt), REQUIRED(descTxt),
       REQUIRED(inputName), HANDLER(OnSaveData), HANDLER(OnClickClose));
FIELDS(NameChangeConfirmAlert, OPTIONAL(_btnClose), REQUIRED(_btnSave), REQUIRED(_newNameTxt), HANDLER(OnSaveData));

namespace {

constexpr std::string_view kNameChanged = "PlayerName_Change";

void CloseNameToast() {
    if (UIMgr::Instance()->GetAlert(TipView::kKey)) UIMgr::Instance()->CloseAlert(TipView::kKey);
}

// The first naming is still due: 2, or anything above.
bool FirstNameDue() { return PlayerData::EditNameCount() > 1; }

}

// ---- NameSettingAlert ----

void NameSettingAlert::OnCreate() {
    BaseAlert::OnCreate();
    inputName->OnValueChanged({this, &NameSettingAlert::OnInputName});
}

void NameSettingAlert::OnEnable() {
    BaseAlert::OnEnable();
    CloseNameToast();
    isNameChanged = false;
    inputName->SetTextWithoutNotify("");
    if (const Ref<Label> hint = inputName->Placeholder())
        if (const auto label = hint->node->GetComponent<TextLabelEx>()) label->SetTextId("2002043");
    titleTxt->SetTextId(FirstNameDue() ? "2004713" : "2004718");
    descTxt->SetTextId(FirstNameDue() ? "2004714" : "2004719");
}

void NameSettingAlert::OnDisable() {
    CloseNameToast();
    BaseAlert::OnDisable();
}

void NameSettingAlert::OnDestroy() {
    if (isNameChanged) ObserverMgr::notifyObserver(kNameChanged, Payload());
    BaseAlert::OnDestroy();
}

void NameSettingAlert::OnInputName(const std::string& text) {
    const std::string fitting = StringEx::GetLimitString(text, kNameLimit);
    if (fitting != text) inputName->SetTextWithoutNotify(fitting);
}

void NameSettingAlert::Tips(const std::string& msg) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(msg), 233, 433); }

void NameSettingAlert::OnSaveData() {
    const std::string text = inputName->Text();
    if (text == Services::Get().settings.debugConsoleCode) {
        inputName->SetTextWithoutNotify(std::to_string(GMMgr::OpenGMObject(false)));
        return;
    }
    // A name that shows nothing is as short as none.
    const WireNames::NameFault fault = WireNames::NameFaultOf(text);
    if (Strings::DecodeUtf8(text).size() < kShortestName || fault == WireNames::NameFault::ShowsNothing)
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText(kTooShortTip, kShortestName), 233, 433);
    if (text == PlayerData::NameStr()) return OnCloseBtn_RemoveBlackBg();
    // An unkind word is called so, even when it is a sign the screen cannot draw.
    if (StringEx::CheckDirtyWord(text, true)) return Tips(kUnkindTip);
    // What mates read is what the screen draws, and the server compares names as they are stored: it takes none that
    // would draw otherwise.
    if (fault == WireNames::NameFault::HiddenSign) return Tips(kHiddenSignTip);
    // Every name widget draws with the same typefaces as this box: what it shows as a box, mates would too.
    if (!inputName->Shown()->MissingCharacters().empty()) return Tips(kUndrawnSignTip);
    // A mate's name is theirs in the team: the server keeps no second member by it.
    if (TeamBackend::IsNameOfAMate(text)) return Tips(kNameTakenTip);
    if (FirstNameDue()) {
        PlayerData::SetNameStr(text);
        GuideMgr::CheckEditNameGuide();
        isNameChanged = true;
        PlayerData::SetEditNameCount(1);
        const auto queue = std::make_shared<ResQueue>();
        UserSettingAlert::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert<UserSettingAlert>(
            UserSettingAlert::kKey, Unowned([](Ref<UserSettingAlert> editor) { editor->InitView(1); }),
            {.openAnimation = 1, .showBlackBgType = kAdoptedMask, .queue = queue});
    } else {
        UIMgr::Instance()->ShowAlert<NameChangeConfirmAlert>(
            NameChangeConfirmAlert::kKey, Unowned([text](Ref<NameChangeConfirmAlert> confirm) { confirm->Init(text); }),
            {.openAnimation = 1, .showBlackBgType = kAdoptedMask});
    }
    CloseBaseAlert();
}

void NameSettingAlert::OnClickClose() {
    if (!FirstNameDue()) return OnCloseBtn_RemoveBlackBg();
    PlayerData::SetEditNameCount(1);
    PlayerProfileAlert::Show(1, 2);
    CloseBaseAlert();
}

// The back key closes the window as it came, and spends no naming: only the close button skips the first one. The
// lesson that pointed at the head to open it has been had all the same: left waiting for a name, it would lock home
// again after every level of a player who goes on without one.
void NameSettingAlert::OnCloseBtn() {
    if (btnClose && !btnClose->ActiveInHierarchy()) return;
    if (FirstNameDue()) GuideMgr::CheckEditNameGuide();
    BaseAlert::OnCloseBtn();
}

// ---- NameChangeConfirmAlert ----

void NameChangeConfirmAlert::Init(const std::string& newName) {
    _newName = newName;
    _newNameTxt->SetTextStr(newName);
    _isNameChanged = false;
}

void NameChangeConfirmAlert::ChangeNewName() {
    PlayerData::SetNameStr(_newName);
    _isNameChanged = true;
    PlayerData::SetEditNameCount(0);
    OnCloseBtn();
}

void NameChangeConfirmAlert::OnDestroy() {
    if (_isNameChanged) ObserverMgr::notifyObserver(kNameChanged, Payload());
    BaseAlert::OnDestroy();
}
