/*
 * Drives four confirmation windows: giving up a running level, quitting the game, signing out, and
 * a general message with up to two callbacks. Giving up is the longest path: an exit press may
 * first be spent on the event warning, and the one that gets past it latches `closed`, spends a
 * life, records the loss and hands over to LevelGiveUp, which for an ordinary level closes the
 * window when the retry comes. The sign-out window opens its successor before it closes, while the
 * message window closes before it runs its callback.
 */
#include "game/level/flow/end/GiveUpAlert.h"

#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/MapU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/LevelGiveUp.h"
#include "game/level/flow/end/LevelQuitTip.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/SettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GiveUpAlert, REQUIRED(desc), REQUIRED(btnTxt), REQUIRED(timeLifeObj), REQUIRED(LifeIcon), REQUIRED(levelQuitTip),
       HANDLER(OnExitButtonPressed), HANDLER(OnResumeButtonPressed), HANDLER(OnCloseButtonPressed));
FIELDS(LeaveGameAlert, REQUIRED(title), REQUIRED(desc), REQUIRED(btnTxt), REQUIRED(closeBtn), REQUIRED(quitBtn));
FIELDS(SignOutView, REQUIRED(tile), REQUIRED(logoutDesc1), REQUIRED(logoutDesc2), REQUIRED(closeBtn), REQUIRED(YesBtn),
       REQUIRED(NoBtn));
FIELDS(CommonView, REQUIRED(tile), REQUIRED(desc), REQUIRED(okBtnTxt), REQUIRED(cancleBtnTxt), REQUIRED(okBtn),
       REQUIRED(cancleBtn), OPTIONAL(layoutGridCenter), HANDLER(OnOkClick), HANDLER(OnCancleClick));

namespace {

constexpr float kOneShotGiveUpDelay = 0.2f;

// A normal level outside the level pass and a coin level keep the template's look.
bool KeepsGiveUpLook(LevelDifficultyType type) {
    // One-shot levels are included too, so PreLoad fetches nothing for them and OnEnable changes
    // only their text.
    return (type == LevelDifficultyType::Normal && !GameMgr::IsInLevelPass) || type == LevelDifficultyType::Coin ||
           type == LevelDifficultyType::OneShot;
}

bool HasUnlimitedLives() { return TimeU::Now() < PlayerData::LifeEndlessEndTime(); }

}

// ---- GiveUpAlert ----

void GiveUpAlert::PreLoad(ResQueue& queue) {
    const LevelDifficultyType type = EndU::RunningDifficulty();
    if (KeepsGiveUpLook(type)) return;
    // These names must match the ones OnEnable passes to UpdateAlertBg and UpdateAlertTitle, or
    // the preloaded assets are not the ones it uses.
    ResU::LoadSpriteFromNotAtlas("AlertBg", DifficultyUIU::GetBGName(type), queue.Counted());
    queue.Load<Template>("Assets/Res/Prefabs/UI/Common/" + DifficultyUIU::GetTitleName_1Line(type));
}

void GiveUpAlert::OnEnable() {
    BaseAlert::OnEnable();
    btnTxt->SetTextId("1001005");
    // The clock is read once, so the life icon and the text below cannot disagree.
    const bool unlimited = HasUnlimitedLives();
    timeLifeObj->SetActive(unlimited);
    LifeIcon->node->SetActive(!unlimited);
    desc->SetTextId(unlimited ? "2001013" : "2001012");

    const LevelDifficultyType type = EndU::RunningDifficulty();
    if (type == LevelDifficultyType::OneShot) {
        // Overwrites the text chosen above whatever the life state; the life icons stay as set.
        desc->SetTextId("2001020");
    } else if (!KeepsGiveUpLook(type)) {
        UpdateAlertBg(DifficultyUIU::GetBGName(type));
        UpdateAlertTitle(DifficultyUIU::GetTitleName_1Line(type), LanguageMgr::GetText("2001011"));
    }
    // Rebuilds the tip's event list and arms it again, so the next exit press can show the
    // warning.
    levelQuitTip->SetData();
}

void GiveUpAlert::OnEscape() { OnCloseButtonPressed(); }

void GiveUpAlert::OnExitButtonPressed() {
    // `closed` is tested first, so a press after the confirmation does not reach ShowTip. With no
    // event at stake ShowTip returns false and this same press quits.
    if (closed || levelQuitTip->ShowTip()) return;
    // The last move's cascade may have won the level while the window stood open: a won level costs no life.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && level->overType == LevelGameOverType::Success)
        return OnCloseBtn();
    // Latched before anything is spent, so a second press during the delay or the advert cannot
    // cost another life. It also makes resume, close and escape do nothing.
    closed = true;
    LevelGiveUp::SpendLife();
    LevelGiveUp::Record("K2");
    if (GameMgr::isSuperColor) ActivityMgr::SuperColorFailure();
    LevelCacheData::DeletOnceSaved();

    if (EndU::RunningDifficulty() == LevelDifficultyType::OneShot) {
        MapU::OneShotLevelFail();
        // The window closes at once, so the way out must not end with it.
        Delay(kOneShotGiveUpDelay, Unowned([] { LevelGiveUp::LeaveOneShot(); }));
        return OnCloseBtn();
    }
    // The window passes itself along because ShowGameStart closes it later; `true` has Fail add
    // this loss to the daily count.
    LevelGiveUp::LoseLevel(Ref(this), true);
}

// ---- LeaveGameAlert ----

void LeaveGameAlert::OnStart() {
    BaseAlert::OnStart();
    closeBtn->GetComponent<ButtonEx>()->OnClick({this, &LeaveGameAlert::OnCloseBtn});
    quitBtn->GetComponent<ButtonEx>()->OnClick({this, &LeaveGameAlert::Leave});
}

void LeaveGameAlert::OnEnable() {
    BaseAlert::OnEnable();
    title->SetTextId("2002025");
    btnTxt->SetTextId("1001026");
    desc->SetTextId("2001013");
}

void LeaveGameAlert::OnDestroy() {
    // The guards skip a button whose reference is empty at teardown. Each handler has to be named
    // as in OnStart for the removal to match it.
    if (closeBtn) closeBtn->GetComponent<ButtonEx>()->onClick.Remove({this, &LeaveGameAlert::OnCloseBtn});
    if (quitBtn) quitBtn->GetComponent<ButtonEx>()->onClick.Remove({this, &LeaveGameAlert::Leave});
    BaseAlert::OnDestroy();
}

void LeaveGameAlert::Leave() { Os::Quit(); }

// ---- SignOutView ----

void SignOutView::OnCreate() {
    BaseAlert::OnCreate();
    closeBtn->GetComponent<ButtonEx>()->OnClick({this, &SignOutView::OnOut});
    YesBtn->GetComponent<ButtonEx>()->OnClick({this, &SignOutView::OnClickYes});
    NoBtn->GetComponent<ButtonEx>()->OnClick({this, &SignOutView::OnClickNo});
}

void SignOutView::OnEnable() {
    BaseAlert::OnEnable();
    tile->SetTextId("2001030");
    logoutDesc2->SetTextId("2001035");
    switch (PlayerServer::GetSocialAccountType()) {
    case SocialAccountType::Google: logoutDesc1->SetTextId("2001033"); break;
    case SocialAccountType::Apple: logoutDesc1->SetTextId("2001041"); break;
    case SocialAccountType::Facebook: logoutDesc1->SetTextId("2001034"); break;
    // Another account type leaves logoutDesc1 with the text it already has.
    default: break;
    }
}

// The window that follows takes over the mask this one leaves, so that closing it clears the screen.
void SignOutView::OpenSettings() { SettingAlert::Reopen(); }

void SignOutView::OnClickYes() {
    // Each of the three ways out opens another window, so a second press must stop here or that
    // window would be requested twice.
    if (IsClosed()) return;
    // The account is switched and isServerGeted cleared before the settings open, so what they
    // read on opening is already the changed state.
    PlayerData::ChangeAccountId(SocialAccountType::Local, PlayerData::OldAccountId());
    GameMgr::isServerGeted = false;
    OpenSettings();
    OnCloseBtn_KeepBlackBg();
}

void SignOutView::OnClickNo() {
    if (IsClosed()) return;
    // Opened without a mask of its own, since the close below leaves this window's mask behind for
    // it.
    UIMgr::Instance()->ShowAlert(SettingAlert::kLogoutKey, {.showBlackBgType = kNoMask});
    OnCloseBtn_KeepBlackBg();
}

void SignOutView::OnOut() {
    if (IsClosed()) return;
    OpenSettings();
    OnCloseBtn_KeepBlackBg();
}

// ---- CommonView ----

void CommonView::OnEnable() {
    BaseAlert::OnEnable();
    okBtnTxt->SetTextId("1001002");
    cancleBtnTxt->SetTextId("1001004");
}

// Both callbacks are replaced, empty ones included, so a window used for a second message cannot
// run the first one's. Visibility is separate: a button shown with an empty callback simply closes
// the window.
void CommonView::SetData(std::string_view tile_, std::string_view desc_, bool showOk, bool showCancle,
                         Callback<> okCallBack_, Callback<> cancleCallBack_) {
    tile->SetTextLocalizeStr(tile_);
    desc->SetTextLocalizeStr(desc_);
    okCallBack = std::move(okCallBack_);
    cancleCallBack = std::move(cancleCallBack_);
    okBtn->SetActive(showOk);
    cancleBtn->SetActive(showCancle);
}

void CommonView::OnOkClick() {
    // Closing comes first, so a callback that opens another window does so after this one was told
    // to close.
    OnCloseBtn();
    if (okCallBack) okCallBack();
}

void CommonView::OnCancleClick() {
    OnCloseBtn();
    if (cancleCallBack) cancleCallBack();
}
