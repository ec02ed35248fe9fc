#include "game/events/daily_sign/DailySignBAlert.h"

#include "game/core/ObserverMgr.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/ItemId.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kMaskFade = 0.25f;

}

void DailySignBAlert::BoxRewrdsBack() {
    if (!_popedProfile) {
        UIMgr::Instance()->CloseBlack(kMaskFade);
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        return;
    }
    const RewardConfig border = *std::exchange(_popedProfile, std::nullopt);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    FlyHeadBorderRewardAlert::PreLoad(queue, ItemId::Item_ProfileItem, border.rewardCount);
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned([border](Ref<FlyHeadBorderRewardAlert> layer) {
            const Callback<> closed = Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); });
            if (layer)
                layer->ShowRewardLayer(border, closed);
            else
                closed();
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}
