/*
 * Draws a progress bar from the running total of claimed gifts and hands out the boxes that lie
 * along it. Init builds a sorted list of steps and a map from step to rewards out of the reward
 * table, and box i on screen belongs to the i-th step of that list. A claim has two halves:
 * PickReward raises and saves the total and grants the rewards, then PlayGet animates it. PlayGet
 * reads the total already raised, so it has to run second.
 */
#include "game/story/ProcessGift.h"

#include "engine/animation/Animator.h"
#include "engine/render/Graphic.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/StoryU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(HelpRewardsBoxItem, REQUIRED(btn), REQUIRED(box), REQUIRED(geted), REQUIRED(CountEx), REQUIRED(spine));
FIELDS(ProcessGift, FIELD(_root2), REQUIRED(_topHub2), REQUIRED(_bottomHub2),
       REQUIRED(_animator2).Clips("show", "back"), FIELD(_boxArr), REQUIRED(_tipsPage), REQUIRED(_processImg),
       REQUIRED(_trail), REQUIRED(_infoBtn));

using StoryU::Gifts;

namespace {

// Indexed by the gifts claimed, 0 to 30. The widths do not grow evenly, so they cannot be computed
// from the count: the first gift adds 23.571, the eighth 63.75.
constexpr float kFill[ProcessGift::kCycle + 1] = {
    0,   23.571f, 47.142f, 70.713f, 94.284f, 117.855f, 141.426f, 185,      248.75f,  267.5f,   286.25f,
    305, 323.75f, 342.5f,  361.25f, 400,     466.429f, 487.858f, 509.287f, 530.716f, 552.145f, 573.574f,
    620, 680.25f, 699.5f,  718.75f, 738,     757.25f,  776.5f,   795.75f,  820};
constexpr std::string_view kHitPath = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

// Runs from 0 to 29: after the 30th gift it is 0, and the bar and boxes show a fresh cycle. The
// claim code uses (total - 1) % 30 + 1 instead, which runs from 1 to 30, so that the 30th gift
// still finds its own step.
int ClaimedInCycle() { return Gifts().totalGetTimes % ProcessGift::kCycle; }

}

float ProcessGift::FillWidth(int claimedInCycle) { return kFill[std::clamp(claimedInCycle, 0, kCycle)]; }

void HelpRewardsBoxItem::SetCount(const std::string& count) { CountEx->SetTextStr(count); }

// The box with its number and the claimed mark exclude each other, and a claimed box takes no
// press.
void HelpRewardsBoxItem::SetGeted(bool get) {
    btn->SetInteractable(!get);
    box->SetActive(!get);
    CountEx->node->SetActive(!get);
    geted->SetActive(get);
}

// Hides the claimed mark as well, so that the place is empty while a clone of the box flies. The
// next RefreshBoxShow brings the right state back.
void HelpRewardsBoxItem::SetGeted() {
    SetGeted(true);
    geted->SetActive(false);
}

void HelpRewardsBoxItem::PlayGet() {
    if (const Ref<Graphic> art = box->GetComponent<Graphic>()) Tween::Fade(art, 0, 0.3f);
    if (const Ref<Graphic> text = CountEx->node->GetComponent<Graphic>()) Tween::Fade(text, 0, 0.3f);
}

void ProcessGift::OnCreate() {
    _infoBtn->OnClick({this, &ProcessGift::OnClickInfo});
    for (int i = 0; i < int(_boxArr.size()); ++i) {
        const Ref<HelpRewardsBoxItem> item = _boxArr[i];
        // Each handler keeps its own copy of the index, which is also the box's place in
        // _monthKeyArr.
        item->btn->OnClick({this, [this, item, i] { OnClickBox(item, i); }});
    }
    // Kept because each change of the bar's width has to pass a height too.
    _processY = _processImg->SizeDelta().y;
    Init();
}

// Clears first, so it can run again. Only rows of type 2 belong to this bar, and their Id is the
// step. Where an Id comes twice, the later reward replaces the earlier one and the step is listed
// once.
void ProcessGift::Init() {
    _monthKeyArr.clear();
    _cfgDic.clear();
    for (const HelpRewardVo& row : HelpRewardCFG::Rows()) {
        if (row.Type != 2) continue;
        if (!_cfgDic.contains(row.Id)) _monthKeyArr.push_back(row.Id);
        _cfgDic[row.Id] = RewardConfigSet::ParseStr(row.Reward);
    }
    // Boxes are matched to steps by position, and the info text takes the last element as the
    // highest step.
    std::ranges::sort(_monthKeyArr);
    AudioMgr::PreLoadSound("MainScene/SFX_LightFly");
    AudioMgr::PreLoadSound("MainScene/Area_Progress_Bar_fill");
}

// From the template's places, so that the screen may lay itself out again; the banner's room as the fitted page shows
// it, as the screen's own bottom bar takes it.
void ProcessGift::SetUIPosition() {
    // Taken once: read again on a later call, the places would already hold the notch and banner
    // shifts, and these would add up.
    if (!placesTaken) {
        topHubY = _topHub2->LocalPosition().y;
        bottomHubY = _bottomHub2->AnchoredPosition().y;
        placesTaken = true;
    }
    _topHub2->SetLocalPosition(Vec3(0, topHubY - float(ScreenU::GetNotchHeight()), 0));
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    const Ref<Node> page = _bottomHub2->Parent();
    const float lift = !banner ? 0.0f : page ? ScreenU::BannerRoom(kBannerLift, *page) : kBannerLift;
    _bottomHub2->SetAnchoredPosition({0, bottomHubY + lift});
}

void ProcessGift::PlayShow() {
    node->SetActive(true);
    RefreshBoxShow();
    _animator2->SetTrigger("show");
}

void ProcessGift::PlayHide() { _animator2->SetTrigger("back"); }

void ProcessGift::Hide() { node->SetActive(false); }

void ProcessGift::RefreshBoxShow() {
    const int claimed = ClaimedInCycle();
    _processImg->SetSizeDelta({FillWidth(claimed), _processY});
    // Stops at the shorter of the two lists, so a spare box or a spare step is left alone.
    for (size_t i = 0; i < _boxArr.size() && i < _monthKeyArr.size(); ++i) {
        _boxArr[i]->SetGeted(claimed >= _monthKeyArr[i]);
        _boxArr[i]->SetCount(std::to_string(_monthKeyArr[i]));
    }
}

void ProcessGift::OnClickInfo() {
    // The stored flag limits this event to the first press.
    if (PrefsU::GetInt("FirstClickHRInfo") == 0) {
        PrefsU::SetInt("FirstClickHRInfo", 1);
        EventMgr::RuvEvent2("HelpReward", "ClickTip", "");
    }
    // The bar starts again at its last box.
    const int round = _monthKeyArr.empty() ? 0 : _monthKeyArr.back();
    UIMgr::Instance()->ShowCommonAlert({.content = LanguageMgr::GetFormatText("3005111", round),
                                        .btnCount = 1,
                                        .title = LanguageMgr::GetText("3005110"),
                                        .button = LanguageMgr::GetText("1001002")});
}

void ProcessGift::CloseTips() {
    _lastShoeIndex = -1;
    _tipsPage->Close(false);
}

// The index must have a step in _monthKeyArr, since at() throws otherwise. A second press on the
// box whose bubble is open closes it; a press on another box moves the bubble there. With 9 gifts
// claimed, the box of step 15 asks for 6 more.
void ProcessGift::OnClickBox(Ref<HelpRewardsBoxItem> item, int index) {
    const int key = _monthKeyArr.at(index);
    const int claimed = ClaimedInCycle();
    if (claimed >= key) return;
    if (_tipsPage->isOnShow() && index == _lastShoeIndex) return CloseTips();
    _lastShoeIndex = index;
    // The bubble counts the gifts still needed in its language's plural forms, and shows what the box holds.
    _tipsPage->SetData(key - claimed, item->node->Position(), _cfgDic.at(key).rewardConfigList);
    _tipsPage->Open();
    item->PlayClick();
}

bool ProcessGift::PickReward() {
    HelpRewardsData& gifts = Gifts();
    // The raised total is saved before the rewards are granted. A total of 30 gives step 30, and
    // 31 gives step 1 of the next cycle.
    gifts.totalGetTimes += 1;
    gifts.SaveData();
    const int step = (gifts.totalGetTimes - 1) % kCycle + 1;
    const auto found = _cfgDic.find(step);
    if (found == _cfgDic.end()) return false;
    RewardU::PickReward(found->second);
    for (const RewardConfig& reward : found->second.rewardConfigList) {
        if (reward.itemId == 2) EventMgr::RuvEvent2("Coin_Acquire", "K6", std::to_string(reward.rewardCount));
    }
    EventMgr::RuvEvent2("HelpReward", "GetCountReward", std::to_string(step));
    return true;
}

Routine ProcessGift::PlayGet(std::vector<Vec3> fromPosList) {
    ResU::LoadAsset<Template>(kHitPath, {});
    co_await Seconds(11.0f / 60.0f);
    const int step = (Gifts().totalGetTimes - 1) % kCycle + 1;
    // The iterator is held across the waits below, so _monthKeyArr must not be rebuilt by Init
    // while this runs.
    const auto box = std::ranges::find(_monthKeyArr, step);
    AudioMgr::PlaySound("MainScene/SFX_LightFly");
    // The lights fly to the end of the fill as it stood before this gift; the bar grows only after
    // they land.
    const Vec3 end = _processImg->TransformPoint(Vec3(FillWidth(step - 1), 0, 0));
    for (const Vec3& from : fromPosList) {
        const Ref<Node> light = Instantiate(_trail, _trail->Parent());
        light->SetPosition(Vec3(from.x, from.y, 0));
        light->SetActive(true);
        FlyAnimU::PlayArcFly(light, Vec3(from.x, from.y, 0), Vec3(end.x, end.y, 0), 0.6f,
                             {.arcHeight = 3,
                              .bias = 0.5f,
                              .onComplete = Unowned([light, end] {
                                  // The light may be gone by the time its flight ends.
                                  if (!light) return;
                                  ResU::Instantiate(kHitPath, light->Parent(),
                                                    Unowned([end](const std::string&, Ref<Node> hit) {
                                                        if (hit) hit->SetPosition(Vec3(end.x, end.y, 0));
                                                    }));
                                  Destroy(light, 0.25f);
                              }),
                              .ease = Ease::Linear});
    }
    // As long as the flight above, so the bar starts to fill when the lights arrive. The wait
    // after the resize matches its 0.5 seconds in the same way.
    co_await Seconds(0.6f);
    AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    Tween::Resize(_processImg, {FillWidth(step), _processY}, 0.5f);
    co_await Seconds(0.5f);
    // A step without a box ends here and leaves the bar on screen; only a step with a box hides
    // it.
    if (box == _monthKeyArr.end()) co_return;
    AutoGetBox(int(box - _monthKeyArr.begin()), step);
    co_await Seconds(0.2f);
    PlayHide();
}

void ProcessGift::AutoGetBox(int i, int curGetCount) {
    CloseTips();
    if (i >= int(_boxArr.size())) return;
    const Ref<HelpRewardsBoxItem> item = _boxArr.at(i);
    // The clone hangs under this node's parent, so hiding the bar does not hide the box in flight.
    const Ref<Node> clone = Instantiate(item->spine, node->Parent());
    clone->SetPosition(item->spine->Position());
    clone->SetLocalScale(item->spine->LocalScale());
    PlayGetBox(item, clone, _cfgDic[curGetCount]);
}

// Only the show: PickReward has already granted the rewards. The box in the bar is emptied before
// the clone appears, so that the two are not seen together. Observers receive the clone and carry
// on from there.
void ProcessGift::PlayGetBox(Ref<HelpRewardsBoxItem> boxItem, Ref<Node> go, const RewardConfigSet& cfg) {
    boxItem->SetGeted();
    go->SetActive(true);
    ObserverMgr::notifyObserver("MainSceneUI_FlyRewardGiftBox", go, cfg, std::string("HelpRewardsBox"));
}
