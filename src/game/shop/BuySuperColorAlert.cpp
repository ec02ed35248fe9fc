/*
 * Takes the coins for the super colour ball and runs the window that sells it. The charge is saved
 * first and the rest is show: OnBuy waits for four reports, OnFlightReady hides the content,
 * FlyRewards sends two pictures to the start button, and OnIconDone closes the window once both
 * have reported. From the purchase until then _rewardFlyInProgress makes the close button do
 * nothing, so the flight's ends clear it before they close. A window opened without the flight
 * closes as soon as it is paid.
 */
#include "game/shop/BuySuperColorAlert.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/SuperColorBtn.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(BuySuperColorAlert, OPTIONAL(_closeBtn), REQUIRED(_buyBtn), OPTIONAL(_superColorPos), OPTIONAL(_winSteakPos),
       OPTIONAL(_coinBar));

namespace {

// LoadFlightAssets reports three times, for the ball, the box and the glow effect, and the attract
// loop once. The number has to match those reports: too low and the flight starts before something
// has come, too high and it never starts, leaving the window unable to close.
constexpr int kAssetsBeforeFlight = 4; // three pictures and the end of the attract loop's fill
// The flight alone; the pop and pause before it take 0.4 s (0.1 three times, then 0.05 twice), so
// an icon lives for 1.2 s.
constexpr float kFlightTime = 0.8f;

std::string IconPath() { return ResU::GetLoadItemSpritePath(ItemId::Item_SuperColor, 1, false); }

}

// ---- Buying

namespace BuySuperColorU {

std::string BoxSpriteName() { return GameMgr::IsInABTest(ABTestGroup::PropellerB) ? "box2_3" : "box3"; }

// A negative price is refused, since taking away -100 would add 100 coins. The exact amount is
// enough: 1900 coins pay a price of 1900 and leave 0.
bool HasEnoughGold(int price) { return price >= 0 && PlayerData::GoldCoin() >= price; }

void OpenCoinStore() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CoinStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey,
                                                 Unowned([](Ref<CoinStoreAlert> shop) { shop->SetCoinLink(false); }),
                                                 {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
}

bool PurchaseRecovery(int price) {
    if (!HasEnoughGold(price)) {
        Log::Error("超级彩球购买扣款失败，价格：{0}，金币余额：{1}", price, PlayerData::GoldCoin());
        return false;
    }
    // Whatever the purchase grants has to be set between here and SaveData, so that the charge and
    // the grant are saved together.
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - price);
    ActivityData& events = PlayerData::GetActivityData();
    events.SuperColorState = 2;
    ActivityMgr::lastSuperColorState = 2;
    events.SuperColorWinStreakCount = SuperColorU::kFullCount;
    events.SuperColorRecordWinStreakCount = -1;
    events.WinningStreakCount = 3;
    events.SaveData();
    PrefsU::Save();
    return true;
}

}

// ---- The window

Callback<> BuySuperColorAlert::ContinuePopupQueue() {
    return Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); });
}

std::string BuySuperColorAlert::BoxSpritePath() const {
    return ResU::GetLoadSpriteFromNotAtlasPath(BuySuperColorU::kWinStreakFolder, BuySuperColorU::BoxSpriteName());
}

void BuySuperColorAlert::Init(bool playRewardFly, Callback<> onClosed) {
    _playRewardFly = playRewardFly;
    _onClosed = std::move(onClosed);
    EventMgr::RuvEvent2("RefillBall", "ShowPop", GameMgr::isInLevelScene ? "InLevel" : "InLobby");
    if (const Ref<RefillSuperColorAnim> loop = node->GetComponent<RefillSuperColorAnim>())
        loop->FirstActiveDelayFrames = 48;
    // An early load with nothing counting it; OnBuy asks for the same assets again and counts that
    // round.
    if (_playRewardFly) LoadFlightAssets({});
}

// Each picture is released with the window, or at once when the window has gone.
void BuySuperColorAlert::LoadFlightAssets(Callback<> eachDone) {
    // Keeps a reference to the window and is not bound to it, so that a load that ends late still
    // comes here and is released.
    const auto keep = [window = Ref<BuySuperColorAlert>(this), eachDone](const std::string& path, bool) {
        if (window && !window->IsDestroyed())
            window->AddNeedUnloadPath(path);
        else
            ResU::UnloadAsset(path);
        // Reports a failed load too, so that a missing picture cannot stall the count in OnBuy.
        if (eachDone) eachDone();
    };
    for (const std::string& path : {IconPath(), BoxSpritePath()}) {
        ResU::LoadAsset<Sprite>(
            path, Unowned([keep](const std::string& at, ResU::Handle<Sprite> sprite) { keep(at, bool(sprite)); }));
    }
    ResU::LoadAsset<Template>(RewardAppearEffect, Unowned([keep](const std::string& at, ResU::Handle<Template> effect) {
                                  keep(at, bool(effect));
                              }));
}

void BuySuperColorAlert::OnStart() {
    BaseAlert::OnStart();
    _buyBtn->SetOnClick({this, &BuySuperColorAlert::OnBuy});
    if (!_coinBar) return;
    _coinBar->Refresh();
    const Ref<Node> bar = _coinBar->node;
    bar->SetLocalPosition(bar->LocalPosition() - Vec3(0, float(ScreenU::GetNotchHeight()), 0));
    // On screens under 2000 high, the bar's y goes from -61 at 1920 or less towards -91 near 2000:
    // at 1960, k is 0.5 and y is -76.
    if (const int h = ScreenU::ds_height(); h < 2000) {
        const float k = std::clamp(float(h - 1920) / 80, 0.0f, 1.0f);
        bar->SetAnchoredPosition({bar->AnchoredPosition().x, -61 - 30 * k});
    }
    StartRoutine(SlideCoinBarIn());
}

Routine BuySuperColorAlert::SlideCoinBarIn() {
    const Ref<Node> bar = _coinBar->node;
    const float x = bar->AnchoredPosition().x;
    bar->SetAnchoredPosition({-x, bar->AnchoredPosition().y});
    co_await Seconds(0.11666667f);
    Tween::AnchoredMoveX(bar, x, 0.23333333f).SetEase(Ease::OutBack).SetTarget(node);
}

void BuySuperColorAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("Coin_ShowChange", {this, &BuySuperColorAlert::OnCoinChange});
}

void BuySuperColorAlert::OnDisable() {
    ObserverMgr::RemoveObserver("Coin_ShowChange", {this, &BuySuperColorAlert::OnCoinChange});
    BaseAlert::OnDisable();
}

void BuySuperColorAlert::OnCoinChange() {
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
    if (_coinBar) _coinBar->Refresh();
}

void BuySuperColorAlert::OnCloseBtn() {
    // Closing during the flight would take away the node that the icons hang from. OnIconDone and
    // FlyRewards therefore clear the flag and call the base method directly.
    if (_rewardFlyInProgress || IsClosed()) return;
    if (isFromAutoPopupQueue && !_purchaseStarted)
        ObserverMgr::notifyObserver("MainScene_PopKeepBlackOnce", Ref<BaseAlert>(this));
    BaseAlert::OnCloseBtn();
}

void BuySuperColorAlert::AfterClose() {
    // Taken out before the base call, so that it runs once and nothing of the window is read
    // afterwards.
    Callback<> closed = std::exchange(_onClosed, {});
    BaseAlert::AfterClose();
    if (closed) closed();
}

void BuySuperColorAlert::OnBuy() {
    if (_purchaseStarted) return;
    // With 1899 coins this opens the shop and leaves _purchaseStarted false, so the player can
    // come back and press again.
    if (!BuySuperColorU::HasEnoughGold(BuyPrice)) return BuySuperColorU::OpenCoinStore();
    _purchaseStarted = true;
    _rewardFlyInProgress = _playRewardFly;
    if (_playRewardFly && (showBlackBgType == 1 || showBlackBgType == 2))
        _rewardBlackBg = UIMgr::Instance()->PeekCurrentBlackBg();
    BuySuperColorU::PurchaseRecovery(BuyPrice);
    EventMgr::RuvEvent2("RefillBall", "Refill", GameMgr::isInLevelScene ? "ByLevelPop" : "ByLobbyPop");
    if (!_playRewardFly) return OnCloseBtn();

    pendingFlightAssets = kAssetsBeforeFlight;
    const Callback<> countDown = {this, [this] {
                                      if (--pendingFlightAssets == 0) OnFlightReady();
                                  }};
    LoadFlightAssets(countDown);
    const Ref<RefillSuperColorAnim> loop = node->GetComponent<RefillSuperColorAnim>();
    // A loop that is missing or has ended has nothing left to report, so its share is counted
    // here.
    if (loop && !loop->IsEnded())
        loop->BuyCall(countDown);
    else
        countDown();
}

void BuySuperColorAlert::OnFlightReady() {
    if (IsDestroyed()) return;
    HideContent();
    FlyRewards();
}

void BuySuperColorAlert::HideContent() {
    // Only the first call does anything. The window's own node stays active, because the icons are
    // created under it.
    if (std::exchange(_rewardViewHidden, true)) return;
    if (rootObj) rootObj->SetActive(false);
    // Another window may have put up its own mask by now, and that one must not be made clear.
    if (!_rewardBlackBg || _rewardBlackBg != UIMgr::Instance()->PeekCurrentBlackBg()) return;
    if (const Ref<Image> mask = _rewardBlackBg->GetComponent<Image>()) {
        // A fade still running would write its own alpha over the clear one.
        Tween::KillAll(mask);
        Color clear = mask->GetColor();
        clear.a = 0;
        mask->SetColor(clear);
    }
}

void BuySuperColorAlert::FlyRewards() {
    const Ref<MainScene> home = MainScene::Instance();
    flightTarget = home && home->mainSceneUI && home->mainSceneUI->startGameBtn ? home->mainSceneUI->startGameBtn->node
                                                                                : Ref<Node>();
    if (!flightTarget || !_superColorPos || !_winSteakPos) {
        _rewardFlyInProgress = false;
        return BaseAlert::OnCloseBtn();
    }
    // Both are set before the first FlyIcon: with the count at 2, a picture that fails at once
    // cannot close the window before the other has flown.
    iconsToReport = 2;
    anyArrived = false;
    FlyIcon(IconPath(), _superColorPos, flightTarget, 0.64f, 120);
    FlyIcon(BoxSpritePath(), _winSteakPos, flightTarget, 0.94f, 150);
}

// Called once for each icon, landed or failed. The last report closes the window, and one arrival
// is enough for the sound and the notice: false then true still plays them.
void BuySuperColorAlert::OnIconDone(bool arrived) {
    anyArrived |= arrived;
    if (--iconsToReport > 0) return;
    if (anyArrived && flightTarget && flightTarget->ActiveInHierarchy()) {
        AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLevelBtn", int(ItemId::Item_SuperColor));
    }
    _rewardFlyInProgress = false;
    BaseAlert::OnCloseBtn();
}

// Each path through the load's callback has to end in one OnIconDone: false at once when the
// picture or a node is missing, true after the landing. Without it the window would stay open with
// its close button dead.
void BuySuperColorAlert::FlyIcon(std::string path, Ref<Node> from, Ref<Node> to, float sizeFactor, float effectScale) {
    ResU::LoadAsset<Sprite>(
        path,
        {this, [this, from, to, sizeFactor, effectScale](const std::string& at, ResU::Handle<Sprite> sprite) {
             AddNeedUnloadPath(at);
             if (!sprite || !from || !to) return OnIconDone(false);
             const Ref<Node> icon = Node::Create("RewardFlyIcon", node);
             const Ref<Image> image = icon->AddComponent<Image>();
             image->SetSprite(sprite);
             image->SetNativeSize();
             icon->SetSizeDelta(icon->SizeDelta() * sizeFactor);
             image->SetRaycastTarget(false);
             const Vec3 start = from->Position();
             icon->SetPosition(start);
             icon->SetLocalScale(1);
             AudioMgr::PlaySound("MainScene/SFX_PropAppear");

             // The flight swings away from the button first, then curves onto it.
             const Ref<Node> target = to;
             const float s0 = 1.2f;
             const Vec3 end0 = Vec3(Vec2(target->Position()), start.z);
             // With the icon at x 0 and the button at x 10, the control point lies at -4, on the
             // far side from the button.
             const Vec3 control = start + 0.4f * (start - end0);
             const Tween flight =
                 Tween::Float(0, 1, kFlightTime,
                              {icon,
                               [icon, target, start, control, s0](float t) {
                                   // Read anew at each step, so that the icon follows a button
                                   // that moves; if the button has gone, the icon's own place
                                   // serves as the end.
                                   const Vec3 end = target ? Vec3(Vec2(target->Position()), start.z) : icon->Position();
                                   icon->SetPosition(
                                       BezierU::CalculateCubicBezierPoint(t, start, Vec3(Vec2(control), start.z), end));
                                   icon->SetLocalScale(std::max(0.86f, (1 - 0.2f * t) * s0));
                               }})
                     .SetEase(Ease::InQuint);
             Tween::Sequence()
                 .Append(Tween::Scale(icon, 1.3f, 0.1f))
                 .Append(Tween::Scale(icon, 0.94f, 0.1f))
                 .Append(Tween::Scale(icon, 1.24f, 0.1f))
                 .Append(Tween::Scale(icon, 1.2f, 0.05f))
                 .AppendInterval(0.05f)
                 .Append(flight)
                 .AppendCallback({this,
                                  [this, icon] {
                                      if (icon) Destroy(icon);
                                      OnIconDone(true);
                                  }})
                 .SetTarget(icon);
             // The glow behind the icon, 0.2 s in.
             Delay(icon, 0.2f, {this, [this, icon, start, effectScale] {
                                    ResU::Instantiate(RewardAppearEffect, node,
                                                      {this, [icon, start, effectScale](const std::string& effectPath,
                                                                                        Ref<Node> effect) {
                                                           ResU::UnloadAsset(effectPath);
                                                           if (!effect) return;
                                                           if (!icon) return Destroy(effect);
                                                           effect->SetLocalScale(effectScale / 100);
                                                           effect->SetPosition(start);
                                                           // Taking the icon's index puts the glow before it
                                                           // among the children, so the icon is drawn over it.
                                                           effect->SetSiblingIndex(icon->SiblingIndex());
                                                           Delay(effect, 1.2f, Unowned([effect] {
                                                                     if (effect) Destroy(effect);
                                                                 }));
                                                       }});
                                }});
         }});
}
