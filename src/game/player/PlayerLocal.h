// The memory behind PlayerData. Only PlayerData's own files include it.
#pragma once

#include "game/core/PaidPeriods.h"
#include "game/core/StrU.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/DBU.h"
#include "game/player/DatePassLvData.h"
#include "game/player/IapData.h"
#include "game/player/ItemData.h"
#include "game/player/MaxLvData.h"
#include "game/player/PlayerData.h"

// The headers of the features' records that the save holds whole.
#define PLAYER_VALUES_HEADERS
#include "game/player/PlayerValues.inc"
#undef PLAYER_VALUES_HEADERS

// One value and the key that it is saved under.
template <class T>
struct SavedValue {
    // Not owned: DailyCountKeys hands out views of this text, so it must outlive them.
    const char* key;
    T value{};

    // Memory changes first, then the store. The exact type picks the call at compile time, and a
    // type not named here goes through SetData as a record. A float is written as text, which Load
    // reads back with GetReal, so the two chains must change together.
    void Store(const T& newValue) {
        value = newValue;
        if constexpr (std::is_same_v<T, int>)
            DBU::SetInt(key, value);
        else if constexpr (std::is_same_v<T, bool>)
            DBU::SetBool(key, value);
        else if constexpr (std::is_same_v<T, int64_t>)
            DBU::SetLong(key, value);
        else if constexpr (std::is_same_v<T, float>)
            DBU::SetString(key, FormatNumber(value));
        else if constexpr (std::is_same_v<T, std::string>)
            DBU::SetString(key, value);
        else
            DBU::SetData(key, value);
    }

    // A record edited in place through a reference to value equals itself here and is not written;
    // such an edit needs Store.
    void StoreIfChanged(const T& newValue) {
        if (newValue != value) Store(newValue);
    }

    void Load() {
        if constexpr (std::is_same_v<T, int>)
            value = DBU::GetInt(key);
        else if constexpr (std::is_same_v<T, bool>)
            value = DBU::GetBool(key);
        else if constexpr (std::is_same_v<T, int64_t>)
            value = DBU::GetLong(key);
        else if constexpr (std::is_same_v<T, float>)
            value = DBU::GetReal(key);
        else if constexpr (std::is_same_v<T, std::string>)
            value = DBU::GetString(key);
        else
            value = DBU::GetData<T>(key);
    }
};

struct PlayerLocal {
#define VALUE(type, Name, key, step) SavedValue<type> Name{key};
#define ALWAYS VALUE
#define CUSTOM VALUE
// The leading :: finds the global type even where a field has the same name.
#define WHOLE(type, Name, key, step) SavedValue<::type> Name{key};
// Expands to nothing: these keys get no field here, though EmptySave in PlayerServer lists them.
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"

    // This and isLoaded have no key, so no Store writes them.
    int abilityWinCount = 0;
    bool isLoaded = false;
};

namespace PlayerData {

extern PlayerLocal localPlayer;

}
