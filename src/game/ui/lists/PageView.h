// A carousel of full-width pages on a ScrollView. It snaps to a page after a drag, can turn by itself, and shows a
// toggle for each page.
#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

ENUM(AutoPageLoopMode, Loop, PingPong);

class PageView final : public Component, public DragHandler {
public:
    // `scale` is that of the window around it. What the content already holds goes into the first pages.
    void Init(float scale, int pageCount, Callback<int> onPageChangeCallback = {});
    void PageTo(int index, bool smooth);
    // Fills the first empty page, or a new one at the end, and answers its index.
    int AddPage(Ref<Node> pageContent);
    // Destroys what the page held.
    void SetPageContent(int index, Ref<Node> pageContent);
    void RemovePage(int index);
    int PageCount() const { return int(_pageList.size()); }
    // -1 while there are fewer than two pages.
    int CurrentPageIndex() const { return _currentPageIndex; }

    bool ShowToggles() const { return _showToggles; }
    void SetShowToggles(bool value);
    bool ToggleClickable() const { return _toggleClickable; }
    void SetToggleClickable(bool value);
    bool AutoPageEnabled() const { return _autoPageEnabled; }
    void SetAutoPageEnabled(bool value);
    AutoPageLoopMode GetAutoPageLoopMode() const { return _autoPageLoopMode; }
    void SetAutoPageLoopMode(AutoPageLoopMode mode);
    // A drag turns one page at most.
    bool SingleStepScrollEnabled() const { return _singleStepScrollEnabled; }
    void SetSingleStepScrollEnabled(bool value) { _singleStepScrollEnabled = value; }

    // A finger on the pages holds them still; one that comes down while they turn by themselves brings back the page
    // the player saw, and taps nothing.
    void OnGrab(const PointerEvent& event) override;
    // False while a press would bring back the page before and tap nothing: the pages turn by themselves.
    bool TakesTaps() const { return _sinceAutoTurn >= kTurnSeenSeconds; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // These three default to its own node, the ScrollView there, and that one's content.
    Ref<Node> _viewRect;
    Ref<ScrollView> _scrollRect;
    Ref<Node> _scrollContent;
    Ref<ToggleGroup> _toggleGroup;
    // The template of the page toggles.
    Ref<Toggle> _firstToggle;
    // A snap lasts 1 / _smooting seconds.
    float _smooting = 4;
    // How far a drag is carried on when its page is chosen.
    float _sensitivity = 0;
    float _autoPageInterval = 3;
    // How long after a page begins to turn by itself a tap is still taken as meant for the page before.
    static constexpr float kTurnSeenSeconds = 0.6f;

protected:
    void OnUpdate() override;

private:
    // With fewer than two pages there is nowhere to go.
    bool CanPage() const { return PageCount() > 1 && _viewRect->Size().x > 0; }
    float PositionOf(int page) const { return float(page) / float(PageCount() - 1); }
    void FindParts();
    std::vector<Ref<Node>> TakePagesApart();
    void AppendPage();
    void ArrangePages();
    void OnToggled(Ref<Toggle> toggle, bool isOn);
    void UpdateToggles();
    void TurnTo(int index);
    int NextAutoPage();

    bool _showToggles = true;
    bool _toggleClickable = true;
    bool _autoPageEnabled = false;
    AutoPageLoopMode _autoPageLoopMode = AutoPageLoopMode::Loop;
    bool _singleStepScrollEnabled = false;

    std::vector<Ref<Node>> _pageList;
    std::vector<Ref<Toggle>> _toggleList;
    Callback<int> _onPageChanged;
    int _currentPageIndex = -1;
    float _scale = 1;
    bool _isDrag = false;
    float _startDragHorizontal = 0;
    bool _stopMove = true;
    float _targetHorizontal = 0;
    float _lerpTime = 0;
    float _autoPageTimer = 0;
    bool _autoPageForward = true;
    bool _isHeld = false;
    int _turnedFrom = -1;
    float _sinceAutoTurn = kTurnSeenSeconds;

    COMPONENT(PageView, Component);
};
