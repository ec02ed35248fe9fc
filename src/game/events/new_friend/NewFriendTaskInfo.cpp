/*
 * Drives a task panel with two looks, claim button or progress bar, over the shared list
 * ActivityMgr::newFriendTaskVos. ShowNormal, ShowLevelFail and ShowLevelSuccess each pick one task
 * from that list, ShowTask draws its icon and level, and ShowProgress fills in the text and bar.
 * Sprite paths loaded on the way are collected in unloadPathList and released in OnDestroy. A
 * click on the claim button swaps the pre-level window for the task list, whose close callback
 * opens the next level's window.
 */
#include "game/events/new_friend/NewFriendTaskInfo.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ColorU.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Bg, lvText, bottomLine and bottomTxt may be absent, so each use tests them first; the REQUIRED
// parts are used without a test.
FIELDS(NewFriendTaskInfo, FIELD(Bg), REQUIRED(taskIcon), FIELD(lvText), REQUIRED(descTxt), REQUIRED(btnObj),
       REQUIRED(progressObj), REQUIRED(claimBtn), REQUIRED(progress), FIELD(bottomLine), FIELD(bottomTxt));

namespace {

constexpr std::string_view kPanelAtlas = "NewFriendTask";

const auto& PanelTasks() { return ActivityMgr::newFriendTaskVos; }

// The short line of the level windows.
std::string ShortText(const NewFriendTaskVo& task, int target) {
    // Types 1 and 2 put the target number into their text, types 3 to 5 have a fixed text, and
    // other types give an empty line.
    if (task.TaskType == 1 || task.TaskType == 2) return LanguageMgr::GetFormatText(task.LanguageId2, target);
    if (task.TaskType >= 3 && task.TaskType <= 5) return LanguageMgr::GetText(task.LanguageId2);
    return {};
}

}

void NewFriendTaskInfo::OnStart() { claimBtn->SetOnClick({this, &NewFriendTaskInfo::OnClaimBtnClick}); }

void NewFriendTaskInfo::OnDestroy() {
    for (const std::string& path : unloadPathList) ResU::UnloadAsset(path);
    unloadPathList.clear();
}

void NewFriendTaskInfo::AddNeedUnloadPath(const std::string& path) {
    // The Show methods can run repeatedly and load the same sprite again; keeping each path once
    // means OnDestroy unloads it once. Empty paths are dropped.
    if (!path.empty() && std::ranges::find(unloadPathList, path) == unloadPathList.end())
        unloadPathList.push_back(path);
}

void NewFriendTaskInfo::SetBottomLineActive(bool active) {
    if (bottomLine) bottomLine->node->SetActive(active);
}

void NewFriendTaskInfo::Init(LevelDifficultyType levelDifficultyType) {
    if (bottomTxt) bottomTxt->TextComponent()->SetColor(ColorU::GetBannerTextColor(levelDifficultyType));
    descTxt->SetOutlineColorType(DifficultyUIU::GetTitleTextColorType(levelDifficultyType));
    if (Bg)
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(Bg, kPanelAtlas, DifficultyUIU::GetWSBGName(levelDifficultyType)));
    if (bottomLine)
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(bottomLine, kPanelAtlas,
                                                    DifficultyUIU::GetBannerLineBGName(levelDifficultyType)));
}

void NewFriendTaskInfo::ShowTask(const NewFriendTaskVo& task) {
    // Only the address is kept, so the task must outlive this panel or the next show.
    shown = &task;
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(taskIcon, kPanelAtlas, NewFriendTaskU::IconOf(task), {}, true));
    if (!lvText) return;
    lvText->node->SetActive(task.TaskType == 1);
    lvText->SetTextStr(NumberU::GetPlainStr(NewFriendTaskU::ProgressOf(task).target));
}

void NewFriendTaskInfo::ShowProgress(const NewFriendTaskVo& task) {
    const NewFriendTaskU::Progress at = NewFriendTaskU::ProgressOf(task);
    btnObj->SetActive(false);
    progressObj->SetActive(true);
    descTxt->SetTextId("");
    descTxt->SetTextStr(ShortText(task, at.target));
    // The bar never overfills: 7 done out of 5 is drawn as 5 of 5.
    progress->SetData(std::min(at.current, at.target), at.target);
}

// Looks for the first task that is reached but unclaimed, wherever it stands in the list, and
// otherwise falls back to the first unreached one. With tasks claimed, unreached, reached, the
// third wins and the claim button shows. If the whole list is claimed, the panel stays as it was.
void NewFriendTaskInfo::ShowNormal() {
    if (PanelTasks().empty()) return;
    const NewFriendTaskVo* claimable = nullptr;
    const NewFriendTaskVo* next = nullptr;
    for (const NewFriendTaskVo* task : PanelTasks()) {
        const bool reached = NewFriendTaskU::ProgressOf(*task).reached;
        if (reached && !NewFriendTaskU::IsClaimed(*task)) {
            claimable = task;
            break;
        }
        if (!reached && !next) next = task;
    }
    const NewFriendTaskVo* task = claimable ? claimable : next;
    if (!task) return;
    ShowTask(*task);
    if (!claimable) return ShowProgress(*task);
    btnObj->SetActive(true);
    progressObj->SetActive(false);
    descTxt->SetTextId("2004030");
}

// Offers no claim here: reached tasks are skipped even when unclaimed, and the first unreached one
// is shown with its bar.
void NewFriendTaskInfo::ShowLevelFail() {
    if (PanelTasks().empty()) return;
    const auto next = std::ranges::find_if(
        PanelTasks(), [](const NewFriendTaskVo* task) { return !NewFriendTaskU::ProgressOf(*task).reached; });
    if (next == PanelTasks().end()) return;
    ShowTask(**next);
    ShowProgress(**next);
}

void NewFriendTaskInfo::ShowLevelSuccess() {
    if (PanelTasks().empty() || ActivityMgr::newFriendTaskCurId < 0) return;
    // newFriendTaskCurId serves as an index into the list and is capped at the last entry: 9 with
    // six tasks picks index 5. Negative values have already returned.
    const NewFriendTaskVo& task =
        *PanelTasks()[size_t(std::min(ActivityMgr::newFriendTaskCurId, int(PanelTasks().size()) - 1))];
    const bool typed = task.TaskType >= 1 && task.TaskType <= 5;
    // Types outside 1 to 5 are measured by the highest unlocked level against a target of 1.
    const NewFriendTaskU::Progress at =
        typed ? NewFriendTaskU::ProgressOf(task)
              : NewFriendTaskU::Progress{.target = 1, .current = PlayerData::MaxUnlockLevelId()};
    ShowTask(task);
    ShowProgress(task);
    const bool done = at.current >= at.target;
    if (done) EventMgr::RuvEvent2("Welfare", "K1", Format("Task_{0}", task.Id));
    const int to = done ? at.target : at.current;
    // Must follow ShowProgress, which has already drawn the bar at its final value. The bar is set
    // one step back and grows after 1.4 seconds: 3 of 5 starts at 2, a finished 5 of 5 starts at
    // 4, and 0 stays at 0.
    progress->SetData(std::max(0, to - 1), at.target);
    Delay(progress->node, 1.4f, {progress, [bar = progress, to] {
                                     bar->SetProgress(to, true, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds);
                                 }});
}

void NewFriendTaskInfo::OnClaimBtnClick() {
    UIMgr::Instance()->CloseAlert_KeepBlack(GameStartAlert::kKey);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    NewFriendTaskAlert::PreLoad(queue.get());
    // The queue filled by PreLoad is the one handed to the window. The callback is unowned and
    // OpenGameStart is static, so neither needs this panel, whose window has just been told to
    // close.
    UIMgr::Instance()->ShowAlert<NewFriendTaskAlert>(NewFriendTaskAlert::kKey,
                                                     Unowned([](Ref<NewFriendTaskAlert> tasks) {
                                                         if (tasks)
                                                             tasks->closeCallback = &NewFriendTaskInfo::OpenGameStart;
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
}

void NewFriendTaskInfo::OpenGameStart(int showBlackBgType) { GameStartAlert::OpenForNextLevel(showBlackBgType); }
