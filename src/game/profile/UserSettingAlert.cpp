#include "game/profile/UserSettingAlert.h"

#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/NameSettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(HeadIconCell, REQUIRED(iconImg), OPTIONAL(lockObj), OPTIONAL(usingObj), REQUIRED(selectObj), OPTIONAL(redPoint),
       HANDLER(OnBtnClick));
FIELDS(UserSettingAlert, REQUIRED(btnSave), REQUIRED(cantSave), OPTIONAL(titleTxt), REQUIRED(playerName),
       REQUIRED(previewHead), REQUIRED(headCells), HANDLER(OnSaveData), HANDLER(OnEditNameBtn));

namespace {

constexpr std::string_view kEditorNameChanged = "PlayerName_Change";
constexpr std::string_view kAvatarChanged = "PlayerAvatar_Change";

std::string EditorShownName() {
    const std::string name = PlayerData::NameStr();
    return name.empty() ? "Player" : name;
}

}

// ---- HeadIconCell ----

void HeadIconCell::Init(Ref<UserSettingAlert> alert, int headId) {
    userSettingAlert = alert;
    id = headId;
    ResU::LoadSpriteFromPath(iconImg, ResU::GetHeadIconPath(id));
    if (lockObj) lockObj->SetActive(false);
    if (redPoint) redPoint->SetActive(false);
}

void HeadIconCell::Select(bool selected) {
    isSelected = selected;
    selectObj->SetActive(selected);
    if (usingObj && userSettingAlert) usingObj->SetActive(id == userSettingAlert->usingHeadIconId);
}

void HeadIconCell::OnBtnClick() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    if (isSelected || !userSettingAlert) return;
    userSettingAlert->OnSelectHeadIcon(id);
}

// ---- UserSettingAlert ----

void UserSettingAlert::PreLoad(ResQueue* queue) {
    if (!queue) return;
    for (int id = 0; id < kFreeHeads; ++id) queue->Load<Sprite>(ResU::GetHeadIconPath(id));
}

void UserSettingAlert::InitView(int type) {
    openType = type;
    if (titleTxt) titleTxt->SetTextId(type == 1 ? "2004715" : "2002035");
}

void UserSettingAlert::OnEnable() {
    BaseAlert::OnEnable();
    isAvatarChanged = false;
    usingHeadIconId = selectHeadIconId = PlayerData::HeadIconId();
    for (int i = 0; i < int(headCells.size()); ++i) headCells[i]->Init(this, i);
    OnSelectHeadIcon(selectHeadIconId);
    OnRefreshName();
    ObserverMgr::addObserver(kEditorNameChanged, {this, &UserSettingAlert::OnRefreshName});
}

void UserSettingAlert::OnDisable() {
    ObserverMgr::RemoveObserver(kEditorNameChanged, {this, &UserSettingAlert::OnRefreshName});
    BaseAlert::OnDisable();
}

void UserSettingAlert::OnDestroy() {
    if (isAvatarChanged) ObserverMgr::notifyObserver(kAvatarChanged, Payload());
    BaseAlert::OnDestroy();
}

void UserSettingAlert::OnRefreshName() { playerName->SetTextStr(EditorShownName()); }

void UserSettingAlert::OnSelectHeadIcon(int id) {
    selectHeadIconId = id;
    for (const Ref<HeadIconCell>& cell : headCells) cell->Select(cell->id == id);
    ResU::LoadSpriteFromPath(previewHead, ResU::GetHeadIconPath(id));
    RefreshSaveBtn();
}

void UserSettingAlert::RefreshSaveBtn() {
    const bool changed = selectHeadIconId != usingHeadIconId;
    btnSave->SetActive(changed);
    cantSave->SetActive(!changed);
}

void UserSettingAlert::OnSaveData() {
    if (selectHeadIconId == usingHeadIconId) return;
    PlayerData::SetHeadIconId(selectHeadIconId);
    isAvatarChanged = true;
    // The home head changes at once, while this window closes.
    ObserverMgr::notifyObserver(kAvatarChanged, Payload());
    OnCloseBtn();
}

void UserSettingAlert::OnEditNameBtn() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    if (PlayerData::EditNameCount() == 0) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004721"));
    UIMgr::Instance()->ShowAlert(NameSettingAlert::kKey, {.openAnimation = 1, .showBlackBgType = kAdoptedMask});
    OnCloseBtn_KeepBlackBg();
}
