/*
 * Binds the fields of the three win-streak components and runs the window that explains the event.
 * PreLoad queues the title template for the level's difficulty, and Init later dresses the window
 * for that same difficulty, so the two must agree on which difficulties have their own look. Init
 * then lights the mark of the current step.
 */
#include "game/level/flow/start/WinningStreak.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"

FIELDS(Area_WinningStreak, REQUIRED(winningStreakGift), REQUIRED(winningStreakGiftShadow),
       REQUIRED(winningStreakProgress), OPTIONAL(winningStreakHelpBtn), OPTIONAL(winningStreakBoxBtn),
       OPTIONAL(winningStreakStarEff), OPTIONAL(winningStreakLoseEff), REQUIRED(winningStreakIcon), OPTIONAL(boxText),
       FIELD(winningStreakText));
FIELDS(Restart_WinningStreak, REQUIRED(RestartWinningStreak), REQUIRED(RestartWinningStreakBox),
       OPTIONAL(RestartWinningStreakBg), REQUIRED(RestartWinningStreakGift), REQUIRED(RestartWinningStreakGiftShadow),
       REQUIRED(RestartWinningStreakProgress), OPTIONAL(RestartWinningStreakEff), OPTIONAL(RestartWinningBottomLine),
       OPTIONAL(RestartWinningBottomTxt));
FIELDS(WinningStreakAlert, OPTIONAL(closeBtn), OPTIONAL(sureBtn), OPTIONAL(bgImg), OPTIONAL(selectObj1),
       OPTIONAL(selectObj2), OPTIONAL(selectObj3));

void WinningStreakAlert::PreLoad(ResQueue& queue, const std::shared_ptr<LevelConfig>& levelConfig) {
    // The same test as in Init: a difficulty whose background name is "AlertBg" gets no title of
    // its own there, so nothing is queued for it.
    if (!levelConfig || DifficultyUIU::GetBGName(levelConfig->levelDifficultyType) == "AlertBg") return;
    queue.Load<Template>("Assets/Res/Prefabs/UI/Common/" +
                         DifficultyUIU::GetTitleName_1Line(levelConfig->levelDifficultyType));
}

void WinningStreakAlert::Init(const std::shared_ptr<LevelConfig>& levelConfig, bool) {
    if (levelConfig) {
        const LevelDifficultyType d = levelConfig->levelDifficultyType;
        if (DifficultyUIU::GetBGName(d) != "AlertBg") {
            UpdateCurrentAlertBg(DifficultyUIU::GetBGName(d));
            UpdateAlertTitle(DifficultyUIU::GetTitleName_1Line(d), LanguageMgr::GetText("2017001"));
        }
    }
    const ActivityData& events = PlayerData::GetActivityData();
    // A closed event gives -1, which matches no step, so all marks go dark. A count of 2 lights
    // selectObj2 alone, and 0 or 4 lights none.
    const int progress = events.IsActivityOpening(ActivityType::WinningStreak) ? events.WinningStreakCount : -1;
    const Ref<Node> marks[] = {selectObj1, selectObj2, selectObj3};
    for (int step = 1; step <= 3; ++step)
        if (marks[step - 1]) marks[step - 1]->SetActive(progress == step);
}

void WinningStreakAlert::UpdateCurrentAlertBg(std::string_view textureName) {
    // The loaded path is handed to AddNeedUnloadPath, as the window keeps no path of its own to
    // give back.
    if (bgImg) AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(bgImg, "AlertBg", textureName));
}

void WinningStreakAlert::OnStart() {
    BaseAlert::OnStart();
    if (sureBtn) sureBtn->OnClick({this, [this] { OnCloseBtn(); }});
}
