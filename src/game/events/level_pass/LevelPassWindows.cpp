/*
 * Runs two level pass windows, each fitted to the screen height and a possible banner in OnCreate.
 * The upgrade window is set up by Init, which hides its parts and places the key at the caller's
 * position; the Appear routine then flies the key home, reveals the texts and wipes the new rank
 * row over the old one. Closing it asks MainScene for the next stage scene. The help page is
 * started by ShowNormal, which pops its items in, and it refreshes the leaderboard view it was
 * given when it closes.
 */
#include "game/events/level_pass/LevelPassWindows.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/home/MainScene.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelPassUpgradeAlert, REQUIRED(_titleTxt), REQUIRED(_descTxt1), REQUIRED(_descTxt2), REQUIRED(_keyImg),
       REQUIRED(_closeBtn), REQUIRED(_myRankItemOld), REQUIRED(_myRankItemNew), REQUIRED(_rankItemMask),
       REQUIRED(_keyLightEff), REQUIRED(_keyEff1), REQUIRED(_keyEff2), REQUIRED(_rankItemEff), REQUIRED(_moveItemEff),
       REQUIRED(_tapToContinueAni));
FIELDS(LevelPassHelpAlert, REQUIRED(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask), REQUIRED(tapToContinue),
       REQUIRED(topObj), REQUIRED(centerObj), REQUIRED(bottomObj), REQUIRED(aniObjs));

namespace {

bool Banner() {
    // No ad manager counts as no banner, and the layouts then use the full height.
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->isCanShowBanner();
}

// A point of the cubic curve from s to e through the two control points.
Vec3 Bezier(Vec3 s, Vec3 c1, Vec3 c2, Vec3 e, float t) {
    // The weights add up to 1, so the curve starts at s and ends at e. At t = 0.5 they are 0.125,
    // 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    return u * u * u * s + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * e;
}

}

// ---- the upgrade ----

void LevelPassUpgradeAlert::OnCreate() {
    const int h = ScreenU::ds_height();
    const bool banner = Banner();
    const Ref<Node> hint = _tapToContinueAni->node;
    // From 2400 up, the positions set in the prefab stay.
    if (h >= 2400) return;
    if (h > 1920) {
        const float t = float(h - 1920) / 480;
        _titleTxt->node->SetAnchoredPosition({0, 873 - 120 * t});
        hint->SetAnchoredPosition({0, -917 + t * (banner ? 150 : 100)});
        return;
    }
    _titleTxt->node->SetAnchoredPosition({0, 753});
    hint->SetAnchoredPosition({0, banner ? -767.f : -817.f});
}

void LevelPassUpgradeAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &LevelPassUpgradeAlert::OnCloseBtn});
}

void LevelPassUpgradeAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LevelPassUpgradeAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void LevelPassUpgradeAlert::Init(Vec3 startPos) {
    UIMgr::Instance()->CloseAlert(LevelPassMainAlert::kKey);
    _tapToContinueAni->node->SetActive(false);
    _closeBtn->node->SetActive(false);
    // The new rank row is not in this list: it is uncovered by the widening mask instead of by
    // scaling.
    for (const Ref<Node>& part : {_myRankItemOld->node, _titleTxt->node, _descTxt1->node, _descTxt2->node})
        part->SetLocalScale(0.0f);
    _keyLightEff->SetAlpha(0);
    _keyLightEff->node->SetActive(false);
    _rankItemEff->SetActive(false);
    _moveItemEff->SetActive(false);
    // A second Init must not leave two routines moving the same parts.
    _appearRoutine.Stop();
    const Ref<Node> key = _keyImg->node;
    // Read before the key is moved, since its place at this point is where the flight has to end.
    _keyEndPos = Vec3(Vec2(key->LocalPosition()), 0);
    key->SetPosition(Vec3(Vec2(startPos), 0));
    key->SetLocalScale(0.24f);
    // Levels 1 and 2 have a name and an effect of their own; with another level the name stays
    // empty. The sprite number is one higher, so level 1 loads BigKey2.
    const int level = ActivityMgr::GetLevelPassLv(-1);
    std::string keyName;
    if (level == 2) {
        _keyEff1->SetActive(false);
        _keyEff2->SetActive(true);
        keyName = LanguageMgr::GetTextWithoutLocation("2004047");
    } else if (level == 1) {
        _keyEff1->SetActive(true);
        _keyEff2->SetActive(false);
        keyName = LanguageMgr::GetTextWithoutLocation("2004046");
    }
    _descTxt1->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004048", {keyName}));
    _descTxt2->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004049", {keyName}));
    AddNeedUnloadPath(
        ResU::LoadSpriteFromNotAtlas(_keyImg, "LevelPass_remote", "BigKey" + std::to_string(level + 1), {}, true));
    // Without rank data of the player's own, the two rows are left unfilled. Both get the same
    // rank and differ in the last argument.
    if (const LevelPassRankData* own = FirebaseDbMgr::GetMyLevelPassRankData()) {
        _myRankItemNew->SetData(*own, own->rankIndex, 2);
        _myRankItemOld->SetData(*own, own->rankIndex, 1);
    }
    _appearRoutine = StartRoutine(Appear());
}

Routine LevelPassUpgradeAlert::Appear() {
    AudioMgr::StopMusic();
    co_await Seconds(0.0333333f);
    const Ref<Node> key = _keyImg->node;
    // Init placed the key in world space; the flight runs in local space, so the start is read
    // back here.
    const Vec3 s = Vec3(Vec2(key->LocalPosition()), 0), e = _keyEndPos;
    // The sideways distance sets how far the path bends. From (0, 0) to (400, -600) d is 400,
    // giving control points (-80, 200) and (600, -200): the key swings back and up, then comes in
    // from beyond its end. With d = 0 the path is straight.
    const float d = std::abs(s.x - e.x);
    const Vec3 c1{s.x - 0.2f * d, s.y + 0.5f * d, 0}, c2{e.x + 0.5f * d, e.y + d, 0};
    // The tweens in this routine are not awaited. The waits between them are mostly shorter than
    // the tweens, so the parts overlap.
    Tween::Float(0, 1, 0.5f, {key, [key, s, c1, c2, e](float t) { key->SetLocalPosition(Bezier(s, c1, c2, e, t)); }})
        .SetEase(Ease::OutSine)
        .SetTarget(key);
    Tween::Scale(key, 1, 0.3333333f).SetEase(Ease::InOutSine);
    co_await Seconds(0.0333333f);
    Tween::Scale(_titleTxt->node, _titleTxt->CheckLimitScale(40), 0.4666667f).SetEase(Ease::OutBack);
    co_await Seconds(0.2f);
    Tween::Scale(_descTxt1->node, 1, 0.2666667f).SetEase(Ease::OutBack);
    co_await Seconds(0.2333333f);
    AudioMgr::PlaySound("MainScene/Victory_activitie_upgrade_appear");
    _keyLightEff->node->SetActive(true);
    Tween::Fade(_keyLightEff, 1, 0.5f);
    co_await Seconds(0.0666667f);
    // Turned on again because an earlier run hides this row at its end.
    _myRankItemOld->node->SetActive(true);
    Tween::Scale(_myRankItemOld->node, 1, 0.4666667f).SetEase(Ease::OutBack);
    co_await Seconds(0.3333333f);
    Tween::Scale(_descTxt2->node, 1, 0.3333333f).SetEase(Ease::OutBack);
    co_await Seconds(0.2666667f);
    const bool low = DeviceU::IsLowDevice();
    if (!low) _moveItemEff->SetActive(true);
    Tween::Resize(_rankItemMask, {1068, 255}, 1.0666667f).SetEase(Ease::Linear);
    // Slightly longer than the mask's 1.0666667 seconds, so the wipe is over before the old row
    // goes.
    co_await Seconds(1.0833333f);
    // The new row now covers the old one whole.
    _myRankItemOld->node->SetActive(false);
    // Low-end devices skip the effects and this last wait, so their close button comes sooner.
    if (!low) {
        _rankItemEff->SetActive(true);
        AudioMgr::PlaySound("MainScene/Victory_activitie_upgrade_Light");
        co_await Seconds(0.4166667f);
    }
    // Off since Init, so a tap cannot close the window in the middle of the reveal.
    _closeBtn->node->SetActive(true);
    _tapToContinueAni->node->SetActive(true);
    TapLine::Show(*_tapToContinueAni);
}

// Closing it is what moves the home background on to the next stage.
void LevelPassUpgradeAlert::OnCloseBtn() {
    // A second tap while the window is closing would otherwise ask the home screen for the next
    // scene twice.
    if (IsClosed() || IsDestroyed()) return;
    BaseAlert::OnCloseBtn();
    if (const Ref<MainScene> home = MainScene::Instance()) home->EnterNewLevelPassScene(-1);
}

void LevelPassUpgradeAlert::OnDestroy() {
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    BaseAlert::OnDestroy();
}

// ---- the help page ----

void LevelPassHelpAlert::OnCreate() {
    const int h = ScreenU::ds_height();
    const bool banner = Banner();
    const Ref<LineLayout> group = laytouGroup->GetComponent<LineLayout>();
    float spacing = 40, scale = 1;
    if (h >= 2400) {
        spacing = 120;
    } else if (h > 1920) {
        // A height of 2160 gives t = 0.5 and a spacing of 90; with a banner the scale is 0.95 and
        // the spacing drops to 80 below.
        const float t = float(h - 1920) / 480;
        spacing = 60 + 60 * t;
        if (banner) scale = 0.9f + 0.1f * t;
    } else if (banner) {
        scale = 0.9f;
    }
    for (const Ref<Node>& part : {topObj, centerObj, bottomObj}) part->SetLocalScale(scale);
    if (banner && h < 2400) {
        // Raises the lower edge of the group to leave room for the banner, and the tighter spacing
        // makes up part of the lost height.
        laytouGroup->SetOffsetMin(laytouGroup->OffsetMin() + Vec2(0, 120));
        spacing -= 10;
    }
    if (group) group->SetSpacing(spacing);
}

void LevelPassHelpAlert::OnEnable() {
    BaseAlert::OnEnable();
    TextLabelEx::FillAmounts(node, "2020072", {FirebaseDbMgr::kLevelPassGroupSize - 1});
    closeBtn->OnClick({this, &LevelPassHelpAlert::OnCloseBtn});
}

void LevelPassHelpAlert::OnDisable() {
    closeBtn->onClick.Remove({this, &LevelPassHelpAlert::OnCloseBtn});
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}

void LevelPassHelpAlert::ShowNormal(Ref<LevelPassMainAlert> view) {
    levelPassView = std::move(view);
    // Active from the start of the reveal; while it is, OnEscape ignores the back key.
    mask->SetActive(true);
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
}

void LevelPassHelpAlert::OnCloseBtn() {
    // The view is null when ShowNormal was never called, and the page then just closes.
    if (levelPassView) levelPassView->RefreshView();
    BaseAlert::OnCloseBtn();
}

void LevelPassHelpAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnCloseBtn();
}
