// The tournament window's shovels: every box the replay reaches sends a copy of its shovel along a curve to the own
// row's points, labelled with the points it brings; one after another, and the own row's points grow as each lands.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"

#include <cmath>
#include <cstdio>

namespace {

// The node's own image wins over those of its children, and of several children the first found is
// taken. A null node or one with no image gives null, which PlayShovelFly answers by ending the
// flight at once.
Ref<Image> ImageOf(const Ref<Node>& from) {
    if (!from) return nullptr;
    if (const Ref<Image> own = from->GetComponent<Image>()) return own;
    const std::vector<Ref<Image>> inside = from->GetComponentsInChildren<Image>(true);
    return inside.empty() ? nullptr : inside.front();
}

}

// Times count from the moment a shovel last popped into view, where PlayShovelFly sets the start.
// Until a first shovel has appeared there is no start to measure from, so the step is logged
// without a time. An elapsed 0.8004 s is logged as 800ms.
void TeamTournamentAlert::LogRankAnimMs(std::string_view step) const {
    if (_shovelFlyAnimStartRealtime <= 0) {
        Log::Info("[TTRank] 动效前 {0}", step);
        return;
    }
    const double ms = std::nearbyint(double(Time::UnscaledNow() - _shovelFlyAnimStartRealtime) * 1000);
    Log::Info("[TTRank] {0}ms {1}", int64_t(ms), step);
}

// Starting from the rect's own corner makes the result independent of the pivot: a rect 100 wide
// with its pivot on the right edge has x = -100, and -100 + 50 gives the middle at -50. A null
// node gives the world origin.
Vec3 TeamTournamentAlert::GetRectCenterWorld(const Ref<Node>& rect) {
    if (!rect) return Vec3(0);
    const Rect& r = rect->GetRect();
    return rect->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
}

// ---- the queue ----

void TeamTournamentAlert::QueueShovelAndRank(Ref<TeamTournamentProgress> progress, int rawScore, bool forceImmediate) {
    // The start node is taken now, while the box that was just claimed is known; the flight itself
    // may begin much later, behind others in the queue.
    const Ref<Node> from = progress ? progress->GetClaimedShovelRect() : nullptr;
    // The label is the difference of two converted totals, not a conversion of the raw difference,
    // so the labels of successive shovels add up to the converted total whatever rounding the
    // conversion does. This must be read before the next line moves the base up.
    const int addCount = ActivityMgr::GetTeamTournamentScore(rawScore) -
                         ActivityMgr::GetTeamTournamentScore(std::max(_shovelCountFromScore, 0));
    // The base never goes down, so a lower score arriving late cannot make points already labelled
    // count again.
    _shovelCountFromScore = std::max(_shovelCountFromScore, rawScore);
    const bool immediate = forceImmediate || progress == _progress3;
    // Each new routine receives the handle of the one before it and takes its place as the tail of
    // the chain. That is what keeps shovels flying one at a time, in the order they were queued.
    _shovelRankFlow = StartRoutine(FlyShovelAndUpdateRankAfter(_shovelRankFlow, from, addCount, rawScore, immediate));
}

// The window may be destroyed during a wait, so the flow checks for that before it goes on to the
// next stage.
Routine TeamTournamentAlert::FlyShovelAndUpdateRankAfter(RoutineHandle previous, Ref<Node> from, int addCount,
                                                         int rawScore, bool immediate) {
    if (previous) co_await previous;
    if (IsDestroyed()) co_return;
    co_await WaitMemberListReady();
    if (IsDestroyed()) co_return;
    co_await FlyShovelToMyCell(from, addCount, immediate);
    // The score is applied even when the flight was skipped or timed out, so the row's points do
    // not depend on the animation. Only the number changes here; the flag records that the row's
    // place is still to be brought up to date.
    if (addCount > 0) {
        ApplyMyShownScore(rawScore);
        _pendingRankAfterShovels = true;
    }
}

Routine TeamTournamentAlert::WaitMemberListReady() {
    if (_hasData && Mine()) co_return;
    // The deadline is set once and shared by the whole queue. If the list never comes, the first
    // shovel waits up to 8 seconds and those behind it pass straight through, instead of adding 8
    // seconds each.
    if (_memberListWaitUntil < 0) _memberListWaitUntil = Time::UnscaledNow() + 8;
    const float until = _memberListWaitUntil;
    co_await Until([this, until] { return (_hasData && Mine()) || Time::UnscaledNow() >= until || IsDestroyed(); });
}

Routine TeamTournamentAlert::FlyShovelToMyCell(Ref<Node> from, int addCount, bool immediate) {
    if (!from || !Mine() || !_playerList) co_return;
    // The flight needs a member row to land on, so the member board is brought up if it is hidden.
    if (!_playerList->node->Parent()->ActiveSelf()) ShowMemberRank(false);
    Ref<Node> target = GetVisibleMyScoreRect();
    if (!target) {
        // With neither the list row nor the pinned row showing, the list is scrolled to the player
        // and given one frame before the second look. If there is still no target, the flight is
        // dropped.
        ScrollMyPlayerToCenter();
        co_await NextFrame();
        if (IsDestroyed()) co_return;
        target = GetVisibleMyScoreRect();
    }
    if (!target || IsDestroyed()) co_return;
    // Held from here until the flight ends or times out. The exits above come before it is set, so
    // none of them can leave the list held.
    _holdPlayerList = true;
    if (_playerScrollRect) _playerScrollRect->StopMovement();
    if (!immediate) {
        LogRankAnimMs("铲子起飞前再等 计划200ms");
        co_await Seconds(0.2f);
    }
    if (!IsDestroyed()) {
        // The flag is shared with the landing callback because a flight that times out can still
        // land after this routine has moved on.
        const auto landed = std::make_shared<bool>(false);
        PlayShovelFly(from, target, addCount, {landed, [landed] { *landed = true; }});
        // A full flight takes about 1.5 s (717 ms of delay and pop, then 800 ms of travel), so the
        // 3 s limit only matters when something stalls. It keeps one stuck shovel from blocking
        // all those queued behind it.
        float waited = 0;
        co_await Until([this, landed, &waited] {
            waited += Time::UnscaledDelta();
            return *landed || waited >= 3 || IsDestroyed();
        });
        if (!*landed) LogRankAnimMs("铲子飞行超时，未落地");
    }
    _holdPlayerList = false;
}

// ---- one flight ----

void TeamTournamentAlert::PlayShovelFly(Ref<Node> from, Ref<Node> to, int addCount, Callback<> onComplete) {
    // The old flight must be cleared before the new callback is stored, or its finish would take
    // the new callback and report this flight as landed.
    ClearShovelFly();
    _shovelFlyOnComplete = std::move(onComplete);
    const Ref<Image> source = ImageOf(from);
    if (!source || !source->GetSprite()) return FinishShovelFly();
    const Ref<Node> parent = rootObj ? rootObj : node;
    const Ref<Node> root = Node::Create("ShovelFlyRoot", parent);
    root->SetAsLastSibling();
    const Ref<Node> shovel = Node::Create("ShovelFly", root);
    const Ref<Image> image = shovel->AddComponent<Image>();
    image->SetSprite(source->GetSprite());
    image->SetColor(source->GetColor());
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    const Ref<Node> count = AddShovelFlyCount(shovel, addCount);
    // A size below one unit is treated as not laid out, and the size delta is used instead.
    Vec2 size = from->Size();
    if (size.x < 1 || size.y < 1) size = from->SizeDelta();
    shovel->SetSizeDelta(size);
    // The parent's scale is a divisor below; one close to zero is replaced by 1.
    const float p = std::abs(parent->WorldScale().x) < 0.0001f ? 1 : std::abs(parent->WorldScale().x);
    // For a source at least one unit wide the widths cancel, leaving the ratio of the two world
    // scales: a source at 0.5 under a parent at 1 gives 0.5. At that scale the copy looks as large
    // as the source.
    const float b = std::max(size.x, 1.f) * std::abs(from->WorldScale().x) / (std::max(size.x, 0.01f) * p);
    root->SetLocalScale(Vec3(0.24f * b));
    // The root is placed before the start point is read, since the shovel is its child and moves
    // with it. It then stays hidden until the sequence makes it pop up.
    root->SetPosition(from->Position());
    root->SetActive(false);
    _shovelFlyShadow = CreateShovelFlyShadow(root, image, size);
    _shovelFlyObj = root;
    const Vec3 start = shovel->Position();
    const auto path = std::make_shared<std::array<Vec3, 2>>();
    Vec3& end = (*path)[0];
    end = GetRectCenterWorld(to);
    // Keeping the start's depth holds the whole curve in one plane.
    end.z = start.z;
    (*path)[1] = Vec3(start.x + 0.4f * (start.x - end.x), start.y + 0.4f * (start.y - end.y), start.z);
    // The lower bound avoids a division by zero when the start and the target coincide.
    const float total = std::max(glm::length(Vec2(end - start)), 0.01f);
    LogRankAnimMs("铲子序列开始 计划弹出717ms+飞行800ms");
    const Ref<Node> shadow = _shovelFlyShadow;
    const Tween curve =
        Tween::Float(0, 1, 0.8f,
                     {root,
                      [root, to, path, start, total, b, shadow](float t) {
                          Vec3& endPoint = (*path)[0];
                          // The target is read again on every step, so the shovel still lands on
                          // the row if the list moves it. If the row is gone, the last known point
                          // is used.
                          if (to) {
                              endPoint = GetRectCenterWorld(to);
                              endPoint.z = start.z;
                          }
                          const Vec3 point = BezierU::CalculateCubicBezierPoint(t, start, (*path)[1], endPoint);
                          root->SetPosition(point);
                          // The share of the distance left runs from 1 to 0, clamped because a
                          // moved target can lie farther away than the first. Scale goes from
                          // 1.5b, where the pop ended, down to b, and the shadow offset from 24 to
                          // 4, so the shovel seems to come down onto the row.
                          const float r = std::clamp(glm::length(Vec2(endPoint - point)) / total, 0.f, 1.f);
                          if (shadow) shadow->SetAnchoredPosition({4 + 20 * r, -(4 + 20 * r)});
                          root->SetLocalScale(Vec3(b * (1 + 0.5f * r)));
                      }})
            .SetEase(Ease::InQuint);
    _shovelFlyTween = Tween::Sequence()
                          .AppendInterval(0.33333334f)
                          .AppendCallback({this,
                                           [this, root, from] {
                                               root->SetActive(true);
                                               AudioMgr::PlaySound("MainScene/SFX_PropAppear");
                                               PlayRewardReachEffect(from, root->SiblingIndex());
                                               _shovelFlyAnimStartRealtime = Time::UnscaledNow();
                                               LogRankAnimMs("铲子飞出，播放动效");
                                           }})
                          .Append(Tween::Scale(root, 1.7f * b, 0.2f))
                          .Append(Tween::Scale(root, 1.5f * b, 0.13333334f))
                          .AppendInterval(0.05f)
                          .AppendCallback({this,
                                           [this, count] {
                                               if (count) count->SetActive(true);
                                               LogRankAnimMs("铲子弹出结束，开始飞行 计划800ms");
                                           }})
                          .Append(curve)
                          .SetLink(root)
                          .OnComplete({this,
                                       [this, path] {
                                           _rankHitTime = Time::Now();
                                           _rankHitRealtime = Time::UnscaledNow();
                                           LogRankAnimMs("铲子飞到，播放命中动效");
                                           AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
                                           if (DeviceU::IsHighDevice()) PlayShovelHitEffect((*path)[0], 1);
                                           FinishShovelFly();
                                       }})
                          .OnKill({this, &TeamTournamentAlert::FinishShovelFly});
    if (DeviceU::IsHighDevice() && _shovelHitEffect) _shovelHitEffect->Preload();
}

Ref<Node> TeamTournamentAlert::AddShovelFlyCount(Ref<Node> shovel, int addCount) {
    // No points means no label, and the caller then skips showing it.
    if (addCount < 1 || !shovel) return nullptr;
    const Ref<Node> count = Node::Create("Count", shovel);
    count->SetAnchors({1, 0}, {1, 0});
    count->SetPivot({1, 0});
    count->SetAnchoredPosition({38, -6});
    count->SetSizeDelta({220, 70});
    const Ref<TextLabelEx> label = count->AddComponent<TextLabelEx>();
    label->TextComponent()->SetFontSize(55);
    label->TextComponent()->SetAlignment(TextAlignment::BottomRight);
    label->TextComponent()->SetWrap(false);
    label->TextComponent()->SetRaycastTarget(false);
    if (_txtClaim) label->TextComponent()->SetGradient(_txtClaim->TextComponent()->Gradient());
    label->SetOutlineColorType(LabelColorType::Outline2_AlertText_Normal);
    label->SetTextStr("+" + NumberU::GetHumenReadStr(addCount));
    count->SetActive(false);
    return count;
}

Ref<Node> TeamTournamentAlert::CreateShovelFlyShadow(Ref<Node> flyRoot, Ref<Image> srcImg, Vec2 srcSize) {
    const Ref<Node> holder = Node::Create("ShovelFlyShadow", flyRoot);
    holder->SetSizeDelta(srcSize);
    holder->SetLocalScale(Vec3(1));
    holder->SetLocalPosition({24, -24, 0});
    holder->SetAsFirstSibling();
    // Nine faint copies, one centred, four 3 units off along the axes and four on the diagonals,
    // make a soft edge: all overlap in the middle and fewer towards the rim. The loop's 9 and the
    // alpha's divisor must match the length of this table.
    static constexpr Vec2 kOffsets[] = {{0, 0},       {3, 0},        {-3, 0},       {0, 3},        {0, -3},
                                        {2.5f, 2.5f}, {2.5f, -2.5f}, {-2.5f, 2.5f}, {-2.5f, -2.5f}};
    for (int i = 0; i < 9; ++i) {
        const Ref<Node> layer = Node::Create("ShadowLayer" + std::to_string(i), holder);
        layer->SetSizeDelta(srcSize);
        layer->SetLocalScale(Vec3(1));
        layer->SetAnchoredPosition(kOffsets[i]);
        const Ref<Image> image = layer->AddComponent<Image>();
        image->SetSprite(srcImg->GetSprite());
        image->SetColor(Color(0, 0, 0, 0.4f / 9));
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
    }
    return holder;
}

// Everything is taken out of the fields before the callback runs, so a repeated call is harmless
// and the callback finds no flight in progress.
void TeamTournamentAlert::FinishShovelFly() {
    const Callback<> done = std::exchange(_shovelFlyOnComplete, {});
    _shovelFlyTween = nullptr;
    if (const Ref<Node> root = std::exchange(_shovelFlyObj, nullptr)) Destroy(root);
    _shovelFlyShadow = nullptr;
    if (done) done();
}

void TeamTournamentAlert::ClearShovelFly() {
    if (_shovelFlyTween) {
        const Tween flight = std::exchange(_shovelFlyTween, nullptr);
        // The kill handler runs FinishShovelFly, which releases whoever waits for this flight, so
        // it is not called again here.
        flight.Kill();
        return;
    }
    FinishShovelFly();
}

void TeamTournamentAlert::PlayShovelHitEffect(Vec3 worldPos, float scale) {
    if (IsDestroyed() || !_shovelHitEffect) return;
    // Each play gets its own number. If a second hit comes within 0.6 s, the first one's delayed
    // hide sees a newer number and leaves the effect on.
    const int id = ++_shovelHitPlayId;
    const Ref<Node> eff = _shovelHitEffect->node;
    eff->SetActive(false);
    eff->SetActive(true);
    eff->SetAsLastSibling();
    eff->SetPosition(worldPos);
    eff->SetLocalScale(Vec3(std::max(scale, 0.01f)));
    DelayedCall(0.6f, {this, [this, id, eff] {
                           if (id != _shovelHitPlayId || !eff) return;
                           eff->SetActive(false);
                           eff->SetLocalScale(Vec3(0));
                       }});
}

// ---- the own row ----

bool TeamTournamentAlert::ApplyMyShownScore(int rawScore) {
    TeamTournamentMemberData* mine = Mine();
    if (!mine) return false;
    const int list = ActivityMgr::GetTeamTournamentListScore(rawScore);
    if (mine->_tournamentScore >= list) return false;
    _shownRawScore = rawScore;
    mine->_tournamentScore = list;
    PlayerTeamData& own = PlayerData::GetTeamData();
    if (own.LastRankShowTeamTournamentScore < rawScore) {
        own.LastRankShowTeamTournamentScore = rawScore;
        own.SaveData();
    }
    RefreshMyCupNumOnly();
    return true;
}

void TeamTournamentAlert::RefreshMyCupNumOnly() {
    const TeamTournamentMemberData* mine = Mine();
    if (!mine) return;
    const int s = mine->_tournamentScore;
    // Zero and negative scores show as zero without going through the conversion.
    const std::string text = s < 0 ? "0" : NumberU::GetHumenReadStr(s < 1 ? 0 : ActivityMgr::GetTeamTournamentScore(s));
    // The player's row may have no cell in the list at the moment. The pinned row is written as
    // well, so both show the same number.
    if (const Ref<TeamTournamentPlayerCell> cell = GetPlayerCellForRank(MyIndex())) cell->txtCupNum->SetTextStr(text);
    _myRankItem->txtCupNum->SetTextStr(text);
}

void TeamTournamentAlert::RefreshMyTitleOnly() {
    const TeamTournamentMemberData* mine = Mine();
    if (!mine) return;
    if (const Ref<TeamTournamentPlayerCell> cell = GetVisibleMyPlayerCell())
        cell->RefreshTitleByScore(mine->_tournamentScore);
    if (_myRankItem->node->ActiveInHierarchy()) _myRankItem->RefreshTitleByScore(mine->_tournamentScore);
}

void TeamTournamentAlert::RefreshMyRankCells() {
    TeamTournamentMemberData* mine = Mine();
    if (!mine) return;
    const int index = MyIndex();
    // The stored place is what TryGetMyMemberRank later returns, so it is set before the cells are
    // bound.
    mine->_rankIdx = index;
    for (const Ref<TeamTournamentPlayerCell>& cell : {GetPlayerCellForRank(index), _myRankItem}) {
        if (!cell) continue;
        cell->MemberDataList = &_teamTournamentMemberDatas;
        cell->BindMemberRow(*mine, index, true);
    }
}

// The row in the list is preferred to the pinned one, and null means neither is showing.
Ref<TeamTournamentPlayerCell> TeamTournamentAlert::GetVisibleMyPlayerCell() const {
    const Ref<TeamTournamentPlayerCell> cell = GetPlayerCellForRank(MyIndex());
    if (cell && cell->node->ActiveInHierarchy() && cell->goRoot->ActiveInHierarchy()) return cell;
    if (_myRankItem && _myRankItem->node->ActiveInHierarchy()) return _myRankItem;
    return nullptr;
}

// Visibility is not checked here; GetVisibleMyScoreRect adds that test and falls back to the
// pinned row.
Ref<Node> TeamTournamentAlert::GetMyListScoreRect() const {
    if (!Mine() || !_playerList) return nullptr;
    const Ref<TeamTournamentPlayerCell> cell = GetPlayerCellForRank(MyIndex());
    return cell ? cell->GetScoreRect() : nullptr;
}

Ref<Node> TeamTournamentAlert::GetVisibleMyScoreRect() const {
    if (const Ref<Node> rect = GetMyListScoreRect(); rect && rect->ActiveInHierarchy()) return rect;
    if (_myRankItem && _myRankItem->node->ActiveInHierarchy())
        if (const Ref<Node> rect = _myRankItem->GetScoreRect(); rect && rect->ActiveInHierarchy()) return rect;
    return nullptr;
}

// Fails with -1 and 0 when there is no own row or it has no place yet. Otherwise the score is at
// least the one last shown to the player, so the number does not drop below what was already seen.
bool TeamTournamentAlert::TryGetMyMemberRank(int& rankIndex, int& listScore) const {
    rankIndex = -1;
    listScore = 0;
    const TeamTournamentMemberData* mine = Mine();
    if (!mine || mine->_rankIdx < 0) return false;
    rankIndex = mine->_rankIdx;
    listScore = mine->_tournamentScore;
    const int shown = PlayerData::GetTeamData().LastShowTeamTournamentScore;
    if (shown > 0) listScore = std::max(listScore, ActivityMgr::GetTeamTournamentListScore(shown));
    return true;
}
