// The digging board's stage chest: the box of the stage the gems fill, whose tip lists what it holds, and the box
// that opens over the board when a gem completes its stage. The rewards were granted with the tap; the box only
// shows them. The last stage's box opens over home: the board closes behind it and comes back once it is collected.
#include "engine/ui/Button.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr std::string_view kBoxFolder = "RewardBox_Icon";
constexpr std::string_view kBoxSpines = "Assets/Res/Effects/Spine/UI/MainScene/";
constexpr float kBoxScale = 0.46f;
constexpr float kBoxRefreshDelay = 0.2f;

RewardConfigSet StageRewards(int stage) {
    const Merge5StageRewardVo* row = ActivityMgr::GetMerge5StageRewardVo(stage);
    return row ? RewardConfigSet::ParseStr(row->Rewards) : RewardConfigSet{};
}

// An open box reopens the board over home once its rewards are collected.
void ReopenBoard() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View(), Unowned([](Ref<BaseAlert>) {
                                     const Ref<MainScene> home = MainScene::Instance();
                                     if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(false, 0);
                                 }),
                                 {.openAnimation = 1, .showBlackBgType = 1});
}

}

// The chest of the current stage, open once every stage is done; its tip lists the stage's rewards.
void Merge5View::InitStageRewardBox() {
    BindStageRewardTip();
    RefreshStageRewardBox();
}

void Merge5View::BindStageRewardTip() {
    if (!ActivityMgr::GetMerge5StageRewardVo(ActivityMgr::GetMerge5CurStage())) return;
    const RewardConfigSet rewards = StageRewards(ActivityMgr::GetMerge5CurStage());
    // Below the box, its arrow at the bubble's right end: above it, the bubble would lie over the board's close X.
    stageRewardTip->Init(rewards, false, DirectionType::RightDown, nullptr);
    RefreshLockStageRewardPath(&rewards);
}

void Merge5View::RefreshStageRewardBox() {
    if (IsDestroyed()) return;
    const bool allDone = ActivityMgr::IsMerge5CompleteAllStage();
    const Merge5StageRewardVo* row = ActivityMgr::GetMerge5StageRewardVo(ActivityMgr::GetMerge5CurStage());
    if (const Ref<Button> button = stageRewardBoxBtn->GetComponent<Button>()) button->SetInteractable(!allDone);
    if (!row) return;
    const std::string sprite = "Icon_" + row->RewardBoxName + (allDone ? "_2" : "");
    const std::string path = ResU::LoadSpriteFromNotAtlas(stageRewardBoxImg, kBoxFolder, sprite);
    AddNeedUnloadPath(path);
    RefreshLockStageRewardSpritePath(path);
}

void Merge5View::OnClickRewardBoxBtn() {
    if (ActivityMgr::IsMerge5CompleteAllStage()) return;
    if (stageRewardTip->isOnShow) return stageRewardTip->Hide();
    // The box sits on the stage bar that the bar's guide lifts over its shade: the tip shows beside it there.
    if (GameMgr::isMerge5Guide && guideView && guideView->GuideType() == Merge5GuideAlert::kProgressGuide)
        guideView->LiftBeside(stageRewardTip->node);
    stageRewardTip->SetWorldPosition(stageRewardBoxBtn->Position());
    stageRewardTip->Show(stageRewardBoxBtn);
}

// What the chest shows stays loaded while it is shown: its rewards' pictures and its own.
void Merge5View::RefreshLockStageRewardPath(const RewardConfigSet* rewards) {
    for (const std::string& path : std::exchange(lockedStageRewardPaths, {})) ResU::LockAsset(path, false);
    if (!rewards) return;
    const auto hold = [this](std::string path) {
        ResU::LockAsset(path, true);
        lockedStageRewardPaths.push_back(std::move(path));
    };
    for (const RewardConfig& reward : rewards->rewardConfigList) {
        if (CardMgr::IsCardPack(reward.itemId)) {
            hold(CardMgr::GetCardPackItemWithNumPath());
            const CardPackVo* pack =
                CardMgr::Instance() ? CardMgr::Instance()->GetCardPackVoByItemId(reward.itemId) : nullptr;
            hold(CardMgr::GetCardPackIconWithNumPath(pack ? pack->Level
                                                          : CardMgr::GetCardPackLevelByItemId(reward.itemId)));
            continue;
        }
        hold(ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)));
    }
}

void Merge5View::RefreshLockStageRewardSpritePath(const std::string& path) {
    if (path == lockedStageBoxPath) return;
    if (!lockedStageBoxPath.empty()) ResU::LockAsset(lockedStageBoxPath, false);
    lockedStageBoxPath = path;
    if (!path.empty()) ResU::LockAsset(path, true);
}

// The box of the stage just completed, or the last one's once every stage is done.
void Merge5View::PlayStageRewardBoxAnim() {
    const int last = ActivityMgr::GetMerge5MaxStage();
    const int current = ActivityMgr::GetMerge5CurStage();
    const int box = current >= last && ActivityMgr::IsMerge5CompleteThisStage(current)
                        ? last
                        : std::clamp(current - 1, 1, std::max(last, 1));
    const Merge5StageRewardVo* row = ActivityMgr::GetMerge5StageRewardVo(box);
    if (!row) {
        mask->SetActive(false);
        return;
    }
    PlayOpenRewardBox(row->RewardBoxName, StageRewards(box), stageRewardBoxBtn->Position(), box >= last);
}

void Merge5View::PlayOpenRewardBox(const std::string& rewardBoxName, const RewardConfigSet& rewards, Vec3 startPos,
                                   bool jumpToMainScene) {
    isClaimingLastStageReward = jumpToMainScene;
    const std::string path = std::string(kBoxSpines) + rewardBoxName;
    const std::string key(FlyRewardGiftBoxAndOpen::kKey);
    // A reward window already standing refuses this one: the claim ends here, and the board stays the player's.
    if (UIMgr::Instance()->HoldsKey(key)) {
        isClaimingLastStageReward = false;
        mask->SetActive(false);
        return RefreshStageRewardBox();
    }
    ResU::Instantiate(path, node,
                      {this, [this, path, rewards, startPos, jumpToMainScene](const std::string&, Ref<Node> box) {
                           DelayedCall(kBoxRefreshDelay, {this, &Merge5View::RefreshStageRewardBox});
                           if (!box) {
                               // No box to open: the rewards were paid with the tap, and the board plays on.
                               isClaimingLastStageReward = false;
                               mask->SetActive(false);
                               ResU::UnloadAsset(path);
                               return;
                           }
                           box->SetPosition(startPos);
                           box->SetLocalScale(Vec3(kBoxScale));
                           UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                               FlyRewardGiftBoxAndOpen::kKey,
                               {this,
                                [this, path, box, rewards, jumpToMainScene](Ref<FlyRewardGiftBoxAndOpen> layer) {
                                    mask->SetActive(false);
                                    if (!layer) {
                                        isClaimingLastStageReward = false;
                                        if (box) Destroy(box);
                                        return;
                                    }
                                    layer->SetTitle(LanguageMgr::GetText("1002025"));
                                    layer->AddNeedUnloadPath(path);
                                    layer->ShowRewardLayer(box, rewards, ActivityType::Merge5, true,
                                                           jumpToMainScene ? Unowned([] { ReopenBoard(); })
                                                                           : Callback<>{},
                                                           !jumpToMainScene);
                                    if (jumpToMainScene) OnCloseBtn();
                                }},
                               {.openAnimation = 0,
                                .showBlackBgType = kNoMask,
                                .loadFailed = {this, [this, box, path](const std::string&) {
                                                   isClaimingLastStageReward = false;
                                                   mask->SetActive(false);
                                                   if (box) Destroy(box);
                                                   ResU::UnloadAsset(path);
                                               }}});
                       }});
}
