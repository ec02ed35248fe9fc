/*
 * One class runs all three start windows: the subclasses supply only their key and activityType(),
 * which picks the texts and the window to open next. The window has two modes, kept in _isHTP: an
 * announcement whose words depend on the player's team, and an explanation switched on by ShowHTP.
 * OnStart fills in the announcement and settles in _isCanOpenMain whether a battle or tournament
 * team may enter. OnSureClick acts on that result, while the explanation leads into a level or,
 * when closed, to the event's window.
 */
#include "game/events/team/TeamEventStartAlerts.h"

#include "game/config/ConfigMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamEventStartAlert, REQUIRED(_closeBtn), REQUIRED(_sureBtn), REQUIRED(_descTxt), REQUIRED(_btnTxt));
FIELDS(TeamTreasureStartAlert);
FIELDS(TeamBattleStartAlert);
FIELDS(TeamTournamentStartAlert);

namespace {

// Ids for the description label alone; the button's id is chosen beside each use.
struct StartTexts {
    const char* howToPlay;
    const char* noTeam;
    const char* withTeam;
};

// Any type but the battle and the tournament falls through to the treasure's ids, as it does in
// OpenMain.
StartTexts TextsOf(ActivityType type) {
    if (type == ActivityType::TeamBattle) return {"2005201", "2005202", "2005201"};
    if (type == ActivityType::TeamTournament) return {"2005501", "2005502", "2005501"};
    return {"2005103", "2005102", "2005101"};
}

}

// Once the flag is set, OnStart leaves both labels alone; a call after OnStart overwrites the ids
// it wrote.
void TeamEventStartAlert::ShowHTP() {
    _isHTP = true;
    _descTxt->SetTextId(TextsOf(activityType()).howToPlay);
    _btnTxt->SetTextId("1001001");
}

void TeamEventStartAlert::OnStart() {
    BaseAlert::OnStart();
    if (!_isHTP) {
        const StartTexts texts = TextsOf(activityType());
        // The template gives both labels an id, which a text set on them would not outshow.
        if (PlayerData::GetTeamData().TeamId < 1) {
            _descTxt->SetTextId(texts.noTeam);
            _btnTxt->SetTextId("2004015");
        } else {
            std::string desc = texts.withTeam;
            std::vector<int> amounts;
            // The battle and the tournament open their window only for a team that takes part.
            const TeamData* team = FirebaseDbMgr::myTeamData();
            if (activityType() == ActivityType::TeamBattle) {
                // Also false while the team's record is absent: the usual text then stays, and the
                // button merely closes the window.
                _isCanOpenMain = team && TeamBattleAlert::TeamTakesPart(*team);
                if (team && !_isCanOpenMain) {
                    desc = "2005210";
                    amounts = {TeamBattleAlert::kMembersToTakePart};
                }
            } else if (activityType() == ActivityType::TeamTournament) {
                _isCanOpenMain = team && TeamTournamentAlert::TeamTakesPart(*team);
                if (team && !_isCanOpenMain) {
                    desc = "2005508";
                    amounts = {TeamTournamentAlert::kMembersToTakePart};
                }
            }
            _descTxt->SetTextId(desc, amounts);
            _btnTxt->SetTextId("1001003");
        }
    }
    _sureBtn->OnClick({this, &TeamEventStartAlert::OnSureClick});
}

void TeamEventStartAlert::OnDestroy() {
    _closeBtn->onClick.Clear();
    _sureBtn->onClick.Clear();
    BaseAlert::OnDestroy();
}

void TeamEventStartAlert::OpenMain() const {
    if (activityType() == ActivityType::TeamBattle)
        TeamBattleAlert::Open(0, 2);
    else if (activityType() == ActivityType::TeamTournament)
        TeamTournamentAlert::Open(1, 2);
    else
        TeamTreasureAlert::Open(0, 2);
}

// Closing the announcement ends here, with isNextAutoPop set before the base closes; closing the
// explanation goes on to the event's window, so the black background is kept for it.
void TeamEventStartAlert::OnCloseBtn() {
    if (!_isHTP) {
        isNextAutoPop = true;
        BaseAlert::OnCloseBtn();
        return;
    }
    OnCloseBtn_KeepBlackBg();
    OpenMain();
}

void TeamEventStartAlert::OnSureClick() {
    if (_isHTP) {
        // Past the last level there is no level to start, so the level pass opens instead.
        if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
            OnCloseBtn_KeepBlackBg();
            MainScene::OpenLevelPass(2, {}, false);
            return;
        }
        ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
            {this,
             [this](std::shared_ptr<LevelConfig> level) {
                 // The window closes only once a level has arrived, so without one it stays open
                 // and can be tapped again.
                 if (!level) return;
                 OnCloseBtn_KeepBlackBg();
                 const ResQueuePtr queue = ResQueueU::GetQueue();
                 GameStartAlert::PreLoad(queue.get(), level, false, false);
                 UIMgr::Instance()->ShowAlert<GameStartAlert>(
                     GameStartAlert::kKey, Unowned([level](Ref<GameStartAlert> start) {
                         if (start) start->Init(level, false, true, false, false, false);
                     }),
                     {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
             }},
            false);
        return;
    }
    // The team is read again at the tap, unlike _isCanOpenMain, which dates from OnStart. The
    // base's close is called by name, which bypasses the override above and leaves isNextAutoPop
    // untouched.
    if (PlayerData::GetTeamData().TeamId < 1) {
        BaseAlert::OnCloseBtn();
        const Ref<MainScene> scene = MainScene::Instance();
        if (!GameMgr::isInLevelScene && scene && scene->mainSceneBottomUI) {
            scene->mainSceneBottomUI->OnTeamBtnClick();
            OnShowTeamAlert();
        }
        return;
    }
    // The treasure is exempt because OnStart never sets the flag for it; without the exemption its
    // window would never open from here.
    if (activityType() != ActivityType::TeamTreasure && !_isCanOpenMain) {
        isNextAutoPop = true;
        BaseAlert::OnCloseBtn();
        return;
    }
    OnCloseBtn_KeepBlackBg();
    OpenMain();
}

void TeamEventStartAlert::OnShowTeamAlert() {
    const Ref<MainScene> scene = MainScene::Instance();
    if (!GameMgr::isInLevelScene && scene && scene->mainSceneUI) scene->mainSceneUI->SetForbidClick(false, 0);
}
