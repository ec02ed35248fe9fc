// The cells of the second layout of the sign-in window: a day with its one reward (the seventh with up to three), which
// pulses while it can be collected and is stamped once it is; and a box of the thirty-day bar, closed or opened.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"

class ButtonEx;
class Image;
class TextLabelEx;
class UserAvatar;

class DailySignBItem : public Component {
public:
    Ref<Image> _icon1;
    Ref<TextLabelEx> _count1, _time1;
    Ref<TextLabelEx> _dayTex;
    Ref<ButtonEx> _btn;
    Ref<Node> _item1;
    Ref<Node> _geted;
    Ref<Node> _shadow, _select, _canGetEffect;
    Ref<Node> _tween; // what pulses while the day can be collected
    int _day = 1;
    std::vector<std::string> _itemsPath;

    virtual bool Is7() const { return false; }
    virtual void SetItems(const std::vector<RewardConfig>& list);
    virtual void ShowPopupRewards(const RewardConfigSet& rewards, Ref<Node> content);
    void SetGetable(bool getable);
    void SetGeted(bool show);
    void PlayGet(Ref<Node> effectParent);

protected:
    void OnStart() override;
    void OnDestroy() override;
    // One slot: its icon, and the count or the duration in their own texts.
    void SetSlot(const RewardConfig& config, Ref<Image> icon, Ref<TextLabelEx> count, Ref<TextLabelEx> time);

private:
    COMPONENT(DailySignBItem, Component);
};

class DailySignBItem7 final : public DailySignBItem {
public:
    Ref<Node> _item2, _item3;
    Ref<Image> _icon2, _icon3;
    Ref<TextLabelEx> _count2, _count3, _time2, _time3;
    Ref<Node> _plus1, _plus2;
    Ref<Node> _itemBorder;
    Ref<UserAvatar> _avatar;
    int _count = 0;

    bool Is7() const override { return true; }
    void SetItems(const std::vector<RewardConfig>& list) override;
    void ShowPopupRewards(const RewardConfigSet& rewards, Ref<Node> content) override;

private:
    void SetSlotCount(int count);
    COMPONENT(DailySignBItem7, DailySignBItem);
};

class DailySignBBoxItem final : public Component {
public:
    Ref<ButtonEx> _btn;
    Ref<Node> _normalBg, _getedBg;
    Ref<Node> _box, _boxClosed, _boxOpened;
    Ref<TextLabelEx> _countEx;
    Ref<Node> _spine;

    Ref<ButtonEx> Btn() const { return _btn; }
    Ref<Node> Box() const { return _box; }
    Ref<Node> Spine() const { return _spine; }
    Ref<Node> NormalBg() const { return _normalBg; }
    Ref<Node> GetedBg() const { return _getedBg; }
    Ref<TextLabelEx> CountEx() const { return _countEx; }

    void SetCount(std::string_view text);
    void SetGeted(bool get);

private:
    COMPONENT(DailySignBBoxItem, Component);
};
