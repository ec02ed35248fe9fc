/*
 * Writes the coin, life and star counts to the labels of the top bars, from the save, from the
 * shown coin value or from a caller. The life bar has the most states: both of its Refresh
 * overloads end in Show, which hides the parts, turns on those for unlimited, full or refilling
 * lives, and starts a countdown whose end calls Refresh again. The star bar redraws when it is
 * enabled and when its observer fires, while the coin bar waits to be told.
 */
#include "game/home/bars/ResourceBars.h"

#include "engine/animation/Animator.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ResourceBar, OPTIONAL(root));
FIELDS(CoinBar, OPTIONAL(coinAddImg), REQUIRED(coinCountText));
FIELDS(LifeBar, OPTIONAL(lifeEndlessImg), OPTIONAL(lifeAddImg), REQUIRED(lifeCountText), REQUIRED(lifeFullText),
       REQUIRED(lifeCountdownText), REQUIRED(lifeCountdownTime));
FIELDS(StarBar, REQUIRED(starCountText), OPTIONAL(buttonEx), OPTIONAL(rootAnimator).Clips("GenStarClip"));

Ref<Node> ResourceBar::GetFlyTargetTransform() {
    if (!flyTargetTransform) flyTargetTransform = node->Find(FlyTargetName());
    return flyTargetTransform;
}

Vec3 ResourceBar::GetFlyTargetGlobalPos() {
    const Ref<Node> target = GetFlyTargetTransform();
    // A bar without the named child still gives flights a place to land: its own position.
    return target ? target->Position() : node->Position();
}

// --- Coins. ---

void CoinBar::Refresh() { SetCoinTextStr(GameMgr::currShowGoldCoinValue); }

void CoinBar::Refresh_Real() { SetCoinTextStr(PlayerData::GoldCoin()); }

void CoinBar::SetCoinTextStr(int coinCount) { coinCountText->SetTextStr(NumberU::GetHumenReadStr(coinCount)); }

// Adds to the number parsed back from the label, not to the save, so successive landings build on
// one another: a label at 100 with 20 added reads 120, and 20 more gives 140.
void CoinBar::SetCoinTextStrWithAddCount(int addCoinCount) { SetCoinTextStr(ShownCount() + addCoinCount); }

int CoinBar::ShownCount() const { return int(NumberU::ReadHumenStr(ShownText())); }

const std::string& CoinBar::ShownText() const { return coinCountText->TextStr(); }

// --- Lives. ---

void LifeBar::Refresh() {
    const int count = PlayerData::LifeCount();
    GameMgr::lastLifeCount = count;
    GameMgr::lastLifeEndlessTime = PlayerData::LifeEndlessEndTime();
    Show(count, GameMgr::lastLifeEndlessTime);
}

void LifeBar::Refresh(int count, int64_t time) { Show(count, time); }

void LifeBar::Show(int count, int64_t endlessEnd) {
    lifeCountText->SetTextStr(NumberU::GetHumenReadStr(count));
    // These parts start hidden, so the cases below need only turn on what they show. lifeAddImg is
    // optional, hence the null test in the loop.
    for (const Ref<Node>& part :
         {lifeCountText->node, lifeFullText->node, lifeCountdownText->node, lifeAddImg ? lifeAddImg : Ref<Node>()}) {
        if (part) part->SetActive(false);
    }
    const Callback<> refresh = {this, &LifeBar::OnCountdownFinishCB};
    if (TimeU::Now() < endlessEnd) {
        if (lifeEndlessImg) lifeEndlessImg->SetActive(true);
        lifeCountdownText->node->SetActive(true);
        // Unlimited lives may last days, where the next life is half an hour away at most.
        lifeCountdownTime->showTimeType = ShowTimeStyle::Style3;
        lifeCountdownTime->SetEndTime(endlessEnd, refresh);
        return;
    }
    if (lifeEndlessImg) lifeEndlessImg->SetActive(false);
    lifeCountText->node->SetActive(true);
    if (count >= GameMgr::LifeMaxCount()) {
        lifeFullText->node->SetActive(true);
        lifeFullText->SetTextId("1002010");
        // Showing a full bar also writes to the player's data: no life is being regained, so the
        // recovery start goes to 0. A count passed in by a caller does the same once it reaches
        // the maximum.
        PlayerData::SetLifeRecoverStartTime(0);
        return;
    }
    if (lifeAddImg) lifeAddImg->SetActive(true);
    lifeCountdownText->node->SetActive(true);
    lifeCountdownTime->showTimeType = ShowTimeStyle::Style1;
    // When the next life is due, the callback reads the save afresh and shows whichever state then
    // holds.
    lifeCountdownTime->SetEndTime(PlayerData::GetNexLifeRecoverTime(), refresh);
}

// --- Stars. ---

void StarBar::OnStart() {
    if (buttonEx) buttonEx->OnClick({this, &StarBar::OnStarBarButton});
}

void StarBar::OnEnable() {
    // Drawing on enable picks up changes made while the bar was disabled and not listening.
    Refresh();
    ObserverMgr::addObserver("Star_ShowChange", {this, &StarBar::OnShowStarChange});
}

void StarBar::OnDisable() { ObserverMgr::RemoveObserver("Star_ShowChange", {this, &StarBar::OnShowStarChange}); }

void StarBar::Refresh() { SetStarCountTextStr(PlayerData::StarCount()); }

void StarBar::SetStarCountTextStr(int starCount) { starCountText->SetTextStr(NumberU::GetHumenReadStr(starCount)); }

void StarBar::OnStarBarButton() {
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId < 2) return;
    UIMgr::Instance()->CloseAllAlert(false);
    UIMgr::Instance()->ShowAlert(kGetStarKey);
    EventMgr::RuvEvent("UI_funnel", "Star", "Star_Button_Click");
}

void StarBar::SetForbidClick(bool isFrobid) {
    if (buttonEx) buttonEx->SetInteractable(!isFrobid);
}

void StarBar::PlayGenStarAnimation() {
    if (rootAnimator) rootAnimator->Play("GenStarClip", 0, 0);
}
