/*
 * Runs two windows: one shows how many of ten wins are counted, the other explains the feature. On
 * enabling, the first turns the saved state into a count, and SetProgress draws the bar, the
 * dividing lines and the text from it. Its buttons lead to the explanation, on to play, or back
 * out, and each of them closes it. The second pops its panels in while a mask holds off the back
 * key, and on closing it shows again the window given to Init, if there was one.
 */
#include "game/shop/SuperColorAlert.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/SuperColorBtn.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(SuperColorAlert, OPTIONAL(closeBtn), OPTIONAL(infoBtn), OPTIONAL(sureBtn), OPTIONAL(progressTrans),
       FIELD(passedLine), OPTIONAL(descTxt), OPTIONAL(particle), OPTIONAL(spine));
FIELDS(SuperColorInfoAlert, FIELD(aniDelays), FIELD(aniObjs), OPTIONAL(tapToContinue), OPTIONAL(closeBtn),
       OPTIONAL(mask), OPTIONAL(laytouGroup), OPTIONAL(desc1Tex));

// ---- Progress

// The form goes with the number the text says, the wins still needed: one win counted leaves nine levels to win.
std::string SuperColorAlert::DescTextId(int left, Language language) {
    using enum Language;
    // SetProgress asks for 1 to 9 only, so in Russian the last digit is the number itself: 1 takes
    // the first form, 3 the second and 7 the third.
    switch (language) {
    case ZH:
    case ZHT:
    case JP:
    case KO:
    case VI:
    case ID:
    case TH: return "2021003";
    case RU: {
        const int last = left % 10;
        return last == 1 ? "2021003" : last >= 2 && last <= 4 ? "2021010" : "2021011";
    }
    case AR: return left == 1 ? "2021003" : left >= 2 && left <= 4 ? "2021010" : "2021011";
    default: return left == 1 ? "2021003" : "2021010";
    }
}

void SuperColorAlert::OnStart() {
    BaseAlert::OnStart();
    if (closeBtn) closeBtn->SetOnClick({this, &SuperColorAlert::OnClose});
    if (infoBtn) infoBtn->SetOnClick({this, &SuperColorAlert::OnInfo});
    if (sureBtn) sureBtn->SetOnClick({this, &SuperColorAlert::OnPlay});
    // Each completed run of the spine arms the particle again, which then plays once its roundTime
    // has passed.
    if (spine && particle)
        spine->Completed().Add({this, [this](TrackEntry&) {
                                    if (particle) particle->ResetTime();
                                }});
}

void SuperColorAlert::OnEnable() {
    BaseAlert::OnEnable();
    const ActivityData& events = PlayerData::GetActivityData();
    // State 2 shows a full bar whatever the streak count says.
    const int len = events.SuperColorState == 2   ? SuperColorU::kFullCount
                    : events.SuperColorState == 1 ? events.SuperColorWinStreakCount
                                                  : 0;
    SetProgress(len);
}

void SuperColorAlert::SetProgress(int len) {
    // The limit keeps the bar within its ten steps. With 4 wins it is 294.8 wide and the first 3
    // lines show; with 0 or 1 no line shows.
    const int a = std::clamp(len, 0, SuperColorU::kFullCount);
    if (progressTrans) progressTrans->SetSizeDelta({float(a) * kStepWidth, progressTrans->SizeDelta().y});
    for (size_t i = 0; i < passedLine.size(); ++i) {
        if (passedLine[i]) passedLine[i]->SetActive(int(i) < a - 1);
    }
    if (!descTxt) return;
    const int left = SuperColorU::kFullCount - a;
    if (len < 1)
        descTxt->SetTextStr(LanguageMgr::GetCountText("2021002", SuperColorU::kFullCount));
    else if (a == SuperColorU::kFullCount)
        descTxt->SetTextStr(LanguageMgr::GetText("2021004"));
    else
        descTxt->SetTextStr(LanguageMgr::GetCountText(DescTextId(left, LanguageMgr::GetLanguage()), left));
}

void SuperColorAlert::OnInfo() {
    // The explanation brings no mask of its own: it takes over the one that this window leaves, and lifts it.
    UIMgr::Instance()->ShowAlert(SuperColorInfoAlert::kKey, {.openAnimation = 1, .showBlackBgType = kAdoptedMask});
    OnCloseBtn_KeepBlackBg();
}

void SuperColorAlert::OnPlay() {
    // With a last level of 500, a player who has unlocked 501 gets the level pass, while one at
    // 500 still gets the start window.
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        MainScene::OpenLevelPass(kOwnMask);
    } else {
        UIMgr::Instance()->ShowGameStart(0);
    }
    OnCloseBtn_RemoveBlackBg();
}

void SuperColorAlert::OnClose() {
    OnCloseBtn_RemoveBlackBg();
    // OnInfo and OnPlay send no such notice, as they put another window in the place of this one.
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// ---- How it works

float SuperColorInfoAlert::Spacing(int h) {
    if (h >= 2400) return 120;
    // Joins the two fixed values without a jump at either end: 2160 gives 60 + 60 * 240 / 480 =
    // 90.
    if (h > 1920) return 60 + 60 * float(h - 1920) / (2400 - 1920);
    return 60;
}

void SuperColorInfoAlert::OnCreate() {
    BaseAlert::OnCreate();
    // Panels and hint start out invisible, so that nothing shows before the PopIn that OnEnable
    // starts.
    for (const Ref<Node>& panel : aniObjs) {
        if (panel) panel->SetLocalScale(0);
    }
    if (tapToContinue) {
        if (const Ref<CanvasGroup> group = tapToContinue->node->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    }
    if (closeBtn) closeBtn->SetOnClick({this, &SuperColorInfoAlert::OnCloseBtn});
}

void SuperColorInfoAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (laytouGroup) laytouGroup->SetSpacing(Spacing(ScreenU::ds_height()));
    if (mask) mask->SetActive(true);
    if (desc1Tex) desc1Tex->SetTextStr(LanguageMgr::GetCountText("2021005", SuperColorU::kFullCount));
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::ListedWaits(aniDelays, aniObjs.size()), tapToContinue, mask));
}

void SuperColorInfoAlert::OnEscape() {
    // While the mask is active the back key does nothing; with no mask set it closes the window at
    // once.
    if (mask && mask->ActiveSelf()) return;
    OnCloseBtn();
}

void SuperColorInfoAlert::OnCloseBtn() {
    // A repeated call ends here, so a late tap cannot bring the earlier window up a second time.
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    // openAlert is empty unless Init was called, and SuperColorAlert::OnInfo does not call it.
    if (openAlert && openAlert->rootObj) openAlert->rootObj->SetActive(true);
    if (openAlert) openAlert->node->SetActive(true);
}
