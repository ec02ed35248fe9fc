// The card tab of the home screen: the locked panel while the album cannot be shown, else the season's album page
// with the set's name, countdown, rewards and badge, the collection's progress and the season's decks.
#pragma once

#include <array>
#include <optional>

#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CardBadge;
class CardLargeBadge;
class ClockCtrl;
class Image;
class ProgressEx;
class RewardBoxContentTip;
class RingList;
class TextLabelEx;
class Text_Time;
class UserAvatar;
class UserName;

class CardMain final : public ResAutoUnloadComponent {
public:
    static void Preload(ResQueuePtr queue);
    void Refresh();
    void RefreshProgress();
    // How far right the reward tip's anchor moves on a screen wider than 9:16 (w x h pixels): half of what a page as
    // wide as that screen at 1920 high has beyond 1080, where the page spans it; a page in the 1080 column needs none.
    static float PopTipShiftFor(int w, int h, float pageWidth);

    Ref<TextLabelEx> _titleText;
    Ref<Node> rootRect;
    Ref<TextLabelEx> _leftRewardText;
    Ref<TextLabelEx> _rightRewardText;
    Ref<Node> _leftRewardTrans;
    Ref<Node> _rightRewardTrans;
    Ref<Node> _noBadgeLeftRewardTrans;
    Ref<Node> _noBadgeRightRewardTrans;
    Ref<Node> _badgeGo;
    Ref<Node> _noBadgeGo;
    Ref<CardBadge> _cardBadge;
    Ref<ButtonEx> _badgeBtn;
    Ref<ButtonEx> _helpBtn;
    Ref<ProgressEx> _progress;
    Ref<Image> _rewardBoxImg;
    Ref<ButtonEx> _progressBoxRewardBtn;
    Ref<RewardBoxContentTip> _rewardBoxContentTips;
    Ref<Node> _popRewardBoxRect;
    Ref<ButtonEx> _topBoxRewardBtn;
    Ref<Node> _topBoxRedPoint;
    Ref<Text_Time> _textTime;
    Ref<ClockCtrl> _clockCtrl;
    Ref<Node> _finishText;
    Ref<RingList> _ringList;
    Ref<Node> _forbidClickMask;
    std::vector<Ref<Node>> _rewardBackGoArray;

    // The top strip under the notch, and the deck list between the album's top and the tab bar.
    void SetUIPosition();
    // The deck list back at its first deck, where the decks' tutorial points: a list scrolled on has lent that deck's
    // row to a later deck.
    void ShowFirstDeck();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnProgressChanged();
    void OnSeasonTimeUp();
    void OnClickProgressBox();
    void OnClickTopBox();
    void OnClickBadge();
    void OnClickHelp();
    void OnDestroy() override;
    void LockBadgeAssets(int badgeId);
    static void HoldLocked(std::string& held, const std::string& path, std::string (*ofBadge)(int));

    Ref<Node> _ringListRect;
    bool _isBadgePosKept = false;
    Vec3 _leftBadgePos, _rightBadgePos;
    std::optional<float> _popRewardBoxX;
    // The set badge's sweep and icon, kept loaded while the page shows them.
    std::string _lockSweepPath;
    std::string _lockBadgeIconPath;
    static inline std::vector<std::string> _unloadResPaths;

    COMPONENT(CardMain, ResAutoUnloadComponent);
};

// The set's badge up close, on the player as they will look with it.
class CardMainShowBadgeAlert final : public BaseAlert {
public:
    static void Preload(ResQueuePtr queue);
    void Init();
    Ref<Node> GetStartAnimationRoot() override { return rootObj ? rootObj : node; }

    Ref<CardLargeBadge> _largeBadge;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<UserAvatar> _userAvatar;
    Ref<CardBadge> _playerInfoBadge;
    Ref<UserName> _userName;
    Ref<TextLabelEx> _levelText;
    Ref<ButtonEx> _closeBtn;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline std::vector<std::string> _unloadResPaths;

    COMPONENT(CardMainShowBadgeAlert, BaseAlert);
};

class CardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Card/CardAlert";

    // The home bar's card tab: made once, with the season's page loaded first while the album can be shown.
    static void ShowTab();
    static void HideTab(bool close);
    // The album tab stands open over home.
    static bool IsOnShow();
    void ShowInMain(bool isShow);
    void OnEscape() override;
    void Refresh();
    // The album page's deck list back at its first deck, when the page is there.
    void ShowFirstDeck();
    // Fits the locked panel and the content between the top strip and the tab bar, with the banner under it.
    void UpdateUILayout();
    // Lays the tab out again, widths and all, when the screen has taken another shape since its last layout (a window
    // dragged to another shape while the tab shows, or before it shows again).
    void FollowScreenShape();
    bool useGM() const override { return true; }

    // The locked panel's picture and text, and the content's bottom offset, for a design height, banner and notch.
    struct Placement {
        float imgScale, imgY, descY, bottom;
    };
    static Placement PlaceFor(float h, bool banner, float notch);

    Ref<Node> _unlock;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<Node> showImg;
    Ref<Node> desc;
    Ref<Node> content;
    Ref<Node> topContent;
    Ref<Node> bgRect;

private:
    void OnEnable() override;
    void OnStart() override;
    void SetUIPosition();
    void OnPageArrived(const std::string& path, Ref<Node> page);
    void OpenStartNotice();
    void OpenEndNotice();
    void OnStartNoticeFailed(const std::string& path);

    Ref<Node> _main;
    Ref<CardMain> _cardMain;
    bool _isMakingPage = false;
    bool _isOpeningNotice = false;
    // The offsets as the template made them, so that every layout starts from the same place.
    bool _isLayoutKept = false;
    Vec2 _contentOffsetMax, _topContentPos;
    std::optional<std::array<float, 3>> _templateWidths;
    Vec2 _laidOutFor{0};

    COMPONENT(CardAlert, BaseAlert);
};
