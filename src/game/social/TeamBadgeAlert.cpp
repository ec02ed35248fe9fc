/*
 * Opens the badge picker, fills its list with one cell per badge id cloned from a template, and
 * passes the tapped id through the alert to the caller's callback before closing.
 */
#include "game/social/TeamBadgeAlert.h"

#include "game/social/TeamBadge.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamBadgeCell, REQUIRED(teamBadge), HANDLER(OnClick));
FIELDS(TeamBadgeAlert, REQUIRED(badgeList), REQUIRED(cellTemplate));

void TeamBadgeAlert::Show(Callback<int> onChosen) {
    UIMgr::Instance()->ShowAlert<TeamBadgeAlert>(
        kKey, Unowned([onChosen](Ref<TeamBadgeAlert> picker) { picker->InitView(onChosen); }),
        {.openAnimation = 1, .showBlackBgType = 1});
}

void TeamBadgeAlert::InitView(Callback<int> callback) {
    clickCallback = std::move(callback);
    // The template serves only to be cloned, so it is hidden; each clone is shown once its id,
    // badge and handler are set.
    cellTemplate->SetActive(false);
    for (int id = 1; id <= kBadges; ++id) {
        const Ref<TeamBadgeCell> cell = Instantiate(cellTemplate, badgeList)->GetComponent<TeamBadgeCell>();
        cell->badgeId = id;
        cell->teamBadge->Init(id);
        cell->clickCallback = {this, &TeamBadgeAlert::OnSelectBadge};
        cell->node->SetActive(true);
    }
}

void TeamBadgeAlert::OnSelectBadge(int id) {
    clickCallback(id);
    OnCloseBtn();
}
