/*
 * Works out a shield, an emblem and a colour from a badge id, then loads their sprites. Init takes
 * the names from LookOf, shows or hides the parts to match, and registers each loaded path with
 * the base class for unloading.
 */
#include "game/social/TeamBadge.h"

#include "engine/render/Image.h"
#include "game/core/QVColor.h"
#include "game/core/QVConst.h"
#include "game/resources/ResU.h"

FIELDS(TeamBadge, OPTIONAL(badgeBg), OPTIONAL(badgeIconBg), OPTIONAL(badgeIcon), OPTIONAL(noneTxt));

namespace {

constexpr const char* kAtlas = "TeamBadge";
constexpr int kLastIcon = 25;

}

TeamBadge::Look TeamBadge::LookOf(int id) {
    const int shields = int(QVConst::TeamBadgeBgs.size());
    // Ids past the colour table step back into its end: with 100 entries, id 101 takes entry 96,
    // 104 takes entry 99, and 105 has none.
    const int colours = int(QVConst::TeamBadgeColors.size());
    // Only the ids that the colours cover have a look; a backend may hold any number.
    const int colourEntry = id <= colours ? id - 1 : id - 5;
    if (id < 1 || colourEntry < 0 || colourEntry >= colours) return {"BadgeBg3", "", -1};
    const int shield = id % shields == 0 ? shields : id % shields;
    // Four ids in a row share an emblem: 1 to 4 give 1, 5 to 8 give 2. Id 101 would give 26 and is
    // held at 25.
    const int icon = std::min((id - 1) / 4 + 1, kLastIcon);
    return {"BadgeBg" + std::to_string(QVConst::TeamBadgeBgs.at(size_t(shield - 1))), std::to_string(icon),
            QVConst::TeamBadgeColors.at(size_t(colourEntry))};
}

void TeamBadge::Init(int id) {
    const Look look = LookOf(id);
    const bool empty = look.colour < 0;
    badgeId = empty ? -1 : id;
    bgIdx = empty ? 0 : (id % 16 == 0 ? 16 : id % 16);
    iconIdx = empty ? 0 : std::min((id - 1) / 4 + 1, kLastIcon);
    if (noneTxt) noneTxt->SetActive(empty);
    if (badgeIcon) badgeIcon->node->SetActive(!empty);
    if (badgeIconBg) badgeIconBg->node->SetActive(!empty);
    if (badgeBg) AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(badgeBg, kAtlas, look.background));
    // The empty badge's colour is -1, which the table lookup below would reject.
    if (empty) return;
    if (badgeIcon) {
        badgeIcon->SetColor(QVColor::TeamBadgeColors.at(size_t(look.colour)));
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(badgeIcon, kAtlas, look.icon));
    }
    if (badgeIconBg) AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(badgeIconBg, kAtlas, look.icon + "_Bg"));
}
