/*
 * Runs the sheets on which the player confirms a purchase, gives consent, picks an account or
 * watches an advert. The base class counts each sheet and holds one of UIMgr's alert locks from
 * OnCreate to OnDestroy. A derived sheet takes its Reply in Init, and its button handlers send the
 * answer and then dismiss. AdvertSheet instead answers from Dismiss itself, by the time left on
 * its countdown.
 */
#include "game/ui/services/ServiceSheets.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ServiceSheet, OPTIONAL(card), HANDLER(Dismiss));
FIELDS(PurchaseSheet, REQUIRED(productText), REQUIRED(priceText), HANDLER(OnConfirm));
FIELDS(ConsentSheet, HANDLER(OnAnswer));
FIELDS(AccountSheet, REQUIRED(rows), REQUIRED(names), REQUIRED(addBtn), HANDLER(OnPick), HANDLER(OnAdd));
FIELDS(AdvertSheet, REQUIRED(pitches), REQUIRED(rewardBar), REQUIRED(rewardFill), REQUIRED(rewardText));
FIELDS(AdvertBanner, REQUIRED(pitches));

namespace {

constexpr float kSheetStartScale = 0.9f;
constexpr float kSheetOpenTime = 0.2f;
constexpr float kBannerPitchTime = 30;
constexpr const char* kAccountNameText = "9400012";
constexpr const char* kRewardCountdownText = "9400031";
constexpr const char* kRewardEarnedText = "9400032";

void ShowPitch(const std::vector<Ref<Node>>& pitches, int turn) {
    // The turn wraps round: with 3 pitches, turn 4 shows index 1. With no pitches the loop never
    // runs, so nothing is divided by zero.
    for (size_t index = 0; index < pitches.size(); ++index) pitches[index]->SetActive(index == turn % pitches.size());
}

}

void ServiceSheet::OnCreate() {
    ++shownCount;
    // Remembered, so that OnDestroy gives the lock back to the manager it was taken from.
    lockedWindows = UIMgr::Instance();
    if (lockedWindows) ++lockedWindows->lockAlertCount;
    if (!card) return;
    card->SetLocalScale(Vec3(kSheetStartScale));
    // Unscaled, so that the sheet opens even while game time stands still.
    Tween::Scale(card, 1, kSheetOpenTime).SetEase(Ease::OutBack).SetUnscaled();
}

void ServiceSheet::OnUpdate() {
    if (Input::BackPressed()) OnBackKey();
}

void ServiceSheet::OnDestroy() {
    shownCount = std::max(0, shownCount - 1);
    if (lockedWindows) lockedWindows->lockAlertCount = std::max(0, lockedWindows->lockAlertCount - 1);
}

void ServiceSheet::Dismiss() { Destroy(node); }

void PurchaseSheet::Init(const StoreProduct& product, const std::string& title, Reply<Status> confirmed) {
    reply = std::move(confirmed);
    productText->SetTextLocalizeStr(title);
    // A price of 4.5 in USD reads "4.50 USD".
    priceText->SetTextStr(Format("{0:F2} {1}", product.price, product.currency));
}

void PurchaseSheet::OnConfirm() {
    // Sent before dismissing, since a sheet that goes unanswered counts as cancelled.
    reply.Send({});
    Dismiss();
}

void ConsentSheet::OnAnswer(int granted) {
    // 0 refuses, and any other value grants.
    reply.Send(granted != 0);
    Dismiss();
}

void AccountSheet::Init(std::vector<LocalAccount> offered, bool canAdd, Reply<Result<std::string>> chosen) {
    accounts = std::move(offered);
    reply = std::move(chosen);
    addBtn->SetActive(canAdd);
    // The rows are fixed and the accounts fill them from the top: with 5 rows and 2 accounts, rows
    // 0 and 1 show and the others are switched off.
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row]->SetActive(row < accounts.size());
        if (row < accounts.size())
            names.at(row)->SetTextLocalizeStr(LanguageMgr::GetFormatText(kAccountNameText, accounts[row].number));
    }
}

void AccountSheet::OnPick(int row) {
    // The row shown and the account share one index, so the accounts must keep the order in which
    // Init received them.
    reply.Send(accounts.at(row).userId);
    Dismiss();
}

void AccountSheet::OnAdd() {
    // An empty id, where OnPick sends that of an offered account.
    reply.Send(std::string());
    Dismiss();
}

void AdvertSheet::Init(AdFormat format, int turn, Reply<Result<bool>> watched) {
    reply = std::move(watched);
    ShowPitch(pitches, turn);
    rewardBar->SetActive(format == AdFormat::Rewarded);
    timeLeft = kWatchTime;
    ShowProgress();
}

void AdvertSheet::OnUpdate() {
    // Stopping at 0 keeps the bar from filling past 1.
    timeLeft = std::max(0.f, timeLeft - Time::UnscaledDelta());
    ShowProgress();
    // Comes last, so that a back key pressed in the frame that fills the bar already closes the
    // sheet.
    ServiceSheet::OnUpdate();
}

void AdvertSheet::ShowProgress() {
    rewardFill->SetFillAmount(1 - timeLeft / kWatchTime);
    // Rounded up, so 4.2 seconds left reads 5, and 0 is reached only when the advert counts as
    // watched.
    const int seconds = int(std::ceil(timeLeft));
    // The text is set only when the whole second changes. As shownSeconds begins at -1, the first
    // call sets it too.
    if (std::exchange(shownSeconds, seconds) == seconds) return;
    rewardText->SetTextLocalizeStr(seconds > 0 ? LanguageMgr::GetFormatText(kRewardCountdownText, seconds)
                                               : LanguageMgr::GetText(kRewardEarnedText));
}

void AdvertSheet::OnBackKey() {
    // The bar is active only for a rewarded advert, so the others can be left at any time.
    if (rewardBar->ActiveSelf() && !IsWatched()) return;
    Dismiss();
}

void AdvertSheet::Dismiss() {
    reply.Send(timeLeft <= 0);
    ServiceSheet::Dismiss();
}

// The turn comes from the clock, not from a counter: at 70 seconds it is 2, which with two pitches
// shows the first.
void AdvertBanner::OnUpdate() { ShowPitch(pitches, int(Time::UnscaledNow() / kBannerPitchTime)); }
