// The avatars, borders, name styles and ladder badges that the player owns.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Lists.h"

struct ProfileItemData {
    std::vector<int> itemList; // profile item ids, in the order they were gained

    void SaveData();
    bool Contains(int id) const { return Lists::Contains(itemList, id); }
    RECORD(ProfileItemData);
};
