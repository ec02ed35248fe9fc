// The profile editor: the player picks an avatar, sees it at once in the preview, and keeps it by saving.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class ResQueue;
class TextLabelEx;
class UserSettingAlert;

class HeadIconCell final : public Component {
public:
    Ref<Image> iconImg;
    Ref<Node> lockObj;
    Ref<Node> usingObj;
    Ref<Node> selectObj;
    Ref<Node> redPoint;
    int id = -1;
    bool isSelected = false;

    void Init(Ref<UserSettingAlert> alert, int headId);
    void Select(bool selected);
    void OnBtnClick();

private:
    Ref<UserSettingAlert> userSettingAlert;

    COMPONENT(HeadIconCell, Component);
};

class UserSettingAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/UserSettingAlert";
    // The avatars that every player has.
    static constexpr int kFreeHeads = 14;

    Ref<Node> btnSave;
    Ref<Node> cantSave;
    Ref<TextLabelEx> titleTxt;
    Ref<TextLabelEx> playerName;
    Ref<Image> previewHead;
    std::vector<Ref<HeadIconCell>> headCells;

    int usingHeadIconId = 0;
    int selectHeadIconId = 0;
    int openType = 0;
    bool isAvatarChanged = false;

    static void PreLoad(ResQueue* queue);
    void InitView(int openType);
    void OnSelectHeadIcon(int id);
    void OnSaveData();
    void OnEditNameBtn();
    void RefreshSaveBtn();
    void OnRefreshName();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    COMPONENT(UserSettingAlert, BaseAlert);
};
