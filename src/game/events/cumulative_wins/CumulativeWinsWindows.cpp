#include "game/events/cumulative_wins/CumulativeWinsWindows.h"

#include "engine/animation/Skeleton.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(CumulativeWinsStartAlert, REQUIRED(m_closeBtn), REQUIRED(m_sureBtn), REQUIRED(m_descText),
       HANDLER(OnCloseBtnClick), HANDLER(OnSureClick));
FIELDS(CumulativeWinsEnterNode, OPTIONAL(m_dogSpine).Clips("idle", "active"));

void CumulativeWinsStartAlert::PreLoad(ResQueue*) {}

void CumulativeWinsStartAlert::OnStart() {
    BaseAlert::OnStart();
    ActivityMgr::ShouldCumulativeWinsShowPic = false;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::CumulativeWins);
    RefreshDescText();
    EventMgr::RuvEvent2("Level_COMP", "K1", Format("Show_{0}", PlayerData::GetActivityData().CWRound));
}

void CumulativeWinsStartAlert::RefreshDescText() {
    switch (ActivityMgr::CWStartType) {
    case CumulativeWinsStartType::Default: return m_descText->SetTextId("2004201");
    case CumulativeWinsStartType::RobotsWins: return m_descText->SetTextId("2004205");
    case CumulativeWinsStartType::PlayerWins1: return m_descText->SetTextId("2004202");
    case CumulativeWinsStartType::PlayerWins2: return m_descText->SetTextId("2004203");
    case CumulativeWinsStartType::PlayerWins3: return m_descText->SetTextId("2004204");
    }
    m_descText->SetTextStr("");
}

void CumulativeWinsStartAlert::OnCloseBtnClick() {
    isNextAutoPop = true;
    OnCloseBtn();
}

void CumulativeWinsStartAlert::OnSureClick() {
    if (!ActivityMgr::TryStartCWRace(true, true)) return;
    ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, true);
    OnCloseBtn();
}

void CumulativeWinsEnterNode::OnStart() { PlayDogIdleAnimation(); }

void CumulativeWinsEnterNode::PlayDogActiveAnimation() {
    if (!m_dogSpine) return;
    m_dogSpine->ClearTracks();
    m_dogSpine->PlayThenLoop("active", "idle");
}

void CumulativeWinsEnterNode::PlayDogIdleAnimation() {
    if (m_dogSpine) m_dogSpine->Play("idle", true);
}
