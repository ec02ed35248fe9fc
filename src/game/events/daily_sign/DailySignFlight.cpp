/*
 * Sends the rewards of a signed day flying, either straight from the icons of its cell or after a
 * layer that presents a profile item. SplitBorder parts that item from the rest, and
 * ShowBorderThenFly takes the two halves. It blocks clicks on the home screen, shows the layer,
 * closes the window, lets the other rewards fly and only then unblocks the clicks and wakes the
 * pop-up queue.
 */
#include "game/events/daily_sign/DailySignFlight.h"

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <array>

namespace {

// Without a home scene or its UI this does nothing.
void ForbidHomeClicks(bool forbid) {
    if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
        home->mainSceneUI->SetForbidClick(forbid, 0);
}

}

namespace DailySignFlight {

Split SplitBorder(const RewardConfigSet& rewards) {
    Split split;
    for (const RewardConfig& reward : rewards.rewardConfigList) {
        // Only the first profile item becomes the border; a second one is merged into the others,
        // and border stays empty when there is none.
        if (reward.itemId == ItemId::Item_ProfileItem && !split.border)
            split.border = reward;
        else
            split.others.MeregeRewardConfig(reward);
    }
    return split;
}

void FlyFromCell(const RewardConfigSet& rewards, Ref<DailySignItem> cell, Ref<Node> window) {
    if (!cell || !window) return;
    const Ref<Node> parent = window->Parent();
    const std::array<Ref<Image>, 3> icons{cell->Icon1, cell->Icon2, cell->Icon3};
    // Reward i starts from icon i, so the list must be in the order the cell shows; rewards past
    // the third get no flight here.
    for (size_t i = 0; i < rewards.rewardConfigList.size() && i < icons.size(); ++i) {
        const RewardConfig reward = rewards.rewardConfigList[i];
        const Ref<Node> fly = Node::Create("FlyReward", parent);
        fly->SetLocalScale(window->LocalScale());
        // Read before the load, because the callback may run when the cell has moved or is gone.
        const Vec3 start = icons[i]->node->Position();
        ResU::Instantiate(RewardU::kSingleRewardPath, fly,
                          Unowned([fly, reward, start](const std::string&, Ref<Node> made) {
                              if (!made || !fly) return;
                              made->SetPosition(start);
                              made->SetLocalScale(0.68f);
                              const Ref<SingleReward> shown = made->GetComponent<SingleReward>();
                              // The holder is normally destroyed when the flight ends; without a
                              // SingleReward no flight starts, so it is destroyed here.
                              if (!shown) return Destroy(fly);
                              shown->SetData(reward, SingleRewardType::Normal, Unowned([fly] {
                                                 if (fly) Destroy(fly);
                                             }),
                                             0.17f, false);
                              Tween::Scale(made, 1, 0.5f);
                          }));
    }
}

void ShowBorderThenFly(Ref<BaseAlert> window, const RewardConfig& border, const RewardConfigSet& others,
                       std::optional<float> queueDelay) {
    // Clicks stay blocked until the flight of the other rewards reports its end, so every path
    // from here has to reach the closed callback.
    ForbidHomeClicks(true);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    FlyHeadBorderRewardAlert::PreLoad(queue, ItemId::Item_ProfileItem, border.rewardCount);
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey,
        Unowned([window, border, others, queueDelay](Ref<FlyHeadBorderRewardAlert> layer) {
            // The window may have been closed already, so it is tested, but the remaining rewards
            // fly in either case.
            const Callback<> closed = Unowned([window, others, queueDelay] {
                ObserverMgr::notifyObserver("PlayerAvatar_Change");
                if (window) {
                    window->showBlackBgType = kOwnMask;
                    window->OnCloseBtn();
                }
                RewardU::FlyReward(others, Unowned([queueDelay] {
                                       ForbidHomeClicks(false);
                                       for (const char* key :
                                            {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
                                           ObserverMgr::notifyObserver(key);
                                       // The delay is passed on only when the caller gave one;
                                       // otherwise the notice goes out without an argument.
                                       if (queueDelay)
                                           ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert", *queueDelay);
                                       else
                                           ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                   }));
            });
            // If the layer could not be made, its closing step runs directly, or the home screen
            // would stay blocked and the other rewards would not fly.
            if (layer)
                layer->ShowRewardLayer(border, closed, false);
            else
                closed();
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}

}
