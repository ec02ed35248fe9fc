/*
 * Shows the item tied to a level and gives its gift. InitByLevelId looks up the row, wires the
 * button and fills the texts; the button and the other ways of closing then meet in OnCloseBtn,
 * which grants, closes and flies the reward. The granted flag lets both routes call Grant without
 * paying twice.
 */
#include "game/home/tips/UnlockItemAlert.h"

#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(UnlockItemAlert, REQUIRED(Title_Text), REQUIRED(ItmeName_Text), REQUIRED(ItemCount_Text), REQUIRED(Desc_Text),
       REQUIRED(ConfirmBtn_Text), REQUIRED(ItemImg), REQUIRED(getBtn));

namespace {

constexpr const char* kTitleText = "3000011";
constexpr const char* kGetText = "1001008";

}

void UnlockItemAlert::PreLoad(ResQueue& queue, std::string_view levelId) {
    // A level id that is not a number is looked up as 0, and without a row nothing is put on the
    // queue.
    if (const UnlockItemVo* row = UnlockItemCFG::getVo(Strings::ParseInt(levelId).value_or(0)))
        ResU::LoadItemSprite(row->ItemId, row->RewardNum, false, queue.Counted());
}

void UnlockItemAlert::InitByLevelId(std::string_view levelId) {
    InitData(levelId);
    InitEvent();
    InitView();
}

void UnlockItemAlert::InitData(std::string_view levelId) {
    shownLevel = Strings::ParseInt(levelId).value_or(0);
    unlockItemVo = UnlockItemCFG::getVo(shownLevel);
}

void UnlockItemAlert::InitEvent() { getBtn->SetOnClick({this, &UnlockItemAlert::GetButtonCallback}); }

void UnlockItemAlert::InitView() {
    Title_Text->SetTextId(kTitleText);
    ConfirmBtn_Text->SetTextId(kGetText);
    // The title and the button's text are set before this check, so a window without a row still
    // has a labelled button to close it.
    if (!unlockItemVo)
        return DebugEx::LogError("UnlockItemAlert: no unlock row for level " + std::to_string(shownLevel));
    ItemCount_Text->SetTextStr("x" + NumberU::GetHumenReadStr(unlockItemVo->RewardNum));
    if (const ItemVo* item = ItemCFG::getVo(unlockItemVo->ItemId)) {
        ItmeName_Text->SetTextId(item->Name);
        Desc_Text->SetTextId(item->Description);
    }
    AddNeedUnloadPath(ResU::SetItemSprite(ItemImg, unlockItemVo->ItemId, unlockItemVo->RewardNum, false, false));
}

// The level is recorded with the gift, so that neither a second press nor a game killed after it gives it again.
void UnlockItemAlert::Grant() {
    // A missing row returns before the flag is touched. With a row, the exchange sets the flag and
    // lets only the first call through.
    if (!unlockItemVo || std::exchange(granted, true)) return;
    PlayerData::SetMaxUnlockItemRewardLevelId(shownLevel);
    RewardU::PickReward(unlockItemVo->ItemId, unlockItemVo->RewardNum);
}

void UnlockItemAlert::GetButtonCallback() {
    Grant();
    OnCloseBtn();
}

// The back key and the close button end here too: the gift is not lost by closing the window some other way.
void UnlockItemAlert::OnCloseBtn() {
    // Stops a second close from sending the reward flying and waking the pop-up queue again.
    if (IsClosed()) return;
    // After a press on the button this call finds the flag set and does nothing; by other routes
    // it is the one that gives the gift.
    Grant();
    BaseAlert::OnCloseBtn();
    // With nothing to fly, the queue is woken at once; otherwise that waits for the flight's
    // callback, which does not rely on this closed window.
    if (!unlockItemVo) return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    RewardU::FlyReward(RewardConfig{.itemId = unlockItemVo->ItemId, .rewardCount = unlockItemVo->RewardNum},
                       Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }));
}
