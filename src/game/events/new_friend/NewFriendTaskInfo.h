// The new player's tasks beside the level: in the pre-level and level-won windows, the current task with its icon,
// short description and progress, or a claim button that takes the player to the task list and back.
#pragma once

#include "game/level/flow/GameStartAlert.h"

#include <string>
#include <vector>

class ButtonEx;
class Image;
class ProgressEx;
class TextLabelEx;
enum class LevelDifficultyType : int;
struct NewFriendTaskVo;

class NewFriendTaskInfo final : public GameStartPanel {
public:
    static constexpr std::string_view kStartPath = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/NewFriendTaskObj";
    static constexpr std::string_view kDonePath = "Assets/Res/Prefabs/UI/LevelScene/LevelDone/NewFriendTaskObj";

    Ref<Image> Bg, taskIcon;
    Ref<TextLabelEx> lvText, descTxt;
    Ref<Node> btnObj, progressObj;
    Ref<ButtonEx> claimBtn;
    Ref<ProgressEx> progress;
    Ref<Image> bottomLine;
    Ref<TextLabelEx> bottomTxt;

    void Init(LevelDifficultyType levelDifficultyType);
    void InitDifficulty(LevelDifficultyType difficulty) override { Init(difficulty); }
    void ShowNormal() override;
    void ShowLevelFail() override;
    void ShowLevelSuccess();
    void SetBottomLineActive(bool active) override;
    void OnClaimBtnClick();
    // Hands the player back to the pre-level window of the next level.
    static void OpenGameStart(int showBlackBgType);
    // The task shown, null before the first show.
    const NewFriendTaskVo* Shown() const { return shown; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowTask(const NewFriendTaskVo& task);
    void ShowProgress(const NewFriendTaskVo& task);
    void AddNeedUnloadPath(const std::string& path);

    std::vector<std::string> unloadPathList;
    const NewFriendTaskVo* shown = nullptr;
    COMPONENT(NewFriendTaskInfo, GameStartPanel);
};
