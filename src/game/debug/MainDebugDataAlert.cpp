#include "game/debug/MainDebugDataAlert.h"

#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

FIELDS(MainDebugDataAlert, REQUIRED(level), OPTIONAL(levelTest), OPTIONAL(levelTestCount), HANDLER(AddLives),
       HANDLER(AddCoin), HANDLER(AddBell), HANDLER(AddShell), HANDLER(ClearLife), HANDLER(ClearData),
       HANDLER(AddHelpScene1), HANDLER(AddHelpScene10), HANDLER(ReduceScene1), HANDLER(ReduceScene10),
       HANDLER(AddLevel1), HANDLER(AddLevel10), HANDLER(AddLevel100), HANDLER(ReduceLevel1), HANDLER(ReduceLevel10),
       HANDLER(ReduceLevel100), HANDLER(StartWithLevel), HANDLER(AddLevelTestCount), HANDLER(ReduceLevelTestCount),
       HANDLER(Hide));

namespace {

constexpr int kDataCoinStep = 10000;
constexpr int kDataStarStep = 1000;

int Shown(const Ref<Label>& label) { return label ? Strings::ParseInt(label->Text()).value_or(0) : 0; }

}

void MainDebugDataAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (level) level->SetTextWithoutNotify("1");
}

void MainDebugDataAlert::AddLives() { PlayerData::AddLife(5); }

void MainDebugDataAlert::AddCoin() {
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() + kDataCoinStep);
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

void MainDebugDataAlert::AddBell() {
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - kDataCoinStep);
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

void MainDebugDataAlert::AddShell() {
    PlayerData::SetStarCount(PlayerData::StarCount() + kDataStarStep);
    ObserverMgr::notifyObserver("Star_ShowChange");
}

void MainDebugDataAlert::ClearLife() { DebugInterface::Instance().PlayerData_ClearLife(); }
void MainDebugDataAlert::ClearData() { DebugInterface::Instance().PlayerData_ClearData(); }

void MainDebugDataAlert::ChangeScene(int change) {
    // Unlike the console's steps, this window never clears the finished scene on a step back.
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    rooms.ChangeNewHelpScene(change);
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    rooms.mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
}

// A level below the first was once saved here: the steps now keep within the levels that exist.
void MainDebugDataAlert::ChangeLevel(int change) { DebugInterface::Instance().Level_AddLevel(change); }

void MainDebugDataAlert::StartWithLevel() {
    if (const std::optional<int> id = Strings::ParseInt(level->Text())) DebugActionsU::OpenPreLevelWindow(*id);
}

void MainDebugDataAlert::AddLevelTestCount() {
    if (levelTestCount) levelTestCount->SetText(std::to_string(Shown(levelTestCount) + 1));
}

void MainDebugDataAlert::ReduceLevelTestCount() {
    if (levelTestCount && Shown(levelTestCount) != 1)
        levelTestCount->SetText(std::to_string(Shown(levelTestCount) - 1));
}
