/*
 * Slides a banner down into view, holds it, drops it out below and then opens the out-of-moves
 * offer. OnEnable parks the root two thirds of a screen higher and starts Appear, which sets the
 * times and targets of each stage. While break1 is false OnUpdate moves the root along the curve;
 * while it is true the root rests or follows a tween. Either Appear or the time limit in OnUpdate
 * can end the banner, and handedOver lets just the first of them open the offer.
 */
#include "game/level/flow/OutOfStepTips.h"

#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/FontMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(OutOfStepTips, REQUIRED(bgImage), REQUIRED(titleText), FIELD(curve));

namespace {

bool IsBannerRestyled(LevelDifficultyType type) {
    return type != LevelDifficultyType::Normal && type != LevelDifficultyType::Coin;
}

}

void OutOfStepTips::Preload(ResQueue& queue) {
    const LevelDifficultyType type = EndU::RunningDifficulty();
    if (!IsBannerRestyled(type)) return;
    ResU::LoadSpriteFromNotAtlas("OutOfStepAlert", DifficultyUIU::GetOutOfStepTipsBGName(type), queue.Counted());
    if (const LabelColorType style = DifficultyUIU::GetTitleTextColorType(type); style != LabelColorType::None) {
        // The load is counted before the material is asked for, and the callback takes it off
        // again; the captured shared pointer keeps the queue alive until then.
        queue.AddQueueLoad();
        FontMgr::Instance()->GetOutlineMaterial(
            style, Unowned([queue = queue.shared_from_this()](const std::shared_ptr<LabelStyle>&) {
                queue->RemoveQueueLoad();
            }));
    }
}

void OutOfStepTips::OnStart() {
    BaseAlert::OnStart();
    const float scale = node->LocalScale().x;
    // Dividing by the scale cancels it on the width alone: at scale 0.8 a width of 1000 becomes
    // 1250, which shows as 1000 again.
    if (scale > 0) bgImage->node->SetSizeDelta({bgImage->node->SizeDelta().x / scale, bgImage->node->SizeDelta().y});
}

void OutOfStepTips::OnEnable() {
    AudioMgr::StopMusic();
    BaseAlert::OnEnable();
    if (ADMgr::Instance()->IsCanLoadInterstitialAd(true)) ADMgr::Instance()->PreLoadInterstitialAd();
    titleText->SetTextId("2001023");
    const LevelDifficultyType type = EndU::RunningDifficulty();
    if (IsBannerRestyled(type)) {
        UpdateAlertBg("OutOfStepAlert", DifficultyUIU::GetOutOfStepTipsBGName(type));
        titleText->SetOutlineColorType(DifficultyUIU::GetTitleTextColorType(type));
    }
    rootObj->SetLocalPosition(rootObj->LocalPosition() + Vec3(0, ScreenU::ds_height() * 2.f / 3, 0));
    beginPos = rootObj->LocalPosition();
    break1 = true;
    StartRoutine(Appear());
}

void OutOfStepTips::UpdataRootPos(float rate) { rootObj->SetLocalPosition(beginPos + (endPos - beginPos) * rate); }

void OutOfStepTips::Reset() {
    curTime = 0;
    curveVal = 0;
    break1 = false;
}

void OutOfStepTips::OnUpdate() {
    curTime += Time::Delta();
    if (!break1) {
        // The last step is clamped to endTime, so a long frame still lands exactly on the curve's
        // value there.
        if (curTime >= endTime) {
            break1 = true;
            curTime = endTime;
        }
        curveVal = curve.Evaluate(curTime);
        UpdataRootPos(curveVal);
    }
    // Whatever held the banner up, the player must still be offered more moves.
    if (curTime > kLongestStay && !IsClosed()) DelayShowOutOfStepAlert();
}

// The curve is sampled over 0 to 0.25 for the entrance, then two tweens bounce the root to 20 and
// back to 0.
Routine OutOfStepTips::Appear() {
    break1 = true;
    co_await Seconds(0.1f);

    AudioMgr::PlaySound("LevelScene/Out_Of_Steps_In");
    curTime = 0;
    curveVal = 0;
    endPos = Vec3(0, -63, 0);
    beginPos = rootObj->LocalPosition();
    break1 = false;
    endTime = 0.25f;
    co_await Seconds(0.25f);

    endTime = 0.16666667f;
    endPos = Vec3(0, 20, 0);
    Tween::LocalMove(rootObj, endPos, 0.16666667f);
    co_await Seconds(0.16666667f);

    endTime = 0.1f;
    endPos = Vec3(0);
    Tween::LocalMove(rootObj, endPos, 0.1f);
    co_await Seconds(1);

    AudioMgr::PlaySound("LevelScene/Out_Of_Steps_Out");
    break1 = false;
    // The exit starts part-way along the same curve, from 0.35 to about 0.767, so the motion takes
    // some 0.42 seconds. The wait below lasts the full 0.767, which leaves about 0.35 seconds
    // before the offer opens.
    curTime = 0.35f;
    curveVal = 0;
    endTime = 0.76666665f;
    beginPos = rootObj->LocalPosition();
    endPos = Vec3(0, -(2.f * ScreenU::ds_height()) / 3, 0);
    co_await Seconds(0.76666665f);

    DelayShowOutOfStepAlert();
}

void OutOfStepTips::DelayShowOutOfStepAlert() {
    if (std::exchange(handedOver, true)) return;
    OnCloseBtn_KeepBlackBg();
    OpenOffer();
}

void OutOfStepTips::OpenOffer(Callback<Ref<OutOfStepAlert>> opened) {
    // The same queue is filled by PreLoad and then handed to ShowAlert, so the order of these
    // calls matters.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepAlert::PreLoad(*queue);
    // Without the offer the board has no moves and its settings stay shut: the quit window is the way on.
    const auto offerFailed = [](const std::string&) {
        if (const Ref<LevelSceneUI> screen = LevelSceneUI::Instance()) screen->OnCloseBtn();
    };
    UIMgr::Instance()->ShowAlert<OutOfStepAlert>(
        OutOfStepAlert::kKey, std::move(opened),
        {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue, .loadFailed = Unowned(offerFailed)});
}
