/*
 * Supplies what the shared race start window needs for this event, and plays the dog's clips on
 * the home button. The start window has no flow of its own: its constructor hands kDogStart to
 * RaceStartAlert, which works through the pointers in it.
 */
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"

#include "engine/animation/Skeleton.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(CumulativeWinsStartAlert, REQUIRED(m_closeBtn), REQUIRED(m_sureBtn), REQUIRED(m_descText),
       HANDLER(OnCloseBtnClick), HANDLER(OnSureClick));
FIELDS(CumulativeWinsEnterNode, OPTIONAL(m_dogSpine).Clips("idle", "active"));

namespace {

// CWStartType is set through the race's setStartType pointer. A new start type needs its own case,
// or it drops through to the final return.
std::string_view DogStartText() {
    switch (ActivityMgr::CWStartType) {
    case CumulativeWinsStartType::Default: return "2004201";
    case CumulativeWinsStartType::RobotsWins: return "2004205";
    case CumulativeWinsStartType::PlayerWins1: return "2004202";
    case CumulativeWinsStartType::PlayerWins2: return "2004203";
    case CumulativeWinsStartType::PlayerWins3: return "2004204";
    }
    return {};
}

const RaceStart kDogStart{.type = ActivityType::CumulativeWins,
                          .logEvent = "Level_COMP",
                          .showPic = &ActivityMgr::ShouldCumulativeWinsShowPic,
                          .round = &ActivityData::CWRound,
                          .textId = &DogStartText,
                          .tryStart = &ActivityMgr::TryStartCWRace,
                          .enter = [] { ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, true); }};

}

CumulativeWinsStartAlert::CumulativeWinsStartAlert() : RaceStartAlert(kDogStart) {}

void CumulativeWinsStartAlert::PreLoad(ResQueue*) {}

void CumulativeWinsEnterNode::OnStart() { PlayDogIdleAnimation(); }

void CumulativeWinsEnterNode::PlayDogActiveAnimation() {
    if (!m_dogSpine) return;
    // Whatever is still playing is cleared first, so a repeated call starts the active clip afresh
    // before idle takes over.
    m_dogSpine->ClearTracks();
    m_dogSpine->PlayThenLoop("active", "idle");
}

void CumulativeWinsEnterNode::PlayDogIdleAnimation() {
    if (m_dogSpine) m_dogSpine->Play("idle", true);
}
