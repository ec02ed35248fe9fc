/*
 * Puts the running level pass into chosen states from the debug console. The handlers change the
 * saved record in memory, write it once, move the pass's state and close the board, which sets up
 * its collect bar as it starts and so has to be opened again to show the new keys.
 */
#include "game/events/level_pass/LevelPassDebug.h"

#include "game/config/RewardConfig.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/events/level_pass/LevelPassStartAlert.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelPassMainAlert_GM);
GM_PANEL(LevelPassMainAlert_GM, "LevelPassMainAlert_GM");

namespace {

void CloseBoard() { UIMgr::Instance()->CloseAlert(LevelPassMainAlert::kKey); }

void RefreshHomeButtons() {
    if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
        home->mainSceneUI->RefreshMainBtns();
}

// Both counts go to 0 in memory and the caller saves. HighestKeyCount keeps its value, since the
// key setter does not lower it.
void ClearKeys() {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount_GM(0, false);
    pass.SetLevelPassLastKeyCount(0, false);
}

}

const GMHandlers& LevelPassMainAlert_GM::Table() {
    using P = LevelPassMainAlert_GM;
    static const GMHandlers table = GMTable<P>("冠军之路")
                                        .Button("AddLv10", &P::OnClick_AddLv10, "钥匙+10")
                                        .Button("AddLvN", &P::OnClick_AddLvN, "钥匙+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置")
                                        .Button("SetLv1", &P::OnClick_SetLv1, "第一阶段")
                                        .Button("SetLv2", &P::OnClick_SetLv2, "第二阶段")
                                        .Button("SetLv3", &P::OnClick_SetLv3, "第三阶段")
                                        .Button("OpenStartUI", &P::OnClick_OpenStartUI, "开始弹窗")
                                        .Number("Lv", &P::_editLv, "钥匙", GMTakes::WhenDone);
    return table;
}

void LevelPassMainAlert_GM::AddKey(int keys) {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount_GM(SumOfCounts(pass.KeyCount, keys), true);
    CloseBoard();
}

void LevelPassMainAlert_GM::OnClick_Reset() {
    ClearKeys();
    // The claim in LevelPassMainAlert pays no prize for a season already noted as paid, so the
    // notes are dropped for the season to be claimed again.
    PlayerData::ForgetRunsPaid(ActivityType::LevelPass2);
    PlayerData::GetLevelPassData().SaveData();
    ActivityMgr::SetLevelPassState(0);
    RefreshHomeButtons();
    CloseBoard();
}

// Every room decorated and the pass joined again, so that its entrance plays once more.
void LevelPassMainAlert_GM::OnClick_SetLv1() {
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.ChangeNewHelpScene(100000);
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    story.mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
    ClearKeys();
    PlayerData::GetLevelPassData().SaveData();
    ActivityMgr::InitLevelPassData2(true);
    ActivityMgr::SetLevelPassState(2);
    RefreshHomeButtons();
    PrefsU::SetInt(LevelPassEnterScene::kEnterPref, -1);
    CloseBoard();
}

void LevelPassMainAlert_GM::SetStage(int state) {
    // When the pass is in that state already the press does nothing, and the keys stay as they are
    // too.
    if (ActivityMgr::GetLevelPassState() == state) return;
    // The state goes one below the wanted one, with the keys that reach it: SetStage(4) leaves
    // state 3, LevelPassUpgradeKeyNum1 keys and one fewer last shown. The next showing of the bar
    // thus has one key to catch up on, the one that crosses into the stage.
    ActivityMgr::SetLevelPassState(state - 1);
    ActivityMgr::InitLevelPassRewards();
    const int keys = state == 4 ? ActivityMgr::LevelPassUpgradeKeyNum1 : ActivityMgr::LevelPassUpgradeKeyNum2;
    LevelPassData& pass = PlayerData::GetLevelPassData();
    ClearKeys();
    pass.SetLevelPassLastKeyCount(keys - 1, false);
    pass.SetLevelPassKeyCount_GM(keys, false);
    pass.SaveData();
    CloseBoard();
}

void LevelPassMainAlert_GM::OnClick_OpenStartUI() {
    UIMgr::Instance()->ShowAlert(LevelPassStartAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
}
