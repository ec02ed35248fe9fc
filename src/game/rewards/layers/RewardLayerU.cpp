/*
 * Gives the reward layers their shared closing steps, as free functions that keep no state of
 * their own. Each continuation is handed on by value, because the layer that asked may be gone
 * when a window closes or a flight ends. The functions that open the border window call the
 * continuation also when the window cannot be made or loaded, so that the chain of rewards does
 * not stop there. The home screen helpers do nothing when that screen or the part they need is
 * absent.
 */
#include "game/rewards/layers/RewardLayerU.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace RewardLayerU {

namespace {

// Used for the fade and for the delayed destroy alike, so the mask goes just when it has become
// invisible.
constexpr float kFade = 0.25f;

}

// A caller can wait for the returned length without a check of its own: a missing box or clip
// gives 0, so no wait.
float PlayClip(Ref<Skeleton> box, std::string_view clip, bool loop) {
    if (!box || !box->HasClip(clip)) return 0;
    box->Play(clip, loop);
    return box->Duration(clip);
}

void RefreshBars() {
    for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
        ObserverMgr::notifyObserver(key);
}

bool FadeOutTopBlackBg() {
    // Popped and not just looked at, so the window manager no longer counts this mask as the
    // current one while it fades.
    const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg();
    if (!mask) return false;
    if (DebugMgr::IsDevMode()) DebugEx::LogError("关闭黑幕");
    const Ref<Image> image = mask->GetComponent<Image>();
    // Without a picture there is nothing to fade, so the node goes at once. The answer is still
    // true, as there was a mask.
    if (!image) {
        Destroy(mask);
        return true;
    }
    Tween::KillAll(image);
    Tween::Fade(image, 0, kFade);
    Destroy(mask, kFade);
    return true;
}

void ForbidHomeClicks() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
}

void OpenShopTab() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->OnShopBtnClik();
}

void FinishHelpRewards() {
    const Ref<MainScene> home = MainScene::Instance();
    if (!home || !home->helpSceneUI) return;
    ObserverMgr::notifyObserver("HelpGame_FlyGiftRewardsDone");
    // Notified at once, but the story's own step follows half a second later and is tied to its
    // node, so it is dropped if the story screen goes away first.
    Delay(home->helpSceneUI->node, 0.5f, {home->helpSceneUI.Get(), &HelpGameSceneUI::HelpRewardsBoxFlyEnd});
}

// returnType is tested before boxType: a "SpinBox" with returnType 2 opens the shop tab and does
// not notify the pop-up queue here.
void GoOnByReturnType(int returnType, std::string_view boxType, bool withHelpRewards) {
    if (returnType == 2) return OpenShopTab();
    if (returnType == 1) {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CoinStoreAlert::PreLoad(*queue);
        return UIMgr::Instance()->ShowAlert<CoinStoreAlert>(
            CoinStoreAlert::kKey, Unowned([](Ref<CoinStoreAlert> shop) { shop->TakeCloseActionFromTheWheel(); }),
            {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
    }
    if (boxType == "SpinBox" || boxType == "LevelCup")
        return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    if (withHelpRewards && boxType == "HelpRewardsBox") FinishHelpRewards();
}

void OnFlyRewardEnd(Callback<> next) {
    RefreshBars();
    CardMgr::Instance()->CheckCompleteDeckNotify(std::move(next));
}

void OpenBorderWindow(const ResQueuePtr& queue, int maskType, Ref<Node> cell, Ref<Image> blackBg, Callback<> done) {
    // Three ways lead to done: the window did not come, the load failed, or the window finished
    // and calls it itself. A caller that waits for done depends on all three.
    const auto opened = [cell, blackBg, done](Ref<FlyHeadBorderRewardAlert> window) {
        if (!window) return done();
        window->ShowRewardLayer(cell, blackBg, "", done);
    };
    const auto failed = [done](const std::string&) { done(); };
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned(opened),
        {.openAnimation = 0, .showBlackBgType = maskType, .queue = queue, .loadFailed = Unowned(failed)});
}

void OpenCellsInTurn(BaseAlert& window, const std::vector<Ref<SingleReward>>& cells) {
    for (int k = 0; k < int(cells.size()); ++k) {
        const Ref<SingleReward> cell = cells[k];
        // Bound to the window and to the cell, so a call is dropped if either is gone. A missing
        // cell keeps its time slot: with the second of three missing, the others open at 0 and
        // 0.24 s.
        if (cell) window.DelayedCall(float(k) * 0.12f, {cell, [cell] { cell->BoxClicked(); }});
    }
}

void ShrinkCell(Ref<SingleReward> cell, float seconds, bool withParticle) {
    if (!cell) return;
    // Read now, because the cell may have been removed by the time the tween ends and the particle
    // needs its place.
    const Vec3 at = cell->node->Position();
    Tween shrink = Tween::Scale(cell->node, 0, seconds);
    if (withParticle && DeviceU::IsHighDevice())
        shrink.OnComplete(Unowned([at] { FlyRewardAnimU::ShowRewardDisappearParticle(at); }));
}

Ref<SingleReward> KeepBorderCell(const std::vector<Ref<SingleReward>>& cells, bool withParticle) {
    Ref<SingleReward> border;
    for (const Ref<SingleReward>& cell : cells) {
        // A cell without a reward config cannot be a border and shrinks like the rest; a missing
        // cell also goes that way and ShrinkCell ignores it.
        if (cell && cell->RewardCfg() && RewardU::IsProfileBorder(*cell->RewardCfg()))
            border = cell;
        else
            ShrinkCell(cell, 0.5f, withParticle);
    }
    return border;
}

// The cell is used without a check, so the caller has to test what KeepBorderCell answers before
// it waits here.
Routine AwaitBorderWindow(Ref<SingleReward> cell, Ref<Image> blackBg) {
    // Shared with the window's callback, which may come after this routine has been dropped; a
    // plain local would be gone by then.
    const auto done = std::make_shared<bool>(false);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    FlyHeadBorderRewardAlert::PreLoad(queue, ItemId::Item_ProfileItem, cell->itemNumValue);
    OpenBorderWindow(queue, kNoMask, cell->node, blackBg, Unowned([done] { *done = true; }));
    co_await Until([done] { return *done; });
}

void ShowBorderThenFly(const RewardConfigSet& rewards, std::string infoId, bool isRewardsDisappear, Callback<> next,
                       Callback<> beforeFlight) {
    // Everything is captured by value, since this usually runs after the function has returned.
    // With isRewardsDisappear it calls next straight away and no flight is asked for, but
    // beforeFlight has run by then in either case.
    const auto after = [rewards, isRewardsDisappear, next, beforeFlight] {
        beforeFlight();
        RewardConfigSet others;
        for (const RewardConfig& reward : rewards.rewardConfigList)
            if (!RewardU::IsProfileBorder(reward)) others.MeregeRewardConfig(reward);
        if (isRewardsDisappear) return next();
        RewardU::FlyReward(others, next);
    };
    const auto border = std::ranges::find_if(rewards.rewardConfigList, RewardU::IsProfileBorder);
    // With no border in the set the rest follows at once, inside this call, so next may already
    // have run when the function returns.
    if (border == rewards.rewardConfigList.end()) return after();
    // Copied out, as the iterator points into the caller's set, which need not live until the
    // window opens.
    const RewardConfig reward = *border;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    FlyHeadBorderRewardAlert::PreLoad(queue, ItemId::Item_ProfileItem, reward.rewardCount);
    const auto opened = [reward, infoId, after](Ref<FlyHeadBorderRewardAlert> window) {
        if (!window) return after();
        window->ShowRewardLayer(reward, infoId, Unowned(after), true);
    };
    const auto failed = [after](const std::string&) { after(); };
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned(opened),
        {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue, .loadFailed = Unowned(failed)});
}

}
