// One row of a cup group, as the group's players see each other, in the encodings that the cups have stored over
// time; and the callers of one join that is still on its way.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Fields.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

struct CupRankData {
    std::string userId; // the owner's account; empty in rows read from the encodings without one
    std::string uid;    // the row id: issue/band/group/position
    std::string name;
    int headIcon = 0;
    int borderIcon = 0;
    int nameStyleId = 0;
    int badgeId = 0;
    int cup = 0;
    int64_t lastCupTime = 0; // when the owner last saved the row; the earlier of two equal counts ranks first
    int rankIndex = 0;       // kept up to date for the player's own row only; never written to the server

    CupRankData() = default;
    CupRankData(std::string userId, std::string uid, std::string name, int cup, int headIcon, int borderIcon,
                int nameStyle, int badge, int64_t cupTime, const std::string& effectParam);
    // An old row string: name_border_head_time_cup. The row id is not in it.
    CupRankData(std::string_view serverStr, std::string id);
    // A new row string: name_border_head_style_badge_time_cup|account. Left empty unless isNew.
    CupRankData(std::string_view serverStr, std::string id, bool isNew);

    // Every field but rankIndex.
    void Copy(const CupRankData& other);
    ValueMap ToDictionary() const;
    std::string ToServerString() const;
    std::string ToServerString_New() const;
    RECORD(CupRankData);
};

// The rows of the first cups' realtime storage, written as JSON objects.
struct CupRankData_Old {
    std::string uid;
    std::string name;
    int headIcon = 0;
    int borderIcon = 0;
    int cup = 0;
    int64_t lastCupTime = 0;
    RECORD(CupRankData_Old);
};

// The local copy of a group's rows.
struct CupRankListWrapper {
    std::vector<CupRankData> Items;
    RECORD(CupRankListWrapper);
};

// Everyone who asked to join while one join runs hears its outcome once: joined, then saved, or failed.
class CupJoinCallbacks {
public:
    void Register(Callback<> callback, Callback<> onJoined, Callback<> onJoinFailed);
    void NotifyJoined();
    void NotifySaved();
    void NotifyFailed();
    void ClearCallbacks();
    // Each on its own: one that throws is logged and the next still runs.
    static void InvokeCallbacks(const std::vector<Callback<>>& list);

private:
    std::vector<Callback<>> _onSaved, _onJoined, _onFailed;
    bool _isJoined = false;
    bool _isCompleted = false;
};
