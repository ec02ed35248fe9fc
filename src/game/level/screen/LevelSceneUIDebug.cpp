// The screen's buttons for development builds: the game's speed, the pace of the match check, a row special on the
// board, and winning the level at once.
#include "game/level/screen/LevelSceneUI.h"

#include "engine/core/Time.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

constexpr float kSpeedStep = 0.1f, kSlowest = 0.5f, kFastest = 1.5f;
constexpr float kSpanStep = 0.5f, kLongestSpan = 5, kShortestSpan = 0.1f;

// A tap from the other side of normal speed goes back to normal first.
float Stepped(float scale, float step) {
    if ((step > 0 && scale < 1) || (step < 0 && scale > 1)) return 1;
    return std::clamp(std::round((scale + step) * 10) / 10, kSlowest, kFastest);
}

std::string SpeedLabel(std::string_view word, float scale) {
    return scale == 1 ? std::string(word) : Format("{0}-{1}倍", word, Format("{0:F1}", scale));
}

}

void LevelSceneUI::AddSpeed() {
    Time::SetScale(Stepped(Time::Scale(), kSpeedStep));
    if (addSpeedTxt) addSpeedTxt->SetTextStr(SpeedLabel("加速", Time::Scale()));
}

void LevelSceneUI::ReduceSpeed() {
    Time::SetScale(Stepped(Time::Scale(), -kSpeedStep));
    if (reduceSpeedTxt) reduceSpeedTxt->SetTextStr(SpeedLabel("减速", Time::Scale()));
}

void LevelSceneUI::AddMatchSpan() {
    LevelTestMgr::timeSpan = std::min(LevelTestMgr::timeSpan + kSpanStep, kLongestSpan);
}

void LevelSceneUI::ReduceMatchSpan() {
    LevelTestMgr::timeSpan -= kSpanStep;
    if (LevelTestMgr::timeSpan < kShortestSpan) LevelTestMgr::timeSpan = kSpanStep;
}

void LevelSceneUI::DeubgBtnDebug1() {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        level->CreateSpecialElementSprite(SpecialElementType::SpecialRow, 0, CreatSpecialByType::Debug, true, true);
}

void LevelSceneUI::DeubgBtnDebug2() {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->SetGameStatus(LevelGameStatus::Over);
    LevelSceneMgr::SetLevelSuccess();
}

// Leaves the board as it is and goes straight to the results.
void LevelSceneUI::PassGame() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    level->StopAllRoutines();
    level->SetEnabled(false);
    level->isLevelPass = true;
    level->CheckEndLevelReward();
}
