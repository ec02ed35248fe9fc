// The badge picker of the create form: the hundred badges, one tap chooses.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class TeamBadge;

class TeamBadgeCell final : public Component {
public:
    Ref<TeamBadge> teamBadge;
    // The picker overwrites this with an id from 1 to kBadges before the cell is shown.
    int badgeId = 1;
    // Set to the picker's OnSelectBadge, so a tap reaches the picker first, which tells its caller
    // and then closes.
    Callback<int> clickCallback;

    void OnClick() { clickCallback(badgeId); }

    COMPONENT(TeamBadgeCell, Component);
};

class TeamBadgeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamBadgeAlert";
    static constexpr int kBadges = 100;

    Ref<Node> badgeList;
    Ref<Node> cellTemplate;
    Callback<int> clickCallback;

    static void Show(Callback<int> onChosen);
    void InitView(Callback<int> callback);

private:
    void OnSelectBadge(int id);

    COMPONENT(TeamBadgeAlert, BaseAlert);
};
