// The avatars, borders, name styles and ladder badges that the player owns. What is worn is kept in the player's
// HeadIconId, HeadBorderId, NameStyleId and BadgeId.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Lists.h"

struct ProfileItemData {
    std::vector<int> itemList; // profile item ids, in the order they were gained

    void SaveData();
    // Owns it from now on, and puts it on when its row says so. A ladder badge replaces the others of its range.
    void AddProfileItem(int id);
    void RemoveProfileItem(int id);
    bool Contains(int id) const { return Lists::Contains(itemList, id); }
    // Once the ladder week is over, its rank badges go; the tier badges stay.
    void CheckLadderRankBadge();
    RECORD(ProfileItemData);

private:
    void UpdateLadderProfileItem(int id);
};
