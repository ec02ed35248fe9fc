#include "game/events/merge/gen3/Merge3Handbook.h"

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/MergeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"

FIELDS(Merge3HandbookCell, REQUIRED(bg), REQUIRED(icon), REQUIRED(arrow), REQUIRED(lockObj), OPTIONAL(waitingFx),
       HANDLER(OnClickBtn));
FIELDS(Merge3HandbookArea, FIELD(showType), REQUIRED(layoutGroup), REQUIRED(handbookCellPrefab),
       REQUIRED(handbookRewardsRoot), REQUIRED(handbookRewardPrefab), REQUIRED(handbookRewardBtn),
       REQUIRED(rewardCompleteBg), REQUIRED(claimedObj), HANDLER(OnClickHandbookRewardBtn));
FIELDS(Merge3HandBookAlert, REQUIRED(areas), REQUIRED(mask), REQUIRED(hand));

namespace {

constexpr int kCoinsACell = 5;
constexpr int kLineCount = 4;
constexpr char kFirstClaimHint[] = "Merge3HandbookRewardClick";

std::string FarmAtlasName() {
    switch (PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge3)) {
    case ActivityTheme::Halloween: return "Merge3_Halloween_remote";
    case ActivityTheme::Christmas: return "Merge3_Christmas_remote";
    default: return "Merge3_remote";
    }
}

}

// --- A cell. ---

void Merge3HandbookCell::Init(int itemId, int itemState, bool showArrow, const std::string& atlas,
                              Callback<int> onCollect) {
    id = itemId;
    state = itemState;
    clickCallback = std::move(onCollect);
    const Merge3ItemVo* row = Merge3ItemCFG::getVo(itemId);
    arrow->SetActive(showArrow && !(row && row->Level == 1));
    bg->SetActive(state >= 1);
    icon->node->SetActive(state >= 1);
    lockObj->SetActive(state < 1);
    if (waitingFx) waitingFx->SetActive(state == 1);
    if (state >= 1 && row) ResU::LoadSpriteFromAtlas(icon, atlas, row->Icon);
}

// A found item's first tap pays its coins, in the same save as its collection.
void Merge3HandbookCell::OnClickBtn() {
    if (state != 1) return;
    state = 2;
    if (waitingFx) waitingFx->SetActive(false);
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() + kCoinsACell);
    RewardU::PopUpRewards3(RewardConfigSet::ParseStr("2_5"), node, icon->node->Position(), 50, 100, 0);
    AudioMgr::PlaySound("MainScene/Collect");
    Tween::KillAll(icon->node);
    icon->node->SetLocalScale(Vec3(1.2f));
    Tween::Scale(icon->node, 1, 0.25f).SetEase(Ease::OutBack);
    if (clickCallback) clickCallback(id);
}

// --- An area. ---

int Merge3HandbookArea::GetState() const {
    const auto type = Merge3ItemType{showType};
    if (ActivityMgr::IsClaimedMerge3HandbookReward(type)) return 2;
    return ActivityMgr::IsClaimMerge3HandbookCells(type) ? 1 : 0;
}

void Merge3HandbookArea::Build(Merge3HandBookAlert& owner) {
    window = Ref<Merge3HandBookAlert>(&owner);
    handbookCellPrefab->node->SetActive(false);
    handbookRewardPrefab->node->SetActive(false);
    const std::string atlas = FarmAtlasName();
    int n = 0;
    for (const Merge3ItemVo& row : Merge3ItemCFG::Rows()) {
        if (row.Type != showType) continue;
        ++n;
        const Ref<Merge3HandbookCell> cell = Instantiate(handbookCellPrefab, layoutGroup);
        cell->node->SetActive(true);
        const int* state = ActivityMgr::merge3HandbookDataDic.Find(row.Id);
        cell->Init(row.Id, state ? *state : 0, n % kLineCount != 0, atlas, {this, &Merge3HandbookArea::OnClickCell});
    }
    rewardConfigSet = ActivityMgr::GetMerge3HandbookRewardConfigSet(Merge3ItemType{showType});
    if (rewardConfigSet)
        for (const RewardConfig& reward : rewardConfigSet->rewardConfigList) {
            const Ref<OneRewardTip> view = Instantiate(handbookRewardPrefab, handbookRewardsRoot);
            view->node->SetActive(true);
            view->Init(reward);
            rewards.push_back(view);
        }
    Refresh();
}

void Merge3HandbookArea::Refresh() {
    const int state = GetState();
    rewardCompleteBg->SetActive(state == 1);
    claimedObj->SetActive(state == 2);
    for (const Ref<OneRewardTip>& view : rewards) view->node->SetLocalScale(Vec3(state == 2 ? 0.85f : 1));
}

void Merge3HandbookArea::OnClickCell(int itemId) {
    ActivityMgr::UpdateMerge3Handbook(itemId, 2);
    if (GetState() != 1) return;
    // The chain's last item collected: its reward comes alive a second later.
    if (window) window->SetMaskActive(true);
    Delay(node, 1, {this, [this] {
                        if (window) window->SetMaskActive(false);
                        Refresh();
                        AudioMgr::PlaySound("MainScene/Area_Particle2");
                        if (PrefsU::GetInt(kFirstClaimHint, 0) == 0 && window) {
                            PrefsU::SetInt(kFirstClaimHint, 1);
                            window->ShowClickGuide(true, handbookRewardBtn->Position());
                        }
                    }});
}

// The chain's reward, granted with its claim mark in one save.
void Merge3HandbookArea::OnClickHandbookRewardBtn() {
    const auto type = Merge3ItemType{showType};
    if (ActivityMgr::IsClaimedMerge3HandbookReward(type)) return;
    if (window) window->ShowClickGuide(false, {});
    if (!ActivityMgr::IsClaimMerge3HandbookCells(type) || !rewardConfigSet) return;
    RewardU::PickReward(*rewardConfigSet);
    ActivityMgr::SetMerge3HandbookRewardClaimFlag(type);
    RewardU::PopUpRewards3(*rewardConfigSet, node, handbookRewardBtn->Position(), 50, 100, 0);
    AudioMgr::PlaySound("MainScene/Collect");
    Refresh();
}

// --- The window. ---

void Merge3HandBookAlert::OnStart() {
    BaseAlert::OnStart();
    hand->SetActive(false);
    mask->SetActive(false);
    for (const Ref<Merge3HandbookArea>& area : areas) area->Build(*this);
    // A chain whose reward waits: the hand points at its button.
    Merge3ItemType waiting{};
    if (ActivityMgr::IsMerge3OnlyHaveUnclaimedHandbookReward(waiting))
        for (const Ref<Merge3HandbookArea>& area : areas)
            if (area->showType == int(waiting)) {
                const Ref<Node> button = area->handbookRewardBtn;
                DelayedCall(0.3f, {this, [this, button] { ShowClickGuide(true, button->Position()); }});
                break;
            }
}

void Merge3HandBookAlert::OnUpdate() {
    if (Input::PointerPressed() && hand->ActiveSelf()) hand->SetActive(false);
}

void Merge3HandBookAlert::SetMaskActive(bool shown) { mask->SetActive(shown); }

void Merge3HandBookAlert::ShowClickGuide(bool shown, Vec3 position) {
    hand->SetActive(shown);
    if (!shown) return;
    hand->SetPosition(position);
    hand->SetLocalPosition(hand->LocalPosition() + Vec3(8, -42, 0));
}

void Merge3HandBookAlert::OnCloseBtn() {
    if (IsClosed()) return;
    const Callback<> then = std::exchange(closeCallback, {});
    BaseAlert::OnCloseBtn();
    if (then) then();
}

void Merge3HandBookAlert::OnEscape() {
    if (mask->ActiveSelf()) return;
    OnCloseBtn();
}

void Merge3HandBookAlert::OnDestroy() {
    ObserverMgr::notifyObserver("Coin_ShowChange");
    BaseAlert::OnDestroy();
}
