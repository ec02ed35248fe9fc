// The profile editor: the player picks an avatar, a frame, a name style and a badge, sees them at once in the preview,
// and keeps them by saving. Items come from the profile-item table; those still to be won show locked, and new ones
// carry a red point until the player has seen them.
#pragma once

#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class Button;
class ButtonEx;
class Image;
class NameStyle;
class ResQueue;
class RingList;
class TextLabelEx;
class TxtContentTip;
class UserAvatar;
class UserName;
class UserSettingAlert;
struct ProfileItemsVo;

// What the four tabs' cells share: the row they draw, and the marks of a chosen, worn, locked or new item.
class ProfileItemCell : public RingCell {
public:
    Ref<Node> btn;
    Ref<Node> lockObj;
    Ref<Node> usingObj;
    Ref<Node> selectObj;
    Ref<Node> redPoint;
    bool isLock = false;
    bool isSelected = false;
    const ProfileItemsVo* vo = nullptr;
    Ref<UserSettingAlert> userSettingAlert;

    void Init(Ref<UserSettingAlert> alert) { userSettingAlert = alert; }
    virtual void Select(bool selected);
    void ResetState() override { Refresh(); }
    virtual void OnBtnClick();

protected:
    // The row at the cell's index in its tab's list, or null.
    const ProfileItemsVo* RowOf(const std::vector<const ProfileItemsVo*>& rows) const;
    virtual int ItemId() const = 0;
    virtual void OnPicked() = 0;
    virtual std::string LockedTip() const;

    COMPONENT(ProfileItemCell, RingCell);
};

class HeadIconCell final : public ProfileItemCell {
public:
    Ref<Image> iconImg;
    int id = -1;

    void Refresh() override;

private:
    int ItemId() const override { return id; }
    void OnPicked() override;
    std::string LockedTip() const override;

    COMPONENT(HeadIconCell, ProfileItemCell);
};

class HeadBorderCell final : public ProfileItemCell {
public:
    Ref<Node> iconObj;
    Ref<Image> headImg; // the player's own avatar, inside the frame
    Ref<Node> headBorderObj;
    int id = -1;

    void Refresh() override;

private:
    int ItemId() const override { return id; }
    void OnPicked() override;
    std::string LockedTip() const override;
    void OnBorderMade(const std::string& path, Ref<Node> made);

    COMPONENT(HeadBorderCell, ProfileItemCell);
};

class NameCell final : public ProfileItemCell {
public:
    Ref<Node> nameRoot;
    Ref<Node> nameObj;
    Ref<NameStyle> nameStyle;
    int nameStyleId = -1;

    void Refresh() override;

private:
    int ItemId() const override { return nameStyleId; }
    void OnPicked() override;
    std::string LockedTip() const override;
    void OnStyleMade(const std::string& path, Ref<Node> made);

    COMPONENT(NameCell, ProfileItemCell);
};

class BadgeCell final : public ProfileItemCell {
public:
    Ref<Image> selectImg;
    Ref<Node> badgeTrans;
    Ref<Image> grayImg;
    int badgeId = -1;

    void Refresh() override;
    void Select(bool selected) override;
    void OnBtnClick() override;

private:
    int ItemId() const override { return badgeId; }
    void OnPicked() override {}
    void OnDestroy() override;

    std::string selectFramePath;
    // The badge's holder is on its way.
    bool holderAsked = false;

    COMPONENT(BadgeCell, ProfileItemCell);
};

class UserSettingAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/UserSettingAlert";
    static constexpr std::string_view kLastHeadList = "kLastHeadList";
    static constexpr std::string_view kLastBoardList = "kLastBoardList";
    static constexpr std::string_view kLastNameList = "kLastNameList";

    Ref<Node> btnClose, btnSave, cantSave;
    Ref<TextLabelEx> titleTxt;
    Ref<Node> roleUI;
    Ref<TextLabelEx> playerName;
    Ref<UserName> userName;
    Ref<Node> nameEditBtn, editIcon, editGrayIcon;
    Ref<UserAvatar> userAvatar;
    Ref<Node> headIcon, borderIcon, nameIcon, badgeIcon;
    Ref<Node> headSelect, borderSelect, nameSelect, badgeSelect;
    Ref<RingList> headList, borderList, nameList, badgeList;
    Ref<Node> badgeLock;
    Ref<TextLabelEx> badgeLockTxt;
    Ref<TxtContentTip> txtTip;

    int usingHeadIconId = 0, usingHeadBorderId = 0, usingNameId = 0, usingBadgeId = 0;
    int selectHeadIconId = 0, selectHeadBorderId = 0, selectNameId = 0, selectBadgeId = 0;
    int curTabIdx = 0;
    bool isAvatarChanged = false;
    int openType = 0;
    int helpSceneId = 0;
    std::vector<int> lastHeadList, lastBorderList, lastNameList;
    std::vector<int> curHeadIdList, curBorderIdList, curNameIdList;
    std::vector<const ProfileItemsVo*> headCfgList, headBorderCfgList, nameCfgList, badgeCfgList;

    static void PreLoad(ResQueue* queue);
    void InitView(int openType);
    void OnSelectHeadIcon(int id);
    void OnSelectHeadBorder(int id);
    void OnSelectNameStyle(int id);
    void OnSelectBadgeStyle(int badgeId);
    void ShowTip(Ref<Node> obj, std::string_view txt, int dataIdx);
    void OnSaveData();
    void OnCloseBtn() override;
    void OnEditNameBtn();
    void OnClickHeadTabel();
    void OnClickBorderTabel();
    void OnClickNameTabel();
    void OnClickBadgeTabel();
    void OnClickTab(int index);
    void RefreshSaveBtn();
    void OnRefreshName();

    // Whether the live event that an item belongs to is running.
    static bool IsHeadBorderActivityOpen(const ProfileItemsVo& vo);
    // Whether an item of a live event is available now: ticket bought, day claimed, or owned.
    static bool IsAvailable(const ProfileItemsVo& vo);
    // A tab's red point: the item is new, and a kind that is announced.
    bool ShowsRedPoint(const ProfileItemsVo& vo, int id, bool isLock);
    void MarkSeen(int tab, int id);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BuildLists();
    void StoreSeenLists();
    void StoreSeenList(int tab);
    std::string ShownName() const;
    void ShowTab(int index);
    void SwitchTab(int index);
    Ref<RingCell> SetUpCell(Ref<Node> row);

    COMPONENT(UserSettingAlert, BaseAlert);
};
