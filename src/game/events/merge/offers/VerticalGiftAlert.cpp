/*
 * Shows a board's vertical gift chain, plays the taking of a gift and moves the stack of cells on.
 * Open resolves the board to its row of kTowerLooks, queues the pictures and shows the window;
 * SetBoard has to store the board before OnStart, because the start-up code dereferences the
 * lookup unchecked. Init then walks the chain from its current step, giving each cell a row and
 * three hooks back into the window. Cells and window share the chain's step, read afresh at each
 * question, so the step must have moved before ShowNextRewards turns the ring of cells.
 */
#include "game/events/merge/offers/VerticalGiftAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/motion/TweenCallU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainIcons.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The optional parts are null-checked wherever this class touches them, while icon, helpBtn and
// helpPosObj are dereferenced directly by Init or OnHelpClick.
FIELDS(VerticalEndlessGiftReward, REQUIRED(icon), OPTIONAL(iconEndless), OPTIONAL(propNum), OPTIONAL(coinNum),
       OPTIONAL(itemEndlessObj), OPTIONAL(itemEndlessIcon), OPTIONAL(itemTimeText), REQUIRED(helpBtn),
       REQUIRED(helpPosObj), HANDLER(OnHelpClick));
FIELDS(VerticalEndlessGiftCell, REQUIRED(root), REQUIRED(activeBg), OPTIONAL(activeCanvasGroup), REQUIRED(unlockCanvas),
       REQUIRED(completeTran), REQUIRED(rewardTemp), REQUIRED(layoutGroup), OPTIONAL(activeParttern),
       OPTIONAL(normalParttern));
FIELDS(VerticalEndlessGiftAlert, OPTIONAL(topContent), OPTIONAL(content), OPTIONAL(bannerContainer),
       OPTIONAL(titleBackEff), REQUIRED(cellList));

namespace {

// One frame at 60 a second. The animation lengths below are counted in frames, so 10 * kTick is
// about 0.167 s.
constexpr float kTick = 1.0f / 60;
constexpr std::string_view kPopRewards = "Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards";
constexpr std::string_view kOneRewardTip2 = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip2";
constexpr std::string_view kEasterBanner = "Assets/Res/Prefabs_remote/UI/Merge_Easter/VEndlessGiftBanner";

// Ties a loaded path to the component that uses it. An empty path means there is nothing to
// register and is skipped.
void ReleaseWith(const Ref<Component>& owner, const std::string& path) {
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(owner, path);
}

}

// ---- A reward of a cell ----

void VerticalEndlessGiftReward::OnStart() { helpBtn->SetOnClick({this, &VerticalEndlessGiftReward::OnHelpClick}); }

// Views are reused from row to row, so both Init overloads start here; otherwise the icon or count
// of an earlier reward could stay visible beside the new one.
void VerticalEndlessGiftReward::Reset() {
    for (const Ref<Image>& image : {icon, iconEndless})
        if (image) image->node->SetActive(false);
    for (const Ref<TextLabelEx>& label : {propNum, coinNum})
        if (label) label->node->SetActive(false);
    for (const Ref<Node>& part : {itemEndlessObj, itemEndlessIcon})
        if (part) part->SetActive(false);
}

// The image stays hidden until its sprite has arrived, so a reused view does not show the previous
// picture meanwhile. A missing optional image is skipped without loading anything.
void VerticalEndlessGiftReward::Show(const Ref<Image>& image, const std::string& path) {
    if (!image) return;
    ReleaseWith(Ref<Component>(this),
                ResU::LoadSpriteFromPath(image, path, {image, [image] { image->node->SetActive(true); }}));
}

void VerticalEndlessGiftReward::Init(bool existsOthers, const std::string& reward, const std::string& boxIcon,
                                     TipCallback help) {
    Reset();
    helpBtn->node->SetActive(true);
    // A view holds either a chest's reward string or a single reward's config: each Init overload
    // clears what the other one sets.
    rewardCfg.reset();
    showBoxTipCallback = std::move(help);
    rewardStr = reward;
    // Without an icon name the chest has no picture, but its help button and reward string are
    // already in place, so the tip still works.
    if (boxIcon.empty()) return;
    icon->node->SetLocalScale(Vec3(existsOthers ? 0.8f : 0.9f));
    Show(icon, ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", boxIcon));
}

// Draws one of three forms: coins, a counted item or a timed item. The first argument is ignored.
// The help button is hidden because a single reward has no contents to explain.
void VerticalEndlessGiftReward::Init(int, const RewardConfig& cfg, TipCallback help) {
    Reset();
    helpBtn->node->SetActive(false);
    showBoxTipCallback = std::move(help);
    rewardStr.clear();
    rewardCfg = cfg;
    const auto count = [](const Ref<TextLabelEx>& label, const std::string& text) {
        if (!label) return;
        label->SetTextStr(text);
        label->node->SetActive(true);
    };
    // Coins are tested first, so they appear as a plain amount even if the entry carries a time.
    if (cfg.itemId == int(ItemId::GoldCoin)) {
        icon->node->SetLocalScale(Vec3(0.9f));
        Show(icon, ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore"));
        count(coinNum, std::to_string(cfg.rewardCount));
    } else if (cfg.rewardTime < 1) {
        icon->node->SetLocalScale(Vec3(0.8f));
        Show(icon, ResU::GetLoadItemIdSpritePath(cfg.itemId, cfg.rewardCount, 0));
        // A count of 3 reads "x3" here, whereas the coin label above shows the bare number.
        count(propNum, Format("x{0}", cfg.rewardCount));
    } else {
        // Reached when rewardTime is 1 or more: the picture is the timed variant, and a duration
        // text replaces the count.
        Show(iconEndless, ResU::GetLoadItemIdSprite2Path(cfg.itemId, cfg.rewardCount, int(cfg.rewardTime)));
        if (itemEndlessObj) itemEndlessObj->SetActive(true);
        if (itemEndlessIcon) itemEndlessIcon->SetActive(cfg.itemId != int(ItemId::Life));
        const std::string time = RewardU::GetRewardsShowTime(cfg.rewardTime);
        if (itemTimeText) itemTimeText->SetTextStr(time);
        // The group is scaled according to the finished duration text, so the text has to be made
        // first.
        if (itemEndlessObj) itemEndlessObj->SetLocalScale(Vec3(RewardU::DurationGroupScale(time)));
    }
}

// Hands over the position of helpPosObj, not of the button itself, together with the chest's
// contents. An unset callback makes the tap do nothing.
void VerticalEndlessGiftReward::OnHelpClick() {
    if (showBoxTipCallback) showBoxTipCallback(helpPosObj->Position(), rewardStr, helpBtn->node);
}

// ---- A cell ----

void VerticalEndlessGiftCell::Init(const VerticalChain::Generation& g, float scale, const EndlessNormalVo& row,
                                   Hooks given) {
    // Only the address is kept, so the generation must outlive the cell. It is set before
    // InitView, which asks IsActiveCell and would otherwise draw every cell as locked.
    chain = &g;
    buttonScale = scale;
    hooks = std::move(given);
    InitView(row);
}

// Compares with the live step, so a cell becomes current without being touched: one holding
// GiftOrder 5 turns active the moment the step reaches 5.
bool VerticalEndlessGiftCell::IsActiveCell() const { return chain && giftVo && giftVo->GiftOrder == chain->step(); }

void VerticalEndlessGiftCell::RefreshPattern(bool isActive) {
    if (activeParttern) activeParttern->SetActive(isActive);
    if (normalParttern) normalParttern->SetActive(!isActive);
}

// Drives the canvas group where there is one, else the alpha of the background image. Zero or
// negative seconds set the value at once.
void VerticalEndlessGiftCell::Fade(float alpha, float seconds) {
    if (activeCanvasGroup) {
        if (seconds <= 0) return activeCanvasGroup->SetAlpha(alpha);
        Tween::Fade(activeCanvasGroup, alpha, seconds);
        return;
    }
    if (seconds <= 0) return activeBg->SetColor({1, 1, 1, alpha});
    Tween::Fade(activeBg, alpha, seconds);
}

VerticalEndlessGiftReward::TipCallback VerticalEndlessGiftCell::TipHook() { return hooks.boxTip; }

// Redraws the whole cell from a row and undoes what a taking left behind: the shrunken button, the
// completion mark, the lock state and the old rewards.
void VerticalEndlessGiftCell::InitView(const EndlessNormalVo& row) {
    // Stored first, since IsActiveCell further down compares this row's order with the chain's
    // step.
    giftVo = row;
    buyFlag = 0;
    const Ref<TextLabelEx> label = buyBtn->node->GetComponentInChildren<TextLabelEx>(true);
    iapProduct = nullptr;
    // An empty product name marks a free row, which gets a fixed text instead of a price.
    if (row.IapProduct.empty()) {
        if (label) label->SetTextStr(LanguageMgr::GetText("1001006"));
    } else {
        // A pack the store does not sell keeps the button's own label; its tap is refused.
        iapProduct = IapMgr::GetProductByName(row.IapProduct);
        if (iapProduct && label) label->SetTextStr(iapProduct->GetLocalPriceStr());
    }
    completeTran->SetLocalScale(Vec3(0));
    buyBtn->node->SetActive(true);
    // The template's size is read only once, before the first resize. BuyFirstSuccess shrinks the
    // button to 0, so reading it again for a later row would keep the button invisible.
    if (oriScale <= 0) oriScale = buyBtn->node->LocalScale().x;
    buyBtn->node->SetLocalScale(Vec3(buttonScale > 0 ? buttonScale : oriScale));
    const bool current = IsActiveCell();
    RefreshPattern(current);
    // A board that lights its current cell as a group leaves the image alone, unlit.
    activeBg->SetColor({1, 1, 1, current && !activeCanvasGroup ? 1.f : 0.f});
    if (activeCanvasGroup) activeCanvasGroup->SetAlpha(current ? 1 : 0);
    unlockObj->SetTrigger("idle");
    unlockCanvas->SetActive(!current);
    RaiseLock(unlockCanvas, false);
    // All views are hidden first and only those the row needs are switched on again, so a shorter
    // row leaves no leftovers.
    for (const Ref<VerticalEndlessGiftReward>& view : rewardObjList) view->node->SetActive(false);

    const RewardConfigSet second = RewardConfigSet::ParseStr(row.Reward2);
    size_t used = 0;
    // Hands out views in order and creates one only when the list runs out. A chest with two
    // single rewards uses three views; a following row with one reward reuses the first and leaves
    // two hidden.
    const auto next = [&]() -> Ref<VerticalEndlessGiftReward> {
        if (used == rewardObjList.size())
            rewardObjList.push_back(
                InstantiateInactive(rewardTemp->node, layoutGroup)->GetComponent<VerticalEndlessGiftReward>());
        return rewardObjList[used++];
    };
    // The chest has to take the first view: BuyFirstSuccess finds the starting points of the
    // rewards by this same order.
    if (!row.Reward1.empty()) {
        const Ref<VerticalEndlessGiftReward> chest = next();
        chest->Init(second.Count() > 0, row.Reward1, row.ChestIcon, TipHook());
        chest->node->SetActive(true);
    }
    for (const RewardConfig& entry : second.rewardConfigList) {
        const Ref<VerticalEndlessGiftReward> view = next();
        view->Init(0, entry, {});
        view->node->SetActive(true);
    }
}

// On the current cell the row is ignored and only the unlock plays. On another cell a null row
// changes nothing.
void VerticalEndlessGiftCell::UpdateView(const EndlessNormalVo* row) {
    if (IsActiveCell()) return PlayUnlock();
    if (row) InitView(*row);
}

// Brings the already drawn cell from locked to lit without a redraw; the light fades in over half
// a second while the lock opens.
void VerticalEndlessGiftCell::PlayUnlock() {
    RefreshPattern(true);
    Fade(1, 0.5f);
    OpenLock(unlockCanvas);
}

void VerticalEndlessGiftCell::Keep(const std::string& path) { ReleaseWith(Ref<Component>(this), path); }

// Acts on the chain's current step, not on this cell's own row, so it fits only the active cell
// and needs Init to have set the chain.
void VerticalEndlessGiftCell::GrantFree() { VerticalChain::PickCurrent(*chain); }

SaleFor VerticalEndlessGiftCell::SaleOfCell() const { return VerticalChain::SaleOfCurrent(*chain); }

ActivityType VerticalEndlessGiftCell::Board() const { return chain ? chain->board : ActivityType::None; }

void VerticalEndlessGiftCell::OnTaking() {
    if (hooks.click) hooks.click();
}

// A free gift starts its animation at once, a bought one a quarter of a second later. The delayed
// call is bound to this cell.
void VerticalEndlessGiftCell::PlayTaken(bool afterSale) {
    if (!afterSale) return (void)StartRoutine(BuyFirstSuccess());
    TweenCallU::DelayCall(node, 0.25f, {this, [this] { StartRoutine(BuyFirstSuccess()); }});
}

// Worked example: a chest of 3 entries plus 2 single rewards gives a first delay of 23/60 + 0.1 =
// 0.483 s and a second of 0.667 s. Frames are 18 + 11, then 11 + 6, so 46 in all, or about 0.77 s.
// Without the chest the delays are 0 and 0.183 s, and the frames 17.
VerticalEndlessGiftCell::Timing VerticalEndlessGiftCell::TimingOf(const EndlessNormalVo& row) {
    Timing timing;
    float delay = 0;
    if (!row.Reward1.empty()) {
        const int p = RewardConfigSet::ParseStr(row.Reward1).Count();
        delay = float(6 * p + 5) / 60 + 0.1f;
        // A chest on its own ends 3 frames after its entries; 11 leave room for the single rewards
        // that follow. Three entries alone make 21 frames.
        timing.frames = 6 * p + (row.Reward2.empty() ? 3 : 11);
    }
    if (!row.Reward2.empty()) {
        const int q = RewardConfigSet::ParseStr(row.Reward2).Count();
        for (int i = 0; i < q; ++i) {
            timing.itemDelays.push_back(delay);
            delay += 11 * kTick;
            // The last reward adds a shorter tail of 6 frames, since no other has to wait for it.
            timing.frames += i == q - 1 ? 6 : 11;
        }
    }
    return timing;
}

// Plays the taking: rewards pop up on the schedule of TimingOf, the button gives way to the
// completion mark, and the window is told once the counted frames have passed.
Routine VerticalEndlessGiftCell::BuyFirstSuccess() {
    buyFlag = 0;
    if (!giftVo) co_return;
    const EndlessNormalVo row = *giftVo;
    const Timing timing = TimingOf(row);
    // The pop-ups are given the node two levels above the cell, or the cell itself where the
    // hierarchy is shallower.
    const Ref<Node> stage = node->Parent() && node->Parent()->Parent() ? node->Parent()->Parent() : node;
    const Ref<Component> self(this);
    // Each reward rises from the view that shows it: the chest first, then the single rewards in their order.
    const auto viewAt = [this](size_t view) {
        return view < rewardObjList.size() ? rewardObjList[view]->node : layoutGroup;
    };
    if (!row.Reward1.empty()) {
        const RewardConfigSet chest = RewardConfigSet::ParseStr(row.Reward1);
        TweenCallU::DelayCall(node, 0.1f, {this, [chest, stage, viewAt, self] {
                                               ReleaseWith(self,
                                                           RewardU::PopUpBoxRewards(chest, stage, viewAt(0)->Position(),
                                                                                    80, 120, 160, false, 1));
                                           }});
    }
    const RewardConfigSet second = RewardConfigSet::ParseStr(row.Reward2);
    // With a chest in the first view, the single rewards start at the second.
    const size_t first = row.Reward1.empty() ? 0 : 1;
    for (int i = 0; i < int(timing.itemDelays.size()) && i < second.Count(); ++i) {
        const RewardConfig entry = second.rewardConfigList[i];
        // The starting point is read now and carried along by value, whereas the chest's is read
        // when its pop-up starts 0.1 s later.
        const Vec3 from = viewAt(first + size_t(i))->Position();
        TweenCallU::DelayCall(node, timing.itemDelays[i],
                              {this, [entry, stage, from, self] {
                                   ReleaseWith(self, RewardU::PopUpSingleReward(entry, stage, from, 160, false, 1));
                               }});
    }
    unlockCanvas->SetActive(false);
    RaiseLock(unlockCanvas, false);
    // The button is gone after 10 frames, and only then does the mark grow, over 16 more. The
    // effect starts at frame 8, just before the two change over.
    Tween::Scale(buyBtn->node, 0, 10 * kTick);
    completeTran->SetActive(true);
    completeTran->SetLocalScale(Vec3(0));
    Tween::Scale(completeTran, 1, 16 * kTick).SetEase(Ease::OutBack).SetDelay(10 * kTick);
    TweenCallU::DelayCall(node, 8 * kTick, {this, [this] { ShowEffect(completeTran); }});
    co_await Seconds(float(timing.frames) * kTick);
    // Must come last: this hook lets the window move the cells, and with them the views the
    // rewards rise from.
    if (hooks.bought) hooks.bought();
}

// ---- The window ----

namespace {

// What differs between the boards' chain windows.
struct TowerLook {
    ActivityType board;
    // A function, so the window's key is asked for when needed rather than stored in the table.
    std::string (*key)();
    float buttonScale; // 0: the template's own
    bool easterBanner; // the first board's Easter theme has a banner of its own
    bool titleEffect;  // the second board's title glows on strong devices
    bool boardIcon;    // the later boards' windows show what their board collects
};

// One row for each board. A buttonScale of 0 makes InitView fall back to the size it read from the
// template.
constexpr TowerLook kTowerLooks[] = {
    {ActivityType::Merge, &AlertName::Alert_VerticalEndlessGift, 0.6f, true, false, false},
    {ActivityType::Merge2, &AlertName::Alert_Vertical2EndlessGift, 0.6f, false, true, false},
    {ActivityType::Merge3, &AlertName::Alert_Vertical3EndlessGift, 0, false, false, false},
    {ActivityType::Merge4, &AlertName::Alert_Vertical4EndlessGift, 0, false, false, true},
    {ActivityType::Merge5, &AlertName::Alert_Vertical5EndlessGift, 0.49f, false, false, true},
    {ActivityType::Merge6, &AlertName::Alert_Vertical6EndlessGift, 0, false, false, true},
};

// The argument is resolved to a generation first, and the table is then matched on that
// generation's board. Null means that no chain, or no row, exists for it; the pointer stays valid
// because the table is static.
const TowerLook* TowerLookOf(ActivityType boardOrChain) {
    const VerticalChain::Generation* g = VerticalChain::GenerationOf(boardOrChain);
    if (!g) return nullptr;
    for (const TowerLook& look : kTowerLooks)
        if (look.board == g->board) return &look;
    return nullptr;
}

bool HasEasterBanner(const TowerLook& look) {
    return look.easterBanner && PlayerData::GetActivityData().GetActivityTheme(look.board) == ActivityTheme::Easter;
}

// Used both for preloading and for registering the unload in OnStart, so a picture added here is
// covered at both ends.
std::vector<std::string> TowerSprites(const TowerLook& look) {
    std::vector<std::string> paths;
    for (const std::string_view name : ChainIcons::kCommon)
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", name));
    // Chest icons are numbered from 1, with kChests itself included.
    for (int i = 1; i <= ChainIcons::kChests; ++i)
        paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", Format("Icon_RewardBox{0}", i)));
    if (look.boardIcon)
        paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("Activity_Icon", MergeU::GetMergeItemIcon(look.board)));
    return paths;
}

std::vector<std::string> TowerTemplates(const TowerLook& look) {
    std::vector<std::string> paths;
    // The unlock and claim effects are listed only on strong devices.
    if (DeviceU::IsHighDevice())
        paths.insert(paths.end(), {std::string(ChainCell::kUnlockFx), std::string(ChainCell::kClaimFx)});
    paths.insert(paths.end(), {std::string(kPopRewards), std::string(kOneRewardTip2)});
    if (HasEasterBanner(look)) paths.emplace_back(kEasterBanner);
    return paths;
}

}

// Places lie 510 apart. Three cells stand in the first three; the fourth, at -2430, is where the
// taken cell waits below before it moves up into the third.
VerticalEndlessGiftAlert::VerticalEndlessGiftAlert() {
    cellPosList = {{0, -900, 0}, {0, -1410, 0}, {0, -1920, 0}, {0, -2430, 0}};
}

std::string VerticalEndlessGiftAlert::KeyOf(ActivityType board) {
    const TowerLook* look = TowerLookOf(board);
    return look ? look->key() : std::string();
}

// Does nothing if the window is of another class or the board has no row. What is stored is the
// table's board, not the argument.
void VerticalEndlessGiftAlert::SetBoard(Ref<BaseAlert> window, ActivityType board) {
    const TowerLook* look = TowerLookOf(board);
    if (const Ref<VerticalEndlessGiftAlert> chain = window.As<VerticalEndlessGiftAlert>(); chain && look)
        chain->board = look->board;
}

void VerticalEndlessGiftAlert::PreLoad(ActivityType board, ResQueue* queue) {
    const TowerLook* look = TowerLookOf(board);
    if (!look) return;
    LoadSprites(TowerSprites(*look), queue);
    LoadTemplates(TowerTemplates(*look), queue);
}

// A board without a row opens nothing and sends no event.
void VerticalEndlessGiftAlert::Open(ActivityType board, std::string_view from) {
    const TowerLook* look = TowerLookOf(board);
    if (!look) return;
    if (!from.empty()) EventMgr::RuvEvent2(kAnalyticsEvent, "K1", from);
    // The same queue goes to the preload and to ShowAlert, which ties the opening to the loading
    // of the pictures.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(look->board, queue.get());
    UIMgr::Instance()->ShowAlert<VerticalEndlessGiftAlert>(
        look->key(), Unowned([b = look->board](Ref<VerticalEndlessGiftAlert> w) { SetBoard(w, b); }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// Falls back to the first kind when no generation matches the board, so it can be asked before
// SetBoard has run.
ActivityType VerticalEndlessGiftAlert::activityType() const {
    const VerticalChain::Generation* g = VerticalChain::GenerationOf(board);
    return g ? g->chain : ActivityType::VerticalEndlessGift;
}

void VerticalEndlessGiftAlert::OnStart() {
    ChainWindow::OnStart();
    Init();
    // Dereferenced without a check, here and in Init: the board must be one with a row in the
    // table.
    const TowerLook& look = *TowerLookOf(board);
    for (const std::string& path : TowerSprites(look)) AddNeedUnloadPath(path);
    // The banner is left out because its path is registered in the callback below, once an
    // instance exists.
    for (const std::string& path : TowerTemplates(look))
        if (path != kEasterBanner) AddNeedUnloadPath(path);
    if (HasEasterBanner(look) && bannerContainer)
        ResU::Instantiate(kEasterBanner, bannerContainer, {this, [this](const std::string& path, Ref<Node> banner) {
                                                               if (!banner) return;
                                                               AddNeedUnloadPath(path);
                                                               banner->SetAnchoredPosition({0, 0});
                                                           }});
}

void VerticalEndlessGiftAlert::Init() {
    const TowerLook& look = *TowerLookOf(board);
    const VerticalChain::Generation& g = *VerticalChain::GenerationOf(board);
    if (look.titleEffect && titleBackEff) titleBackEff->SetActive(DeviceU::IsHighDevice());
    ActivityData& data = PlayerData::GetActivityData();
    // The countdown is set only while the chain's activity is open; when it runs out, OnTimeEnded
    // closes the window.
    if (!data.IsActivityClosed(g.chain))
        cdTxt->SetEndTime(data.GetActivityInfo(g.chain).EndTime, {this, &VerticalEndlessGiftAlert::OnTimeEnded});
    const VerticalChain::Rows& rows = VerticalChain::RowsOf(g);
    const EndlessNormalVo* row = VerticalChain::RowAt(rows, g.step());
    // Each cell takes the row its predecessor names in NextOrder. When the chain ends early, row
    // becomes null and the remaining cells are hidden.
    for (size_t k = 0; k < cellList.size(); ++k) {
        const Ref<VerticalEndlessGiftCell>& cell = cellList[k];
        cell->node->SetActive(row != nullptr);
        if (!row) continue;
        cell->Init(g, look.buttonScale, *row,
                   {.click = {this, &VerticalEndlessGiftAlert::ClickBuyBtn},
                    .bought = {this, &VerticalEndlessGiftAlert::ShowNext},
                    .boxTip = {this, &VerticalEndlessGiftAlert::ShowBoxTip}});
        if (k < cellPosList.size()) cell->root->SetAnchoredPosition(Vec2(cellPosList[k]));
        row = VerticalChain::RowAt(rows, row->NextOrder);
    }
}

// Treats cellList as a ring whose top is curRewardIdx. With three cells and index 1, cells 2 and 0
// move to places 0 and 1, cell 1 comes back from place 3 to place 2, and the index becomes 2.
Routine VerticalEndlessGiftAlert::ShowNextRewards() {
    const int n = int(cellList.size());
    // Fewer than two places would make last - 1 below wrap around, as it is unsigned.
    if (n == 0 || cellPosList.size() < 2) co_return;
    const VerticalChain::Generation& g = *VerticalChain::GenerationOf(board);
    const VerticalChain::Rows& rows = VerticalChain::RowsOf(g);
    const int b = curRewardIdx;
    Mask->SetActive(true);
    if (rewardTip->isOnShow) rewardTip->Hide(false);
    // The step has already moved, so this is the row for the new top cell, not the one just taken.
    const EndlessNormalVo* row = VerticalChain::RowAt(rows, g.step());
    co_await Seconds(0.3f);
    const Ref<VerticalEndlessGiftCell> taken = cellList[b];
    Tween::Scale(taken->root, 0, 10 * kTick);
    co_await Seconds(10 * kTick);
    for (int k = 1; k < n; ++k) {
        const Ref<VerticalEndlessGiftCell>& cell = cellList[(b + k) % n];
        if (!row) {
            cell->node->SetActive(false);
            continue;
        }
        // A cell moving up keeps its row; it takes the one it must show only where the chain did not go on as drawn
        // (a paid last cell bought again).
        if (!cell->giftVo || cell->giftVo->GiftOrder != row->GiftOrder) cell->InitView(*row);
        cell->node->SetActive(true);
        Tween::AnchoredMove(cell->root, Vec2(cellPosList[k - 1]), 0.2f).SetEase(Ease::OutCubic);
        row = VerticalChain::RowAt(rows, row->NextOrder);
    }
    const size_t last = cellPosList.size() - 1;
    // The jump to the lowest place goes unseen because the cell is scaled to 0 at this point.
    taken->root->SetAnchoredPosition(Vec2(cellPosList[last]));
    // Keeps the sibling order equal to the order from top to bottom.
    taken->node->SetAsLastSibling();
    if (row) {
        taken->node->SetActive(true);
        // Drawn while still at scale 0, so the change of row is not visible before the cell grows
        // back.
        taken->UpdateView(row);
        Tween::Scale(taken->root, 1, 0.2f).SetEase(Ease::OutCubic);
        Tween::AnchoredMove(taken->root, Vec2(cellPosList[last - 1]), 0.2f).SetEase(Ease::OutCubic);
    } else {
        taken->node->SetActive(false);
    }
    Mask->SetActive(false);
    co_await Seconds(0.2f);
    // Runs after the 0.2 s move, so the unlock plays on a cell standing in its place. The null row
    // leaves the cell untouched if it is not the current one.
    cellList[(b + 1) % n]->UpdateView(nullptr);
    curRewardIdx = (b + 1) % n;
}

void VerticalEndlessGiftAlert::ShowBoxTip(Vec3 position, const std::string& rewardStr, Ref<Node> anchor) {
    // While a tip is open, a tap on any help button only closes it; showing another chest's
    // contents takes a second tap.
    if (rewardTip->isOnShow) return rewardTip->Hide(false);
    if (rewardStr.empty()) return;
    const Ref<Node> parent = rewardTip->node->Parent();
    // Measured in the parent's space, where the sign tells the side: x = 120 gives RightUp, while
    // 0 or -120 gives LeftUp.
    const float x = parent ? parent->InverseTransformPoint(position).x : position.x;
    rewardTip->SetWorldPosition(position);
    rewardTip->Init(RewardConfigSet::ParseStr(rewardStr), true, x > 0 ? DirectionType::RightUp : DirectionType::LeftUp,
                    anchor);
}

void VerticalEndlessGiftAlert::OnTimeEnded() {
    const VerticalChain::Generation& g = *VerticalChain::GenerationOf(board);
    // The ungained gifts are requested only if a free cell is waiting; the window closes in either
    // case.
    if (VerticalChain::FreeCellWaiting(VerticalChain::RowsOf(g), g.step(), true))
        ActivityMgr::GetNotGainedVerticalEndlessGifts(board);
    OnCloseBtn();
}

// The empty opener name keeps Open from sending the analytics event.
void MergeOffers::OpenVerticalEndlessGift(ActivityType board) { VerticalEndlessGiftAlert::Open(board, {}); }
