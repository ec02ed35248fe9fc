/*
 * Runs the coin shop's card for a merge board's gift pack: it finds the board and its end time,
 * fills in counts and prices, animates the price change and starts the purchase. RefreshCountDown
 * has to succeed before InitMergeGift, because it sets the _board that the bought check and the
 * purchase read. InitMergeGift looks up the product and hands two price texts to
 * PlayDiscountStrike, which restarts the Strike routine. KillStrike ends that routine and its
 * tweens, both before a replay and when the card is disabled. ItemNum stands apart and shows an
 * icon with a count.
 */
#include "game/events/merge/MergeGiftCard.h"

#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

// Required fields are used below without a null test, while the optional ones are tested before
// each use. Moving a field from one group to the other means changing its uses too.
FIELDS(CoinStoreCardItem_MergeGift, REQUIRED(_countDownTime), OPTIONAL(_leftProductText), OPTIONAL(_rightProductText),
       REQUIRED(_buyGiftBtn), REQUIRED(_animText), REQUIRED(_originPriceTxt), REQUIRED(_discountPriceTxt),
       REQUIRED(_animTextNode), REQUIRED(_grayPriceNode), REQUIRED(_originPriceGroup), REQUIRED(_discountPriceGroup),
       OPTIONAL(_originFadeTxt), REQUIRED(_animLineImg), OPTIONAL(_lineFxRoot), OPTIONAL(_buyBtnGlowRoot));
FIELDS(ItemNum, REQUIRED(itemNum), REQUIRED(itemIcon), OPTIONAL(effect), OPTIONAL(effect2), OPTIONAL(imgLose));

namespace {

using WaitForSecondsU::GetWaitByFrameCount;

// Turns frames into seconds at 60 a second, so Frames(3) is 0.05. The cast comes before the
// division because whole-number division would give 0 for each n below 60.
constexpr float Frames(int n) { return float(n) / 60; }

void PlayFx(const Ref<Particles>& fx) {
    if (fx) fx->Play();
}

}

void CoinStoreCardItem_MergeGift::OnEnable() {
    _buyGiftBtn->SetOnClick({this, &CoinStoreCardItem_MergeGift::OnBuyGiftClick});
}

void CoinStoreCardItem_MergeGift::OnStart() {
    if (RefreshCountDown()) InitMergeGift();
}

void CoinStoreCardItem_MergeGift::OnDisable() {
    KillStrike();
    _buyGiftBtn->SetOnClick({});
}

bool CoinStoreCardItem_MergeGift::RefreshCountDown() {
    const ActivityType merge = _board = CoinStoreU::MergeGiftBoard();
    if (merge != ActivityType::None) {
        const int64_t end = PlayerData::GetActivityData().GetActivityInfo(merge).EndTime;
        // The end time itself counts as over: when Now equals end the card hides.
        if (TimeU::Now() < end) {
            _countDownTime->SetEndTime(end, {this, &CoinStoreCardItem_MergeGift::OnCountDownFinish});
            return true;
        }
    }
    node->SetActive(false);
    return false;
}

void CoinStoreCardItem_MergeGift::OnCountDownFinish() { node->SetActive(false); }

void CoinStoreCardItem_MergeGift::InitMergeGift() {
    // Tested before the product lookup, so a pack already bought sends no show report and starts
    // no strike.
    if (MergeU::HasBoughtMergeGift(_board)) {
        node->SetActive(false);
        return;
    }
    _mergeGiftProduct = IapMgr::GetProductByName(MergeGiftProductName);
    // Without a product the card stays on screen with its countdown, but the button is dead and
    // the texts keep what they had.
    if (!_mergeGiftProduct) {
        _buyGiftBtn->SetInteractable(false);
        DebugEx::LogError("CoinStoreCardItem_MergeGift 未找到商品 MergeGift");
        return;
    }
    _buyGiftBtn->SetInteractable(true);
    const IapProductConfig& config = _mergeGiftProduct->productConfig;
    const auto& items = config.rewardConfigSet5.rewardConfigList;
    // The left text takes the first entry of the reward list and the right one the coin reward.
    // Either text stays as it was when its reward is absent.
    if (_leftProductText && !items.empty())
        _leftProductText->SetTextStr("x" + NumberU::GetHumenReadStr(items.front().rewardCount));
    if (const RewardConfig* coins = config.GetCoinRewardConfig(); coins && _rightProductText)
        _rightProductText->SetTextStr(NumberU::GetHumenReadStr(coins->rewardCount));
    MergeU::ReportMergeGiftShow("Shop");
    const std::string sale = _mergeGiftProduct->GetLocalPriceStr();
    PlayDiscountStrike(IapProduct::BuildOriginPriceStr(sale, config.bannerNum, true), sale);
}

void CoinStoreCardItem_MergeGift::OnBuyGiftClick() {
    // The bought check is repeated here because the pack may have been bought since InitMergeGift
    // ran.
    if (!_mergeGiftProduct || MergeU::HasBoughtMergeGift(_board)) return;
    MergeU::ReportMergeGiftClick("Shop");
    // The pack is granted, and recorded as bought on the card's board, when the store confirms the sale.
    IapMgr::PurchaseProduct(_mergeGiftProduct, {.event = _board});
}

// --- The strike. ---

void CoinStoreCardItem_MergeGift::KillStrike() {
    // Stopping the routine only prevents further steps; tweens it has already started run on by
    // themselves. Moves and scales are started on nodes and fades on the groups or the image, so
    // both kinds of target have to be cleared.
    strike.Stop();
    for (const Ref<Node>& part : {_animTextNode->node, _grayPriceNode->node, _originPriceGroup->node,
                                  _discountPriceGroup->node, _animLineImg->node})
        Tween::KillAll(part);
    Tween::KillAll(_animTextNode);
    Tween::KillAll(_grayPriceNode);
    Tween::KillAll(_originPriceGroup);
    Tween::KillAll(_discountPriceGroup);
    Tween::KillAll(_animLineImg);
}

void CoinStoreCardItem_MergeGift::PlayDiscountStrike(std::string originPriceStr, std::string salePriceStr) {
    _animText->SetTextStr(originPriceStr);
    _originPriceTxt->SetTextStr(originPriceStr);
    if (_originFadeTxt) _originFadeTxt->SetTextStr(originPriceStr);
    _discountPriceTxt->SetTextStr(salePriceStr);
    _lineFx = _lineFxRoot ? _lineFxRoot->GetComponentInChildren<Particles>(true) : nullptr;
    _buyBtnGlowFx = _buyBtnGlowRoot ? _buyBtnGlowRoot->GetComponentInChildren<Particles>(true) : nullptr;
    // Strike carries the moving text to the grey price and leaves it there, shrunk. Its resting
    // place and scale are therefore recorded once, on the first play, and restored on later ones;
    // recording them again would take the end pose for the start.
    if (!std::exchange(_animOriginCached, true)) {
        _animTextLocalPos = _animTextNode->node->LocalPosition();
        _animTextLocalScale = _animTextNode->node->LocalScale();
    }
    // Has to come before the resets below, or a move still under way from the last play would
    // overwrite them.
    KillStrike();
    _animTextNode->node->SetLocalPosition(_animTextLocalPos);
    _animTextNode->node->SetLocalScale(_animTextLocalScale);
    // Strike fades this group out but does not set its starting alpha, so a replay would otherwise
    // begin with the old price invisible.
    _originPriceGroup->SetAlpha(1);
    strike = StartRoutine(Strike());
}

// Each wait counts from the one before, and tweens are not awaited, so steps overlap. In frames
// from the start: text fades in at 21, old price fades out at 24, line appears at 28, text moves
// at 31, grey price takes over at 45, sale price appears at 47, button glow plays at 50, and the
// last scale starts at 63 and ends at 71. Changing one wait shifts all later steps.
Routine CoinStoreCardItem_MergeGift::Strike() {
    const Ref<Node> moving = _animTextNode->node;
    const Ref<Node> sale = _discountPriceGroup->node;
    _animTextNode->SetAlpha(0);
    _grayPriceNode->SetAlpha(0);
    _discountPriceGroup->SetAlpha(0);
    _animLineImg->node->SetActive(false);
    moving->SetActive(true);
    co_await GetWaitByFrameCount(21);
    Tween::Fade(_animTextNode, 1, Frames(11));
    PlayFx(_lineFx);
    co_await GetWaitByFrameCount(3);
    Tween::Fade(_originPriceGroup, 0, Frames(7));
    co_await GetWaitByFrameCount(4);
    _animLineImg->node->SetActive(true);
    _animLineImg->SetAlpha(0);
    Tween::Fade(_animLineImg, 1, Frames(3));
    co_await GetWaitByFrameCount(3);
    // The move lasts 19 frames, from 31 to 50. The text swells for 7 of them and then shrinks for
    // 9, and its fade-out ends together with the move.
    Tween::Move(moving, _grayPriceNode->node->Position(), Frames(19));
    Tween::Scale(moving, 1.15f, Frames(7));
    co_await GetWaitByFrameCount(7);
    Tween::Scale(moving, 0.75f, Frames(9));
    co_await GetWaitByFrameCount(7);
    Tween::Fade(_animTextNode, 0, Frames(5));
    Tween::Fade(_grayPriceNode, 1, Frames(5));
    // The grey price's own scale is read first, so it can start at 95% of it and grow back to
    // exactly that value.
    const Vec3 own = _grayPriceNode->node->LocalScale();
    _grayPriceNode->node->SetLocalScale(own * 0.95f);
    Tween::Scale(_grayPriceNode->node, own, Frames(8));
    co_await GetWaitByFrameCount(2);
    sale->SetLocalScale(Vec3(0.75f));
    Tween::Fade(_discountPriceGroup, 1, Frames(6));
    Tween::Scale(sale, 1.15f, Frames(6));
    co_await GetWaitByFrameCount(3);
    PlayFx(_buyBtnGlowFx);
    co_await GetWaitByFrameCount(3);
    Tween::Scale(sale, 0.9f, Frames(10));
    co_await GetWaitByFrameCount(10);
    Tween::Scale(sale, 1, Frames(8));
}

// --- The item widget. ---

void ItemNum::SetData(int id, int count, std::string_view symbol, bool, bool showLose, float iconScale, int txtSize,
                      bool) {
    itemId = id;
    itemNumValue = count;
    // Zero for iconScale or txtSize means keep the widget's present value, not shrink to nothing.
    if (iconScale != 0) {
        itemIcon->node->SetLocalScale(Vec3(iconScale));
        for (const Ref<Node>& fx : {effect, effect2}) {
            if (!fx) continue;
            fx->SetLocalScale(Vec3(iconScale));
            // The scale is set on the effect node and on its direct children; deeper nodes are not
            // touched.
            for (int i = 0; i < fx->ChildCount(); ++i) fx->Child(i)->SetLocalScale(Vec3(iconScale));
        }
    }
    itemNum->node->SetActive(!showLose);
    if (imgLose) imgLose->SetActive(showLose);
    if (txtSize != 0) itemNum->SetFontSize(float(txtSize));
    itemNum->SetTextStr(std::string(symbol) + NumberU::GetHumenReadStr(count));
}
