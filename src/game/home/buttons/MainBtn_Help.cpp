/*
 * Paints the button from the saved decoration data: one full refresh writes the progress and red
 * point, then turns on one of three state nodes, then restyles the labels. It runs once at start
 * and again when an observer message arrives while the component is enabled; a second message
 * forces the normal look instead. The nodes are optional references, so each is tested before use.
 * The low-device flag is read once at start and keeps the particles and the text animation from
 * being started.
 */
#include "game/home/buttons/MainBtn_Help.h"

#include "engine/animation/Animator.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(MainBtn_Help, OPTIONAL(bgParticle1), OPTIONAL(bgParticle2), OPTIONAL(helpText), OPTIONAL(progress),
       OPTIONAL(progressText), OPTIONAL(redPoint), OPTIONAL(redPointText), OPTIONAL(normal_state),
       OPTIONAL(newStory_state), OPTIONAL(ComingSoonStory_state), OPTIONAL(comingSoonText), OPTIONAL(newStoryText),
       OPTIONAL(helpTextAnimator).Clips("HelpTextIdle", "HelpTextBigSmal"), OPTIONAL(loadingObj));

void MainBtn_Help::OnStart() {
    // Set before the refresh, since RefreshView and RefreshState both read it; with its initial
    // false the first refresh would start the effects on a weak device too.
    isLowDevice = DeviceU::IsLowDevice();
    RefreshTotalBtn();
}

void MainBtn_Help::OnEnable() {
    // Message and method are paired exactly as in OnDisable, so a message added in one place needs
    // its line in the other.
    ObserverMgr::addObserver("MainSceneUI_RefreshHelpBtn", {this, &MainBtn_Help::RefreshTotalBtn});
    ObserverMgr::addObserver("MainSceneUI_RefreshHelpBtn_NormalView", {this, &MainBtn_Help::RefreshForceToNormalView});
}

void MainBtn_Help::OnDisable() {
    ObserverMgr::RemoveObserver("MainSceneUI_RefreshHelpBtn", {this, &MainBtn_Help::RefreshTotalBtn});
    ObserverMgr::RemoveObserver("MainSceneUI_RefreshHelpBtn_NormalView",
                                {this, &MainBtn_Help::RefreshForceToNormalView});
}

void MainBtn_Help::RefreshTotalBtn() {
    RefreshView();
    RefreshState();
    RefreshHelpText();
}

void MainBtn_Help::RefreshView() {
    const HelpGameData& data = PlayerData::GetHelpGameData();
    const int done = data.GetHadDecoratedCount();
    const int total = data.GetScenceTotalDecorationCount(-1);
    if (progressText) progressText->SetTextStr(NumberU::GetHumenReadStr(done) + "/" + NumberU::GetHumenReadStr(total));
    if (progress) {
        // The cast comes before the division, or integer division would give 0 until the room is
        // complete. 30 of 120 gives 0.25 * 211 = 52.75, and 1 of 120 gives about 1.8, which is
        // raised to 20. No progress, or a total of 0, stays at 0.
        float width = total > 0 ? float(done) / float(total) * kProgressWidth : 0;
        // A sliver would not show its rounded ends.
        if (width > 0 && width <= 20) width = 20;
        progress->SetSize({width, 50});
    }
    // Hidden first, so the early return below leaves it off without a branch of its own.
    if (redPoint) redPoint->SetActive(false);
    const int affordable = data.GetRedPointCount();
    if (affordable < 1) {
        if (isLowDevice) return;
        if (bgParticle1) bgParticle1->SetActive(false);
        if (helpTextAnimator) helpTextAnimator->Play("HelpTextIdle");
        return;
    }
    // State 2 of the help rewards keeps the red point hidden, though its number is still written
    // and the effects below still run.
    if (redPoint && PlayerData::GetHelpRewardsData().state != 2) redPoint->SetActive(true);
    if (redPointText) redPointText->SetTextStr(NumberU::GetHumenReadStr(affordable));
    if (isLowDevice) return;
    if (bgParticle1) bgParticle1->SetActive(true);
    if (helpTextAnimator) helpTextAnimator->Play("HelpTextBigSmal");
}

void MainBtn_Help::RefreshState() {
    const HelpGameData& data = PlayerData::GetHelpGameData();
    const bool finished = data.IsCurSceneHadDecoratedFinished(GameMgr::GetShowSceneId(-1));
    // All three nodes are set on each pass, so nothing from the previous state lingers: unfinished
    // leaves normal_state on, finished leaves newStory_state on, and with every room finished
    // ComingSoonStory_state takes its place.
    if (normal_state) normal_state->SetActive(!finished);
    if (newStory_state) newStory_state->SetActive(finished);
    if (ComingSoonStory_state) ComingSoonStory_state->SetActive(false);
    if (!finished) return;
    if (data.IsAllScencesHadDecoratedFinished()) {
        if (newStory_state) newStory_state->SetActive(false);
        if (ComingSoonStory_state) ComingSoonStory_state->SetActive(true);
        return;
    }
    if (bgParticle2 && !isLowDevice) bgParticle2->SetActive(true);
    if (newStoryText) newStoryText->RefreshStyle(true);
}

void MainBtn_Help::RefreshHelpText() {
    if (helpText) helpText->RefreshStyle(true);
    if (comingSoonText) comingSoonText->RefreshStyle(true);
}

// Updates the numbers but goes past the finished test of RefreshState, so a finished room shows
// the normal look as well. This lasts until the next RefreshState decides again.
void MainBtn_Help::RefreshForceToNormalView() {
    RefreshView();
    if (normal_state) normal_state->SetActive(true);
    if (newStory_state) newStory_state->SetActive(false);
    if (ComingSoonStory_state) ComingSoonStory_state->SetActive(false);
}

void MainBtn_Help::ShowLoading(bool isLoading) {
    if (loadingObj) loadingObj->SetActive(isLoading);
    // The label gives way to the loading object only while its own state node is on; otherwise its
    // active flag is left alone.
    if (newStoryText && newStory_state && newStory_state->ActiveSelf()) newStoryText->node->SetActive(!isLoading);
}
