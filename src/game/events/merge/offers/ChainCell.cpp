/*
 * Carries a chain cell from the tap to the end of its taking, and plays the effects of its lock
 * and its claim. buyFlag links the steps: OnBuyClick sets 1, OnBuySuccess_Rewards accepts only 1
 * and sets 2, and OnBuySuccess accepts only 2. A free cell runs the rewards step directly with an
 * empty payload, while a paid one waits for the store's two notices, the rewards notice first. The
 * subclass supplies the row, the grant and the animation through the virtual methods.
 */
#include "game/events/merge/offers/ChainCell.h"

#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// "click" and "unlock" are also the triggers that OnBuyClick and OpenLock set on unlockObj, so the
// spellings must change together.
FIELDS(ChainCell, REQUIRED(buyBtn), REQUIRED(unlockObj).Clips("idle", "click", "unlock"), HANDLER(OnBuyClick));

void ChainCell::OnStart() {
    buyBtn->SetOnClick({this, &ChainCell::OnBuyClick});
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &ChainCell::OnBuySuccess_Rewards});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &ChainCell::OnBuySuccess});
    listening = true;
}

void ChainCell::OnDestroy() {
    // A cell destroyed before OnStart ran has registered nothing, so it removes nothing; the
    // exchange also keeps a second call from removing twice.
    if (std::exchange(listening, false)) {
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &ChainCell::OnBuySuccess_Rewards});
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &ChainCell::OnBuySuccess});
    }
    Component::OnDestroy();
}

void ChainCell::OnBuyClick() {
    if (!IsCurrent()) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2011009"), 0, 250, 0);
        TweenCallU::DelayCall(node, 0.05f, {this, [this] {
                                                AudioMgr::PlaySound("MainScene/Lock_Swing");
                                                unlockObj->SetTrigger("click");
                                            }});
        return;
    }
    // Without a row the tap does nothing at all; an empty name, by contrast, is a free cell and
    // goes on.
    const std::string* product = RowProduct();
    if (!product) return;
    // A paid cell whose pack the store does not sell is never given away: the tap says it is not for sale now.
    if (!product->empty() && !iapProduct) {
        DebugEx::LogErrorFormat("the {0} has no pack {1}", std::string(ChainName()), *product);
        return IapMgr::ShowNotForSale();
    }
    if (!product->empty() && !MergeU::SalesOpen(Board()))
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2018266"), 0, 250, 0);
    // Set only after every refusal, so a refused tap does not make the cell answer a sale notice.
    // Past this point a null iapProduct can only mean a free cell, since a named pack without one
    // was turned away above.
    buyFlag = 1;
    if (!iapProduct) {
        OnBuySuccess_Rewards({});
        PlayTaken(false);
        return;
    }
    // The store grants the cell itself as the sale completes, saved with the sale, on this chain's board.
    IapMgr::PurchaseProduct(iapProduct, SaleOfCell());
}

bool ChainCell::IsTheProductOf(const Payload& payload) const {
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    // Products are matched by name, not by pointer. Two cells may name the same product, so the
    // callers also test buyFlag and the cell's place in the chain.
    return bought && *bought && iapProduct && (*bought)->productName == iapProduct->productName;
}

void ChainCell::OnBuySuccess_Rewards(const Payload& payload) {
    // Every started cell hears the store's notice, and only the current one that was pressed may
    // act on it. This must run before the chain moves on, as IsCurrent would then be false.
    if (buyFlag != 1 || !IsCurrent()) return;
    const bool paid = !payload.empty();
    if (paid && !IsTheProductOf(payload)) return;
    OnTaking();
    buyFlag = 2;
    // The store grants a bought cell itself, right after this notice; a free one is granted here.
    if (!paid) GrantFree();
}

void ChainCell::OnBuySuccess(const Payload& payload) {
    // An empty payload is ignored here because OnBuyClick plays a free cell's taking itself.
    if (payload.empty() || buyFlag != 2 || !WasGranted() || !IsTheProductOf(payload)) return;
    PlayTaken(true);
}

bool ChainCell::PlaceEffect(const std::string& path, const Ref<Node>& made, const Ref<Node>& at) {
    if (!made) {
        ResU::UnloadAsset(path);
        return false;
    }
    made->SetLocalScale(Vec3(1));
    // Copying the local position works only when `made` hangs under the same parent as `at`, which
    // is why both callers instantiate under that parent. On true, the caller must pass the path to
    // Keep.
    made->SetLocalPosition(at->LocalPosition());
    made->SetActive(true);
    return true;
}

void ChainCell::RaiseLock(const Ref<Node>& lock, bool raised) {
    const Ref<Canvas> own = lock->GetOrAddComponent<Canvas>();
    // The sorting order is set either way; only the override flag tells a raised lock from a
    // lowered one.
    own->SetOverrideSorting(raised);
    own->SetSortingOrder(14001);
}

void ChainCell::OpenLock(const Ref<Node>& lock) {
    const auto open = [this, lock] {
        RaiseLock(lock, true);
        unlockObj->SetTrigger("unlock");
        AudioMgr::PlaySound("MainScene/Endless_Gift_Lock_Open");
        AudioMgr::PlaySound("MainScene/Endless_Gift_Card_Slide");
    };
    if (DeviceU::IsLowDevice()) return open();
    // The lock opens whether or not the effect arrived, so a failed load costs only the picture.
    // The lock is still raised when this method is done with it.
    ResU::Instantiate(kUnlockFx, lock->Parent(), {this, [this, lock, open](const std::string& path, Ref<Node> made) {
                                                      if (PlaceEffect(path, made, lock)) Keep(path);
                                                      open();
                                                  }});
}

void ChainCell::ShowEffect(const Ref<Node>& mark) {
    const auto hit = [](const Ref<Node>& at) {
        TweenCallU::DelayCall(at, 0.05f, Unowned([] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }));
    };
    if (DeviceU::IsLowDevice()) return hit(node);
    // Beside the mark, under what it stands on: the cell's root slides inside the cell.
    ResU::Instantiate(kClaimFx, mark->Parent(), {this, [this, mark, hit](const std::string& path, Ref<Node> made) {
                                                     if (!PlaceEffect(path, made, mark)) return;
                                                     Keep(path);
                                                     hit(made);
                                                 }});
}
