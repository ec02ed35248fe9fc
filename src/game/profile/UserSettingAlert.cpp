/*
 * Runs the profile editor from opening to closing. On enabling, it copies the ids the player wears
 * into paired using and select fields, builds a list of table rows for each tab and starts the
 * ring lists, whose cells read those fields when they draw. A pick changes the select field, the
 * preview and the save button; OnSaveData then writes what differs to PlayerData. Beside that run
 * two sets of seen ids: the last lists decide which red points show, while the cur lists gather
 * what is to be stored. Both must be ready before the cells draw.
 */
#include "game/profile/UserSettingAlert.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ladder/LadderData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/profile/NameSettingAlert.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/ProfileItemRules.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/story/HelpGameData.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The methods below use the REQUIRED fields without a null test and test the OPTIONAL ones first.
// Making a required field optional therefore means adding a test wherever it is used.
FIELDS(UserSettingAlert, OPTIONAL(btnClose), REQUIRED(btnSave), REQUIRED(cantSave), OPTIONAL(titleTxt),
       REQUIRED(roleUI),
       LEFT_OUT(playerName, "no step shows it apart: the styled name beside the avatar carries the player's name"),
       REQUIRED(userName), REQUIRED(nameEditBtn), OPTIONAL(editIcon), OPTIONAL(editGrayIcon), REQUIRED(userAvatar),
       REQUIRED(headIcon), REQUIRED(borderIcon), REQUIRED(nameIcon), REQUIRED(badgeIcon), REQUIRED(headSelect),
       REQUIRED(borderSelect), REQUIRED(nameSelect), REQUIRED(badgeSelect), REQUIRED(headList), REQUIRED(borderList),
       REQUIRED(nameList), REQUIRED(badgeList), REQUIRED(badgeLock), REQUIRED(badgeLockTxt), OPTIONAL(txtTip),
       HANDLER(OnSaveData), HANDLER(OnEditNameBtn), HANDLER(OnClickHeadTabel), HANDLER(OnClickBorderTabel),
       HANDLER(OnClickNameTabel), HANDLER(OnClickBadgeTabel));

namespace {

// The first event is listened to from OnCreate to OnDestroy; the second is sent from OnDestroy
// after a save that changed something.
constexpr std::string_view kEditorNameChanged = "PlayerName_Change";
constexpr std::string_view kEditorAvatarChanged = "PlayerAvatar_Change";
// The ladder tournament's row, whose start level opens the badges.
constexpr int kLadderActivity = 77;
// The values double as indexes into the marks and lists arrays of ShowTab and SwitchTab, so the
// order here and there must stay the same.
enum Tab { kHeadTab = 0, kBorderTab = 1, kNameTab = 2, kBadgeTab = 3 };

// Reads back what WriteSeen stored: "3_17" gives {3, 17}. A part that is no number is dropped, and
// the rest still counts.
std::vector<int> ReadSeen(std::string_view key) {
    std::vector<int> ids;
    for (const std::string& part : Strings::Split(PrefsU::GetString(key), '_'))
        if (const std::optional<int> id = Strings::ParseInt(part)) ids.push_back(*id);
    return ids;
}

// Replaces the stored text rather than adding to it, so the caller passes the full list to be
// kept. {3, 17} becomes "3_17", and an empty list becomes an empty text, which the next opening
// takes for a first one.
void WriteSeen(std::string_view key, const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : "_") + std::to_string(id);
    PrefsU::SetString(key, text);
}

void AddOnce(std::vector<int>& ids, int id) { Lists::AddUnique(ids, id); }

// Called on enabling and on disabling, so a tip left from before does not lie over the editor, nor
// one of the editor's over what follows.
void CloseEditorToast() {
    if (UIMgr::Instance()->GetAlert(TipView::kKey)) UIMgr::Instance()->CloseAlert(TipView::kKey);
}

}

// ---- opening ----

void UserSettingAlert::PreLoad(ResQueue* queue) {
    // Being static, this has no window to take helpSceneId from and works out the reached scene
    // itself.
    const int reached = ProfileItemRules::HelpSceneReached();
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows()) {
        if (!ProfileItemRules::IsListed(row, reached, true)) continue;
        // With a queue the assets join it, so its owner can wait for them; without one they are
        // loaded directly and nobody is told when they arrive. Templates and sprites need
        // different load types, hence the four branches.
        for (const ProfileItemRules::Asset& asset : ProfileItemRules::AssetsOf(row)) {
            if (asset.isTemplate && queue)
                queue->Load<Template>(asset.path);
            else if (asset.isTemplate)
                ResU::LoadAsset<Template>(asset.path, {});
            else if (queue)
                queue->Load<Sprite>(asset.path);
            else
                ResU::LoadAsset<Sprite>(asset.path, {});
        }
    }
}

// Type 0 shows the role part, and saving then simply closes the window. With another type, saving
// goes on to the player profile; type 1 also has its own title.
void UserSettingAlert::InitView(int type) {
    openType = type;
    roleUI->SetActive(type == 0);
    if (titleTxt) titleTxt->SetTextId(type == 1 ? "2004715" : "2002035");
}

void UserSettingAlert::OnCreate() {
    BaseAlert::OnCreate();
    // Registered for the window's whole life, not just while it is enabled. OnDestroy removes it
    // with the same event and method, and the two must change together.
    ObserverMgr::addObserver(kEditorNameChanged, {this, &UserSettingAlert::OnRefreshName});
}

std::string UserSettingAlert::ShownName() const {
    const std::string name = PlayerData::NameStr();
    return name.empty() ? "Player" : name;
}

// The order matters: BuildLists needs helpSceneId to filter the rows and the last lists to tell a
// first opening, and the cells need the select ids and the row lists by the time the ring lists
// are initialised at the end.
void UserSettingAlert::OnEnable() {
    BaseAlert::OnEnable();
    isAvatarChanged = false;
    helpSceneId = ProfileItemRules::HelpSceneReached();
    lastHeadList = ReadSeen(kLastHeadList);
    lastBorderList = ReadSeen(kLastBoardList);
    lastNameList = ReadSeen(kLastNameList);
    // Both fields start at the worn id. From here on the using one stays fixed as the measure for
    // changes, and the select one follows the player's picks.
    usingHeadIconId = selectHeadIconId = PlayerData::HeadIconId();
    usingHeadBorderId = selectHeadBorderId = PlayerData::HeadBorderId();
    usingNameId = selectNameId = PlayerData::NameStyleId();
    usingBadgeId = selectBadgeId = PlayerData::BadgeId();
    BuildLists();
    CloseEditorToast();

    btnSave->SetActive(false);
    cantSave->SetActive(true);
    const int region = PlayerData::GetLadderData().LadderLastRegionId;
    userAvatar->Init(usingHeadIconId, usingHeadBorderId, usingBadgeId, region);
    userName->Init(usingNameId, ShownName());
    if (playerName) playerName->SetTextStr(ShownName());
    ShowTab(kHeadTab);
    // Set directly instead of through OnClickTab, which would store the seen list of a tab the
    // player has not left.
    curTabIdx = kHeadTab;
    if (editIcon) editIcon->SetActive(PlayerData::EditNameCount() > 0);
    if (editGrayIcon) editGrayIcon->SetActive(PlayerData::EditNameCount() < 1);

    // The ring lists call this for their rows to get the cell. A cell without its link to the
    // editor draws nothing, as its Refresh returns at once.
    const Query<Ref<RingCell>, Ref<Node>> setUp{this, &UserSettingAlert::SetUpCell};
    headList->Init(int(headCfgList.size()), setUp);
    borderList->Init(int(headBorderCfgList.size()), setUp);
    nameList->Init(int(nameCfgList.size()), setUp);
    badgeList->Init(int(badgeCfgList.size()), setUp);
}

// A row without a ProfileItemCell gives a null cell.
Ref<RingCell> UserSettingAlert::SetUpCell(Ref<Node> row) {
    const Ref<ProfileItemCell> cell = row->GetComponent<ProfileItemCell>();
    if (cell) cell->Init(this);
    return cell;
}

// Sorts the listed rows of the item table into the four tabs. The lists hold pointers to the
// table's own rows, not copies, so they are good only as long as the table stays as it is. They
// are cleared first because the window can be enabled more than once.
void UserSettingAlert::BuildLists() {
    headCfgList.clear(), headBorderCfgList.clear(), nameCfgList.clear(), badgeCfgList.clear();
    curHeadIdList.clear(), curBorderIdList.clear(), curNameIdList.clear();
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows()) {
        if (!ProfileItemRules::IsListed(row, helpSceneId, false)) continue;
        switch (row.Type) {
        case ProfileItemRules::kHead: headCfgList.push_back(&row); break;
        case ProfileItemRules::kBorder: headBorderCfgList.push_back(&row); break;
        case ProfileItemRules::kNameStyle: nameCfgList.push_back(&row); break;
        case ProfileItemRules::kBadge: badgeCfgList.push_back(&row); break;
        // A row of another type belongs to no tab and is passed over.
        default: break;
        }
    }
    ProfileItemRules::Sort(headCfgList, headBorderCfgList, nameCfgList, badgeCfgList);

    // On the first opening of a tab, everything it lists counts as seen from then on, but pass items without a
    // ticket and the week's name style before its seventh day, which are announced when they can be had.
    const auto firstSeen = [](const std::vector<const ProfileItemsVo*>& rows, const std::vector<int>& seen,
                              std::vector<int>& current, std::string_view key) {
        // One remembered id is enough to show that the tab has a history; then new items are left
        // to ShowsRedPoint.
        if (!seen.empty()) return;
        // CellIdOf has to give the same number that the cell passes to ShowsRedPoint, or the ids
        // stored here would never match. The seen list itself stays empty, so red points still
        // show during this first opening.
        for (const ProfileItemsVo* row : rows)
            if (!ProfileItemRules::IsWaitingForItsEvent(*row)) AddOnce(current, ProfileItemRules::CellIdOf(*row));
        WriteSeen(key, current);
    };
    firstSeen(headCfgList, lastHeadList, curHeadIdList, kLastHeadList);
    firstSeen(headBorderCfgList, lastBorderList, curBorderIdList, kLastBoardList);
    firstSeen(nameCfgList, lastNameList, curNameIdList, kLastNameList);
}

// ---- red points ----

bool UserSettingAlert::ShowsRedPoint(const ProfileItemsVo& vo, int id, bool isLock) {
    // A locked item is not recorded either, so it can still be announced as new once it is
    // unlocked.
    if (isLock || !ProfileItemRules::IsAnnounced(vo)) return false;
    // Asking also records: the id joins the current list whether or not it is new. With 3 seen
    // before, drawing 3 and 5 gives a point to 5 alone, and both are in the list written when the
    // tab is left.
    const auto check = [id](const std::vector<int>& seen, std::vector<int>& current) {
        AddOnce(current, id);
        return std::ranges::find(seen, id) == seen.end();
    };
    switch (vo.Type) {
    case ProfileItemRules::kHead: return check(lastHeadList, curHeadIdList);
    case ProfileItemRules::kBorder: return check(lastBorderList, curBorderIdList);
    case ProfileItemRules::kNameStyle: return check(lastNameList, curNameIdList);
    default: return false;
    }
}

// Changes the list in memory, so a redraw does not bring the point back. Nothing needs storing
// here, since ShowsRedPoint put the id into the current list when it drew the point. Badges have
// no seen list.
void UserSettingAlert::MarkSeen(int tab, int id) {
    if (tab == kHeadTab) AddOnce(lastHeadList, id);
    if (tab == kBorderTab) AddOnce(lastBorderList, id);
    if (tab == kNameTab) AddOnce(lastNameList, id);
}

// Called when a tab is left. Besides writing the current ids it merges them into the last list, so
// coming back to the tab in the same opening shows no point for them.
void UserSettingAlert::StoreSeenList(int tab) {
    const auto store = [](std::string_view key, const std::vector<int>& current, std::vector<int>& seen) {
        WriteSeen(key, current);
        for (const int id : current) AddOnce(seen, id);
    };
    if (tab == kHeadTab) store(kLastHeadList, curHeadIdList, lastHeadList);
    if (tab == kBorderTab) store(kLastBoardList, curBorderIdList, lastBorderList);
    if (tab == kNameTab) store(kLastNameList, curNameIdList, lastNameList);
}

// Used as the window is destroyed, when the last lists are of no more use and need no merging.
void UserSettingAlert::StoreSeenLists() {
    WriteSeen(kLastHeadList, curHeadIdList);
    WriteSeen(kLastBoardList, curBorderIdList);
    WriteSeen(kLastNameList, curNameIdList);
}

// ---- tabs ----

void UserSettingAlert::ShowTab(int index) {
    const Ref<Node> marks[] = {headSelect, borderSelect, nameSelect, badgeSelect};
    const Ref<RingList> lists[] = {headList, borderList, nameList, badgeList};
    for (int i = 0; i < 4; ++i) {
        marks[i]->SetActive(i == index);
        lists[i]->node->SetActive(i == index);
    }
    // Hidden first for whichever tab comes; the badge tab alone may bring it back below.
    badgeLock->SetActive(false);
    if (index != kBadgeTab) return;
    // A ladder that is not built yet is not in this version, whatever its row says.
    const ActivityListVo* ladder =
        ActivityHookTable::IsBuilt(ActivityType{kLadderActivity}) ? ActivityListCFG::getVo(kLadderActivity) : nullptr;
    // The level itself counts: with a start level of 50, a player at 50 sees the badges, while one
    // at 49 gets the lock and a text naming 50.
    if (ladder && PlayerData::MaxUnlockLevelId() >= ladder->StartLevel) return;
    badgeList->node->SetActive(false);
    badgeLock->SetActive(true);
    // A ladder that opens past the game's last level is not in this version: naming that level would promise one.
    const bool comingSoon = !ladder || ladder->StartLevel > GameMgr::maxLevelId();
    badgeLockTxt->SetTextLocalizeStr(comingSoon ? LanguageMgr::GetText("1002901")
                                                : LanguageMgr::GetFormatText("2002059", ladder->StartLevel));
}

void UserSettingAlert::OnClickTab(int index) {
    if (index == curTabIdx) return;
    // Must run before curTabIdx changes, as it is the tab being left whose items now count as
    // seen. A tap on the open tab stores nothing.
    StoreSeenList(curTabIdx);
    curTabIdx = index;
}

void UserSettingAlert::SwitchTab(int index) {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    ShowTab(index);
    OnClickTab(index);
    const Ref<RingList> lists[] = {headList, borderList, nameList, badgeList};
    // Redraws the tab's cells, which may have been drawn before a choice in another tab; the
    // frames, for one, show the chosen avatar.
    lists[index]->ResetAll();
}

void UserSettingAlert::OnClickHeadTabel() { SwitchTab(kHeadTab); }
void UserSettingAlert::OnClickBorderTabel() { SwitchTab(kBorderTab); }
void UserSettingAlert::OnClickNameTabel() { SwitchTab(kNameTab); }
void UserSettingAlert::OnClickBadgeTabel() { SwitchTab(kBadgeTab); }

// ---- choosing ----

void UserSettingAlert::OnSelectHeadIcon(int id) {
    selectHeadIconId = id;
    headList->ResetAll();
    userAvatar->RefreshHead(id);
    RefreshSaveBtn();
}

void UserSettingAlert::OnSelectHeadBorder(int id) {
    selectHeadBorderId = id;
    borderList->ResetAll();
    userAvatar->RefreshBorder(id);
    RefreshSaveBtn();
}

void UserSettingAlert::OnSelectNameStyle(int id) {
    selectNameId = id;
    nameList->ResetAll();
    userName->Init(id, ShownName());
    RefreshSaveBtn();
}

void UserSettingAlert::OnSelectBadgeStyle(int badgeId) {
    selectBadgeId = badgeId;
    badgeList->ResetAll();
    userAvatar->RefreshBadge(badgeId, PlayerData::GetLadderData().LadderLastRegionId);
    RefreshSaveBtn();
}

void UserSettingAlert::RefreshSaveBtn() {
    // Compared with what is worn, not with the last pick: wearing 3, picking 5 allows saving, and
    // going back to 3 takes it away again.
    const bool changed = selectHeadIconId != usingHeadIconId || selectHeadBorderId != usingHeadBorderId ||
                         selectNameId != usingNameId || selectBadgeId != usingBadgeId;
    btnSave->SetActive(changed);
    cantSave->SetActive(!changed);
}

void UserSettingAlert::ShowTip(Ref<Node> obj, std::string_view txt, int dataIdx) {
    if (!txtTip) return;
    // A tap while a tip is open closes it and shows no other, even if it came from a different
    // cell.
    if (txtTip->isOnShow) return txtTip->Hide(false);
    txtTip->node->SetActive(true);
    txtTip->SetWorldPosition(obj->Position() + Vec3(0, 0.1f, 0));
    static constexpr DirectionType kByColumn[] = {DirectionType::LeftUp, DirectionType::Up, DirectionType::RightUp};
    // Three cells to a row: index 4 is in the middle column and gets Up, 5 in the right one gets
    // RightUp. Adding 3 keeps a negative index within the array, so -1 gives 2.
    txtTip->InitWithText(txt, kByColumn[((dataIdx % 3) + 3) % 3], obj);
    txtTip->Show(obj);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

// ---- the name ----

void UserSettingAlert::OnEditNameBtn() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    // With no change of name left, the button answers with a message instead of the naming window.
    if (PlayerData::EditNameCount() < 1) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004721"), 0, 250);
    UIMgr::Instance()->ShowAlert(NameSettingAlert::kKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void UserSettingAlert::OnRefreshName() {
    userName->Init(PlayerData::NameStyleId(), ShownName());
    if (playerName) playerName->SetTextStr(ShownName());
    // The cells of the name tab carry the player's name too and take it up when redrawn.
    nameList->ResetAll();
    if (editIcon) editIcon->SetActive(PlayerData::EditNameCount() > 0);
    if (editGrayIcon) editGrayIcon->SetActive(PlayerData::EditNameCount() < 1);
}

// ---- saving and closing ----

void UserSettingAlert::OnSaveData() {
    // Stores a choice only if it differs from the worn id, so a save without changes writes
    // nothing and sends no event later.
    const auto keep = [this](int chosen, int worn, void (*store)(const int&)) {
        if (chosen == worn) return;
        store(chosen);
        isAvatarChanged = true;
    };
    keep(selectHeadIconId, usingHeadIconId, &PlayerData::SetHeadIconId);
    keep(selectHeadBorderId, usingHeadBorderId, &PlayerData::SetHeadBorderId);
    keep(selectNameId, usingNameId, &PlayerData::SetNameStyleId);
    keep(selectBadgeId, usingBadgeId, &PlayerData::SetBadgeId);
    // Goes past this class's own OnCloseBtn: the using ids still hold the old values, so that one
    // would ask about unsaved changes.
    if (openType == 0) return BaseAlert::OnCloseBtn();
    // The profile is opened before this window closes, and the background stays for it to take
    // over.
    PlayerProfileAlert::Show(1, kAdoptedMask);
    OnCloseBtn_KeepBlackBg();
}

void UserSettingAlert::OnCloseBtn() {
    // While the close button is hidden, a close request from elsewhere is ignored as well.
    if (btnClose && !btnClose->ActiveInHierarchy()) return;
    const bool unchanged = selectHeadIconId == usingHeadIconId && selectHeadBorderId == usingHeadBorderId &&
                           selectNameId == usingNameId && selectBadgeId == usingBadgeId;
    if (unchanged) return BaseAlert::OnCloseBtn();
    // Confirming saves and closes by way of OnSaveData; cancelling closes through the base class
    // and drops the picks.
    UIMgr::Instance()->ShowCommonAlert({.content = LanguageMgr::GetText("2004722"),
                                        .btnCount = 2,
                                        .button = LanguageMgr::GetText("2004557"),
                                        .buttonCancel = LanguageMgr::GetText("1001005"),
                                        .onSure = {this, &UserSettingAlert::OnSaveData},
                                        .onCancel = {this, [this] { BaseAlert::OnCloseBtn(); }}});
}

void UserSettingAlert::OnDisable() {
    CloseEditorToast();
    BaseAlert::OnDisable();
}

void UserSettingAlert::OnDestroy() {
    // Low-end devices give up the profile items when the editor goes. Any link of the chain to the
    // bottom bar may be missing, so it is tested step by step.
    if (DeviceU::IsLowDevice())
        if (const Ref<MainScene> home = MainScene::Instance();
            home && home->mainSceneUI && home->mainSceneUI->mainBottomUI)
            home->mainSceneUI->mainBottomUI->UnloadProfileItems();
    StoreSeenLists();
    ObserverMgr::RemoveObserver(kEditorNameChanged, {this, &UserSettingAlert::OnRefreshName});
    // Sent once at the end, however many of the four choices were saved.
    if (isAvatarChanged) ObserverMgr::notifyObserver(kEditorAvatarChanged, Payload());
    BaseAlert::OnDestroy();
}
