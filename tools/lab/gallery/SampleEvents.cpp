/*
 * Puts sample events into the home screen's event tables and supplies the callbacks that draw,
 * open and present them. Register fills a shared list, writes the table rows, hooks the callbacks
 * up and then inits the event manager; when they run, the callbacks work from that list. SetGain
 * changes an entry of it, so it must follow Register. A second list records presented gains, and
 * registering again doesn't empty it. ShownButtons reads the outcome back from the home screen's
 * columns.
 */
#include "lab/gallery/SampleEvents.h"

#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Built on first use. Register replaces the contents, so a pointer or reference to a sample
// mustn't be kept across that call.
std::vector<SampleEvents::Sample>& Samples() {
    static std::vector<SampleEvents::Sample> samples;
    return samples;
}

std::vector<std::pair<ActivityType, double>>& PresentedGains() {
    static std::vector<std::pair<ActivityType, double>> presented;
    return presented;
}

SampleEvents::Sample* SampleOf(ActivityType type) {
    for (SampleEvents::Sample& sample : Samples())
        if (sample.type == type) return &sample;
    return nullptr;
}

// What a won level brought the sample jumps into its button, and is gone.
float PresentSample(MainSceneUI& ui, ActivityType type) {
    SampleEvents::Sample* sample = SampleOf(type);
    if (!sample || sample->gain < 1) return 0;
    // Zeroed before the play is tried, so a gain of 5 is handed over once and the next call
    // returns 0. A refused play spends it too, and isn't recorded as presented.
    const int gain = std::exchange(sample->gain, 0);
    if (!ui._TryPlayActsssivityRewards(ui.ActivityBtn(type), gain, sample->doubled)) return 0;
    PresentedGains().emplace_back(type, Time::PreciseNow());
    return MainSceneUI::JumpTime(gain, sample->doubled);
}

ActivityType ContentOf(const SampleEvents::Sample& sample) {
    return sample.content != ActivityType::None ? sample.content : sample.type;
}

// The sample's own record says whether it has ended, whatever content its tap fetched.
bool SampleEnded(MainSceneUI&, const EventEntryClick& click) {
    const auto& samples = Samples();
    // The click carries the content and not the sample's type, so this searches back: a sample of
    // kind A that names content B is found by B, and then A's end is checked. Where samples share
    // a content, the first registered answers.
    const auto tapped = std::ranges::find(samples, click.content, &ContentOf);
    if (tapped == samples.end() || !EventEntryHasEnded(tapped->type)) return false;
    DebugEx::LogError(SampleEvents::kEndedLog);
    return true;
}

void OpenSampleWindow(MainSceneUI&, const EventEntryClick&) { UIMgr::Instance()->ShowAlert(SampleEvents::kPopupKey); }

void TapSample(MainSceneUI& ui, ActivityType type) {
    const SampleEvents::Sample* sample = SampleOf(type);
    ui.OnEventEntryClick({.content = sample ? ContentOf(*sample) : type,
                          .downloadedLog = "sample downloaded",
                          .failedLog = "sample failed",
                          .whenEnded = &SampleEnded,
                          .openedKey = SampleEvents::kOpenedKey,
                          .open = &OpenSampleWindow});
}

void DrawSample(MainSceneUI& ui, const SampleEvents::Sample& sample) {
    const Ref<ActivityButton> button = ui.ActivityBtn(sample.type);
    if (!button) return;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(sample.type);
    button->node->SetActive(info.State == ActivityInfo::kOpen);
    if (info.State != ActivityInfo::kOpen) return;
    const ActivityType type = sample.type;
    // A refresh can come here many times, so the listener is added only while the button isn't
    // inited; otherwise listeners would pile up and one tap would run TapSample more than once.
    if (sample.tapOpens && !button->isInited) {
        const Ref<MainSceneUI> screen(&ui);
        button->AddClickListener({screen, [screen, type] { TapSample(*screen, type); }});
    }
    button->InitWithNode(type, ActivityTheme::None, std::string(SampleEvents::kNodePath),
                         {button, [button, type] {
                              // Looked up again by type instead of capturing the sample, in case
                              // Register has replaced the list before this callback runs. A type
                              // no longer listed, or a button without its node, changes nothing.
                              const SampleEvents::Sample* drawn = SampleOf(type);
                              const Ref<ActivityNode> node = button->activityNode;
                              if (!drawn || !node) return;
                              // Items jump in from the side of the screen's middle.
                              node->jumpPlayFrom = drawn->layout == 1 ? ActivityNode::JumpPlayFrom::JumpToLeft
                                                                      : ActivityNode::JumpPlayFrom::JumpToRight;
                              node->SetEndLessTime(PlayerData::GetActivityData().GetActivityInfo(type).EndTime);
                              node->ShowRedCount(drawn->red);
                              node->SetProgress(drawn->red, 3, 0, false);
                          }});
}

void RefreshSamples(MainSceneUI& ui, bool) {
    for (const SampleEvents::Sample& sample : Samples()) DrawSample(ui, sample);
}

bool SampleDue(MainScene&) {
    for (const SampleEvents::Sample& sample : Samples())
        if (ActivityMgr::CheckActivityPopup(sample.type, false)) return true;
    return false;
}

// Returns true as soon as the window is asked for. The popup data is updated only in the callback,
// once there is a window, so a null one leaves it as it was.
bool OpenSample(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    const ActivityType type{row.Id};
    UIMgr::Instance()->ShowAlert(
        SampleEvents::kPopupKey, Unowned([type](Ref<BaseAlert> window) {
            if (!window) return;
            window->isFromAutoPopupQueue = true;
            MainScene::UpdatePopupData(type);
        }),
        {.loadFailed = {&scene, &MainScene::OnAutoPopAlertLoadFailed}, .usePopSkipBlack = usePopSkipBlack});
    return true;
}

}

void SampleEvents::Register(const std::vector<Sample>& samples) {
    Samples() = samples;
    // The columns hold the samples alone.
    ActivityLayoutCFG::items.clear();
    std::vector<ActivityType> answers;
    for (const Sample& sample : samples) {
        // Overwrites the row of a kind the table already has and adds one otherwise; rows of other
        // kinds stay.
        ActivityListVo& row = ActivityListCFG::items[std::to_string(int(sample.type))];
        row = {.Id = int(sample.type),
               .Priority = 1,
               .ShowTiming = sample.showTiming,
               .StartType = "0",
               .Duration = sample.hours};
        // The two priorities run against each other: a hidePriority of 1 gives a Priority of 99,
        // and 3 gives 97.
        ActivityLayoutCFG::items[sample.nodeName] = {.NodeName = sample.nodeName,
                                                     .Layout = sample.layout,
                                                     .Priority = 100 - sample.hidePriority,
                                                     .HidePriority = sample.hidePriority};
        ActivityEntries::AddButton(sample.nodeName, sample.type);
        ActivityEntries::AddPresentation(sample.nodeName, &PresentSample);
        // Built as far as the frame is concerned, they open by their row in the home screen's check pass, and the
        // kind's own check, if it has one, no longer runs.
        ActivityHookTable::StandIn(sample.type);
        ActivityEntries::StandIn(sample.type);
        ActivityPopups::Add(sample.type, {&SampleDue, &OpenSample, nullptr});
        answers.push_back(sample.type);
    }
    // RefreshSamples loops over the whole list, so it is added once, after the loop above has
    // gathered the types it answers for.
    ActivityEntries::AddRefresh(
        {.step = ActivityRefreshStep::ThreeRowGift, .update = &RefreshSamples, .isOffer = true, .answers = answers});
    MainSceneUI::initedActivityCFG = false;
    ActivityMgr::Init();
}

// Replaces the gain rather than adding to it: 5 and then 3 leaves 3. An unregistered type is
// ignored.
void SampleEvents::SetGain(ActivityType type, int gain, bool doubled) {
    if (Sample* sample = SampleOf(type)) {
        sample->gain = gain;
        sample->doubled = doubled;
    }
}

std::vector<std::pair<ActivityType, double>> SampleEvents::Presented() { return PresentedGains(); }

// Any layout other than 1 reads the right column. The result is empty while home or the column
// isn't there; otherwise it follows the order of the column's children.
std::vector<std::string> SampleEvents::ShownButtons(int layout) {
    using SampleEvents::Sample;
    std::vector<std::string> shown;
    const Ref<MainScene> scene = MainScene::Instance();
    if (!scene || !scene->mainSceneUI) return shown;
    const Ref<Node> column = layout == 1 ? scene->mainSceneUI->LeftActivityRoot : scene->mainSceneUI->RightActivityRoot;
    if (!column) return shown;
    for (int i = 0; i < column->ChildCount(); ++i) {
        const Ref<Node> child = column->Child(i);
        const bool isSample =
            std::ranges::any_of(Samples(), [&](const Sample& s) { return s.nodeName == child->Name(); });
        if (isSample && child->ActiveSelf()) shown.push_back(child->Name());
    }
    return shown;
}
