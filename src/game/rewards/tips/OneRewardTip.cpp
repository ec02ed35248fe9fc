#include "game/rewards/tips/OneRewardTip.h"

#include "engine/render/Image.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/StringEx.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/ContentTipBorder.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(OneRewardTip, REQUIRED(rewardIcon), REQUIRED(endlessObj), REQUIRED(itemEndlessIcon), REQUIRED(countText),
       REQUIRED(timeText), OPTIONAL(eff), OPTIONAL(nameText), FIELD(iconStyle));

namespace {

constexpr float kHeadScale = 0.82f;
constexpr const char* kNewAvatarText = "1801091";
constexpr float kNameY = -70, kAvatarNameY = -46;

// What a tip's item is called when it shows no count: an avatar, or one of a kind (a single hammer). Empty for a
// count, a duration, coins and the items whose own picture says what they are (card packs, borders, badges).
std::string NameWithoutCount(const RewardConfig& config) {
    const int id = config.itemId;
    if (id == ItemId::Item_ProfileItem)
        return RewardU::GetProfileItemType(config.rewardCount) == ProfileItemType::Head
                   ? LanguageMgr::GetText(kNewAvatarText)
                   : std::string();
    if (id == ItemId::GoldCoin || CardMgr::IsCardPack(id) || config.rewardTime >= 1 || config.rewardCount >= 2)
        return {};
    const ItemVo* item = ItemCFG::getVo(id);
    return item ? LanguageMgr::GetText(item->Name) : std::string();
}

// A child that a later part of the game draws (the avatar, the badge, a card pack), or nothing while it has none.
void MakeChild(std::string_view path, Ref<Node> parent, Callback<const std::string&, Ref<Node>> arrived) {
    if (path.empty() || !ResU::Exists(path)) return arrived(std::string(path), {});
    ResU::Instantiate(path, parent, std::move(arrived));
}

}

template <class Child>
Ref<Child> OneRewardTip::Descendant() const {
    for (const Ref<Child>& child : node->GetComponentsInChildren<Child>(true)) return child;
    return nullptr;
}

template <class Child>
Ref<Child> OneRewardTip::ShownDescendant() const {
    for (const Ref<Child>& child : node->GetComponentsInChildren<Child>()) return child;
    return nullptr;
}

void OneRewardTip::Init(const RewardConfig& config, int _iconStyle, bool needUnload, Callback<> callback,
                        bool isShowCardPackTipsBtn, bool isInContentTips) {
    rewardCfg = config;
    const int id = config.itemId, count = config.rewardCount;
    const int64_t time = config.rewardTime;
    if (_iconStyle >= 0) iconStyle = _iconStyle;
    isNeedUnload = needUnload;
    iconPath.clear();
    countText->node->SetLocalPosition({0, countText->node->LocalPosition().y, 0});
    // Whatever branch shows the item, the caller hears once.
    auto once = std::make_shared<Callback<>>(std::move(callback));
    const Callback<> done = Unowned([once] { std::exchange(*once, {})(); });

    bool iconLoads = false;
    if (!CardMgr::IsCardPack(id)) {
        const std::string path = iconStyle < 1 ? ResU::GetLoadItemIdSpritePath(id, count, int(time))
                                               : ResU::GetLoadItemIdSprite2Path(id, count, int(time));
        if (!path.empty() && ResU::Exists(path)) {
            iconPath = ResU::LoadSpriteFromPath2(rewardIcon, path, Unowned([done](bool) { done(); }));
            iconLoads = true;
        }
    }
    rewardIcon->node->SetActive(true);
    rewardIcon->SetPreserveAspect(true);
    float iconScale = 1;
    const bool timed = time >= 1;
    if (id == ItemId::GoldCoin) {
        countText->node->SetActive(true);
        endlessObj->SetActive(false);
        countText->SetTextStr(NumberU::GetHumenReadStr(count));
    } else if (id == ItemId::Item_ProfileItem) {
        isNeedUnload = false;
        if (RewardU::GetProfileItemType(count) == ProfileItemType::Head) {
            countText->node->SetActive(false);
            endlessObj->SetActive(false);
            iconScale = kHeadScale;
        } else {
            ShowProfileItem(count, done, isInContentTips);
        }
    } else if (CardMgr::IsCardPack(id)) {
        rewardIcon->node->SetActive(false);
        countText->node->SetActive(false);
        endlessObj->SetActive(false);
        // The pack's picture answers the caller once it has loaded; a cell that has one already reuses it.
        if (const Ref<CardPackItemWithNum> held = Descendant<CardPackItemWithNum>()) {
            held->node->SetActive(true);
            held->Init(id, isShowCardPackTipsBtn, done);
        } else {
            const auto arrived = [this, done, id, isShowCardPackTipsBtn](const std::string& path, Ref<Node> pack) {
                if (pack) iconPath = path;
                const Ref<CardPackItemWithNum> item = pack ? pack->GetComponent<CardPackItemWithNum>() : nullptr;
                if (pack) pack->SetLocalPosition({-8, 0, 0});
                if (item) return item->Init(id, isShowCardPackTipsBtn, done);
                done();
            };
            MakeChild(CardMgr::GetCardPackItemWithNumPath(), node, {this, arrived});
        }
    } else if (iconStyle < 1) {
        countText->node->SetActive(!timed);
        endlessObj->SetActive(timed);
        if (timed) {
            itemEndlessIcon->SetActive(id != ItemId::Life);
            timeText->SetTextStr(RewardU::GetRewardsShowTime(time));
        } else {
            countText->SetTextStr(count >= 2 ? "x" + NumberU::GetHumenReadStr(count) : "");
            countText->node->SetLocalPosition({34, countText->node->LocalPosition().y, 0});
        }
    } else {
        countText->node->SetActive(true);
        endlessObj->SetActive(false);
        countText->SetTextStr(timed        ? RewardU::GetRewardsShowTime(time)
                              : count >= 2 ? "x" + NumberU::GetHumenReadStr(count)
                                           : "");
    }
    rewardIcon->node->SetLocalScale(iconScale);
    if (nameText) {
        const std::string name = isInContentTips ? NameWithoutCount(config) : std::string();
        nameText->SetTextStr(name);
        nameText->node->SetActive(!name.empty());
        // An avatar stands large in its tip: its name rides on the foot of its picture, inside the bubble.
        const bool avatar = id == ItemId::Item_ProfileItem;
        nameText->node->SetLocalPosition({0, avatar ? kAvatarNameY : kNameY, 0});
    }
    // An item without a picture of its own still lets its caller go on; `done` answers only once.
    const bool childAnswers = CardMgr::IsCardPack(id) || (id == ItemId::Item_ProfileItem &&
                                                          RewardU::GetProfileItemType(count) != ProfileItemType::Head);
    if (!iconLoads && !childAnswers) done();
}

void OneRewardTip::ShowProfileItem(int profileItemId, const Callback<>& done, bool isInContentTips) {
    const ProfileItemType type = RewardU::GetProfileItemType(profileItemId);
    if (type != ProfileItemType::Border && type != ProfileItemType::Badge) return done();
    countText->node->SetActive(false);
    endlessObj->SetActive(false);
    const bool isBorder = type == ProfileItemType::Border;
    if (isBorder && !ResU::Exists(RewardU::kUserAvatarPath)) {
        // Until the profile draws avatars, a framed head stands for the frame.
        rewardIcon->SetSprite(Sprite::Load("reward_frame_portrait"));
        return done();
    }
    rewardIcon->node->SetActive(false);
    // A badge is drawn for the player's last region; a border around the player's own head.
    const auto dress = [isBorder, profileItemId](Ref<Node> child) {
        if (isBorder) {
            if (const Ref<UserAvatar> avatar = child->GetComponent<UserAvatar>()) {
                avatar->node->SetActive(true);
                avatar->Init(PlayerData::HeadIconId(), RewardU::GetProfileItemResId(profileItemId), 0, -99);
            }
            return;
        }
        child->SetLocalScale(0.46f);
        const ProfileItemsVo* row = ProfileItemsCFG::getVo(profileItemId);
        if (const Ref<CardBadge> badge = child->GetComponent<CardBadge>())
            badge->Refresh(row ? row->SubId : profileItemId, PlayerData::GetLadderData().LadderLastRegionId, true, {});
    };
    // A cell that holds the child already reuses it, and answers at once.
    const Ref<Component> held = isBorder ? Ref<Component>(Descendant<UserAvatar>()) : Descendant<CardBadge>();
    if (held) {
        done();
        held->node->SetActive(true);
        dress(held->node);
        return FinishChild(held->node, isInContentTips);
    }
    const auto arrived = [this, done, isBorder, isInContentTips, dress](const std::string& path, Ref<Node> child) {
        if (child) iconPath = path;
        done();
        if (!child) return;
        if (isBorder) child->SetLocalScale(0.5f);
        dress(child);
        FinishChild(child, isInContentTips);
    };
    MakeChild(isBorder ? std::string(RewardU::kUserAvatarPath) : ItemU::GetBadgePrefabPath(), node, {this, arrived});
}

void OneRewardTip::FinishChild(Ref<Node> child, bool isInContentTips) {
    if (eff) eff->SetAsLastSibling();
    if (!isInContentTips) return;
    for (const Ref<Component>& part : child->GetComponentsInChildren<Component>(true))
        if (auto* border = dynamic_cast<IContentTipBorderShow*>(part.Get())) return border->InitAnim();
}

void OneRewardTip::ResetForPool() {
    rewardCfg.reset();
    rewardIcon->SetSprite({});
    rewardIcon->node->SetActive(true);
    rewardIcon->node->SetLocalScale(1);
    countText->SetTextStr("");
    countText->node->SetActive(false);
    timeText->SetTextStr("");
    if (nameText) nameText->node->SetActive(false);
    for (const Ref<Node>& part : {endlessObj, itemEndlessIcon, eff})
        if (part) part->SetActive(false);
    // A pooled cell keeps its pack, avatar or badge for its next reward, hidden until that one asks for it.
    for (const Ref<Component>& child :
         {Ref<Component>(ShownDescendant<CardPackItemWithNum>()), Ref<Component>(ShownDescendant<UserAvatar>()),
          Ref<Component>(ShownDescendant<CardBadge>())})
        if (child) child->node->SetActive(false);
}

void OneRewardTip::OnDestroy() {
    if (isNeedUnload && !iconPath.empty()) ResU::UnloadAsset(std::exchange(iconPath, {}));
    rewardIcon->SetSprite({});
}
