// The palace at home: its button (the current stage's palace, the countdown, a red dot while the picks reach every
// gem of the stage), the picks of the last win jumping into it, its tap, its announcement in the pop-up queue, and
// the pop-up that pays the stage rewards left behind when it closed.
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// Ties the palace to the home screen through the registration macros at the end. RefreshButton is
// the centre: a refresh, arrived content and the end of the countdown lead to it, and it hides the
// button or has DrawNode fill it. The win's picks wait in two static fields of ActivityMgr until
// PresentPicksWon takes them. The pop-up queue gets two separate things: the announcement of a
// running palace and an entry that pays rewards left over from a closed one.
constexpr ActivityType kEntryPalace = ActivityType::MysteriousPalace;
constexpr std::string_view kButtonName = "MysteriousPalaceBtn";
constexpr float kPicksJumpTime = 1;

ActivityData& EntryEvents() { return PlayerData::GetActivityData(); }

// States 1 and 3 both show the button, but the announcement below asks for 1 alone, and the left
// rewards are paid in state 0. The content has to be downloaded as well.
bool IsShown() {
    const int state = EntryEvents().GetActivityInfo(kEntryPalace).State;
    return (state == 1 || state == 3) && GameMgr::IsActivityDownloaded(kEntryPalace);
}

// Declared ahead because the countdown set up in DrawNode calls it, while RefreshButton in turn
// hands DrawNode to the button.
void RefreshButton(MainSceneUI& ui, bool);

void OnTap() {
    EventMgr::RuvEvent2("Mine", "K1", "Click");
    ActivityMgr::EnterMysteriousPalaceActivity();
}

void DrawNode(MainSceneUI& ui, const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    const Ref<ActivityNode> widget = button->activityNode;
    if (const Ref<MysteriousPalaceEnterNode> palace = widget->node->GetComponentInChildren<MysteriousPalaceEnterNode>())
        palace->Refresh();
    // The callback runs long after this call, so it holds a Ref to the screen and not the
    // reference parameter. When the time is up the button is refreshed, and hidden if the state no
    // longer allows it.
    const Ref<MainSceneUI> screen(&ui);
    widget->SetEndLessTime(EntryEvents().GetActivityInfo(kEntryPalace).EndTime,
                           {screen, [screen] { RefreshButton(*screen, false); }});
    // The dot asks for a visit once the picks can uncover the whole stage.
    const bool done = EntryEvents().MPStage >= ActivityMgr::GetMPMaxStageCount();
    // With 12 picks needed for the stage, 11 leave the dot off and 12 light it. Once the stage
    // index has reached the count there is nothing left to dig, and the dot stays off whatever the
    // picks.
    if (widget->red)
        widget->red->SetActive(!done && EntryEvents().MPPickCount >= ActivityMgr::GetMPAllItemRequiredPickCount());
}

void RefreshButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kEntryPalace);
    if (!button) return;
    if (!IsShown()) return button->node->SetActive(false);
    button->node->SetActive(true);
    const Ref<MainSceneUI> screen(&ui);
    // This function runs again at each refresh, so the listener is added only while the button is
    // not yet set up; otherwise one tap could call OnTap several times. The test has to stand
    // before Init.
    if (!button->isInited) button->AddClickListener(Unowned([] { OnTap(); }));
    button->Init(kEntryPalace, ActivityTheme::None, {button, [screen, button] {
                                                         if (screen) DrawNode(*screen, button);
                                                     }});
}

// The check goes before the refresh, because the refresh decides by the activity's state, which
// the check may bring up to date.
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (EntryEvents().IsActivityClosed(kEntryPalace)) return;
    ActivityMgr::CheckMysteriousPalaceActivity();
    RefreshButton(ui, true);
}

// The picks of the last win jump into the button, in a second; the button was drawn with them already.
float PresentPicksWon(MainSceneUI& ui, ActivityType) {
    // The two fields are read and cleared before any return, so a win is presented at most once,
    // even if the button is not shown at the time. The picks themselves are not lost by this: they
    // were added to MPPickCount when the level was won.
    const int picks = ActivityMgr::MPGottenPickCount;
    const bool doubled = ActivityMgr::IsMPGottenPickDouble;
    ActivityMgr::MPGottenPickCount = 0;
    ActivityMgr::IsMPGottenPickDouble = false;
    if (picks < 1 || !IsShown()) return 0;
    // The result is the time the caller has to allow for the jump, and 0 when none was played.
    return ui._TryPlayActsssivityRewards(ui.ActivityBtn(kEntryPalace), picks, doubled) ? kPicksJumpTime : 0;
}

// --- The announcement ---

bool CheckStart(MainScene&) {
    // CheckActivityPopup stands last, so it is asked only for a downloaded palace in state 1.
    return GameMgr::IsActivityDownloaded(kEntryPalace) && EntryEvents().GetActivityInfo(kEntryPalace).State == 1 &&
           ActivityMgr::CheckActivityPopup(kEntryPalace, false);
}

bool OpenStart(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_MysteriousPalaceStart",
                                     .key = std::string(MysteriousPalaceStartAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { MysteriousPalaceStartAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

// Loads the main window too, along with the wall of the current stage, which its Preload picks by
// MPStage.
bool PreLoadStart(MainScene&, const ActivityListVo&) {
    MainScene::PreLoadUIOnly(MysteriousPalaceStartAlert::kKey);
    MysteriousPalaceStartAlert::PreLoad(nullptr);
    MainScene::PreLoadUIOnly(MysteriousPalaceMainAlert::kKey);
    MysteriousPalaceMainAlert::Preload(nullptr);
    return true;
}

// --- The rewards left when the palace closed ---

bool PayLeftRewards(MainScene& scene) {
    // The claim itself decides whether a window opens: a result of 0 means that no stage paid out,
    // and false reports that to ShowDelegated. This can happen although the entry was marked,
    // since the mark is made earlier than the show.
    const auto claim = [](Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
        RewardConfigSet rewards;
        if (ActivityMgr::ClaimMPAllReward(rewards) == 0) return false;
        MergeU::ShowFlyRewardMerge(rewards, 0, 1, "2004400", "2012026", std::move(loadFailed), usePopSkipBlack, true);
        return true;
    };
    return scene.ShowDelegated("弹窗错误 预判有弹窗实际检测没有 不卡玩家 MysteriousPalaceRewards", claim);
}

void MakeLeftRewards(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::MysteriousPalaceRewards, true);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        // Assigns the mark and returns it in one step. The state is tested first, so the rewards
        // of a palace that is still running are not looked at here; they stay claimable in its own
        // window.
        return self.isMarked = EntryEvents().GetActivityInfo(kEntryPalace).State == 0 &&
                               ActivityMgr::IsMPExistReward() && ActivityMgr::CheckMPAllReward();
    });
    // The scene is captured by reference, so the entry must not outlive it.
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return PayLeftRewards(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly("Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity"); };
    scene.AddEntry(e);
}

}

ACTIVITY_BUTTON(kButtonName, kEntryPalace);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::MysteriousPalace,
                  .update = &RefreshButton,
                  .answers = {kEntryPalace},
                  .onDownload = &OnContentArrived});
// Uses the same name as ACTIVITY_BUTTON above; the two have to stay equal for the rewards to be
// matched with the button.
ACTIVITY_REWARDS(kButtonName, &PresentPicksWon);
ACTIVITY_POPUP(kEntryPalace, {&CheckStart, &OpenStart, &PreLoadStart});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::MysteriousPalaceRewards), MakeLeftRewards);
