/*
 * Draws a badge from its id in a small and a large form, with pictures first and light effects
 * added only on high devices. Both forms pass through one shared function for the region label,
 * which differs between them only in its height. Loaded paths are handed to AddNeedUnloadPath, so
 * a new load here should be wrapped the same way. The small badge can be refreshed repeatedly and
 * remembers its last id and effect nodes; the large one keeps no such state.
 */
#include "game/events/card/CardBadge.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/RemoteCountryCode.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

// Rows that only hold the badge's place bring no pictures of their own.
FIELDS(CardBadge, OPTIONAL(_badgeImg), OPTIONAL(_badgeMaskImg), OPTIONAL(_regionTxt), OPTIONAL(_regionRect));
// Init uses the required fields without testing them. The region label and its node may be absent,
// and ShowBadgeRegion tests for that.
FIELDS(CardLargeBadge, REQUIRED(_largeBadgeImg), REQUIRED(_mask), REQUIRED(_showParticleTrans), OPTIONAL(_regionTxt),
       OPTIONAL(_regionRect), REQUIRED(_floatAnimator));

namespace {

// Both ends are inclusive. The first id is also the base from which the row in kRegionLooks is
// counted.
constexpr int kFirstRegionalBadge = 3611;
constexpr int kLastRegionalBadge = 3620;

// The label's outline and its height under the badge: y for the small form, bigY for the large
// one.
struct RegionLook {
    LabelColorType outline;
    float y;
    float bigY;
};
constexpr RegionLook kRegionLooks[] = {{LabelColorType(29), -70, -13},
                                       {LabelColorType::Outline2_AlertText_Normal, -70, -13},
                                       {LabelColorType(43), -74, -27},
                                       {LabelColorType::Outline7_ButtonTextOutline_Red, -76, -30}};

}

// Draws nothing for an id below 1, or on a row without both pictures.
void CardBadge::Refresh(int badgeId, int regionId, bool isShowLight, Callback<bool> done) {
    if (badgeId < 1 || !_badgeImg || !_badgeMaskImg) return;
    // The old id is taken out as the new one goes in, because the effects below are rebuilt when
    // the two differ.
    const int previous = std::exchange(_badgeId, badgeId);
    ShowRegion(badgeId, regionId);
    if (const std::string picture = ItemU::GetBadgeIconPath(badgeId); !picture.empty())
        AddNeedUnloadPath(ResU::LoadSpriteFromPath2(_badgeImg, picture, done));
    if (const std::string mask = ItemU::GetBadgeIconMaskPath(badgeId); !mask.empty())
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(_badgeMaskImg, mask));
    const bool high = DeviceU::IsHighDevice();
    // The effects are children of the mask's node, so hiding it hides them too, and on other
    // devices none are made.
    _badgeMaskImg->node->SetActive(high);
    if (!high) return;
    if (isShowLight && (!_sweepGo || previous != badgeId)) {
        if (_sweepGo) Destroy(_sweepGo);
        if (const std::string sweep = ItemU::GetBadgeLightSweepPath(badgeId); !sweep.empty())
            AddNeedUnloadPath(
                ResU::Instantiate(sweep, _badgeMaskImg->node, {this, [this](const std::string&, Ref<Node> made) {
                                                                   if (!made) return;
                                                                   // Should two loads be under way, the one that lands
                                                                   // second replaces the first, so the sweeps do not
                                                                   // pile up.
                                                                   if (_sweepGo) Destroy(_sweepGo);
                                                                   _sweepGo = made;
                                                                   // The large badge places the same sweep at its own
                                                                   // scale; here it is shrunk to fit the small picture.
                                                                   made->SetLocalScale(0.3f);
                                                               }}));
    }
    if (_sweepGo) _sweepGo->SetActive(isShowLight);
    // The front particles do not depend on isShowLight. They are made once and kept until the id
    // changes.
    if (!_frontGo || previous != badgeId) {
        if (_frontGo) Destroy(_frontGo);
        if (const std::string front = ItemU::GetBadgeFrontParticlePath(badgeId); !front.empty())
            AddNeedUnloadPath(
                ResU::Instantiate(front, _badgeMaskImg->node, {this, [this](const std::string&, Ref<Node> made) {
                                                                   if (!made) return;
                                                                   if (_frontGo) Destroy(_frontGo);
                                                                   _frontGo = made;
                                                               }}));
    }
}

// A regional ladder badge names its region under it; every other badge hides the label.
static void ShowBadgeRegion(Ref<TextLabelEx> label, Ref<Node> rect, int badgeId, int regionId, bool large) {
    const bool regional = badgeId >= kFirstRegionalBadge && badgeId <= kLastRegionalBadge;
    if (rect) rect->SetActive(regional);
    if (!regional || !label) return;
    // A regionId below -1 stands for the player's own last ladder region: -2 with a last region of
    // 7 shows region 7. An explicit -1, 0 or 1 ends up as region 1 on the next line, and so does a
    // stored region below 2.
    int region = regionId < -1 ? PlayerData::GetLadderData().LadderLastRegionId : regionId;
    if (region < 2) region = 1;
    label->SetTextStr(RemoteCountryCode::Name(region));
    // The clamp lets later badges share the last row: 3611 takes row 0, 3613 row 2, and 3614 to
    // 3620 all take row 3. Without it, 3615 would read past the table.
    const RegionLook& look = kRegionLooks[std::clamp(badgeId - kFirstRegionalBadge, 0, 3)];
    label->SetDefaultOutlineColorType(look.outline);
    // For badge 3613 the label sits at -74 on the small form and at -27 on the large one.
    if (rect) rect->SetAnchoredPosition({0, large ? look.bigY : look.y});
}

void CardBadge::ShowRegion(int badgeId, int regionId) {
    ShowBadgeRegion(_regionTxt, _regionRect, badgeId, regionId, false);
}

// --- The large badge ---

void CardLargeBadge::Init(int badgeId, int regionId, bool needAnim) {
    // Keeps no record of the effects it makes, so each call on a high device adds another set.
    if (badgeId < 1) return;
    _floatAnimator->SetEnabled(needAnim);
    if (const std::string picture = ItemU::GetLargeBadgePath(badgeId); !picture.empty()) {
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(_largeBadgeImg, picture, {}, true));
        // The mask takes the badge's own large picture, where the small form loads a separate mask
        // picture.
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(_mask, picture));
    }
    ShowBadgeRegion(_regionTxt, _regionRect, badgeId, regionId, true);
    const bool high = DeviceU::IsHighDevice();
    _mask->node->SetActive(high);
    if (!high) return;
    // An empty path means the badge has no such effect and is skipped.
    const auto place = [this](const std::string& path, Ref<Node> parent) {
        if (!path.empty()) AddNeedUnloadPath(ResU::Instantiate(path, parent));
    };
    place(ItemU::GetBadgeLightSweepPath(badgeId), _mask->node);
    // These particles hang on their own node, outside the mask that holds the other two effects.
    place(ItemU::GetLargeBadgeShowParticlePath(badgeId), _showParticleTrans);
    place(ItemU::GetBadgeFrontParticlePath(badgeId), _mask->node);
}

// Starts the floating later for a badge that was set up with needAnim false.
void CardLargeBadge::PlayFloatAnim() { _floatAnimator->SetEnabled(true); }
