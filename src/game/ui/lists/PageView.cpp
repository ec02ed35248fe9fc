/*
 * Lays pages of equal size side by side and addresses each by its normalised scroll position,
 * index / (count - 1). Toggles, drags, the timer and callers all turn pages through PageTo, which
 * sets the target and has TurnTo mark the toggle and report the change. OnUpdate then glides to
 * the target, and counts towards the next automatic turn only while the pages are at rest. Where
 * toggles are in use, _toggleList runs parallel to _pageList and must change with it.
 */
#include "game/ui/lists/PageView.h"

#include "engine/core/Lists.h"
#include "engine/input/Input.h"

FIELDS(PageView, FIELD(_viewRect), FIELD(_scrollRect), FIELD(_toggleGroup), FIELD(_firstToggle), FIELD(_scrollContent),
       FIELD(_smooting), FIELD(_sensitivity), FIELD(_showToggles), FIELD(_toggleClickable), FIELD(_autoPageEnabled),
       FIELD(_autoPageInterval), FIELD(_autoPageLoopMode), FIELD(_singleStepScrollEnabled));

namespace {

void FillPage(Ref<Node> page, Ref<Node> pageContent) {
    pageContent->SetParent(page, false);
    pageContent->StretchOverParent();
    pageContent->SetLocalScale(1);
    pageContent->SetLocalAngle(0);
}

}

void PageView::FindParts() {
    // Only empty fields are looked up, so this can be repeated, and AddPage or a drag may come
    // before Init.
    if (!_viewRect) _viewRect = node;
    if (!_scrollRect) _scrollRect = node->GetComponent<ScrollView>();
    if (!_scrollContent) _scrollContent = _scrollRect->Content();
}

void PageView::Init(float scale, int pageCount, Callback<int> onPageChangeCallback) {
    FindParts();
    _onPageChanged = std::move(onPageChangeCallback);
    // Multiplying by the old scale undoes the previous division, so repeated calls don't add up: a
    // width of 1000 becomes 500 at scale 2, then 500 * 2 / 4 = 250 at scale 4.
    if (scale > 0) _viewRect->SetWidth(_viewRect->Size().x * std::exchange(_scale, scale) / scale);
    if (_firstToggle) _firstToggle->node->SetActive(false);

    // The content must be emptied of old pages and listed before new pages are created in it, or
    // pages would be put inside pages.
    const std::vector<Ref<Node>> existing = TakePagesApart();
    while (PageCount() < std::max(pageCount, int(existing.size()))) AppendPage();
    for (size_t i = 0; i < existing.size(); ++i) FillPage(_pageList[i], existing[i]);
    ArrangePages();

    // With the index already 0, the PageTo below finds no change and the callback isn't called for
    // the first page.
    _currentPageIndex = CanPage() ? 0 : -1;
    _stopMove = _autoPageForward = true;
    PageTo(0, false);
}

// Answers what the content then holds, which includes whatever was on the pages.
std::vector<Ref<Node>> PageView::TakePagesApart() {
    for (const Ref<Node>& page : std::exchange(_pageList, {})) {
        for (const Ref<Node>& child : page->Children()) child->SetParent(_scrollContent, false);
        DestroyNow(page);
    }
    for (const Ref<Toggle>& toggle : std::exchange(_toggleList, {})) DestroyNow(toggle->node);
    return _scrollContent->Children();
}

void PageView::AppendPage() {
    _pageList.push_back(Node::Create(Format("Page_{0}", PageCount()), _scrollContent));
    if (!_firstToggle || !_toggleGroup) return;
    const Ref<Toggle> toggle = Instantiate(_firstToggle, _toggleGroup->node);
    // Done silently and before the handler is attached, so this reset turns no page.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(_toggleGroup);
    toggle->node->SetActive(true);
    toggle->node->SetLocalScale(1);
    toggle->OnValueChanged({this, [this, toggle](bool isOn) { OnToggled(toggle, isOn); }});
    _toggleList.push_back(toggle);
}

void PageView::ArrangePages() {
    const Vec2 size = _viewRect->Size();
    _scrollContent->SetSize({size.x * float(PageCount()), size.y});
    for (int i = 0; i < PageCount(); ++i) {
        _pageList[i]->SetAnchors({0, 0.5f}, {0, 0.5f});
        _pageList[i]->SetSize(size);
        // Pages hang from the left edge of the content: at a width of 800, page 1 is placed at
        // 1200.
        _pageList[i]->SetAnchoredPosition({size.x * (float(i) + 0.5f), 0});
    }
    UpdateToggles();
}

void PageView::UpdateToggles() {
    if (_toggleGroup) _toggleGroup->node->SetActive(_showToggles && CanPage());
    for (const Ref<Toggle>& toggle : _toggleList) toggle->SetInteractable(_toggleClickable);
}

void PageView::OnToggled(Ref<Toggle> toggle, bool isOn) {
    // The toggle being switched off needs no answer. TurnTo marks toggles without notifying, so a
    // turn doesn't come back here.
    if (!isOn || !_toggleClickable) return;
    _autoPageTimer = 0;
    PageTo(Lists::IndexOf(_toggleList, toggle), true);
}

void PageView::PageTo(int index, bool smooth) {
    // CanPage also keeps PositionOf from dividing by zero when there is a single page.
    if (!CanPage() || !Lists::HasIndex(_pageList, index)) return;
    _targetHorizontal = PositionOf(index);
    _lerpTime = 0;
    _stopMove = !smooth;
    if (!smooth) _scrollRect->SetHorizontalNormalizedPosition(_targetHorizontal);
    // The index changes and is reported at once, even when the glide has yet to begin.
    TurnTo(index);
}

void PageView::TurnTo(int index) {
    if (Lists::HasIndex(_toggleList, index)) _toggleList[index]->SetIsOnWithoutNotify(true);
    // The new index is stored before the call, so a callback that asks for the current page gets
    // the new one.
    if (std::exchange(_currentPageIndex, index) != index) _onPageChanged(index);
}

int PageView::AddPage(Ref<Node> pageContent) {
    FindParts();
    const int index =
        int(std::ranges::find_if(_pageList, [](const Ref<Node>& page) { return page->ChildCount() == 0; }) -
            _pageList.begin());
    // The search ran to the end, so no page is empty.
    if (index == PageCount()) {
        AppendPage();
        ArrangePages();
        // The content has grown round its pivot, and the page in view must stay in view.
        if (CanPage() && _currentPageIndex < 0) _currentPageIndex = 0;
        PageTo(_currentPageIndex, false);
    }
    FillPage(_pageList[index], pageContent);
    return index;
}

void PageView::SetPageContent(int index, Ref<Node> pageContent) {
    if (!Lists::HasIndex(_pageList, index)) return;
    // The new content may already be on this page, and must then survive the clearing.
    for (const Ref<Node>& child : _pageList[index]->Children())
        if (child != pageContent) Destroy(child);
    FillPage(_pageList[index], pageContent);
}

void PageView::RemovePage(int index) {
    if (!Lists::HasIndex(_pageList, index)) return;
    Destroy(_pageList[index]);
    _pageList.erase(_pageList.begin() + index);
    if (Lists::HasIndex(_toggleList, index)) {
        Destroy(_toggleList[index]->node);
        _toggleList.erase(_toggleList.begin() + index);
    }
    ArrangePages();
    // With the last of four pages removed while it is in view, index 3 becomes 2, and PageTo
    // reports it.
    if (CanPage()) return PageTo(Math::Clamp(_currentPageIndex, 0, PageCount() - 1), false);
    _currentPageIndex = -1;
    _stopMove = true;
    _scrollRect->SetHorizontalNormalizedPosition(0);
}

void PageView::SetShowToggles(bool value) {
    _showToggles = value;
    UpdateToggles();
}

void PageView::SetToggleClickable(bool value) {
    _toggleClickable = value;
    UpdateToggles();
}

void PageView::SetAutoPageEnabled(bool value) {
    _autoPageEnabled = value;
    _autoPageTimer = 0;
    _autoPageForward = true;
}

void PageView::SetAutoPageLoopMode(AutoPageLoopMode mode) {
    _autoPageLoopMode = mode;
    _autoPageForward = true;
}

void PageView::OnUpdate() {
    _sinceAutoTurn += Time::Delta();
    // The release of a finger is noticed here, and a full interval must then pass before the next
    // automatic turn.
    if (_isHeld && !Input::PointerHeld()) {
        _isHeld = false;
        _autoPageTimer = 0;
    }
    if (_isDrag) return;
    if (!_stopMove) {
        _lerpTime += Time::Delta();
        // Each step starts from the present position with a growing share, so the glide gathers
        // pace and ends when the share reaches 1, after 0.25 seconds at a _smooting of 4.
        const float progress = _lerpTime * _smooting;
        _scrollRect->SetHorizontalNormalizedPosition(
            Math::Lerp(_scrollRect->HorizontalNormalizedPosition(), _targetHorizontal, progress));
        _stopMove = progress >= 1;
    }
    if (!_stopMove || _isHeld || !_autoPageEnabled || _autoPageInterval <= 0 || !CanPage()) return;
    _autoPageTimer += Time::Delta();
    if (_autoPageTimer < _autoPageInterval) return;
    _autoPageTimer = 0;
    // Recorded before the turn, so that OnGrab can bring back the page that was in view.
    _turnedFrom = _currentPageIndex;
    _sinceAutoTurn = 0;
    PageTo(NextAutoPage(), true);
}

int PageView::NextAutoPage() {
    if (_autoPageLoopMode == AutoPageLoopMode::Loop) return (_currentPageIndex + 1) % PageCount();
    // With three pages PingPong goes 0, 1, 2, 1, 0. The caller has made sure of at least two
    // pages, so one of the two neighbours exists.
    if (_currentPageIndex >= PageCount() - 1) _autoPageForward = false;
    if (_currentPageIndex <= 0) _autoPageForward = true;
    return _currentPageIndex + (_autoPageForward ? 1 : -1);
}

void PageView::OnGrab(const PointerEvent&) {
    _isHeld = true;
    _autoPageTimer = 0;
    // A later grab just holds the pages. An earlier one also marks the time as used up, so a
    // second grab can't go back again.
    if (_sinceAutoTurn >= kTurnSeenSeconds || !Lists::HasIndex(_pageList, _turnedFrom)) return;
    // The finger was on its way to the page that was in view.
    _sinceAutoTurn = kTurnSeenSeconds;
    Pointer::CancelPress();
    PageTo(_turnedFrom, false);
}

void PageView::OnBeginDrag(const PointerEvent&) {
    FindParts();
    _isDrag = true;
    _startDragHorizontal = _scrollRect->HorizontalNormalizedPosition();
}

void PageView::OnEndDrag(const PointerEvent&) {
    _isDrag = false;
    if (!CanPage()) return;
    const float position = _scrollRect->HorizontalNormalizedPosition();
    // With three pages, a drag from 0 to 0.2 stays on page 0 at a sensitivity of 0. A sensitivity
    // of 1 carries it to 0.4, and 0.4 * 2 - 0.5 = 0.3 rounds up to page 1.
    const float release = Math::Clamp01(position + (position - _startDragHorizontal) * _sensitivity);
    // Half way between two pages, the earlier one wins.
    int page = Math::CeilToInt(release * float(PageCount() - 1) - 0.5f);
    if (_singleStepScrollEnabled && _currentPageIndex >= 0)
        page = Math::Clamp(page, _currentPageIndex - 1, _currentPageIndex + 1);

    _autoPageTimer = 0;
    // After a drag, PingPong carries on in the direction the player chose.
    if (page != _currentPageIndex) _autoPageForward = page > _currentPageIndex;
    PageTo(page, true);
}
