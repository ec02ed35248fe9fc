// The console's event panel: a drop-down and an On and an Off toggle for each family of events. On forces the chosen
// event open (with the chosen look where the family has looks) and the rest of its family closed; Off forces the
// family closed; unticking hands them back to their own rules. Each tick first runs its family's own reset steps, so
// that the event starts from a clean record. It works through the switchboard (ActivitySwitchboard.h), as the lab's
// `event` steps do.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/debug/panels/Base_GM.h"

#include <string>
#include <vector>

class ActivityOpen_GM final : public Base_GM {
public:
    // What the panel offers for one family: its drop-down (empty for a family of one fixed event), the name that its
    // On_ and Off_ toggles carry, the labels of its choices and the kinds that its toggles force.
    struct FamilyControls {
        std::string option;
        std::string toggles;
        std::vector<std::string> labels;
        std::vector<ActivityType> chosen;
        std::vector<ActivityType> members;
    };
    static std::vector<FamilyControls> FamilyList();

    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // The chosen option of each drop-down; every one opens on its first.
    int _mergeIndex = 0;
    int _battlePassIndex = 0;
    int _collectActivityIndex = 0;
    int _50CupIndex = 0;
    int _balloonDogIndex = 0;
    int _5RaceIndex = 0;
    int _taskIndex = 0;
    int _coinActivityIndex = 0;
    int _giftIndex = 0;
    int _teamActivityIndex = 0;

    // The controls of the family at that place of the list.
    int InitSelect(size_t family, Dropdown& list);
    void OnSelect(size_t family, int index);
    bool InitToogleOn(size_t family);
    bool InitToogleOff(size_t family);
    void OnToggleOn(size_t family, bool on);
    void OnToggleOff(size_t family, bool on);

    // Now plus 48 hours, in milliseconds since 1970.
    static int64_t GetForceOpenEndTime();
    static void ChangeActivityTheme(ActivityType type, int theme);
    // A merge board forced open starts as a new run: open for 48 hours with a fresh board, its red dot on.
    static void ResetMergeOnForceOpen(ActivityType type);
    // The team event of the drop-down; None for an index outside it.
    ActivityType GetSelectedTeamActivityType() const;
    // The team family's steps: a team event's run and the team's record of it closed and saved; its check; its
    // rewards read again; the three team buttons told.
    static void ResetTeamActivityData(ActivityType type);
    static void CheckTeamActivity(ActivityType type);
    static void InitTeamActivityRewards(ActivityType type);
    static void NotifyTeamActivityBtns();

private:
    COMPONENT(ActivityOpen_GM, Base_GM);
};
