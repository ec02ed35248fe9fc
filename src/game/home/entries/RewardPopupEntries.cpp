// The pop-ups that present what was granted elsewhere: a booster unlocked by the level just reached, the super colour
// switched on, and a milestone's reward.
#include "game/config/PlayerTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/MilestoneU.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyOneRewardAlert.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using PopupEntries::MarkedBy;
using PopupEntries::OfEntry;

// Returns an entry that can be checked but not yet shown: the caller still has to attach show and
// preLoad and pass it to AddEntry.
PopupEntryPtr NewRewardEntry(PopupEntryType type, MainScene& scene, bool (MainScene::*check)() const) {
    const PopupEntryPtr e = PopupEntries::New(type, true);
    e->checkAndMark = MarkedBy(e, scene, check);
    return e;
}

// The booster of the level just reached is granted, and then shown flying to the start button.
bool ShowBoosterPick(MainScene& scene) {
    const int level = PlayerData::MaxUnlockLevelItemLevelId();
    const UnlockItemVo* row = UnlockItemCFG::getVo(level);
    // Leaves before anything is saved or granted when the level has no row in the unlock table.
    if (!row) return false;
    // Both the record and the grant come before the window is requested, so a window that fails to
    // load costs the player the animation and not the booster.
    PlayerData::SetMaxUnlockItemRewardLevelId(level);
    const RewardConfig booster{.itemId = row->ItemId, .rewardCount = row->RewardNum};
    RewardU::PickReward(booster);
    // The reward is captured by value because `booster` is a local that is gone when the layer
    // arrives. An alert of another type is left without a reward to show.
    return scene.ShowQueuedWindow(FlyRewardActivity::kKey, 0, kOwnMask, Unowned([booster](Ref<BaseAlert> alert) {
                                      if (const auto layer = alert.As<FlyRewardActivity>())
                                          layer->ShowRewardLayer(booster, "", "", [] {
                                              ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                          });
                                  }));
}

void MakeBoosterPick(MainScene& scene) {
    const PopupEntryPtr e = NewRewardEntry(PopupEntryType::BoosterPick, scene, &MainScene::CheckBoosterPick);
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) { return ShowBoosterPick(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(FlyRewardActivity::kKey); };
    scene.AddEntry(e);
}

bool ShowSuperColorActived(MainScene& scene) {
    const Ref<MainSceneUI> screen = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey);
    // Taken from the home screen, so that the icon matches its size there: a scale of 0.5 passes
    // 0.5 * 0.64 = 0.32 to the layer. Without a home screen the scale is 1, which gives 0.64.
    const float scale = screen ? screen->GetSuperColorScale() : 1;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The item and count must match those given to ShowRewardLayer below, and the same queue goes
    // to ShowQueuedWindow, so that what is loaded is what the window shows.
    FlyOneRewardAlert::PreLoad(queue, int(ItemId::Item_SuperColor), 1);
    return scene.ShowQueuedWindow(FlyOneRewardAlert::kKey, 0, kOwnMask, Unowned([scale](Ref<BaseAlert> alert) {
                                      if (const auto layer = alert.As<FlyOneRewardAlert>())
                                          layer->ShowRewardLayer(
                                              {.itemId = int(ItemId::Item_SuperColor), .rewardCount = 1}, Vec3(0),
                                              scale * 0.64f, "2021001", "2021009", "1002022");
                                  }),
                                  queue);
}

void MakeSuperColorActived(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::SuperColorActived, true);
    e->logName = "SuperColor Alert_FlyOneRewardAlert";
    e->checkAndMark = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry& self) {
        self.isMarked = scene.CheckSuperColorActive();
        // Its icon is on its way before the window asks for it.
        if (self.isMarked) ResU::LoadItemSprite(int(ItemId::Item_SuperColor), 1, false, {});
        return self.isMarked;
    });
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) { return ShowSuperColorActived(scene); });
    // Starts two preloads, the window and the item's resources, and reports true whatever
    // PreLoadUIOnly returns; the booster and milestone entries pass that result on.
    e->preLoad = [] {
        MainScene::PreLoadUIOnly(FlyOneRewardAlert::kKey);
        FlyOneRewardAlert::PreLoad({}, int(ItemId::Item_SuperColor), 1);
        return true;
    };
    scene.AddEntry(e);
}

bool ShowMilestone(MainScene& scene) {
    const MilestoneVo* milestone = MilestoneU::GetShowVo();
    // A milestone can be marked as due and still have no row when its turn comes. The hold on the
    // coin bar must then be released here, since no window will follow to do it.
    if (!milestone) {
        MilestoneU::ReleaseHoldCoinBarUntilFly();
        return false;
    }
    const bool usePopSkipBlack = scene.UseSkipBlack();
    // The clean-up for a window that does not open, in order: free the coin bar, close the cover
    // if this window had consumed it, then let the scene handle the failed path. It is given to
    // the guard, so failures should be reported through guardedFail and not by calling this
    // directly.
    const Callback<const std::string&> fail = {&scene, [&scene, usePopSkipBlack](const std::string& path) {
                                                   MilestoneU::ReleaseHoldCoinBarUntilFly();
                                                   if (usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
                                                   scene.OnAutoPopAlertLoadFailed(path);
                                               }};
    const MainScene::AlertGuard guard =
        MainScene::CreateAlertTimeoutGuard(std::string(MilestoneAlert::kKey), fail, MainScene::kAlertTimeout);
    const Callback<> opened = guard.onOpened;
    const Callback<const std::string&> guardedFail = guard.guardedFail;
    // The milestone row is captured as a pointer, so it must stay valid until the window has
    // opened.
    UIMgr::Instance()->ShowAlert(
        MilestoneAlert::kKey,
        MainScene::WithAutoPopupMark(Unowned([opened, guardedFail, milestone, usePopSkipBlack](Ref<BaseAlert> alert) {
            opened();
            if (const auto window = alert.As<MilestoneAlert>()) return window->Init(milestone);
            DebugEx::LogError("MilestoneAlert 组件缺失");
            // Reached when the window has no MilestoneAlert component. If a cover was consumed the
            // window closes without touching it, because closing the cover is part of the failure
            // callback; otherwise an ordinary close is enough.
            if (alert) usePopSkipBlack ? alert->OnCloseBtn_KeepBlackBg() : alert->OnCloseBtn();
            guardedFail(std::string(MilestoneAlert::kKey));
        })),
        {.loadFailed = guard.guardedFail, .usePopSkipBlack = usePopSkipBlack});
    // Says only that the request was made; whether the window opens is settled in the callbacks.
    return true;
}

void MakeMilestone(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::Milestone, true);
    // This entry opts out of the pop-up count, while the booster and super colour entries keep the
    // default.
    e->incrementsPopNum = false;
    // The check belongs to MilestoneU and not to the scene, so the mark is set in a lambda instead
    // of through MarkedBy.
    e->checkAndMark = OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = MilestoneU::CheckShouldShow(); });
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) { return ShowMilestone(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(MilestoneAlert::kKey); };
    scene.AddEntry(e);
}

// The place depends on the type alone, so these lines may stand in any order. Without its line
// here a Make function would not be registered.
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BoosterPick), MakeBoosterPick);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::SuperColorActived), MakeSuperColorActived);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::Milestone), MakeMilestone);

}
