// The cells of the sign-in windows: a day of the week with up to three rewards, a cover that tears open when the day
// is signed and a stamp that marks it; and a box of the thirty-day bar, closed with its threshold or claimed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"

#include <array>

class ButtonEx;
class Image;
class Skeleton;
class TextLabelEx;
class UpdateAnchorPosYInRect;
class UserAvatar;

// The count of signed days in its pill, and the word beside it in the count's form: "1 day", "0 days", "3 days".
void ShowDayCount(TextLabelEx& count, const Ref<TextLabelEx>& word, int days);

// The stamp that lands on a signed day: a copy of the mark grows and settles over it, and the mark shows when it has.
void PlaySignStamp(Ref<Node> geted, Ref<Node> effectParent);

class DailySignItem final : public Component {
public:
    Ref<Node> content;
    Ref<Node> item1, item2, item3;
    Ref<Image> Icon1, Icon2, Icon3;
    Ref<TextLabelEx> Count1, Count2, Count3;
    Ref<Node> plus1, plus2;
    Ref<Node> geted;
    Ref<Node> cover;
    Ref<Node> tearClip;
    Ref<Node> rewardLightParticle;
    Ref<Node> pageLightBackClip;
    Ref<Node> Icon1Anim, Icon2Anim, Icon3Anim, plus1Anim, plus2Anim;
    Ref<Node> bgEffect1, bgEffect2, bgEffect3;
    Ref<TextLabelEx> DayTex;
    Ref<Node> ItemBorder;
    Ref<UserAvatar> Avatar;
    int count = 0;
    int day = 1;
    std::vector<std::string> itemsPath;

    bool is7() const { return day == 7; }
    void SetItems(const std::vector<RewardConfig>& list);
    void SetItem(int i, const RewardConfig& config);
    void SetItemCount(int length);
    void SetGeted(bool show);
    void SetCover(bool show);
    void ShowContent(bool show);
    void SetBgLight(bool show);
    void HideOnPlayGet();
    // The caller waits for it.
    Routine PlayOpen(Ref<Node> effectParent);
    void PlayGet(Ref<Node> effectParent);
    // The count or duration text of a reward, as a day cell shows it.
    static std::string CountText(const RewardConfig& config);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine OpenSeventhDay(Ref<Node> effectParent);
    Routine BackLight();
    std::array<Ref<Image>, 3> Icons() const { return {Icon1, Icon2, Icon3}; }
    std::array<Ref<TextLabelEx>, 3> Counts() const { return {Count1, Count2, Count3}; }
    std::array<Ref<Node>, 3> Slots() const { return {item1, item2, item3}; }

    COMPONENT(DailySignItem, Component);
};

class DailySignBoxItem final : public Component {
public:
    Ref<ButtonEx> btn;
    Ref<Node> box;
    Ref<Node> geted;
    Ref<TextLabelEx> CountEx;
    Ref<Skeleton> spine;

    void SetCount(std::string_view text);
    void SetGeted(bool get);
    // Claimed, its mark not shown yet: the box is about to fly away.
    void SetGeted();
    void PlayGet2();
    void PlayClick() {}

private:
    COMPONENT(DailySignBoxItem, Component);
};

// The bubble that previews a box not yet earned: the days still needed and a line per reward. It closes by itself.
class OneRewardTip;
class TipsRewardsPage final : public Component {
public:
    Ref<Node> emptyBg;
    Ref<Node> point;
    Ref<Node> itemParent;
    Ref<TextLabelEx> tipsMsg;
    Ref<Node> itemGo;
    // Keeps the bubble inside its area when its box stands near an edge.
    Ref<UpdateAnchorPosYInRect> rectTool;
    std::vector<Ref<OneRewardTip>> itemList;

    bool isOnShow() const { return onShow; }
    void SetData(int needDays, Vec3 pos, const std::vector<RewardConfig>& rewards);
    void SetNeedDay(int needDays);
    void SetData(const std::vector<RewardConfig>& cfgList);
    void SetPos(Vec3 pos);
    void Open();
    void Close(bool force);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void CancelPending();

    bool onShow = false;
    DelayHandle autoClose;
    COMPONENT(TipsRewardsPage, Component);
};
