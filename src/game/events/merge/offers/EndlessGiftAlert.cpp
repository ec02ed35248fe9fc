/*
 * Shows a board's endless chain as a ring of reused cells and plays the step from one cell to the
 * next. Open picks the board's Look, starts the loading and sets the board on the window; OnStart
 * then gives the cells consecutive positions from the saved counter on. A press raises the mask
 * through hooks.click, the grant moves the counter, BuyFirstSuccess plays the rewards, and
 * hooks.bought starts ShowNextRewards, which shifts the cells and refills the taken one. Cells
 * read the counter afresh instead of keeping a copy, so the grant has to come before the
 * animation.
 */
#include "game/events/merge/offers/EndlessGiftAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/ScreenU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/offers/ChainIcons.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MergeEndlessGiftReward, REQUIRED(icon1), OPTIONAL(icon2), OPTIONAL(iconEndless), OPTIONAL(num1), OPTIONAL(num2),
       OPTIONAL(num3), OPTIONAL(coinNum), OPTIONAL(itemTimeText), OPTIONAL(itemEndlessObj));
FIELDS(MergeEndlessGiftCell, REQUIRED(root), REQUIRED(bg1), REQUIRED(bg2), REQUIRED(helpBtn), REQUIRED(helpTip),
       REQUIRED(unlockCanvas), REQUIRED(completeTran), REQUIRED(rewardTemp), REQUIRED(layoutGroup),
       HANDLER(OnHelpClick));
FIELDS(MergeEndlessGiftAlert, REQUIRED(topContent), REQUIRED(content), OPTIONAL(bannerContainer), REQUIRED(cellList));

namespace {

constexpr float kFrame = 1.0f / 60;
// Unloads nothing itself: it lists the path with the window around the node. The node must already
// hang inside that window; without one, or with an empty path, nothing is listed.
void Release(const Ref<Node>& inside, const std::string& path) {
    if (path.empty()) return;
    if (const Ref<BaseAlert> window = inside->GetComponentInParent<BaseAlert>()) window->AddNeedUnloadPath(path);
}

}

// ---- A reward of a cell ----

void MergeEndlessGiftReward::Reset(int iconType) {
    // iconType is the number of rewards sharing the cell, and each further one takes 0.11 off the
    // size: three rewards stand at scale1 - 0.22.
    node->SetLocalScale(Vec3(scale1 - 0.11f * float(iconType - 1)));
    for (const Ref<Image>& image : {icon1, icon2, iconEndless})
        if (image) image->node->SetActive(false);
    for (const Ref<TextLabelEx>& label : {num1, num2, num3, coinNum})
        if (label) label->node->SetActive(false);
    if (itemEndlessObj) itemEndlessObj->SetActive(false);
}

void MergeEndlessGiftReward::Init(int iconType, const std::string& rewardStr, const std::string& boxIcon) {
    Reset(iconType);
    if (boxIcon.empty()) return;
    // The picture is switched on by the load's callback, so a reused node does not show its former
    // sprite in the meantime.
    Release(node, ResU::LoadSpriteFromNotAtlas(icon1, "RewardBox_Icon", boxIcon,
                                               {icon1, [image = icon1] { image->node->SetActive(true); }}));
}

void MergeEndlessGiftReward::Init(int iconType, const RewardConfig& reward) {
    Reset(iconType);
    const auto show = [this](const Ref<Image>& image, const std::string& path) {
        if (!image) return;
        Release(node, ResU::LoadSpriteFromPath(image, path, {image, [image] { image->node->SetActive(true); }}));
    };
    const auto count = [](const Ref<TextLabelEx>& label, const std::string& text) {
        if (!label) return;
        label->SetTextStr(text);
        label->node->SetActive(true);
    };
    if (iconType < 1 || iconType > 3) return;
    // Three rewards in a cell use icon2 and num3; one or two use icon1 with num1 or num2, or
    // coinNum for coins.
    const Ref<Image> picture = iconType == 3 ? icon2 : icon1;
    if (reward.itemId == int(ItemId::GoldCoin)) {
        show(picture, ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore"));
        count(iconType == 3 ? num3 : coinNum, std::to_string(reward.rewardCount));
    } else if (reward.rewardTime < 1) {
        show(picture, ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, 0));
        count(iconType == 1 ? num1 : iconType == 2 ? num2 : num3, Format("x{0}", reward.rewardCount));
    } else {
        show(iconEndless, ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)));
        const std::string time = RewardU::GetRewardsShowTime(reward.rewardTime);
        if (itemTimeText) itemTimeText->SetTextStr(time);
        if (itemEndlessObj) {
            itemEndlessObj->SetActive(true);
            itemEndlessObj->SetLocalScale(Vec3(RewardU::DurationGroupScale(time)));
        }
    }
}

// ---- A cell ----

int MergeEndlessGiftCell::Counter() const { return chain ? chain->counter() : 0; }

// curIdx is a position in the endless chain, not a row index, so it goes through RowOf first. Null
// before Init and for a position without a row.
const EndlessGiftVo* MergeEndlessGiftCell::Row() const {
    if (!chain) return nullptr;
    const EndlessChain::Rows& rows = EndlessChain::RowsOf(*chain);
    const int row = EndlessChain::RowOf(rows, curIdx);
    return row < 0 ? nullptr : &rows.vos[row];
}

// Keeps the address of g, which must outlive the cell; an entry of the static generation table
// does. buttonScale is stored before InitView, which sizes the button by it.
void MergeEndlessGiftCell::Init(const EndlessChain::Generation& g, float scale, int idx, Hooks given) {
    chain = &g;
    buttonScale = scale;
    hooks = std::move(given);
    InitView(idx);
}

void MergeEndlessGiftCell::OnStart() {
    ChainCell::OnStart();
    helpBtn->SetOnClick({this, &MergeEndlessGiftCell::OnHelpClick});
}

// Fills the cell from scratch for position idx, at the start and each time ShowNextRewards reuses
// it, so it also has to undo what BuyFirstSuccess left behind, such as the hidden button and the
// visible completeTran.
void MergeEndlessGiftCell::InitView(int idx) {
    curIdx = idx;
    buyFlag = 0;
    const EndlessGiftVo* row = Row();
    const int c = Counter();
    const Ref<TextLabelEx> label = buyBtn->node->GetComponentInChildren<TextLabelEx>(true);
    iapProduct = nullptr;
    if (row && !row->IapProduct.empty()) {
        iapProduct = IapMgr::GetProductByName(row->IapProduct);
        if (iapProduct && label) label->SetTextStr(iapProduct->GetLocalPriceStr());
    } else if (label) {
        label->SetTextStr(LanguageMgr::GetText("1001006"));
    }
    completeTran->SetLocalScale(Vec3(0));
    buyBtn->node->SetActive(true);
    buyBtn->node->SetLocalScale(Vec3(buttonScale));
    // bg1 is the look of a waiting cell, bg2 that of the current one, and the lock covers a cell
    // that is not at the counter.
    bg1->SetColor({1, 1, 1, idx == c ? 0.f : 1.f});
    bg2->SetColor({1, 1, 1, idx == c ? 1.f : 0.f});
    const bool hasChest = row && !row->Reward1.empty();
    helpBtn->node->SetActive(hasChest && row->Reward2.empty());
    unlockObj->SetTrigger("idle");
    unlockCanvas->SetActive(idx != c);
    RaiseLock(unlockCanvas, false);
    for (const Ref<MergeEndlessGiftReward>& icon : rewardObjList) icon->node->SetActive(false);
    if (!row) return;
    const RewardConfigSet second = RewardConfigSet::ParseStr(row->Reward2);
    // A chest counts as one reward whatever it holds: with two entries in Reward2 beside it, t is
    // 3, which sets the icons' size and the tighter spacing.
    const int t = second.Count() + (hasChest ? 1 : 0);
    size_t used = 0;
    // Takes the next reward node this cell already has and makes another when they run out. Nodes
    // are hidden, not destroyed, so their order under layoutGroup stays the order of the rewards,
    // by which BuyFirstSuccess finds them.
    const auto next = [&]() -> Ref<MergeEndlessGiftReward> {
        if (used == rewardObjList.size())
            rewardObjList.push_back(
                InstantiateInactive(rewardTemp->node, layoutGroup)->GetComponent<MergeEndlessGiftReward>());
        return rewardObjList[used++];
    };
    if (hasChest) {
        const Ref<MergeEndlessGiftReward> icon = next();
        icon->Init(t, row->Reward1, row->ChestIcon);
        icon->node->SetActive(true);
    }
    for (const RewardConfig& entry : second.rewardConfigList) {
        const Ref<MergeEndlessGiftReward> icon = next();
        icon->Init(t, entry);
        icon->node->SetActive(true);
    }
    if (const Ref<LineLayout> layout = layoutGroup->GetComponent<LineLayout>()) layout->SetSpacing(t < 3 ? 0 : -24);
}

// Relies on the counter having moved already. When cell 4 of a window showing 4 to 9 is taken, the
// counter is 5: the cell at 5 plays its unlocking, 6 to 9 get -1 and stay as they are, and the
// taken cell gets 10 and is filled anew.
void MergeEndlessGiftCell::UpdateView(int idx) {
    if (curIdx == Counter()) return PlayUnlock();
    if (idx > 0) InitView(idx);
}

// bg1 goes transparent only when bg2 has finished fading in, at about 0.57 s, so the card keeps a
// background throughout. The lock starts to open before that, at 7/15 s.
void MergeEndlessGiftCell::PlayUnlock() {
    TweenCallU::DelayCall(
        node, 4.f / 15,
        {this, [this] { Tween::Fade(bg2, 1, 0.3f).OnComplete({this, [this] { bg1->SetColor({1, 1, 1, 0}); }}); }});
    TweenCallU::DelayCall(node, 7.f / 15, {this, [this] { OpenLock(unlockCanvas); }});
}

void MergeEndlessGiftCell::Keep(const std::string& path) { Release(node, path); }

bool MergeEndlessGiftCell::IsCurrent() const { return curIdx == Counter(); }

const std::string* MergeEndlessGiftCell::RowProduct() const {
    const EndlessGiftVo* row = Row();
    return row ? &row->IapProduct : nullptr;
}

// The returned rewards are not used: BuyFirstSuccess shows them from the cell's own row, which the
// moved counter does not change.
void MergeEndlessGiftCell::GrantFree() { EndlessChain::PickCurrent(*chain); }

SaleFor MergeEndlessGiftCell::SaleOfCell() const { return EndlessChain::SaleOfCurrent(*chain); }

ActivityType MergeEndlessGiftCell::Board() const { return chain ? chain->board : ActivityType::None; }

void MergeEndlessGiftCell::OnTaking() {
    if (hooks.click) hooks.click();
}

void MergeEndlessGiftCell::PlayTaken(bool) { StartRoutine(BuyFirstSuccess()); }

// curIdx keeps the taken position until the cell is reused, so a cell at 4 was granted when the
// counter reads 5.
bool MergeEndlessGiftCell::WasGranted() const { return Counter() == curIdx + 1; }

// Pops up the rewards, swaps the buy button for completeTran and, after the wait, calls
// hooks.bought. That call comes last because ShowNextRewards shrinks this cell and fills it with
// another position.
Routine MergeEndlessGiftCell::BuyFirstSuccess() {
    buyFlag = 0;
    int chestItems = 0, singleItems = 0;
    const EndlessGiftVo* row = Row();
    const Ref<Node> stage = node->Parent() ? node->Parent()->Parent() : node;
    if (row && !row->Reward1.empty()) {
        const RewardConfigSet chest = RewardConfigSet::ParseStr(row->Reward1);
        chestItems = std::max(chest.Count(), 1);
        Release(node, RewardU::PopUpBoxRewards(chest, stage, layoutGroup->Position(), 80, 120, 160, false, 1));
    }
    if (row && !row->Reward2.empty()) {
        const RewardConfigSet second = RewardConfigSet::ParseStr(row->Reward2);
        singleItems = second.Count();
        // A chest takes the layout's first child, so the entries of Reward2 then start at child 1,
        // and each pops up where its icon stands.
        const int first = row->Reward1.empty() ? 0 : 1;
        for (int j = 0; j < second.Count(); ++j) {
            const RewardConfig entry = second.rewardConfigList[j];
            const int child = j + first;
            // entry is captured by value, since this routine may have ended before a late call
            // runs. The third entry starts after 22 frames, about 0.37 s.
            TweenCallU::DelayCall(
                node, float(j) * 11 * kFrame,
                {this, [this, entry, child, stage] {
                     const Ref<Node> at = layoutGroup->ChildCount() > child ? layoutGroup->Child(child) : layoutGroup;
                     Release(node, RewardU::PopUpSingleReward(entry, stage, at->Position(), 160, false, 1));
                 }});
        }
    }
    const float wait = FramesBeforeStep(chain->board, chestItems, singleItems);
    unlockCanvas->SetActive(false);
    RaiseLock(unlockCanvas, false);
    Tween::Scale(buyBtn->node, 0, 0.1f);
    co_await Seconds(0.1f);
    buyBtn->node->SetActive(false);
    buyBtn->node->SetLocalScale(Vec3(buttonScale));
    completeTran->SetActive(true);
    completeTran->SetLocalScale(Vec3(0.1f));
    Tween::Scale(completeTran, 1, 4.f / 15).SetEase(Ease::OutBack);
    co_await Seconds(4.f / 15);
    ShowEffect(completeTran);
    co_await Seconds(wait * kFrame);
    if (hooks.bought) hooks.bought();
}

// Frames to hold after the effect. A chest of three items gives 14 + 15 * 2 = 44; with three
// single rewards beside it, Merge to Merge4 wait max(44, 11 * 2 + 30) = 52, while Merge5 and
// Merge6 leave the chest out and wait 14.55. A cell without rewards waits 0.
float MergeEndlessGiftCell::FramesBeforeStep(ActivityType board, int chestItems, int singleItems) {
    float wait = chestItems > 0 ? 14 + 15 * float(chestItems - 1) : 0;
    if (singleItems <= 0) return wait;
    // The digging and order boards move on some 14 frames after the effect, while the single rewards still pop up
    // (their stagger in seconds is counted as frames); the earlier boards wait for the last one, which starts 11
    // frames after the one before and takes about 30 to land.
    if (board == ActivityType::Merge5 || board == ActivityType::Merge6) return float(singleItems) * 0.18333f + 14;
    return std::max(wait, 11 * float(singleItems - 1) + 30);
}

void MergeEndlessGiftCell::OnHelpClick() {
    const EndlessGiftVo* row = Row();
    if (!hooks.boxTip || !row) return;
    hooks.boxTip(helpTip->Position(), row->Reward1, curIdx - Counter(), helpBtn->node);
}

// ---- The window ----

namespace {

// What differs between the boards' chain windows.
struct Look {
    ActivityType board;
    float scaleFloor;
    bool heightAfterDebug;
    float buttonScale; // the buy button's size at each cell; 0 keeps the template's own
    std::string (*key)();
};

// A board needs a row here for its window to open: Open and SetBoard do nothing without one.
constexpr Look kLooks[] = {
    {ActivityType::Merge, 0.9f, false, 0.54f, &AlertName::Alert_MergeEndlessGift},
    {ActivityType::Merge2, 0.9f, true, 0.54f, &AlertName::Alert_Merge2EndlessGift},
    {ActivityType::Merge3, 0.9f, false, 0, &AlertName::Alert_Merge3EndlessGift},
    {ActivityType::Merge4, 0.86f, false, 0, &AlertName::Alert_Merge4EndlessGift},
    {ActivityType::Merge5, 0.86f, false, 0.44f, &AlertName::Alert_Merge5EndlessGift},
    {ActivityType::Merge6, 0.86f, false, 0, &AlertName::Alert_Merge6EndlessGift},
};

const Look* LookOf(ActivityType board) {
    for (const Look& look : kLooks)
        if (look.board == board) return &look;
    return nullptr;
}

// The box icon the board's theme gives its chain.
std::string_view BoxIcon(ActivityType board) {
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(board);
    using enum ActivityTheme;
    if (board == ActivityType::Merge) {
        if (theme == Halloween) return "Icon_Box";
        if (theme == ThanksgivingDay) return "Icon_ThanksgivingBox";
        if (theme == Christmas) return "Icon_ChristmasBox";
        if (theme == ValentineDay) return "Icon_ValentineDayBox";
        if (theme == Easter) return "Icon_EasterBox";
        return "Icon_MedicalKit";
    }
    if (board == ActivityType::Merge2) {
        if (theme == Christmas) return "Icon_ChristmasBox";
        if (theme == Anniversary) return "Icon_AnniversaryBox";
        if (theme == SummerCamp) return "Icon_CampBox";
        return "Icon_CatBox";
    }
    if (board == ActivityType::Merge3) return "Icon_Sickle";
    if (board == ActivityType::Merge5) return theme == SummerCamp ? "Icon_Shovel_SummerCamp" : "Icon_Shovel";
    if (board == ActivityType::Merge6) return "Icon_Merge6Energy";
    // Of the six boards only Merge4 comes down to here; the others have returned above.
    if (theme == Anniversary) return "Icon_AnniversaryBox";
    if (theme == ThanksgivingDay) return "Icon_ThanksgivingBox";
    return "Icon_DogBox";
}

constexpr std::string_view kEasterBanner = "Assets/Res/Prefabs_remote/UI/Merge_Easter/VEndlessGiftBanner";

// The first board's chain hangs the Easter banner over its title while the board wears the Easter look.
bool HasEasterBanner(ActivityType board) {
    return board == ActivityType::Merge &&
           PlayerData::GetActivityData().GetActivityTheme(board) == ActivityTheme::Easter;
}

// PreLoad loads this list and OnEnable lists the same paths for unloading, so a sprite added here
// is covered on both sides.
std::vector<std::string> SpritePaths(ActivityType board) {
    std::vector<std::string> paths;
    for (const std::string_view name : ChainIcons::kCommon)
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", name));
    paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("Activity_Icon", BoxIcon(board)));
    for (int i = 1; i <= ChainIcons::kChests; ++i)
        paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", Format("Icon_RewardBox{0}", i)));
    return paths;
}

}

MergeEndlessGiftAlert::MergeEndlessGiftAlert() {
    // The places wind back and forth: left to right on top, right to left in the middle, left to
    // right below. Neighbouring indices are thus side by side, and a cell moving up one place
    // crosses no other. Index 0 is the current cell's place.
    cellPosList = {{-270, 510, 0}, {270, 510, 0}, {270, 0, 0}, {-270, 0, 0}, {-270, -510, 0}, {270, -510, 0}};
}

std::string MergeEndlessGiftAlert::KeyOf(ActivityType board) {
    const Look* look = LookOf(board);
    return look ? look->key() : std::string();
}

// The board has to be set before OnEnable and OnStart, which choose sprites, counter and look by
// it. A board without a Look is refused, because OnStart dereferences LookOf(board) unchecked.
void MergeEndlessGiftAlert::SetBoard(Ref<BaseAlert> window, ActivityType board) {
    if (const Ref<MergeEndlessGiftAlert> chain = window.As<MergeEndlessGiftAlert>(); chain && LookOf(board))
        chain->board = board;
}

void MergeEndlessGiftAlert::PreLoad(ActivityType board, ResQueue* queue) {
    LoadSprites(SpritePaths(board), queue);
    if (HasEasterBanner(board)) LoadTemplates({std::string(kEasterBanner)}, queue);
}

// The loads start before the window is asked for and share the queue handed to ShowAlert. An empty
// from opens the window without an analytics event.
void MergeEndlessGiftAlert::Open(ActivityType board, std::string_view from) {
    const Look* look = LookOf(board);
    if (!look) return;
    if (!from.empty()) EventMgr::RuvEvent2(kAnalyticsEvent, "K1", from);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(board, queue.get());
    UIMgr::Instance()->ShowAlert<MergeEndlessGiftAlert>(
        look->key(), Unowned([board](Ref<MergeEndlessGiftAlert> window) { SetBoard(window, board); }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

ActivityType MergeEndlessGiftAlert::activityType() const {
    const EndlessChain::Generation* g = EndlessChain::GenerationOf(board);
    return g ? g->chain : ActivityType::EndlessGift;
}

void MergeEndlessGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    for (const std::string& path : SpritePaths(board)) AddNeedUnloadPath(path);
    if (HasEasterBanner(board) && bannerContainer)
        ResU::Instantiate(kEasterBanner, bannerContainer, {this, [this](const std::string& path, Ref<Node> banner) {
                                                               if (!banner) return;
                                                               AddNeedUnloadPath(path);
                                                               banner->SetAnchoredPosition({0, 0});
                                                           }});
}

// No value leaves the content's scale alone. Below BestSize the scale runs in a straight line from
// floor, at the height of ShowBannerSize, towards floor + 0.1: halfway, a floor of 0.9 gives 0.95.
// At or under the lower height it stays at floor.
std::optional<float> MergeEndlessGiftAlert::ContentScale(int h, float floor) {
    if (h >= int(ScreenU::BestSize.y)) return std::nullopt;
    const float low = ScreenU::ShowBannerSize.y;
    if (float(h) <= low) return floor;
    return floor + 0.1f * (float(h) - low) / (ScreenU::BestSize.y - low);
}

void MergeEndlessGiftAlert::OnStart() {
    ChainWindow::OnStart();
    const Look& look = *LookOf(board);
    topContent->SetAnchoredPosition({0, -float(ScreenU::GetNotchHeight())});
    const int h = look.heightAfterDebug ? ScreenU::ds_heightAfterDebug() : ScreenU::ds_height();
    if (const std::optional<float> scale = ContentScale(h, look.scaleFloor)) content->SetLocalScale(Vec3(*scale));
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Without a banner the content reaches 140 units further down; a missing ADMgr counts as no
    // banner.
    content->SetOffsetMin({0, ads && ads->isCanShowBanner() ? 0.f : -140.f});

    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(board);
    ActivityData& data = PlayerData::GetActivityData();
    if (!data.IsActivityClosed(board)) cdTxt->SetEndTime(data.GetActivityInfo(g.chain).EndTime);
    // One below the counter, because the loop raises it before each Init. With the counter at 4,
    // six cells get 4 to 9, and curIdx ends on 9, from which ShowNextRewards counts on.
    curIdx = g.counter() - 1;
    for (size_t k = 0; k < cellList.size(); ++k) {
        const Ref<MergeEndlessGiftCell>& cell = cellList[k];
        if (k < cellPosList.size()) cell->root->SetAnchoredPosition(Vec2(cellPosList[k]));
        const float scale = look.buttonScale > 0 ? look.buttonScale : cell->buyBtn->node->LocalScale().x;
        cell->Init(g, scale, ++curIdx,
                   {.click = {this, &MergeEndlessGiftAlert::ClickBuyBtn},
                    .bought = {this, &MergeEndlessGiftAlert::ShowNext},
                    .boxTip = {this, &MergeEndlessGiftAlert::ShowBoxTip}});
    }
    // A short or a tablet's screen would leave the bottom row under the banner.
    std::vector<Ref<Node>> cards;
    for (const Ref<MergeEndlessGiftCell>& cell : cellList) cards.push_back(cell->root);
    ShrinkClearOfBanner(*content, cards);
}

// Moves the window on by one cell. curRewardIdx is the list index of the cell in the first place,
// and the list itself is not reordered: with six cells and curRewardIdx 2, cells 3, 4, 5, 0 and 1
// slide to places 0 to 4, cell 2 returns at place 5, and curRewardIdx becomes 3.
Routine MergeEndlessGiftAlert::ShowNextRewards() {
    const int n = int(cellList.size());
    if (n == 0 || cellPosList.empty()) co_return;
    const Ref<MergeEndlessGiftCell> granted = cellList[curRewardIdx];
    Mask->SetActive(true);
    if (rewardTip->isOnShow) rewardTip->Hide(false);
    Tween::Scale(granted->root, 0, 1.f / 6);
    co_await Seconds(0.05f);
    for (int i = 1; i < n; ++i) {
        const Ref<MergeEndlessGiftCell>& cell = cellList[(curRewardIdx + i) % n];
        Tween::AnchoredMove(cell->root, Vec2(cellPosList[std::min(i - 1, int(cellPosList.size()) - 1)]), 0.2f)
            .SetEase(Ease::OutCubic);
        cell->UpdateView(-1);
        if (i < n - 1) co_await Seconds(2.f / 15);
    }
    const Vec3 last = cellPosList[std::min(n, int(cellPosList.size())) - 1];
    // The refilled cell starts at twice the last place's x, with six cells at (540, -510), and
    // slides inwards to (270, -510).
    granted->root->SetAnchoredPosition({2 * last.x, last.y});
    granted->root->SetAsLastSibling();
    granted->UpdateView(++curIdx);
    Mask->SetActive(false);
    co_await Seconds(0.05f);
    Tween::Scale(granted->root, 1, 0.2f).SetEase(Ease::OutCubic);
    Tween::AnchoredMove(granted->root, Vec2(last), 0.2f).SetEase(Ease::OutCubic);
    curRewardIdx = (curRewardIdx + 1) % n;
}

void MergeEndlessGiftAlert::ShowBoxTip(Vec3 position, const std::string& rewardStr, int relativeIndex,
                                       Ref<Node> anchor) {
    if (rewardTip->isOnShow) return rewardTip->Hide(false);
    if (rewardStr.empty()) return;
    // relativeIndex is the cell's place in the window, and places 1, 2 and 5 are the right-hand
    // column of cellPosList, where x is 270.
    const bool right = relativeIndex == 1 || relativeIndex == 2 || relativeIndex == 5;
    rewardTip->SetWorldPosition(position);
    rewardTip->Init(RewardConfigSet::ParseStr(rewardStr), true, right ? DirectionType::RightUp : DirectionType::Up,
                    anchor);
}

void MergeOffers::OpenEndlessGift(ActivityType board) { MergeEndlessGiftAlert::Open(board, {}); }
