#include "game/events/merge/gen5/Merge5Windows.h"

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardConfig.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/shop/IapConfig.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge5PassCell, REQUIRED(levelText), REQUIRED(needIcon), REQUIRED(freeNum), REQUIRED(paidNum),
       REQUIRED(freeClaimBtn), REQUIRED(freeClaimed), REQUIRED(freeLocked), REQUIRED(paidClaimBtn),
       REQUIRED(paidClaimed), REQUIRED(paidLocked), HANDLER(OnClickFree), HANDLER(OnClickPaid));
FIELDS(Merge5PassAlert, REQUIRED(list), REQUIRED(cellPrefab), REQUIRED(shovelNum), REQUIRED(bottomLayout),
       REQUIRED(bottomDesc), REQUIRED(buyRoot), REQUIRED(buyBtn), REQUIRED(priceTxt), REQUIRED(checkMark),
       REQUIRED(scroll), REQUIRED(inputMask), REQUIRED(finishTip), HANDLER(OnBuyBtnClick), HANDLER(OnClose));
FIELDS(Merge5StageCell, REQUIRED(stageText), REQUIRED(needText), REQUIRED(rewardsRoot), REQUIRED(rewardPrefab),
       REQUIRED(doneObj), REQUIRED(currentObj));
FIELDS(Merge5StageAlert, REQUIRED(list), REQUIRED(cellPrefab), HANDLER(OnClose));

namespace {

Merge5Data& PassRecord() { return PlayerData::GetMerge5Data(); }

// The pass's own name, as the bottom bar's texts take it.
constexpr const char* kPassTitleId = "2018320";
constexpr const char* kPassProduct = "MergePass";
// The bottom bar is narrower once the buy button gives way to the check mark.
constexpr float kBottomWidthBought = 814;
constexpr float kBottomWidthForSale = 890;

// Past its end, the dig's pass rewards can still be claimed until the period is settled.
bool DigHasEnded() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5);
    return info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime;
}

std::string WindowAtlas() {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge5) == ActivityTheme::SummerCamp
               ? "Merge5_SummerCamp_remote"
               : "Merge5_remote";
}

}

// --- The pass. ---

void Merge5PassCell::Draw(const std::string& atlas) {
    const Merge5PassVo* row = Merge5PassCFG::getVo(level);
    if (!row) return;
    const Merge5Data& data = PassRecord();
    levelText->SetTextStr(std::to_string(level));
    if (const Merge5ItemVo* item = Merge5ItemCFG::getVo(row->NeedItemLevel))
        ResU::LoadSpriteFromAtlas(needIcon, atlas, item->Icon);
    freeNum->SetTextStr("x" + std::to_string(row->FreeRewardCount));
    paidNum->SetTextStr("x" + std::to_string(row->PaidRewardCount));
    const bool complete = data.IsCompletePassLevel(level);
    const bool freeTaken = data.IsClaimPassReward(level, true);
    const bool paidTaken = data.IsClaimPassReward(level, false);
    freeClaimBtn->SetActive(complete && !freeTaken);
    freeClaimed->SetActive(freeTaken);
    freeLocked->SetActive(!complete);
    paidClaimBtn->SetActive(complete && data.IsUnlockPass && !paidTaken);
    paidClaimed->SetActive(paidTaken);
    paidLocked->SetActive(!complete || !data.IsUnlockPass);
}

void Merge5PassCell::OnClickFree() {
    if (claim) claim(level, true);
}
void Merge5PassCell::OnClickPaid() {
    if (claim) claim(level, false);
}

void Merge5PassAlert::Open(Callback<> onClosed, bool isAutoPop) {
    UIMgr::Instance()->ShowAlert<Merge5PassAlert>(
        AlertName::Alert_Merge5Pass(), Unowned([onClosed, isAutoPop](Ref<Merge5PassAlert> window) {
            if (!window) return;
            window->closed = onClosed;
            window->Build();
            if (isAutoPop) {
                window->finishTip->Init("2018341", DirectionType::None, nullptr);
                window->finishTip->Show();
            }
            if (DigHasEnded() && PassRecord().GetUnclaimedPassRewardSlotCount() > 0) window->StartAutoClaim();
        }),
        {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge5PassAlert::Build() {
    cellPrefab->node->SetActive(false);
    for (const Merge5PassVo& row : Merge5PassCFG::Rows()) {
        const Ref<Merge5PassCell> cell = Instantiate(cellPrefab, list);
        cell->node->SetActive(true);
        cell->node->SetName("PassLevel" + std::to_string(row.Level));
        cell->level = row.Level;
        cell->claim = {this, &Merge5PassAlert::Claim};
        cells.push_back(cell);
    }
    Redraw();
    RefreshBottom();
}

void Merge5PassAlert::OnStart() {
    BaseAlert::OnStart();
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &Merge5PassAlert::OnPaySuccess});
    listening = true;
}

void Merge5PassAlert::OnDestroy() {
    StopListening();
    BaseAlert::OnDestroy();
}

void Merge5PassAlert::StopListening() {
    if (std::exchange(listening, false))
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &Merge5PassAlert::OnPaySuccess});
}

void Merge5PassAlert::RefreshBottom() {
    const std::string title = LanguageMgr::GetTextWithoutLocation(kPassTitleId);
    const bool bought = PassRecord().IsUnlockPass;
    bottomLayout->SetWidth(bought ? kBottomWidthBought : kBottomWidthForSale);
    buyRoot->SetActive(!bought);
    checkMark->SetActive(bought);
    bottomDesc->SetTextStr(LanguageMgr::GetFormatText(bought ? "2018326" : "2018325", {title}));
    if (bought) return;
    product = IapMgr::GetProductByName(kPassProduct);
    if (product) priceTxt->SetTextStr(product->GetLocalPriceStr());
}

void Merge5PassAlert::OnBuyBtnClick() {
    if (!product || PassRecord().IsUnlockPass) return;
    EventMgr::RuvEvent2("MergeDigBP", "Click_Purchase", "");
    IapMgr::PurchaseProduct(product);
}

void Merge5PassAlert::OnPaySuccess(const Payload& payload) {
    const IapProduct* sold = payload.Get<IapProduct*>(0);
    if (!sold || sold->productType != IapProductType::MergePass) return;
    AudioMgr::PlaySound("Common/Lock_Open");
    Redraw();
    RefreshBottom();
}

void Merge5PassAlert::Redraw() {
    const std::string atlas = WindowAtlas();
    for (const Ref<Merge5PassCell>& cell : cells) cell->Draw(atlas);
    shovelNum->SetTextStr(std::to_string(PassRecord().Merge5ItemNum));
}

void Merge5PassAlert::Claim(int level, bool isFree) {
    Merge5Data& data = PassRecord();
    if (!data.IsCompletePassLevel(level) || data.IsClaimPassReward(level, isFree)) return;
    if (!isFree && !data.IsUnlockPass) return;
    data.ClaimPassReward(level, isFree);
    AudioMgr::PlaySound("MainScene/Collect");
    ObserverMgr::notifyObserver("Merge5_RefreshShovelNum");
    Redraw();
}

// --- Claiming by itself, once the dig has ended: a row at a time, the list scrolling to the next. ---

bool Merge5PassAlert::RowCanClaim(size_t row) const {
    const int level = cells[row]->level;
    const Merge5Data& data = PassRecord();
    if (!data.IsCompletePassLevel(level)) return false;
    return !data.IsClaimPassReward(level, true) || (data.IsUnlockPass && !data.IsClaimPassReward(level, false));
}

size_t Merge5PassAlert::NextClaimableRow(size_t from) const {
    while (from < cells.size() && !RowCanClaim(from)) ++from;
    return from;
}

void Merge5PassAlert::StartAutoClaim() {
    autoClaiming = true;
    const size_t first = NextClaimableRow(0);
    autoClaimRow = first < cells.size() ? first : 0;
    inputMask->SetActive(true);
    scroll->StopMovement();
    DelayedCall(kAutoClaimStartDelay, {this, &Merge5PassAlert::ContinueAutoClaim});
}

void Merge5PassAlert::ContinueAutoClaim() {
    autoClaimRow = NextClaimableRow(autoClaimRow);
    if (autoClaimRow >= cells.size()) return FinishAutoClaim();
    const int level = cells[autoClaimRow]->level;
    Claim(level, true);
    Claim(level, false);
    const size_t next = NextClaimableRow(autoClaimRow + 1);
    if (next >= cells.size()) {
        DelayedCall(kAutoClaimStepDelay, {this, &Merge5PassAlert::FinishAutoClaim});
        return;
    }
    const int gap = int(next - autoClaimRow);
    autoClaimRow = next;
    DelayedCall(kAutoClaimStepDelay, {this, [this, gap] { ScrollThenClaim(gap); }});
}

void Merge5PassAlert::ScrollThenClaim(int rowCount) {
    const float step = cells.size() > 1 ? cells[0]->node->AnchoredPosition().y - cells[1]->node->AnchoredPosition().y
                                        : cells[0]->node->Size().y;
    const float overflow = list->Size().y - scroll->node->Size().y;
    if (step > 0 && overflow > 0) {
        const float from = scroll->VerticalNormalizedPosition();
        const float to = std::clamp(from - step * float(rowCount) / overflow, 0.0f, 1.0f);
        if (std::abs(to - from) >= 0.0001f) {
            scroll->StopMovement();
            Tween::KillAll(scroll);
            Tween::Float(from, to, kAutoClaimScrollDuration,
                         {this, [this](float position) { scroll->SetVerticalNormalizedPosition(position); }})
                .SetEase(Ease::OutCubic)
                .SetTarget(scroll)
                .SetLink(node)
                .OnComplete({this, &Merge5PassAlert::ContinueAutoClaim});
            return;
        }
    }
    ContinueAutoClaim();
}

void Merge5PassAlert::FinishAutoClaim() {
    autoClaiming = false;
    inputMask->SetActive(false);
}

void Merge5PassAlert::OnEscape() {
    if (!inputMask->ActiveSelf()) OnClose();
}

void Merge5PassAlert::OnClose() {
    const Callback<> after = closed;
    StopListening();
    OnCloseBtn();
    if (after) after();
}

// --- The stages. ---

void Merge5StageAlert::Open() {
    UIMgr::Instance()->ShowAlert<Merge5StageAlert>(AlertName::Alert_Merge5Stage(),
                                                   Unowned([](Ref<Merge5StageAlert> window) {
                                                       if (window) window->Build();
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge5StageAlert::Build() {
    cellPrefab->node->SetActive(false);
    const int current = ActivityMgr::GetMerge5CurStage();
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        const Ref<Merge5StageCell> cell = Instantiate(cellPrefab, list);
        cell->node->SetActive(true);
        cell->stageText->SetTextStr(std::to_string(row.Id));
        cell->needText->SetTextStr(std::to_string(row.NeedProgress));
        cell->rewardPrefab->node->SetActive(false);
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Rewards).rewardConfigList) {
            const Ref<OneRewardTip> view = Instantiate(cell->rewardPrefab, cell->rewardsRoot);
            view->node->SetActive(true);
            view->Init(reward);
        }
        cell->doneObj->SetActive(ActivityMgr::IsMerge5CompleteThisStage(row.Id));
        cell->currentObj->SetActive(row.Id == current && !ActivityMgr::IsMerge5CompleteThisStage(row.Id));
    }
}

void Merge5StageAlert::OnClose() { OnCloseBtn(); }
