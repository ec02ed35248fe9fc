// The merge reward window as the events open it: dressed for the merge event that runs, or plain.
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/windows/UIMgr.h"

// Chooses a look while the caller is still running, then asks UIMgr for the window and hands it
// the rewards once it has arrived. The title and description are also looked up before the
// request, so the callback works on captured copies and not on the caller's string views. The
// guard links both outcomes: its onOpened is called when the window arrives, and its guardedFail
// is what UIMgr gets for a failed load. A failure runs loadFailed first and then closed, each only
// if it was given.
void MergeU::ShowFlyRewardMerge(const RewardConfigSet& rewards, int openAnimation, int showBlackBgType,
                                std::string_view titleId, std::string_view descId,
                                Callback<const std::string&> loadFailed, bool usePopSkipBlack, bool fromAutoPopupQueue,
                                Callback<> closed) {
    // The look is the one of the moment of the call, not of the moment the window opens.
    using enum ActivityType;
    ActivityType look = Merge;
    // Generation 1 is left out because it is the fallback: look stays Merge and the switch below
    // reaches the plain layer by its default. With Merge3 and Merge5 both not closed, the loop
    // stops at Merge3.
    for (const ActivityType type : {Merge2, Merge3, Merge4, Merge5, Merge6})
        if (!PlayerData::GetActivityData().IsActivityClosed(type)) {
            look = type;
            break;
        }
    const std::string key(FlyRewardMergeActivity::kKey);
    // A window that never comes still lets the caller go on.
    const auto failed = Unowned([loadFailed, closed](const std::string& path) {
        if (loadFailed) loadFailed(path);
        if (closed) closed();
    });
    const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(key, failed, 10);
    const std::string title = LanguageMgr::GetText(std::string(titleId));
    const std::string desc = LanguageMgr::GetText(std::string(descId));
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        key,
        Unowned([guard, rewards, fromAutoPopupQueue, look, title, desc, closed](Ref<FlyRewardMergeActivity> window) {
            if (!window) return;
            // Set before the reward layer is shown, and only when true, so a window opened
            // directly keeps its own value.
            if (fromAutoPopupQueue) window->isFromAutoPopupQueue = true;
            guard.onOpened();
            switch (look) {
            case Merge2: return window->ShowMerge2RewardLayer(rewards, title, desc, true, closed);
            case Merge3: return window->ShowMerge3RewardLayer(rewards, title, desc, true, closed);
            case Merge4: return window->ShowMerge4RewardLayer(rewards, title, desc, true, closed);
            case Merge5: return window->ShowMerge5RewardLayer(rewards, title, desc, true, closed);
            case Merge6: return window->ShowMerge6RewardLayer(rewards, title, desc, true, closed);
            default: return window->ShowRewardLayer(rewards, title, desc, true, closed);
            }
        }),
        {.openAnimation = openAnimation,
         .showBlackBgType = showBlackBgType,
         .loadFailed = guard.guardedFail,
         .usePopSkipBlack = usePopSkipBlack});
}
