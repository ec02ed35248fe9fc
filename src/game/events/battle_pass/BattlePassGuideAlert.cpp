// The pass's help page, and the four steps that walk a new season's player through the pass: the free reward, the
// bar, the help page itself and the premium reward, each lifted above the dark layer with an arrow and a tip.
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

// Drives one window with two faces: normalRoot carries the help page, guideRoot the tutorial
// layer, and showing one hides the other. ShowFirstGuide stores the three taught parts and their
// parents; steps two and three first put back the part before them. Steps one, two and four lift
// their own part under guideRoot and aim the bubble and arrow through Point. Step three is the
// help page itself, shown with isGuide set, so that OnClose leads on to step four. ShowGuideEnd
// returns the last part and closes the window. liftedFrom holds the old places between Lift and
// PutBack.
FIELDS(BattlePassGuideAlert, REQUIRED(normalRoot), REQUIRED(guideRoot), OPTIONAL(laytouGroup), REQUIRED(closeBtn),
       REQUIRED(mask), OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(tipBg),
       REQUIRED(tipContent), REQUIRED(upArrow), REQUIRED(leftArrow), REQUIRED(rightArrow), OPTIONAL(avatarRoot),
       OPTIONAL(nameRoot), REQUIRED(aniObjs), HANDLER(OnClose));

namespace {

constexpr std::string_view kGuideAvatar = "Assets/Res/Prefabs/UI/MainScene/Setting/UserAvatar";
constexpr std::string_view kGuideName = "Assets/Res/Prefabs/UI/MainScene/Setting/UserName";
const std::string kBankText = "2012038";

// A set holds one text id per pass theme, and Of(BattlePassLook::Theme()) picks from it. Step
// three has no set, since it shows the help page and no bubble.
const BattlePassLook::Themed kStep1{"2012001", "2012032", "2012052", "2012072",
                                    "2012090", "2012108", "2012126", "2012140"};
const BattlePassLook::Themed kStep2{"2012002", "2012033", "2012053", "2012073",
                                    "2012091", "2012109", "2012002", "2012156"};
const BattlePassLook::Themed kStep4{"2012003", "2012034", "2012054", "2012074",
                                    "2012092", "2012110", "2012127", "2012141"};

}

// Gives one wait per item for PopIn, so the count must be the size of aniObjs. Six items get 0.1,
// 0.3, 0.1, 0.2, 0.1, 0.1. With four items index 1 meets both conditions and the 0.3 wins; zero
// gives an empty list.
std::vector<float> BattlePassGuideAlert::ItemWaits(int count) {
    std::vector<float> waits;
    for (int i = 0; i < count; ++i) waits.push_back(i == 1 ? 0.3f : i == count - 3 ? 0.2f : 0.1f);
    return waits;
}

// Grows in a straight line between the two heights and is flat outside them: 2160 gives 60 + 240 /
// 480 * 60 = 90. The division is done in float; in whole numbers the share would drop to 0.
float BattlePassGuideAlert::SpacingFor(int designHeight) {
    if (designHeight >= 2400) return 120;
    if (designHeight > 1920) return 60 + float(designHeight - 1920) / (2400 - 1920) * 60;
    return 60;
}

void BattlePassGuideAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

void BattlePassGuideAlert::OnStart() {
    BaseAlert::OnStart();
    TextLabelEx::FillAmounts(node, "2012041", {QVConst::kLifeMaxCount + GameMgr::kPassExtraLives});
    if (avatarRoot) {
        ResU::Instantiate(kGuideAvatar, avatarRoot,
                          {this, [](const std::string&, Ref<Node> made) {
                               // The prefab arrives through a callback and may be null, in which
                               // case the help page simply has no avatar.
                               if (!made) return;
                               made->SetLocalScale(1);
                               if (const Ref<UserAvatar> face = made->GetComponent<UserAvatar>())
                                   face->Init(PlayerData::HeadIconId(), 7, 0, -99);
                           }});
    }
    if (nameRoot) {
        ResU::Instantiate(kGuideName, nameRoot, {this, [this](const std::string&, Ref<Node> made) {
                                                     if (!made) return;
                                                     made->SetLocalScale(1);
                                                     made->SetSizeDelta(nameRoot->Size());
                                                     if (const Ref<UserName> name = made->GetComponent<UserName>()) {
                                                         name->SetAlignment(TextAlignment::Center);
                                                         name->SetTextFontSize(85, true, 5, 85);
                                                         name->Init(1, PlayerData::NameStr());
                                                     }
                                                 }});
    }
    const int h = ScreenU::ds_heightAfterDebug();
    if (laytouGroup) {
        if (const Ref<LineLayout> column = laytouGroup->GetComponent<LineLayout>()) {
            float spacing = SpacingFor(h);
            const Ref<ADMgr> adverts = ADMgr::Instance();
            // A banner takes room from the bottom: the column's lower edge rises by 120 and the
            // lines move 10 closer, so a height of 2160 ends with a spacing of 80. From 2400 up
            // the layout is left as it is.
            if (adverts && adverts->isCanShowBanner() && h < 2400) {
                const Vec2 low = laytouGroup->OffsetMin();
                laytouGroup->SetOffsetMin({low.x, low.y + 120});
                spacing -= 10;
            }
            column->SetSpacing(spacing);
        }
    }
    // The bank's line counts the bank's coins.
    for (const Ref<Node>& item : aniObjs)
        for (const Ref<TextLabelEx>& text : item->GetComponentsInChildren<TextLabelEx>(true))
            if (text->TextId() == kBankText) {
                text->SetTextId({});
                text->SetTextLocalizeStr(LanguageMgr::GetCountText(kBankText, ActivityMgr::BP_BONUS_COIN_COUNT));
            }
}

// Undoes the notice that PreLoad sent with true; without it the main scene's observers would not
// hear that this window has gone.
void BattlePassGuideAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}

void BattlePassGuideAlert::ShowNormal(Ref<BattlePassAlert> alert, bool guide) {
    // The first pass window handed in is kept, so step three can pass showAlert back in without
    // changing it.
    if (!showAlert) showAlert = alert;
    isGuide = guide;
    normalRoot->SetActive(true);
    guideRoot->SetActive(false);
    if (guide) UIMgr::Instance()->ShowCurrentBlackBg(false);
    mask->SetActive(true);
    // Items start at scale zero before the routine runs, or they would stand at full size until
    // their turn to pop in.
    for (const Ref<Node>& item : aniObjs) item->SetLocalScale(0);
    StartRoutine(PanelReveal::PopIn(aniObjs, ItemWaits(int(aniObjs.size())), tapToContinue, mask));
}

void BattlePassGuideAlert::ShowGuide() {
    normalRoot->SetActive(false);
    guideRoot->SetActive(false);
    UIMgr::Instance()->ShowCurrentBlackBg(false);
}

void BattlePassGuideAlert::OnEscape() {
    // The back key is ignored while the mask is up, which ShowNormal raises before the items pop
    // in.
    if (!mask->ActiveSelf()) OnClose();
}

void BattlePassGuideAlert::OnClose() {
    // Within the tutorial, closing the help page does not close the window. It moves to step four
    // and preloads the buy window in the meantime.
    if (isGuide) {
        ShowFourthGuide();
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_BattlePassBuy());
        return;
    }
    if (showAlert) showAlert->RefreshView();
    OnCloseBtn();
}

// ---- The tutorial's steps ----

// A lifted part keeps its place on the screen; it goes back to where it stood in its own parent, among its siblings
// too: put back as the last of them, the bar covered the bank's tip beside it for the rest of the visit.
void BattlePassGuideAlert::Lift(const Ref<Node>& target) {
    // A part already under guideRoot is left alone. Recording it again would overwrite its true
    // place with its place on the guide layer, and PutBack would then restore the wrong one.
    if (!target || target->Parent() == guideRoot) return;
    liftedFrom[target.Get()] = {target->LocalPosition(), target->LocalScale(), target->SiblingIndex()};
    target->SetParent(guideRoot, true);
}

// Reparenting keeps the local values, which at that moment belong to guideRoot, so the recorded
// ones are written afterwards. The sibling index also has to follow SetParent, as it counts among
// the children of the new parent. A part without a record is still reparented.
void BattlePassGuideAlert::PutBack(const Ref<Node>& target, const Ref<Node>& parent, Vec3) {
    if (!target || !parent) return;
    target->SetParent(parent, false);
    if (const auto stood = liftedFrom.find(target.Get()); stood != liftedFrom.end()) {
        target->SetLocalPosition(stood->second.place);
        target->SetLocalScale(stood->second.scale);
        target->SetSiblingIndex(stood->second.sibling);
        liftedFrom.erase(stood);
    }
}

// A small bounce from 1.01 to 0.99 and back to 1, about 0.13 seconds in all. The callback holds
// its own reference to the bubble.
void BattlePassGuideAlert::ShowTipsBg() {
    tipBg->SetLocalScale(1.01f);
    tipBg->SetActive(true);
    const Ref<Node> bubble = tipBg;
    Tween::Scale(bubble, 0.99f, 0.067f).OnComplete({bubble, [bubble] { Tween::Scale(bubble, 1, 0.067f); }});
}

void BattlePassGuideAlert::ShowArrow(const Ref<Node>& arrow) {
    const Ref<CanvasGroup> fade = arrow->GetOrAddComponent<CanvasGroup>();
    // Alpha drops to zero before the arrow becomes active, so it does not flash at full strength
    // before the fade.
    fade->SetAlpha(0);
    arrow->SetActive(true);
    Tween::Fade(fade, 1, 0.2f);
}

// Places bubble and arrow around the target in guideRoot's own coordinates. A null target counts
// as the layer's origin with scale 1. guideRoot must already be active here, or TipOnShow returns
// nothing and the KeepClear pass is skipped.
void BattlePassGuideAlert::Point(const Ref<Node>& arrow, std::string_view textId, const Ref<Node>& target,
                                 Vec3 bubbleOffset, Vec3 arrowOffset) {
    ShowTipsBg();
    for (const Ref<Node>& other : {upArrow, leftArrow, rightArrow})
        if (other != arrow) other->SetActive(false);
    ShowArrow(arrow);
    tipContent->SetTextId(std::string(textId));
    pointedAt = target;
    pointer = arrow;
    const Vec3 p = target ? guideRoot->InverseTransformPoint(target->Position()) : Vec3(0);
    // The offsets are the pass window's lengths: where that window is drawn smaller, so are they, and so is the arrow,
    // which reaches from the row's middle to the edge of the reward it names.
    const float layer = guideRoot->WorldScale().x;
    // With the target drawn at 0.8 and the layer at 1, k is 0.8: a bubble offset of 460 becomes
    // 368 and an arrow offset of 380 becomes 304. The check on layer avoids a division by zero.
    const float k = target && layer > 0 ? target->WorldScale().x / layer : 1;
    // The bubble follows the target's height alone and stays centred across the screen, while the
    // arrow follows both axes.
    tipBg->SetLocalPosition({0, p.y + bubbleOffset.y * k, 0});
    arrow->SetLocalPosition({p.x + arrowOffset.x * k, p.y + arrowOffset.y * k, 0});
    arrow->SetLocalScale(Vec3(k));
    // The sign of the offset tells KeepClear on which side the bubble sits: 460 in steps one and
    // four passes true, -600 in step two passes false.
    if (const std::optional<TutorialTip> tip = TipOnShow()) TipLayout::KeepClear(*tip, bubbleOffset.y > 0);
}

// Describes the tip as it stands now, and returns nothing when the layer or bubble is hidden or no
// target is set. On the help page guideRoot is inactive, so there is no tip to report.
std::optional<TutorialTip> BattlePassGuideAlert::TipOnShow() const {
    if (!guideRoot->ActiveInHierarchy() || !tipBg->ActiveInHierarchy() || !pointedAt) return std::nullopt;
    TutorialTip tip{.bubble = tipBg, .taught = {TipLayout::OnScreen(*pointedAt)}, .readable = {pointedAt}};
    if (pointer && pointer->ActiveInHierarchy()) tip.pointers.push_back(pointer);
    return tip;
}

void BattlePassGuideAlert::ShowFirstGuide(Ref<BattlePassAlert> alert, Ref<Node> target1, Ref<Node> target2,
                                          Ref<Node> target3) {
    normalRoot->SetActive(false);
    guideRoot->SetActive(true);
    UIMgr::Instance()->ShowCurrentBlackBg(true);
    if (!showAlert) showAlert = alert;
    guideObj1 = target1;
    guideObj2 = target2;
    guideObj3 = target3;
    // A step that runs again keeps the parents that the parts had before the tutorial moved them.
    const auto parentOf = [this](const Ref<Node>& target, const Ref<Node>& known) {
        return !target ? Ref<Node>() : target->Parent() == guideRoot ? known : target->Parent();
    };
    // The parents must be read before Lift, because afterwards the first part's parent is
    // guideRoot.
    guideObjParent1 = parentOf(target1, guideObjParent1);
    guideObjParent2 = parentOf(target2, guideObjParent2);
    guideObjParent3 = parentOf(target3, guideObjParent3);
    Lift(guideObj1);
    Point(leftArrow, kStep1.Of(BattlePassLook::Theme()), guideObj1, {0, 460, 0}, {380, 0, 0});
}

void BattlePassGuideAlert::ShowSecondGuide() {
    PutBack(guideObj1, guideObjParent1, {-15.6f, 0, 0});
    Lift(guideObj2);
    Point(upArrow, kStep2.Of(BattlePassLook::Theme()), guideObj2, {0, -600, 0}, {0, -200, 0});
}

void BattlePassGuideAlert::ShowThirdGuide() {
    PutBack(guideObj2, guideObjParent2, {0, 0, 0});
    // PutBack comes before ShowNormal, since that hides guideRoot and would hide the bar along
    // with it.
    ShowNormal(showAlert, true);
}

// Reached from OnClose once the help page is left. The pass window is refreshed before its reward
// is lifted, and guideRoot is active again before Point needs it.
void BattlePassGuideAlert::ShowFourthGuide() {
    UIMgr::Instance()->ShowCurrentBlackBg(true);
    if (showAlert) showAlert->RefreshView();
    Lift(guideObj3);
    normalRoot->SetActive(false);
    guideRoot->SetActive(true);
    Point(rightArrow, kStep4.Of(BattlePassLook::Theme()), guideObj3, {0, 460, 0}, {-380, 0, 0});
}

void BattlePassGuideAlert::ShowGuideEnd() {
    PutBack(guideObj3, guideObjParent3, {15.6f, 0, 0});
    // Calls OnCloseBtn directly: isGuide is still set, so OnClose would start step four again.
    OnCloseBtn();
}
