#include "game/events/merge/gen4/Merge4Handbook.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/MergeTables.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/ItemId.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"

FIELDS(Merge4HandbookOneReward, REQUIRED(oneRewardTip), REQUIRED(checkTrans), REQUIRED(canvasGroup),
       REQUIRED(completeBackLight), REQUIRED(claimArea));
FIELDS(Merge4HandbookArea);
FIELDS(Merge4HandBookAlert);

namespace {

constexpr float kClaimedAlpha = 0.4f;

Routine Spring(Ref<Node> entry) {
    co_await NextFrame();
    entry->SetLocalScale(Vec3(1.1f, 0.85f, 1));
    co_await Tween::Scale(entry, Vec3(0.98f, 1.02f, 1), 1.0f / 12);
    co_await Tween::Scale(entry, Vec3(1.01f, 0.99f, 1), 0.05f);
    Tween::Scale(entry, Vec3(1), 0.05f);
}

}

// --- A reward entry. ---

void Merge4HandbookOneReward::Init(const RewardConfig& config, int state) {
    reward = config;
    oneRewardTip->Init(config, -1, true);
    // Coins show as a heap; a card pack's picture sits left of its middle, and so does its glow.
    if (config.itemId == int(ItemId::GoldCoin) && oneRewardTip->rewardIcon)
        ResU::LoadSpriteFromAtlas(oneRewardTip->rewardIcon, "Common_Icon", "Icon_CoinMore");
    completeBackLight->SetLocalPosition(Vec3(CardMgr::IsCardPack(config.itemId) ? -8.0f : 0.0f, 0, 0));
    Refresh(state);
}

void Merge4HandbookOneReward::Refresh(int state) {
    claimArea->SetActive(state == 1);
    SetCheckActive(state == 2);
    SetAlpha(state == 2 ? kClaimedAlpha : 1);
    completeBackLight->SetActive(state == 1);
}

void Merge4HandbookOneReward::ShowRewardActiveFx() {
    AudioMgr::PlaySound("MainScene/Mining_Merge_fly");
    StartRoutine(Spring(node));
}

void Merge4HandbookOneReward::PlayPickRewardAnim() {
    RewardU::PopUpSingleReward(reward, node, oneRewardTip->node->Position(), 0, false, 0.7f);
    SetAlpha(kClaimedAlpha);
    const Ref<Node> check = checkTrans;
    Tween::Sequence()
        .AppendInterval(1)
        .AppendCallback({this,
                         [this, check] {
                             SetCheckActive(true);
                             Refresh(2);
                             check->SetLocalScale(Vec3(0.1f));
                             Tween::Scale(check, 1, 0.2666667f).SetEase(Ease::OutBack).SetTarget(check);
                         }})
        .SetTarget(node);
}

void Merge4HandbookOneReward::SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }

void Merge4HandbookOneReward::SetCheckActive(bool shown) { checkTrans->SetActive(shown); }

void Merge4HandbookOneReward::OnDestroy() {
    Tween::KillAll(node);
    if (checkTrans) Tween::KillAll(checkTrans);
    Component::OnDestroy();
}

// --- An area. ---

void Merge4HandbookArea::BuildRewards() {
    if (!rewardConfigSet) return;
    const int state = GetState();
    for (const RewardConfig& reward : rewardConfigSet->rewardConfigList) {
        const Ref<Node> made = Instantiate(handbookRewardPrefab, handbookRewardsRoot);
        made->SetActive(true);
        const Ref<Merge4HandbookOneReward> entry = made->GetComponent<Merge4HandbookOneReward>();
        if (!entry) continue;
        entry->Init(reward, state);
        entries.push_back(entry);
    }
}

void Merge4HandbookArea::Refresh() {
    const int state = GetState();
    rewardCompleteBg->SetActive(state == 1);
    claimedObj->SetActive(false); // each entry wears its own tick, and a claimed chain has no button
    handbookRewardBtn->SetActive(state != 2);
    for (const Ref<Merge4HandbookOneReward>& entry : entries) entry->Refresh(state);
}

// The chain's last item looked at: a second later its reward comes alive.
void Merge4HandbookArea::OnChainCompleted() {
    window->SetMaskActive(true);
    Delay(node, 1, {this, &Merge4HandbookArea::PlayActiveAnim});
}

void Merge4HandbookArea::PlayActiveAnim() {
    if (!window) return;
    window->SetMaskActive(false);
    for (const Ref<Merge4HandbookOneReward>& entry : entries) {
        entry->ShowRewardActiveFx();
        entry->Refresh(1);
    }
    rewardCompleteBg->SetActive(true);
    const Ref<CanvasGroup> glow = rewardCompleteBg->GetOrAddComponent<CanvasGroup>();
    glow->SetAlpha(0);
    Tween::Fade(glow, 1, 0.25f);
    // The first chain completed in a run shows where its reward is claimed.
    const char* hint = Book().firstClaimHint;
    if (PrefsU::GetInt(hint, 0) != 0) return;
    PrefsU::SetInt(hint, 1);
    window->SetMaskActive(true);
    Delay(node, 2, {this, [this] {
                        if (window) window->SetMaskActive(false);
                    }});
    Delay(node, 1.25f, {this, [this] {
                            if (window) window->ShowClickGuide(true, handbookRewardBtn->Position());
                        }});
}

void Merge4HandbookArea::OnRewardClaimed() {
    PlayPickRewardsAnim();
    rewardCompleteBg->SetActive(false);
    handbookRewardBtn->SetActive(false);
}

void Merge4HandbookArea::PlayPickRewardsAnim() {
    window->SetMaskActive(true);
    Delay(node, 1, {this, [this] {
                        if (window) window->SetMaskActive(false);
                    }});
    for (const Ref<Merge4HandbookOneReward>& entry : entries) entry->PlayPickRewardAnim();
}

// --- The window. ---

namespace {

const MergeHandbookBook kDoorsBook{
    .ids =
        [](int type) {
            std::vector<int> ids;
            for (const Merge4ItemVo& row : Merge4ItemCFG::Rows())
                if (row.Type == type) ids.push_back(row.Id);
            return ids;
        },
    .state =
        [](int id) {
            const int* state = ActivityMgr::merge4HandbookDataDic.Find(id);
            return state ? *state : 0;
        },
    .isTop =
        [](int id) {
            const Merge4ItemVo* row = Merge4ItemCFG::getVo(id);
            return row && row->Level == 1;
        },
    .icon =
        [](int id) {
            const Merge4ItemVo* row = Merge4ItemCFG::getVo(id);
            return row ? row->Icon : std::string();
        },
    .atlas = [] { return MergeU::GetMergeAtlasName(ActivityType::Merge4); },
    .collect = [](int id) { ActivityMgr::UpdateMerge4Handbook(id, 2); },
    .claimed = [](int type) { return ActivityMgr::IsClaimedMerge4HandbookReward(Merge4ItemType{type}); },
    .allCollected = [](int type) { return ActivityMgr::IsClaimMerge4HandbookCells(Merge4ItemType{type}); },
    .reward = [](int type) { return ActivityMgr::GetMerge4HandbookRewardConfigSet(Merge4ItemType{type}); },
    .setClaimed = [](int type) { ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType{type}); },
    .onlyUnclaimed =
        [](int& type) {
            Merge4ItemType found{};
            const bool any = ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(found);
            type = int(found);
            return any;
        },
    .firstClaimHint = "Merge4HandbookRewardClick",
};

}

const MergeHandbookBook& Merge4HandBookAlert::Book() const { return kDoorsBook; }

std::vector<std::string> Merge4HandBookAlert::unloadResPaths;

void Merge4HandBookAlert::Preload(ResQueue* queue) {
    unloadResPaths.clear();
    const auto load = [queue](std::string path, bool sprite) {
        if (queue)
            sprite ? (void)queue->Load<Sprite>(path) : (void)queue->Load<Template>(path);
        else
            sprite ? ResU::LoadAsset<Sprite>(path, {}) : ResU::LoadAsset<Template>(path, {});
        unloadResPaths.push_back(std::move(path));
    };
    for (const Merge4ItemVo& row : Merge4ItemCFG::Rows()) {
        if (row.HandbookReward.empty()) continue;
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.HandbookReward).rewardConfigList)
            load(CardMgr::IsCardPack(reward.itemId)
                     ? CardMgr::GetCardPackIconWithNumPath(reward.itemId % 10)
                     : ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)),
                 true);
    }
    load(CardMgr::GetCardPackItemWithNumPath(), false);
}

void Merge4HandBookAlert::OnDestroy() {
    for (const std::string& path : std::exchange(unloadResPaths, {})) ResU::UnloadAsset(path);
    MergeHandBookAlert::OnDestroy();
}
