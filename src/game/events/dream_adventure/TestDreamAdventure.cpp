/*
 * Polls the keyboard each frame and, for a pressed key, puts the saved climb record into a chosen
 * situation before asking UIMgr for a window. The record and the window's mode travel separately:
 * the fields go through the shared ActivityData, while the mode is passed by a callback that
 * receives the window. The key checks are independent ifs, so several keys pressed in one frame
 * act in the order written here. Some keys open a window without touching the record, which then
 * stays as earlier keys or real play left it.
 */
#include "game/events/dream_adventure/TestDreamAdventure.h"

#include "engine/input/Input.h"
#include "game/config/RewardConfig.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TestDreamAdventure);

namespace {

using namespace DreamAdventure;

ActivityData& Keys() { return PlayerData::GetActivityData(); }

// Writes and saves a whole climb situation at once. The next time and the in-game flag are cleared
// as well, so a value left by an earlier key or a real climb does not leak into the new situation.
void Playing(int state, int streak) {
    ActivityData& data = Keys();
    data.DreamAdventureState = state;
    data.DreamAdventureWinStreakCount = streak;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    data.SaveData();
}

// The type is captured by value because the callback receives the window later than this call's
// arguments are built. Callers with nothing to preload leave the queue empty.
void OpenClimbAs(DreamAdventureOpenType type, ResQueuePtr queue = {}) {
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey, Unowned([type](Ref<DreamAdventureAlert> window) { window->SetOpenType(type); }),
        {.openAnimation = 0, .showBlackBgType = 1, .queue = std::move(queue)});
}

void OpenJoin(bool coolDown) {
    UIMgr::Instance()->ShowAlert<DreamAdventureJoinAlert>(DreamAdventureJoinAlert::kKey,
                                                          Unowned([coolDown](Ref<DreamAdventureJoinAlert> window) {
                                                              // Without the cool-down flag nothing is called on
                                                              // the window, so it opens on whatever page it picks
                                                              // itself.
                                                              if (coolDown) window->SetCDState();
                                                          }),
                                                          {.openAnimation = 1, .showBlackBgType = 1});
}

}

void TestDreamAdventure::OnUpdate() {
    using enum KeyCode;
    ActivityData& data = Keys();
    // Each key steps the streak as the keys before it in the frame left it.
    const auto streak = [&data] { return data.DreamAdventureWinStreakCount; };
    if (Input::KeyPressed(H)) OpenJoin(false);
    if (Input::KeyPressed(J)) {
        Playing(kClimbing, 0);
        // Playing has already saved by now, so the end time set here is followed by a save of its
        // own. The climb runs for kClimbMs from this moment.
        data.SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + kClimbMs);
        data.SaveData();
        const ResQueuePtr queue = ResQueueU::GetQueue();
        DreamAdventureJoinAnimAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(DreamAdventureJoinAnimAlert::kKey,
                                     {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
    }
    if (Input::KeyPressed(K))
        UIMgr::Instance()->ShowAlert(DreamAdventureAlert::kInfoKey, {.openAnimation = 0, .showBlackBgType = 1});
    if (Input::KeyPressed(L)) {
        // The reward window shows this static amount as it is, so it has to be set before the
        // window opens. No coins are paid here.
        DreamAdventureRewardsAlert::paidCoins = ActivityMgr::DreamAdventureRewardCoins();
        const ResQueuePtr queue = ResQueueU::GetQueue();
        DreamAdventureRewardsAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(DreamAdventureAlert::kRewardsKey,
                                     {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
    }
    if (Input::KeyPressed(M)) OpenJoin(true);
    if (Input::KeyPressed(N)) {
        // A streak of 5 becomes 6, and 6 becomes 7 % 7 + 7 / 7 = 1. A 7 left by P gives 8 % 7 + 8
        // / 7 = 2.
        Playing(kClimbing, Step7(streak()));
        OpenClimbAs(DreamAdventureOpenType::StaticProcess);
    }
    if (Input::KeyPressed(B)) {
        // Left unsaved on purpose: the situation lasts until something else saves the record.
        data.DreamAdventureState = kLostNoTime;
        // The fields are set by hand here because Playing would save them, and would need the lost
        // state passed in as its first argument.
        data.DreamAdventureWinStreakCount = Step7(streak());
        data.DreamAdventureNextTime = 0;
        data.DreamAdventureInGame = false;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        DreamAdventureAlert::Preload(*queue, DreamAdventureOpenType::TimeOutLose);
        OpenClimbAs(DreamAdventureOpenType::TimeOutLose, queue);
    }
    if (Input::KeyPressed(P)) {
        // This cycle goes one step further than N's, so the win animation can also be seen
        // reaching 7: 6 becomes 7, and 7 becomes 8 % 8 + 8 / 8 = 1.
        Playing(kClimbing, Step8(streak()));
        OpenClimbAs(DreamAdventureOpenType::WinStepAnim);
    }
    if (Input::KeyPressed(O)) {
        // Folding does not advance the streak: 3 stays 3, 0 stays 0, and 7 becomes 0 + 1 = 1.
        // Pressing O repeatedly therefore replays the same loss.
        Playing(kClimbing, Fold7(streak()));
        OpenClimbAs(DreamAdventureOpenType::LoseAnim);
    }
    if (Input::KeyPressed(I)) OpenClimbAs(DreamAdventureOpenType::StaticWin);
    if (Input::KeyPressed(U)) {
        Playing(kClimbing, Step7(streak()));
        OpenClimbAs(DreamAdventureOpenType::StaticLose);
    }
    if (Input::KeyPressed(T)) {
        // Erasing the entry drops the event's own state and times, while the lines below clear the
        // climb's progress, which is kept in separate fields.
        data.activityInfos.erase(int(ActivityType::DreamAdventure));
        data.DreamAdventureState = data.DreamAdventureWinStreakCount = 0;
        data.DreamAdventureNextTime = 0;
        data.DreamAdventureInGame = false;
        data.SaveData();
    }
    for (const auto [key, step] : {std::pair{Digit1, 1}, std::pair{Digit2, 2}, std::pair{Digit3, 3}})
        if (Input::KeyPressed(key)) {
            // The number is stored as the streak itself, so 2 plays the won step with a streak of
            // 2 whatever the streak was before.
            Playing(kClimbing, step);
            OpenClimbAs(DreamAdventureOpenType::WinStepAnim);
        }
    if (Input::KeyPressed(G))
        for (const int guide : {1013, 1014, 1015}) PlayerData::RemoveCompleteConfigGuide(guide);
    if (Input::KeyPressed(Digit9)) {
        // Only the per-event entries go. The climb's state and streak are separate fields and
        // survive this key, unlike T.
        data.activityInfos.clear();
        data.SaveData();
    }
    if (Input::KeyPressed(Digit8))
        UIMgr::Instance()->ShowAlert<FlyRewardActivity>(
            FlyRewardActivity::kKey, Unowned([](Ref<FlyRewardActivity> layer) {
                layer->ShowRewardLayer(RewardConfig{.itemId = int(ItemId::Item_Hammer), .rewardCount = 3}, {}, {},
                                       Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }));
            }),
            {.openAnimation = 0, .showBlackBgType = 1});
}
