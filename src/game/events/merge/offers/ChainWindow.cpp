/*
 * Covers what the windows of both chains do alike: raising Mask on a press, starting the
 * subclass's move to the next cell, closing, and queuing assets. Nothing here lowers Mask again;
 * the subclass's ShowNextRewards has to.
 */
#include "game/events/merge/offers/ChainWindow.h"

#include "engine/render/Sprite.h"
#include "game/core/ObserverMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(ChainWindow, REQUIRED(closeBtn), REQUIRED(cdTxt), REQUIRED(rewardTip), REQUIRED(Mask), HANDLER(OnCloseBtn));

void ChainWindow::OnStart() { BaseAlert::OnStart(); }

void ChainWindow::OnDestroy() {
    BaseAlert::OnDestroy();
    if (closeBtn) closeBtn->SetOnClick({});
}

void ChainWindow::ClickBuyBtn() { Mask->SetActive(true); }
void ChainWindow::ShowNext() { StartRoutine(ShowNextRewards()); }

void ChainWindow::OnCloseBtn() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(board));
}

void ChainWindow::OnEscape() {
    // While Mask is up a cell is being taken, so escape must not close the window under it.
    if (Mask->ActiveSelf()) return;
    OnCloseBtn();
}

void ChainWindow::LoadSprites(const std::vector<std::string>& paths, ResQueue* queue) {
    for (const std::string& path : paths) {
        // A path that does not exist is skipped and the rest of the list still loads.
        if (!ResU::Exists(path)) continue;
        ResQueueU::Preload<Sprite>(queue, path);
    }
}

void ChainWindow::LoadTemplates(const std::vector<std::string>& paths, ResQueue* queue) {
    for (const std::string& path : paths) {
        if (!ResU::Exists(path)) continue;
        ResQueueU::Preload<Template>(queue, path);
    }
}
