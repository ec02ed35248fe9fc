// The cells of the profile editor's four tabs.
#include "engine/render/Image.h"
#include "game/config/PlayerTables.h"
#include "game/core/ItemU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemRules.h"
#include "game/profile/UserAvatar.h"
#include "game/profile/UserSettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"

// Apart from the button, the marks may be missing from a template; ShowIf and the null tests allow
// for that.
FIELDS(ProfileItemCell, REQUIRED(btn), OPTIONAL(lockObj), OPTIONAL(usingObj), OPTIONAL(selectObj), OPTIONAL(redPoint),
       HANDLER(OnBtnClick));
FIELDS(HeadIconCell, REQUIRED(iconImg));
// The frame itself is not listed because it is made at run time and put under iconObj. The name
// cell does the same with its style under nameRoot.
FIELDS(HeadBorderCell, REQUIRED(iconObj), OPTIONAL(headImg));
FIELDS(NameCell, REQUIRED(nameRoot));
FIELDS(BadgeCell, OPTIONAL(selectImg), REQUIRED(badgeTrans), OPTIONAL(grayImg));

namespace {

// Lets a cell switch a mark that its template does not have.
void ShowIf(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

bool UserSettingAlert::IsHeadBorderActivityOpen(const ProfileItemsVo& vo) {
    return ProfileItemRules::IsHeadBorderActivityOpen(vo);
}
bool UserSettingAlert::IsAvailable(const ProfileItemsVo& vo) { return ProfileItemRules::IsAvailable(vo); }

// ---- ProfileItemCell ----

const ProfileItemsVo* ProfileItemCell::RowOf(const std::vector<const ProfileItemsVo*>& rows) const {
    // An index below 0 or past the end gives null. The Refresh methods then stop before drawing,
    // and as they have already put the null into vo, the shared click handler ignores the cell.
    return mScrollIndex >= 0 && mScrollIndex < int(rows.size()) ? rows[mScrollIndex] : nullptr;
}

// Both marks follow the current pick, so the using mark moves as soon as another item is chosen,
// before anything is saved.
void ProfileItemCell::Select(bool selected) {
    isSelected = selected;
    ShowIf(selectObj, selected);
    ShowIf(usingObj, selected);
}

std::string ProfileItemCell::LockedTip() const { return vo ? ProfileItemRules::LockedTip(*vo) : ""; }

// An unlocked item is picked, a locked one explains itself. Tapping the item already chosen does
// nothing beyond the sound.
void ProfileItemCell::OnBtnClick() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    if (isSelected || !vo || !userSettingAlert) return;
    if (!isLock) {
        // Choosing a new item is seeing it.
        if (redPoint && redPoint->ActiveSelf()) {
            redPoint->SetActive(false);
            // Has to come before OnPicked, which redraws the tab: ShowsRedPoint would find the
            // item still unseen and put the point back.
            userSettingAlert->MarkSeen(userSettingAlert->curTabIdx, ItemId());
        }
        return OnPicked();
    }
    // A locked item whose row has no description stays silent. The scroll index tells ShowTip
    // which column the cell is in.
    if (!vo->GetDesc.empty()) userSettingAlert->ShowTip(btn, LockedTip(), mScrollIndex);
}

// ---- HeadIconCell ----

void HeadIconCell::Refresh() {
    // Cells are reused for other rows while scrolling, so the row is looked up again at each
    // redraw.
    if (!userSettingAlert || !(vo = RowOf(userSettingAlert->headCfgList))) return;
    id = vo->Id;
    ResU::LoadSpriteFromPath(iconImg, ResU::GetHeadIconPath(id), {}, true);
    // The lock must be known first, as the red point depends on it.
    isLock = ProfileItemRules::IsLocked(*vo, userSettingAlert->helpSceneId);
    ShowIf(lockObj, isLock);
    ShowIf(redPoint, userSettingAlert->ShowsRedPoint(*vo, id, isLock));
    Select(id == userSettingAlert->selectHeadIconId);
}

void HeadIconCell::OnPicked() { userSettingAlert->OnSelectHeadIcon(id); }
std::string HeadIconCell::LockedTip() const { return ProfileItemCell::LockedTip(); }

// ---- HeadBorderCell ----

void HeadBorderCell::Refresh() {
    if (!userSettingAlert || !(vo = RowOf(userSettingAlert->headBorderCfgList))) return;
    // From here on the cell goes by the resource number, not the row's Id, and this is the number
    // the select id and the seen lists are compared with.
    const int shown = RewardU::GetProfileItemResId(vo->Id);
    // Picking a frame redraws the whole tab, so a frame that is already there for the same number
    // is kept. The old frame of another row stays until the new one has arrived.
    if (shown != id || !headBorderObj)
        ResU::Instantiate(ResU::GetHeadBorderPath(shown), iconObj,
                          {this, [this, shown](const std::string& path, Ref<Node> made) {
                               // A frame of the row the cell showed before, come after this row's, goes.
                               if (shown != id) return made ? Destroy(made) : void();
                               OnBorderMade(path, made);
                           }});
    id = shown;
    // Uses the avatar picked in the editor, saved or not, so the frame is seen around the face it
    // would go with.
    if (headImg) ResU::LoadSpriteFromPath(headImg, ResU::GetHeadIconPath(userSettingAlert->selectHeadIconId));
    isLock = ProfileItemRules::IsLocked(*vo, userSettingAlert->helpSceneId);
    ShowIf(lockObj, isLock);
    ShowIf(redPoint, userSettingAlert->ShowsRedPoint(*vo, id, isLock));
    Select(id == userSettingAlert->selectHeadBorderId);
}

void HeadBorderCell::OnBorderMade(const std::string&, Ref<Node> made) {
    // If nothing could be made, the frame shown so far stays.
    if (!made) return;
    // Two requests for the same number can both arrive when the cell is redrawn before the first
    // is done; the later frame then replaces the earlier one.
    if (headBorderObj) Destroy(headBorderObj);
    headBorderObj = made;
    made->SetLocalScale(1);
    made->SetLocalPosition({0, 0, 0});
}

void HeadBorderCell::OnPicked() { userSettingAlert->OnSelectHeadBorder(id); }
std::string HeadBorderCell::LockedTip() const { return ProfileItemCell::LockedTip(); }

// ---- NameCell ----

void NameCell::Refresh() {
    if (!userSettingAlert || !(vo = RowOf(userSettingAlert->nameCfgList))) return;
    nameStyleId = RewardU::GetProfileItemResId(vo->Id);
    isLock = ProfileItemRules::IsLocked(*vo, userSettingAlert->helpSceneId);
    ShowIf(lockObj, isLock);
    ShowIf(redPoint, userSettingAlert->ShowsRedPoint(*vo, nameStyleId, isLock));
    ResU::Instantiate(ResU::GetNameStylePath(nameStyleId), nameRoot,
                      {this, [this, style = nameStyleId](const std::string& path, Ref<Node> made) {
                           // A style of the row the cell showed before, come after this row's, goes.
                           if (style != nameStyleId) return made ? Destroy(made) : void();
                           OnStyleMade(path, made);
                       }});
    Select(nameStyleId == userSettingAlert->selectNameId);
}

void NameCell::OnStyleMade(const std::string&, Ref<Node> made) {
    if (!made) return;
    // The old style goes only once the new one is there, so the cell is not empty in between.
    if (nameObj) Destroy(nameObj);
    nameObj = made;
    made->SetLocalScale(1);
    made->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    made->SetSizeDelta(nameRoot->Size());
    nameStyle = made->GetComponent<NameStyle>();
    // A template without the NameStyle component is still shown, but without the player's name.
    if (nameStyle) {
        nameStyle->AddTextEllipsis(".");
        nameStyle->SetAlignment(TextAlignment::Center);
        // Best fit may bring the size down as far as 5, so that a long name still finds room in
        // the cell.
        nameStyle->SetTextFontSize(58, true, 5, 60);
        nameStyle->SetName(PlayerData::NameStr());
    }
    made->SetLocalPosition({0, 0, 0});
}

void NameCell::OnPicked() { userSettingAlert->OnSelectNameStyle(nameStyleId); }
std::string NameCell::LockedTip() const { return ProfileItemCell::LockedTip(); }

// ---- BadgeCell ----

void BadgeCell::Refresh() {
    if (!userSettingAlert || !(vo = RowOf(userSettingAlert->badgeCfgList))) return;
    // Badges go by the row's SubId, unlike the other three kinds, which start from its Id.
    badgeId = vo->SubId;
    // The path is kept for OnDestroy, which unloads the sprite. A badge without a frame path
    // leaves the image as it is.
    if (const std::string frame = ItemU::GetBadgeSelectFramePath(badgeId); selectImg && !frame.empty())
        selectFramePath = ResU::LoadSpriteFromPath(selectImg, frame);
    if (const std::string mask = ItemU::GetBadgeIconMaskPath(badgeId); grayImg && !mask.empty())
        ResU::LoadSpriteFromPath(grayImg, mask);
    isLock = ProfileItemRules::IsLocked(*vo, 0);
    ShowIf(lockObj, isLock);
    if (grayImg) grayImg->node->SetActive(isLock);
    // The holder shows the badge of the row the cell stands for when it is drawn, which may be a later row than
    // the one that asked for the holder.
    const auto refresh = [this](const Ref<Node>& holder) {
        if (const Ref<CardBadge> view = holder->GetComponentInChildren<CardBadge>(true))
            view->Refresh(badgeId, PlayerData::GetLadderData().LadderLastRegionId, !isLock, {});
    };
    // The holder is made once and reused: later redraws only give it another badge.
    if (badgeTrans->ChildCount() > 0) {
        refresh(badgeTrans);
    } else if (!holderAsked) {
        // Without this flag, a redraw before the holder arrives would find no child yet and ask
        // for a second one.
        holderAsked = true;
        ResU::Instantiate(ItemU::GetBadgePrefabPath(), badgeTrans,
                          {this, [this, refresh](const std::string&, Ref<Node> made) {
                               // Cleared on failure as well, so that the next redraw can ask
                               // again.
                               holderAsked = false;
                               if (made) refresh(badgeTrans);
                           }});
    }
    // A locked badge never carries the mark, even if its id is the selected one.
    Select(!isLock && badgeId == userSettingAlert->selectBadgeId);
}

// Replaces the shared handler altogether: there is no direct pick, no tip and no marking as seen.
// The window gets the editor passed to it instead.
void BadgeCell::OnBtnClick() {
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    if (!userSettingAlert) return;
    // Locked or not, the badge opens up close.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The same queue goes into the window's options, so that the preloaded assets and the opening
    // belong together.
    ShowBadgeAlert::Preload(badgeId, *queue);
    // Copied because the cell may stand for another row by the time the window is made; the badge
    // that was tapped is the one to show.
    const int badge = badgeId;
    UIMgr::Instance()->ShowAlert<ShowBadgeAlert>(
        ShowBadgeAlert::kKey,
        {this, [this, badge](Ref<ShowBadgeAlert> window) { window->Init(badge, userSettingAlert, {}); }},
        {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

// The mark here is the badge's own frame image, so selectObj is not touched.
void BadgeCell::Select(bool selected) {
    isSelected = selected;
    if (selectImg) selectImg->node->SetActive(selected);
    ShowIf(usingObj, selected);
}

void BadgeCell::OnDestroy() {
    // The path is empty if no frame was ever loaded, and then there is nothing to give back.
    if (!selectFramePath.empty()) ResU::UnloadAsset(selectFramePath);
    ProfileItemCell::OnDestroy();
}
