/*
 * Fills the day cells with rewards and plays their opening, switches the box cells between closed
 * and claimed, and runs the preview bubble. A day cell is filled through SetItems, then opened by
 * PlayOpen, which drops the cover, reveals the content and ends with the stamp; the seventh day
 * takes a longer path of its own. Animations run as routines, tweens and delays, so callbacks that
 * touch nodes later capture references and test them again. The bubble is filled by SetData, which
 * leaves it at zero scale, and becomes visible through Open.
 */
#include "game/events/daily_sign/DailySignCells.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/follow/Followers.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Parts marked REQUIRED are mostly used below without a null test. The OPTIONAL and LEFT_OUT ones
// may be null, so new code has to go through Show or test them first.
FIELDS(
    DailySignItem, REQUIRED(content), REQUIRED(item1), REQUIRED(item2), REQUIRED(item3), REQUIRED(Icon1),
    REQUIRED(Icon2), REQUIRED(Icon3), REQUIRED(Count1), REQUIRED(Count2), REQUIRED(Count3), REQUIRED(plus1),
    REQUIRED(plus2), REQUIRED(geted), REQUIRED(cover), OPTIONAL(tearClip), OPTIONAL(rewardLightParticle),
    OPTIONAL(pageLightBackClip),
    LEFT_OUT(Icon1Anim,
             "the seventh day's slots may appear without an animation of their own; the step skips a missing one"),
    LEFT_OUT(Icon2Anim,
             "the seventh day's slots may appear without an animation of their own; the step skips a missing one"),
    LEFT_OUT(Icon3Anim,
             "the seventh day's slots may appear without an animation of their own; the step skips a missing one"),
    LEFT_OUT(plus1Anim,
             "the seventh day's plus signs may appear without an animation of their own; the step skips a missing one"),
    LEFT_OUT(plus2Anim,
             "the seventh day's plus signs may appear without an animation of their own; the step skips a missing one"),
    OPTIONAL(bgEffect1), LEFT_OUT(bgEffect2, "the opened day's light effects are optional: one light serves every day"),
    LEFT_OUT(bgEffect3, "the opened day's light effects are optional: one light serves every day"), REQUIRED(DayTex),
    OPTIONAL(ItemBorder), OPTIONAL(Avatar), FIELD(day));
FIELDS(DailySignBoxItem, REQUIRED(btn), REQUIRED(box), REQUIRED(geted), REQUIRED(CountEx),
       LEFT_OUT(spine, "no step plays it: the box cell shows its closed box and its claimed mark"));
FIELDS(TipsRewardsPage, OPTIONAL(emptyBg), REQUIRED(point), REQUIRED(itemParent), REQUIRED(tipsMsg), REQUIRED(itemGo),
       OPTIONAL(rectTool));

namespace {

void Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}

// ---- The day cell ----

void DailySignItem::OnStart() {
    // The day must be set before the cell starts: the label is written here once, and is7 picks
    // the page of the tear clip below from the same field.
    DayTex->SetTextStr(LanguageMgr::GetFormatText("2007008", day));
    const Ref<Node> parent = node->Parent();
    if (rewardLightParticle && parent) rewardLightParticle->SetParent(parent, true);
    // The clip leaves the cell and becomes its last sibling, so hiding the cell's own parts does
    // not touch it; PlayOpen switches it on separately.
    if (tearClip && parent) {
        tearClip->SetParent(parent, true);
        tearClip->SetAsLastSibling();
        // The page that tears wears a copy of this cell's own cover in place of its own image.
        // PlayOpen hides the real cover and shows the clip in the same step, so the one takes over
        // from the other. The copy is switched on explicitly because the cover may be hidden when
        // it is copied.
        if (const Ref<Node> page = tearClip->Find(is7() ? "7/kuang" : "day/yeqian")) {
            if (const Ref<Image> art = page->GetComponent<Image>()) art->SetEnabled(false);
            const Ref<Node> copy = Instantiate(cover, page);
            copy->SetAsFirstSibling();
            copy->SetLocalScale(1);
            copy->SetLocalPosition(Vec3(0));
            copy->SetActive(true);
        }
    }
}

// The list has one entry for each sprite load started by SetItem, repeats included, so every load
// is matched by one unload.
void DailySignItem::OnDestroy() {
    for (const std::string& path : itemsPath) ResU::UnloadAsset(path);
    itemsPath.clear();
}

// The order of the tests matters: 500 gold coins read "500" without the "x", a timed reward shows
// its duration whatever its count, and of the rest a count of 3 reads "x3" while 1 gives an empty
// text.
std::string DailySignItem::CountText(const RewardConfig& config) {
    if (config.itemId == ItemId::GoldCoin) return std::to_string(config.rewardCount);
    if (config.rewardTime >= 1) return RewardU::GetRewardsShowTime(config.rewardTime);
    return config.rewardCount > 1 ? "x" + std::to_string(config.rewardCount) : std::string();
}

void DailySignItem::SetItems(const std::vector<RewardConfig>& list) {
    for (size_t i = 0; i < list.size(); ++i) SetItem(int(i), list[i]);
    SetItemCount(int(list.size()));
}

// Slots count from 0; an index above 2 is logged and dropped before the arrays of three are read.
void DailySignItem::SetItem(int i, const RewardConfig& config) {
    if (i > 2) return DebugEx::LogError("每日签到奖励数量超出限制");
    const Ref<Image> icon = Icons()[i];
    const Ref<TextLabelEx> text = Counts()[i];
    // Only the middle slot can show a profile item, drawn as a border around the player's own head
    // icon. For such a reward rewardCount is the item's id and not a quantity, which is why the
    // count label is hidden.
    if (i == 1 && config.itemId == ItemId::Item_ProfileItem && ItemBorder && Avatar) {
        icon->SetEnabled(false);
        text->node->SetActive(false);
        ItemBorder->SetActive(true);
        if (RewardU::GetProfileItemType(config.rewardCount) == ProfileItemType::Border)
            Avatar->Init(PlayerData::HeadIconId(), RewardU::GetProfileItemResId(config.rewardCount), 0, -99);
        else
            DebugEx::LogErrorFormat("签到奖励了不支持的错误类型！:{0}",
                                    int(RewardU::GetProfileItemType(config.rewardCount)));
        return;
    }
    // A cell filled again may still show the border of an earlier reward, so the plain path turns
    // it off first.
    if (i == 1 && ItemBorder) ItemBorder->SetActive(false);
    // The icon stays off until its sprite has loaded and comes on only if that succeeded. With no
    // file for the path it stays blank, while the count text is still shown.
    icon->SetEnabled(false);
    const std::string path = ResU::GetLoadItemIdSprite2Path(config.itemId, config.rewardCount, int(config.rewardTime));
    if (!path.empty() && ResU::Exists(path))
        itemsPath.push_back(ResU::LoadSpriteFromPath2(icon, path, {icon, [icon](bool ok) { icon->SetEnabled(ok); }}));
    text->node->SetActive(true);
    text->SetTextStr(CountText(config));
}

// Plus signs go with the slot after them: 2 rewards show item1, plus1 and item2, and 3 add plus2
// and item3. A length outside 1 to 3 leaves the slots and count as they were.
void DailySignItem::SetItemCount(int length) {
    if (length < 1 || length > 3) return;
    count = length;
    item1->SetActive(true);
    item2->SetActive(length >= 2);
    plus1->SetActive(length >= 2);
    item3->SetActive(length == 3);
    plus2->SetActive(length == 3);
}

void DailySignItem::SetGeted(bool show) { geted->SetActive(show); }
void DailySignItem::SetCover(bool show) { cover->SetActive(show); }
void DailySignItem::ShowContent(bool show) { content->SetActive(show); }

void DailySignItem::SetBgLight(bool show) {
    for (const Ref<Node>& effect : {bgEffect1, bgEffect2, bgEffect3}) {
        if (!effect) continue;
        effect->SetActive(show);
        if (DeviceU::IsLowDevice())
            if (const Ref<Image> image = effect->GetComponentInChildren<Image>(true)) image->node->SetActive(show);
    }
}

void DailySignItem::HideOnPlayGet() {
    for (const Ref<Node>& part : {item1, plus1, item2, plus2, item3, pageLightBackClip}) Show(part, false);
}

void ShowDayCount(TextLabelEx& count, const Ref<TextLabelEx>& word, int days) {
    count.SetTextStr(NumberU::GetHumenReadStr(days));
    if (!word) return;
    word->SetTextId("");
    word->SetTextLocalizeStr(LanguageMgr::GetFormatTextByCount(days, "2007012", "2007003", "2007013"));
}

// The mark is hidden while its copy plays under effectParent, scaling from 0.9 to 1.2, 0.95 and 1
// in about 0.32 s (5/60 + 8/60 + 0.1). The copy is taken from an inactive node and so has to be
// switched on.
void PlaySignStamp(Ref<Node> geted, Ref<Node> effectParent) {
    geted->SetActive(false);
    const Ref<Node> stamp = Instantiate(geted, effectParent);
    stamp->SetPosition(geted->Position());
    stamp->SetLocalScale(0.9f);
    stamp->SetActive(true);
    const Ref<Node> mark = geted;
    Tween::Sequence()
        .Append(Tween::Scale(stamp, 1.2f, 5.f / 60))
        .Append(Tween::Scale(stamp, 0.95f, 8.f / 60))
        .Append(Tween::Scale(stamp, 1, 0.1f))
        .SetTarget(stamp)
        .OnComplete(Unowned([stamp, mark] {
            if (stamp) Destroy(stamp);
            if (mark) mark->SetActive(true);
        }));
}

void DailySignItem::PlayGet(Ref<Node> effectParent) { PlaySignStamp(geted, effectParent); }

// An ordinary day returns after 39/60 s, or 0.65 s. The stamp starts at 23/60 s and needs about
// 0.32 s, so it is still settling, until about 0.7 s, when the caller goes on.
Routine DailySignItem::PlayOpen(Ref<Node> effectParent) {
    cover->SetActive(false);
    Show(tearClip, true);
    if (is7()) {
        co_await OpenSeventhDay(effectParent);
        co_return;
    }
    AudioMgr::PlaySound("MainScene/Daily_Sign_In");
    Delay(node, 0.6f, Unowned([] { AudioMgr::PlaySound("MainScene/Daily_Sign_In_Complete"); }));
    SetBgLight(true);
    content->SetActive(true);
    Show(rewardLightParticle, true);
    co_await Seconds(23.f / 60);
    geted->SetActive(true);
    PlayGet(effectParent);
    Show(pageLightBackClip, true);
    co_await Seconds(16.f / 60);
}

// With all five animated parts present, the light comes at 0.8 s, the content at 1.05 s, the parts
// from 1.05 to 1.25 s, the stamp at 1.3 s and the return at about 1.57 s.
Routine DailySignItem::OpenSeventhDay(Ref<Node> effectParent) {
    co_await Seconds(0.8f);
    Show(rewardLightParticle, true);
    AudioMgr::PlaySound("MainScene/Daily_Sign_In_Seven");
    Delay(node, 0.6f, Unowned([] { AudioMgr::PlaySound("MainScene/Daily_Sign_In_Complete"); }));
    co_await Seconds(0.25f);
    StartRoutine(BackLight());
    content->SetActive(true);
    bool first = true;
    for (const Ref<Node>& part : {Icon1Anim, Icon2Anim, Icon3Anim, plus1Anim, plus2Anim}) {
        if (!part) continue;
        // The wait stands before each part except the first one present, and a missing part costs
        // no time: three parts take two waits, 0.1 s.
        if (!first) co_await Seconds(0.05f);
        first = false;
        part->SetActive(true);
    }
    co_await Seconds(0.05f);
    geted->SetActive(true);
    PlayGet(effectParent);
    co_await Seconds(16.f / 60);
}

// Started beside the opening and not awaited: it lasts 0.87 s, so the last lights come on after
// OpenSeventhDay has returned.
Routine DailySignItem::BackLight() {
    co_await Seconds(0.12f);
    Show(pageLightBackClip, true);
    co_await Seconds(0.75f);
    SetBgLight(true);
}

// ---- The box cell ----

void DailySignBoxItem::SetCount(std::string_view text) { CountEx->SetTextStr(text); }

void DailySignBoxItem::SetGeted(bool get) {
    btn->SetInteractable(!get);
    box->SetActive(!get);
    CountEx->node->SetActive(!get);
    geted->SetActive(get);
}

// Not the same as SetGeted(true): the box and count are hidden and the button is off, but the mark
// stays hidden until something else shows it.
void DailySignBoxItem::SetGeted() {
    SetGeted(true);
    geted->SetActive(false);
}

// The box shrinks for 0.35 s, is swapped for the mark at the same scale of 0.2, and the mark grows
// for another 0.35 s. The button goes off at once, so no click lands in between.
void DailySignBoxItem::PlayGet2() {
    btn->SetInteractable(false);
    const Ref<Node> closed = box, mark = geted;
    const Ref<Node> count = CountEx->node;
    Tween::Scale(closed, 0.2f, 0.35f).SetEase(Ease::InBack).SetTarget(node).OnComplete(Unowned([closed, mark] {
        if (!closed || !mark) return;
        closed->SetActive(false);
        mark->SetActive(true);
        mark->SetLocalScale(0.2f);
        Tween::Scale(mark, 1, 0.35f).SetEase(Ease::OutBack);
    }));
    Delay(node, 0.1f, Unowned([count] {
              if (count) count->SetActive(false);
          }));
}

// ---- The preview bubble ----

void TipsRewardsPage::OnStart() {
    // The bubble is hidden by its scale and not by deactivation, which lets Open and Close tween
    // it. itemGo is only the template that the reward lines are cloned from.
    point->SetLocalScale(0);
    itemGo->SetActive(false);
}

void TipsRewardsPage::OnDestroy() { itemList.clear(); }

// Ends at scale zero even if the bubble was open, so Open has to follow for it to be seen.
void TipsRewardsPage::SetData(int needDays, Vec3 pos, const std::vector<RewardConfig>& rewards) {
    point->SetLocalScale(1);
    SetNeedDay(needDays);
    SetPos(pos);
    SetData(rewards);
    point->SetLocalScale(0);
}

void TipsRewardsPage::SetNeedDay(int needDays) {
    tipsMsg->SetTextStr(LanguageMgr::GetFormatTextByCount(needDays, "2007005", "2007006", "2007007"));
}

void TipsRewardsPage::SetData(const std::vector<RewardConfig>& cfgList) {
    for (size_t i = cfgList.size(); i < itemList.size(); ++i) itemList[i]->node->SetActive(false);
    for (size_t i = 0; i < cfgList.size(); ++i) {
        if (i >= itemList.size()) itemList.push_back(Instantiate(itemGo, itemParent)->GetComponent<OneRewardTip>());
        const Ref<OneRewardTip> line = itemList[i];
        line->Init(cfgList[i], -1, true, {}, true, false);
        line->node->SetActive(true);
    }
}

void TipsRewardsPage::SetPos(Vec3 pos) { point->SetPosition(pos); }

// Stops both the timer and the running tween. Without it a bubble opened at 0 s and again at 2 s
// would be closed by the first timer at 3 s instead of at 5 s.
void TipsRewardsPage::CancelPending() {
    autoClose.Cancel();
    Tween::KillAll(point);
}

void TipsRewardsPage::Open() {
    if (rectTool) rectTool->UpdateRect();
    onShow = true;
    CancelPending();
    Tween::Scale(point, 1, 0.2f).SetEase(Ease::OutBack).SetTarget(point);
    autoClose = Delay(node, 3, {this, [this] { Close(false); }});
}

// isOnShow turns false at once, while an unforced close still shrinks for 0.15 s.
void TipsRewardsPage::Close(bool force) {
    onShow = false;
    CancelPending();
    if (force)
        point->SetLocalScale(0);
    else
        Tween::Scale(point, 0, 0.15f).SetTarget(point);
}
