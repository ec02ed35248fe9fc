/*
 * Keeps the list of owned profile items and decides which of them the player puts on. Adding an
 * item stores it, may wear it through PutOn, and then lets the ladder ranges drop older badges.
 * What is worn lives in PlayerData, apart from the list, so the two are changed by separate calls.
 * Each change to the list is followed by SaveData, which hands the whole record back to
 * PlayerData.
 */
#include "game/profile/ProfileItemData.h"

#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <limits>

FIELDS(ProfileItemData, FIELD(itemList));

namespace {

// A row's GetAction: the item is put on as soon as it is gained.
constexpr int kEquipAtOnce = 2;

// Raises the counter that AddProfileItem tests, so the automatic choice of a first head stops once
// one head has been put on this way.
void PutOnHead(int res) {
    PlayerData::SetHeadIconId(res);
    PlayerData::SetAutoProfileHeadCount(PlayerData::AutoProfileHeadCount() + 1);
}

void PutOn(int id) {
    const int res = RewardU::GetProfileItemResId(id);
    switch (RewardU::GetProfileItemType(id)) {
    case ProfileItemType::Head: return PutOnHead(res);
    case ProfileItemType::Border: return PlayerData::SetHeadBorderId(res);
    case ProfileItemType::NameStyle: return PlayerData::SetNameStyleId(res);
    // Everything else that reads BadgeId expects the whole badge id, not its resource number.
    case ProfileItemType::Badge: return PlayerData::SetBadgeId(id);
    default: return;
    }
}

}

void ProfileItemData::SaveData() { PlayerData::SetProfileData(*this); }

void ProfileItemData::AddProfileItem(int id) {
    if (!Contains(id)) {
        itemList.push_back(id);
        SaveData();
        // Inside the ownership check, so gaining an owned item again does not change what is worn.
        // A missing row is tolerated and only rules out the equip-at-once case.
        const ProfileItemsVo* row = ProfileItemsCFG::getVo(id);
        if (row && row->GetAction == kEquipAtOnce)
            PutOn(id);
        else if (RewardU::GetProfileItemType(id) == ProfileItemType::Head && PlayerData::AutoProfileHeadCount() <= 0)
            PutOnHead(RewardU::GetProfileItemResId(id));
    }
    if (id >= GameMgr::LadderGlobalBadgeStartId) UpdateLadderProfileItem(id);
}

void ProfileItemData::RemoveProfileItem(int id) {
    const auto found = std::ranges::find(itemList, id);
    if (found == itemList.end()) return;
    itemList.erase(found);
    SaveData();
}

// Ranges are half open and rely on the three start ids ascending. An id below all of them leaves
// from and to at 0, and nothing is erased.
void ProfileItemData::UpdateLadderProfileItem(int id) {
    int from = 0, to = 0;
    if (id >= GameMgr::LadderGlobalBadgeStartId && id < GameMgr::LadderLocalBadgeStartId)
        from = GameMgr::LadderGlobalBadgeStartId, to = GameMgr::LadderLocalBadgeStartId;
    else if (id >= GameMgr::LadderLocalBadgeStartId && id < GameMgr::LadderTierBadgeStartId)
        from = GameMgr::LadderLocalBadgeStartId, to = GameMgr::LadderTierBadgeStartId;
    else if (id >= GameMgr::LadderTierBadgeStartId)
        from = GameMgr::LadderTierBadgeStartId, to = std::numeric_limits<int>::max();
    // One badge of each range: the new one.
    if (from < to) std::erase_if(itemList, [&](int owned) { return owned != id && owned >= from && owned < to; });
    SaveData();
}

void ProfileItemData::CheckLadderRankBadge() {
    // A week ending exactly now still counts as running.
    if (PlayerData::GetLadderData().LadderEndTime >= TimeU::Now()) return;
    std::erase_if(itemList, [](int owned) { return ItemU::IsLadderRankBadge(owned); });
    // The worn badge is checked by itself because erasing it from the list does not take it off.
    if (ItemU::IsLadderRankBadge(PlayerData::BadgeId())) {
        PlayerData::SetBadgeId(0);
        ObserverMgr::notifyObserver("PlayerAvatar_Change", Payload());
    }
    SaveData();
}
