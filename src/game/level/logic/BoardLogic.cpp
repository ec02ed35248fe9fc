// The board's life, its frame, and the question whether it is calm.
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/CalmReport.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RoutineU.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(BoardLogic, REQUIRED(boardSlide), REQUIRED(blackMask));

namespace {

constexpr float kMatchCheckInterval = 0.02f;
// These two delays are in seconds and start when SetIsRepairingMap lowers the flag.
constexpr float kEndCheckAfterCalm = 0.1f;
constexpr float kNoMoveCheckAfterCalm = 0.5f;
constexpr float kExitCollectInterval = 0.3f;
constexpr int kNoStartItemsRound = 99; // a level that places the pre-level boosters this late never does
constexpr float kBlackMaskAlpha = 0.7f;
// 14 frames at 60 a second, about 0.23 seconds.
constexpr float kBlackMaskFadeTime = 14.0f / 60;
constexpr std::string_view kItemUseAlertKey = "Prefabs/UI/LevelScene/ItemUse/ItemUseAlert";

// Elements that do not implement IStepChangeElement are passed over, as is an empty reference.
void TellMoveResolved(Ref<ElementSprite> element, const MapGrid& grid, bool isLeftEndStep) {
    if (const auto listener = element.As<IStepChangeElement>())
        listener->RefreshAfterStep(isLeftEndStep, bool(grid.skySprite));
}

}

void BoardLogic::OnCreate() {
    ILevelLogic::OnCreate();
    ObjectPool::onGroupTemplateLoaded = {this, [this](std::string_view path) { AddUnloadRes(std::string(path)); }};
}

void BoardLogic::OnDestroy() {
    // Raised first, so that from here on OnUpdate returns at once and IsRepairingMap reports a
    // busy board. Pending actions and routines are then stopped before DisposeBoard takes away the
    // cells they may work on.
    IsDestroyed = true;
    PendingActions.Close();
    StopAllRoutines();
    RoutineU::Dispose();
    if (levelConfig) levelConfig->Clear();
    DisposeBoard();
    ILevelLogic::OnDestroy();
}

void BoardLogic::ReadSettings() {
    const ActivityData& events = PlayerData::GetActivityData();
    isCollectRedGloveActive = events.IsActivityOpening(ActivityType::CollectRed);
    isCollectPlaneActive = events.IsActivityOpening(ActivityType::CollectPlane);
    // An open event is not enough here: its state must be above 0 and its download must be there.
    isOneOnOneActive = events.IsActivityOpening(ActivityType::OneOnOne) && events.OneOnOneState > 0 &&
                       GameMgr::IsActivityDownloaded(ActivityType::OneOnOne);
    isHaveStartBooster = !LevelSceneMgr::usingGameStartItemIds.empty();

    enableTips = PrefsU::GetInt("tip_enabled") == 1;
    targetTipsDuration = ParameterCFG::Float("TargetTips", targetTipsDuration);
    targetTipsCount = ParameterCFG::Int("TargetNumber", targetTipsCount);
    MatchTipsDuration = ParameterCFG::Float("OperateTips", MatchTipsDuration);
    targetMatchTipsDuration = ParameterCFG::Float("OperateSpecialTips", targetMatchTipsDuration);
}

void BoardLogic::PrepareStage() {
    TilePool::Instance()->Init();
    FxPool::Instance()->Init();
    blackMask->node->SetActive(false);
    if (DeviceU::IsLowDevice())
        BombWavesControll::Instance()->HideWaves();
    else
        BombWavesControll::Instance()->SetWaveState(false);
}

void BoardLogic::ResetEventCounters() {
    GameMgr::clearRedJewelCountInOneLevel = 0;
    GameMgr::generatePlaneCountInOneLevel = 0;
    GameMgr::oneOnOneEnergyCountInOneLevel = 0;
    GameMgr::isHadUsedBoosterInOneLevel = false;
}

// Rounds 0 to 98 can place items; a negative round or one from 99 up never does. Either list is
// enough, the chosen items or the streak's rewards.
bool BoardLogic::HasStartItemsToPlace() const {
    const int round = levelConfig->useStartPropsRoundNumber;
    return round >= 0 && round < kNoStartItemsRound &&
           (!LevelSceneMgr::usingGameStartItemIds.empty() || !LevelSceneMgr::winningStreakRewards.empty());
}

void BoardLogic::PlaceStartItems() {
    // A routine still running from an earlier call is stopped, so that the items are not placed by
    // two at once.
    play.useStartBoosterRoutine.Stop();
    play.useStartBoosterRoutine = StartRoutine(MapBoosterU::UseStartBooster());
}

// The order matters. The mesh is reset while play still holds it, the flags fall before the cells
// go, the Dispose hooks run once the cells are gone, and play is replaced only after the hooks
// have had their turn.
void BoardLogic::DisposeBoard() {
    if (play.meshCombine) play.meshCombine->Reset();
    isMapReady = isMapCreated = isHaveNewElement = isCloseNewElementGuide = false;
    MapGridU::Dispose();
    ElementU::SetMapSize(0, 0);
    SkySpriteU::ClearAll();
    BoardHooks::Run(BoardStep::Dispose);
    // The exchange empties the list as it is read, so a second call does not unload the same paths
    // again.
    for (const std::string& path : std::exchange(needUnloadResList, {})) ResU::UnloadAsset(path);
    play = {};
    StartNewBoard();
}

bool BoardLogic::IsRepairingMap() const {
    // The flag is one reason of four. Lowering it with SetIsRepairingMap(false) does not make the
    // board calm while a frame moves or an action is pending.
    return IsDestroyed || play.isRepairingMap || IsFrameMoving() || PendingActions.HasPending();
}

void BoardLogic::SetIsRepairingMap(bool repairing) {
    // Only a real change goes on. Were the deadlines below set again by each call with false, a
    // calm board would push them ahead frame after frame and never reach them.
    if (std::exchange(play.isRepairingMap, repairing) == repairing) return;
    if (repairing) {
        play.hadCheckMapCanExchangeAfterOpt = false;
    } else {
        // If repairs end at 10.0, the end check is due from 10.1 and the search for a missing move
        // from 10.5. Repairs that end again at 10.3 move these to 10.4 and 10.8.
        play.checkEndGameDelayTime = Time::Now() + kEndCheckAfterCalm;
        play.checkNoMatchDelayTime = Time::Now() + kNoMoveCheckAfterCalm;
    }
}

bool BoardLogic::isPlayable() const {
    if (!isAllInitReady() || GameMgr::startStage < GameStartStage::PreAdd5StepEnd) return false;
    // Play stops when the round for the pre-level items comes and they are not ready. With round
    // 3, moves are taken while fewer than 3 steps are used; with round 0, not even the first is.
    if (!isGameStartItemReady && LevelSceneMgr::usedStep >= levelConfig->useStartPropsRoundNumber) return false;
    return IsFreeForInput();
}

bool BoardLogic::IsFreeForInput() const {
    if (GameMgr::hasColorActive() || GameMgr::isCakeBombing() || GameMgr::isNoMatchExchanging()) return false;
    // During a guide the board must be at rest and the guide ready; outside one, input is taken
    // even while pieces fall.
    return !GuideMgr::IsInGuide() || (!IsRepairingMap() && GuideMgr::IsGuideShowReady());
}

bool BoardLogic::IsNewElementGuide() const {
    return isHaveNewElement && GuideMgr::isEnableGuide && !isCloseNewElementGuide;
}

void BoardLogic::ShowSpecialBlackMask(bool active) {
    // A fade still under way is dropped, and the new one starts from its full opposite value. The
    // node must be on for both directions, and goes off only when a fade to 0 completes.
    Tween::KillAll(blackMask);
    blackMask->node->SetActive(true);
    blackMask->SetAlpha(active ? 0 : kBlackMaskAlpha);
    Tween::Fade(blackMask, active ? kBlackMaskAlpha : 0, kBlackMaskFadeTime)
        .OnComplete({blackMask, [mask = blackMask, active] { mask->node->SetActive(active); }});
}

void BoardLogic::OnUpdate() {
    if (!isMapCreated || !isMapReady || !isMapPosReady || !levelConfig || isChessHided || IsDestroyed) return;
    UpdateMovingFrames();
    if (gameStatus == LevelGameStatus::Start) ReadInput();
    // After input and before StepBoard, so hooks see this frame's touch but not yet its falling.
    BoardHooks::Run(BoardStep::Frame);

    mapChanged = false;
    // One time for the whole step, so that the comparisons with it agree however long the step
    // takes.
    play.mapTime = Time::Now();
    IsRepairingMapChecked = true;
    if (IsBoardStepDue()) StepBoard();

    // Every second frame is enough for tips. Listeners hear of a finished move in the same pass,
    // so they may hear of it a frame late.
    if (gameStatus == LevelGameStatus::Start && Time::FrameCount() % 2 == 0) {
        RefreshAfterStepChangeStatus();
        CheckTip() ? RefreshAllTips() : ClearAllTips();
    }
    OnUpdate_Combo();
    OnFrameEnd();
    if (DebugMgr::IsDevMode()) SkySpriteU::UpdateLockCheck();
}

void BoardLogic::ReadInput() {
    if (IsUsingBooster) {
        // A booster chosen while the board still played strikes nothing once the level is won: it stays the player's.
        if (!IsEndDecided()) UpdateBooster();
        return;
    }
    if (isShowNewElement) return;
    if (!TakesInput()) {
        // The selection is dropped, so that a half-made swap does not carry on once input is taken
        // again.
        play.currentSelectElementSprite = nullptr;
        return;
    }
    if (LevelTestMgr::levelTestOpen) return;
    mouseButtonDown = Input::PointerPressed();
    mouseButtonUp = Input::PointerReleased();
    if (Input::PointerHeld()) ClearAllTips();
    TouchAtPosition(Input::PointerPosition());
}

// Falling sets the busy flag first, then matches, effects and moving frames may raise it again,
// and UpdateCalm reads it after all of them. While an effect runs on a still board, the flag falls
// and rises in each step, which moves the deadlines of SetIsRepairingMap along: they count from
// the last busy step.
void BoardLogic::StepBoard() {
    bool frameRepairing = false;
    if (MoveMapElementA(frameRepairing))
        KeepBusy("元素掉落,元素移动");
    else
        SetIsRepairingMap(false);

    CheckMatchesWhenDue();
    MovingFrameU::UpdateSettling();
    // KeepBusyForEffects stands on the left of the ||, so it runs in each step whatever
    // actionWaitTime says.
    frameRepairing |= KeepBusyForEffects() || play.mapTime < actionWaitTime;
    // KeepBusy logs its reasons while this is set; clearing it after the checks limits a request
    // to one round of them.
    play.inEndDebug = false;
    if (TryMoveFrames(frameRepairing) || IsFrameMoving()) SetIsRepairingMap(true);
    UpdateCalm();

    // Once the level is no longer in play, the end takes over and the search for moves and the
    // guides below are not reached.
    if (gameStatus != LevelGameStatus::Start) return Update_GameEnd();
    if (IsRepairingMap()) return;
    play.dropElements.clear();
    if (IsNewElementGuide() || Time::Now() <= play.checkNoMatchDelayTime) return;
    CheckNoMove();
    OfferSpecialGuides();
}

void BoardLogic::CheckMatchesWhenDue() {
    // Both times must have passed: the delay asked for by others and the pause since the last
    // check, which allows at most 50 checks a second.
    if (IsFrameMoving() || !isNeedCheckMatch || play.mapTime <= std::max(checkMatchDelayTime, checkMatchCDTime)) return;
    checkMatchCDTime = Time::Now() + kMatchCheckInterval;
    // Marks the board busy before matching, so the step that checks cannot count as calm, even if
    // it finds nothing.
    KeepBusy("处理匹配");
    CheckAndHandleMatch(true, false, false);
    CheckExitCollect();
}

// The result covers the effects alone. A wait for waitCalmTime also keeps the board busy, but is
// not reported to the caller.
bool BoardLogic::KeepBusyForEffects() {
    if (play.mapTime < waitCalmTime) {
        SetIsRepairingMap(true);
        if (play.inEndDebug)
            DebugEx::LogErrorFormat("不稳定！ 存在：mapTime:{0} < ILevelLogic.waitCalmTime:{1}", play.mapTime,
                                    waitCalmTime);
    }
    const std::pair<bool, const char*> effects[] = {
        {GameMgr::hasActivingCombo(), "GameMgr.hasActivingCombo"},
        {GameMgr::isCakeBombing(), "GameMgr.isCakeBombing"},
        {GameMgr::AnimCollectingCount > 0, "GameMgr.AnimCollectingCount > 0"},
        {GameMgr::isNoMatchExchanging(), "GameMgr.isNoMatchExchanging"},
    };
    bool isAnyRunning = false;
    // Goes through all of them without stopping at the first, so that each running effect is
    // logged.
    for (const auto& [isRunning, name] : effects) {
        if (isRunning) KeepBusy(name);
        isAnyRunning |= isRunning;
    }
    return isAnyRunning;
}

void BoardLogic::KeepBusy(const char* reason) {
    SetIsRepairingMap(true);
    if (play.inEndDebug) DebugEx::LogErrorFormat("不稳定！ 存在：{0}", reason);
}

void BoardLogic::UpdateCalm() {
    // Acts on the turn from busy to calm, once; a board that stays calm returns on the next line.
    const bool wasCalm = std::exchange(play.calm, !IsRepairingMap());
    if (wasCalm || !play.calm) return;
    if (DebugMgr::IsDevMode()) DebugEx::LogError("棋盘稳定！");
    RefreshCalmChangeStatus();
    OnCalm();
    // Set last, so the listeners and OnCalm still find it false at the first calm of a board.
    play.isFirstCalmed = true;
}

void BoardLogic::OfferSpecialGuides() {
    const size_t specials = Board().specialElementSprites.size();
    if (specials == 0 || ConveyorIsMoving || GuideMgr::IsInGuide()) return;
    if (PlayerData::ClickSpecialCount() <= 0) {
        // The guide for a tap comes before the one for combining. If no special can be clicked, or
        // the guide was shown, the second waits for a later step.
        const Ref<ElementSprite> special = TryGetClickableSpecialElement();
        if (!special || ShowTapSpecialGuide(special->elementIndex)) return;
    }
    if (PlayerData::CombineSpecialCount() < 1 && specials >= 2 && HasCombineSpecialsGuide())
        IsHaveSpecialElementsToCombine();
}

bool BoardLogic::ShowTapSpecialGuide(int elementIndex) { return GuideMgr::ShowSpecialElement(elementIndex); }

bool BoardLogic::HasCombineSpecialsGuide() const { return GuideMgr::IsHaveCombineSpecialElementsGuide(); }

void BoardLogic::ShowCombineSpecialsGuide(int elementIndex1, int elementIndex2) {
    GuideMgr::ShowCombineSpecialElements(elementIndex1, elementIndex2);
}

void BoardLogic::CheckExitCollect() {
    if (IsFrameMoving()) return;
    for (const int exit : play.exitIndexList) {
        const MapGrid* grid = MapGridU::GetLiveGrid(exit);
        if (!grid || grid->HasLayerAbove()) continue;
        const Ref<ElementSprite> element = grid->elementSprite;
        const auto collectable = element.As<IExitCollect>();
        if (!collectable || element->IsMoving() || element->LockCount() > 0) continue;
        // An element that records another cell than the exit it stands on is logged and left
        // alone, not collected.
        if (element->elementIndex != exit) {
            DebugEx::LogErrorFormat("在出口 {0} 检测到的企鹅记录所在格子错误 {1}", exit, element->elementIndex);
            continue;
        }
        // An exit not used before gives -1, which has always passed. After a collection at 10.0,
        // the next one there must wait until after 10.3.
        if (Time::Now() <= play.exitDropTime.ValueOr(exit, -1)) {
            // Nothing else need stop moving before it is due, so ask for the check that will collect it.
            isNeedCheckMatch = true;
            // Leaves the exits further down the list unchecked as well; the check asked for above
            // comes back to them.
            return SetMapChanged();
        }
        play.exitDropTime[exit] = Time::Now() + kExitCollectInterval;
        const LevelCollectType type = collectable->CollectType();
        countControl_sub(element);
        LevelSceneMgr::addAlreadyCollectCount(type, 1);
        // Paired with RemoveFlyingCount when the animation ends. A collectable that never calls
        // back would leave its type counted as in flight.
        AddFlyingCount(type);
        collectable->PlayCollect({this, [this, type] { RemoveFlyingCount(type); }});
    }
}

void BoardLogic::RefreshCalmChangeStatus() {
    // With no steps left, extra ones included, calm changes nothing on the elements any more.
    if (LevelSceneMgr::getRemainStep_IncludeExtra() == 0) return;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const auto listener = grid->elementSprite.As<ICalmChangeElement>();
        if (listener && !grid->HasLayerAbove()) listener->RefreshAfterCalm();
    }
}

void BoardLogic::RefreshAfterStepChangeStatus() {
    // Reading the flag also clears it, so several moves made before this point are answered
    // together, once.
    if (!std::exchange(play.isNeedChangeStepStatus, false)) return;
    const bool isLeftEndStep = LevelSceneMgr::getRemainStep_IncludeExtra() == 1;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // What lies under a surround, a cover or a sky that holds it in place does not hear of the
        // move.
        if (!grid->surroundSprite && !grid->coverSprite && !MapGridEx::IsSkyLock_CantDrop(grid))
            TellMoveResolved(grid->elementSprite, *grid, isLeftEndStep);
    }
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // The first pass sees only elements standing in cells. These are on their way into one;
        // those already in the map are skipped here, and so are surrounds.
        for (const Ref<ElementSprite>& falling : {grid->fillingElement, grid->passingElement, grid->AimingByElement}) {
            if (falling && !falling->InMap() && !SurroundSpriteU::IsSurround(falling->elementIndex))
                TellMoveResolved(falling, *grid, isLeftEndStep);
        }
    }
    OnMoveResolved();
}

bool BoardLogic::CheckTip() const {
    return enableTips && isPlayable() && !isNeedCheckMatch && !IsRepairingMap() && !ConveyorIsMoving &&
           gameStatus != LevelGameStatus::Over && LevelSceneMgr::getRemainStep_IncludeExtra() > 0 &&
           !GuideMgr::IsInGuide() && GameMgr::isLaunchProgressFinish && !IsUsingBooster &&
           !UIMgr::Instance()->GetAlert(kItemUseAlertKey);
}

// One kind of tip at a time: a booster's comes first, then the goals', and a match is hinted only
// if no goal tip is up.
void BoardLogic::RefreshAllTips() {
    if (RefreshBoosterTips()) return;
    RefreshAimTipStatus();
    if (!play.aimTiped) RefreshMatchTipStatus();
}

void BoardLogic::ClearAllTips() {
    ClearAllMatchTips();
    ClearAllAimTips();
}

void BoardLogic::LogUnsettledEnd() const {
    DebugEx::LogErrorFormat(
        "IsRepairingMap：{0} movingGoals：{1} Time.time:{2} checkEndGameDelayTime:{3} isCheckingToEndGame:{4} "
        "isNormalAwardTimeEnd:{5}",
        IsRepairingMap(), flights.movingGoals, Time::Now(), play.checkEndGameDelayTime, isCheckingToEndGame,
        isNormalAwardTimeEnd);
    // The cause is judged by the time of the last step, not by the present time printed above. An
    // empty text means that the report found none.
    if (const std::string cause = CalmReport::WhyNotCalm(play.mapTime); !cause.empty()) DebugEx::LogError(cause);
    if (flights.movingGoals > 0) DebugEx::LogErrorFormat("还有正在收集中的目标 movingGoals:{0}", flights.movingGoals);
    for (const auto& [type, count] : flights.flyingCountDic)
        if (count > 0) DebugEx::LogErrorFormat("还有正在收集中的目标 收集类型:{0} count:{1}", type, count);
}
