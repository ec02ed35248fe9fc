/*
 * Debugging components for a running level, each working on its own. One swaps a clicked piece for
 * the kind chosen by a held key, one regenerates the board, and one logs birth timings or resets
 * some player data. The first two reach the board through ILevelLogic and refuse to act while it
 * is being repaired. The frame-rate meter starts over once the map is ready, samples until it is
 * disabled, then logs its result and may lower the resolution because of it.
 */
#include "game/debug/BoardTestTools.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/scene/Scenes.h"
#include "game/core/BirthU.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PerformanceMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <cmath>
#include <variant>

FIELDS(ChangeElementTool);
FIELDS(NoMatchTest);
FIELDS(PauseTool);
FIELDS(SpeedLog);
FIELDS(TestAverageFPS, FIELD(DebugMinFps), FIELD(updateTimeT));

namespace {

using NewPiece = std::variant<SpecialElementType, FlexElementType>;

// The first held key in this order chooses: the function keys before the digits.
std::optional<NewPiece> HeldPiece() {
    using enum KeyCode;
    static const std::pair<KeyCode, NewPiece> kKeys[] = {
        {F1, SpecialElementType::SpecialColor},  {F2, SpecialElementType::SpecialPlane},
        {F3, SpecialElementType::SpecialBomb},   {F4, SpecialElementType::SpecialRow},
        {F5, SpecialElementType::SpecialCol},    {Digit1, FlexElementType::Jewel_Red},
        {Digit2, FlexElementType::Jewel_Green},  {Digit3, FlexElementType::Jewel_Blue},
        {Digit4, FlexElementType::Jewel_Yellow}, {Digit5, FlexElementType::Jewel_Pink}};
    for (const auto& [key, piece] : kKeys)
        if (Input::KeyHeld(key)) return piece;
    return std::nullopt;
}

void LogTimings(std::string_view title, float (*timing)(int)) {
    DebugEx::LogError(title);
    for (int n = 0; n < SpeedLog::kTimings; ++n) DebugEx::LogError(Format("{0}", timing(n)));
}

}

void ChangeElementTool::OnStart() { Scenes::KeepAcrossScenes(node); }

void ChangeElementTool::OnLateUpdate() {
    const std::optional<NewPiece> piece = HeldPiece();
    // The key is held and the pointer pressed, so one press changes one piece however long the key
    // stays down.
    if (!piece || !Input::PointerPressed()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !MainCamera::mainCamera) return;
    if (level->IsRepairingMap()) return DebugEx::LogError("棋盘不稳定，稍等");
    const int cell =
        LevelMapU::GetElementIndexByWorldPos(MainCamera::mainCamera->ScreenToWorldPoint(Input::PointerPosition()));
    // A negative index means that the pointer hit no cell.
    if (cell < 0) return;
    const Ref<ElementSprite> old = level->GetElementSprite(cell, true);
    if (!old) return;
    // Read before the old piece goes back to its pool; the new one is placed exactly here.
    const Vec3 position = old->node->Position();
    old->MarkAndReturnToPool();
    // The cell is emptied before the new piece is made, so it does not go on pointing at a pooled
    // one. If none can be made, it stays empty.
    level->SetElementSprite(cell, {}, false);
    const Ref<ElementSprite> made = std::holds_alternative<SpecialElementType>(*piece)
                                        ? level->CreateSpecialElementSprite(std::get<SpecialElementType>(*piece), cell,
                                                                            CreatSpecialByType::Debug, false, false)
                                        : level->CreateFlexType(std::get<FlexElementType>(*piece), cell);
    if (!made) return;
    made->node->SetPosition(position);
    level->SetElementSprite(cell, made, false);
}

void NoMatchTest::OnUpdate() {
    if (!Input::KeyPressed(KeyCode::N)) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    if (level->gameStatus == LevelGameStatus::Over) return DebugEx::LogError("关卡已结束！");
    if (LevelSceneMgr::getRemainStep_IncludeExtra() == 0) return DebugEx::LogError("已没有步数！");
    if (level->IsRepairingMap()) return DebugEx::LogError("地图不稳定！");
    // A rescue level is left as it is.
    if (const Ref<LevelLogic> normal = level.As<LevelLogic>()) normal->RegenerateLevel();
}

void SpeedLog::OnUpdate() {
    if (Input::KeyPressed(KeyCode::Digit0)) {
        LogTimings("********* BirthU.GetBirthSpeed **********", &BirthU::GetBirthSpeed);
        LogTimings("********* BirthU.GetNextBirthDuretion **********", &BirthU::GetNextBirthDuretion);
        LogTimings("********* BirthU.GetFadeInTime **********", &BirthU::GetFadeInTime);
    }
    // Unlike the key above, which only logs, this one changes the player's data.
    if (Input::KeyPressed(KeyCode::Digit9)) {
        PlayerData::RemoveCompleteConfigGuide(kGuideId);
        PlayerData::SetMaxUnlockStartItemLevelId(0);
        PlayerData::GetActivityData().SaveData();
    }
}

void TestAverageFPS::Restart() {
    // Starts the whole measurement, which spans many windows. The minimum begins at kStartMinFps,
    // and samples can only lower it.
    startTime = Time::Now();
    startFrame = Time::FrameCount();
    minFps = kStartMinFps;
}

void TestAverageFPS::OpenWindow() {
    // Starts one sampling window of updateTimeT seconds, which yields a single sample for the
    // minimum.
    framesCount = 0;
    accumTime = 0;
    leftTime = updateTimeT;
}

void TestAverageFPS::OnEnable() {
    Restart();
    OpenWindow();
    // Overwritten each time the component is enabled, so a value set beforehand does not last.
    DebugMinFps = DebugMgr::IsDevMode();
}

void TestAverageFPS::OnUpdate() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->isMapPosReady || level->gameStatus == LevelGameStatus::Over || !GameMgr::isInLevelScene)
        return;
    // Frames counted while the level was loading would distort the average, so both measurements
    // start over on the first frame with a ready map.
    if (!mapReady) {
        mapReady = true;
        Restart();
        OpenWindow();
        return;
    }
    if (!DebugMinFps) return;
    // Unscaled time keeps a sped-up or slowed game from distorting the sample.
    leftTime -= Time::UnscaledDelta();
    accumTime += Time::UnscaledDelta();
    ++framesCount;
    if (leftTime > 0) return;
    // 30 frames in 0.5 s make a sample of 60. The check avoids a division by zero.
    if (accumTime > 0) minFps = std::min(minFps, float(framesCount) / accumTime);
    OpenWindow();
}

void TestAverageFPS::OnDisable() {
    const float played = Time::Now() - startTime;
    // With no time elapsed there is nothing to divide by, and the resolution is left alone too.
    if (played <= 0) return;
    // In the default rounding mode halves go to the even number: 59.5 becomes 60, and 58.5 becomes
    // 58.
    const int average = int(std::nearbyint(float(Time::FrameCount() - startFrame) / played));
    DebugEx::LogError(Format("Level AverageFPS:{0}", average));
    if (DebugMinFps) DebugEx::LogError(Format("Level MinFPS:{0}", minFps));
    LowerResolutionFor(average);
}

void TestAverageFPS::LowerResolutionFor(int averageFps) {
    const Ref<PerformanceMgr> performance = PerformanceMgr::Instance();
    if (averageFps > kSlowAverage || !performance) return;
    const int screenWidth = Display::Width(), screenHeight = Display::Height();
    if (screenWidth <= 0) return;
    if (performance->level == 1) {
        if (averageFps > kMidHighSlowAverage) return;
        // A screen narrower than the target keeps its own width. The height follows in proportion:
        // a width of 720 on a 1080 x 2400 screen gives 720 * 2400 / 1080 = 1600. Multiplying first
        // matters, as 2400 / 1080 alone would be cut to 2.
        const int width = std::min(screenWidth, kMidHighWidth);
        performance->ChangeResolution(width, width * screenHeight / screenWidth);
        EventMgr::RuvEvent3("MidHighTo720");
    } else if (performance->level == 0) {
        // The stored width comes from an earlier lowering; once it is below kHighLoweredBelow, the
        // step is not repeated.
        if (PrefsU::GetInt("RecordScreenW", kUnsetScreenWidth) < kHighLoweredBelow) return;
        const int width = std::min(screenWidth, kHighWidth);
        PrefsU::SetInt("RecordScreenW", width);
        performance->ChangeResolution(width, width * screenHeight / screenWidth);
        Display::SetTargetFrameRate(60);
        EventMgr::RuvEvent3("HighTo1080");
    }
}
