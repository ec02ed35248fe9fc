/*
 * Drives three small views around the race and keeps no race state of its own. The start window is
 * a RaceStartAlert set up by a table of pointers and functions that lead back to ActivityMgr and
 * the saved round. The help window pops its parts in behind a mask, fits its spacing to the
 * screen, and tells observers when it opens and closes. The home button's balloon plays an idle
 * loop that an active animation can interrupt.
 */
#include "game/events/balloon_race/BalloonRaceWindows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"

FIELDS(BalloonRaceStartAlert, REQUIRED(m_closeBtn), REQUIRED(m_sureBtn), REQUIRED(m_descText), HANDLER(OnCloseBtnClick),
       HANDLER(OnSureClick));
FIELDS(BalloonRaceHelpAlert, OPTIONAL(normalRoot), REQUIRED(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask),
       OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs), HANDLER(OnClose));
// The skeleton is optional, so both play methods do nothing without it.
FIELDS(BalloonRaceEnterNode, OPTIONAL(m_balloonSpine).Clips("idle", "active"));

// ---- The start window ----

namespace {

// The race sets the start type as it moves on: StartNextRound after a claim, CheckRestartRound
// after a race the player did not win. The three player-win types share one text, and a value that
// matches no case gives an empty id.
std::string_view BalloonStartText() {
    switch (ActivityMgr::BRStartType) {
    case BalloonRaceStartType::Default: return "2004304";
    case BalloonRaceStartType::RobotsWins: return "2004306";
    case BalloonRaceStartType::PlayerWins1:
    case BalloonRaceStartType::PlayerWins2:
    case BalloonRaceStartType::PlayerWins3: return "2004305";
    }
    return {};
}

// Holds addresses and functions instead of values, so the text, the round and the picture flag can
// be read as they are when the window needs them.
const RaceStart kBalloonStart{.type = ActivityType::BalloonRace,
                              .logEvent = "Level_CONCOMP",
                              .showPic = &ActivityMgr::ShouldBalloonRaceShowPic,
                              .round = &ActivityData::BRRound,
                              .textId = &BalloonStartText,
                              .tryStart = &ActivityMgr::TryStartBRRace,
                              .enter = [] { ActivityMgr::EnterBalloonRaceActivity({}, {}, true, true); }};

}

BalloonRaceStartAlert::BalloonRaceStartAlert() : RaceStartAlert(kBalloonStart) {}

void BalloonRaceStartAlert::PreLoad(ResQueue* queue) { ResQueueU::Preload<Template>(queue, std::string(kPicPath)); }

// ---- The help window ----

void BalloonRaceHelpAlert::OnStart() {
    BaseAlert::OnStart();
    // Paired with the notice in OnClose that passes false. A way of closing that skips OnClose
    // would leave the main scene without that second notice.
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false);
    SetUIPosition();
    // While the mask is active OnEscape is ignored, so the window can't be left by that way during
    // the pop-in.
    mask->SetActive(true);
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
}

void BalloonRaceHelpAlert::SetUIPosition() {
    const Ref<LineLayout> group = laytouGroup->GetComponent<LineLayout>();
    if (!group) return;
    const float h = float(ScreenU::ds_height());
    // A taller screen gets wider gaps: 2160 gives 60 + 60 * 240 / 480 = 90. At 1920 or less the
    // gap is a flat 40, and from 2400 up it stays at 120. The height is a float, so the division
    // keeps its fraction.
    float spacing = h >= 2400 ? 120 : h > 1920 ? 60 + 60 * (h - 1920) / (2400 - 1920) : 40;
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner() && h < 2400) {
        Insets padding = group->Padding();
        // Adds to the padding the group has now, so a second call would add another 120. OnStart
        // calls this once. With a banner the 2160 screen ends with a spacing of 80.
        padding.bottom += 120;
        group->SetPadding(padding);
        spacing -= 10;
    }
    group->SetSpacing(spacing);
}

void BalloonRaceHelpAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void BalloonRaceHelpAlert::OnClose() {
    ObserverMgr::notifyObserver("BalloonRace_HelpUIClose");
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    OnCloseBtn();
}

// ---- The balloon on the home button ----

void BalloonRaceEnterNode::OnStart() {
    if (m_balloonSpine) PlayIdleAnimation();
}

void BalloonRaceEnterNode::PlayActiveAnimation() {
    if (!m_balloonSpine) return;
    // Dropping the running idle loop first lets the active animation start at once. It plays
    // through and then hands over to idle again.
    m_balloonSpine->ClearTracks();
    m_balloonSpine->PlayThenLoop("active", "idle");
}

void BalloonRaceEnterNode::PlayIdleAnimation() {
    if (m_balloonSpine) m_balloonSpine->Play("idle", true);
}
