#include "game/level/flow/end/StepReward.h"

#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(StepReward, REQUIRED(layout), REQUIRED(StepTex), REQUIRED(Plus), REQUIRED(Item1), REQUIRED(Item2),
       REQUIRED(Item3), REQUIRED(Image1), REQUIRED(Image2), REQUIRED(Image3));
FIELDS(OutOfStepBattlePass, REQUIRED(battlePassDesc), REQUIRED(battleBuyBtn), OPTIONAL(battlePassReward1),
       OPTIONAL(battlePassReward2), OPTIONAL(bpRewardAvatarRoot1), OPTIONAL(bpRewardAvatarRoot2), REQUIRED(stepTex));

// ---- StepReward ----

void StepReward::SetRewardType(int steps, int item1, int item2, int item3) {
    StepTex->SetTextStr(NumberU::FormatCounts("+{0}", steps));
    Plus->SetActive(item1 > 0);
    Item1->SetActive(item1 > 0);
    Item2->SetActive(item2 > 0);
    Item3->SetActive(item3 > 0);
    // The row lays itself out; one or two items sit a little smaller than three.
    const float scale = item3 >= 1 ? 1 : (item2 >= 1 || item1 >= 1) ? 0.8f : 1;
    node->SetLocalScale(Vec3(scale));
}

void StepReward::SetRewardItem1(Sprite sprite) { Image1->SetSprite(sprite); }
void StepReward::SetRewardItem2(Sprite sprite) { Image2->SetSprite(sprite); }
void StepReward::SetRewardItem3(Sprite sprite) { Image3->SetSprite(sprite); }

void StepReward::SetRewardItem(int slot, Sprite sprite) {
    switch (slot) {
    case 0: return SetRewardItem1(sprite);
    case 1: return SetRewardItem2(sprite);
    case 2: return SetRewardItem3(sprite);
    default: return;
    }
}

// ---- OutOfStepBattlePass ----

ActivityType OutOfStepBattlePass::activityType() const { return ActivityType::BattlePass; }

void OutOfStepBattlePass::OnStart() { battleBuyBtn->OnClick({this, &OutOfStepBattlePass::OnBattlePassBuyBtnClick}); }

// The banner dresses itself once the window that holds it has said where it stands, and again at every later
// enabling: it comes alive in its window before the window places it.
void OutOfStepBattlePass::OnEnable() {
    if (placed) InitBattlePass();
}

void OutOfStepBattlePass::OnDestroy() {
    if (battleBuyBtn) battleBuyBtn->onClick.Remove({this, &OutOfStepBattlePass::OnBattlePassBuyBtnClick});
}

void OutOfStepBattlePass::SetInLifeStore(bool value) {
    isInLifeStore = value;
    const bool first = !placed;
    placed = true;
    if (first && node->ActiveInHierarchy()) InitBattlePass();
}

void OutOfStepBattlePass::SetDescNum() {
    stepsNum = GameMgr::isInLevelSceneBuyBPEarnSteps;
    movesNamed = true;
    battlePassDesc->SetTextLocalizeStr(LanguageMgr::GetCountText("2012222", stepsNum));
}

void OutOfStepBattlePass::InitBattlePass() {
    if (ActivityMgr::isBpTicketActivated) return;
    if (const IapProduct* product = CoinStoreU::GetBattlePassProduct())
        EventMgr::RuvEvent2(isInLifeStore ? "Banner_Life" : "Banner_Fail", "Banner_Show", product->productName);
    Ref<Node> avatarRoot = bpRewardAvatarRoot1;
    if (isInLifeStore) {
        const bool noAdverts = PlayerData::HasRemoveAds();
        if (battlePassReward1) battlePassReward1->SetActive(!noAdverts);
        if (battlePassReward2) battlePassReward2->SetActive(noAdverts);
        if (noAdverts) avatarRoot = bpRewardAvatarRoot2;
    }
    // The badge of moves belongs beside the moves: the lives shop speaks of lives.
    stepTex->node->SetActive(!isInLifeStore);
    if (!isInLifeStore && movesNamed) {
        // The moves the out-of-moves window named stay named.
        SetDescNum();
    } else {
        // The lives the pass raises: the lives shop, where no level runs, promises no moves. The two figures stand
        // as the most lives before and with the pass, bound to no word of their own in any language.
        battlePassDesc->SetTextLocalizeStr(LanguageMgr::GetFormatText(
            "2012015", {NumberU::GetPlainStr(QVConst::kLifeMaxCount),
                        NumberU::GetPlainStr(QVConst::kLifeMaxCount + GameMgr::kPassExtraLives)}));
    }
    ShowAvatar(avatarRoot);
}

// The player's own head in the pass's border, as the pass would dress it.
void OutOfStepBattlePass::ShowAvatar(Ref<Node> root) {
    if (avatar) Destroy(avatar);
    avatar = nullptr;
    if (!root || !ResU::Exists(RewardU::kUserAvatarPath)) return;
    const int version = ++avatarVersion;
    ResU::Instantiate(RewardU::kUserAvatarPath, root,
                      {this, [this, version](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           if (version != avatarVersion) return Destroy(made);
                           avatar = made;
                           made->SetLocalScale(1);
                           if (const Ref<UserAvatar> face = made->GetComponent<UserAvatar>())
                               face->Init(PlayerData::HeadIconId(), kPassBorder, 0, kNoRegion);
                       }});
}

void OutOfStepBattlePass::OnBattlePassBuyBtnClick() {
    if (const IapProduct* product = CoinStoreU::GetBattlePassProduct())
        EventMgr::RuvEvent2(isInLifeStore ? "Banner_Life" : "Banner_Fail", "Banner_Click", product->productName);
    // The offer learns where it was opened from: the lives shop, a level (whose moves it shows), or home.
    const bool lifeStore = isInLifeStore;
    UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(),
                                                     Unowned([lifeStore](Ref<BattlePassBuyAlert> offer) {
                                                         if (!offer) return;
                                                         if (lifeStore) return offer->SetData(3);
                                                         offer->SetData(GameMgr::isInLevelScene ? 2 : 0);
                                                         offer->SetStepsNum();
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 1});
}
