/*
 * Shows one badge in large and lets the player put it on or take it off. Preload runs before a
 * window exists and notes the loaded paths in a list shared by the class, which OnDestroy unloads.
 * Init then chooses between two modes: with an editor, the button follows whether the badge is
 * owned and selected, and a press goes to that editor; without one, a press writes the badge
 * straight to PlayerData. Both modes close through OnCloseBtn, which runs the caller's callback.
 */
#include "game/events/card/ShowBadgeAlert.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserSettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ShowBadgeAlert, REQUIRED(_largeBadge), REQUIRED(_titleText), REQUIRED(_descText), REQUIRED(_equipBtnBg),
       REQUIRED(_unequipBtnBg), REQUIRED(_inactiveEquipBtnBg), REQUIRED(_equipBtn), REQUIRED(_closeBtn),
       REQUIRED(_cdObj), REQUIRED(_cdTime), REQUIRED(_btnsObj), REQUIRED(_equipBtnObj), REQUIRED(_smallEquipBtn),
       REQUIRED(_smallSkipBtn));

void ShowBadgeAlert::Preload(int badgeId, ResQueue& queue) {
    _unloadResPaths.clear();
    if (const std::string picture = ItemU::GetLargeBadgePath(badgeId); !picture.empty())
        _unloadResPaths.push_back(queue.Load<Sprite>(picture));
    // The particle show is loaded on high devices only; elsewhere the list holds at most the
    // picture.
    if (!DeviceU::IsHighDevice()) return;
    if (const std::string show = ItemU::GetLargeBadgeShowParticlePath(badgeId); !show.empty())
        _unloadResPaths.push_back(queue.Load<Template>(show));
}

void ShowBadgeAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
}

void ShowBadgeAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &ShowBadgeAlert::OnCloseBtn});
    _smallSkipBtn->OnClick({this, &ShowBadgeAlert::OnCloseBtn});
    _equipBtn->OnClick({this, &ShowBadgeAlert::OnClickEquipBtn});
    _smallEquipBtn->OnClick({this, &ShowBadgeAlert::OnClickEquipBtn});
}

void ShowBadgeAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &ShowBadgeAlert::OnCloseBtn});
    _smallSkipBtn->onClick.Remove({this, &ShowBadgeAlert::OnCloseBtn});
    _equipBtn->onClick.Remove({this, &ShowBadgeAlert::OnClickEquipBtn});
    _smallEquipBtn->onClick.Remove({this, &ShowBadgeAlert::OnClickEquipBtn});
    BaseAlert::OnDisable();
}

void ShowBadgeAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    UnloadRes();
}

void ShowBadgeAlert::UnloadRes() {
    // The list is emptied after unloading, so a second call finds nothing to unload again.
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
}

// Slides the buttons down in a straight line from -640 at the design height to -708 at 100 below
// the best height, and holds the end values outside that range. Halfway between the two heights
// gives 0.5 * -68 - 640 = -674. The last line is reached only with usual < h < best, so its
// divisor is above zero.
float ShowBadgeAlert::ButtonsY(float h) {
    const float best = ScreenU::BestSize.y - 100, usual = ScreenU::DesignSize.y;
    if (h >= best) return -708;
    if (h <= usual) return -640;
    return (h - usual) * -68 / (best - usual) - 640;
}

void ShowBadgeAlert::SetUIPosition() { _btnsObj->SetAnchoredPosition({0, ButtonsY(float(ScreenU::ds_height()))}); }

void ShowBadgeAlert::Init(int badgeId, Ref<UserSettingAlert> editor, Callback<> onClose) {
    _badgeId = badgeId;
    _userSettingAlert = editor;
    _callback = std::move(onClose);
    _largeBadge->Init(badgeId, -99, true);
    _titleText->SetTextLocalizeStr(ItemU::GetBadgeName(badgeId));
    const bool ladder = ItemU::IsLadderRankBadge(badgeId);
    // The description and the countdown belong to ladder badges; for others both are hidden and no
    // end time is set.
    _descText->node->SetActive(ladder);
    _cdObj->SetActive(ladder);
    if (ladder) _cdTime->SetEndTime(PlayerData::GetLadderData().LadderEndTime);
    if (editor) {
        _equipBtnObj->SetActive(true);
        _smallEquipBtn->node->SetActive(false);
        _smallSkipBtn->node->SetActive(false);
        const bool owned = ItemU::HaveBadge(badgeId);
        const bool worn = editor->selectBadgeId == badgeId;
        // Exactly one of the three backgrounds is on: inactive when not owned, equip when owned
        // but not selected, unequip when owned and selected.
        _inactiveEquipBtnBg->SetActive(!owned);
        _equipBtnBg->SetActive(owned && !worn);
        _unequipBtnBg->SetActive(owned && worn);
        return;
    }
    // Without an editor, a player who wears no badge gets the one large button; one who already
    // wears a badge gets the small pair, equip or skip.
    const bool wearsOne = PlayerData::BadgeId() > 0;
    _equipBtnObj->SetActive(!wearsOne);
    _smallEquipBtn->node->SetActive(wearsOne);
    _smallSkipBtn->node->SetActive(wearsOne);
    _equipBtnBg->SetActive(true);
    _unequipBtnBg->SetActive(false);
    _inactiveEquipBtnBg->SetActive(false);
}

void ShowBadgeAlert::OnClickEquipBtn() {
    // Copied before any close, because the window may go with it and take its members along.
    const int badge = _badgeId;
    if (!_userSettingAlert) {
        // Closing comes first, so the caller's callback runs while PlayerData still holds the
        // former badge. Observers are told after the new one is set.
        OnCloseBtn();
        PlayerData::SetBadgeId(badge);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
        return;
    }
    if (ItemU::HaveBadge(badge)) {
        // A reference of its own keeps the editor reachable after the window has closed.
        const Ref<UserSettingAlert> editor = _userSettingAlert;
        OnCloseBtn();
        // Pressing the selected badge takes it off: with 12 selected, a press on 12 passes 0,
        // while a press on 15 passes 15.
        editor->OnSelectBadgeStyle(editor->selectBadgeId == badge ? 0 : badge);
        return;
    }
    // Badges from this id up give no hint when not owned; lower ones get a tip naming the badge
    // and its card set.
    if (badge >= GameMgr::LadderGlobalBadgeStartId) return;
    UIMgr::Instance()->ShowTip(
        LanguageMgr::GetFormatText(
            "2004816", {ItemU::GetBadgeName(badge), CardMgr::Instance()->GetCardSetThemeNameByBadgeId(badge)}),
        0, 250, 0);
}

void ShowBadgeAlert::OnCloseBtn() {
    // Several buttons lead here; the test keeps the callback from running again once the window is
    // closed.
    if (IsClosed()) return;
    // Taken first: closing may take the window with it.
    const Callback<> done = _callback;
    UIMgr::Instance()->CloseAlert(this);
    done();
}
