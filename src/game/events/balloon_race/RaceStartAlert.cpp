/*
 * Opening spends the race's show flag before the home button is told to update, then sets the text
 * and logs the round. What differs between races is reached through the table's pointers.
 */
#include "game/events/balloon_race/RaceStartAlert.h"

#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

void RaceStartAlert::OnStart() {
    BaseAlert::OnStart();
    *race.showPic = false;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", race.type);
    RefreshDescText();
    EventMgr::RuvEvent2(race.logEvent, "K1", Format("Show_{0}", PlayerData::GetActivityData().*race.round));
}

void RaceStartAlert::RefreshDescText() {
    if (const std::string_view id = race.textId(); !id.empty())
        m_descText->SetTextId(std::string(id));
    else
        m_descText->SetTextStr("");
}

void RaceStartAlert::OnCloseBtnClick() {
    isNextAutoPop = true;
    OnCloseBtn();
}

void RaceStartAlert::OnSureClick() {
    // A refused start leaves the window open, so the button can be pressed again.
    if (!race.tryStart(true, true)) return;
    race.enter();
    OnCloseBtn();
}
