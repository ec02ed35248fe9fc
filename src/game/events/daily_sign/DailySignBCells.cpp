/*
 * Draws the cells from what the window hands them and keeps no record of the sign-in itself.
 * SetItems passes each reward to SetSlot, which loads the icon and notes its path, and OnDestroy
 * unloads the noted paths. SetGetable and SetGeted are independent switches: the window turns off
 * the pulse first and then has PlayGet stamp the cell. The seventh day replaces the filling and
 * the pop-ups to handle up to three slots, the second of which can be a head border instead of an
 * icon.
 */
#include "game/events/daily_sign/DailySignBCells.h"

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(DailySignBItem, REQUIRED(_icon1), REQUIRED(_count1), REQUIRED(_time1), REQUIRED(_dayTex), REQUIRED(_btn),
       REQUIRED(_item1), REQUIRED(_geted), REQUIRED(_shadow), REQUIRED(_select), REQUIRED(_canGetEffect),
       REQUIRED(_tween), FIELD(_day));
FIELDS(DailySignBItem7, REQUIRED(_item2), REQUIRED(_item3), REQUIRED(_icon2), REQUIRED(_icon3), REQUIRED(_count2),
       REQUIRED(_count3), REQUIRED(_time2), REQUIRED(_time3), REQUIRED(_plus1), REQUIRED(_plus2), OPTIONAL(_itemBorder),
       OPTIONAL(_avatar));
FIELDS(DailySignBBoxItem, REQUIRED(_btn), REQUIRED(_normalBg), REQUIRED(_getedBg), REQUIRED(_box), REQUIRED(_boxClosed),
       OPTIONAL(_boxOpened), REQUIRED(_countEx), REQUIRED(_spine));

namespace {

constexpr float kPulse = 1.06f, kPulseTime = 0.45f;

// For parts that a prefab may leave out, such as the opened box or the border slot.
void ShowIf(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}

// ---- A day ----

void DailySignBItem::OnStart() { _dayTex->SetTextStr(LanguageMgr::GetFormatText("2007009", _day)); }

void DailySignBItem::OnDestroy() {
    // The pulse loops without end, so it has to be stopped here.
    Tween::KillAll(_tween);
    // There is one entry for each load, repeats included, so filling a cell twice is matched by
    // two unloads.
    for (const std::string& path : _itemsPath) ResU::UnloadAsset(path);
    _itemsPath.clear();
}

void DailySignBItem::SetItems(const std::vector<RewardConfig>& list) {
    // An empty list leaves the cell as it was. A longer one is logged, but its first reward is
    // still shown.
    if (list.empty()) return DebugEx::LogError("每日签到奖励数量为0");
    if (list.size() > 1) DebugEx::LogError("每日签到奖励数量超出限制");
    SetSlot(list[0], _icon1, _count1, _time1);
}

void DailySignBItem::SetSlot(const RewardConfig& config, Ref<Image> icon, Ref<TextLabelEx> count,
                             Ref<TextLabelEx> time) {
    // Hidden until the sprite has arrived, so that the previous or blank picture is not seen. It
    // stays hidden if there is no such sprite or the load fails.
    icon->SetEnabled(false);
    const std::string path = ResU::GetLoadItemIdSpritePath(config.itemId, config.rewardCount, int(config.rewardTime));
    if (!path.empty() && ResU::Exists(path))
        _itemsPath.push_back(ResU::LoadSpriteFromPath2(icon, path, {icon, [icon](bool ok) { icon->SetEnabled(ok); }}));
    // Coins always show their count, even with a time set. Another item with a time of 1 or more
    // shows the duration instead, and with 0 shows the count.
    const bool coins = config.itemId == ItemId::GoldCoin, timed = !coins && config.rewardTime >= 1;
    count->node->SetActive(!timed);
    time->node->SetActive(timed);
    if (timed)
        time->SetTextStr(RewardU::GetRewardsShowTime(config.rewardTime));
    else
        count->SetTextStr(DailySignItem::CountText(config));
}

void DailySignBItem::SetGetable(bool getable) {
    _shadow->SetActive(!getable);
    _select->SetActive(getable);
    _canGetEffect->SetActive(getable);
    // The old pulse is stopped before the scale is reset, or it would overwrite the 1. This also
    // keeps repeated calls from stacking pulses and makes each start from full size, swinging to
    // 1.06 and back in 0.9 seconds.
    Tween::KillAll(_tween);
    _tween->SetLocalScale(1);
    if (getable) Tween::Scale(_tween, kPulse, kPulseTime).SetLoops(-1, LoopType::Yoyo).SetTarget(_tween);
}

void DailySignBItem::SetGeted(bool show) { _geted->SetActive(show); }

void DailySignBItem::PlayGet(Ref<Node> effectParent) { PlaySignStamp(_geted, effectParent); }

void DailySignBItem::ShowPopupRewards(const RewardConfigSet& rewards, Ref<Node> content) {
    // A place on the screen: the pop-up is set there under the content.
    const Vec3 icon = _icon1->node->Position(), day = _dayTex->node->Position();
    RewardU::PopUpRewards2(rewards, content, Vec3(icon.x, day.y, icon.z), 50, 100, 0, true, 1, true);
}

// ---- The seventh day ----

void DailySignBItem7::SetSlotCount(int count) {
    // Other counts change nothing, so the layout set last remains. With 2, the first plus and the
    // second slot show and the third slot with its plus is hidden.
    if (count < 1 || count > 3) return;
    _count = count;
    _plus1->SetActive(count >= 2);
    _item2->SetActive(count >= 2);
    _plus2->SetActive(count == 3);
    _item3->SetActive(count == 3);
}

void DailySignBItem7::SetItems(const std::vector<RewardConfig>& list) {
    // Comes first because it switches the second slot on, which the border case below then
    // switches off again.
    SetSlotCount(int(list.size()));
    const std::array<Ref<Image>, 3> icons{_icon1, _icon2, _icon3};
    const std::array<Ref<TextLabelEx>, 3> counts{_count1, _count2, _count3}, times{_time1, _time2, _time3};
    for (size_t i = 0; i < list.size(); ++i) {
        // With four rewards the first three are filled, and the fourth is logged and ends the
        // loop.
        if (i > 2) return DebugEx::LogError("每日签到奖励数量超出限制");
        const RewardConfig& config = list[i];
        // Only the second slot can hold a border, and only if the prefab has both parts for it.
        // Without them the reward is drawn as an ordinary icon.
        if (i == 1 && config.itemId == ItemId::Item_ProfileItem && _itemBorder && _avatar) {
            _item2->SetActive(false);
            _itemBorder->SetActive(true);
            if (RewardU::GetProfileItemType(config.rewardCount) == ProfileItemType::Border)
                _avatar->Init(PlayerData::HeadIconId(), RewardU::GetProfileItemResId(config.rewardCount), 0, -99);
            else
                DebugEx::LogErrorFormat("签到奖励了不支持的错误类型！:{0}",
                                        int(RewardU::GetProfileItemType(config.rewardCount)));
            // The avatar already draws this reward, so the icon and count of the hidden slot are
            // left alone.
            continue;
        }
        // The cell can be filled more than once; a border from an earlier filling must not stay
        // over an ordinary second reward.
        if (i == 1) ShowIf(_itemBorder, false);
        SetSlot(config, icons[i], counts[i], times[i]);
    }
}

// Each reward rises over its own slot; one, or more than three, rise together over the first.
void DailySignBItem7::ShowPopupRewards(const RewardConfigSet& rewards, Ref<Node> content) {
    const float y = _dayTex->node->Position().y;
    // Takes the column from the slot and the height from the day's text, so that all pop-ups start
    // on one line.
    const auto at = [&](const Ref<Node>& slot) {
        const Vec3 p = slot->Position();
        return Vec3(p.x, y, p.z);
    };
    const std::vector<RewardConfig>& list = rewards.rewardConfigList;
    if (list.size() <= 1 || list.size() > 3) {
        RewardU::PopUpRewards2(rewards, content, at(_icon1->node), 50, 100, 0, true, 1, true);
        return;
    }
    // The second icon is hidden while a border takes its place, so the start point follows
    // whichever is showing.
    const std::array<Ref<Node>, 3> slots{
        _icon1->node, _itemBorder && _itemBorder->ActiveSelf() ? _itemBorder : _icon2->node, _icon3->node};
    for (size_t i = 0; i < list.size(); ++i) {
        // Each reward gets a set of its own, because the pop-up call takes one start point for a
        // whole set.
        RewardConfigSet one;
        one.rewardConfigList.push_back(list[i]);
        RewardU::PopUpRewards2(one, content, at(slots[i]), 50, 100, 0, true, 1, true);
    }
}

// ---- A box ----

void DailySignBBoxItem::SetCount(std::string_view text) { _countEx->SetTextStr(text); }

void DailySignBBoxItem::SetGeted(bool get) {
    _getedBg->SetActive(get);
    ShowIf(_boxOpened, get);
    _normalBg->SetActive(!get);
    _boxClosed->SetActive(!get);
    _countEx->node->SetActive(!get);
    // An opened box no longer answers taps, so its tip can't be called up. Its count is hidden
    // along with the closed picture.
    _btn->SetInteractable(!get);
}
