// The avatars, borders, name styles and ladder badges that the player owns.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Lists.h"

struct ProfileItemData {
    std::vector<int> itemList; // profile item ids, in the order they were gained

    void SaveData();
    // Owns it from now on, and puts it on when its row says so.
    void AddProfileItem(int id);
    bool Contains(int id) const { return Lists::Contains(itemList, id); }
    // Gives or takes the badge of the ladder rank reached.
    void CheckLadderRankBadge();
    RECORD(ProfileItemData);
};
