// What the rescue's windows share (texts of counts, the story's progress, opening the right window), and its windows
// after the run: the continue window offered when the time runs out, the finish window with the second big reward,
// and the home entry button that shows the scene as far as the story has come.
#include "game/events/rescue24/Rescue24Windows.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionU.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24WindowParts.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Rescue24ContinueAlert, REQUIRED(_closeBtn), REQUIRED(_sureBtn), REQUIRED(_descTxt));
FIELDS(Rescue24FinishRewardAlert, REQUIRED(_closeBtn), FIELD(_maskBtn), REQUIRED(_grayBtn), REQUIRED(_sureBtn),
       FIELD(_rewardBtn), REQUIRED(_descTxt), FIELD(_textTime), REQUIRED(_rewardBoxRect), FIELD(_bigRewardTip),
       FIELD(_ribbonEff));
FIELDS(Rescue24Btn, FIELD(_oldBg), FIELD(_newBg), OPTIONAL(_spine1), OPTIONAL(_spine2), OPTIONAL(_spine3),
       OPTIONAL(_spine4), FIELD(_obj1), FIELD(_obj2), FIELD(_obj3), FIELD(_obj4), FIELD(_talkObj),
       FIELD(_activityNode));

namespace {

using Rescue24Parts::kRescueWindows;
using Rescue24Parts::kSecondBoxPath;
using Rescue24Parts::PlayLoop;
using Rescue24Parts::Record;
using Rescue24Parts::RescueState;
using Rescue24Parts::Show;

}

// ---- Shared by the windows ----

std::string Rescue24U::CountText(const char* few, const char* many, const char* one, int count) {
    // The few form is tried first, because 2 to 4 would also pass the test for many. A count of 3
    // takes few in Russian and many in other languages, and 5 takes many in both. For 1 or less
    // the text is fetched without the number.
    if (IsRussianFew(count)) return LanguageMgr::GetCountText(few, count);
    return count > 1 ? LanguageMgr::GetCountText(many, count) : LanguageMgr::GetText(one);
}

bool Rescue24U::IsRussianFew(int count) {
    return count >= 2 && count <= 4 && LanguageMgr::GetLanguage() == Language::RU;
}

// A story row's Rewards holds an item's id rather than a reward to parse, so a row with "2" gives
// "Item2".
std::string Rescue24U::StoryIcon(const Rescue24Vo& row) { return "Item" + row.Rewards; }

int Rescue24U::StoryProgress() {
    // An id below 0 counts as not done, without asking the claimed mask about it.
    const auto done = [](int id) { return id >= 0 && ActivityMgr::IsRescue24ItemCompleted(id); };
    // Tested from the last story row back, so the furthest one claimed decides: with the second
    // claimed and the third not, the result is 2, whatever the first row's state.
    if (done(ActivityMgr::Rescue24ItemId3())) return 3;
    if (done(ActivityMgr::Rescue24ItemId2())) return 2;
    return done(ActivityMgr::Rescue24ItemId1()) ? 1 : 0;
}

// Null for an id outside the list, so callers must test the result: with 10 rows only 0 to 9 can
// give one.
const Rescue24Vo* Rescue24U::Row(int id) {
    const auto& rows = ActivityMgr::Rescue24RewardList();
    return id >= 0 && id < int(rows.size()) ? rows[size_t(id)] : nullptr;
}

void Rescue24U::OpenWindow(int showBlackBgType) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Above State 2 the first big reward has been taken and only the finish window is left to
    // show; otherwise the main window opens. Each window is given the same queue that its preload
    // filled.
    if (RescueState().State > 2) {
        Rescue24FinishRewardAlert::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(Rescue24FinishRewardAlert::kKey,
                                     {.openAnimation = 1, .showBlackBgType = showBlackBgType, .queue = queue});
        return;
    }
    Rescue24Alert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(Rescue24Alert::kKey,
                                 {.openAnimation = 1, .showBlackBgType = showBlackBgType, .queue = queue});
}

// ---- The continue window ----

void Rescue24ContinueAlert::PreLoad(ResQueue& queue) {
    queue.Load<Template>("Assets/Res/Prefabs_remote/UI/Rescue24/Rescue24ContinueEff");
}

void Rescue24ContinueAlert::OnStart() {
    BaseAlert::OnStart();
    _closeBtn->SetOnClick({this, &Rescue24ContinueAlert::OnDecline});
    _sureBtn->SetOnClick({this, &Rescue24ContinueAlert::OnSure});
    _descTxt->SetTextId("2004903", {kRescue24ContinueHours});
    Rescue24Claims::Report("K1", "Retry_Show");
}

void Rescue24ContinueAlert::OnDestroy() { BaseAlert::OnDestroy(); }

// The back key leaves the choice for the main window's play button; the run stays as it is, and the home pop-ups that
// led here through the main window go on.
void Rescue24ContinueAlert::OnEscape() {
    // The exchange returns the old value, so the first of Back, yes and no to arrive is the answer
    // and the later ones return here. Without it a quick second tap could both continue the run
    // and end it.
    if (std::exchange(_isAnswered, true)) return;
    isNextAutoPop = true;
    OnCloseBtn();
}

void Rescue24ContinueAlert::OnSure() {
    if (std::exchange(_isAnswered, true)) return;
    // The continue is taken before the button is told to update and the main window is opened, so
    // that both read the run with its new end.
    ActivityMgr::Rescue24Continue();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRescueWindows));
    Rescue24Claims::Report("K1", "Retry_Yes");
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Rescue24Alert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(Rescue24Alert::kKey, {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
    OnCloseBtn_KeepBlackBg();
}

void Rescue24ContinueAlert::OnDecline() {
    if (std::exchange(_isAnswered, true)) return;
    OnCloseBtn();
    // The event check that settles the run comes before the notices, so the entry button and the
    // home pop-ups see the state it leaves. This path asks for the next pop-up itself, after the
    // check, where Back leaves that to isNextAutoPop.
    ActivityMgr::CheckRescue24Activity(true);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRescueWindows));
    Rescue24Claims::Report("K1", "Retry_No");
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// ---- The finish window ----

void Rescue24FinishRewardAlert::PreLoad(ResQueue* queue) {
    // The queue may be null: the home pop-up's early preload passes none, so it is only handed on
    // here.
    MissionU::PreLoadPaths(
        {"Assets/Res/Prefabs/UI/MainScene/Main/GameUpdateEff", "Assets/Res/Prefabs_remote/UI/Rescue24/RibbonEff"},
        queue);
}

void Rescue24FinishRewardAlert::OnStart() {
    BaseAlert::OnStart();
    const int64_t end = RescueState().EndTime;
    // The window has two faces. Before the end it counts down, offers the gray button and can be
    // closed; after it, the ribbon plays and the sure button stands alone.
    if (TimeU::Now() < end) {
        _sureBtn->node->SetActive(false);
        for (const Ref<ButtonEx>& button : {_grayBtn, _closeBtn, _maskBtn}) Show(button, true);
        // A window left open until the end switches to its second face through the same OnTimeEnd
        // that a late opening calls directly.
        if (_textTime) _textTime->SetEndTime(end, {this, &Rescue24FinishRewardAlert::OnTimeEnd});
        _descTxt->SetTextId("2004928");
    } else {
        AudioMgr::PlaySound("LevelScene/Save_General_Scene_Renewal");
        Show(_ribbonEff, true);
        if (DeviceU::IsHighDevice())
            DelayedCall(0.7166667f, {this, [] { AudioMgr::PlaySound("MainScene/24h_Save_dog_happy"); }});
        OnTimeEnd();
    }
    // Parsed here for the tip alone. The claim reads the row again for itself, and the box shows
    // what the claim returns.
    if (const Rescue24Vo* second = ActivityMgr::Rescue24BigReward2())
        _bigRewardCfgSet = RewardConfigSet::ParseStr(second->Rewards);
    _closeBtn->SetOnClick({this, &Rescue24FinishRewardAlert::OnClose});
    if (_maskBtn) _maskBtn->SetOnClick({this, &Rescue24FinishRewardAlert::OnClose});
    _grayBtn->SetOnClick({this, &Rescue24FinishRewardAlert::OnGray});
    _sureBtn->SetOnClick({this, &Rescue24FinishRewardAlert::OnSure});
    if (_rewardBtn) _rewardBtn->SetOnClick({this, &Rescue24FinishRewardAlert::OnRewardBtn});
    Rescue24Claims::Report("K2", Format("Show_{0}", Record().Rescue24Continue));
    // From here on there is only the tip to set up, so a window without a reward, tip or button
    // for it is already complete.
    if (_bigRewardCfgSet.Count() < 1 || !_bigRewardTip || !_rewardBtn) return;
    _bigRewardTip->Init(_bigRewardCfgSet, false, DirectionType::LeftDown, _rewardBtn->node);
    if (PrefsU::GetInt(kFirstShowKey, 0) > 0) return;
    // The mark is written when the delayed tip appears, not when the window opens, so later
    // openings skip the automatic showing only once it has been shown.
    DelayedCall(0.5f, {this, [this] {
                           PrefsU::SetInt(kFirstShowKey, 1);
                           _bigRewardTip->AutoShow(_rewardBtn->node);
                       }});
}

void Rescue24FinishRewardAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // Closing may follow a claim that ended the event, so the entry button is refreshed on the way
    // out.
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRescueWindows));
}

void Rescue24FinishRewardAlert::OnTimeEnd() {
    // If the sure button was already tapped it stays hidden, so a late call cannot bring it back
    // for a second claim.
    _sureBtn->node->SetActive(!_isSureUsed);
    if (_textTime) Show(_textTime->node->Parent(), false);
    // With the close button hidden, Back does nothing either, since OnEscape asks whether that
    // button is active. From here the sure button is the way out.
    for (const Ref<ButtonEx>& button : {_grayBtn, _closeBtn, _maskBtn}) Show(button, false);
    _descTxt->SetTextId("2004929");
}

void Rescue24FinishRewardAlert::OnGray() {
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004933"), 0, 250);
    Rescue24Claims::Report("K2", Format("Button_{0}", Record().Rescue24Continue));
}

void Rescue24FinishRewardAlert::OnRewardBtn() {
    if (!_bigRewardTip || _bigRewardCfgSet.Count() < 1) return;
    if (_bigRewardTip->isOnShow)
        _bigRewardTip->Hide();
    else
        _bigRewardTip->Show(_rewardBtn->node);
}

void Rescue24FinishRewardAlert::OnClose() {
    isNextAutoPop = true;
    Rescue24Claims::Report("K2", Format("Close_{0}", Record().Rescue24Continue));
    OnCloseBtn();
}

// Once the sure button has taken the box, its rewards are the player's and the box is on its way: Back waits for it.
void Rescue24FinishRewardAlert::OnEscape() {
    if (!_isSureUsed && _closeBtn->node->ActiveInHierarchy()) OnClose();
}

// The sure button pays once: it stands down at the first tap, and the window closes when its box cannot show.
void Rescue24FinishRewardAlert::OnSure() {
    if (std::exchange(_isSureUsed, true)) return;
    _sureBtn->SetInteractable(false);
    // The reward is granted and saved inside this call, before anything is loaded or animated, so
    // a failure further down costs the player only the show. Null also covers a reward already
    // paid on the account's other device; the window then just closes.
    const std::optional<RewardConfigSet> rewards = Rescue24Claims::TakeSecondBigReward();
    if (!rewards) {
        isNextAutoPop = true;
        OnCloseBtn();
        return;
    }
    AddNeedUnloadPath(kSecondBoxPath);
    // The callback takes its own copy, because the box may finish loading after this method has
    // returned.
    const RewardConfigSet shown = *rewards;
    ResU::Instantiate(kSecondBoxPath, _rewardBoxRect->Parent(),
                      {this, [this, shown](const std::string& path, Ref<Node> box) { OnBoxLoaded(path, box, shown); }});
}

void Rescue24FinishRewardAlert::OnBoxLoaded(const std::string& path, Ref<Node> box, RewardConfigSet rewards) {
    // Used when the box did not load: it gives the asset back and closes the window with the home
    // pop-ups going on. The rewards are already the player's by then.
    const auto closeOnFailure = [this, path] {
        ResU::UnloadAsset(path);
        isNextAutoPop = true;
        OnCloseBtn();
    };
    if (!box) return closeOnFailure();
    box->SetPosition(_rewardBoxRect->Position());
    box->SetLocalScale(Vec3(0.46f));
    const Ref<Rescue24FinishRewardAlert> self(this);
    // Not bound to this window, which is closed as soon as the reward layer takes over; a callback
    // that ended with the window would leave the asset loaded and the home pop-ups waiting.
    const auto afterReward = Unowned([path] {
        ResU::UnloadAsset(path);
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    });
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([box, rewards, afterReward](Ref<FlyRewardGiftBoxAndOpen> layer) {
            if (!layer) return;
            // The box was created under this window's own nodes, so it is handed to the layer
            // before the window is closed.
            layer->ShowRewardLayer(box, rewards, kRescueWindows, false, afterReward, false);
            UIMgr::Instance()->CloseAlert(Rescue24FinishRewardAlert::kKey);
        }),
        {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = Unowned([self, path](const std::string&) {
                                                       ResU::UnloadAsset(path);
                                                       // The window may be gone by the time the load fails,
                                                       // so it is tested before use; the asset is released
                                                       // either way.
                                                       if (!self) return;
                                                       self->isNextAutoPop = true;
                                                       self->OnCloseBtn();
                                                   })});
}

// ---- The entry button ----

void Rescue24Btn::UpdateBtn(Ref<ActivityButton> activityBtn) {
    // The button's own node comes first, then the one of the activity button passed in. With
    // neither, the badge and countdown are skipped and the scene below is still drawn.
    const Ref<ActivityNode> entry = _activityNode ? _activityNode : activityBtn ? activityBtn->activityNode : nullptr;
    if (entry) {
        // Below 0 the run's window has not been opened yet, so the button shows its start look and
        // no count, even if rows are waiting.
        if (Record().Rescue24RewardId < 0) {
            if (const Ref<Node> extra = activityBtn ? activityBtn->ExtraObject() : nullptr) extra->SetActive(true);
            entry->SetStart();
            entry->HideRed();
        } else {
            if (const Ref<Node> extra = activityBtn ? activityBtn->ExtraObject() : nullptr) extra->SetActive(false);
            int open = int(ActivityMgr::GetUnclaimRescue24Items().size());
            if (ActivityMgr::GetCurRescue24NormalItemId() < 0) {
                entry->SetEndLessTime(RescueState().EndTime);
            } else if (ActivityMgr::Rescue24CollectNum < 1) {
                entry->SetOpen(false, true);
            } else {
                // The current ordinary row is left out of the badge while paws are waiting to be
                // counted: with 3 unclaimed rows the badge shows 2, and with 1 it is hidden.
                --open;
                entry->SetEndLessTime(RescueState().EndTime);
            }
            if (open > 0)
                entry->ShowRedCount(open);
            else
                entry->HideRed();
        }
    }
    const int story = Rescue24U::StoryProgress();
    Show(_newBg, story == 3);
    Show(_oldBg, story != 3);
    Show(_talkObj, story <= 1);
    // Low devices, and a button without its first figure, show one still picture for each story
    // step from 0 to 3 and hide every figure.
    if (DeviceU::IsLowDevice() || !_spine1) {
        Show(_obj1, story == 0);
        Show(_obj2, story == 1);
        Show(_obj3, story == 2);
        Show(_obj4, story == 3);
        for (const Ref<Skeleton>& figure : {_spine1, _spine2, _spine3, _spine4}) Show(figure, false);
        return;
    }
    // The animated scene starts with every still hidden, _obj4 included; at step 3 the figure's
    // "active" event brings that one back. A redraw hides it again and replays the clip, which
    // shows it anew.
    for (const Ref<Node>& still : {_obj1, _obj2, _obj3, _obj4}) Show(still, false);
    Show(_spine1, story <= 2);
    // One figure serves the first three steps with a clip for each: idle1 at 0, idle2 at 1 and
    // idle3 at 2.
    if (story <= 2) PlayLoop(_spine1, story == 0 ? "idle1" : story == 1 ? "idle2" : "idle3");
    Show(_spine2, story == 0);
    Show(_spine3, story == 0);
    Show(_spine4, story == 3);
    if (story == 3 && _spine4) {
        // UpdateBtn runs again at each refresh, so the flag keeps the listener from being added
        // twice. It is added before the clip plays, so that the first event is heard.
        if (!std::exchange(_listensToHouse, true)) _spine4->EventFired().Add({this, &Rescue24Btn::OnHouseEvent});
        if (_spine4->HasClip("active")) _spine4->Play("active");
    }
}

void Rescue24Btn::OnHouseEvent(TrackEntry&, const std::string& name) {
    if (name == "active" && _obj4) _obj4->SetActive(true);
}

void Rescue24Btn::OnDestroy() {
    // The flag tells whether a listener was ever added; it is removed with the same object and
    // method it was added with, so the figure cannot call a destroyed button.
    if (_spine4 && _listensToHouse) _spine4->EventFired().Remove({this, &Rescue24Btn::OnHouseEvent});
}
