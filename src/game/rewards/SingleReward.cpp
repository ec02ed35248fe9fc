// How a reward cell dresses itself for an item and a presentation type.
#include "game/rewards/SingleReward.h"
#include "game/core/NumberU.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LabelColorType.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/StringEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"

// Turns one granted reward into the picture, text, sound and light of a cell. SetData stores the
// reward and its presentation type, DressItem chooses the parts by item, and FinishByType settles
// texts and the missing picture by type. The type and isNormal steer nearly every step, so they
// have to be stored before the dressing starts. Pictures and effects arrive later through
// callbacks, which is why images are switched off until their sprite is there. OnDestroy stops the
// routines and releases the path held in resPath.
FIELDS(SingleReward, REQUIRED(root), OPTIONAL(canvasGroup), REQUIRED(coinObj), REQUIRED(coinSpine),
       REQUIRED(coinShadowSpine), REQUIRED(normalCoin), REQUIRED(coinIcon), REQUIRED(starObj), REQUIRED(starIconImg),
       REQUIRED(itemObj), REQUIRED(itemIconImg), REQUIRED(itemNumText), REQUIRED(lifeNumText), REQUIRED(itemEndlessObj),
       REQUIRED(itemEndlessIcon), REQUIRED(itemTimeText), REQUIRED(coinNumText), REQUIRED(jackpotCoinNumText),
       REQUIRED(moreCoinNumText), REQUIRED(animator).Clips("idle", "disappear"), OPTIONAL(boxFace), OPTIONAL(nameText),
       OPTIONAL(itemNameText));

namespace {

using enum SingleRewardType;

constexpr std::string_view kEmitLight = "Assets/Res/Effects/Particle/UI/MainScene/ChestBoosterEmitLight";
constexpr std::string_view kStarLight = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_ShowLight";
constexpr std::string_view kTeamItemIcon = "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_GiftBox4";
constexpr std::string_view kUserName = "Assets/Res/Prefabs/UI/MainScene/Setting/UserName";
constexpr int kShowsEndless = 9999;

// The types whose cells make no sound and no light when they appear.
enum SkipSet { SetA, SetB, SetC };

// The sets differ by one type each: B is A without LevelPass, and C is A with Merge4 added.
// LevelPass is therefore silent in A and C but heard in B, and Merge4 is silent in C alone.
bool IsInSkipSet(SingleRewardType type, SkipSet set) {
    const bool a = IsAnyOf(type, Box, CollectActivity, CollectActivityReward, Merge, Merge2, Merge3, Return, CardReward,
                           CardBoxReward, LevelPass, HelpRewards);
    if (set == SetB) return a && type != LevelPass;
    if (set == SetC) return a || type == Merge4;
    return a;
}

// These types write an amount inside the frame that others use for a duration; see ShowCount and
// FinishByType.
bool IsCountInFrame(SingleRewardType type) { return IsAnyOf(type, CollectActivity, CardReward, CardBoxReward); }

bool ShowsLifeFrame(SingleRewardType type, bool withLevelPass) {
    return IsAnyOf(type, CollectActivity, CollectActivityReward, Merge, Merge2, Merge3) ||
           (withLevelPass && type == LevelPass);
}

// 1 below 500, 2 below 1000, 3 up to 9999, and 4 above.
int PileBy(int n) { return n < 500 ? 1 : n < 1000 ? 2 : n <= 9999 ? 3 : 4; }

// What DressCoin decides per type before it touches a node. The defaults are a flat icon, no
// spinning coin and no number.
struct CoinLook {
    bool plainCoin = false;
    bool icon = true;
    // A pointer to a member, so that the switch can name a label and the cell's own one is looked
    // up later. Null means that no number is shown.
    Ref<TextLabelEx> SingleReward::* text = nullptr;
    std::string atlas, sprite;
};

}

std::string SingleReward::SetData(const RewardConfig& reward, SingleRewardType rewardType, Callback<> callback,
                                  float delay, bool birthScale) {
    Reset();
    rewardCfg = reward;
    flyCallback = std::move(callback);
    curDelay = delay;
    isBirthScale = birthScale;
    curRewardType = rewardType;
    // Marks the types that go through RewardFly and may show a light; SetData leaves the root to
    // RewardFly for them.
    isNormal = IsAnyOf(rewardType, Normal, CoinClone, CardReward);
    std::string path = SetData(reward.itemId, reward.rewardCount, reward.rewardTime);
    // Comes last because the name on the box is looked up by itemId, which the call above sets.
    ShowBoxFace(rewardType == Box);
    return path;
}

void SingleReward::ShowBoxFace(bool shown) {
    if (!boxFace) return;
    boxFace->SetActive(shown);
    // The name is written only for a box that is being shown. An item without a row gets an empty
    // name, so that the text of an earlier item does not stay.
    if (!shown || !nameText) return;
    const ItemVo* item = ItemCFG::getVo(itemId);
    nameText->SetTextStr(item ? LanguageMgr::GetText(item->Name) : std::string());
}

// Works with the curRewardType and isNormal that the cell already holds, so the overload above has
// to store them before it calls this one.
std::string SingleReward::SetData(int id, int itemNum, int64_t rewardTime) {
    Reset();
    itemId = id;
    itemNumValue = itemNum;
    itemTime = rewardTime;
    FindTarget();
    itemIconImg->node->SetLocalPosition(Vec3(0));
    int n = itemNum;
    // This item shows 8 whatever amount was granted; itemNumValue keeps the real amount.
    if (itemId == ItemId::Item_ActivityMaxLife_3) n = 8;

    itemNumText->SetTextStr("x" + NumberU::GetHumenReadStr(n));
    // Each label gets its text while still hidden. Which one is seen is decided later, by
    // DressLife and DressCoin.
    for (const auto& label : {lifeNumText, coinNumText, jackpotCoinNumText, moreCoinNumText})
        label->SetTextStr(NumberU::GetHumenReadStr(n));

    const bool pictureStarted = DressItem(n);
    // Coins and stars are finished by DressItem. The others still need a duration or count text,
    // and a picture if none was started.
    if (itemId != ItemId::GoldCoin && itemId != ItemId::Star) FinishByType(n, pictureStarted);

    if (!isNormal) {
        // Reset has hidden the root. Box and CardBoxReward cells keep it hidden here; the other
        // types that are not normal show it at once.
        root->SetActive(!IsAnyOf(curRewardType, Box, CardBoxReward));
    } else if (itemId != ItemId::Item_SuperColor) {
        RewardFly();
    }
    return resPath;
}

// Returns true when the picture is dealt with, and false when FinishByType still has to load the
// one for the item.
bool SingleReward::DressItem(int n) {
    using enum ItemId;
    switch (itemId) {
    case GoldCoin: DressCoin(n); return true;
    case Star:
        starObj->SetActive(true);
        // Tied to the node and the cell, and left out on weak devices.
        if (isNormal && !DeviceU::IsLowDevice()) Delay(node, 0.2f, {this, [this] { ShowLight(kStarLight, 1); }});
        return true;
    case Life: DressLife(n, false); return false;
    case Item_ActivityMaxLife_3: DressLife(n, true); return false;
    case Item_LadderItem:
        itemObj->SetActive(true);
        if (isNormal && !DeviceU::IsLowDevice()) {
            AudioMgr::PlaySound("MainScene/BP_Get_Prop");
            ShowLight(kEmitLight, 1.2f);
        }
        return false;
    case Item_BpTeamItem:
        itemObj->SetActive(true);
        LoadItemPicture(std::string(kTeamItemIcon), false, 0.76f);
        // LoadItemPicture does not store the path itself, so it is kept here for the return value
        // and for OnDestroy.
        resPath = kTeamItemIcon;
        return true;
    case Item_BpProfileItem: DressBpProfileItem(); return true;
    case Item_ProfileItem: DressProfileItem(n); return true;
    default: break;
    }
    // Besides showing the item, the active itemObj is what FinishByType reads as a sign that a
    // picture is wanted.
    itemObj->SetActive(true);
    if (CardMgr::IsCardPack(itemId)) {
        // A single pack shows no number; two packs show "x2".
        itemNumText->node->SetActive(n > 1);
        resPath = ResU::GetLoadItemIdSpritePath(itemId, n, int(itemTime));
        LoadItemPicture(resPath, false, 1.05f);
        return true;
    }
    // Both ends belong to the range. These items get neither a count nor a sound here, and
    // FinishByType loads their picture.
    if (itemId >= Item_Merge6Generator1 && itemId <= Item_Merge6Generator4) {
        itemIconImg->SetPreserveAspect(true);
        return false;
    }
    if (ItemU::IsLevelStartBoosterItem(itemId) || itemId == Item_DoubleTime) {
        // A timed booster shows the frame with the endless mark, and its duration is written by
        // FinishByType. One without time shows a count instead.
        if (itemTime >= 1) {
            itemEndlessObj->SetActive(true);
            itemEndlessIcon->SetActive(true);
        } else {
            ShowCount();
        }
        Appear(SetA, 1.2f);
        return false;
    }
    ShowCount();
    // Uses set C, so a plain item is also silent in a Merge4 cell, where a start booster is heard.
    Appear(SetC, 1.2f);
    return false;
}

void SingleReward::ShowCount() {
    // Types that count inside the frame switch the frame on but leave the endless mark off; the
    // "x3" itself is written by FinishByType into itemTimeText.
    if (!IsCountInFrame(curRewardType)) return itemNumText->node->SetActive(true);
    itemEndlessObj->SetActive(true);
    itemEndlessIcon->SetActive(false);
}

void SingleReward::DressLife(int, bool isMaxLife) {
    itemObj->SetActive(true);
    // A life reward with time, or in a type that frames lives, shows the frame; otherwise it shows
    // lifeNumText. With itemTime 1800 a Normal cell is framed, with 0 it is not. For the maximum
    // life neither the time nor LevelPass brings the frame.
    const bool framed = (!isMaxLife && itemTime >= 1) || ShowsLifeFrame(curRewardType, !isMaxLife);
    lifeNumText->node->SetActive(!framed);
    itemEndlessObj->SetActive(framed);
    itemEndlessIcon->SetActive(false);
    Appear(isMaxLife ? SetB : SetA, 0.45f);
}

void SingleReward::DressCoin(int n) {
    CoinLook look;
    switch (curRewardType) {
    case Normal:
        look = {.icon = false};
        // Holds nothing of the cell, so the sound does not depend on the cell still being there.
        Delay(0.15f, Unowned([] { AudioMgr::PlaySound("Common/SFX_CoinGet", false, true); }));
        break;
    case CoinClone: look = {.plainCoin = true, .icon = false}; break;
    case CollectActivity:
    case LevelPass:
    case NewFriendTaskReward:
        // 750 coins fall in pile 2 and give Icon_CoinPileEndless2.
        look = {.text = &SingleReward::moreCoinNumText,
                .atlas = "Reward_Icon",
                .sprite = Format("Icon_CoinPileEndless{0}", PileBy(n))};
        break;
    case Spin:
        look = {.text = &SingleReward::coinNumText, .atlas = "Common_Icon", .sprite = "Icon_Coin"};
        Delay(0.15f, Unowned([] { AudioMgr::PlaySound("Common/SFX_CoinGet"); }));
        break;
    case SpinJackpot:
        look = {.text = &SingleReward::jackpotCoinNumText, .atlas = "Reward_Icon", .sprite = "Icon_CoinPile3"};
        AudioMgr::PlaySound("MainScene/Turntable_Rewards");
        Delay(0.26666668f, Unowned([] { AudioMgr::PlaySound("MainScene/Turntable_CoinGet"); }));
        break;
    case CardReward:
        // Two pictures are enough here: 9999 coins still take the small heap and 10000 the large
        // one.
        look = {.text = &SingleReward::moreCoinNumText,
                .atlas = "Reward_Icon",
                .sprite = n < 10000 ? "Icon_CoinPileEndless1" : "Icon_CoinPileEndless3"};
        break;
    case CardBoxReward:
        look = {.text = &SingleReward::moreCoinNumText, .atlas = "Reward_Icon", .sprite = "Icon_CoinPileEndless5"};
        moreCoinNumText->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
        break;
    case TeamBattle:
    case TeamTournament:
        look = {.text = &SingleReward::moreCoinNumText, .atlas = "Reward_Icon", .sprite = "Icon_CoinPileEndless4"};
        break;
    default:
        if (curRewardType == CollectActivityReward || IsMergeSingleReward(curRewardType))
            look = {.text = &SingleReward::coinNumText,
                    .atlas = "Reward_Icon",
                    .sprite = Format("Icon_CoinPile{0}", PileBy(n))};
        else
            look = {.text = &SingleReward::coinNumText, .atlas = "Common_Icon", .sprite = "Icon_Coin"};
    }
    coinObj->SetActive(true);
    normalCoin->SetActive(look.plainCoin);
    coinIcon->node->SetActive(look.icon);
    // True for Normal alone, the one type with neither the plain coin nor the icon. CoinClone
    // shows the plain coin as well, so it is named separately for the two skeletons below.
    const bool spins = !look.plainCoin && !look.icon;
    coinSpine->node->SetActive(spins || curRewardType == CoinClone);
    coinShadowSpine->node->SetActive(spins || curRewardType == CoinClone);
    // Reset does not hide this label, so it is done here, and before the next line, which may
    // switch the same label on.
    moreCoinNumText->node->SetActive(false);
    if (look.text) (this->*look.text)->node->SetActive(true);
    if (!look.sprite.empty()) {
        // Switched off until the new sprite is there, so that a reused cell does not flash its old
        // picture. The callback is tied to the image it switches on.
        coinIcon->SetEnabled(false);
        resPath = ResU::LoadSpriteFromAtlas(coinIcon, look.atlas, look.sprite,
                                            {coinIcon, [image = coinIcon] { image->SetEnabled(true); }}, true);
    }
    itemObj->SetActive(false);
    starObj->SetActive(false);
}

void SingleReward::DressBpProfileItem() {
    // A prefab that did not load leaves nothing to set up, so only its path is released. The name
    // below is handled in the same way and independently of the avatar.
    const auto avatarArrived = [](const std::string& path, Ref<Node> avatar) {
        if (!avatar) return ResU::UnloadAsset(path);
        avatar->SetLocalScale(0.8f);
        // The pass's frame round the player's own head.
        if (const Ref<UserAvatar> view = avatar->GetComponent<UserAvatar>())
            view->Init(PlayerData::HeadIconId(), 7, 0, -99);
    };
    // The avatar and the name come from the profile, when it has them.
    if (ResU::Exists(RewardU::kUserAvatarPath))
        ResU::Instantiate(RewardU::kUserAvatarPath, root, {this, avatarArrived});
    const auto nameArrived = [](const std::string& path, Ref<Node> name) {
        if (!name) return ResU::UnloadAsset(path);
        name->SetLocalScale(0.8f);
        name->SetSizeDelta({320, 90});
        name->SetAnchoredPosition({0, -120});
        if (const Ref<UserName> view = name->GetComponent<UserName>()) {
            view->SetTextFontSize(55, true, 5, 55);
            view->Init(1, PlayerData::NameStr());
        }
    };
    if (ResU::Exists(kUserName)) ResU::Instantiate(kUserName, root, {this, nameArrived});
}

// Here n is the id of the profile item, not an amount. DressItem returns true for each kind, so
// FinishByType starts no picture of its own.
void SingleReward::DressProfileItem(int n) {
    switch (RewardU::GetProfileItemType(n)) {
    case ProfileItemType::Badge: {
        const auto arrived = [n](const std::string& path, Ref<Node> badge) {
            if (!badge) return ResU::UnloadAsset(path);
            badge->SetLocalScale(0.7f);
            if (const Ref<CardLargeBadge> large = badge->GetComponent<CardLargeBadge>())
                large->Init(n, PlayerData::RemoteCountryCode(), false);
        };
        if (ResU::Exists(ItemU::GetLargeBadgePrefabPath()))
            ResU::Instantiate(ItemU::GetLargeBadgePrefabPath(), root, {this, arrived});
        return;
    }
    case ProfileItemType::Border: {
        const auto arrived = [n](const std::string& path, Ref<Node> avatar) {
            if (!avatar) return ResU::UnloadAsset(path);
            avatar->SetLocalScale(1);
            if (const Ref<UserAvatar> view = avatar->GetComponent<UserAvatar>())
                view->Init(PlayerData::HeadIconId(), RewardU::GetProfileItemResId(n), 0, -99);
        };
        // Tested first, because the fallback is chosen here and not when a load fails.
        if (ResU::Exists(RewardU::kUserAvatarPath)) {
            ResU::Instantiate(RewardU::kUserAvatarPath, root, {this, arrived});
            return;
        }
        // Until the profile draws avatars, a framed head stands for the frame.
        itemObj->SetActive(true);
        itemIconImg->SetSprite(Sprite::Load("reward_frame_portrait"));
        itemIconImg->node->SetLocalScale(1.1f);
        return;
    }
    case ProfileItemType::Head:
        itemObj->SetActive(true);
        LoadItemPicture(ResU::GetLoadItemIdSpritePath(ItemId::Item_ProfileItem, n, kShowsEndless), false, 0.8f);
        return;
    default: return;
    }
}

void SingleReward::FinishByType(int n, bool pictureStarted) {
    // The item part must be visible and DressItem must not have settled the picture; otherwise a
    // second load would replace the first.
    const bool wantsPicture = itemObj->ActiveSelf() && !pictureStarted;
    const bool isCollectOrCard = IsCountInFrame(curRewardType);
    // These types share one label for both cases: a timed reward writes its duration, an untimed
    // one its amount. With itemTime 0 and n = 3 the frame reads "x3".
    if (isCollectOrCard || curRewardType == CollectActivityReward || IsMergeSingleReward(curRewardType)) {
        if (itemTime >= 1)
            ShowTimeText();
        else if (n > 0)
            itemTimeText->SetTextStr("x" + NumberU::GetHumenReadStr(n));
        if (!wantsPicture) return;
        // The event decides how merge items look. Types that count in the frame belong to no merge
        // event and pass None.
        const ActivityType event =
            isCollectOrCard ? ActivityType::None : MergeU::GetMergeTypeBySingleRewardType(curRewardType);
        resPath = ResU::GetLoadItemIdSpritePath(itemId, n, isCollectOrCard ? kShowsEndless : int(itemTime), event);
        LoadItemPicture(resPath, false);
        if (isCollectOrCard && CardMgr::IsCardPack(itemId)) itemIconImg->node->SetLocalPosition({0, -20, 0});
        return;
    }
    // Written even for an untimed item. That text is not seen, because itemEndlessObj stays hidden
    // unless DressItem switched it on.
    ShowTimeText();
    if (wantsPicture) {
        if (itemId == ItemId::Item_SuperColor) {
            // This item has a large picture of its own, which is shown at its native size.
            resPath = ResU::GetLoadSpriteFromNotAtlasPath("Common_IconBig", "IconBig_SuperColor");
            LoadItemPicture(resPath, true);
        } else {
            resPath = ResU::GetLoadItemIdSpritePath(itemId, n, int(itemTime));
            LoadItemPicture(resPath, false);
        }
    }
    // Amounts above 1 keep their number; what follows is for a single item.
    if (n > 1) return;
    // A task's single booster says what it is where "x1" is left off.
    if (itemNameText && curRewardType == NewFriendTask && itemNumText->node->ActiveSelf() && itemTime < 1) {
        const ItemVo* item = ItemCFG::getVo(itemId);
        itemNameText->SetTextStr(item ? LanguageMgr::GetText(item->Name) : std::string());
        itemNameText->node->SetActive(item != nullptr);
    }
    // Has to stay below the name check, which asks whether this label is still shown.
    itemNumText->node->SetActive(false);
}

void SingleReward::ShowTimeText() {
    const std::string text = RewardU::GetRewardsShowTime(itemTime);
    itemTimeText->SetTextStr(text);
    // A text of four or more characters shrinks the whole frame to 0.9. The scale is set each
    // time, so a short text brings a reused cell back to 1.
    itemEndlessObj->SetLocalScale(RewardU::DurationGroupScale(text));
}

void SingleReward::LoadItemPicture(const std::string& path, bool nativeSize, float scale) {
    // An empty path leaves the present picture and its scale as they are.
    if (path.empty()) return;
    itemIconImg->SetEnabled(false);
    itemIconImg->node->SetLocalScale(scale);
    ResU::LoadSpriteFromPath(itemIconImg, path, {itemIconImg, [image = itemIconImg] { image->SetEnabled(true); }},
                             nativeSize);
}

void SingleReward::Appear(int skipSet, float lightTime) {
    // skipSet arrives as an int and has to be one of the SkipSet values.
    if (IsInSkipSet(curRewardType, SkipSet(skipSet))) return;
    AudioMgr::PlaySound("MainScene/SFX_PropAppear");
    // The sound is for every type outside the set, the light for normal ones only. CardReward is
    // normal but a member of all three sets, so just Normal and CoinClone get the light from here.
    if (!isNormal) return;
    // A cell that grows at birth gets its light later, after 0.2 seconds instead of 0.01.
    Delay(node, isBirthScale ? 0.2f : 0.01f, {this, [this, lightTime] { ShowLight(kEmitLight, lightTime); }});
}

void SingleReward::ShowLight(std::string_view path, float seconds) {
    // The light becomes a sibling of the cell rather than its child, so without a parent there is
    // nowhere to put it.
    const Ref<Node> parent = node->Parent();
    if (!parent) return;
    // Holds the cell by Ref, which is tested on arrival because the cell may be gone by then.
    const auto arrived = [cell = Ref<SingleReward>(this), seconds](const std::string& loaded, Ref<Node> light) {
        ResU::UnloadAsset(loaded);
        if (!light || !cell) {
            // A light that arrives for a vanished cell has no one left to time it, so it is
            // removed here.
            if (light) Destroy(light);
            return;
        }
        light->SetPosition(cell->node->Position());
        // Aims one index below the cell, so that the light is drawn behind it: a cell at index 3
        // gives 2. The max keeps a first cell from giving -1.
        light->SetSiblingIndex(std::max(0, cell->node->SiblingIndex() - 1));
        // The timer runs on the parent and is tied to the light, so it does nothing if the light
        // has gone earlier.
        Delay(light->Parent(), seconds, {light, [light] { Destroy(light); }});
    };
    ResU::Instantiate(path, parent, Unowned(arrived));
}

// Copies the state alone. Nodes, labels and images of this cell keep their look until something
// dresses them.
void SingleReward::CopyData(Ref<SingleReward> other) {
    if (!other) return;
    itemId = other->itemId;
    itemNumValue = other->itemNumValue;
    itemTime = other->itemTime;
    resPath = other->resPath;
    useEndScale = other->useEndScale;
    endScale = other->endScale;
    target = other->target;
    rewardCfg = other->rewardCfg;
    curDelay = other->curDelay;
    isBirthScale = other->isBirthScale;
    curRewardType = other->curRewardType;
    flyCallback = other->flyCallback;
    isNormal = other->isNormal;
}

void SingleReward::SetRootScale(Vec3 scale) { root->SetLocalScale(scale); }

// Holds until the cell is disabled: OnDisable drops the flag, so a reused cell needs a new call.
void SingleReward::SetEndScale(float scale) {
    useEndScale = true;
    endScale = scale;
}

void SingleReward::SetItemIcon(Sprite sprite) {
    if (sprite) itemIconImg->SetSprite(sprite);
}

void SingleReward::SetRewardOpacity(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void SingleReward::RunFadeInAction(float time) {
    if (!canvasGroup) return;
    // The fade starts from invisible whatever the opacity was. A cell without a canvasGroup simply
    // stays as it is.
    canvasGroup->SetAlpha(0);
    Tween::Fade(canvasGroup, 1, time);
}

void SingleReward::FlyToEndPos_bezier(Vec3 endPos, float bezierTime) {
    // The curve first leaves towards the upper right, whatever the direction of the end. Positions
    // are local to the parent, so endPos has to be given in that space too.
    const Vec3 start = node->LocalPosition(), bend = start + Vec3(160, 160, 0);
    const auto place = [this, start, bend, endPos](float t) {
        // The end is passed as both of the last control points, which makes the cell slow down as
        // it arrives. From (0, 0) to (400, 0) the bend is (160, 160), and halfway through, t =
        // 0.5, the cell is at (260, 60).
        node->SetLocalPosition(BezierU::CalculateCubicBezierPoint(t, start, bend, endPos, endPos));
    };
    Tween::Float(0, 1, bezierTime, {this, place}).SetTarget(node);
}

// Returns the cell to a blank state, so that the dressing methods only need to switch on what they
// use.
void SingleReward::Reset() {
    for (const Ref<Node>& part : {root, coinObj, starObj, itemObj, itemEndlessObj}) part->SetActive(false);
    for (const auto& label : {itemNumText, lifeNumText, coinNumText, jackpotCoinNumText}) label->node->SetActive(false);
    if (itemNameText) itemNameText->node->SetActive(false);
}

void SingleReward::OnDisable() { useEndScale = false; }

void SingleReward::OnDestroy() {
    StopAllRoutines();
    // The field is emptied as the path is handed over, so the same path cannot be released again
    // from it.
    if (!resPath.empty()) ResU::UnloadAsset(std::exchange(resPath, {}));
}
