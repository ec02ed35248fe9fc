// The window a board without boxes opens: two boxes for an advert (a few times a day), the board's gift chain while
// one runs, or a level to win more. `Merge2GetBoxTips` for the second board, `Merge3GetBoxTips` for the farm,
// `Merge4GetBoxTips` for the door board.
#pragma once

#include "game/events/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class TextLabelEx;

class Merge2GetBoxTips : public BaseAlert {
public:
    Ref<TextLabelEx> txtPaoViewTitle; // may be absent
    Ref<Node> giftBtn, adBtn, adBtnGray, playBtn, closeBtn;
    Ref<TextLabelEx> giftText; // may be absent

    void OpenGetBoxView();
    void RefreshAdBtn();
    void OnAdBtnClick();
    void OnLookAdEnd(bool isSuccess);
    void OnPlayBtnClick();
    void OnGiftBtnClick();
    void OnCloseBtn() override;

    // What tells the two apart.
    struct Traits {
        ActivityType type;
        ActivityType endlessGift, verticalGift;
        std::string_view analytics, adClick, adReward; // the advert's report: event, then key (and value)
        int (*advertsToday)();
        void (*setAdvertsToday)(const int&);
        void (*addBoxes)(int);
        bool savesAfterAdvert;
        std::string_view refreshKey; // told after an advert's boxes, or empty
    };
    virtual const Traits& Of() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool advertAsked = false;

    COMPONENT(Merge2GetBoxTips, BaseAlert);
};

class Merge3GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge3GetBoxTips, Merge2GetBoxTips);
};

class Merge4GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge4GetBoxTips, Merge2GetBoxTips);
};

// The digging board's: shovels in place of boxes.
class Merge5GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge5GetBoxTips, Merge2GetBoxTips);
};
