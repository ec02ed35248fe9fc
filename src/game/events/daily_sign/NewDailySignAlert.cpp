/*
 * Drives the seven-day sign-in window from the saved record that NewSign() returns. Init comes
 * before the rest: it fills cfgDic and monthKeyArr, draws the cards as they stood and then signs,
 * so the animations can lead from the old picture to the new one. AutoGetDaily opens the card just
 * signed, while PlayDaysAnim, started from OnStart, raises the count. The button and the escape
 * key both lead to PlayGetWeekAnim, which onClose lets start once per showing.
 */
#include "game/events/daily_sign/NewDailySignAlert.h"

#include "engine/render/Groups.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RoutineU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignFlight.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(NewDailySignAlert, REQUIRED(content), REQUIRED(dailyBoxArr), REQUIRED(dailyItemArr), REQUIRED(GetBtn),
       OPTIONAL(Dog), REQUIRED(TotalDaysText), OPTIONAL(TotalDaysWord), REQUIRED(NumParticleTrans), REQUIRED(tipsPage),
       HANDLER(OnPlayGetWeek), HANDLER(OnClickBox));

namespace {

constexpr std::string_view kNewSignFolder = "Assets/Res/Prefabs/UI/MainScene/NewDailySign/";
constexpr float kNewSignFrame = 1.f / 60;

NewDailySignData& NewSign() { return PlayerData::GetNewDailySignData(); }

std::string NewSignPath(std::string_view name) { return std::string(kNewSignFolder) + std::string(name); }

}

void NewDailySignAlert::Preload(ResQueue* queue) {
    if (!DeviceU::IsHighDevice()) return;
    for (const std::string_view name : {"DogSpine", "DailyBonusBackLightParticle"}) {
        ResQueueU::Preload<Template>(queue, NewSignPath(name));
    }
}

// Reads the count at the moment of the call: once Init has signed the sixth day this gives 0.6,
// after the seventh 1.3.
float NewDailySignAlert::GetCheckAutoShowAlertDelay() { return NewSign().weekSignCount <= 6 ? 0.6f : 1.3f; }

void NewDailySignAlert::OnCreate() {
    BaseAlert::OnCreate();
    // The index is captured by value, and OnClickBox uses it for monthKeyArr too, so the boxes
    // must stand in the same order as those days.
    for (size_t i = 0; i < dailyBoxArr.size(); ++i)
        dailyBoxArr[i]->btn->OnClick({this, [this, i] { OnClickBox(int(i)); }});
    GetBtn->OnClick({this, &NewDailySignAlert::OnPlayGetWeek});
    if (Dog) Dog->SetActive(DeviceU::IsLowDevice());
}

void NewDailySignAlert::OnEnable() {
    BaseAlert::OnEnable();
    onClose = false;
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", true);
}

void NewDailySignAlert::OnDisable() {
    BaseAlert::OnDisable();
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", false);
}

void NewDailySignAlert::OnDestroy() {
    // Set ahead of the base's OnDestroy so that the base call finds it; a window destroyed without
    // collecting leaves the flag alone.
    if (onClose) releasesTemplateAtOnce = true;
    BaseAlert::OnDestroy();
    cfgDic.clear();
}

// The count of signed days rises once the window stands open.
void NewDailySignAlert::OnStart() {
    BaseAlert::OnStart();
    StartRoutine(PlayDaysAnim());
}

int NewDailySignAlert::SignedDays() const { return NewSign().weekSignCount; }

void NewDailySignAlert::RecordTime(int64_t now) { NewDailySignU::RecordTime(NewSign(), now); }

// ---- Signing ----

void NewDailySignAlert::Init() {
    // The button stays off until AutoGetDaily has opened today's card, or until the branch below
    // finds nothing to animate.
    GetBtn->SetInteractable(false);
    // One reading of the clock serves both CanSign and SignToday, so midnight cannot fall between
    // the two checks.
    const int64_t now = TimeU::Now();
    // A run that stands at 7 is completed when a further day can be signed; until then the full
    // run stays on show.
    if (NewDailySignU::CanSign(NewSign(), now) && SignedDays() >= NewDailySignU::kDays) CompleteNewDailySignActivity();
    DailySignTables tables = NewDailySignU::BuildTables();
    cfgDic = std::move(tables.cfgDic);
    monthKeyArr = std::move(tables.monthKeyArr);
    // Has to come before SignToday: drawn afterwards, today's card would lie uncovered before
    // AutoGetDaily opens it.
    RefreshDailyShow();
    ShowDayCount(*TotalDaysText, TotalDaysWord, SignedDays());
    const int before = SignedDays();
    // SignToday gets copies of the tables, because OnClickBox and PlayGetWeekAnim still read the
    // members later.
    if (NewDailySignU::SignToday(NewSign(), DailySignTables{cfgDic, monthKeyArr}, now)) {
        StartRoutine(AutoGetDaily());
    } else {
        // A day of the run that a day signed ahead of the clock paid counts now: the run shows it at once.
        if (SignedDays() != before) {
            RefreshDailyShow();
            ShowDayCount(*TotalDaysText, TotalDaysWord, SignedDays());
        }
        GetBtn->SetInteractable(true);
    }
    AudioMgr::PreLoadSound(SignedDays() == 7 ? "MainScene/Daily_Sign_In_Seven" : "MainScene/Daily_Sign_In");
    for (const std::string_view sound :
         {"MainScene/Daily_Sign_In_Complete", "MainScene/SFX_LightFly", "MainScene/Area_Progress_Bar_fill"})
        AudioMgr::PreLoadSound(sound);
}

// Before the sign-in: the card of the day about to be signed is still covered. A day signed before was collected as
// it was signed, and keeps its mark.
void NewDailySignAlert::RefreshDailyShow() {
    // With 3 days signed, cards 1 to 3 are marked and uncovered, and cards 4 to 7 stay covered. A
    // day that cfgDic lacks leaves its card's items as they were.
    const int signedDays = SignedDays();
    for (size_t i = 0; i < dailyItemArr.size(); ++i) {
        const Ref<DailySignItem> card = dailyItemArr[i];
        const int d = int(i) + 1;
        if (const auto found = cfgDic.find(d); found != cfgDic.end()) card->SetItems(found->second.rewardConfigList);
        card->SetGeted(signedDays >= d);
        card->ShowContent(signedDays >= d);
        card->SetCover(signedDays < d);
    }
    for (size_t i = 0; i < dailyBoxArr.size() && i < monthKeyArr.size(); ++i) {
        dailyBoxArr[i]->SetCount(std::to_string(monthKeyArr[i]));
        dailyBoxArr[i]->SetGeted(signedDays >= monthKeyArr[i]);
    }
}

Routine NewDailySignAlert::AutoGetDaily() {
    // The count already includes today, so 3 signed days pick index 2. The clamp keeps a count of
    // 0 or above 7 within the seven cards.
    const Ref<DailySignItem> card = dailyItemArr.at(std::clamp(SignedDays(), 1, 7) - 1);
    // Lets the three scale phases of the window's own opening finish before the card moves.
    co_await Seconds(openMaxScaleTime() + openBoundsMinScaleTime() + openRecoverScaleTime());
    co_await Seconds(0.3f);
    co_await card->PlayOpen(node);
    GetBtn->SetInteractable(true);
    if (card->is7()) PlayFirework();
}

void NewDailySignAlert::PlayFirework() {
    const Ref<Node> parent = node->Parent();
    if (!parent) return;
    // The holder is a sibling of the window, not a child, so hiding the window's node does not
    // hide the fireworks with it.
    const Ref<Node> holder = Node::Create("DailySignFireworks", parent);
    holder->AddComponent<DailySignFireworks>()->Play(
        {512 * ScreenU::getPadMapScale(false), 836 * ScreenU::getPadMapScale(false)}, node, "NewDailySign");
}

Routine NewDailySignAlert::PlayDaysAnim() {
    NumParticleTrans->SetActive(false);
    if (!DeviceU::IsLowDevice()) {
        AddNeedUnloadPath(NewSignPath("DateGlowParticle"));
        ResU::Instantiate(NewSignPath("DateGlowParticle"), NumParticleTrans);
    }
    const Ref<Node> text = TotalDaysText->node;
    // Waits are counted in sixtieths of a second: 30 frames make 0.5 s, and the 6 below make 0.1
    // s, the length of the growth to 1.3.
    co_await Seconds(30 * kNewSignFrame);
    Tween::Scale(text, 1.3f, 0.1f);
    co_await Seconds(6 * kNewSignFrame);
    NumParticleTrans->SetActive(true);
    Tween::Scale(text, 0.9f, 0.2f);
    co_await Seconds(kNewSignFrame);
    ShowDayCount(*TotalDaysText, TotalDaysWord, SignedDays());
    // One frame and the 0.1833 s delay add up to 0.2 s, so this tween starts as the shrink to 0.9
    // ends.
    Tween::Scale(text, 1, 0.1f).SetDelay(0.1833f);
}

// ---- The boxes ----

void NewDailySignAlert::OnClickBox(int index) {
    if (index < 0 || index >= int(monthKeyArr.size()) || index >= int(dailyBoxArr.size())) return;
    // With 4 days signed, a box for day 7 previews its rewards with 3 days to go; a box already
    // reached does nothing.
    const int d = monthKeyArr[size_t(index)], signedDays = SignedDays();
    if (signedDays >= d) return;
    const auto found = cfgDic.find(d);
    tipsPage->SetData(d - signedDays, dailyBoxArr[size_t(index)]->node->Position(),
                      found == cfgDic.end() ? std::vector<RewardConfig>{} : found->second.rewardConfigList);
    tipsPage->Open();
    dailyBoxArr[size_t(index)]->PlayClick();
}

// ---- Collecting and closing ----

void NewDailySignAlert::OnPlayGetWeek() {
    // The escape key comes here even while GetBtn is off. The flag keeps a second press from
    // starting a second flight, and OnEnable clears it.
    if (onClose) return;
    onClose = true;
    StartRoutine(PlayGetWeekAnim());
}

// The rewards were granted by Init; this only shows them going home.
Routine NewDailySignAlert::PlayGetWeekAnim() {
    const int day = std::clamp(SignedDays(), 1, 7);
    const Ref<DailySignItem> card = dailyItemArr.at(size_t(day) - 1);
    const auto found = cfgDic.find(day);
    const RewardConfigSet rewards = found == cfgDic.end() ? RewardConfigSet{} : found->second;
    const DailySignFlight::Split split = DailySignFlight::SplitBorder(rewards);
    co_await NextFrame();
    // Without a border the rewards fly straight from the card, and the window closes 0.5 s later.
    if (!split.border) {
        DailySignFlight::FlyFromCell(rewards, card, node);
        co_await Seconds(0.2f);
        card->HideOnPlayGet();
        co_await Seconds(0.3f);
        OnCloseBtn_RemoveBlackBg();
        co_return;
    }
    card->HideOnPlayGet();
    co_await Seconds(0.2f);
    // With a border the content only turns transparent: the window has to stay, as
    // ShowBorderThenFly is handed the window itself.
    if (const Ref<CanvasGroup> group = content->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    tipsPage->Close(true);
    DailySignFlight::ShowBorderThenFly(Ref<BaseAlert>(this), *split.border, split.others, GetCheckAutoShowAlertDelay());
}

// Before the seventh day the queue goes on as the window closes; after it, at once.
void NewDailySignAlert::OnCloseBtn_RemoveBlackBg() {
    // Set before the base closes the window, so the closing code can already see it.
    if (SignedDays() <= 6) isNextAutoPop = true;
    BaseAlert::OnCloseBtn_RemoveBlackBg();
    if (SignedDays() > 6) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}
