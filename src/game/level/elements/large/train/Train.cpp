// It stays whole: one element, whose run of steps, hits, ports and resume all read the one train's state.
#include "game/level/elements/large/train/Train.h"
#include "game/core/NumberU.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/Masks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/text/Label.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/StringEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Train, REQUIRED(port_start), REQUIRED(port_end), REQUIRED(rail_line), REQUIRED(rail_dir), REQUIRED(train),
       REQUIRED(train_head), REQUIRED(train_body));

namespace {
using enum DirectionType;

constexpr std::string_view kStartPortBreak = "Train/TrainStartPortBreakParticle";
constexpr std::string_view kEndPortBreak = "Train/TrainEndPortBreakParticle";
constexpr std::string_view kHeadClick = "Train/TrainHeadClickEffect";
constexpr std::string_view kBodyClick = "Train/TrainBodyClickEffect";
// How long a tap's jolt lasts on the locomotive and on a car.
constexpr float kHeadClickLength = 0.367f;
constexpr float kBodyClickLength = 0.334f;
// The broken start port's mouth still hides a car for this long.
constexpr float kPortMouthLinger = 14 / 60.0f;

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Does not clamp t itself. Motion clamps it first, because a long frame can carry t past 1.
Vec3 LerpV(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

int Dir(DirectionType d) { return int(d); }

Vec3 Unit(DirectionType d) {
    switch (d) {
    case Up: return {0, 1, 0};
    case Down: return {0, -1, 0};
    case Left: return {-1, 0, 0};
    case Right: return {1, 0, 0};
    default: return {0, 0, 0};
    }
}

// Gives null for a missing parent or an empty name, so a pair of directions without a piece in the
// name tables ends as no piece rather than a search for "".
Ref<Node> ChildNamed(Ref<Node> parent, std::string_view name) {
    return parent && !name.empty() ? parent->Find(name) : Ref<Node>{};
}
} // namespace

// ---- Name tables ----

namespace TrainU {

using PieceTable = std::array<std::array<const char*, 5>, 5>;

// Rows are the direction in, columns the direction out, None first.
std::string Lookup(const PieceTable& table, DirectionType fromDir, DirectionType toDir) {
    // The casts index the tables directly, so a value outside 0 to 4 must be caught here. It gives
    // "" just like an impossible turn, such as up followed by down.
    const int from = Dir(fromDir), to = Dir(toDir);
    return from < 0 || from > 4 || to < 0 || to > 4 ? "" : table[from][to];
}

// Names the rail piece of a cell. A corner is the same piece whichever way it is travelled: up
// then left and right then down both give "right_up".
std::string GetLineBoneName(DirectionType fromDir, DirectionType toDir) {
    static constexpr PieceTable table = {{
        {"", "ver", "ver", "hor", "hor"},
        {"ver", "ver", "", "right_up", "left_up"},
        {"ver", "", "ver", "right_down", "left_down"},
        {"hor", "left_down", "left_up", "hor", ""},
        {"hor", "right_down", "right_up", "", "hor"},
    }};
    return Lookup(table, fromDir, toDir);
}

// Names the car piece, which follows the slant of travel and not the shape of the rail, so the two
// tables are not interchangeable. Up then left, left then up, down then right and right then down
// all share "left_up". That leaves four pieces in all: hor, ver, left_up and right_up.
std::string GetBodyBoneName(DirectionType fromDir, DirectionType toDir) {
    static constexpr PieceTable table = {{
        {"", "ver", "ver", "hor", "hor"},
        {"ver", "ver", "", "left_up", "right_up"},
        {"ver", "", "ver", "right_up", "left_up"},
        {"hor", "left_up", "right_up", "hor", ""},
        {"hor", "right_up", "left_up", "", "hor"},
    }};
    return Lookup(table, fromDir, toDir);
}

std::string GetDir4BoneName(DirectionType dir) {
    switch (dir) {
    case Up: return "up";
    case Down: return "down";
    case Left: return "left";
    case Right: return "right";
    default: return "";
    }
}

std::string GetOpDir4BoneName(DirectionType dir) {
    switch (dir) {
    case Up: return "down";
    case Down: return "up";
    case Left: return "right";
    case Right: return "left";
    default: return "";
    }
}

// Names the side a cell is entered from, which is opposite to the direction of travel. The first
// cell has no direction in, so its direction out stands in for it.
std::string GetDirBoneName(DirectionType from, DirectionType to) {
    if (from != None) return GetOpDir4BoneName(from);
    return GetOpDir4BoneName(to);
}

// Gives 1 for a quarter turn to the left (up then left), -1 for one to the right, and 0 for
// straight on, a missing direction or a full reversal. Motion multiplies this by 30 degrees, so
// the sign must match the sense in which angles grow.
int GetRotateDir(DirectionType dir1, DirectionType dir2) {
    if (dir1 == None || dir2 == None || dir1 == dir2) return 0;
    const bool left = (dir1 == Up && dir2 == Left) || (dir1 == Left && dir2 == Down) ||
                      (dir1 == Down && dir2 == Right) || (dir1 == Right && dir2 == Up);
    const bool right = (dir1 == Up && dir2 == Right) || (dir1 == Right && dir2 == Down) ||
                       (dir1 == Down && dir2 == Left) || (dir1 == Left && dir2 == Up);
    return left ? 1 : right ? -1 : 0;
}

// Despite its name this is the direction of travel, not one across it. At a corner it is the
// diagonal between the way in and the way out, scaled by 0.7071 to keep length 1: right then up
// gives about (0.71, 0.71).
Vec3 GetBodyNormalDir(DirectionType fromDir, DirectionType toDir) {
    constexpr float Sqrt2 = 0.7071f;
    if (Dir(fromDir) < 0 || Dir(fromDir) > 4) return {};
    if (fromDir == None) return Unit(toDir);
    if (toDir == None || toDir == fromDir) return Unit(fromDir);
    if (DirectionU::IsXiangFan(fromDir, toDir)) return {};
    return (Unit(fromDir) + Unit(toDir)) * Sqrt2;
}

} // namespace TrainU

using namespace TrainU;

// ---- Set-up ----

void Train::Init(const LargeConfig& config) {
    // Lays out the whole, unhurt train: rails on each cell, a car on each cell but the last, the
    // head on the last. The object may have been used before, so counters are reset and old parts
    // destroyed. SetHp relies on this full layout when it resumes a damaged train.
    const auto& record = static_cast<const TrainConfig&>(config);
    isCanPlayFakeMove = false;
    LargeSprite::Init(config);
    const int n = int(areaIndexList.size());
    // From here on elementIndex is the last cell, where the end port stands. The index in the
    // record remains the key in trainDic.
    elementIndex = areaIndexList.empty() ? record.elementIndex : areaIndexList.back();
    moveHolding = 0;
    waitMoveSteps = 0;
    isStepsMoving = false;
    firstBreak = false;
    movingT = willmoveT = 0;
    curHideCount = record.hideLen;
    // One hit point for each hidden car and one for each cell, head included. With 3 hidden cars
    // and 5 cells that is 8: one step takes the head in, and seven more take in the 4 visible and
    // 3 hidden cars.
    ShowHpChanged(record.hideLen + n);
    layer = record.layer;
    fromDir.assign(n, None);
    toDir.assign(n, None);
    for (int p = 0; p < n; ++p) {
        // Directions run along the path: toDir points to the next cell and fromDir repeats the
        // previous cell's toDir. The first fromDir and the last toDir stay None, which PairAt
        // fills in for code that needs both.
        toDir[p] = p + 1 < n ? ElementU::GetDirection4(areaIndexList[p], areaIndexList[p + 1]) : None;
        fromDir[p] = p > 0 ? toDir[p - 1] : None;
    }
    // The base version is called by name, so the lists of parts made after set-up, which Train's
    // own AddOrder also raises, are left alone here.
    LargeSprite::AddOrder(5 * layer);
    RefreshHideCountShow();

    for (const auto* list : {&lineList, &dirList, &bodyList})
        for (const Ref<Node>& part : *list) Destroy(part);
    lineList.clear();
    dirList.clear();
    bodyList.clear();
    for (int p = 0; p < n; ++p) {
        const Vec3 v = GetPos(areaIndexList[p]);
        const Ref<Node> line = Instantiate(rail_line, rail_line->Parent());
        line->SetPosition(v);
        if (const Ref<Node> piece = ChildNamed(line, GetLineBoneName(fromDir[p], toDir[p]))) piece->SetActive(true);
        line->SetActive(true);
        lineList.push_back(line);
        const Ref<Node> joint = Instantiate(rail_dir, rail_dir->Parent());
        joint->SetPosition(v);
        if (const Ref<Node> piece = ChildNamed(joint, GetDirBoneName(fromDir[p], toDir[p]))) piece->SetActive(true);
        // A joint belongs to the border between a cell and the one before it, so the first cell's
        // is kept, to hold the indexes in step, but never shown here.
        joint->SetActive(p > 0);
        dirList.push_back(joint);
        // The last cell belongs to the head, so n cells get n - 1 cars and bodyList[p] starts out
        // on cell p.
        if (p < n - 1) {
            const Ref<Node> car = Instantiate(train_body, train->Parent());
            car->SetPosition(v);
            ShowPiece(car, GetBodyBoneName(fromDir[p], toDir[p]));
            car->SetActive(true);
            bodyList.push_back(car);
        }
    }
    if (catchBody) Destroy(catchBody);
    // One spare car is held ready, hidden, for the next car to come out of the tunnel or for
    // SetHp. TakeCar and SpareCar pass it on from here.
    catchBody = Instantiate(train_body, train->Parent());
    catchBody->SetActive(false);
    // With nothing left in the tunnel, the rearmost car is the true tail and must already cover
    // the rail behind it.
    if (curHideCount == 0 && !bodyList.empty()) SetBodyMaskShow(bodyList[0], fromDir[0], toDir[0], None, 0);

    // The last cell has no direction out, so the head and the end port are turned by the direction
    // in. On a one-cell path this is empty and no child matches.
    const std::string d = n > 0 ? GetDir4BoneName(fromDir[n - 1]) : "";
    const Vec3 end = GetPos(elementIndex);
    train_head->SetPosition(end);
    train_head->SetActive(true);
    for (const Ref<Node>& child : train_head->ChildSpan()) child->SetActive(child->Name() == d);
    port_end->SetPosition(end);
    port_end->SetActive(true);
    for (const Ref<Node>& child : port_end->ChildSpan()) child->SetActive(child->Name() == d);
    collectP = port_end->Find(d + "/P");
    const auto heads = train_head->GetComponentsInChildren<SpriteRenderer>(true);
    headLayerOrder = heads.empty() ? 0 : heads.front()->SortingOrder();
    ResetRender();
    // These lists are for cars and effects added after set-up, so whatever an earlier use left in
    // them is dropped.
    moreMask.clear();
    moreRender.clear();
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->Board().trainDic[record.elementIndex] = this;
}

void Train::OnDestroy() {
    LargeSprite::OnDestroy();
    fromDir.clear();
    toDir.clear();
    lineList.clear();
    dirList.clear();
    bodyList.clear();
}

void Train::GetRender(Ref<Node> part) {
    // The two ports are passed over here. The start port's front renderers are raised on their own
    // in AddOrder.
    if (part->Name() == "port_start" || part->Name() == "port_end") return;
    LargeSprite::GetRender(part);
}

void Train::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kStartPortBreak, count);
    FxPool::Instance()->SetLargeParticlePool(kEndPortBreak, count);
    FxPool::Instance()->SetLargeSpinePool(kHeadClick, count);
    FxPool::Instance()->SetLargeSpinePool(kBodyClick, count);
}

// ---- Hit points ----

void Train::ShowHpChanged(int value) {
    // Two counts are kept: showHp falls with each hit that lands, Hp also leaves out hits already
    // locked on. With 8 shown and 2 locks, Hp is 6.
    StoreShowHp(value);
    StoreHp(value - LockCount());
}

void Train::SetLockCount(int value) {
    LargeSprite::SetLockCount(value);
    StoreHp(showHp() - LockCount());
}

// Not ready while steps run or wait, or while a tap's jolt holds the train, so the frame is not
// taken as settled between a hit and the movement it causes.
bool Train::IsFrameReady() const {
    return LargeSprite::IsFrameReady() && !isStepsMoving && waitMoveSteps <= 0 && moveHolding <= 0;
}

int Train::DifficultyScore() const { return Hp() * LargeSprite::DifficultyScore(); }

// ---- Places ----

int Train::PositionOf(int cell) const {
    // Turns a board cell into its place along the path, 0 at the start port and n - 1 at the end
    // port, or -1 for a cell that is not on it.
    const auto found = std::ranges::find(areaIndexList, cell);
    return found == areaIndexList.end() ? -1 : int(found - areaIndexList.begin());
}

Vec3 Train::GetPos(int cell) const {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) return level->getTilePosition(cell);
    // Drawn in the level editor, over its board's cells.
    if (LEMgr::Instance()) {
        const auto view = EditorMgr().mapGridItemDic.find(cell);
        if (view != EditorMgr().mapGridItemDic.end() && view->second) return view->second->node->Position();
    }
    return {};
}

Vec3 Train::TilePos(int cell) const { return GetPos(cell); }

// One cell further in a direction, by row and column: past the board's edge there is no cell, only the place where the
// port stands.
Vec3 Train::TilePosBeyond(int cell, DirectionType dir) const {
    // Works on row and column rather than a cell index, because adding to an index at the edge of
    // the board could land on a cell of another row.
    int row = ElementU::GetRow(cell), col = ElementU::GetCol(cell);
    switch (dir) {
    case Up: --row; break;
    case Down: ++row; break;
    case Left: --col; break;
    case Right: ++col; break;
    default: break;
    }
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) return level->getTilePosition(row, col);
    return {};
}

// Where a car from the tunnel begins its first step. Needs at least two cells, as a single one has
// no direction to reverse.
Vec3 Train::TilePosBeforeStart() const {
    return TilePosBeyond(areaIndexList.front(), DirectionU::getReverseDirection(toDir.front()));
}

// Fills in the missing direction at either end of the path, so the first and last cells count as
// straight. Only a one-cell path still yields None.
std::pair<DirectionType, DirectionType> Train::PairAt(int p) const {
    const DirectionType from = fromDir[p] != None ? fromDir[p] : toDir[p];
    const DirectionType to = toDir[p] != None ? toDir[p] : from;
    return {from, to};
}

// The way a car will leave the cell it is now rolling into. Past the end there is no further cell,
// so the last one's own direction is used and no turn follows.
DirectionType Train::ExitAfter(int q) const {
    const int n = int(areaIndexList.size());
    return q < n - 1 ? PairAt(q + 1).second : PairAt(q).second;
}

void Train::ForEachCarOnTrack(const std::function<void(int, int)>& visit) const {
    // Counts back from the end port: the front car, the last in bodyList, is on cell n - 1. With 5
    // cells and 3 cars, cars 2, 1 and 0 are on cells 4, 3 and 2. This holds once the head is in
    // and a step has ended; with the head still out, each car is one cell further back.
    const int n = int(areaIndexList.size()), k = CarCount();
    for (int j = k - 1; j >= 0; --j)
        if (const int q = n - 1 - (k - 1 - j); q >= 0) visit(j, q);
}

// ---- Hits and taps ----

void Train::Attacked(int atkedElementIndex, bool, float, bool, bool) {
    // A hit does not move the train at once. It takes a point, books a step in waitMoveSteps and
    // lets OnUpdate run the steps, so hits that land during a run simply lengthen it.
    if (showHp() < 1) return DebugEx::LogError("扣血超过实际血量");
    const int n = int(areaIndexList.size()), k = CarCount();
    const int p = PositionOf(atkedElementIndex);
    // Refuses a cell the tail has already left. With 5 cells, the head in and 3 cars, cell 1 gives
    // 1 + 3 - 5 = -1 and is refused, while cell 2 gives 0, the tail car.
    if (p < 0 || p + k + (firstBreak ? 0 : 1) - n < 0)
        return DebugEx::LogErrorFormat("小火车受击位置elementIndex:{0} 已不存在 （一般是锁定后延迟攻击才会触发）",
                                       atkedElementIndex);
    ShowHpChanged(showHp() - 1);
    PlayBeAttackedSound();
    waitMoveSteps += 1;
    // Asks for enough waiting time for all steps still booked, not just this one.
    ILevelLogic::AddWaitCalmTime(waitMoveSteps * moveGridT);
    // Effects are keyed by car index, and a step may insert a car at the front of bodyList, so
    // none are started while steps run.
    if (!isStepsMoving) PlayClick(atkedElementIndex);
}

void Train::Breaked(int atkedElementIndex) { Attacked(atkedElementIndex, true, 0, true, false); }

void Train::OnClick() {
    if (!isStepsMoving) PlayClick(clickElementIndex);
}

void Train::PlayClick(int gridIndex) {
    AddAndReduceOrder_OnClick(0.25f);
    // A count and not a flag, because several taps and hits can overlap. OnUpdate starts no run
    // until the last of them has let go.
    moveHolding += 1;
    Delay(node, startMoveWait, {this, [this] { moveHolding -= 1; }});
    const int n = int(areaIndexList.size()), k = CarCount();
    const int p = PositionOf(gridIndex);
    // While cars are still hidden, the first cell shows the tunnel, so the tunnel's exit jolts
    // instead of the car on that cell.
    if (p == 0 && curHideCount >= 1) {
        AudioMgr::PlaySound("LevelScene/BrickTrain_Click_1");
        // The sequence is built once and replayed. Its resting place was read at the first tap;
        // reading it again in the middle of a jolt would take a shifted place for the resting one.
        if (portClickSequence) return portClickSequence.Restart();
        const Ref<Node> exit = port_start->Find(GetOpDir4BoneName(toDir[0]) + "/port_exit");
        if (!exit) return;
        const Vec3 r = exit->Position();
        const bool vertical = toDir[0] == Up || toDir[0] == Down;
        const float tile = vertical ? QVConst::kTileSizeY : QVConst::kTileSizeX;
        // Against the direction of travel first, then a small overshoot and back.
        const Vec3 back = -Unit(toDir[0]) * tile;
        portClickSequence = Tween::Sequence()
                                .Append(Tween::Move(exit, r, 0))
                                .Append(Tween::Move(exit, r + back * 0.1f, 4 / 60.0f))
                                .Append(Tween::Move(exit, r - back * 0.02f, 0.1f))
                                .Append(Tween::Move(exit, r + back * 0.04f, 0.1f))
                                .Append(Tween::Move(exit, r, 5 / 60.0f))
                                .SetAutoKill(false)
                                .SetLink(node)
                                .Play();
        return;
    }
    // The head's effect uses the key n - 1. Cars on the other cells never reach that index, so the
    // two kinds cannot collide. Once the head is in, this cell answers with the sound alone.
    if (p == n - 1) {
        AudioMgr::PlaySound("LevelScene/BrickTrain_Click_1");
        if (firstBreak) return;
        PlayClickEffect(p, kHeadClick, train_head, GetDir4BoneName(fromDir[n - 1]),
                        GetHeadClickAnimName(fromDir[n - 1]), headLayerOrder, false);
        return;
    }
    if (p < 0) return;
    AudioMgr::PlaySound("LevelScene/BrickTrain_Click_2");
    // The car on cell p, counted so that the head, while still out, takes up one place. With 5
    // cells at the start, 4 cars and the head, cell 2 gives 2 + 4 + 1 - 5 = 2; with the head in
    // and 3 cars left, cell 3 gives car 1.
    const int j = p + k + (firstBreak ? 0 : 1) - n;
    if (j < 0 || j >= k)
        return DebugEx::LogErrorFormat(
            "越界：bodyIndex:{0} areaIndex:{1} bodyList:{2} firstBreak:{3} areaIndexList.Count:{4}", j, p, k,
            firstBreak, n);
    const std::string piece = GetBodyBoneName(fromDir[p], toDir[p]);
    PlayClickEffect(j, kBodyClick, bodyList[j], piece, GetBodyClickAnimName(piece), headLayerOrder + 3, true);
}

std::string TrainU::GetHeadClickAnimName(DirectionType dir) {
    switch (dir) {
    case Up: return "BackClick";
    case Down: return "FrontClick";
    case Left:
    case Right: return "SideClick";
    default: return "";
    }
}

std::string TrainU::GetBodyClickAnimName(std::string_view boneName) {
    if (boneName == "hor") return "SideClick";
    if (boneName == "ver") return "FrontClick";
    if (boneName == "left_up") return "45Click";
    if (boneName == "right_up") return "135Click";
    return "";
}

// A click effect from its pool, laid over the part of the train it stands for, which hides meanwhile: the head's
// piece is switched off, a car's piece shrunk to nothing (so that its turn and bounce carry on underneath).
void Train::PlayClickEffect(int key, std::string_view poolName, Ref<Node> owner, const std::string& child,
                            const std::string& anim, int order, bool isCar) {
    // An effect still playing under this key must end first. Otherwise its entry would be
    // overwritten, its object never returned to the pool and the part it hides never shown again.
    EndClick(key);
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeSpinePool(poolName);
    const Ref<Node> effect = pool ? pool->ApplyObject(true) : Ref<Node>{};
    if (!effect || !owner) return;
    effect->SetParent(owner, false);
    effect->SetLocalPosition(Vec3{});
    ClickEffect& click = indexClickingDic[key];
    click = {effect, pool, owner, child, isCar, {}};
    for (const Ref<Drawable>& render : effect->GetComponentsInChildren<Drawable>(true)) {
        // The order is set outright, with the train's present raise included, because a pooled
        // effect may carry an order from its last use. Listing the renderer then lets later raises
        // move it along with the train.
        render->SetSortingOrder(orderChanged + order);
        AddRender(render);
        click.renders.push_back(render);
    }
    if (const Ref<Node> shown = ChildNamed(effect, child)) {
        shown->SetActive(true);
        if (const Ref<Skeleton> skeleton = shown->GetComponentInChildren<Skeleton>(true))
            if (skeleton->HasClip(anim)) skeleton->Play(anim, false, 0);
    }
    if (const Ref<Node> own = ChildNamed(owner, child)) {
        if (isCar)
            own->SetLocalScale(Vec3(0, 0, 0));
        else
            own->SetActive(false);
    }
    // The delay sits on the effect's node, which lets EndClick cancel it. A timer left from an
    // earlier tap therefore cannot cut short a newer effect under the same key.
    Delay(effect, isCar ? kBodyClickLength : kHeadClickLength, {this, [this, key] { EndClick(key); }});
}

void Train::EndClick(int key) {
    const auto found = indexClickingDic.find(key);
    if (found == indexClickingDic.end()) return;
    // A copy, because erasing the entry would destroy what the rest of the method still needs.
    const ClickEffect click = found->second;
    indexClickingDic.erase(found);
    CancelDelays(click.effect);
    if (const Ref<Node> shown = ChildNamed(click.effect, click.child)) shown->SetActive(false);
    for (const Ref<Drawable>& render : click.renders) RemoveRender(render);
    if (click.pool) click.pool->ReturnObject(click.effect);
    if (const Ref<Node> own = ChildNamed(click.owner, click.child)) {
        // Undoes just what PlayClickEffect did. A car's piece gets its size back while its active
        // flag is left as it is, since movement may have swapped the piece in the meantime.
        if (click.isCar)
            own->SetLocalScale(Vec3(1, 1, 1));
        else
            own->SetActive(true);
    }
}

void Train::AddRender(Ref<Drawable> render) {
    // A renderer listed twice would be raised twice by AddOrder and drift away from the rest of
    // the train.
    if (std::ranges::find(moreRender, render) != moreRender.end()) return DebugEx::LogError("存在重复添加！");
    moreRender.push_back(render);
}

void Train::RemoveRender(Ref<Drawable> render) {
    const auto found = std::ranges::find(moreRender, render);
    if (found == moreRender.end()) return DebugEx::LogError("移除项不存在！");
    moreRender.erase(found);
}

// ---- The run of steps ----

void Train::OnUpdate() {
    LargeSprite::OnUpdate();
    // A train of fewer than two cells has no direction of travel and never runs.
    if (areaIndexList.size() < 2) return;
    float dt = Time::Delta();
    if (!isStepsMoving) {
        if (moveHolding > 0 || waitMoveSteps < 1) return;
        // The wait counts from the frame in which no jolt holds the train any more. AllStepEnd is
        // followed by a reset to 0, so each new run waits afresh.
        willmoveT += dt;
        if (willmoveT < startMoveWait) return;
        CancleClickAddOrder();
        CancleAtkAddOrder();
        ClearTeslaSpreadShakes();
        NextStep();
        isStepsMoving = true;
        // Keys are copied out first, because EndClick erases from the very map being walked.
        std::vector<int> keys;
        for (const auto& [key, effect] : indexClickingDic) keys.push_back(key);
        for (const int key : keys) EndClick(key);
        indexClickingDic.clear();
        // The time past the wait goes into the first step, so the start does not depend on the
        // frame rate. If the wait were 0.1 and 0.12 had passed, the step would begin 0.02 in.
        dt = willmoveT - startMoveWait;
    }
    movingT += dt;
    // Ends at most one step a frame and keeps the remainder. After a very long frame the rest may
    // still exceed one step; Motion clamps it, and the next frame ends that step.
    if (movingT > moveGridT) {
        movingT -= moveGridT;
        OneStepEnd();
        // Looked at anew after each step, so hits that landed meanwhile carry the run on without a
        // stop.
        if (waitMoveSteps < 1) {
            AllStepEnd();
            isStepsMoving = false;
            willmoveT = 0;
            return;
        }
        NextStep();
    }
    Motion(movingT / moveGridT);
}

// Hands over the spare car, or makes one if there is none. Callers must still place it, pick its
// piece and activate it. Only a newly made car is listed for raising, so a reused one is not
// listed twice.
Ref<Node> Train::TakeCar() {
    Ref<Node> car = catchBody;
    catchBody = {};
    if (!car) {
        car = Instantiate(train_body, train->Parent());
        AddRender(car);
    }
    return car;
}

void Train::SpareCar(Ref<Node> car) {
    // All pieces and masks go off, because ShowPiece only switches on: a piece left showing would
    // appear beside the next one when the car is used again.
    for (const Ref<Node>& child : car->ChildSpan()) child->SetActive(false);
    car->SetActive(false);
    if (catchBody && catchBody != car) Destroy(catchBody);
    catchBody = car;
}

void Train::ShowPiece(Ref<Node> car, const std::string& piece) {
    if (const Ref<Node> shown = ChildNamed(car, piece)) shown->SetActive(true);
}

void Train::NextStep() {
    waitMoveSteps -= 1;
    // Motion counts cells from the front of the train, and whether the head or a car is in front
    // is fixed here for the whole step. firstBreak itself changes when the step ends.
    stepHeadWasGone = firstBreak;
    AudioMgr::PlaySound("LevelScene/BrickTrain_Move");
    // With the tunnel empty, no car joins at the back, so this step will free the tail's cell.
    if (curHideCount < 1) return;
    curHideCount -= 1;
    RefreshHideCountShow();
    // The tunnel breaks as its last car sets off, not when that car has arrived.
    if (curHideCount == 0) BreakStartPort();
    const Ref<Node> car = TakeCar();
    car->SetPosition(TilePosBeforeStart());
    ShowPiece(car, GetBodyBoneName(fromDir[0], toDir[0]));
    car->SetActive(true);
    if (curHideCount == 0) SetBodyMaskShow(car, None, toDir[0], None, 0);
    // The new car goes to index 0 and the others move up by one, keeping the order from tail to
    // front that all index sums here rely on.
    bodyList.insert(bodyList.begin(), car);
}

void Train::Motion(float t) {
    const int n = int(areaIndexList.size()), k = CarCount();
    if (!stepHeadWasGone) {
        const int end = areaIndexList.back();
        // The head rolls out past the last cell into the end port and is hidden from 0.8 of the
        // way, before it could show on the far side.
        train_head->SetPosition(LerpV(TilePos(end), TilePosBeyond(end, fromDir[n - 1]), Clamp01(t)));
        if (t > 0.8f && train_head->ActiveSelf()) train_head->SetActive(false);
    }
    for (int j = k - 1; j >= 0; --j) {
        const Ref<Node>& car = bodyList[j];
        // How many cells the car stands behind the end at the start of the step. With 5 cells, a
        // first step that brings out a hidden car has 5 cars: car 4 gets 1 and is on cell 3, car 0
        // gets 5, which is the place before the start.
        const int i = (stepHeadWasGone ? 0 : 1) + (k - 1 - j);
        const int q = n - 1 - i;
        if (q < 0) {
            // Just one car, the one fresh from the tunnel, may stand before the first cell. Any
            // further back means the car count no longer fits the path.
            if (i != n) return DebugEx::LogError("错误：bodyList超出预期数量");
            car->SetPosition(LerpV(TilePosBeforeStart(), TilePos(areaIndexList[0]), Clamp01(t)));
            continue;
        }
        const auto [from, to] = PairAt(q);
        const int cell = areaIndexList[q];
        car->SetPosition(LerpV(TilePos(cell), TilePosBeyond(cell, to), Clamp01(t)));
        const DirectionType exit = ExitAfter(q);
        // The turn is spread over two halves of the step: the first leans the piece for this
        // cell's corner, the second for the next one's. Straight into a left corner stays at 0
        // until halfway and then goes to 30; two left corners in a row go to 30 and on to 60.
        // EndResetBody then swaps in the next piece.
        const int h = GetRotateDir(from, to), l = GetRotateDir(to, exit);
        if (const Ref<Node> piece = ChildNamed(car, GetBodyBoneName(from, to))) {
            if (t < 0.5f && h != 0)
                piece->SetLocalAngle(Clamp01(2 * t) * h * 30);
            else if (t >= 0.5f && (h != 0 || l != 0))
                piece->SetLocalAngle(h * 30 + Clamp01(2 * t - 1) * l * 30);
            if (j == k - 1 && stepHeadWasGone && t > 0.8f && car->ActiveSelf()) piece->SetActive(false);
        }
        // Updated each frame for the tail alone, since its mask must lengthen as it rolls on.
        // While cars are hidden, more will follow over the same rail.
        if (j == 0 && curHideCount == 0) SetBodyMaskShow(car, from, to, exit, t);
    }
}

void Train::OneStepEnd() {
    // The first step ends with the head going in, which counts for no goal. Each later one takes a
    // car off the front and counts it.
    if (firstBreak) {
        if (!bodyList.empty()) {
            const Ref<Node> front = bodyList.back();
            bodyList.pop_back();
            SpareCar(front);
            if (CollectTargetU::isNeedCollect(collectType)) Collected();
        }
    } else {
        firstBreak = true;
        train_head->SetActive(false);
    }
    // Both calls work from the car count, so they must come after the front car has been taken
    // off. Only then do indexes and cells match again.
    CheckUnLock();
    EndResetBody();
}

void Train::CheckUnLock() {
    if (curHideCount > 0) return;
    const int n = int(areaIndexList.size()), k = CarCount();
    if (k >= n) return;
    // The cell the tail has just left. With 5 cells and 3 cars on cells 2 to 4, this is cell 1.
    // Its rail and the joint ahead of it go, and the board cell is given up for other elements.
    const int f = n - k - 1;
    lineList[f]->SetActive(false);
    // When the last car goes in, the freed cell is the last one and there is no joint ahead of it.
    if (f + 1 < int(dirList.size())) dirList[f + 1]->SetActive(false);
    ILevelLogic::Instance()->SetElementSprite(areaIndexList[f], nullptr, false);
}

void Train::EndResetBody() {
    ForEachCarOnTrack([this](int j, int q) {
        const Ref<Node>& car = bodyList[j];
        const auto [from, to] = PairAt(q);
        car->SetPosition(TilePos(areaIndexList[q]));
        if (j == 0 && curHideCount == 0) SetBodyMaskShow(car, from, to, None, 0);
        // The piece the car wore on the cell it came from, worked out again instead of stored. If
        // the new cell needs another, the old one is set upright before it is hidden, as the car
        // may need it again further on.
        const std::string o = GetBodyBoneName(q == 0 ? None : fromDir[q - 1], from);
        const std::string b = GetBodyBoneName(from, to);
        if (o != b) {
            if (const Ref<Node> old = ChildNamed(car, o)) {
                old->SetLocalAngle(0);
                old->SetActive(false);
            }
            ShowPiece(car, b);
        }
    });
}

void Train::AllStepEnd() {
    movingT = 0;
    // Points run out when the last hit lands, but the train leaves the board only here, after
    // every booked step has been run.
    if (showHp() != 0) return PlayEndBounds();
    BreakEndPort();
    // Searched by value because elementIndex no longer matches the key. The entry stays with a
    // null train, so the map is not changed in size while it is walked.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        for (auto& [key, train] : level->Board().trainDic)
            if (train == this) train = {};
    MarkAndReturnToPool();
}

// ---- Goal ----

void Train::Collected() {
    const int goal = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goal == -1) return;
    // Counted before the icon flies, so the goal's count does not wait for the animation.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    if (!CollectTargetU::isNeedFlyTopToCollect(this)) {
        ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goal, false);
        return;
    }
    AudioMgr::PlaySound("LevelScene/BrickTrain_Collect");
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
    const Ref<Node> icon = pool ? pool->ApplyObject(true) : Ref<Node>{};
    // Leaves before the flying count goes up, as without an icon nothing would bring it down
    // again.
    if (!icon) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    level->AddFlyingCount(collectType);
    icon->SetPosition(collectP ? collectP->Position() : GetPos(elementIndex));
    const float s = CollectedScale();
    // Starts squashed, as if squeezed out of the port, then overshoots and settles at its normal
    // size.
    icon->SetLocalScale(Vec3(s / 1.5f, s / 6, 1));
    // The number of cars left falls with each one collected, so an earlier icon lies above a later
    // one: 21002 for the car that leaves two behind, then 21001.
    if (const Ref<SpriteRenderer> renderer = icon->GetComponent<SpriteRenderer>())
        renderer->SetSortingOrder(curHideCount + CarCount() + 21000);
    icon->SetLayer(13);
    // Copied for the callback, which holds no pointer to the train. After its last car the train
    // goes back to its pool before the icon has finished growing.
    const LevelCollectType type = collectType;
    const bool isLeft = ElementU::GetCol(elementIndex) > 5;
    Tween::Sequence()
        .Append(Tween::Scale(icon, Vec3(1.3f * s, 1.4f * s, 1), 0.1f).SetEase(Ease::InCubic))
        .Append(Tween::Scale(icon, Vec3(s, s, 1), 0.2f).SetEase(Ease::OutCubic))
        .OnComplete(Unowned([icon, type, goal, isLeft] {
            if (const Ref<ILevelLogic> running = ILevelLogic::Instance()) {
                running->RemoveFlyingCount(type);
                running->MoveToUIGoalItem(icon, type, goal, isLeft, true);
            }
        }))
        .SetTarget(icon)
        .Play();
    Tween::MoveY(icon, icon->Position().y - 0.4f * ScreenU::ScaledTileSizeY, 1).SetEase(Ease::OutCubic).SetDelay(0.1f);
}

// ---- The ports ----

void Train::RefreshHideCountShow() {
    port_start->SetActive(curHideCount > 0);
    // With no cars hidden there is nothing to write on the tunnel, and without directions no side
    // to choose.
    if (curHideCount <= 0 || toDir.empty()) return;
    // The tunnel's children are named by the side they stand on, which is opposite to the way the
    // train leaves it.
    const std::string o = GetOpDir4BoneName(toDir[0]);
    port_start->SetPosition(GetPos(areaIndexList.front()));
    for (const Ref<Node>& child : port_start->ChildSpan()) child->SetActive(child->Name() == o);
    if (const Ref<Node> count = port_start->Find(o + "/port_exit/port_number_bg/Count"))
        if (const Ref<Label> label = count->GetComponent<Label>())
            label->SetText(NumberU::GetHumenReadStr(curHideCount));
}

// The tunnel goes, but its mouth keeps hiding the car that is still rolling out of it while the planks fly.
void Train::BreakStartPort() {
    port_start->SetActive(false);
    const std::string o = GetOpDir4BoneName(toDir[0]);
    if (const Ref<Node> mouth = port_start->Find(o + "/mask")) {
        // The copy hangs on the train itself, since the port above the original has just been
        // switched off. Its place and scale are carried over by hand.
        const Ref<Node> clone = Instantiate(mouth, node);
        clone->SetPosition(mouth->Position());
        clone->SetLocalScale(mouth->LocalScale());
        clone->SetActive(true);
        const Ref<SpriteMask> own = mouth->GetComponent<SpriteMask>(), copy = clone->GetComponent<SpriteMask>();
        Tween::Float(0, 1, kPortMouthLinger,
                     {this,
                      [own, copy](float) {
                          if (!own || !copy) return;
                          // Copied on every update, so the lingering mouth follows if the train is
                          // raised or lowered in the meantime.
                          copy->backSortingOrder = own->backSortingOrder;
                          copy->frontSortingOrder = own->frontSortingOrder;
                      }})
            .SetTarget(clone)
            .OnComplete({this, [clone] { Destroy(clone); }})
            .Play();
    }
    const Ref<Node> bg = port_start->Find(o + "/port_exit/port_number_bg");
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kStartPortBreak),
                   bg ? bg->Position() : GetPos(areaIndexList[0]));
    AudioMgr::PlaySound("LevelScene/BrickTrain_Break_2");
}

void Train::BreakEndPort() {
    port_end->SetActive(false);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kEndPortBreak),
                   collectP ? collectP->Position() : GetPos(elementIndex));
    AudioMgr::PlaySound("LevelScene/BrickTrain_Break_1");
}

// ---- Looks ----

void Train::SetBodyMaskShow(Ref<Node> car, DirectionType from, DirectionType to, DirectionType nextTo, float f) {
    const Ref<Node> mask = car->Find("mask"), mask2 = car->Find("mask2");
    if (!mask || !mask2) return;
    const float T = QVConst::kTileSizeX;
    const DirectionType to2 = to != None ? to : from;
    // The second mask shows in the half of the step where a corner is near: the first half when
    // this cell turns, the second when the next one does. A car at rest has f = 0, so there it
    // depends on this cell alone.
    const bool show2 = to2 != from && f < 0.5f ? true : nextTo == to2 ? false : f >= 0.5f;
    if (to2 == None) {
        DebugEx::LogError("方向错误：" + std::string(EnumName(to2)));
        mask->SetLocalPosition(Vec3{});
        mask->SetActive(true);
        mask2->SetActive(show2);
        return;
    }
    const float w = to2 == from ? 0.6f * T : T;
    // The mask reaches from the car's middle back to the rear edge of the cell it is leaving. At f
    // = 0.25 it is 0.75 of a tile long and centred 0.375 behind the car; the car is 0.25 past the
    // cell's middle, so the mask ends 0.5 behind that middle.
    const float L = (0.5f + Clamp01(f)) * T;
    const float d = (-0.5f - f) * T * 0.5f;
    const float g = 0.2f * T;
    const float E = show2 && f > 0.5f ? d * T * 0.6f : T;
    if (to2 == Up || to2 == Down) {
        mask->SetLocalScale(Vec3(w, L, 1));
        mask2->SetLocalScale(Vec3(E, g, 1));
    } else {
        mask->SetLocalScale(Vec3(L, w, 1));
        mask2->SetLocalScale(Vec3(g, E, 1));
    }
    mask->SetLocalPosition(Unit(to2) * d);
    if (show2) mask2->SetLocalPosition(Unit(to2) * (0.1f * T));
    mask->SetActive(true);
    mask2->SetActive(show2);
}

void Train::PlayEndBounds() {
    // If locked hits account for all remaining points, more steps are on their way and the train
    // does not bounce to a stop.
    if (Hp() < 1) return;
    ForEachCarOnTrack([this](int j, int q) {
        const auto [from, to] = PairAt(q);
        const Vec3 v = GetBodyNormalDir(from, to);
        const Ref<Node> piece = ChildNamed(bodyList[j], GetBodyBoneName(from, to));
        if (!piece || piece->ChildCount() == 0) return;
        // The bounce moves the art inside the piece, so it does not disturb the car's position,
        // the piece's angle or the zero scale a tap effect gives it.
        const Ref<Node> art = piece->Child(0);
        Tween::Sequence()
            .Append(Tween::LocalMove(art, v * 0.05f, 7 / 60.0f))
            .Append(Tween::LocalMove(art, v * -0.03f, 0.15f))
            .Append(Tween::LocalMove(art, Vec3{}, 7 / 60.0f))
            .SetTarget(art)
            .Play();
    });
}

// ---- Sorting orders ----

void Train::AddOrder(int order) {
    // The base raises what it holds, and the lists below cover parts made since set-up. Entries
    // can be null and are passed over.
    LargeSprite::AddOrder(order);
    for (const Ref<Drawable>& render : moreRender)
        if (render) render->SetSortingOrder(render->SortingOrder() + order);
    for (const Ref<SpriteMask>& mask : moreMask) {
        if (!mask) continue;
        // Both ends of a mask's range move by the same amount, so it goes on masking the same
        // layers as they are raised.
        mask->backSortingOrder += order;
        mask->frontSortingOrder += order;
    }
    for (const Ref<SpriteRenderer>& render : port_start_forwards)
        if (render) render->SetSortingOrder(render->SortingOrder() + order);
}

// A car made after set-up is listed so that later raises move it too. It is a copy of the car pattern, which is one of
// the train's own parts and so already stands as high as the train has been raised: raising the copy again would lift
// it above the other cars, and its masks off the rails they are meant to take up.
void Train::AddRender(Ref<Node> bodyI) {
    // Added without the check for duplicates that single renderers get, so it must be called once
    // per car. TakeCar does so only for a car it has just made.
    for (const Ref<SpriteMask>& mask : bodyI->GetComponentsInChildren<SpriteMask>(true)) moreMask.push_back(mask);
    for (const Ref<Drawable>& render : bodyI->GetComponentsInChildren<Drawable>(true)) moreRender.push_back(render);
}

// ---- Resume ----

void Train::SetHp(int value) {
    const int n = int(areaIndexList.size());
    const int h = curHideCount;
    ShowHpChanged(value);
    // Fewer points than a whole train has means at least one step was taken, and the first step
    // takes in the head. At full points Init's layout already fits and nothing else is done.
    firstBreak = showHp() < h + n;
    if (firstBreak) {
        train_head->SetActive(false);
        // Without hidden cars Init gave this car the tail's masks, but a further car is about to
        // be put behind it.
        if (h == 0 && !bodyList.empty())
            for (const char* part : {"mask", "mask2"})
                if (const Ref<Node> mask = bodyList[0]->Find(part)) mask->SetActive(false);
        // With the head gone, the row can fill every cell, one car more than Init made. The cases
        // below then only need to set the tunnel's number or take cars off the front.
        const Ref<Node> car = TakeCar();
        car->SetPosition(TilePosBeforeStart());
        ShowPiece(car, GetBodyBoneName(fromDir[0], toDir[0]));
        car->SetActive(true);
        bodyList.insert(bodyList.begin(), car);
        if (showHp() > n) {
            // All cells are full and the rest is in the tunnel. With 5 cells and 6 points, 5 cars
            // are on the track and 1 is hidden.
            curHideCount = showHp() - n;
            RefreshHideCountShow();
        } else {
            curHideCount = 0;
            port_start->SetActive(false);
            // Below that, each point is one car. With 5 cells and 3 points, two cars go and the
            // others stand on cells 2 to 4; rails 0 and 1 and joints 0 to 2 are then hidden, as
            // CheckUnLock would have done step by step.
            while (CarCount() > showHp()) {
                const Ref<Node> front = bodyList.back();
                bodyList.pop_back();
                SpareCar(front);
            }
            const int k = CarCount();
            for (int p = 0; p <= n - k - 1 && p < n; ++p) lineList[p]->SetActive(false);
            for (int p = 0; p <= n - k && p < n; ++p) dirList[p]->SetActive(false);
        }
        // Cars have moved by any number of cells, so the piece worn before cannot be worked out as
        // in EndResetBody. Every other piece is switched off instead.
        ForEachCarOnTrack([this](int j, int q) {
            const Ref<Node>& car2 = bodyList[j];
            const auto [from, to] = PairAt(q);
            car2->SetPosition(TilePos(areaIndexList[q]));
            if (j == 0 && curHideCount == 0) SetBodyMaskShow(car2, from, to, None, 0);
            const std::string b = GetBodyBoneName(from, to);
            for (const char* piece : {"hor", "ver", "left_up", "right_up"}) {
                if (b == piece) continue;
                if (const Ref<Node> other = car2->Find(piece)) {
                    other->SetLocalAngle(0);
                    other->SetActive(false);
                }
            }
            ShowPiece(car2, b);
        });
    }
}

// Claims the board cells the train stands on. With a damaged train of 3 cars on 5 cells, just
// cells 2 to 4 are claimed, so those behind the tail stay free for other elements.
void Train::SetAreaElementSprite() {
    const int n = int(areaIndexList.size()), k = CarCount() + (firstBreak ? 0 : 1);
    if (curHideCount < 1 && k < n) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        for (int p = n - k; p < n; ++p) level->SetElementSprite(areaIndexList[p], this, false);
        return;
    }
    LargeSpriteU::SetAreaElementSprite(areaIndexList, this);
}

// ---- Predictions ----

// The first cell the next step frees: the tail's own, one further on once the head is home.
int Train::TailPosition() const { return int(areaIndexList.size()) - CarCount() - (firstBreak ? 0 : 1); }

bool Train::IsGridWillFree(int cell) {
    const int n = int(areaIndexList.size()), k = CarCount();
    // Steps still to come, from hits waiting, locked on or running, less the hidden cars, since a
    // step that brings out a car frees no cell at the tail. At rest with 5 cells, 3 cars, the head
    // in, one hit waiting and one lock, this is 2, and the cells up to 3 count as freed.
    const int m = waitMoveSteps + LockCount() + (isStepsMoving ? 1 : 0) - curHideCount;
    const int b = n - 1 - k;
    const int pos = PositionOf(cell);
    if (b < 0) return m >= 1 && pos < m;
    return pos < TailPosition() + std::max(m, 0);
}

int Train::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    const int n = int(areaIndexList.size()), k = CarCount();
    // As in IsGridWillFree, with the propellers already aiming here added, so that they spread
    // over cells that will still be occupied.
    const int m = waitMoveSteps + LockCount() + (isStepsMoving ? 1 : 0) - curHideCount + GetWeightAimingCount(aim);
    const int b = n - 1 - k;
    const int w = ElementSprite::GetPlaneTargetWeight(targetIndex, aim);
    const int pos = PositionOf(targetIndex);
    if (b < 0) return m < 1 ? w : pos < std::max(m, 0) ? 0 : w;
    const int next = TailPosition() + std::max(m, 0);
    // Cells that will be gone weigh nothing, and the next one to go a little less than the rest.
    // With the tail on cell 2 and one step to come, cells up to 2 give 0, cell 3 gives w - 1 and
    // cell 4 gives w.
    return pos < next ? 0 : pos == next ? w - 1 : w;
}
