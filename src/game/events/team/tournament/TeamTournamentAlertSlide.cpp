// The own row's slide to its new place: a copy of the row lifts, glides there while the board scrolls along and the
// rows it passes take their new ranks, headers that went fade out and new ones fade in, and the copy settles.
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/ui/lists/VariableRingList.h"

#include <cmath>

namespace {

// Times in seconds become whole milliseconds for the log lines. With the default rounding mode,
// halves go to the even number, so 0.0625 s gives 62.
int RoundMs(double seconds) { return int(std::nearbyint(seconds * 1000)); }

// The copies lie in the viewport above the real rows, so they must neither take pointer hits nor
// count as interactive. A group that came along with the copied cell is reused.
void MakeGhost(const Ref<Node>& copy) {
    Ref<CanvasGroup> group = copy->GetComponent<CanvasGroup>();
    if (!group) group = copy->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
}

// Compares which rows stand on the board and in what order; heights and rank indices are not
// looked at. The size test comes first because the loop indexes both lists with the same i.
bool SameKeys(const TeamTournamentRankRows& a, const TeamTournamentRankRows& b) {
    if (a.Rows.size() != b.Rows.size()) return false;
    for (size_t i = 0; i < a.Rows.size(); ++i)
        if (a.Rows.at(i).Key != b.Rows.at(i).Key) return false;
    return true;
}

}

// Once time is up, a roll is allowed whatever the scores say. Before that, the raw score must have
// grown and the tournament score derived from it must have grown too, so a gain that maps to the
// same tournament score moves nothing.
bool TeamTournamentAlert::ShouldAnimateMemberRankByScore() const {
    if (_isTimeEnd) return true;
    return _preScore < _curScore &&
           ActivityMgr::GetTeamTournamentScore(_curScore) > ActivityMgr::GetTeamTournamentScore(_preScore);
}

Routine TeamTournamentAlert::UpdateMyRankByScore(int rawScore) {
    co_await WaitMemberListReady();
    if (IsDestroyed() || !Mine()) co_return;
    // The flag is taken and cleared in one step, so it lets a single call through. It is read
    // after the wait and the checks above, so a call that ends there leaves it set.
    const bool afterShovels = std::exchange(_pendingRankAfterShovels, false);
    // The score is applied before either early exit, so it counts even when no roll follows.
    // FlushDeferredRank has already applied the same score when it calls in, which is why its flag
    // bypasses both tests below.
    const bool raised = ApplyMyShownScore(rawScore);
    if (!afterShovels && !raised) co_return;
    if (!afterShovels && !ShouldAnimateMemberRankByScore()) co_return;
    if (!_playerList->node->Parent()->ActiveSelf()) ShowMemberRank(false);
    // The slide starts from the visible own row. One frame passes after the scroll, and the window
    // may be destroyed during it, hence the new check.
    if (!GetVisibleMyScoreRect()) {
        ScrollMyPlayerToCenter();
        SetMyItemPos();
        co_await NextFrame();
        if (IsDestroyed()) co_return;
    }
    // The flag lives on the heap and the callback holds a share of it, so a late completion still
    // writes to valid memory after this routine has ended.
    const auto done = std::make_shared<bool>(false);
    PlayPlayerFirstSlideToThird({done, [done] { *done = true; }});
    float waited = 0;
    // The slide can complete inside the call above, in which case the flag is already true here.
    // Otherwise the wait ends on completion, on destruction, when the tween member is empty, or
    // after 30 unscaled seconds, so a stopped game clock cannot hold it forever.
    co_await Until([this, done, &waited] {
        waited += Time::UnscaledDelta();
        return *done || IsDestroyed() || waited >= 30 || !_playerSlideTween;
    });
    // After a timeout or a lost tween, the leftovers are removed here: the scroll view is enabled
    // again and the stored callback runs.
    if (!IsDestroyed() && !*done) ClearPlayerSlideClone();
}

// Zero means first place but also "no own member", so callers check Mine() first.
int TeamTournamentAlert::GetMyRankIndexForCurrentScore() const {
    const TeamTournamentMemberData* mine = Mine();
    return mine ? MyRankIndexAtScore(mine->_tournamentScore) : 0;
}

// Counts the members that would stand ahead of the own one at the given score, so the list need
// not be sorted. On equal scores the earlier activity time wins, then the lower list index. With
// an own score of 50 against 80, 50 (earlier) and 50 (later), two stand ahead and the result is 2.
int TeamTournamentAlert::MyRankIndexAtScore(int listScore) const {
    const TeamTournamentMemberData* mine = Mine();
    if (!mine) return 0;
    const int myIndex = MyIndex();
    int before = 0;
    for (size_t i = 0; i < _teamTournamentMemberDatas.size(); ++i) {
        const TeamTournamentMemberData& other = _teamTournamentMemberDatas.at(i);
        if (&other == mine) continue;
        if (other._tournamentScore > listScore ||
            (other._tournamentScore == listScore && (other._activityTime < mine->_activityTime ||
                                                     (other._activityTime == mine->_activityTime && int(i) < myIndex))))
            ++before;
    }
    return before;
}

// Takes a point in the scroll content's local space and shifts the copy by the gap between that
// point and the present centre of goRoot. The pivot and any offset of goRoot inside the cell
// therefore don't matter, and z stays as it is. The result holds for the current scroll position,
// so it must be called again after each scroll.
void TeamTournamentAlert::PlaceCloneCenter(const Ref<Node>& clone, Vec3 contentPoint) const {
    const Ref<TeamTournamentPlayerCell> cell = clone ? clone->GetComponent<TeamTournamentPlayerCell>() : nullptr;
    if (!cell || !_playerScrollRect) return;
    const Vec3 target = _playerScrollRect->Content()->TransformPoint(contentPoint);
    const Vec3 centre = GetRectCenterWorld(cell->goRoot);
    clone->SetPosition(clone->Position() + Vec3(target.x - centre.x, target.y - centre.y, 0));
}

void TeamTournamentAlert::PlayPlayerFirstSlideToThird(Callback<> onComplete) {
    // An earlier slide is ended first, and its own callback runs. Storing the new callback before
    // this call would fire it at once.
    ClearPlayerSlideClone();
    _playerSlideOnComplete = std::move(onComplete);
    const int from = MyIndex();
    if (IsDestroyed() || !_playerList || !_playerScrollRect || !Mine() || !_playerRows || from < 0)
        return InvokePlayerSlideComplete();
    const int to = GetMyRankIndexForCurrentScore();
    // A full copy, because the rebuild below replaces the rows while the transition needs both the
    // old and the new layout.
    const TeamTournamentRankRows before = *_playerRows;
    const bool tabShown = _playerList->node->Parent()->ActiveInHierarchy();
    Ref<TeamTournamentPlayerCell> source = GetPlayerCellForRank(from);
    if (tabShown && (!source || !source->goRoot->ActiveInHierarchy())) {
        ScrollMyPlayerToCenter();
        _playerList->UpdateImmediately();
        SetMyItemPos();
        source = GetPlayerCellForRank(from);
    }
    const Ref<Node> viewport = _playerScrollRect->Viewport();
    // Measured now, while the cell still shows the own row; the reload further down may bind it to
    // another one.
    const Vec3 sourceCentre = source ? GetRectCenterWorld(source->goRoot) : Vec3(0);
    if (tabShown && source && viewport) {
        _playerSlideClone = Instantiate(source->node, viewport);
        _playerSlideClone->SetName("PlayerSlideClone");
        _playerSlideClone->SetPosition(source->node->Position());
        _playerSlideCloneCell = _playerSlideClone->GetComponent<TeamTournamentPlayerCell>();
        _playerSlideCloneCell->SetEnabled(false);
        _playerSlideCloneCell->BindMemberRow(*Mine(), from, false);
        _playerSlideCloneCell->SetRowAlpha(1);
        _playerSlideClone->SetSizeDelta({_playerSlideClone->SizeDelta().x, TeamTournamentRankRows::PlayerHeight});
        // With the pivot in the middle, the copy grows evenly around its centre. PlaceCloneCenter
        // then corrects any shift that the new size and pivot caused.
        _playerSlideClone->SetPivot({0.5f, 0.5f});
        _playerSlideClone->SetAsLastSibling();
        MakeGhost(_playerSlideClone);
        const Vec3 local = _playerScrollRect->Content()->InverseTransformPoint(sourceCentre);
        PlaceCloneCenter(_playerSlideClone, local);
    }
    // The own row takes its new place in the list; the board's rows follow.
    TeamTournamentMemberData mine = std::move(_teamTournamentMemberDatas.at(size_t(from)));
    // The target index counts only the other members, so it fits the list after the own entry is
    // taken out: from 4 to 1 removes index 4, then inserts at 1. Pointers into the list are stale
    // afterwards, so Mine() is asked again below.
    _teamTournamentMemberDatas.erase(_teamTournamentMemberDatas.begin() + from);
    _teamTournamentMemberDatas.insert(_teamTournamentMemberDatas.begin() + to, std::move(mine));
    RebuildMemberRankRows();
    // An unchanged rank alone is not enough to stop, since the headers around the row may have
    // changed and still need their fade.
    if (from == to && SameKeys(before, *_playerRows)) return FinishPlayerSlide();
    _slideDestRank = to;
    const std::string movingKey = "member:" + Mine()->_memberData.id;
    // The transition exists only together with a moving copy. Later steps test it to tell an
    // animated change from a plain reload.
    if (_playerSlideClone) _rankTransition.emplace(before, *_playerRows, movingKey);
    if (const TeamTournamentRankRows::Row* start = before.Find(movingKey)) _slidePlayerStart = start->Start;
    // Kept in content space and taken before the reload moves the content, so later frames can add
    // the row's travel to it and stay right while the board scrolls.
    _slideCloneStartLocal = _playerScrollRect->Content()->InverseTransformPoint(sourceCentre);
    if (_rankTransition) CreateRetiringRankHeaders(before, source, viewport);
    _slideContentFromY = _playerScrollRect->Content()->AnchoredPosition().y;
    _playerScrollRect->StopMovement();
    // Dragging would fight the scripted scroll. ReleasePlayerSlide enables the view again, so
    // every way out of the slide has to pass through it.
    _playerScrollRect->SetEnabled(false);
    _myRankItem->node->SetActive(false);
    if (_rankTransition)
        _playerList->SetItemVisualOffsetProvider({this, &TeamTournamentAlert::GetPlayerRowVisualOffset});
    else
        _playerList->SetItemVisualOffsetProvider({});
    // The offset provider is already in place here, so the new order is laid out with the
    // transition's offsets from the first update.
    ReloadPlayerRows(_slideContentFromY);
    // Asked after the reload because the list must know the new rows. A rank is not a row index,
    // as headers take up rows too.
    _slideContentTargetY =
        _playerList->GetScrollTarget(_playerRows->RowForRank(to), VariableRingList::ScrollAlign::Center);
    // Without a copy, for instance on a hidden tab, the list already has its new order and only
    // the clean-up remains.
    if (!_playerSlideClone) return FinishPlayerSlide();
    // Sets the starting picture right away; the scale-up may wait half a second before the first
    // movement.
    UpdatePlayerSlideFrame(0);
    PlayPlayerSlideScale();
}

void TeamTournamentAlert::CreateRetiringRankHeaders(const TeamTournamentRankRows& before,
                                                    const Ref<TeamTournamentPlayerCell>& source,
                                                    const Ref<Node>& viewport) {
    if (!source || !viewport || !_playerRows) return;
    const float top = _playerList->GetItemMainStart(0);
    for (const TeamTournamentRankRows::Row& row : before.Rows) {
        if (row.IsPlayer() || _playerRows->Find(row.Key)) continue;
        const Ref<Node> copy = Instantiate(source->node, viewport);
        copy->SetName("RetiringRankHeader_" + std::to_string(row.TipFlag));
        copy->SetPosition(source->node->Position());
        const Ref<TeamTournamentPlayerCell> cell = copy->GetComponent<TeamTournamentPlayerCell>();
        cell->SetEnabled(false);
        cell->BindHeaderRow(row.TipFlag);
        cell->SetRowAlpha(1);
        copy->SetSizeDelta({copy->SizeDelta().x, row.Height});
        copy->SetPivot({0.5f, 0.5f});
        MakeGhost(copy);
        // Row starts grow downwards while local y falls, hence the minus sign. With a top of 10, a
        // start of 200 and a height of 40, the centre lies at y -230. The x and z come from the
        // own row.
        _retiringRankHeaders.push_back(
            {.Cell = cell,
             .Row = row,
             .CenterLocal = {_slideCloneStartLocal.x, -(top + row.Start + row.Height / 2), _slideCloneStartLocal.z}});
    }
    // Each header copy was added after the moving row, which has to come last again to stay on
    // top.
    if (_playerSlideClone) _playerSlideClone->SetAsLastSibling();
}

void TeamTournamentAlert::ReloadPlayerRows(float contentY) {
    if (!_playerRows || !_playerScrollRect) return;
    _playerList->SetDataCount(int(_playerRows->Rows.size()));
    _playerList->RefreshAll();
    const Ref<Node> content = _playerScrollRect->Content();
    // The new rows may be shorter than the old ones, so the wanted position is limited to what can
    // be scrolled: content 1200 in a viewport of 800 allows 0 to 400, and content 600 allows only
    // 0.
    const float room = std::max(content->Size().y - _playerScrollRect->Viewport()->Size().y, 0.f);
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(contentY, 0.f, room)});
    _playerList->UpdateImmediately();
}

// Called by the list for its own indices, so an index outside the current rows, or a call with no
// transition running, gets no offset.
float TeamTournamentAlert::GetPlayerRowVisualOffset(int rowIndex) const {
    if (rowIndex < 0 || !_rankTransition || !_playerRows || rowIndex >= int(_playerRows->Rows.size())) return 0;
    return _rankTransition->Offset(_playerRows->Rows.at(size_t(rowIndex)));
}

void TeamTournamentAlert::PlayPlayerSlideScale() {
    if (!_playerSlideClone) return FinishPlayerSlide();
    _playerSlideBaseScale = _playerSlideClone->LocalScale();
    float wait = 0.5f;
    // The half second counts from the badge's hit, not from this call: a hit 0.3 s ago leaves 0.2
    // s, and one more than 0.5 s ago leaves none. Without a hit the full half second applies.
    if (_rankHitTime > 0) wait = std::max(0.5f - (Time::Now() - _rankHitTime), 0.f);
    const int scaled = _rankHitTime > 0 ? RoundMs(Time::Now() - _rankHitTime) : -1;
    const float real = Time::UnscaledNow() - _rankHitRealtime;
    const int realMs = _rankHitRealtime > 0 && real >= 0 ? RoundMs(real) : -1;
    LogRankAnimMs(Format("放大前等待 计划{0}ms scaled已过{1}ms 真实已过{2}ms", RoundMs(wait), scaled, realMs));
    // Both times are used up here, so a later slide without a badge doesn't measure from an old
    // hit.
    _rankHitTime = _rankHitRealtime = 0;
    Tween sequence = Tween::Sequence();
    if (wait > 0.001f) sequence.AppendInterval(wait);
    // The copy stays at 1.05 times its size for the whole journey; SettlePlayerSlideClone brings
    // it back to the base scale saved above.
    _playerSlideTween =
        sequence.AppendCallback({this, [this] { LogRankAnimMs(Format("clone开始放大 计划{0}ms", 133)); }})
            .Append(Tween::Scale(_playerSlideClone, _playerSlideBaseScale * 1.05f, PlayerSlideScaleDuration)
                        .SetEase(Ease::InOutQuad))
            .SetLink(_playerSlideClone)
            .OnComplete({this, [this] {
                             if (!IsDestroyed()) StartPlayerSlideScroll();
                         }});
}

void TeamTournamentAlert::StartPlayerSlideScroll() {
    if (IsDestroyed() || !_playerSlideClone || !_rankTransition) return FinishPlayerSlide();
    // The row's travel and the board's scroll share one progress value, so the longer of the two
    // sets the duration.
    const float distance = std::max(_rankTransition->Distance(), std::abs(_slideContentTargetY - _slideContentFromY));
    const int n = _rankTransition->RankDistance();
    // Time per row falls smoothly from 0.25 s at three ranks or fewer to 1/15 s at twelve or more.
    // For six ranks, u is 1/3 and h about 0.26, which gives about 0.2 s per row.
    const float u = std::clamp(float(n - 3) / 9, 0.f, 1.f);
    const float h = 3 * u * u - 2 * u * u * u;
    const float perRow = h * (1.f / 15) + (1 - h) * 0.25f;
    // At least one row's time is counted, so the divisions by linear below stay valid when nothing
    // has to move far.
    const float linear = std::max(distance / TeamTournamentRankRows::PlayerHeight, 1.f) * perRow;
    const float cruise = n >= 5 ? _rankTransition->ProgressAfterPassingRanks(3) * linear : 0;
    // An even speed-up from rest covers half of what full speed would, so the ramp lasts twice the
    // time the first three ranks need at full speed. Under five ranks there is none, and under
    // four there is no slow-down either.
    const float startRamp = n >= 5 ? 2 * cruise : 0;
    const float endRamp = n >= 4 ? 2 * std::min(perRow, linear - cruise) : 0;
    const float startExtra = startRamp - cruise;
    // With linear 1.5, cruise 0.6 and perRow 0.2, the ramps last 1.2 and 0.4 and the total is 0.6
    // + 1.5 + 0.2 = 2.3 s. At 1.2 s both the ramp and the middle formula give a progress of 0.4.
    const float total = startExtra + linear + endRamp / 2;
    LogRankAnimMs(Format("clone和列表开始移动 计划{0}ms", int(total * 1000)));
    // Even speed-up over the first ranks, a constant middle and an even stop; value and speed meet at the joints.
    const auto ease = [=](float tau) {
        if (tau < startRamp) return (tau / startRamp) * (tau / startRamp) * cruise / linear;
        if (endRamp > 0 && total - tau < endRamp) return 1 - (total - tau) * (total - tau) / (2 * endRamp * linear);
        return (tau - startExtra) / linear;
    };
    // The tween runs over plain seconds and the function above turns them into progress, so its
    // own ease must stay linear.
    _playerSlideTween =
        Tween::Float(0, total, total, {this, [this, ease](float tau) { UpdatePlayerSlideFrame(ease(tau)); }})
            .SetEase(Ease::Linear)
            .SetLink(_playerSlideClone)
            .OnComplete({this, &TeamTournamentAlert::SettlePlayerSlideClone});
}

void TeamTournamentAlert::UpdatePlayerSlideFrame(float progress) {
    if (!_rankTransition || !_playerSlideClone || !_playerRows) return;
    // Progress comes first because the list asks for row offsets during its update. The content
    // then moves, and the copies are placed last, since their points are converted through the
    // moved content.
    _rankTransition->Progress = progress;
    const Ref<Node> content = _playerScrollRect->Content();
    const float y = _slideContentFromY +
                    TeamTournamentRankTransition::Clamp01(progress) * (_slideContentTargetY - _slideContentFromY);
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    _playerList->UpdateImmediately();
    for (int i = std::max(0, _playerList->FirstVisibleIndex());
         i <= _playerList->LastVisibleIndex() && i < int(_playerRows->Rows.size()); ++i) {
        const Ref<RingCell> bound = _playerList->GetVisibleCell(i);
        const Ref<TeamTournamentPlayerCell> cell = bound ? bound.As<TeamTournamentPlayerCell>() : nullptr;
        if (!cell) continue;
        const TeamTournamentRankRows::Row& row = _playerRows->Rows.at(size_t(i));
        // The own row's new place is left out, as the moving copy shows that member. Other rows
        // are bound again only when their shown rank changes, not on every frame.
        if (row.IsPlayer() && row.RankIndex != _slideDestRank && row.RankIndex >= 0 &&
            row.RankIndex < int(_teamTournamentMemberDatas.size())) {
            const int shown = _rankTransition->DisplayRank(row);
            if (shown != cell->DisplayRankIndex())
                cell->SetData(_teamTournamentMemberDatas.at(size_t(row.RankIndex)), shown);
        }
        ApplyPlayerRowPresentation(cell, row);
    }
    const int moving = _rankTransition->MovingRank();
    if (moving != _playerSlideCloneCell->DisplayRankIndex()) _playerSlideCloneCell->SetData(*Mine(), moving);
    // The row's travel is subtracted because y falls as starts grow. From y -600, a start that
    // goes from 500 to 300 gives -400, which is 200 higher.
    PlaceCloneCenter(_playerSlideClone, {_slideCloneStartLocal.x,
                                         _slideCloneStartLocal.y - (_rankTransition->PlayerStart() - _slidePlayerStart),
                                         _slideCloneStartLocal.z});
    for (const RetiringRankHeader& header : _retiringRankHeaders) {
        if (!header.Cell) continue;
        // A retiring header keeps its old place in the content and scrolls with it, while its
        // alpha falls as its row's progress rises.
        PlaceCloneCenter(header.Cell->node, header.CenterLocal);
        header.Cell->SetRowAlpha(1 - _rankTransition->RowProgress(header.Row));
    }
}

void TeamTournamentAlert::SettlePlayerSlideClone() {
    if (IsDestroyed() || !_playerSlideClone) return FinishPlayerSlide();
    // Applies the exact end state before the copy shrinks, whatever value the last tween step
    // delivered.
    UpdatePlayerSlideFrame(1);
    _playerSlideTween = Tween::Scale(_playerSlideClone, _playerSlideBaseScale, PlayerSlideScaleDuration)
                            .SetEase(Ease::OutQuad)
                            .OnComplete({this, &TeamTournamentAlert::FinishPlayerSlide});
}

// The normal end, also used by the early exits. The transition is released before the own cells
// are refreshed, and the callback comes last because it lets the waiting routine go on or may
// start another slide.
void TeamTournamentAlert::FinishPlayerSlide() {
    _playerSlideTween = nullptr;
    ReleasePlayerSlide();
    RefreshMyRankCells();
    SetMyItemPos();
    LogRankAnimMs("滚榜结束");
    InvokePlayerSlideComplete();
}

// Shared by the normal end and the abort, and fit to run when nothing is active. The transition is
// dropped before the list refresh, so the rows are drawn without offsets; the refresh itself is
// skipped when no transition ran.
void TeamTournamentAlert::ReleasePlayerSlide() {
    const bool hadTransition = _rankTransition.has_value();
    _rankTransition.reset();
    if (const Ref<Node> clone = std::exchange(_playerSlideClone, nullptr)) Destroy(clone);
    _playerSlideCloneCell = nullptr;
    for (const RetiringRankHeader& header : _retiringRankHeaders)
        if (header.Cell) Destroy(header.Cell->node);
    _retiringRankHeaders.clear();
    if (_playerScrollRect) _playerScrollRect->SetEnabled(true);
    if (hadTransition && _playerList) {
        _playerList->SetItemVisualOffsetProvider({});
        _playerList->RefreshAll();
    }
}

// The abort path: unlike FinishPlayerSlide, it kills the tween and leaves the own cells and their
// position alone. The callback still runs, so nobody waits on a slide that is gone.
void TeamTournamentAlert::ClearPlayerSlideClone() {
    if (_playerSlideTween) _playerSlideTween.Kill();
    _playerSlideTween = nullptr;
    ReleasePlayerSlide();
    InvokePlayerSlideComplete();
}

// The member is emptied before the call, so a callback runs at most once and may itself store a
// new one by starting another slide.
void TeamTournamentAlert::InvokePlayerSlideComplete() {
    if (const Callback<> done = std::exchange(_playerSlideOnComplete, {})) done();
}
