/*
 * Draws one segment of the wheel: its icon, its amount or duration, and the mark of a timed
 * reward. InitUI parses the reward and loads the sprite, whose path is held in targetPath until
 * another replaces it or the item is destroyed. ShowFast and ShowNormal dim and restore the same
 * images.
 */
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/ShopTables.h"
#include "game/core/NumberU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(SpinItem, REQUIRED(imgIcon), OPTIONAL(endlessIcon), REQUIRED(txtCount));

namespace {

constexpr float kDimAlpha = 0.3f;
constexpr float kFade = 0.2f;

}

void SpinItem::InitUI(const SpinRewardVo& data, bool isJackpot) {
    // A reward string that does not parse leaves an empty config instead of failing.
    rewardCfg = RewardConfig::ParseStr(data.Reward).value_or(RewardConfig{});
    const int itemId = rewardCfg.itemId, count = rewardCfg.rewardCount;
    const int64_t time = rewardCfg.rewardTime;
    // The jackpot segment keeps the icon and text it already has; only its parsed reward is
    // stored.
    if (!isJackpot) {
        const std::string path = ResU::GetLoadItemIdSprite2Path(itemId, count, int(time));
        // Filling the item again with the same sprite loads nothing; a different one first
        // releases the old path.
        if (path != targetPath) {
            if (!targetPath.empty()) ResU::UnloadAsset(targetPath);
            targetPath = ResU::LoadSpriteFromPath(imgIcon, path);
        }
        txtCount->SetTextStr(count > 0 ? NumberU::GetHumenReadStr(count) : RewardU::GetRewardsShowTime(time));
    }
    isEndless = time > 0;
    txtCount->node->SetActive(true);
    if (endlessIcon) {
        // Life gets no overlay, as GetRewardsIcon gives its timed form an icon name of its own.
        endlessIcon->node->SetActive(itemId != ItemId::Life && isEndless);
        endlessIcon->SetColor(Color::White());
    }
    imgIcon->SetColor(Color::White());
}

void SpinItem::ShowFast() {
    Tween::Fade(imgIcon, kDimAlpha, kFade).OnComplete({this, [this] { txtCount->node->SetActive(false); }});
    if (endlessIcon) Tween::Fade(endlessIcon, kDimAlpha, kFade);
}

void SpinItem::ShowNormal() {
    txtCount->node->SetActive(true);
    Tween::Fade(imgIcon, 1, kFade);
    if (endlessIcon) Tween::Fade(endlessIcon, 1, kFade);
}

std::string SpinItem::GetRewardsIcon(int itemId, int64_t itemTime) {
    const ItemVo* item = ItemCFG::getVo(itemId);
    std::string icon = item ? item->ItemIcon : std::string();
    if (itemId == ItemId::Life && itemTime > 0) icon += "Endless";
    return icon;
}

void SpinItem::OnDestroy() {
    // Emptying the path as it is released keeps it from being released twice.
    if (!targetPath.empty()) ResU::UnloadAsset(std::exchange(targetPath, {}));
    Component::OnDestroy();
}
