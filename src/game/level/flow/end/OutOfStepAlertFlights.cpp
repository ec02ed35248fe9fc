// The out-of-moves window's preloading, its offer banners and its little celebrations: bonus moves that fly into
// their labels, and the tick of a watched advert.
#include "game/core/NumberU.h"
#include "game/level/flow/end/OutOfStepAlert.h"

#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/ui/Layout.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/OutOfStepOffer.h"
#include "game/level/flow/end/StepReward.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

namespace {

constexpr std::string_view kPopupEffect = "Assets/Res/Effects/Particle/UI/LevelScene/DigitalPopupParticle";
constexpr std::string_view kTrailEffect = "Assets/Res/Effects/Particle/UI/LevelScene/DigitalTrailingParticle";
constexpr std::string_view kHitEffect = "Assets/Res/Effects/Particle/UI/LevelScene/DigitalHitParticle";
constexpr std::string_view kGlowEffect = "Assets/Res/Effects/Particle/UI/LevelScene/DigitalBackgroundParticle";
// This one is not among the effects that PreLoad queues; PlaceEffect loads it when a tick is
// played.
constexpr std::string_view kTickEffect = "Assets/Res/Effects/Particle/UI/LevelScene/LevelDoneCollectCoinParticle_Hit";

// PreLoad and RegisterPreloaded both ask this, so the effects queued and the paths handed over for
// release follow the same condition.
bool WantsBonusFlight() { return !GameMgr::IsUS && OutOfStepAlert::GetPlayTimesEarnStep() >= 1; }

std::vector<RewardConfig> PrizeEntries() {
    // Below index 1 there is no prize to load, and the purchase row is not even read.
    if (LevelSceneMgr::CurCoinAddStepIndex() < 1) return {};
    return RewardConfigSet::ParseStr(OutOfStepOffer::PurchaseRow().Prize).rewardConfigList;
}

// What flies in a row or a column of the window is not one of its items: the tiles stay where they stand.
void KeepOutOfLayout(const Ref<Node>& flying) { flying->GetOrAddComponent<LayoutElement>()->SetIgnored(true); }

// Where a bonus number pops up before it flies down into its label: the given rise above it, or less where that would
// lay the number, at the largest it swells to, past the screen's top (a short screen, a window standing high).
Vec3 PopUpPoint(const Ref<Node>& root, const Ref<Node>& number, Vec3 end, float rise, float largest) {
    Vec3 start = end + Vec3(0, rise, 0);
    const Ref<Canvas> canvas = Canvas::RootOf(*root);
    if (!canvas) return start;
    // The number itself serves as the measure: it is put at the full rise and swelled to its
    // largest, its top edge is read, and its scale is put back. Its position is not, so the caller
    // has to place it afterwards.
    const Vec3 keptScale = number->LocalScale();
    number->SetLocalPosition(start);
    number->SetLocalScale(Vec3(largest));
    const Rect body = number->GetRect();
    const float top = canvas->node->InverseTransformPoint(number->TransformPoint({0, body.y + body.height, 0})).y;
    number->SetLocalScale(keptScale);
    const Rect screen = canvas->node->GetRect();
    const float over = top - (screen.y + screen.height);
    if (over <= 0) return start;
    // The excess is a length in the canvas's space, while start is in root's. Taking the
    // difference of two converted points turns one into the other whatever the offset: 50 canvas
    // units become 100 where root is drawn at half the canvas's scale.
    const Vec3 from = root->InverseTransformPoint(canvas->node->TransformPoint({0, 0, 0}));
    const Vec3 to = root->InverseTransformPoint(canvas->node->TransformPoint({0, over, 0}));
    // However short the screen, the number never starts below its label's own height.
    start.y = std::max(end.y, start.y - (to.y - from.y));
    return start;
}

// An effect placed beside a node, that takes care of its own release.
void PlaceEffect(OutOfStepAlert& window, std::string_view path, Ref<Node> parent, int siblingIndex, Vec3 at,
                 float scale, Callback<Ref<Node>> then = {}) {
    ResU::Instantiate(
        path, parent,
        Unowned([self = Ref(&window), siblingIndex, at, scale, then](const std::string& loaded, Ref<Node> effect) {
            // By the time the effect is there the window may be gone, or the load may have brought
            // nothing; the asset is then released here, since no window will do it.
            if (!self || self->IsDestroyed() || !effect) return ResU::UnloadAsset(loaded);
            self->AddNeedUnloadPath(loaded);
            KeepOutOfLayout(effect);
            effect->SetSiblingIndex(siblingIndex);
            effect->SetLocalPosition(at);
            effect->SetLocalScale(Vec3(scale));
            // Called only with an effect that exists and is already placed, so the callbacks use
            // it without a check.
            if (then) then(effect);
        }));
}

}

// ---- Preloading ----

void OutOfStepAlert::PreLoad(ResQueue& queue) {
    for (const RewardConfig& entry : PrizeEntries())
        ResU::LoadItemSprite(entry.itemId, entry.rewardCount, true, queue.Counted());
    if (WantsBonusFlight()) {
        for (std::string_view effect : {kPopupEffect, kTrailEffect, kHitEffect, kGlowEffect})
            queue.Load<Template>(effect);
    }
    // BannerCount is the number of banners queued here, and bannerCount the number actually put
    // into the page view by InitBottom. The two can differ, because the offers are looked up again
    // when the window opens.
    BannerCount = 0;
    for (const std::string& banner : OutOfStepOffer::BannerPaths()) {
        queue.Load<Template>(banner);
        ++BannerCount;
    }
}

// Goes through the same prizes and effects as PreLoad and gives their paths to the window, which
// releases them. Banners are left out because AddBottomPage hands over each path as its banner
// arrives.
void OutOfStepOffer::RegisterPreloaded(OutOfStepAlert& window) {
    for (const RewardConfig& entry : PrizeEntries())
        window.AddNeedUnloadPath(ResU::GetLoadItemSpritePath(entry.itemId, entry.rewardCount, true));
    if (WantsBonusFlight()) {
        for (std::string_view effect : {kPopupEffect, kTrailEffect, kHitEffect, kGlowEffect})
            window.AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(effect));
    }
}

// ---- Banners ----

namespace {

// The page under the window is cut to the pass's banner; the gifts' banners, laid out for the lives shop's taller
// page, keep their own shape and shrink into it whole, where the page cut off their titles and half their buy buttons.
void FitToPage(const Ref<Node>& banner, Vec2 own) {
    const Vec2 room = banner->Parent()->Size();
    // A banner without a size cannot be scaled, and one that fits, give or take half a unit, keeps
    // the layout the page gave it.
    if (own.x <= 0 || own.y <= 0 || (own.x <= room.x + 0.5f && own.y <= room.y + 0.5f)) return;
    banner->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    banner->SetSize(own);
    banner->SetAnchoredPosition({0, 0});
    // The smaller ratio makes both sides fit: a banner of 1000 by 800 in a page of 1000 by 400
    // gets min(1, 0.5) and is drawn at 500 by 400.
    banner->SetLocalScale(std::min(room.x / own.x, room.y / own.y));
}

}

void OutOfStepAlert::InitBottom() {
    bannerCount = 0;
    BannerCount = std::clamp(BannerCount, 0, kMostBanners);
    if (BannerCount >= 1) {
        bannerRect->SetActive(true);
        pageView->Init(rootObj->LocalScale().x, BannerCount);
        for (const std::string& banner : OutOfStepOffer::BannerPaths()) AddBottomPage(bannerCount++, banner);
        // Fewer offers may be running now than when the window was preloaded. The spare pages go
        // from the last one down, so that the numbers of those still to be removed do not shift:
        // with 3 pages and 1 banner, page 2 goes and then page 1.
        if (bannerCount >= 1 && bannerCount < BannerCount)
            for (int page = BannerCount - 1; page >= bannerCount; --page) pageView->RemovePage(page);
    }
    bannerRect->SetActive(bannerCount > 0);

    float y = 30;
    if (bannerCount > 0) {
        const float h = float(ScreenU::ds_height());
        const float best = ScreenU::BestSize.y, design = ScreenU::DesignSize.y;
        // Between the design height and the best height the window's rise runs evenly from 150 to
        // 184: halfway between them it is 184 - 17 = 167. Outside that range it stays at the
        // nearer end, and without banners it is 30.
        y = h >= best ? 184 : h <= design ? 150 : 184 - 34 * (best - h) / (best - design);
    }
    rootObj->SetAnchoredPosition({0, y});
}

void OutOfStepAlert::AddBottomPage(int page, std::string resPath) {
    if (!pageView) return;
    ResU::Instantiate(resPath, bannerRect, {this, [this, page](const std::string& path, Ref<Node> banner) {
                                                if (!banner) return ResU::UnloadAsset(path);
                                                AddNeedUnloadPath(path);
                                                // The size is taken before the page view receives
                                                // the banner, as FitToPage needs the banner's own
                                                // shape and not the one the page gives it.
                                                const Vec2 own = banner->Size();
                                                OnBannerPlaced(banner);
                                                pageView->SetPageContent(page, banner);
                                                FitToPage(banner, own);
                                            }});
}

void OutOfStepAlert::OnBannerPlaced(Ref<Node> banner) {
    for (const Ref<Component>& part : banner->ComponentSpan()) {
        auto* offer = dynamic_cast<IPurchaseBanner*>(part.Get());
        if (!offer) continue;
        offer->SetInLifeStore(false);
        // Other offers need nothing more than the flag above. For the pass, the moves it would
        // give are filled in if its component is the out-of-moves kind, and the showing is
        // reported in either case.
        if (offer->activityType() != ActivityType::BattlePass) continue;
        if (auto* pass = dynamic_cast<OutOfStepBattlePass*>(offer)) {
            const int moves = failBuyStepNum + failEarnStepNum;
            pass->stepTex->SetTextStr(NumberU::FormatCounts("+{0}", moves));
            GameMgr::isInLevelSceneBuyBPEarnSteps = moves;
            pass->SetDescNum();
        }
        EventMgr::RuvEvent2("BattlePass", "K1", "Show_Fail");
    }
}

// ---- Bonus moves that fly in ----

Routine OutOfStepAlert::EarnSteps(Ref<TextLabelEx> tex, int earnNum, int endNum, float scaleMulti,
                                  float hitScaleMulti) {
    const Ref<Node> label = tex->node;
    const float s = scaleMulti;
    co_await Seconds(0.5f);

    // The flight takes place three levels above the label, so that the number can leave the
    // label's own row; a label with fewer ancestors uses the window's content.
    const Ref<Node> flightRoot = label->Parent() && label->Parent()->Parent() && label->Parent()->Parent()->Parent()
                                     ? label->Parent()->Parent()->Parent()
                                     : content;
    // A copy flies while the label keeps its old number. With 3 moves and a bonus of 1, the copy
    // reads +1 and the label changes to +4 only when the copy lands.
    const Ref<Node> clone = Instantiate(label, flightRoot);
    KeepOutOfLayout(clone);
    clone->GetComponent<TextLabelEx>()->SetTextStr(NumberU::FormatCounts("+{0}", earnNum));
    clone->SetLocalScale(Vec3(s * 0.43f));
    const Vec3 end = flightRoot->InverseTransformPoint(label->Position());
    const Vec3 start = PopUpPoint(flightRoot, clone, end, 600, s * 1.2f);
    clone->SetLocalPosition(start);
    AudioMgr::PlaySound("LevelScene/Add_Steps_Light");
    PlaceEffect(*this, kPopupEffect, flightRoot, clone->SiblingIndex(), start, scaleMulti);
    // Each entry is a target scale, the tween's time and the frames waited before the next one.
    // The times are those frames at 60 a second, 7 frames being 0.1167, so one tween is done as
    // the next begins.
    for (auto [to, time, frames] :
         {std::tuple{1.2f, 0.05f, 3}, {0.89f, 0.11666667f, 7}, {1.03f, 0.1f, 6}, {1.f, 0.06666667f, 4}}) {
        Tween::Scale(clone, s * to, time);
        co_await Seconds(frames * EndU::kFrame);
    }

    // Shared with the callback, because the effect may arrive after this routine has moved on.
    // Until it does the pointer inside is null, which is why every later use checks it.
    const auto glow = std::make_shared<Ref<Node>>();
    PlaceEffect(*this, kGlowEffect, flightRoot, clone->SiblingIndex(), start, scaleMulti,
                Unowned([glow](Ref<Node> effect) {
                    *glow = effect;
                    if (const auto group = effect->GetComponent<CanvasGroup>()) {
                        group->SetAlpha(0);
                        Tween::Fade(group, 1, 0.41666666f);
                    }
                }));
    co_await Seconds(10 * EndU::kFrame);

    AudioMgr::PlaySound("MainScene/SFX_StarFly");
    const Vec3 landing = end + Vec3(0, -50, 0);
    if (*glow) Tween::LocalMove(*glow, landing, 0.5f).SetEase(Ease::InBack);
    const auto trail = std::make_shared<Ref<Node>>();
    PlaceEffect(*this, kTrailEffect, flightRoot, clone->SiblingIndex(), start, scaleMulti,
                Unowned([trail, landing](Ref<Node> effect) {
                    *trail = effect;
                    // The trail's flight starts from the callback, as the effect may not be there
                    // yet when the number sets off.
                    Tween::LocalMove(effect, landing, 0.5f).SetEase(Ease::InBack);
                }));
    Tween::LocalMove(clone, landing, 0.5f).SetEase(Ease::InBack);
    // The three parts add up to the half second of the flight: swell to 1.2, hold there, since the
    // second tween has the same target, then shrink to 0.8 before landing.
    Tween::Sequence()
        .Append(Tween::Scale(clone, s * 1.2f, 0.13333334f))
        .Append(Tween::Scale(clone, s * 1.2f, 0.2f))
        .Append(Tween::Scale(clone, s * 0.8f, 0.16666667f))
        .SetTarget(clone);
    co_await Seconds(29 * EndU::kFrame);

    // The label's own scale is kept so that the bounce below is relative to it and the last line
    // can put back exactly this value.
    const float n = label->LocalScale().x;
    Destroy(clone);
    if (*glow) Destroy(*glow);
    if (*trail) {
        // The trail is not destroyed with the copy and the glow. Its tween is stopped first, or it
        // would go on pulling the effect to the landing point, 50 below the label.
        Tween::KillAll(*trail);
        (*trail)->SetLocalPosition(end);
    }
    AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    PlaceEffect(*this, kHitEffect, label->Parent(), label->SiblingIndex(), label->LocalPosition(), hitScaleMulti);
    tex->SetTextStr(NumberU::FormatCounts("+{0}", endNum));
    label->SetLocalScale(Vec3(n * 0.3f));
    co_await Seconds(EndU::kFrame);
    for (auto [to, time, frames] :
         {std::tuple{1.2f, 0.05f, 3}, {0.95f, 0.11666667f, 7}, {1.1f, 0.1f, 6}, {1.f, 0.06666667f, 4}}) {
        Tween::Scale(label, n * to, time);
        co_await Seconds(frames * EndU::kFrame);
    }
    Tween::KillAll(label);
    label->SetLocalScale(Vec3(n));
}

Routine OutOfStepAlert::EarnAdSteps() {
    // Three flights overlap, each started 0.1 after the last and none waited for. With adverts of
    // 3 and 5 and bonuses of 1 and 2, the copies read +3, +1 and +2 and the labels end at +11, +4
    // and +7.
    const int earnBoth = adEarnStepNum1 + adEarnStepNum2;
    StartRoutine(EarnSteps(firstStepNum1, earnBoth, earnBoth + adStepNum1 + adStepNum2, 1, 1));
    co_await Seconds(0.1f);
    StartRoutine(EarnSteps(firstStepNum2, adEarnStepNum1, adEarnStepNum1 + adStepNum1, 0.8f, 0.65f));
    co_await Seconds(0.1f);
    StartRoutine(EarnSteps(firstStepNum3, adEarnStepNum2, adEarnStepNum2 + adStepNum2, 0.8f, 0.65f));
}

// ---- The tick of a watched advert ----

void OutOfStepAlert::PlayCheckDoneAnim(Ref<Node> go) {
    AudioMgr::PlaySound("LevelScene/SFX_TargetFinish");
    // The tick appears after a sixth of a second at five times its size and shrinks to normal over
    // a third, so it settles half a second after the call. Callers hide it beforehand, or it would
    // be seen before it drops.
    DelayedCall(1.f / 6, Unowned([go] {
                    if (!go) return;
                    go->SetActive(true);
                    go->SetLocalScale(Vec3(5, 5, 0));
                    Tween::Scale(go, Vec3(1, 1, 0), 1.f / 3).SetEase(Ease::OutBack);
                }));
    // The burst comes while the tick is still shrinking. It is put right after the tick among its
    // siblings, at the same spot, and is destroyed shortly after it has been placed.
    DelayedCall(1.f / 3, {this, [this, go] {
                              if (!go) return;
                              const Ref<Node> parent = go->Parent();
                              PlaceEffect(*this, kTickEffect, parent, go->SiblingIndex() + 1,
                                          parent->InverseTransformPoint(go->Position()), 1,
                                          Unowned([](Ref<Node> effect) { Destroy(effect, 1); }));
                          }});
}
