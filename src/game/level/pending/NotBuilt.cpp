// Weak, so that a real definition takes over without an edit here.
#include "game/level/board/LevelMapU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"

#pragma clang attribute push(__attribute__((weak)), apply_to = function)
void BoardLogic::ChangeElementSprite(int, Ref<ElementSprite>, bool, bool) { NOT_BUILT(); }
void BoardLogic::ChangeElementSprite(int, Ref<ElementSprite>, int, Ref<ElementSprite>, bool) { NOT_BUILT(); }
bool BoardLogic::RemoveElementSprite(int) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::IsEffectElement(Ref<ElementSprite>) const {
    NOT_BUILT();
    return {};
}
bool BoardLogic::ExplodeElementSprite(int, bool, bool, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::ExplodeElementSprite(int, bool, Ref<ElementSprite>, bool, float, bool, bool, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::ExplodeElementSprite2(int, bool, Ref<ElementSprite>, bool, float, bool, bool, bool) {
    NOT_BUILT();
    return {};
}
void BoardLogic::ExplodeSideElementSprite(Ref<ElementSprite>, ElementList*, ElementList*, RemoveDuplicateType) {
    NOT_BUILT();
}
void BoardLogic::ExplodeTileNonRecursive(bool, Ref<ElementSprite>, bool, bool) { NOT_BUILT(); }
void BoardLogic::ExplodeNomalTileNonRecursive(bool, Ref<ElementSprite>, bool, bool) { NOT_BUILT(); }
bool BoardLogic::ExplodeCover(int, bool, Ref<ElementSprite>, bool&) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::ExplodeFiveColorElementSpriteWithDir(int, int, bool, Ref<FiveColorSprite>, DirectionType, bool, bool,
                                                      bool, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::ExplodeFiveColorElementSpriteWithAnim(int, bool, Ref<FiveColorSprite>, bool, bool, bool, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::CanCreateCarpet(int, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::CanCreateCarpet(int, Ref<ElementSprite>, bool) {
    NOT_BUILT();
    return {};
}
void BoardLogic::CreateCarpet(int, bool, DirectionType, float) { NOT_BUILT(); }
void BoardLogic::CreateCarpetWithoutAnim(int) { NOT_BUILT(); }
bool BoardLogic::CheckAndHandleMatch(bool, bool, bool) {
    NOT_BUILT();
    return {};
}
bool BoardLogic::TryExchangeAndFindMatch(Ref<ElementSprite>, int, bool, bool) {
    NOT_BUILT();
    return {};
}
void BoardLogic::GetSpecialMatchTiles(std::vector<int>&) { NOT_BUILT(); }
const std::vector<MatchInfo*>& BoardLogic::GetAllExchangedMatchable() {
    NOT_BUILT();
    static const std::vector<MatchInfo*> none;
    return none;
}
int BoardLogic::GetMaxColor() {
    NOT_BUILT();
    return {};
}
Ref<ElementSprite> BoardLogic::CreateSpecialElementSprite(SpecialElementType, int, CreatSpecialByType, bool, bool) {
    NOT_BUILT();
    return {};
}
void BoardLogic::PerformCostLife() { NOT_BUILT(); }
void BoardLogic::OperateAftPerformCostLife() { NOT_BUILT(); }
void BoardLogic::RefreshWhenStepChangeStatus() { NOT_BUILT(); }
void BoardLogic::CheckOprateActiveEnd() { NOT_BUILT(); }
void BoardLogic::AddQueue_Combo(const DelayCallData&) { NOT_BUILT(); }
void BoardLogic::AwardSpecialCandies() { NOT_BUILT(); }
void BoardLogic::UpdateGoalChanged(bool) { NOT_BUILT(); }
void BoardLogic::MoveToUIGoalItem(Ref<Node>, LevelCollectType, int, bool, bool) { NOT_BUILT(); }
void BoardLogic::FlyCollectToUI(Ref<Node>, LevelCollectType, int, std::optional<bool>, int) { NOT_BUILT(); }
void BoardLogic::AddFlyingCount(LevelCollectType) { NOT_BUILT(); }
void BoardLogic::RemoveFlyingCount(LevelCollectType) { NOT_BUILT(); }
int BoardLogic::GetCollectingCount(LevelCollectType) const {
    NOT_BUILT();
    return {};
}
void BoardLogic::CreateSmallGummy(int, int) { NOT_BUILT(); }
void BoardLogic::CreateMidGummy(Vec3, DirectionType, int, int) { NOT_BUILT(); }
void BoardLogic::CreatePenguin(int, int) { NOT_BUILT(); }
void BoardLogic::ClearAllBearBoxSprites() { NOT_BUILT(); }
void BoardLogic::ClearAllDogHouses() { NOT_BUILT(); }
void BoardLogic::RefreshAimTipStatus() { NOT_BUILT(); }
void BoardLogic::RefreshMatchTipStatus() { NOT_BUILT(); }
void BoardLogic::ClearAllMatchTips() { NOT_BUILT(); }
void BoardLogic::ClearAllAimTips() { NOT_BUILT(); }
void BoardLogic::OnUpdate_Combo() { NOT_BUILT(); }
bool BoardLogic::SwapIntoCombo(const Swap&) {
    NOT_BUILT();
    return {};
}
void LevelLogic::PlayBGM() { NOT_BUILT(); }
void LevelLogic::PassEvent() { NOT_BUILT(); }
void LevelLogic::RealLoseEvent() { NOT_BUILT(); }
void LevelLogic::CheckEndLevelReward() { NOT_BUILT(); }
void LevelLogic::FinalAwardSpecialCandies() { NOT_BUILT(); }
void LevelLogic::StatisticalEvent_LevelBegin() { NOT_BUILT(); }
void LevelLogic::SetDataAfterLevelEnd() { NOT_BUILT(); }
void LevelLogic::OnBoosterButtonClick(Ref<Component>) { NOT_BUILT(); }
bool LevelLogic::RefreshBoosterTips() {
    NOT_BUILT();
    return {};
}
void LevelLogic::Update_GameEnd() { NOT_BUILT(); }
void LevelLogic::StopBoundsTimeRoutine() { NOT_BUILT(); }
int LevelMapU::GetUpEmptyRow() {
    NOT_BUILT();
    return {};
}
int LevelMapU::GetDownEmptyRow() {
    NOT_BUILT();
    return {};
}
int LevelMapU::GetLeftEmptyCol() {
    NOT_BUILT();
    return {};
}
int LevelMapU::GetRightEmptyCol() {
    NOT_BUILT();
    return {};
}
int LevelMapU::GetElementIndexByWorldPos(Vec3) {
    NOT_BUILT();
    return {};
}
float MapU::GetLevelMapOffsetY() {
    NOT_BUILT();
    return {};
}
Routine MapBoosterU::UseStartBooster() {
    NOT_BUILT();
    co_return;
}
void MapBoosterU::UseGameBooster(Ref<LevelBoosterButton>) { NOT_BUILT(); }
EntranceGenConfig ElementGenU::randomEntranceGenConfig_NormalEntrance(const SpawnList&, int) {
    NOT_BUILT();
    return {};
}
Ref<ElementSprite> ElementSpriteU::createElementSprite(const EntranceGenConfig&, int) {
    NOT_BUILT();
    return {};
}
Ref<ElementSprite> EntranceCustomChanceConfig::createElementByChanceConfig(int) const {
    NOT_BUILT();
    return {};
}
Ref<ElementSprite> EntranceCustomPresetConfig::createElementByPresetConfig() {
    NOT_BUILT();
    return {};
}
Ref<SurroundSprite> EntranceCustomPresetConfig::createSurroundByPresetConfig() {
    NOT_BUILT();
    return {};
}
void DynamicDifficultyMgr::RefreshAfterStepChangeStatus() { NOT_BUILT(); }
void DynamicDifficultyMgr::GetGameEndIgnoreElement(int, std::vector<int>&) { NOT_BUILT(); }
bool DynamicDifficultyMgr::IsDynamicDifficulty1Open(int) {
    NOT_BUILT();
    return {};
}
OrderedMap<int, int> DynamicDifficultyMgr::UseDynamicDifficulty1WeightDic() {
    NOT_BUILT();
    return {};
}
bool LevelGoalU::allGoalIsFinish() {
    NOT_BUILT();
    return {};
}
void LevelSceneMgr::ResetLevelData(std::shared_ptr<LevelConfig>) { NOT_BUILT(); }
int LevelSceneMgr::getRemainStep_IncludeExtra() {
    NOT_BUILT();
    return {};
}
void LevelSceneUI::HideUI() { NOT_BUILT(); }
void LevelSceneUI::ShowCollectItemAni(int, int) { NOT_BUILT(); }
void LevelSceneUI::ShowOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void LevelSceneUI::AddOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void LevelSceneUI::HideOneOnOneCollectAni(Ref<ElementSprite>) { NOT_BUILT(); }
#pragma clang attribute pop
