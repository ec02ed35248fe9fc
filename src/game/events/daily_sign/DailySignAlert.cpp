/*
 * Runs the daily sign window, which signs today as it opens and then plays out the result. Init
 * changes the shared sign data first; the opening routine afterwards only animates towards counts
 * that already hold. The tables built from that data feed the cells, the boxes and the rewards, so
 * they must be rebuilt before a refresh whenever the data has rolled over. The collect button is
 * held back while a reward is being revealed, and pressing it stops the opening and leads to
 * closing. Fireworks run on a node beside the window, not inside it.
 */
#include "game/events/daily_sign/DailySignAlert.h"

#include "engine/core/Random.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignFlight.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(DailySignAlert, REQUIRED(content), REQUIRED(processImg), REQUIRED(dailyBoxArr), REQUIRED(dailyItemArr),
       REQUIRED(GetBtn), OPTIONAL(Dog), REQUIRED(TotalDaysText), REQUIRED(BoxDaysText), OPTIONAL(TotalDaysWord),
       REQUIRED(NumParticleTrans), REQUIRED(trail), OPTIONAL(boxParticle), REQUIRED(tipsPage), REQUIRED(canvasGroup),
       HANDLER(OnPlayGetWeek), HANDLER(OnClickBox));
FIELDS(DailySignFireworks);

namespace {

constexpr std::string_view kDogSpine = "Assets/Res/Prefabs/UI/MainScene/DailySign/DogSpine";
constexpr std::string_view kBackLight = "Assets/Res/Prefabs/UI/MainScene/DailySign/DailyBonusBackLightParticle";
constexpr std::string_view kDateGlow = "Assets/Res/Prefabs/UI/MainScene/DailySign/DateGlowParticle";
constexpr std::array<std::string_view, 3> kFireworkColours{"Blue", "Pink", "Yellow"};
constexpr float kCloseTime = 1.f / 12;

// Hands out a reference to the player's one record, so what DailySignU changes shows at once in
// WeekCount and MonthCount.
DailySignData& Sign() { return PlayerData::GetDailySignData(); }

void PreloadOne(ResQueue* queue, std::string_view path) { ResQueueU::Preload<Template>(queue, std::string(path)); }

}

void DailySignAlert::Preload(ResQueue* queue) {
    if (!DeviceU::IsHighDevice()) return;
    PreloadOne(queue, kDogSpine);
    PreloadOne(queue, kBackLight);
}

void DailySignAlert::OnCreate() {
    BaseAlert::OnCreate();
    // The index is captured by value, so each button keeps its own slot after the loop has moved
    // on.
    for (size_t i = 0; i < dailyBoxArr.size(); ++i)
        dailyBoxArr[i]->btn->OnClick({this, [this, i] { OnClickBox(int(i)); }});
    GetBtn->OnClick({this, &DailySignAlert::OnPlayGetWeek});
    // SetBarWidth has to set both dimensions, so the bar's original height is kept here.
    processY = processImg->node->Size().y;
    if (Dog && !DeviceU::IsLowDevice()) Dog->SetActive(false);
}

void DailySignAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Without this reset a window enabled again after collecting would ignore its button, as
    // OnPlayGetWeek returns while onClose is set.
    onClose = false;
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", true);
}

void DailySignAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", false);
    BaseAlert::OnDisable();
}

void DailySignAlert::OnDestroy() {
    cfgDic.clear();
    // Applies only once collecting has begun, and is set before the base class does its own
    // teardown.
    if (onClose) releasesTemplateAtOnce = true;
    BaseAlert::OnDestroy();
}

int DailySignAlert::WeekCount() const { return Sign().weekSignCount; }
int DailySignAlert::MonthCount() const { return Sign().monthSignCount; }

void DailySignAlert::RecordTime(int64_t now) { DailySignU::RecordTime(Sign(), now, DailySignLayout::A); }

void DailySignAlert::BuildTables() {
    // cfgDic is looked up both by day of the week, for the cells, and by month count, for the
    // boxes. Both kinds of key share this one map.
    DailySignTables tables = DailySignU::BuildTables(Sign(), DailySignLayout::A);
    cfgDic = std::move(tables.cfgDic);
    monthKeyArr = std::move(tables.monthKeyArr);
    BoxDaysText->SetTextId("2007002", monthKeyArr);
}

// ---- Signing ----

void DailySignAlert::Init() {
    GetBtn->SetInteractable(false);
    const int64_t now = TimeU::Now();
    // The roll-over comes before the tables are built, so that they describe the current period
    // and not the one just ended.
    DailySignU::RollOver(Sign(), now, DailySignLayout::A);
    BuildTables();
    // These two calls come before SignToday on purpose: they draw the state without today's sign,
    // and the opening then moves the counter, the bar and today's cell to the new state. Signing
    // first would leave the opening nothing to show.
    RefreshBoxes();
    RefreshDays();
    const DailySignOutcome outcome =
        DailySignU::SignToday(Sign(), DailySignTables{cfgDic, monthKeyArr}, now, DailySignLayout::A);
    if (outcome.countedAhead) {
        // A day whose place a day signed ahead of the clock paid counts now: the streak shows it at once.
        RefreshBoxes();
        RefreshDays();
    }
    // With nothing signed there is no opening to wait for, so the button comes on at once.
    // Otherwise the opening, or the box it claims, turns it on.
    if (!outcome.signedToday)
        GetBtn->SetInteractable(true);
    else
        StartRoutine(OpeningSequence(outcome.needGetMonth));
    AudioMgr::PreLoadSound(WeekCount() == 7 ? "MainScene/Daily_Sign_In_Seven" : "MainScene/Daily_Sign_In");
    for (const std::string_view sound :
         {"MainScene/Daily_Sign_In_Complete", "MainScene/SFX_LightFly", "MainScene/Area_Progress_Bar_fill"})
        AudioMgr::PreLoadSound(sound);
}

void DailySignAlert::SetBarWidth(float width) { processImg->node->SetSize({width, processY}); }

void DailySignAlert::RefreshBoxes() {
    const int month = MonthCount();
    ShowDayCount(*TotalDaysText, TotalDaysWord, month);
    // ProcessArr is read at 0 to 30, so a count of 31 uses entry 30. The clamp matters because
    // at() throws when the index is out of range.
    SetBarWidth(ProcessArr.at(std::clamp(month, 0, 30)));
    for (size_t i = 0; i < dailyBoxArr.size() && i < monthKeyArr.size(); ++i) {
        dailyBoxArr[i]->SetCount(std::to_string(monthKeyArr[i]));
        // A box counts as taken from the very day that reaches it: with a key of 14, a count of 13
        // leaves it closed and 14 marks it.
        dailyBoxArr[i]->SetGeted(month >= monthKeyArr[i]);
    }
}

void DailySignAlert::RefreshDays() {
    const int week = WeekCount();
    for (size_t i = 0; i < dailyItemArr.size(); ++i) {
        const Ref<DailySignItem> cell = dailyItemArr[i];
        // Cells are indexed from zero but days count from one. With three days signed, cells 0 to
        // 2 show as collected and the cells from 3 on stay covered.
        const int d = int(i) + 1;
        if (const auto found = cfgDic.find(d); found != cfgDic.end()) cell->SetItems(found->second.rewardConfigList);
        // A day signed was collected as it was signed, and keeps its mark.
        cell->SetGeted(d <= week);
        cell->ShowContent(d <= week);
        cell->SetCover(d > week);
    }
}

// ---- The opening ----

Routine DailySignAlert::OpeningSequence(bool needGetMonth) {
    // Waits out the window's own three-part opening scale, so that the positions read below are
    // those of a window at rest.
    co_await Seconds(openMaxScaleTime() + openBoundsMinScaleTime() + openRecoverScaleTime());
    co_await Seconds(0.3f);
    // The clamp keeps the index within 0 to 6 even when the week count is 0.
    const Ref<DailySignItem> cell = dailyItemArr.at(std::clamp(WeekCount(), 1, 7) - 1);
    co_await cell->PlayOpen(node);
    // When a month box is due the button stays off until ClaimBox has dealt with it. Otherwise the
    // player may collect from here on, which cuts the rest of this routine short.
    if (!needGetMonth) GetBtn->SetInteractable(true);
    const int count = MonthCount();
    const Vec3 from = cell->geted->Position(), to = TotalDaysText->node->Position();
    // The control point of a quadratic curve: halfway across, but only a quarter of the way from
    // the cell's height to the counter's. From (0, 400) to (200, 0) it is (100, 300), so at half
    // time the light is at (100, 250), 50 above the straight line.
    const Vec3 control{0.5f * from.x + 0.5f * to.x, 0.75f * from.y + 0.25f * to.y, 0};
    AudioMgr::PlaySound("MainScene/SFX_LightFly");
    const Ref<Node> light = trail;
    light->SetPosition(from);
    light->SetActive(true);
    Tween::Float(0, 1, 0.5f,
                 {light,
                  [light, from, control, to](float t) {
                      const float u = 1 - t;
                      const Vec3 p = u * u * from + 2 * u * t * control + t * t * to;
                      light->SetPosition(Vec3(p.x, p.y, 0));
                  }})
        .SetTarget(light)
        .OnComplete(Unowned([light] {
            // The light stays a quarter of a second after it arrives before it is hidden. It is
            // tested again because the node may be gone by then.
            Delay(light, 0.25f, Unowned([light] {
                      if (light) light->SetActive(false);
                  }));
        }));
    // Runs beside this routine: its first wait of 30/60 s equals the light's half-second flight,
    // so the number starts to grow as the light lands.
    StartRoutine(CountAnimation());
    co_await Seconds(0.5f);
    AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    // The bar starts from the width it has now, which RefreshBoxes set before signing, and grows
    // to the width for the new count.
    const float start = processImg->node->Size().x, end = ProcessArr.at(std::clamp(count, 0, 30));
    Tween::Float(start, end, 0.5f, {this, [this](float w) { SetBarWidth(w); }}).SetTarget(node);
    co_await Seconds(0.5f);
    if (WeekCount() == 7) StartFireworks();
    if (needGetMonth) ClaimBox();
}

Routine DailySignAlert::CountAnimation() {
    // The holder is hidden while the glow is loaded into it, so that the effect first appears when
    // the number is at its largest.
    NumParticleTrans->SetActive(false);
    if (!DeviceU::IsLowDevice()) {
        AddNeedUnloadPath(kDateGlow);
        ResU::Instantiate(kDateGlow, NumParticleTrans);
    }
    const Ref<Node> text = TotalDaysText->node;
    co_await Seconds(30.f / 60);
    Tween::Scale(text, 1.3f, 0.1f);
    co_await Seconds(6.f / 60);
    NumParticleTrans->SetActive(true);
    Tween::Scale(text, 0.9f, 0.2f);
    co_await Seconds(1.f / 60);
    // The number changes just after its peak, while it shrinks. The last tween then waits 11/60 s,
    // which with the 1/60 s already spent makes the 0.2 s that the shrink takes, so the two don't
    // overlap.
    ShowDayCount(*TotalDaysText, TotalDaysWord, MonthCount());
    Tween::Scale(text, 1, 0.1f).SetDelay(11.f / 60);
}

// Claims the box whose key equals the month count exactly. The button is still off when this is
// called, so each way out must turn it on: through the pop-up's callback, or at the end when no
// box or no reward entry is found.
void DailySignAlert::ClaimBox() {
    tipsPage->Close(false);
    const int month = MonthCount();
    for (size_t i = 0; i < dailyBoxArr.size() && i < monthKeyArr.size(); ++i) {
        if (monthKeyArr[i] != month) continue;
        const Ref<DailySignBoxItem> cell = dailyBoxArr[i];
        if (boxParticle) {
            boxParticle->SetPosition(cell->node->Position());
            boxParticle->SetActive(true);
        }
        cell->PlayGet2();
        const auto found = cfgDic.find(month);
        if (found == cfgDic.end()) break;
        RewardU::PopUpRewards2(found->second, node, node->InverseTransformPoint(cell->node->Position()), 50, 100, 0,
                               true, 1, false, {this, [this] { GetBtn->SetInteractable(true); }});
        // Leaves before the last line, since the button must wait until the pop-up calls back.
        return;
    }
    GetBtn->SetInteractable(true);
}

void DailySignAlert::StartFireworks() {
    const Ref<Node> parent = node->Parent();
    if (!parent) return;
    // Hung on the window's parent, so the show can go on after the window has closed.
    const Ref<Node> holder = Node::Create("DailySignFireworks", parent);
    holder->AddComponent<DailySignFireworks>()->Play(
        {512 * ScreenU::getPadMapScale(false), 836 * ScreenU::getPadMapScale(false)}, node, "DailySign");
}

// ---- The boxes ----

void DailySignAlert::OnClickBox(int index) {
    if (index < 0 || index >= int(monthKeyArr.size()) || index >= int(dailyBoxArr.size())) return;
    const int key = monthKeyArr[index], month = MonthCount();
    // A box already reached has no tip to show. For the others the tip gets the days still to go:
    // key 14 at a count of 9 gives 5.
    if (month >= key) return;
    const auto found = cfgDic.find(key);
    tipsPage->SetData(key - month, dailyBoxArr[index]->node->Position(),
                      found == cfgDic.end() ? std::vector<RewardConfig>{} : found->second.rewardConfigList);
    tipsPage->Open();
    dailyBoxArr[index]->PlayClick();
}

void DailySignAlert::PlayGetBox(Ref<DailySignBoxItem> boxItem, Ref<Node> go, const RewardConfigSet& cfg) {
    if (boxItem) boxItem->SetGeted();
    if (go) go->SetActive(true);
    // Listeners get the gift node and its rewards before the window starts to close.
    ObserverMgr::notifyObserver("MainSceneUI_FlyRewardGiftBox", go, cfg, std::string("DailySignBox"));
    CloseKeepingBlackBg();
}

void DailySignAlert::BoxRewardsBack() {
    // The tables come first, because RefreshBoxes reads the month keys from them and RefreshDays
    // the rewards.
    BuildTables();
    RefreshBoxes();
    RefreshDays();
    const int week = WeekCount();
    // A week count of 0 has no cell, and without this test the index would be -1.
    if (week >= 1 && week <= int(dailyItemArr.size())) {
        dailyItemArr[week - 1]->SetGeted(true);
        dailyItemArr[week - 1]->SetBgLight(true);
    }
    GetBtn->SetInteractable(true);
}

// ---- Collecting and closing ----

void DailySignAlert::OnPlayGetWeek() {
    if (onClose) return;
    onClose = true;
    // Stops the opening and the count animation wherever they are. It must come before Collecting
    // is started, or it would stop that too.
    StopAllRoutines();
    StartRoutine(Collecting());
}

// Plays the collecting of the current day's cell and then closes, without changing the sign data
// itself. Without a head border the rewards fly at once, the cell hides after 0.2 s and the
// closing starts 0.3 s later.
Routine DailySignAlert::Collecting() {
    const int week = std::clamp(WeekCount(), 1, 7);
    const Ref<DailySignItem> cell = dailyItemArr.at(week - 1);
    const auto found = cfgDic.find(week);
    // A copy, so the rewards stay valid across the waits below whatever happens to cfgDic.
    const RewardConfigSet rewards = found == cfgDic.end() ? RewardConfigSet{} : found->second;
    const DailySignFlight::Split split = DailySignFlight::SplitBorder(rewards);
    co_await NextFrame();
    if (!split.border) {
        DailySignFlight::FlyFromCell(rewards, cell, node);
        co_await Seconds(0.2f);
        cell->HideOnPlayGet();
        co_await Seconds(0.3f);
        CloseRemovingBlackBg();
        co_return;
    }
    // A head border: the layer shows it first, then the other rewards fly and the queue goes on.
    cell->HideOnPlayGet();
    co_await Seconds(0.2f);
    // Fades the content alone and leaves the window itself open, because ShowBorderThenFly still
    // works with it.
    FadeContent();
    DailySignFlight::ShowBorderThenFly(Ref<BaseAlert>(this), *split.border, split.others, std::nullopt);
}

// Opened by the home screen's pop-ups, the window hands their walk on as it closes with nothing after it.
void DailySignAlert::CloseRemovingBlackBg() {
    isNextAutoPop = isFromAutoPopupQueue;
    Tween::Fade(canvasGroup, 0, kCloseTime);
    Tween::Scale(node, 0.7f, kCloseTime);
    // 7/60 s is about 0.117 s, a little longer than the 0.083 s of the fade and the scale, so both
    // finish before the window is closed.
    DelayedCall(7.f / 60, {this, [this] { OnCloseBtn_RemoveBlackBg(); }});
}

void DailySignAlert::CloseKeepingBlackBg() {
    Tween::Fade(canvasGroup, 0, kCloseTime);
    Tween::Scale(node, 0.7f, kCloseTime);
    DelayedCall(7.f / 60, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
}

void DailySignAlert::FadeContent() {
    // The group is looked up on the content node, which may have none; it then just shrinks.
    if (const Ref<CanvasGroup> group = content->GetComponent<CanvasGroup>()) Tween::Fade(group, 0, kCloseTime);
    Tween::Scale(content, 0.7f, kCloseTime);
    tipsPage->Close(true);
}

// ---- Fireworks ----

void DailySignFireworks::Play(Vec2 at, Ref<Node> signWindow, std::string_view signFolder) {
    window = signWindow;
    folder = std::string(signFolder);
    StartRoutine(Volleys(at));
}

Routine DailySignFireworks::Volleys(Vec2 at) {
    const int volleys = VisualRandom::Range(4, 7);
    const int sound = AudioMgr::PlaySound("MainScene/Sign_In_Aireworks", true);
    // This delay equals the time the volleys take. Four spots at 0.1 s and a pause of 0.2 s make
    // 0.6 s, and the centre spot adds 0.1 s in each of the first three volleys: five volleys last
    // 3 x 0.7 + 2 x 0.6 = 3.3 s, the same as 5 x 0.6 + 0.3.
    Delay(node, volleys * 0.6f + 0.3f, Unowned([sound] { AudioMgr::StopSoundById(sound); }));
    for (int v = 0; v < volleys; ++v) {
        // One point is mirrored into four corners, so the caller gives only one.
        std::vector<Vec2> spots{{at.x, at.y}, {-at.x, at.y}, {at.x, -at.y}, {-at.x, -at.y}};
        if (v < 3) spots.push_back({0, 0});
        // Shuffles from the back, swapping each place with a random one at or before it. The upper
        // bound of an integer Range is exclusive, so the index stays below i.
        for (size_t i = spots.size(); i > 1; --i) std::swap(spots[i - 1], spots[VisualRandom::Range(0, int(i))]);
        for (const Vec2 spot : spots) {
            Fire(spot);
            co_await Seconds(0.1f);
        }
        co_await Seconds(0.2f);
    }
    // Gives the last shots time to play before their assets are released.
    co_await Seconds(2);
    for (const std::string& path : paths) ResU::UnloadAsset(path);
    Destroy(node);
}

void DailySignFireworks::Fire(Vec2 at) {
    constexpr float kSpread = 100;
    // About one call in five fires two shots.
    const int shots = VisualRandom::Range(1, 100) > 80 ? 2 : 1;
    for (int s = 0; s < shots; ++s) {
        const std::string path = "Assets/Res/Prefabs/UI/MainScene/" + folder + "/" +
                                 std::string(kFireworkColours.at(VisualRandom::Range(0, 3))) + "FireworkParticle";
        const Vec2 place{at.x + VisualRandom::Range(-kSpread, kSpread), at.y + VisualRandom::Range(-kSpread, kSpread)};
        const float scale = VisualRandom::Range(1.f, 1.45f);
        // Noted once per shot, so Volleys makes as many unload calls as there were loads.
        paths.push_back(path);
        const Ref<Node> signWindow = window;
        // The callback captures values and not the component, so it doesn't depend on the
        // component when the load ends. A failed load gives no node, and a window already gone
        // just skips the reordering that puts the shot next after it.
        ResU::Instantiate(path, node->Parent(), Unowned([place, scale, signWindow](const std::string&, Ref<Node> made) {
                              if (!made) return;
                              made->SetAnchoredPosition(place);
                              made->SetLocalScale(scale);
                              if (signWindow) made->SetSiblingIndex(signWindow->SiblingIndex() + 1);
                          }));
    }
}
