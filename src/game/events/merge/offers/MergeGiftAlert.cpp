/*
 * Runs the gift pack's window: a paid column, a free column under a lock, and the flight of the
 * rewards to the home screen. A purchase closes the window, flies the paid rewards and then opens
 * the window again with the free copy's text, which tells Init to play the lock's opening.
 * Claiming the free column grants the copy, closes the window and flies that copy in turn.
 * SetBoard has to come before Init, because the texts, the end time and the claim counter are all
 * read through the board. Steps that outlast the window carry their own copies of what they need.
 */
#include "game/events/merge/offers/MergeGiftAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/offers/GiftPack.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// bgEff and titleEff are the optional ones, which is why OnEnable tests them before use.
FIELDS(MergeGiftAlert, REQUIRED(closeBtn), REQUIRED(buyBtn), REQUIRED(freeBtn), REQUIRED(tipBtn1), REQUIRED(tipBtn2),
       REQUIRED(tipPos1), REQUIRED(tipPos2), REQUIRED(rewardTip), REQUIRED(completeObj1), REQUIRED(completeObj2),
       REQUIRED(cdTxt), REQUIRED(priceText), REQUIRED(unlockObj).Clips("click", "unlock"), REQUIRED(unlockCanvas),
       REQUIRED(boxItemIcon1), REQUIRED(coinItemIcon1), REQUIRED(levelItemIcon1), REQUIRED(boxItemTxt1),
       REQUIRED(coinItemTxt1), REQUIRED(levelItemTxt1), REQUIRED(boxItemIcon2), REQUIRED(coinItemIcon2),
       REQUIRED(levelItemIcon2), REQUIRED(boxItemTxt2), REQUIRED(coinItemTxt2), REQUIRED(levelItemTxt2), REQUIRED(Mask),
       OPTIONAL(bgEff), OPTIONAL(titleEff));

namespace {

constexpr std::string_view kLockOpenFx = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
constexpr std::string_view kColumnDoneFx = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";
// 16 frames at 60 a second, about 0.27 seconds; the waits of 0.8 and 1 second after Complete leave
// room for it.
constexpr float kColumnDoneTime = 16.0f / 60;

ActivityTheme PackTheme(ActivityType board) { return PlayerData::GetActivityData().GetActivityTheme(board); }

std::string PackBoxIcon(ActivityType board) {
    // The second board has one box picture whatever its theme; the themes below count for the
    // first board only.
    if (board == ActivityType::Merge2) return "Icon_Sprayer";
    switch (PackTheme(board)) {
    case ActivityTheme::Christmas: return "Icon_MergePuppy";
    case ActivityTheme::ValentineDay: return "Icon_MergeGlass";
    case ActivityTheme::Easter: return "Icon_MergeEgg";
    default: return "Icon_MergeComb";
    }
}

// PreLoad loads this list and OnStart registers the same list for unloading, so a picture added
// here is covered at both ends.
std::vector<std::string> PackSprites(ActivityType board) {
    return {ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_Coin"),
            ResU::GetLoadSpriteFromNotAtlasPath("Activity_Icon", PackBoxIcon(board)),
            ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_ItemArrow"),
            ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_ItemCannon"),
            ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_ItemExchange"),
            ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_ItemHammer")};
}

// The info bubble's text by the board's theme.
std::string_view PackTipOf(ActivityType board) {
    const ActivityTheme theme = PackTheme(board);
    if (board == ActivityType::Merge2) {
        if (theme == ActivityTheme::Christmas) return "2018090";
        return theme == ActivityTheme::SummerCamp ? "2018176" : "2018126";
    }
    switch (theme) {
    case ActivityTheme::Halloween: return "2018092";
    case ActivityTheme::ThanksgivingDay: return "2018093";
    case ActivityTheme::Christmas: return "2018090";
    case ActivityTheme::ValentineDay: return "2018109";
    case ActivityTheme::Easter: return "2018143";
    default: return "2018091";
    }
}

// The step has no owner, since the flights must go on after the window that started them has been
// closed.
template <class F>
void PackAfter(float seconds, F step) {
    TweenCallU::DelayCall(seconds, Unowned(std::move(step)));
}

// The home screen shows its bar and takes no taps while the rewards fly.
void LockHomeForFlight(bool locked) {
    const Ref<MainScene> home = MainScene::Instance();
    if (!home) return;
    // The bar is brought up only when locking; unlocking just gives the taps back. Each lock needs
    // its matching unlock at the end of the flight.
    if (locked) home->ShowMainUI(true, false);
    if (home->mainSceneUI) home->mainSceneUI->SetForbidClick(locked, 0);
}

void CloseAllButTheScreens() { UIMgr::Instance()->CloseAllAlert(); }

}

// --- Opening ---

std::string MergeGiftAlert::KeyOf(ActivityType board) {
    return board == ActivityType::Merge2 ? AlertName::Alert_Merge2Gift() : AlertName::Alert_MergeGift();
}

void MergeGiftAlert::PreLoad(ActivityType board, ResQueue* queue) {
    for (const std::string& path : PackSprites(board)) {
        // A path that does not exist is passed over, so it never enters the queue.
        if (!ResU::Exists(path)) continue;
        ResQueueU::Preload<Sprite>(queue, path);
    }
}

// An empty rewardStr opens the pack as it stands, and Init then finds the product itself. A filled
// one means the pack was just bought, and `product` is then the one shown. The callback runs
// later, so it holds its own copy of the text but only the pointer to the product, which must stay
// valid until then.
void MergeGiftAlert::Open(ActivityType board, std::string rewardStr, IapProduct* product) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(board, queue.get());
    UIMgr::Instance()->ShowAlert<MergeGiftAlert>(KeyOf(board),
                                                 Unowned([board, rewardStr, product](Ref<MergeGiftAlert> window) {
                                                     if (!window) return;
                                                     SetBoard(window, board);
                                                     window->Init(rewardStr, product);
                                                 }),
                                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// A board without a pack is ignored and the window keeps the board it had. Gen relies on this, as
// it follows GenerationOf's pointer without a test.
void MergeGiftAlert::SetBoard(Ref<BaseAlert> window, ActivityType board) {
    if (const Ref<MergeGiftAlert> pack = window.As<MergeGiftAlert>(); pack && GiftPack::GenerationOf(board))
        pack->board = board;
}

const GiftPack::Generation& MergeGiftAlert::Gen() const { return *GiftPack::GenerationOf(board); }

// The window counts as the gift's activity, not the board's.
ActivityType MergeGiftAlert::activityType() const { return Gen().gift; }

// --- Life ---

void MergeGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Low-end devices show the window without its background and title effects.
    const bool rich = !DeviceU::IsLowDevice();
    if (bgEff) bgEff->SetActive(rich);
    if (titleEff) titleEff->SetActive(rich);
}

void MergeGiftAlert::OnStart() {
    BaseAlert::OnStart();
    closeBtn->SetOnClick({this, &MergeGiftAlert::OnClose});
    buyBtn->SetOnClick({this, &MergeGiftAlert::OnSureBtnClick});
    freeBtn->SetOnClick({this, &MergeGiftAlert::OnFreeBtnClick});
    tipBtn1->SetOnClick({this, &MergeGiftAlert::OnTipBtnClick1});
    tipBtn2->SetOnClick({this, &MergeGiftAlert::OnTipBtnClick2});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &MergeGiftAlert::OnBuySuccess});
    // Marks that the handlers and the observer are in place, so that OnDestroy takes down only
    // what OnStart put up.
    listening = true;
    for (const std::string& path : PackSprites(board)) AddNeedUnloadPath(path);
}

void MergeGiftAlert::OnDestroy() {
    // A window destroyed before it started has nothing to undo here. The flag is cleared in the
    // same step, so the removal cannot run twice.
    if (std::exchange(listening, false)) {
        for (const Ref<ButtonEx>& button : {closeBtn, buyBtn, freeBtn, tipBtn1, tipBtn2}) button->SetOnClick({});
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &MergeGiftAlert::OnBuySuccess});
    }
    // Sent with the board's type, not the gift's, and also for a window that never started.
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", Gen().board);
    BaseAlert::OnDestroy();
}

// --- Filling ---

void MergeGiftAlert::FillColumn(const RewardConfigSet& set, const Ref<Image>& icon1, const Ref<Image>& icon2,
                                const Ref<TextLabelEx>& text1, const Ref<TextLabelEx>& text2, bool withX) {
    // An empty set leaves its icons and labels as the layout has them.
    if (set.Count() == 0) return;
    // Only the first entry of a set is shown. It fills the paid and the free column alike, since
    // the copy repeats it.
    const RewardConfig& first = set.rewardConfigList.front();
    const std::string path = ResU::GetLoadItemIdSpritePath(first.itemId, first.rewardCount, int(first.rewardTime));
    for (const Ref<Image>& icon : {icon1, icon2}) ResU::LoadSpriteFromPath(icon, path);
    AddNeedUnloadPath(path);
    // A count with withX reads like "x3"; the coins' column passes false and shows the bare
    // number.
    const std::string count = (withX ? "x" : "") + NumberU::GetHumenReadStr(first.rewardCount);
    text1->SetTextStr(count);
    text2->SetTextStr(count);
}

void MergeGiftAlert::Init(const std::string& rewardStr, IapProduct* product) {
    tipStr = std::string(PackTipOf(board));
    if (rewardStr.empty()) {
        iapProduct = GiftPack::Product();
    } else {
        // Having this set at all is what marks the window as just bought further down; the copy
        // that gets granted is taken from the product.
        rewardConfigSet = RewardConfigSet::ParseStr(rewardStr);
        iapProduct = product;
    }
    const ActivityInfo merge = PlayerData::GetActivityData().GetActivityInfo(Gen().board);
    // The countdown runs to the end of the board, and is left alone when the board is closed.
    if (merge.State != ActivityInfo::kClosed) cdTxt->SetEndTime(merge.EndTime);
    // Stays empty when there is no product; otherwise it becomes the text ShowFreeRewards grants
    // from.
    rewardCfgStr.clear();
    if (iapProduct) {
        priceText->SetTextStr(iapProduct->GetLocalPriceStr());
        const IapProductConfig& config = iapProduct->productConfig;
        FillColumn(config.rewardConfigSet1, coinItemIcon1, coinItemIcon2, coinItemTxt1, coinItemTxt2, false);
        FillColumn(config.rewardConfigSet2, levelItemIcon1, levelItemIcon2, levelItemTxt1, levelItemTxt2, true);
        FillColumn(config.rewardConfigSet5, boxItemIcon1, boxItemIcon2, boxItemTxt1, boxItemTxt2, true);
        rewardCfgStr = GiftPack::FreeCopyOf(*iapProduct);
    }
    if (rewardConfigSet) {
        // Just bought: the lock over the free column springs open half a second on.
        unlockCanvas->node->SetActive(true);
        buyBtn->node->SetActive(false);
        completeObj1->SetLocalScale(Vec3(1));
        // The wait lets the window appear with its lock still shut. The paid column's mark is set
        // to full size at once here, as its animation played in the window that was closed.
        lockDelay = DelayedCall(0.5f, {this, &MergeGiftAlert::OpenLock});
    } else if (Gen().claimCount() == 1) {
        // The copy waits from an earlier purchase, for example when the pop-up queue opens the
        // window: the lock is simply gone, with no animation. With the counter at 0 or 2 neither
        // branch runs, and the buy button and the lock stay as laid out.
        unlockCanvas->node->SetActive(false);
        unlockCanvas->SetOverrideSorting(false);
        buyBtn->node->SetActive(false);
        completeObj1->SetLocalScale(Vec3(1));
    }
}

void MergeGiftAlert::OpenLock() {
    // Opens the lock in all cases: at once on a low-end device, otherwise when the burst's load
    // has ended, whether it succeeded or not.
    const auto spring = [this] {
        unlockCanvas->SetOverrideSorting(true);
        unlockObj->SetTrigger("unlock");
        AudioMgr::PlaySound("Common/Lock_Open");
    };
    if (DeviceU::IsLowDevice()) return spring();
    AddNeedUnloadPath(kLockOpenFx);
    // Loading can end after the window is gone, so the callback tests this reference before it
    // touches a field.
    const Ref<MergeGiftAlert> self(this);
    ResU::Instantiate(kLockOpenFx, unlockCanvas->node->Parent(),
                      {this, [self, spring](const std::string& path, Ref<Node> made) {
                           if (!made) {
                               ResU::UnloadAsset(path);
                           } else if (self) {
                               made->SetLocalPosition(self->unlockCanvas->node->LocalPosition());
                               made->SetLocalScale(Vec3(1));
                               made->SetActive(true);
                           }
                           if (self) spring();
                       }});
}

// --- The info bubbles ---

void MergeGiftAlert::HideTip() {
    if (rewardTip->node->ActiveSelf()) rewardTip->Hide(false);
}

void MergeGiftAlert::ShowTip(const Ref<Node>& at, const Ref<ButtonEx>& from, int direction) {
    // A tap while the bubble is up only hides it, so the second button also closes the bubble the
    // first one opened, and a further tap is needed to show it there.
    if (rewardTip->node->ActiveSelf()) return rewardTip->Hide(false);
    // Placed and filled before it is shown.
    rewardTip->SetWorldPosition(at->Position());
    rewardTip->Init(tipStr, DirectionType(direction), nullptr);
    rewardTip->Show(from->node);
}

void MergeGiftAlert::OnTipBtnClick1() { ShowTip(tipPos1, tipBtn1, int(DirectionType::LeftUp)); }
void MergeGiftAlert::OnTipBtnClick2() { ShowTip(tipPos2, tipBtn2, int(DirectionType::RightUp)); }

// --- Closing ---

void MergeGiftAlert::OnClose() {
    // The bubble goes first, then the window, and only then is the home screen told to look for
    // the next window to show.
    HideTip();
    OnCloseBtn();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// The mask goes up in OnBuySuccess, so Back does nothing between the sale and the moment the
// window is closed for the flight.
void MergeGiftAlert::OnEscape() {
    // Back is the close button: a copy still waiting stays for the queue's next visit, or the board's end.
    if (Mask->ActiveSelf()) return;
    OnClose();
}

// --- Buying and claiming ---

// The column's button shrinks away and its done mark springs up with a burst.
void MergeGiftAlert::Complete(const Ref<Node>& mark, const Ref<ButtonEx>& button) {
    // Both tweens are tied to the window as their target. The button is gone after 0.1 seconds
    // while the mark is still growing.
    Tween::Scale(button->node, Vec3(0), 0.1f).SetTarget(Ref<Object>(this));
    const Ref<MergeGiftAlert> self(this);
    Tween::Scale(mark, Vec3(1), kColumnDoneTime)
        .SetEase(Ease::OutBack)
        .SetTarget(Ref<Object>(this))
        .OnComplete({this, [self, mark] {
                         // The mark is tested as well as the window, because the burst is placed
                         // at the mark's position and under its parent.
                         if (!self || !mark) return;
                         if (DeviceU::IsLowDevice()) {
                             // Low-end devices get the sound without the burst; the others play it
                             // once the burst has loaded.
                             TweenCallU::DelayCall(0.05f, Unowned([] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }));
                             return;
                         }
                         self->AddNeedUnloadPath(kColumnDoneFx);
                         ResU::Instantiate(kColumnDoneFx, mark->Parent(),
                                           {self, [mark](const std::string& path, Ref<Node> made) {
                                                if (!made) return ResU::UnloadAsset(path);
                                                if (mark) made->SetLocalPosition(mark->LocalPosition());
                                                made->SetLocalScale(Vec3(1));
                                                made->SetActive(true);
                                                TweenCallU::DelayCall(
                                                    0.05f, Unowned([] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }));
                                            }});
                     }});
}

void MergeGiftAlert::OnSureBtnClick() {
    // Nothing is read back here: the result arrives as the "CoinStore_PaySuccess" notice, which
    // OnBuySuccess handles.
    HideTip();
    // The pack and its free copy's mark are granted by the store's sale, in the frame it completes, on this board.
    IapMgr::PurchaseProduct(iapProduct, {.event = board});
}

void MergeGiftAlert::OnBuySuccess(const Payload& payload) {
    // Only the sale of this window's own pack: any other product's notice leaves it alone.
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    // The mask doubles as a sign that a sale is already being played, so a second notice for the
    // same product does not start a second flight.
    if (!bought || !*bought || *bought != iapProduct || Mask->ActiveSelf()) return;
    HideTip();
    IapProduct* product = *bought;
    Mask->SetActive(true);
    Complete(completeObj1, buyBtn);
    // Copied out of the window, because the steps below run after it has been closed and must not
    // read its fields.
    const ActivityType boardType = board;
    // The order matters: the column is ticked off first, at 0.8 seconds the home screen is locked
    // and the windows close, and 0.1 seconds later the rewards fly over the bare home screen.
    PackAfter(0.8f, [product, boardType] {
        LockHomeForFlight(true);
        CloseAllButTheScreens();
        PackAfter(0.1f, [product, boardType] {
            const IapProductConfig& config = product->productConfig;
            // Only the flight is built here; no reward is granted in this function. All five sets
            // fly, though the free copy takes in just 1, 2 and 5.
            RewardFlyConfigSet flights;
            flights.Add(config.rewardConfigSet1);
            flights.Add(config.rewardConfigSet2);
            flights.Merge(config.rewardConfigSet3);
            flights.Add(config.rewardConfigSet4);
            flights.Add(config.rewardConfigSet5);
            // Runs when the flight is over: taps come back first, then the reopening depends on
            // the counter still being 1. The text passed to Open is what makes Init play the
            // lock's opening.
            RewardU::PushFlyReward(flights, Unowned([product, boardType] {
                                       LockHomeForFlight(false);
                                       PlayerData::SaveCoinAndItem();
                                       // The free copy waits: the window comes back to open its lock.
                                       if (GiftPack::GenerationOf(boardType)->claimCount() == 1)
                                           MergeGiftAlert::Open(boardType, GiftPack::FreeCopyOf(*product), product);
                                   }));
        });
    });
}

void MergeGiftAlert::OnFreeBtnClick() {
    HideTip();
    // At 0 the free column is still locked, and at 2 it has been claimed: both only swing the
    // lock, and nothing is granted.
    if (Gen().claimCount() != 1) {
        const Ref<MergeGiftAlert> self(this);
        TweenCallU::DelayCall(unlockObj->node, 0.05f, {this, [self] {
                                                           AudioMgr::PlaySound("MainScene/Lock_Swing");
                                                           if (self) self->unlockObj->SetTrigger("click");
                                                       }});
        return;
    }
    ShowFreeRewards();
}

void MergeGiftAlert::ShowFreeRewards() {
    // The tick and the shrinking button play before anything is granted; the grant follows a
    // second later and does not need the window to be still there.
    Complete(completeObj2, freeBtn);
    const std::string freeCopy = rewardCfgStr;
    // Points at one of the constants in GiftPack.cpp, so it stays valid after the window is gone.
    const GiftPack::Generation* g = &Gen();
    // Two quick taps, before the button has shrunk, start two of these steps: the first finds 1
    // and RecordClaim makes it 2, the second finds 2 and stops, so the copy is given once.
    PackAfter(1.0f, [freeCopy, g] {
        // Read again: the copy may have been given meanwhile.
        if (g->claimCount() != 1) return;
        RewardConfigSet rewards = RewardConfigSet::ParseStr(freeCopy);
        rewards.MergeDuplicate();
        // The copy and the mark that it was claimed are written in one frame.
        RewardU::PickReward(rewards);
        // From here the counter is 2 and the pack finished, before any window closes or anything
        // flies; a flight cut short costs the player nothing but the animation.
        GiftPack::RecordClaim(*g, true);
        PlayerData::SaveCoinAndItem();
        LockHomeForFlight(true);
        CloseAllButTheScreens();
        // The copy has been granted already, so this only shows it. Unlike after the purchase, no
        // window is opened when the flight ends.
        PackAfter(0.1f, [rewards] {
            RewardFlyConfigSet flights;
            flights.Add(rewards);
            RewardU::PushFlyReward(flights, Unowned([] {
                                       LockHomeForFlight(false);
                                       PlayerData::SaveCoinAndItem();
                                   }));
        });
    });
}

// --- At home: the pack's window is opened by the pop-up queue alone, once a visit, while the pack is on sale: its
// board's content here, the board running and not past its end, the pack open, and its row's pop-up rule saying yes.
// ---

namespace {

template <ActivityType kBoard>
bool CheckPackPopup(MainScene& scene) {
    const GiftPack::Generation& g = *GiftPack::GenerationOf(kBoard);
    // The flag is set below when the pack is due, so from then on this visit's checks answer no. A
    // pack that was not due leaves it false and is looked at again.
    if (scene.VisitFlag(g.gift)) return false;
    const ActivityData& data = PlayerData::GetActivityData();
    const ActivityInfo board = data.GetActivityInfo(kBoard);
    // The pop-up rule comes last and is asked only when all the other conditions hold.
    const bool due = GameMgr::IsActivityDownloaded(kBoard) && board.State == ActivityInfo::kOpen &&
                     TimeU::Now() < board.EndTime && data.GetActivityInfo(g.gift).State == ActivityInfo::kOpen &&
                     ActivityMgr::CheckActivityPopup(g.gift, false);
    // Stores the answer in the visit's flag and returns it in one step.
    return scene.VisitFlag(g.gift) = due;
}

template <ActivityType kBoard>
bool OpenPackPopup(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = kBoard == ActivityType::Merge2 ? "Alert_Merge2Gift" : "Alert_MergeGift",
                                     .key = MergeGiftAlert::KeyOf(kBoard),
                                     .preLoad = [](ResQueue& queue) { MergeGiftAlert::PreLoad(kBoard, &queue); },
                                     .setUp =
                                         [](Ref<BaseAlert> window) {
                                             // The board first, then Init. The empty text and null
                                             // product make Init look the product up, so a copy
                                             // still waiting shows with its lock already gone.
                                             MergeGiftAlert::SetBoard(window, kBoard);
                                             if (const Ref<MergeGiftAlert> pack = window.As<MergeGiftAlert>())
                                                 pack->Init({}, nullptr);
                                         }},
                                    usePopSkipBlack);
}

// Nothing more to wait for: the pictures come in through preLoad, together with the window.
bool PackIsLoadedWithItsWindow(MainScene&, const ActivityListVo&) { return true; }

}

// Each gift type is registered with its board's own versions of the check and the opening.
ACTIVITY_POPUP(ActivityType::MergeGift,
               {&CheckPackPopup<ActivityType::Merge>, &OpenPackPopup<ActivityType::Merge>, &PackIsLoadedWithItsWindow});
ACTIVITY_POPUP(ActivityType::MergeGift2, {&CheckPackPopup<ActivityType::Merge2>, &OpenPackPopup<ActivityType::Merge2>,
                                          &PackIsLoadedWithItsWindow});
