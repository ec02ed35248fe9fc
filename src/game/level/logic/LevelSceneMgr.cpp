/*
 * Keeps the state of the running level in the namespace's variables and passes changes on to the
 * current ILevelLogic, where there is one. ResetLevelData starts a level. Producers announce goal
 * items through AddWillCollectCount, and landed items arrive in addAlreadyCollectCount, which
 * declares the win once all goals are finished. SetLevelSuccess then pays and saves the result.
 * Adding moves works the other way round and puts a level that had ended back into play.
 */
#include "game/level/logic/LevelSceneMgr.h"

#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/MapU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/DataMgr.h"
#include "game/rescue/RescueTempDecorateU.h"

namespace LevelSceneMgr {
namespace {

bool IsLevelOfType(LevelDifficultyType type) { return levelConfig && levelConfig->levelDifficultyType == type; }

// Looks up without inserting, as operator[] would. GetOtherNeedCollect asks whether a type has an
// entry, so a mere look must not create one.
int CountIn(const OrderedMap<LevelCollectType, int>& counts, LevelCollectType type) {
    const auto found = counts.find(type);
    return found == counts.end() ? 0 : found->second;
}

void ResumePlay(ILevelLogic& level) {
    level.isCheckingToEndGame = false;
    level.SetGameStatus(LevelGameStatus::Start);
    level.SetOverType(LevelGameOverType::None);
}

// Once the last bear or dog is found, the boxes that are left have nothing more to hide.
void ClearEmptyHideouts(LevelCollectType type) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !IsAnyOf(type, LevelCollectType::Dog, LevelCollectType::Bear)) return;
    // Called after the new items have been added to the count, so the last find already shows up
    // here as 0.
    if (CollectTargetU::GetNeedCollectCount(type) != 0) return;
    if (type == LevelCollectType::Dog)
        level->ClearAllDogHouses();
    else
        level->ClearAllBearBoxSprites();
}

// The level's screen ends play when the last goal item lands. This is for when it never does.
void EndPlayAtTheLatest(Ref<ILevelLogic> level) {
    constexpr float kPatience = 5;
    // A rescue level gets no timer, and neither does one that is already over.
    if (!level || IsLevelOfType(LevelDifficultyType::Rescue) || level->gameStatus == LevelGameStatus::Over) return;
    // Five seconds later another level may be running, so the callback acts only if this one is
    // still the current instance and has not ended by itself.
    Delay(kPatience, {level, [level] {
                          if (level != ILevelLogic::Instance() || level->gameStatus == LevelGameStatus::Over) return;
                          level->SetGameStatus(LevelGameStatus::Over);
                          DebugEx::LogError("触发保护：5s后强制设为已结束");
                      }});
}

}

void ResetLevelData(std::shared_ptr<LevelConfig> level) {
    levelConfig = std::move(level);
    itemStep = usedStep = extraStep = 0;
    coinAddStepCount = adAddStepCount = discountCoinAddStepCount = addStepAdShowTimes = 0;
    isFreePropIdUsed = allGoalCompleted = false;
    costGameStartItemIds.clear();
    gameStartAdsItemId = 0;
    // Walks pointers to the dictionaries, so that the originals are cleared and not copies.
    for (auto* cleared :
         {&collectedFlexElements, &collectedBarrierElements, &collectedLargeElements, &collectedGroundElements,
          &collectedCoverElements, &collectedSurroundElements, &collectedSkyElements, &collectedAppendElements})
        cleared->clear();
    levelGoalWillCollectDic.clear();
    levelGoalAlreadyCollectDic.clear();
    resetCompoundSpecialElementCount();
    collectCoins = baseCollectCoin = moreExtraCoins = paidMoreExtraCoins = 0;
    isAwardSettled = false;
    PrefsU::SetString("levelRwords", "");
}

// The over type doubles as the guard: once it is Success, a further call returns before anything
// is paid or counted again. A rescue level gets the over type and nothing else from here.
void SetLevelSuccess() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->overType == LevelGameOverType::Success) return;
    level->SetOverType(LevelGameOverType::Success);
    if (IsLevelOfType(LevelDifficultyType::Rescue)) return;

    MapU::GetLevelBaseReward();
    MapU::EndGameSetData();
    DynamicDifficultyMgr::LevelPass(levelConfig->levelId);
    level->PassEvent();
    if (IsLevelOfType(LevelDifficultyType::SuperHard))
        ActivityMgr::AddMission1Progress(Mission1Type::PassSuperHardLevels, 1);
    if (IsLevelOfType(LevelDifficultyType::Hard)) ActivityMgr::AddMission2Progress(Mission2Type::PassHardLevels, 1);
    // Saving follows the reward and the mission progress so that it includes them. The cached
    // level is deleted only after that.
    PrefsU::Save();
    DataMgr::SaveData_ToServer();
    LevelCacheData::DeletOnceSaved();
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->IsCanLoadInterstitialAd(false))
        ads->PreLoadInterstitialAd();
}

// ---- Moves ----

int getTotalStep() { return levelConfig ? levelConfig->stepLimit + itemStep : 0; }

// With a limit of 20, 3 start moves, 5 extra and 22 used, this gives 6. It stops at 0 when more
// was used than there is.
int getRemainStep_IncludeExtra() { return levelConfig ? std::max(0, getTotalStep() + extraStep - usedStep) : 0; }

// Leaves out the start moves as well as the extra ones: a limit of 20 with 22 used gives 0,
// whatever was added.
int getRemainStep_ExcludeExtra() { return levelConfig ? std::max(0, levelConfig->stepLimit - usedStep) : 0; }

void CostStep(int step) {
    if (RescueTempDecorateU::TempMini_NoCostStep()) return;
    usedStep += step;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->RefreshWhenStepChangeStatus();
}

// Clears gameEnd too and tells the level's screen, neither of which RVPreAddExtra5Step does.
void AddExtraStep(int step) {
    extraStep += step;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
        level->gameEnd = false;
        ResumePlay(*level);
    }
    ObserverMgr::notifyObserver("LevelUI_InitStep", step, true);
}

void AddBoughtMoves(int step) {
    AddExtraStep(step);
    // Has to follow AddExtraStep, or the saved level would lack the new moves.
    LevelCacheData::SaveNow();
    AudioMgrU::PlayBGM_ContinueBgMusic();
}

void RVPreAddExtra5Step(int step) {
    extraStep += step;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) ResumePlay(*level);
    LevelCacheData::SaveNow();
}

// Without a discounted continue, those paid by coins and by ads all count: 2 and 1 give 3. After a
// discounted one, only coin continues at the ordinary price count: 2 with 1 of them discounted
// give 1.
int CurCoinAddStepIndex() {
    return discountCoinAddStepCount < 1 ? totalAddStepCount() : coinAddStepCount - discountCoinAddStepCount;
}

// ---- Goals ----

void AddWillCollectCount(LevelCollectType type, int addCount) { levelGoalWillCollectDic[type] += addCount; }

// With a goal of 10, 9 announced is not full and 10 is. Without a level the goal is 0.
bool GetWillCollectFull(LevelCollectType type) {
    const int goal = levelConfig ? levelConfig->levelTargetConfig.getLevelCollectTypeCount(type) : 0;
    return CountIn(levelGoalWillCollectDic, type) >= goal;
}

bool GetOtherNeedCollect(LevelCollectType type) {
    // The first kind that qualifies decides, and later ones are not looked at. A kind with nothing
    // announced and no entry among the collected is passed over.
    for (const auto& [other, announced] : levelGoalWillCollectDic) {
        if (other != type && (announced >= 1 || levelGoalAlreadyCollectDic.contains(other)))
            return getAlreadyCollectCount(other) < announced;
    }
    return false;
}

int getAlreadyCollectCount(LevelCollectType type) { return CountIn(levelGoalAlreadyCollectDic, type); }

// Adds first, since both the hideouts and the goal check read the new count. While goals are open,
// and again after the win, the call ends with CheckLastGoal.
void addAlreadyCollectCount(LevelCollectType type, int addNum) {
    levelGoalAlreadyCollectDic[type] += addNum;
    ClearEmptyHideouts(type);
    if (allGoalCompleted || !LevelGoalU::allGoalIsFinish()) return LevelGoalU::CheckLastGoal();
    // Set before the win is handled, so that items landing later neither repeat it nor start
    // another timer.
    allGoalCompleted = true;
    SetLevelSuccess();
    EndPlayAtTheLatest(ILevelLogic::Instance());
}

// ---- Specials and coins ----

void AddActivateCount_Special(std::string_view collectID, int num) {
    // Ids other than these two are ignored.
    if (collectID == kPlaneCollectId) activatePlaneCount += num;
    if (collectID == kBombCollectId) activateBombCount += num;
}

// A null element is treated as None and counts nothing. Rows and columns share one counter.
void addCompoundSpecialElementCount(Ref<ElementSprite> element) {
    switch (element ? element->GetSpecialElementType() : SpecialElementType::None) {
    case SpecialElementType::SpecialRow:
    case SpecialElementType::SpecialCol: ++compoundColAndRowTotalCount; break;
    case SpecialElementType::SpecialBomb: ++compoundBombTotalCount; break;
    case SpecialElementType::SpecialColor: ++compoundColorBallTotalCount; break;
    case SpecialElementType::SpecialPlane: ++compoundPlaneTotalCount; break;
    case SpecialElementType::None: break;
    }
}

void resetCompoundSpecialElementCount() {
    compoundColAndRowTotalCount = compoundBombTotalCount = compoundColorBallTotalCount = compoundPlaneTotalCount = 0;
}

void AddCollectCoinCount() {
    if (!IsLevelOfType(LevelDifficultyType::Coin)) return;
    ++collectCoins;
    // The coin counts as collected either way, and as paid only if the payment went through. After
    // 40 collected and 37 paid, GetMoreCollectCoinCount still reports 3.
    if (MapU::PayAwardCoins(1)) ++baseCollectCoin;
}

// On a coin level nothing is paid here, so the whole amount stays in GetMoreExtraCoinCount.
void AddMoreExtraCoin(int count) {
    moreExtraCoins += count;
    if (!IsLevelOfType(LevelDifficultyType::Coin) && MapU::PayAwardCoins(count)) paidMoreExtraCoins += count;
}

}
