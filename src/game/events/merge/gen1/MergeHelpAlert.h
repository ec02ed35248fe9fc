// How a merge board is played: the explanation panels pop in one after another over the home screen while the
// board waits hidden underneath, and closing brings the board back.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class MergeBoxBoard;

class MergeHelpAlert : public BaseAlert {
public:
    Ref<Node> normalRoot;
    Ref<Node> laytouGroup; // stacks the panels
    Ref<Node> closeBtn;
    Ref<Node> mask; // holds off the close while the panels pop in
    Ref<Node> blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs; // the panels, in order, at scale zero until they pop in
    Ref<MergeBoxBoard> mergeView;
    Callback<> onClosed; // brings back a board that is not one of the first two

    // Hides the home screen's side buttons while the window is up.
    static void PreLoad();
    void ShowNormal(Ref<MergeBoxBoard> view);
    void ShowNormal(Callback<> showBoardAgain);
    void OnClose();
    void OnEscape() override;
    virtual void SetUIPosition();

    // The gap between the panels on a screen `designHeight` tall, and how far the stack's bottom rises, with or
    // without a banner below.
    struct Layout {
        float spacing = 0;
        float bottomRise = 0;
    };
    static Layout LayoutFor(int designHeight, bool banner);
    // The farm's numbers: no gap at 1920, 100 from 2400, and a banner lifts the stack by 140.
    static Layout FarmLayoutFor(int designHeight, bool banner);
    // The door board's: the farm's gaps, and with a banner below a screen short of 2400 the stack rises by 140 and
    // its gaps shrink by up to 80, as far as below nothing at 1920.
    static Layout DoorsLayoutFor(int designHeight, bool banner);
    // The order board's and the digging board's: the door board's, but the banner's room is only made where the
    // screen, less its notch and the banner, still keeps the banner screen's height of 2080.
    static Layout OrdersLayoutFor(int designHeight, bool banner, int notchHeight);
    // The wait before each of `panels` panels starts to pop in.
    static float PauseBefore(size_t index, size_t panels);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void Reveal();

    COMPONENT(MergeHelpAlert, BaseAlert);
};

class Merge2HelpAlert final : public MergeHelpAlert {
    COMPONENT(Merge2HelpAlert, MergeHelpAlert);
};

class Merge3HelpAlert final : public MergeHelpAlert {
public:
    void SetUIPosition() override;

private:
    COMPONENT(Merge3HelpAlert, MergeHelpAlert);
};

class Merge4HelpAlert final : public MergeHelpAlert {
public:
    void SetUIPosition() override;

private:
    COMPONENT(Merge4HelpAlert, MergeHelpAlert);
};

class Merge5HelpAlert final : public MergeHelpAlert {
public:
    void SetUIPosition() override;

private:
    COMPONENT(Merge5HelpAlert, MergeHelpAlert);
};

class Merge6HelpAlert final : public MergeHelpAlert {
public:
    void SetUIPosition() override;

private:
    COMPONENT(Merge6HelpAlert, MergeHelpAlert);
};
