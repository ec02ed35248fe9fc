/*
 * Presents one reward and flies it off at a tap. PreLoad fetches the assets, SetData fills the
 * window and notes the same assets for release, and OnStart hides the parts and starts
 * ShowRoutine, which enables the button at its end. OnTap disables it again and hands over to
 * FlyRoutine, which reads the item that SetData stored, so SetData must have run before a tap.
 * Gold coins take their own way through loading, release and flight.
 */
#include "game/rewards/layers/OneRewardPopAlert.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/rewards/OneReward.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextEffects.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(OneRewardPopAlert, REQUIRED(titleTex), REQUIRED(rewardRoot), OPTIONAL(bgEffectCanvasGroup), REQUIRED(rewardItem),
       REQUIRED(rewardBtn), REQUIRED(tapToContinue), REQUIRED(areaTop), REQUIRED(areaCenter), REQUIRED(areaBottom));

namespace {

using RewardLayerU::Frames;

constexpr std::string_view kUnlockSound = "LevelScene/SFX_UnlockElement";

}

// The height is mapped from 1920..2400 to 0..1 and clamped outside that range. 1920 gives 712 and
// -650, 2160 gives 717 and -732.5, and 2400 or more gives 722 and -815.
Vec2 OneRewardPopAlert::AreaHeights(int designHeight) {
    const float t = Math::Clamp01((float(designHeight) - 1920) / 480);
    return {712 + 10 * t, -650 - 165 * t};
}

// Coins need more than an icon: the cell template too and, inside a level, a temporary coin bar.
// SetData lists the same assets for release, so a change here needs its match there.
void OneRewardPopAlert::PreLoad(const ResQueuePtr& queue, int id, int num, int64_t time) {
    if (!queue) return;
    if (id != ItemId::GoldCoin) {
        ResU::LoadItemIdSprite(id, num, int(time), queue->Counted());
        return;
    }
    ResU::LoadSpriteFromAtlas("Common_Icon", "Icon_CoinMore", queue->Counted());
    queue->Load<Template>(RewardU::kSingleRewardPath);
    if (GameMgr::isInLevelScene) UIMgr::Instance()->PreLoadUI(kTempCoinBarKey, queue);
}

void OneRewardPopAlert::SetData(int id, int num, int64_t time, Callback<> onClose) {
    itemId = id;
    itemNum = num;
    itemTime = time;
    closeCallback = std::move(onClose);
    if (id != ItemId::GoldCoin) {
        AddNeedUnloadPath(ResU::GetLoadItemIdSpritePath(id, num, int(time)));
    } else {
        AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore"));
        AddNeedUnloadPath(RewardU::kSingleRewardPath);
        // The release list wants the full asset path, while kTempCoinBarKey is the short key that
        // PreLoadUI takes, hence the prefix.
        if (GameMgr::isInLevelScene) AddNeedUnloadPath(std::string("Assets/Res/") + std::string(kTempCoinBarKey));
    }
    rewardItem->SetData(id, num, time);
}

void OneRewardPopAlert::SetTitleString(std::string_view text, bool localize, bool curveTitle) {
    titleTex->SetTextStr(text, localize);
    // The curve is only ever switched off here. A later call with curveTitle true does not bring
    // it back.
    if (curveTitle) return;
    if (const Ref<CurvedLabelText> curve = titleTex->node->GetComponent<CurvedLabelText>()) curve->SetEnabled(false);
}

void OneRewardPopAlert::OnStart() {
    BaseAlert::OnStart();
    const Vec2 heights = AreaHeights(ScreenU::ds_height());
    areaTop->SetAnchoredPosition({0, heights.x});
    areaBottom->SetAnchoredPosition({0, heights.y});
    // Everything that ShowRoutine grows must start at scale 0, before the routine runs, or it
    // would be seen at full size for the first frames.
    for (const Ref<Node>& part : {titleTex->node, rewardRoot, tapToContinue}) part->SetLocalScale(0);
    rewardBtn->OnClick({this, &OneRewardPopAlert::OnTap});
    rewardBtn->SetInteractable(false);
    StartRoutine(ShowRoutine());
}

// The steps wait 5, 10 and 19 frames of a sixtieth, so the button answers about 0.57 s after the
// start. The hint begins to grow only then, so it never invites a tap that would be ignored.
Routine OneRewardPopAlert::ShowRoutine() {
    AudioMgr::PreLoadSound(kUnlockSound);
    co_await Seconds(Frames(5));
    AudioMgr::PlaySound(kUnlockSound);
    Tween::Scale(titleTex->node, titleTex->CheckLimitScale(40), 0.33333334f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(10));
    rewardRoot->SetActive(true);
    Tween::Scale(rewardRoot, 1, 0.5f).SetEase(Ease::OutBack);
    if (bgEffectCanvasGroup) {
        bgEffectCanvasGroup->node->SetLocalScale(0);
        bgEffectCanvasGroup->SetAlpha(0);
        Tween::Scale(bgEffectCanvasGroup->node, 1, 0.5f);
        Tween::Fade(bgEffectCanvasGroup, 1, 0.5f);
    }
    co_await Seconds(Frames(19));
    rewardBtn->SetInteractable(true);
    Tween::Scale(tapToContinue, 1, 0.5f).SetEase(Ease::OutBack);
}

void OneRewardPopAlert::OnTap() {
    if (!rewardBtn->Interactable()) return;
    // Switched off before the flight starts, and nothing turns it on again, so a second tap cannot
    // collect the reward twice.
    rewardBtn->SetInteractable(false);
    StartRoutine(FlyRoutine());
}

Routine OneRewardPopAlert::FlyRoutine() {
    // A quick tap can come while the hint is still growing in; the old tween is stopped so that
    // two do not pull at the same scale.
    Tween::KillAll(tapToContinue);
    Tween::Scale(tapToContinue, 1.1f, 0.1f);
    co_await Seconds(Frames(6));
    Tween::KillAll(tapToContinue);
    Tween::Scale(tapToContinue, 0, 0.15f);
    co_await Seconds(0.15f);
    co_await Seconds(Frames(1));
    // The pop-up queue goes on even if the window went away during the flight.
    const Callback<> closed = Unowned([window = Ref<OneRewardPopAlert>(this), then = closeCallback] {
        if (window && !window->IsClosed()) window->OnCloseBtn();
        if (then) return then();
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    });
    if (itemId == ItemId::GoldCoin) {
        // The shown item is hidden and the coins start from its position. Any other item is passed
        // on as a node, to fly itself.
        rewardItem->node->SetActive(false);
        RewardCollectU::CollectCoin(rewardItem->node->Position(), itemNum, node, closed);
    } else {
        constexpr float kShownSize = 390;
        RewardCollectU::Collect(rewardItem->node, ItemId(itemId), kShownSize, closed);
    }
    co_await Seconds(0.1f);
    // The mask is only looked at, not taken off the stack as RewardLayerU::FadeOutTopBlackBg does;
    // just its picture fades. Closing the window stays with the flight's callback.
    if (const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg())
        if (const Ref<Image> image = mask->GetComponent<Image>()) {
            Tween::KillAll(image);
            Tween::Fade(image, 0, 0.25f);
        }
    Tween::Scale(titleTex->node, 0, 0.25f);
    if (bgEffectCanvasGroup)
        Tween::Fade(bgEffectCanvasGroup, 0, 0.25f).OnComplete({this, [this] {
                                                                   bgEffectCanvasGroup->node->SetActive(false);
                                                               }});
}
