#include "game/events/card/CardBadge.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

// Rows that only hold the badge's place bring no pictures of their own.
FIELDS(CardBadge, OPTIONAL(_badgeImg), OPTIONAL(_badgeMaskImg), OPTIONAL(_regionTxt), OPTIONAL(_regionRect));

namespace {

constexpr int kFirstRegionalBadge = 3611;
constexpr int kLastRegionalBadge = 3620;

struct RegionLook {
    LabelColorType outline;
    float y;
};
constexpr RegionLook kRegionLooks[] = {{LabelColorType(29), -70},
                                       {LabelColorType::Outline2_AlertText_Normal, -70},
                                       {LabelColorType(43), -74},
                                       {LabelColorType::Outline7_ButtonTextOutline_Red, -76}};

std::string RegionName(int region) {
    switch (region) {
    case 1: return "WW";
    case 2: return "RUS";
    case 3: return "USA";
    case 4: return "IND";
    case 5: return "BRA";
    default: return std::to_string(region);
    }
}

}

void CardBadge::Refresh(int badgeId, int regionId, bool isShowLight, Callback<bool> done) {
    if (badgeId < 1 || !_badgeImg || !_badgeMaskImg) return;
    const int previous = std::exchange(_badgeId, badgeId);
    ShowRegion(badgeId, regionId);
    if (const std::string picture = ItemU::GetBadgeIconPath(badgeId); !picture.empty())
        AddNeedUnloadPath(ResU::LoadSpriteFromPath2(_badgeImg, picture, done));
    if (const std::string mask = ItemU::GetBadgeIconMaskPath(badgeId); !mask.empty())
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(_badgeMaskImg, mask));
    const bool high = DeviceU::IsHighDevice();
    _badgeMaskImg->node->SetActive(high);
    if (!high) return;
    if (isShowLight && (!_sweepGo || previous != badgeId)) {
        if (_sweepGo) Destroy(_sweepGo);
        if (const std::string sweep = ItemU::GetBadgeLightSweepPath(badgeId); !sweep.empty())
            AddNeedUnloadPath(
                ResU::Instantiate(sweep, _badgeMaskImg->node, {this, [this](const std::string&, Ref<Node> made) {
                                                                   if (!made) return;
                                                                   if (_sweepGo) Destroy(_sweepGo);
                                                                   _sweepGo = made;
                                                                   made->SetLocalScale(0.3f);
                                                               }}));
    }
    if (_sweepGo) _sweepGo->SetActive(isShowLight);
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

void CardBadge::ShowRegion(int badgeId, int regionId) {
    const bool regional = badgeId >= kFirstRegionalBadge && badgeId <= kLastRegionalBadge;
    if (_regionRect) _regionRect->SetActive(regional);
    if (!regional || !_regionTxt) return;
    int region = regionId < -1 ? PlayerData::GetLadderData().LadderLastRegionId : regionId;
    if (region < 2) region = 1;
    _regionTxt->SetTextStr(RegionName(region));
    const RegionLook& look = kRegionLooks[std::clamp(badgeId - kFirstRegionalBadge, 0, 3)];
    _regionTxt->SetDefaultOutlineColorType(look.outline);
    if (_regionRect) _regionRect->SetAnchoredPosition({0, look.y});
}
