/*
 * Brings in an icon, a count and two texts on a timed sequence, then passes the reward on when the
 * player taps. ShowRewardLayer fills the labels and starts ShowRoutine and, except on low-end
 * devices, FireworkRoutine; the two run side by side and do not wait for each other. ShowRoutine
 * unlocks the button near its end, and the tap reaches FlyItem, which opens a card pack or starts
 * HandOver. Either way closeCallback is moved out of the window and travels with the reward.
 */
#include "game/rewards/layers/FlyRewardActivity.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(FlyRewardActivity, REQUIRED(rewardBoxLayer), REQUIRED(getRewardBtn), REQUIRED(title), REQUIRED(desc1Text),
       REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator), REQUIRED(itemRoot), REQUIRED(itemIcon),
       REQUIRED(itemCount), REQUIRED(pool1), REQUIRED(pool2), REQUIRED(pool3), REQUIRED(P1), FIELD(P2Arr), FIELD(P3Arr),
       OPTIONAL(bgEffect), OPTIONAL(bgCanvasGroup));

namespace {

using RewardLayerU::Frames;

constexpr std::string_view kFirework = "MainScene/Sign_In_Aireworks";

// The template is loaded on the spot if the load begun in OnStart has not delivered it yet, so an
// early burst is not lost. A null pool or marker is skipped.
void Explode(Ref<ObjectPool> pool, Ref<Node> at) {
    if (!pool || !at) return;
    if (!pool->objectTemplate && !pool->templatePath.empty())
        pool->objectTemplate = ResU::LoadAsset<Template>(pool->templatePath);
    if (const Ref<Node> effect = pool->ApplyObject()) effect->SetPosition(at->Position());
}

}

std::string FlyRewardActivity::DescriptionId(int itemId) {
    switch (itemId) {
    case ItemId::Item_Hammer: return "1002006";
    case ItemId::Item_Row: return "1002007";
    case ItemId::Item_Col: return "1002008";
    default: return "1002009";
    }
}

std::optional<float> FlyRewardActivity::TapTextY(int designHeight) {
    if (designHeight > 1919) return std::nullopt;
    // At 1800 the sum gives -514 and is taken; at 1600 it gives -314, and -334 is taken instead.
    // The text thus rises as the screen gets shorter, down to a height of 1620, and stays at -334
    // below that.
    return std::min(float(1920 - designHeight - 634), -334.f);
}

void FlyRewardActivity::SetUIPosition() {
    if (const std::optional<float> y = TapTextY(ScreenU::ds_heightAfterDebug()))
        tapToContinueAnimator->node->SetLocalPosition({0, *y, 0});
}

void FlyRewardActivity::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    tapToContinueTxt->SetTextId("1002013");
    title->node->SetLocalScale(0);
    if (bgEffect) bgEffect->SetLocalScale(0);
    SetUIPosition();
    getRewardBtn->OnClick({this, &FlyRewardActivity::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
    // The fireworks' effects come on the workers while the layer comes in, before its first burst.
    for (const Ref<ObjectPool>& pool : {pool1, pool2, pool3})
        if (pool && !pool->objectTemplate && !pool->templatePath.empty())
            ResU::LoadAsset<Template>(pool->templatePath, {pool, [pool](const std::string&, Template loaded) {
                                                               // Explode may have filled the slot while this load
                                                               // was under way; the template already there is kept.
                                                               if (!pool->objectTemplate) pool->objectTemplate = loaded;
                                                           }});
}

void FlyRewardActivity::ShowRewardLayer(const RewardConfig& reward, std::string_view titleName, std::string_view desc,
                                        Callback<> callback) {
    const std::string shownTitle = titleName.empty() ? LanguageMgr::GetText("2001046") : std::string(titleName);
    const std::string shownDesc = desc.empty() ? LanguageMgr::GetText(DescriptionId(reward.itemId)) : std::string(desc);
    title->SetTextLocalizeStr(shownDesc);
    desc1Text->SetTextLocalizeStr(shownTitle);
    desc1Text->node->SetLocalScale(0);
    closeCallback = std::move(callback);
    // Kept for the tap, which comes after this call has ended: FlyItem and HandOver read the item
    // and the count from here.
    rewardConfig = reward;
    itemCount->SetTextStr(NumberU::FormatCounts("x{0}", reward.rewardCount));
    itemRoot->SetLocalScale(0);
    const std::string icon = CardMgr::IsCardPack(reward.itemId)
                                 ? ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount)
                                 : ResU::GetLoadItemSpritePath(reward.itemId, reward.rewardCount, false);
    // An item without a big picture keeps the template's.
    if (!icon.empty() && ResU::Exists(icon)) {
        itemIcon->node->SetActive(true);
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(itemIcon, icon));
    }
    StartRoutine(ShowRoutine());
    if (!DeviceU::IsLowDevice()) StartRoutine(FireworkRoutine());
}

// Counted in frames from the start, the title label begins to grow at 10, desc1Text at 30 and the
// item at 44. The button opens at 61, when the item's 17 frames of growth are over.
Routine FlyRewardActivity::ShowRoutine() {
    AudioMgr::PlaySound("LevelScene/SFX_UnlockElement");
    co_await Seconds(Frames(10));
    Tween::Scale(title->node, title->CheckLimitScale(40), Frames(35)).SetEase(Ease::OutBack);
    co_await Seconds(Frames(20));
    Tween::Scale(desc1Text->node, 1, Frames(17)).SetEase(Ease::OutBack);
    co_await Seconds(Frames(14));
    if (bgEffect) {
        bgEffect->SetActive(true);
        Tween::Scale(bgEffect, 1, 1);
    }
    ShowRewards();
    co_await Seconds(Frames(17));
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

Routine FlyRewardActivity::FireworkRoutine() {
    struct Burst {
        // Frames since the previous burst, not since the start. Counting the 6 before the burst of
        // pool1, the first entries fall at 39, 43 and 45, and the last at 86.
        int wait;
        int pool;
        // Index into P2Arr when pool is 2, otherwise into P3Arr.
        int marker;
        bool sound;
    };
    constexpr Burst kShow[] = {{33, 2, 0, true}, {4, 2, 1, true}, {2, 2, 2, true}, {18, 3, 0, true}, {3, 3, 1, false},
                               {6, 3, 2, true},  {3, 3, 3, true}, {5, 3, 4, true}, {6, 3, 5, true}};
    co_await Seconds(Frames(6));
    AudioMgr::PreLoadSound(kFirework);
    Explode(pool1, P1);
    for (const Burst& burst : kShow) {
        co_await Seconds(Frames(burst.wait));
        const std::vector<Ref<Node>>& markers = burst.pool == 2 ? P2Arr : P3Arr;
        // A layout with fewer markers loses only the effect: the wait and the sound stay, so later
        // bursts keep their time.
        if (burst.marker < int(markers.size())) Explode(burst.pool == 2 ? pool2 : pool3, markers[burst.marker]);
        if (burst.sound) AudioMgr::PlaySound(kFirework);
    }
}

void FlyRewardActivity::ShowRewards() {
    itemRoot->SetLocalScale(0);
    Tween::Scale(itemRoot, 1, Frames(17)).SetEase(Ease::OutBack);
}

void FlyRewardActivity::ShowTapToContinueText() { FlyRewardAnimU::ShowTapToContinueText(tapToContinueAnimator); }

void FlyRewardActivity::HideTapToContinueText() { FlyRewardAnimU::HideTapToContinueText(tapToContinueAnimator); }

void FlyRewardActivity::FlyItem() {
    if (std::exchange(isClicked, true)) return;
    getRewardBtn->SetInteractable(false);
    if (CardMgr::IsCardPack(rewardConfig.itemId)) {
        OnCloseBtn_KeepBlackBg();
        // The queue's key rides on the callback, so it runs when the pack window is done; that window takes over
        // the mask that this one leaves, and lifts it as it closes.
        CardMgr::Instance()->ShowOpenCardPackAlert(RewardConfigSet{{{rewardConfig.itemId, 1}}}, kAdoptedMask,
                                                   std::exchange(closeCallback, {}));
    } else {
        StartRoutine(HandOver());
    }
    // In both branches the contents disappear at once, without a tween, so the icon does not stay
    // on screen beside what comes next.
    for (const Ref<Node>& part : {title->node, desc1Text->node, itemRoot}) part->SetLocalScale(0);
    HideTapToContinueText();
}

Routine FlyRewardActivity::HandOver() {
    // One entry per item: a count of 3 becomes three rewards of 1. A negative count is raised to
    // 0, since as a vector size it would turn into a huge number.
    std::vector<CommonRewardConfig> units(std::max(0, rewardConfig.rewardCount), {rewardConfig.itemId, 1});
    // Taken out of the window because the flight may outlast it. With no units to fly, the
    // callback runs at once.
    const Callback<> onFlown = std::exchange(closeCallback, {});
    if (units.empty())
        onFlown();
    else
        RewardU::FlyReward(units, Vec3(150, 150, -150), onFlown);
    if (const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg())
        if (const Ref<Image> image = mask->GetComponent<Image>()) {
            // A fade still running on the mask would work against the new one.
            Tween::KillAll(image);
            Tween::Fade(image, 0, 0.25f);
        }
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    // As long as the two fades, so the window closes when they are done.
    co_await Seconds(0.25f);
    OnCloseBtn();
}

void FlyRewardActivity::OnDestroy() {
    BaseAlert::OnDestroy();
    isClicked = false;
}
