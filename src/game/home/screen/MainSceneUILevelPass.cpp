// The left-hand main button: the decoration button while rooms remain, then the level pass's button, whose look
// follows the pass's stage; and the ways into the level pass from that button, the story map and the room's photo.
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/events/level_pass/MainBtn_LevelPass.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr Vec2 kLeftBtnPlace{-265, -138.5f};
constexpr std::string_view kPassLeaderboardKey = "Prefabs_remote/UI/LevelPass/LevelPassMainAlert";
constexpr std::string_view kStoryMapKey = "Prefabs/UI/HelpScene/UI/StoryScrollMapAlert";
constexpr std::string_view kFirstBtnPath = "Assets/Res/Prefabs/UI/MainScene/LevelPassActivity/MainButton_LevelPass1";

// States 2 and 3 share the packed button; the later stages have their own, which come with the pass's content.
std::string LevelPassBtnPath(int state, bool downloaded) {
    // The flag outranks the stage. With state 4 and no content the path is still
    // MainButton_LevelPass1; once the content is there, state 4 gives MainButton_LevelPass2 and 5
    // or more gives MainButton_LevelPass3.
    if (!downloaded || state <= 3) return std::string(kFirstBtnPath);
    return state == 4 ? "Assets/Res/Prefabs_remote/UI/LevelPass/MainButton_LevelPass2"
                      : "Assets/Res/Prefabs_remote/UI/LevelPass/MainButton_LevelPass3";
}

void ShowDisconnected() {
    const std::string text = LanguageMgr::GetText("2015004");
    // The callback holds its own copy of the text, so it does not depend on this function's
    // locals, and it does nothing when no window comes.
    UIMgr::Instance()->ShowAlert<DisconnectAlert>(DisconnectAlert::kKey, Unowned([text](Ref<DisconnectAlert> window) {
                                                      if (window) window->SetData(text);
                                                  }));
}

}

// Chooses between the two buttons. State 1 moves on to the pass only when every room is done;
// state 1 with rooms left, and anything below it, falls through to the decoration button.
void MainSceneUI::RefreshHelpBtn() {
    const int state = ActivityMgr::GetLevelPassState();
    const bool allDecorated = PlayerData::GetHelpGameData().IsAllScencesHadDecoratedFinished();
    if (state == 1 && allDecorated) {
        // Every room is decorated: the pass is joined, and its entrance is made ready.
        isLevelPassDownloaded = GameMgr::IsActivityDownloaded(ActivityType::LevelPass2);
        ActivityMgr::LevelPassEnterScene();
        // The local state still holds 1 from before the pass was entered, so the new stage is
        // passed as a plain 2.
        ShowLevelPassButton(2);
        AddNeedUnloadPath(LevelPassEnterScene::kPath);
        ResU::LoadAsset<Template>(LevelPassEnterScene::kPath, {});
    } else if (state >= 2) {
        isLevelPassDownloaded = GameMgr::IsActivityDownloaded(ActivityType::LevelPass2);
        const int shown = mainBtn_LevelPass ? mainBtn_LevelPass->CurState() : -1;
        // A button that already fits is refreshed in place instead of being loaded again. Shown 2
        // with state 3 is a refresh, because both use the same prefab; shown 3 with state 4 loads
        // a new one, and so does -1, which stands for no button yet.
        if (mainBtn_LevelPass && (shown == state || (shown <= 3 && shown >= 2 && state <= 3)))
            mainBtn_LevelPass->Refresh();
        else
            ShowLevelPassButton(state);
    } else {
        // An existing decoration button only needs its own refresh, and this return leaves the
        // method before the bottom bar's update.
        if (mainBtn_Help) return mainBtn_Help->RefreshTotalBtn();
        AddNeedUnloadPath(kHelpBtnPath);
        ResU::Instantiate(kHelpBtnPath, bottomUI, {this, &MainSceneUI::AddHelpBtn});
    }
    if (mainBottomUI) mainBottomUI->UpdateUI();
}

// Reads isLevelPassDownloaded for both the download and the path, so callers must set it first.
// The button asked for here matches the flag as it is now, even if the download it starts ends
// soon after.
void MainSceneUI::ShowLevelPassButton(int state) {
    if (!isLevelPassDownloaded) ResMgr::Instance()->DownloadActivityRemoteRes(ActivityType::LevelPass2, {}, -1);
    const std::string path = LevelPassBtnPath(state, isLevelPassDownloaded);
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, bottomUI, {this, &MainSceneUI::AddLevelPassBtn});
}

// Receives the loaded button, from ShowLevelPassButton or ExitPhoto. With no object the asset is
// released and the button on screen stays as it was.
void MainSceneUI::AddLevelPassBtn(const std::string& path, Ref<Node> obj) {
    if (!obj) return ResU::UnloadAsset(path);
    obj->SetName("MainButton_LevelPass");
    // The decoration button is hidden, not destroyed, so mainBtn_Help stays set after the pass has
    // taken its place.
    if (mainBtn_Help) mainBtn_Help->node->SetActive(false);
    // The old button must go before the field is overwritten, or nothing here could reach it any
    // more. This also covers two loads finishing one after the other: the later one replaces the
    // earlier.
    if (mainBtn_LevelPass) Destroy(mainBtn_LevelPass->node);
    mainBtn_LevelPass = obj->GetComponent<MainBtn_LevelPass>();
    if (mainBtn_LevelPass) mainBtn_LevelPass->Init(isLevelPassDownloaded);
    if (const auto button = obj->GetComponentInChildren<ButtonEx>())
        button->OnClick({this, &MainSceneUI::OnLevelPassButtonClicked});
    obj->SetAsFirstSibling();
    obj->SetLocalScale(Vec3(mainBtnScale));
    obj->SetLocalPosition(Vec3(kLeftBtnPlace, 0));
}

bool MainSceneUI::HelpRewardsWaiting() const {
    // State 2 alone is not enough: the rewards' node must also be visible on screen and hold at
    // least one child.
    return PlayerData::GetHelpRewardsData().state == 2 && helpRewardsPoint && helpRewardsPoint->ActiveInHierarchy() &&
           helpRewardsPoint->ChildCount() > 0;
}

void MainSceneUI::OnLevelPassButtonClicked() {
    if (!AcceptClick()) return;
    // Waiting help rewards come before the connection check, so being offline does not turn this
    // press into the disconnect alert.
    if (HelpRewardsWaiting()) return HelpRewardsU::EnterHelpRewards();
    if (DeviceU::IsNoInternet()) return ShowDisconnected();
    // The download may have finished since the button was made, so the flag is read again on the
    // press.
    isLevelPassDownloaded = GameMgr::IsActivityDownloaded(ActivityType::LevelPass2);
    const Ref<MainScene> home = MainScene::Instance();
    if (!isLevelPassDownloaded) {
        if (home) home->ShowLevelPassScene_NotDownloaded();
        return;
    }
    const int state = ActivityMgr::GetLevelPassState();
    // State 2 opens the pass's scene and later states the leaderboard window; below 2 the press
    // does nothing.
    if (state == 2) {
        if (home) home->ShowLevelPassScene(false, 2, {});
    } else if (state > 2) {
        UIMgr::Instance()->ShowAlert(kPassLeaderboardKey);
    }
}

void MainSceneUI::OnStoryScrollMapLevelPassButtonClicked() {
    if (DeviceU::IsNoInternet()) {
        // The map is closed before the disconnect alert is asked for, since this path returns
        // ahead of the close at the end.
        UIMgr::Instance()->CloseAlert(kStoryMapKey);
        return ShowDisconnected();
    }
    if (ActivityMgr::GetLevelPassState() == 2) {
        if (const Ref<MainScene> home = MainScene::Instance()) {
            if (isLevelPassDownloaded)
                home->ShowLevelPassScene(false, 2, {});
            else
                home->ShowLevelPassScene_NotDownloaded();
        }
    }
    UIMgr::Instance()->CloseAlert(kStoryMapKey);
}

// The photo of a finished room: the last one starts the level pass.
void MainSceneUI::ExitPhoto() {
    if (mainBtn_Help) mainBtn_Help->RefreshTotalBtn();
    SetForbidClick(false, 0);
    // Goes on only when the last room is done and the pass is still at state 1, so leaving the
    // photo of an earlier room, or once the pass has moved on, ends here.
    if (!PlayerData::GetHelpGameData().IsAllScencesHadDecoratedFinished() || ActivityMgr::GetLevelPassState() != 1)
        return;
    isLevelPassDownloaded = GameMgr::IsActivityDownloaded(ActivityType::LevelPass2);
    ActivityMgr::LevelPassEnterScene();
    AddNeedUnloadPath(kFirstBtnPath);
    // This is the path LevelPassBtnPath gives for state 2 whether or not the content is there, so
    // no choice by stage is needed.
    ResU::Instantiate(kFirstBtnPath, bottomUI, {this, &MainSceneUI::AddLevelPassBtn});
    AddNeedUnloadPath(LevelPassEnterScene::kPath);
    ResU::LoadAsset<Template>(LevelPassEnterScene::kPath, {});
}
