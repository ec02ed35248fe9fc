/*
 * Runs the window from sign-in to hand-over. PreLoad rolls the record over and queues icons; Init
 * rolls it over again, builds the tables, draws the state before today and only then signs, so the
 * cells and bar still have something to animate. A tap on the day's cell, the get button or escape
 * leads to OnPlayGetWeek, whose routine Collecting plays the day and then ends in
 * EndShowPopProfile or, when a threshold was reached, in ClaimBox. The static _popedProfile
 * carries a head border past the window's end to BoxRewrdsBack, which consumes it. The counts are
 * read from the player's record each time, while the tables are held in the window.
 */
#include "game/events/daily_sign/DailySignBAlert.h"

#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/ShopTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/daily_sign/DailySignBCells.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(DailySignBAlert, REQUIRED(_numParticleRoot), REQUIRED(_boxParticleRoot), REQUIRED(_processImg),
       REQUIRED(_numTex), OPTIONAL(_numWord), REQUIRED(_dailyBoxArr), REQUIRED(_dailyItemArr), REQUIRED(_getBtn),
       REQUIRED(_tipsPage), OPTIONAL(_dogSpine), REQUIRED(_boxDaysTex), HANDLER(OnPlayGetWeek), HANDLER(OnClickBox));

namespace {

constexpr float kMaskFade = 0.25f;
// Five frames at sixty a second. CloseScaled and EndShowPopProfile share it, so the step after the
// close is timed to the end of the shrinking.
constexpr float kLayoutBCloseTime = 1.f / 12;
constexpr std::string_view kLayoutBDateGlow = "Assets/Res/Prefabs/UI/MainScene/DailySign/DateGlowParticle";
constexpr std::string_view kBoxHit = "Assets/Res/Effects/Particle/UI/LevelScene/DigitalHitParticle";
// The box's animation by its place among the thresholds; a fifth or later box has none.
constexpr std::array<std::string_view, 4> kBoxAnimations{
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBox1", "Assets/Res/Effects/Spine/UI/MainScene/GiftBox7",
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBox3", "Assets/Res/Effects/Spine/UI/MainScene/GiftBox5"};

DailySignData& SignB() { return PlayerData::GetDailySignData(); }

// Frames are counted as time at sixty a second, not as drawn frames: Frames(42) waits 0.7 seconds
// whatever the device's frame rate.
Routine Frames(int count) { co_await Seconds(float(count) / 60); }

// Queues what the cell will draw for one reward. A profile item has no plain icon: a border needs
// the tip, the avatar, the player's own head icon and the border sprite, and another profile type
// is logged and queues nothing. For the rest, a path that is empty or does not exist is skipped.
void QueueIcon(ResQueue& queue, const RewardConfig& reward) {
    if (reward.itemId == ItemId::Item_ProfileItem) {
        if (RewardU::GetProfileItemType(reward.rewardCount) != ProfileItemType::Border)
            return DebugEx::LogErrorFormat("签到奖励了不支持的错误类型！:{0}",
                                           int(RewardU::GetProfileItemType(reward.rewardCount)));
        queue.Load<Template>("Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip2");
        queue.Load<Template>("Assets/Res/Prefabs/UI/MainScene/Setting/UserAvatar");
        queue.Load<Sprite>(ResU::GetHeadIconPath(PlayerData::HeadIconId()));
        queue.Load<Sprite>(ResU::GetHeadBorderPath(RewardU::GetProfileItemResId(reward.rewardCount)));
        return;
    }
    const std::string path = ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime));
    if (!path.empty() && ResU::Exists(path)) queue.Load<Sprite>(path);
}

}

void DailySignBAlert::PreLoad(ResQueue* queue) {
    // The rollover comes before the tables because they are built from the record, and it is done
    // even without a queue.
    DailySignU::RollOver(SignB(), TimeU::Now(), DailySignLayout::B);
    if (!queue) return;
    const DailySignTables tables = DailySignU::BuildTables(SignB(), DailySignLayout::B);
    // Only the seven day rows are queued; rewards of the bar's boxes, which share the same table
    // under their thresholds, are not looked up here.
    for (int day = 1; day <= DailySignU::kWeekDays; ++day)
        if (const RewardConfigSet* rewards = tables.Find(day))
            for (const RewardConfig& reward : rewards->rewardConfigList) QueueIcon(*queue, reward);
}

void DailySignBAlert::OnCreate() {
    BaseAlert::OnCreate();
    // The index is captured by value, since the handler runs long after the loop has ended.
    for (size_t i = 0; i < _dailyBoxArr.size(); ++i)
        _dailyBoxArr[i]->Btn()->OnClick({this, [this, i] { OnClickBox(int(i)); }});
    for (const Ref<DailySignBItem>& cell : _dailyItemArr) {
        const int day = cell->_day;
        cell->_btn->OnClick({this, [this, day] {
                                 // The week count is read at the tap, not at creation. Init has
                                 // signed by then, so after signing day 3 the count is 3 and only
                                 // the cell whose day is 3 starts the collecting.
                                 if (WeekCount() == day) OnPlayGetWeek();
                             }});
    }
    _getBtn->OnClick({this, &DailySignBAlert::OnPlayGetWeek});
    // The full height is kept before SetBar first changes it; reading it later could give 0 or
    // three quarters of it.
    _processY = _processImg->node->Size().y;
}

void DailySignBAlert::OnEnable() {
    BaseAlert::OnEnable();
    _onClose = false;
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", true);
    // Room for the advert banner on a tall screen.
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The lift shrinks as the screen grows: at a height of 1920 or less t is 0 and the window
    // moves up 42, at 2160 t is 0.5 and it moves 21, and from 2400 on it stays in place.
    const float t = std::clamp((float(ScreenU::ds_height()) - 1920) / 480, 0.f, 1.f);
    node->SetLocalPosition(ads && ads->isCanShowBanner() ? Vec3(0, 42 - 42 * t, 0) : Vec3(0));
    AudioMgr::PlaySound("MainScene/Daily_sign_in_appears");
}

void DailySignBAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", false);
    BaseAlert::OnDisable();
}

void DailySignBAlert::OnDestroy() {
    _cfgDic.clear();
    // Only a window whose collecting has begun asks for its template to be released at once.
    if (_onClose) releasesTemplateAtOnce = true;
    BaseAlert::OnDestroy();
}

int DailySignBAlert::WeekCount() const { return SignB().weekSignCount; }
int DailySignBAlert::MonthCount() const { return SignB().monthSignCount; }

// ---- Signing ----

void DailySignBAlert::Init() {
    const int64_t now = TimeU::Now();
    DailySignU::RollOver(SignB(), now, DailySignLayout::B);
    DailySignTables tables = DailySignU::BuildTables(SignB(), DailySignLayout::B);
    _cfgDic = std::move(tables.cfgDic);
    _monthKeyArr = std::move(tables.monthKeyArr);
    _boxDaysTex->SetTextId("2007002", _monthKeyArr);
    // Must run before SignToday. It draws yesterday's count and leaves today's cell collectable;
    // drawn after the signing, it would show the day as already stamped and leave the bar nothing
    // to fill.
    Refresh();
    const DailySignOutcome outcome =
        DailySignU::SignToday(SignB(), DailySignTables{_cfgDic, _monthKeyArr}, now, DailySignLayout::B);
    // Both results are kept for later: the first lets escape collect, the second decides in
    // Collecting whether a box opens.
    _needGetWeek = outcome.signedToday;
    _needGetMonth = outcome.needGetMonth;
    // A day whose place a day signed ahead of the clock paid counts now: the streak shows it at once.
    if (outcome.countedAhead) Refresh();
    // The count already includes today, so 7 means that the seventh day is the one about to be
    // collected.
    AudioMgr::PreLoadSound(WeekCount() == 7 ? "MainScene/Daily_Sign_In_Seven" : "MainScene/Daily_Sign_In");
    for (const std::string_view sound :
         {"MainScene/Daily_Sign_In_Complete", "MainScene/SFX_LightFly", "MainScene/Area_Progress_Bar_fill"})
        AudioMgr::PreLoadSound(sound);
}

void DailySignBAlert::SetBar(int month) {
    const int count = std::clamp(month, 0, 30);
    // The first day's bar is lower as well as short: a count of 1 gives width 19 and three
    // quarters of the height, a count of 2 gives width 35 and the full height. The clamp keeps the
    // index inside the 31 widths.
    const float height = count == 0 ? 0 : count == 1 ? 0.75f * _processY : _processY;
    _processImg->node->SetSize({ProcessArr.at(size_t(count)), height});
}

// Before the sign-in: the day about to be signed can be collected, the days before it are stamped.
void DailySignBAlert::Refresh() {
    const int month = MonthCount(), week = WeekCount();
    SetBar(month);
    ShowDayCount(*_numTex, _numWord, month);
    // Stops at the shorter of the two lists, so a table with fewer thresholds than the window has
    // boxes leaves the last boxes as they are.
    for (size_t i = 0; i < _dailyBoxArr.size() && i < _monthKeyArr.size(); ++i) {
        _dailyBoxArr[i]->SetCount(std::to_string(_monthKeyArr[i]));
        _dailyBoxArr[i]->SetGeted(month >= _monthKeyArr[i]);
    }
    for (size_t i = 0; i < _dailyItemArr.size(); ++i) {
        const Ref<DailySignBItem> cell = _dailyItemArr[i];
        if (const auto found = _cfgDic.find(int(i) + 1); found != _cfgDic.end())
            cell->SetItems(found->second.rewardConfigList);
        // The count equals the index of the next cell: with two days signed, cells 0 and 1 are
        // stamped and cell 2 can be collected.
        cell->SetGeted(int(i) < week);
        cell->SetGetable(int(i) == week);
        if (int(i) != week) cell->_btn->SetInteractable(false);
    }
}

// ---- The boxes ----

void DailySignBAlert::OnClickBox(int index) {
    if (index < 0 || index >= int(_monthKeyArr.size()) || index >= int(_dailyBoxArr.size())) return;
    const int key = _monthKeyArr[size_t(index)], count = MonthCount();
    // Boxes already passed do not answer. A threshold equal to the count still does, with 0 days
    // left, because it was reached by today's signing and has not been opened yet.
    if (key < count) return;
    const auto found = _cfgDic.find(key);
    const std::vector<RewardConfig> rewards =
        found == _cfgDic.end() ? std::vector<RewardConfig>{} : found->second.rewardConfigList;
    const Vec3 at = _dailyBoxArr[size_t(index)]->Box()->Position();
    const Ref<TipsRewardsPage> tips = _tipsPage;
    if (tips->isOnShow()) {
        // With a tip showing, a tap on the same box just closes it. A tap on another box closes it
        // and opens the new one after 0.15 seconds; the values are captured now, so the delayed
        // call shows what was tapped.
        tips->Close(false);
        if (index != _lastBoxIndex)
            DelayedCall(0.15f, {this, [tips, key, count, at, rewards] {
                                    tips->SetData(key - count, at, rewards);
                                    tips->Open();
                                }});
    } else {
        tips->SetData(key - count, at, rewards);
        tips->Open();
    }
    _lastBoxIndex = index;
}

// ---- Collecting ----

void DailySignBAlert::OnEscape() {
    // Escape does nothing unless this opening signed the day. Otherwise it collects as the button
    // does, so the rewards are still shown.
    if (_needGetWeek) OnPlayGetWeek();
}

void DailySignBAlert::OnPlayGetWeek() {
    // The cell, the button and escape all arrive here. The flag lets one routine run; a second
    // would replay the stamp and close the window twice. OnEnable clears it for the next showing.
    if (_onClose) return;
    _onClose = true;
    StartRoutine(Collecting());
}

Routine DailySignBAlert::Collecting() {
    // The clamp keeps the cell index between 0 and 6 even if the count is 0. The month count is
    // read once, so the number and the bar end on the same value.
    const int week = std::clamp(WeekCount(), 1, 7), month = MonthCount();
    const Ref<DailySignBItem> cell = _dailyItemArr.at(size_t(week) - 1);
    co_await Seconds(0.1f);
    AudioMgr::PreLoadSound("MainScene/Area_Progress_Bar_fill");
    cell->SetGetable(false);
    co_await Frames(2);
    Tween::Scale(cell->node, 0.98f, 2.f / 60);
    co_await Frames(2);
    Tween::Scale(cell->node, 1, 2.f / 60);
    cell->PlayGet(node);
    co_await Frames(4);
    if (const auto found = _cfgDic.find(week); found != _cfgDic.end()) {
        cell->ShowPopupRewards(found->second, node);
        // Remembered for after the window has gone. If the day held two profile items, the later
        // one would be kept.
        for (const RewardConfig& reward : found->second.rewardConfigList)
            if (reward.itemId == ItemId::Item_ProfileItem) _popedProfile = reward;
    }
    // Hidden while the glow is created under it, so that the glow appears when the root is shown
    // again 48 frames later, together with the number's change. Low-end devices go without the
    // glow.
    _numParticleRoot->SetActive(false);
    if (!DeviceU::IsLowDevice()) {
        AddNeedUnloadPath(kLayoutBDateGlow);
        ResU::Instantiate(kLayoutBDateGlow, _numParticleRoot);
    }
    co_await Frames(42);
    const Ref<Node> count = _numTex->node;
    Tween::Scale(count, 1.3f, 0.1f);
    co_await Frames(6);
    _numParticleRoot->SetActive(true);
    Tween::Scale(count, 0.9f, 0.2f);
    co_await Frames(1);
    ShowDayCount(*_numTex, _numWord, month);
    Tween::Scale(count, 1, 0.1f).SetDelay(11.f / 60);
    co_await Frames(3);
    // The bar grows from the width it has now, which Refresh set before the signing: from six days
    // to seven it goes from 99 to 115. The height is set at each step too, since a bar that starts
    // at zero days has no height yet.
    const float from = _processImg->node->Size().x, to = ProcessArr.at(size_t(std::clamp(month, 0, 30)));
    Tween::Float(from, to, 0.5f,
                 {this,
                  [this, month](float width) {
                      const float height = month <= 0 ? 0 : month == 1 ? 0.75f * _processY : _processY;
                      _processImg->node->SetSize({width, height});
                  }})
        .SetTarget(node);
    AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    if (!_needGetMonth) {
        // Sixty frames cover the half second of the bar's filling and leave as long again to look
        // at it.
        co_await Frames(60);
        EndShowPopProfile();
        co_return;
    }
    // Kept hidden until ClaimBox has moved the burst to the opened box. The tip is closed because
    // it could cover that box.
    _boxParticleRoot->SetActive(false);
    AddNeedUnloadPath(kBoxHit);
    ResU::Instantiate(kBoxHit, _boxParticleRoot);
    _tipsPage->Close(false);
    // These 14 frames and the 16 before ClaimBox swaps the box make 30, so the box opens as the
    // half-second fill ends.
    co_await Frames(14);
    co_await ClaimBox();
}

// The box whose threshold the count reached opens on the bar, and then flies home.
Routine DailySignBAlert::ClaimBox() {
    const int month = MonthCount();
    // The match is exact, not "at least": a box passed on an earlier day must not open again. When
    // no threshold equals the count the window closes without a flight.
    size_t index = 0;
    while (index < _monthKeyArr.size() && index < _dailyBoxArr.size() && _monthKeyArr[index] != month) ++index;
    if (index >= _monthKeyArr.size() || index >= _dailyBoxArr.size()) {
        CloseScaled(false);
        co_return;
    }
    const Ref<DailySignBBoxItem> box = _dailyBoxArr[index];
    const std::string animation = index < kBoxAnimations.size() ? std::string(kBoxAnimations[index]) : std::string();
    // Asked for now so that the load can finish during the opening, which lasts about 67 frames,
    // before the flying copy is made.
    if (!animation.empty()) ResU::LoadAsset<Template>(animation, ResU::Loaded<Template>{});
    const Ref<Node> normal = box->NormalBg(), opened = box->GetedBg(), count = box->CountEx()->node;
    Tween::Scale(normal, 1.15f, 7.f / 60);
    Tween::Scale(count, 1.15f, 7.f / 60);
    co_await Frames(8);
    Tween::Scale(normal, 0, 1.f / 6);
    Tween::Scale(count, 0, 1.f / 6);
    co_await Frames(8);
    normal->SetActive(false);
    opened->SetActive(true);
    opened->SetLocalScale(0);
    Tween::Scale(opened, 1.18f, 13.f / 60);
    co_await Frames(4);
    _boxParticleRoot->SetPosition(opened->Position());
    _boxParticleRoot->SetActive(true);
    co_await Frames(9);
    Tween::Scale(opened, 1, 1.f / 6);
    co_await Frames(38);
    // The close itself comes kLayoutBCloseTime later, and nothing below waits, so the box and the
    // parent can still be read here. The black background stays for the flight; BoxRewrdsBack
    // deals with it.
    CloseScaled(true);
    box->Box()->SetActive(false);
    const auto found = _cfgDic.find(month);
    const RewardConfigSet rewards = found == _cfgDic.end() ? RewardConfigSet{} : found->second;
    const Ref<Node> parent = node->Parent(), spine = box->Spine();
    // Holds the rewards by value, since it may run after the window and its tables are gone.
    const auto fly = [rewards](Ref<Node> made) {
        ObserverMgr::notifyObserver("MainSceneUI_FlyRewardBox", made, rewards, std::string("DailySignBox"));
    };
    // A box without an animation, or a window without a parent, still needs a flight, because the
    // flight's end is what moves the queue on. An empty node at the box's place stands in for it.
    if (animation.empty() || !parent) {
        const Ref<Node> stand = Node::Create("DailySignBox", parent);
        stand->SetPosition(spine->Position());
        fly(stand);
        co_return;
    }
    const Vec3 at = spine->Position(), scale = spine->LocalScale();
    // Created beside the window, not in it, and with a callback not bound to the window, so that
    // both outlast the close. If the animation can't be made there will be no flight, so its end
    // is called directly.
    ResU::Instantiate(animation, parent, Unowned([fly, at, scale](const std::string&, Ref<Node> made) {
                          if (!made) return DailySignBAlert::BoxRewrdsBack();
                          made->SetPosition(at);
                          made->SetLocalScale(scale);
                          made->SetActive(true);
                          fly(made);
                      }));
}

void DailySignBAlert::CloseScaled(bool keepBlackBg) {
    Tween::Scale(node, 0.7f, kLayoutBCloseTime);
    DelayedCall(kLayoutBCloseTime, {this, [this, keepBlackBg] {
                                        if (keepBlackBg)
                                            OnCloseBtn_KeepBlackBg();
                                        else
                                            OnCloseBtn_RemoveBlackBg();
                                    }});
}

// Without a box: the window goes, and a head border the day gave is shown in its layer before the queue goes on.
void DailySignBAlert::EndShowPopProfile() {
    // Without a border nothing follows the window, so the background goes with it and the queue is
    // told at once. With one, the background is kept and the next step waits until the window has
    // closed.
    if (!_popedProfile) {
        CloseScaled(false);
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        return;
    }
    CloseScaled(true);
    Delay(kLayoutBCloseTime, Unowned([] { BoxRewrdsBack(); }));
}

void DailySignBAlert::BoxRewrdsBack() {
    // No border is waiting: the background kept by CloseScaled has to be lifted here, or it would
    // stay over the home screen.
    if (!_popedProfile) {
        UIMgr::Instance()->CloseBlack(kMaskFade);
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        return;
    }
    // Taken out and cleared in one step. The field is static and would otherwise show the same
    // border again after a later box.
    const RewardConfig border = *std::exchange(_popedProfile, std::nullopt);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    FlyHeadBorderRewardAlert::PreLoad(queue, ItemId::Item_ProfileItem, border.rewardCount);
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned([border](Ref<FlyHeadBorderRewardAlert> layer) {
            const Callback<> closed = Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); });
            // The queue continues when the layer closes, or immediately if it could not be opened;
            // without the second case no further pop-up would be asked for.
            if (layer)
                layer->ShowRewardLayer(border, closed);
            else
                closed();
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}
