// The developers' window of remote content, opened from the home screen's GM panel: which content network and folder
// the bundles come from (and switches for both while it is open), the device tier, a wipe of the downloaded bundles
// with every record of them, and downloads of single kinds of content or of everything, with a status line and a list
// of what failed.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Dropdown;
class Label;
class ScrollView;
class TextInput;

class MainDebugCdnAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugCdnAlert";

    // The kinds of event that have remote content, and those of them that come in looks.
    static bool IsActivityHasRemoteRes(ActivityType type);
    static bool HasActivityTheme(ActivityType type);
    // Every look, Halloween to Dessert, for a kind with looks; None alone for any other.
    static std::vector<ActivityTheme> GetActivityThemes(ActivityType type);

    // The scenes that the range fields ask for, 0 where a field is empty or not a whole number: a start alone is
    // that scene, neither is every scene that can be played, anything else stays as typed.
    static std::pair<int, int> SceneRangeOf(int start, int end);

    void OnCloseBtn() override;
    void SetStatus(const std::string& text);
    void LogFailed(const std::string& entry);
    std::string GetRemotePath() const;

    void OnChangeRemoteClicked();
    void OnChangeCdnClicked();
    void OnClearCacheClicked();
    void OnChangeDeviceClicked();
    void OnDownloadActivityClicked();
    void OnDownloadHelpSceneClicked();
    void OnDownloadProfileClicked();
    void OnDownloadHelpRewardsClicked();
    void OnDownloadCardClicked();
    void OnDownloadBadgeClicked();
    void OnDownloadAllClicked();
    void OnActivityDropdownChanged(int index);
    void OnThemeDropdownChanged(int index);

    Ref<Label> _cdnPathTxt, _remotePathTxt, _remoteDescTxt, _deviceDescTxt, _statusTxt;
    Ref<TextInput> _helpSceneStartIdTxt, _helpSceneEndIdTxt;
    Ref<Dropdown> _activityDropdown, _activityThemeDropdown;
    Ref<ButtonEx> _clearCacheBtn, _changeCdnPathBtn, _changeRemotePathBtn, _changeDeviceBtn, _downloadActivityBtn,
        _downloadHelpSceneBtn, _downloadProfileResBtn, _downloadHelpRewardsBtn, _downloadCardResBtn,
        _downloadBadgeResBtn, _downloadAllBtn, _closeBtn;
    Ref<ScrollView> _failedListScrollRect;
    Ref<Label> _failedListText;

    ActivityType _activityType = ActivityType::None;
    ActivityTheme _activityTheme = ActivityTheme::None;
    std::vector<ActivityType> _activityOptions;
    std::vector<ActivityTheme> _themeOptions;
    std::vector<std::string> _failedResources;
    bool _isRemoteChanged = false;
    bool _isCdnChanged = false;

protected:
    void OnCreate() override;

private:
    void BindButtons();
    void PopulateDropdowns();
    void UpdateRemotePathDisplay();
    void UpdateDeviceDesc();
    void UpdateFailedListUI();
    void ClearFailed();

    Routine DownloadActivityRoutine(ActivityType type, ActivityTheme theme);
    Routine DownloadHelpSceneRangeRoutine(int startId, int endId, Callback<> onComplete);
    Routine DownloadActivityThemes(ActivityType type, Callback<> onComplete);
    Routine DownloadAllRoutine();
    Routine ClearLocalABsRoutine();
    // One event and look; true when it came.
    Routine DownloadOne(ActivityType type, int theme, std::shared_ptr<bool> ok);

    COMPONENT(MainDebugCdnAlert, BaseAlert);
};
