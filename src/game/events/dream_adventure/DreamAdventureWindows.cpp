#include "game/events/dream_adventure/DreamAdventureWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

FIELDS(DreamAdventureJoinAlert, REQUIRED(pageStart), REQUIRED(pageCD), REQUIRED(closeBtn_Start),
       REQUIRED(playBtn_Start), REQUIRED(msg1Tex), REQUIRED(closeBtn_CD), REQUIRED(cdTex), REQUIRED(finishTex),
       REQUIRED(AdSkip_CD), REQUIRED(AdLoading), OPTIONAL(joinLoading), OPTIONAL(joinLoadingHideObjs));
FIELDS(DreamAdventureJoinAnimAlert, REQUIRED(closeBtn), REQUIRED(clickMask), REQUIRED(title), REQUIRED(iconImg),
       REQUIRED(numObj), REQUIRED(headObjArr), REQUIRED(continueObj), REQUIRED(numTex), REQUIRED(userAvatars),
       OPTIONAL(numParticleRoot), OPTIONAL(layoutGroup), FIELD(speed), FIELD(waitTime), FIELD(speedMax), FIELD(speedAd),
       FIELD(waitre), FIELD(num));
FIELDS(DreamAdventureInfoAlert, FIELD(aniDelays), REQUIRED(aniObjs), OPTIONAL(tapToContinue).Clips("showtaptxt"),
       REQUIRED(closeBtn), REQUIRED(mask), OPTIONAL(laytouGroup), REQUIRED(msgTex1), REQUIRED(msgTex3),
       HANDLER(OnClose));
FIELDS(DreamAdventureRewardsAlert, REQUIRED(receiveBtn), REQUIRED(mask), FIELD(aniDelays), REQUIRED(aniObjs),
       REQUIRED(rewardsCoinCountTex), REQUIRED(rewardsPlayerCountTex), REQUIRED(userAvatars), REQUIRED(coinP),
       OPTIONAL(numParticleRoot), OPTIONAL(layoutGroup));

namespace {

using namespace DreamAdventure;

constexpr std::string_view kSparkle = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
constexpr std::string_view kSingleReward = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
constexpr float kClickGap = 0.2f;
constexpr int kShownBit = 0x2000, kClickedBit = 0x4000;

ActivityData& Dream() { return PlayerData::GetActivityData(); }

int64_t ClimbEnd() { return Dream().GetActivityInfo(ActivityType::DreamAdventure).EndTime; }

int RivalBorder(int border) {
    if (ResU::IsHeadBorderRemote(border) && PrefsU::GetInt("kHadDownloadedLowBorderItems", 0) < 1) return border % 7;
    return border;
}

void ShowRival(const Ref<UserAvatar>& avatar, int head, int border) {
    avatar->ForceLowBorder(true);
    avatar->Init(head, RivalBorder(border), 0, -99);
}

bool NewPlayer() { return GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0"); }

// The line spacing of a window of parts, by the screen's height.
void SpaceBy(Ref<Node> group, float spacing, float bottom = -1) {
    const Ref<LineLayout> layout = group ? group->GetComponent<LineLayout>() : nullptr;
    if (!layout) return;
    layout->SetSpacing(spacing);
    if (bottom >= 0) {
        Insets padding = layout->Padding();
        padding.bottom = bottom;
        layout->SetPadding(padding);
    }
}

bool BannerShows() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->isCanShowBanner();
}

}

// ---- The advert that skips the cool-down ----

void DreamAdventureAds::UpdateCDButton(Ref<Node> adButton, Ref<Node> loading) {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool ready = ads && ads->IsRewardAdLoaded();
    if (adButton) adButton->SetActive(ready);
    if (loading) loading->SetActive(!ready);
    if (!ready) return;
    EventMgr::RuvEvent2("Ads", "K1", "Ads_Dream");
    const int mask = PlayerData::FuncMask();
    if ((mask & kShownBit) != 0) return;
    PlayerData::SetFuncMask(mask | kShownBit);
    if (NewPlayer()) EventMgr::RuvEvent2("Ads_RV_New", "Ads_Dream", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
}

void DreamAdventureAds::OnAdClick(float& clickT, Callback<> joined, BaseAlert* asker) {
    const float now = Time::Now();
    if (clickT >= 0 && now - clickT < kClickGap) return;
    clickT = now;
    EventMgr::RuvEvent2("Ads", "K2", "Ads_Dream");
    const int mask = PlayerData::FuncMask();
    if ((mask & kClickedBit) == 0) {
        PlayerData::SetFuncMask(mask | kClickedBit);
        if (NewPlayer())
            EventMgr::RuvEvent2("Ads_RV_New", "Ads_Dream", Format("Click_{0}", PlayerData::MaxUnlockLevelId()));
    }
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads) return;
    const auto paid = Unowned([joined](bool success) {
        if (!success) return;
        EventMgr::RuvEvent2("Ads", "K3", "Ads_Dream");
        Dream().DreamAdventureNextTime = 0;
        Dream().SaveData();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::DreamAdventure);
        if (joined) joined();
    });
    asker ? ads->ShowVideoAd({*asker, paid}) : ads->ShowVideoAd(paid);
}

// ---- The join window ----

void DreamAdventureJoinAlert::OnCreate() {
    BaseAlert::OnCreate();
    closeBtn_Start->OnClick({this, &DreamAdventureJoinAlert::OnCloseClick});
    closeBtn_CD->OnClick({this, &DreamAdventureJoinAlert::OnCloseClick});
    playBtn_Start->OnClick({this, &DreamAdventureJoinAlert::OnJoinClick});
    AdSkip_CD->OnClick({this, &DreamAdventureJoinAlert::OnAdClick});
    msg1Tex->SetTextStr(LanguageMgr::GetCountText("2016002", kSteps, NumberU::GetHumenReadStr(kPot)));
    pageStart->SetActive(true);
    pageCD->SetActive(false);
}

void DreamAdventureJoinAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->AddVidioAdLoadDele({this, &DreamAdventureJoinAlert::UpdateCDButton});
}

void DreamAdventureJoinAlert::OnDisable() {
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->RemoveVidioAdLoadDele({this, &DreamAdventureJoinAlert::UpdateCDButton});
    BaseAlert::OnDisable();
}

void DreamAdventureJoinAlert::UpdateCDButton() { DreamAdventureAds::UpdateCDButton(AdSkip_CD->node, AdLoading); }

void DreamAdventureJoinAlert::SetCDState() {
    pageStart->SetActive(false);
    pageCD->SetActive(true);
    cdTex->SetEndTime_AllowOverTime(Dream().DreamAdventureNextTime, {this, &DreamAdventureJoinAlert::OnCDEnd});
    UpdateCDButton();
}

void DreamAdventureJoinAlert::OnUpdate() {
    updateT += Time::Delta();
    if (updateT < 1) return;
    updateT = 0;
    if (TimeU::Now() >= ClimbEnd()) OnActivityEnd();
}

void DreamAdventureJoinAlert::OnActivityEnd() {
    if (IsClosed()) return;
    if (pageCD->ActiveSelf()) ShowFinish();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::DreamAdventure);
    isNextAutoPop = true;
    OnCloseBtn();
}

void DreamAdventureJoinAlert::OnCDEnd() {
    if (IsClosed()) return;
    ShowFinish();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::DreamAdventure);
    isNextAutoPop = true;
    OnCloseBtn();
}

void DreamAdventureJoinAlert::ShowFinish() {
    finishTex->node->SetActive(true);
    cdTex->node->Parent()->SetActive(false);
    AdSkip_CD->node->SetActive(false);
    AdLoading->SetActive(false);
}

bool DreamAdventureJoinAlert::Accept() {
    const float now = Time::Now();
    if (clickT >= 0 && now - clickT < kClickGap) return false;
    clickT = now;
    return true;
}

void DreamAdventureJoinAlert::OnCloseClick() {
    if (!Accept()) return;
    isNextAutoPop = true;
    OnCloseBtn();
}

void DreamAdventureJoinAlert::OnJoinClick() {
    if (!Accept()) return;
    if (TimeU::Now() >= ClimbEnd()) return OnCloseBtn();
    Join();
}

void DreamAdventureJoinAlert::OnAdClick() {
    DreamAdventureAds::OnAdClick(clickT,
                                 {this,
                                  [this] {
                                      finishTex->node->SetActive(true);
                                      cdTex->node->Parent()->SetActive(false);
                                      AdLoading->SetActive(false);
                                      Join();
                                  }},
                                 this);
}

// The climb starts once the matching animation can show: its state is written when the template is ready.
void DreamAdventureJoinAlert::Join() {
    if (Dream().DreamAdventureState != kReady) {
        DebugEx::LogError("状态错误；；加入失败");
        return OnCloseBtn();
    }
    if (std::exchange(joining, true)) return;
    ShowLoading();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    DreamAdventureJoinAnimAlert::PreLoad(*queue);
    UIMgr::Instance()->PreLoadUI(DreamAdventureJoinAnimAlert::kKey, queue);
    queue->SetQueueEnd({this, [this, queue] {
                            HideLoading();
                            OnCloseBtn();
                            StartClimb();
                            UIMgr::Instance()->ShowAlert(DreamAdventureJoinAnimAlert::kKey,
                                                         {.openAnimation = 0, .showBlackBgType = 1});
                            ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::DreamAdventure);
                            EventMgr::RuvEvent2("DreamQuest", "K1", "Join");
                        }});
}

void DreamAdventureJoinAlert::ShowLoading() {
    DelayedCall(0.1f, {this, [this] {
                           if (!joinLoading) return;
                           joinLoading->SetActive(true);
                           for (const Ref<Node>& each : joinLoadingHideObjs)
                               if (each) each->SetActive(false);
                       }});
}

void DreamAdventureJoinAlert::HideLoading() {
    if (!joinLoading) return;
    joinLoading->SetActive(false);
    for (const Ref<Node>& each : joinLoadingHideObjs)
        if (each) each->SetActive(true);
}

// ---- The matching animation ----

void DreamAdventureJoinAnimAlert::OnCreate() {
    BaseAlert::OnCreate();
    closeBtn->OnClick({this, &DreamAdventureJoinAnimAlert::OnCloseClick});
}

void DreamAdventureJoinAnimAlert::OnEnable() {
    BaseAlert::OnEnable();
    clickMask->SetActive(true);
    for (const Ref<Node>& part : {title, iconImg, numObj, continueObj}) part->SetLocalScale(0);
    for (const Ref<Node>& head : headObjArr) head->SetActive(false);
    numTex->SetTextStr(NumberU::FormatCounts("0/{0}", kPlayers));
    userAvatars.at(0)->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    std::vector<int> heads(ActivityMgr::dreamAdventureHeadIconArr().begin(),
                           ActivityMgr::dreamAdventureHeadIconArr().end());
    std::vector<int> borders(ActivityMgr::dreamAdventureHeadBorderArr().begin(),
                             ActivityMgr::dreamAdventureHeadBorderArr().end());
    VisualRandom::Shuffle(heads);
    VisualRandom::Shuffle(borders);
    for (size_t i = 1; i < userAvatars.size() && i < heads.size(); ++i) ShowRival(userAvatars[i], heads[i], borders[i]);
    StartRoutine(Gather());
    SetLayout();
}

Routine DreamAdventureJoinAnimAlert::Gather() {
    if (numParticleRoot) {
        numParticleRoot->SetActive(false);
        AddNeedUnloadPath(kSparkle);
        ResU::Instantiate(std::string(kSparkle), numParticleRoot);
    }
    title->SetActive(true);
    Tween::Scale(title, 1, 0.4f).SetEase(Ease::OutBack);
    co_await Seconds(0.3f);
    UIMgr::Instance()->PreLoadUI(DreamAdventureAlert::kKey);
    iconImg->SetActive(true);
    Tween::Scale(iconImg, 1, 0.4f).SetEase(Ease::OutBack);
    co_await Seconds(0.3f);
    numObj->SetActive(true);
    Tween::Scale(numObj, 1, 0.4f).SetEase(Ease::OutBack);
    co_await Seconds(0.3f);
    float wait = waitTime, pace = speed;
    int increment = 1;
    for (size_t j = 0; j < headObjArr.size(); ++j) {
        AudioMgr::PlaySound("MainScene/Dream_Players_Appear");
        headObjArr[j]->SetActive(true);
        headObjArr[j]->SetLocalScale(0);
        Tween::Scale(headObjArr[j], 1, 0.3f / pace).SetEase(Ease::OutBack);
        co_await NextFrame();
        if (pace < speedMax) {
            pace += speedAd;
            wait = std::max(wait - waitre, 0.0f);
        }
        if (j > 1) {
            num += increment;
            increment = std::min(increment + 1, 3);
            numTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", num, kPlayers));
            if (!pulse) pulse = Tween::Scale(numTex->node, 1.1f, 0.2f).SetLoops(Tween::kEndless, LoopType::Yoyo);
        }
        co_await Seconds(wait);
    }
    float spent = 0;
    while (num <= 99 && spent < 0.35f) {
        num += 3;
        numTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", std::min(num, kPlayers), kPlayers));
        numTex->node->SetLocalScale(1);
        co_await Seconds(wait);
        spent += std::max(wait, 0.01f);
    }
    AudioMgr::PlaySound("MainScene/Dream_Players_Mate");
    numTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", kPlayers, kPlayers));
    pulse.Kill();
    numTex->node->SetLocalScale(1.15f);
    Tween::Scale(numTex->node, 1, 0.33333334f);
    if (numParticleRoot) numParticleRoot->SetActive(true);
    continueObj->SetActive(true);
    Tween::Scale(continueObj, 1, 0.4f).SetEase(Ease::OutBack);
    clickMask->SetActive(false);
}

void DreamAdventureJoinAnimAlert::OnEscape() {
    if (!clickMask->ActiveSelf()) OnCloseClick();
}

void DreamAdventureJoinAnimAlert::OnCloseClick() {
    OnCloseBtn();
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey,
        Unowned([](Ref<DreamAdventureAlert> window) { window->SetOpenType(DreamAdventureOpenType::StaticProcess); }),
        {.openAnimation = 0, .showBlackBgType = 1, .queue = ResQueueU::GetQueue()});
}

void DreamAdventureJoinAnimAlert::SetLayout() {
    const int h = ScreenU::ds_height();
    if (h >= 2400)
        SpaceBy(layoutGroup, 70);
    else if (h >= 2040)
        SpaceBy(layoutGroup, 0, 60);
    else if (BannerShows())
        SpaceBy(layoutGroup, -20, 80);
    else
        SpaceBy(layoutGroup, 0);
}

// ---- The rules ----

void DreamAdventureInfoAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

void DreamAdventureInfoAlert::OnCreate() {
    BaseAlert::OnCreate();
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
    if (tapToContinue)
        if (const Ref<CanvasGroup> group = tapToContinue->node->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    closeBtn->OnClick({this, &DreamAdventureInfoAlert::OnClose});
}

void DreamAdventureInfoAlert::OnEnable() {
    BaseAlert::OnEnable();
    msgTex1->SetTextStr(LanguageMgr::GetCountText("2016010", kPlayers));
    msgTex3->SetTextStr(LanguageMgr::GetCountText("2016012", kPot));
    SetLayout();
    mask->SetActive(true);
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::ListedWaits(aniDelays, aniObjs.size()), tapToContinue, mask));
}

void DreamAdventureInfoAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}

void DreamAdventureInfoAlert::SetLayout() {
    const float h = float(ScreenU::ds_height());
    const bool banner = BannerShows();
    if (h >= 2400) return SpaceBy(laytouGroup, 120);
    if (h > 1920) {
        const float k = banner ? 40 : 60;
        return SpaceBy(laytouGroup, k + k * (h - 1920) / (2400 - 1920));
    }
    SpaceBy(laytouGroup, banner ? 20 : 60);
}

void DreamAdventureInfoAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void DreamAdventureInfoAlert::OnClose() {
    if (const Ref<DreamAdventureAlert> climb =
            UIMgr::Instance()->GetAlert<DreamAdventureAlert>(DreamAdventureAlert::kKey))
        climb->Hide(false);
    OnCloseBtn();
}

// ---- The reward at the top: granted before it opens; it only shows the coins ----

void DreamAdventureRewardsAlert::OnCreate() {
    BaseAlert::OnCreate();
    receiveBtn->OnClick({this, &DreamAdventureRewardsAlert::OnReceive});
}

void DreamAdventureRewardsAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Over the board that the level hid as the climb reached its top: the window's sound is heard all the same.
    AudioMgr::PlaySound("MainScene/Dream_Final_Victory01", false, true);
    userAvatars.at(0)->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    const auto& counts = ActivityMgr::dreamAdventureStepWinPlayerCountArr();
    SetPlayerCount(counts[kSteps] - 1);
    for (size_t i = 1; i < userAvatars.size() && i < 30; ++i)
        ShowRival(userAvatars[i], ActivityMgr::dreamAdventureHeadIconArr()[i],
                  ActivityMgr::dreamAdventureHeadBorderArr()[i]);
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
    StartRoutine(Reveal());
    SetLayout();
    UIMgr::Instance()->PreLoadUI("Prefabs/UI/LevelScene/FlyCoin/TempGetFlyCoinAlert");
    ResU::LoadAsset<Template>(std::string(kSingleReward), {});
}

void DreamAdventureRewardsAlert::SetPlayerCount(int otherWinPlayerCount) {
    const bool plural = LanguageMgr::GetLanguage() == Language::RU && otherWinPlayerCount != 1;
    rewardsPlayerCountTex->SetTextStr(LanguageMgr::GetCountText(plural ? "2016025" : "2016018", otherWinPlayerCount));
}

Routine DreamAdventureRewardsAlert::Reveal() {
    if (numParticleRoot) {
        numParticleRoot->SetActive(false);
        AddNeedUnloadPath(kSparkle);
        ResU::Instantiate(std::string(kSparkle), numParticleRoot);
    }
    for (size_t i = 0; i < aniObjs.size(); ++i) {
        co_await Seconds(i < aniDelays.size() ? aniDelays[i] : 0.1f);
        Tween::Scale(aniObjs[i], 1, 0.5f).SetEase(Ease::OutBack);
        if (i == 3) StartRoutine(CountCoins());
    }
    co_await NextFrame(5);
    mask->SetActive(false);
}

Routine DreamAdventureRewardsAlert::CountCoins() {
    AudioMgr::PreLoadSound("LevelScene/Coin_Counter");
    const int coins = paidCoins;
    rewardsCoinCountTex->SetTextStr(NumberU::GetHumenReadStr(coins));
    co_await Seconds(0.2f);
    AudioMgr::PlaySound("LevelScene/Coin_Counter");
    if (aniObjs.size() > 3) {
        const Ref<Node> row = aniObjs[3];
        Tween::Sequence()
            .AppendInterval(0.5f)
            .Append(Tween::Scale(row, 1.1f, 0.1f).SetEase(Ease::OutSine))
            .Append(Tween::Scale(row, 0.9f, 0.11666667f).SetEase(Ease::InOutSine))
            .Append(Tween::Scale(row, 1, 0.083333336f).SetEase(Ease::OutSine))
            .SetTarget(row);
    }
    DelayedCall(0.5f, {this, [this] {
                           if (numParticleRoot) numParticleRoot->SetActive(true);
                       }});
    float t = 0;
    while (t < 0.666f) {
        co_await NextFrame();
        t += Time::Delta();
        rewardsCoinCountTex->SetTextStr(NumberU::GetHumenReadStr(int(std::floor(t * float(coins) / 0.66f))));
    }
    co_await NextFrame();
    rewardsCoinCountTex->SetTextStr(NumberU::GetHumenReadStr(coins));
}

void DreamAdventureRewardsAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnReceive();
}

void DreamAdventureRewardsAlert::OnReceive() {
    if (std::exchange(played, true)) return;
    StartRoutine(Receive());
}

Routine DreamAdventureRewardsAlert::Receive() {
    for (const size_t part : {size_t(2), size_t(3), size_t(11)})
        if (part < aniObjs.size()) Tween::Scale(aniObjs[part], 0, 0.15f).SetEase(Ease::OutSine);
    co_await Seconds(0.1f);
    const int coins = paidCoins;
    // Nothing paid here (the account's other device took the prize): no coins to play.
    if (coins > 0)
        ResU::Instantiate(std::string(kSingleReward), coinP,
                          {this, [this, coins](const std::string& path, Ref<Node> made) {
                               if (!made) return ResU::UnloadAsset(path);
                               AddNeedUnloadPath(path);
                               made->SetLocalScale(1);
                               made->SetPosition(coinP->Position());
                               made->SetActive(true);
                               if (const Ref<SingleReward> cell = made->GetComponent<SingleReward>())
                                   cell->SetData({.itemId = int(ItemId::GoldCoin), .rewardCount = coins},
                                                 SingleRewardType::Normal, {}, 0, true);
                           }});
    co_await Seconds(3);
    for (const Ref<Node>& part : aniObjs) Tween::Scale(part, 0, 0.15f).SetEase(Ease::OutSine);
    co_await Seconds(0.15f);
    EndClose();
}

void DreamAdventureRewardsAlert::EndClose() {
    if (!staticCallback) {
        OnCloseBtn();
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        return;
    }
    Callback<> next = std::move(staticCallback);
    staticCallback = {};
    next();
}

void DreamAdventureRewardsAlert::SetLayout() {
    const int h = ScreenU::ds_height();
    if (h >= 2400) return SpaceBy(layoutGroup, 86.5f);
    if (h >= 2040) return SpaceBy(layoutGroup, 40, 80);
    if (!BannerShows()) return SpaceBy(layoutGroup, 40);
    SpaceBy(layoutGroup, 20, 100);
}
