/*
 * Runs a plant that grows along a line of cells, one Lvy to a cell, from the pot at the front of
 * areaIndexList to the tip at its end. The place in that list decides which of five looks a cell
 * shows, which way it points, its draw order and its neighbours. When a cell loses its last hit
 * point, the live cells beyond it are cleared one after another and the cell before it becomes the
 * new tip. Nodes keep no references to each other: they go from the list to the board through
 * LiveNodeAt, so a cell must leave the board or be marked before others look for it.
 */
#include "game/level/elements/barrier/potted_plant/Lvy.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(LvyItem,
       LEFT_OUT(_skeletonBack,
                "the plant's art stands in one layer over the board, so its front skeleton carries the whole look"),
       OPTIONAL(_skeletonFront), OPTIONAL(_trunkMid), FIELD(_corners), FIELD(_midSkins), FIELD(_lowStates));
FIELDS(Lvy, REQUIRED(_singleLvy), REQUIRED(_topLvy), REQUIRED(_middleLvy), REQUIRED(_bottomLvy), REQUIRED(_cornerLvy));

namespace {
constexpr int kMostHp = 4;
constexpr int kFrontOrder = 160;
constexpr float kCascadeStep = 0.1f;
constexpr std::string_view kSmoke = "Lvy/LvySmokeParticle";

// The list holds cell numbers, not places in the line.
bool IsPoint(const LvyConfig& config, int cell) { return Lists::Contains(config.cornerIndexList, cell); }
} // namespace

// ---- A look ----

void LvyItem::SetDirection(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: node->SetLocalAngle(0); break;
    case DirectionType::Down: node->SetLocalAngle(180); break;
    case DirectionType::Left: node->SetLocalAngle(90); break;
    case DirectionType::Right: node->SetLocalAngle(-90); break;
    default: break;
    }
}

// The first direction leads into the cell and the second out of it. Each of the two variants
// covers four turns by rotation, and the other variant covers the same bends walked the opposite
// way: Up then Left is variant 0 at 0 degrees, Right then Down is variant 1 at -90. A pair that is
// not in the table, such as a straight run, leaves every variant hidden and corner at -1.
void LvyItem::SetCorner(DirectionType entry, DirectionType exit) {
    using enum DirectionType;
    struct Turn {
        DirectionType entry, exit;
        float angle;
        int variant;
    };
    static constexpr Turn kTurns[] = {{Up, Left, 0, 0},    {Left, Down, 90, 0},   {Down, Right, 180, 0},
                                      {Right, Up, -90, 0}, {Right, Down, -90, 1}, {Up, Right, 0, 1},
                                      {Left, Up, 90, 1},   {Down, Left, 180, 1}};
    corner = -1;
    for (const Ref<Node>& way : _corners)
        if (way) way->SetActive(false);
    for (const Turn& turn : kTurns) {
        if (turn.entry != entry || turn.exit != exit) continue;
        node->SetLocalAngle(turn.angle);
        corner = std::clamp(turn.variant, 0, 1);
        if (Lists::HasIndex(_corners, corner) && _corners[corner]) _corners[corner]->SetActive(true);
        return;
    }
}

// Prefers the skeleton of the chosen corner variant and falls back to the look's own when there is
// no variant or it holds none. Trunk works the same way, so SetCorner has to run before the calls
// that set hit points, skin or order.
Ref<Skeleton> LvyItem::Front() const {
    if (Lists::HasIndex(_corners, corner) && _corners[corner])
        if (const Ref<Skeleton> own = _corners[corner]->GetComponentInChildren<Skeleton>()) return own;
    return _skeletonFront;
}

Ref<Node> LvyItem::Trunk() const {
    if (Lists::HasIndex(_corners, corner) && _corners[corner])
        if (const Ref<Node> own = _corners[corner]->FindDescendant("trunk")) return own;
    return _trunkMid;
}

void LvyItem::SetHpState(int hp) {
    if (!DeviceU::IsHighDevice() && !_lowStates.empty()) {
        for (const Ref<Node>& state : _lowStates)
            if (state) state->SetActive(false);
        // The index is one less than the hit points and is held inside the list: 3 shows the third
        // picture, 0 still shows the first, and 4 with only two pictures shows the second.
        const Ref<Node> shown = _lowStates[std::clamp(hp - 1, 0, int(_lowStates.size()) - 1)];
        if (shown) shown->SetActive(true);
        return;
    }
    const Ref<Skeleton> front = Front();
    const Ref<Node> trunk = Trunk();
    // Everything is switched on first, because an earlier call at one hit point may have hidden
    // the skeletons of a look that is now used again.
    for (const Ref<Skeleton>& skeleton : {_skeletonBack, front})
        if (skeleton) skeleton->node->SetActive(true);
    if (trunk) trunk->SetActive(true);
    const std::string idle = Format("idle{0}", hp);
    if (hp > 1) {
        if (front && front->node->ActiveSelf() && front->HasClip(idle)) front->Play(idle, false);
    } else if (trunk) {
        // At one hit point or less, a look with a trunk shows the bare trunk alone. Only a look
        // without one plays idle1.
        for (const Ref<Skeleton>& skeleton : {_skeletonBack, front})
            if (skeleton) skeleton->node->SetActive(false);
    } else if (front && front->HasClip("idle1")) {
        front->Play("idle1", false);
    }
}

void LvyItem::SetSkin(std::string_view skin) {
    if (!DeviceU::IsHighDevice() && _midSkins.size() >= 2) {
        _midSkins[0]->SetActive(skin == "Skin1");
        _midSkins[1]->SetActive(skin == "Skin2");
        return;
    }
    if (const Ref<Skeleton> front = Front(); front && front->HasClip(skin)) {
        front->SetSkin(skin);
        // A skin's attachments show once the slots go back to the setup pose; until then the old
        // ones can stay.
        front->SetToSetupPose();
    }
}

void LvyItem::PlayAttackedAnim(int hp) {
    const std::string click = Format("click{0}", hp);
    for (const Ref<Skeleton>& skeleton : {_skeletonBack, Front()})
        if (skeleton && skeleton->HasClip(click)) skeleton->Play(click, false);
}

// With one hit point left the skeletons may be hidden behind the bare trunk, so a click answers
// with smoke instead of a clip.
void LvyItem::PlayClickAnim(int hp, Vec3 smokeAt) {
    if (hp > 1)
        PlayAttackedAnim(hp);
    else
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kSmoke), smokeAt);
}

void LvyItem::SetFrontOrder(int order) {
    if (const Ref<Skeleton> front = Front()) front->SetSortingOrder(order);
}

// ---- The line ----

bool LvyU::TryGetLvyConfig(int elementIndex, std::shared_ptr<LvyConfig>& config, int& index) {
    // Both results are cleared first, so a failed search leaves null and 0 rather than the
    // caller's old values.
    config = nullptr;
    index = 0;
    // The running level, whichever engine runs it: a rescue level may hold plants too.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->levelConfig) return false;
    for (const auto& [pot, line] : level->levelConfig->lvyConfigDic) {
        // The index is the place in the line, not the cell: cell 31 in a line of 40, 31, 32 gives
        // 1. The first line that holds the cell wins.
        const auto at = std::ranges::find(line->areaIndexList, elementIndex);
        if (at == line->areaIndexList.end()) continue;
        config = line;
        index = int(at - line->areaIndexList.begin());
        return true;
    }
    return false;
}

// Has two special answers that callers must tell apart: -1 when there is no line or the cell is
// not on it, and the cell itself at the pot. In a line of 40, 31, 32 the answer for 31 is 40, and
// for 40 it is 40.
int Lvy::GetPreIndex(int cell) const {
    if (!_config) return -1;
    const std::vector<int>& cells = _config->areaIndexList;
    const auto at = std::ranges::find(cells, cell);
    if (at == cells.end()) return -1;
    return at == cells.begin() ? cell : *(at - 1);
}

// The mirror of GetPreIndex: the tip gets its own cell back, so a caller has to rule out both a
// negative answer and the cell it asked about.
int Lvy::GetNextIndex(int cell) const {
    if (!_config) return -1;
    const std::vector<int>& cells = _config->areaIndexList;
    const auto at = std::ranges::find(cells, cell);
    if (at == cells.end()) return -1;
    return at + 1 == cells.end() ? cell : *(at + 1);
}

DirectionType Lvy::GetDirection() const {
    const int next = GetNextIndex(elementIndex);
    return next < 0 ? DirectionType::None : ElementU::GetDirection4(elementIndex, next);
}

// Points from the cell before to this one. A tip needs this because nothing lies beyond it to
// point at; a corner uses it as the way in.
DirectionType Lvy::GetTopDirection() const {
    const int before = GetPreIndex(elementIndex);
    return before < 0 ? DirectionType::None : ElementU::GetDirection4(before, elementIndex);
}

// Gives null for an empty cell, another element, a spent node, one being cleared or one already
// returned. Cascades, new tips and plane weights all rely on this one test.
Ref<Lvy> Lvy::LiveNodeAt(int cell) {
    const Ref<Lvy> node = ElementU::GetElementSprite(cell).As<Lvy>();
    return node && node->showHp() > 0 && !node->_isInClearing && !node->isDestory ? node : nullptr;
}

// ---- Life ----

void Lvy::OnEnable() {
    BarrierSprite::OnEnable();
    _config = nullptr;
    _index = 0;
    _curLvyItem = nullptr;
    _isInClearing = false;
}

void Lvy::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // Numbers 1 to 4 are the ones PlayBreakEffect can ask for, since it adds one to the 0 to 3 hit
    // points left.
    for (int n = 1; n <= kMostHp; ++n) {
        FxPool::Instance()->SetBarrierParticlePool(Format("Lvy/LvyBotomBreakParticle{0}", n), 0);
        FxPool::Instance()->SetBarrierParticlePool(Format("Lvy/LvyBreakParticle{0}", n), 0);
    }
    FxPool::Instance()->SetBarrierParticlePool(kSmoke, 0);
}

void Lvy::Init(int elementIndex) {
    BarrierSprite::Init(elementIndex);
    std::shared_ptr<LvyConfig> config;
    int index = 0;
    // Without a line _config stays null and no look is chosen, which is why the methods that walk
    // the line or touch the look test for both.
    if (LvyU::TryGetLvyConfig(elementIndex, config, index))
        Init(config, elementIndex, index);
    else if (DebugMgr::IsDevMode())
        DebugEx::LogErrorFormat("elementIndex:{0}未获取到LvyConfig!", elementIndex);
}

void Lvy::Init(const std::shared_ptr<LvyConfig>& config, int index, int position) {
    _config = config;
    _index = position;
    elementIndex = index;
    InitLvy();
}

// Needs _config and _index set. Any look left over from an earlier use is hidden before one is
// chosen.
void Lvy::InitLvy() {
    for (const Ref<LvyItem>& item : {_singleLvy, _topLvy, _middleLvy, _bottomLvy, _cornerLvy})
        item->node->SetActive(false);
    const std::vector<int>& cells = _config->areaIndexList;
    Ref<LvyItem> chosen;
    // The order of these tests matters: a line of one cell is both pot and tip and has a look of
    // its own, and the two ends are settled before the corner list is asked, so an end cell listed
    // there is not drawn as a bend.
    if (cells.size() == 1) {
        chosen = _singleLvy;
        chosen->SetDirection(GetDirection());
    } else if (_index == 0) {
        chosen = _bottomLvy;
        chosen->SetDirection(GetDirection());
    } else if (_index == int(cells.size()) - 1) {
        chosen = _topLvy;
        chosen->SetDirection(GetTopDirection());
    } else if (IsPoint(*_config, elementIndex)) {
        chosen = _cornerLvy;
        chosen->SetCorner(GetTopDirection(), GetDirection());
    } else {
        chosen = _middleLvy;
        // The skin goes by whether the cell number is odd: cell 13 takes Skin2 and cell 14 takes
        // Skin1.
        chosen->SetSkin(elementIndex % 2 == 1 ? "Skin2" : "Skin1");
        chosen->SetDirection(GetDirection());
    }
    Show(chosen);
}

void Lvy::Show(Ref<LvyItem> item) {
    item->node->SetActive(true);
    item->SetHpState(showHp());
    _curLvyItem = item;
    // Position 3 gets order 163, so each cell is drawn over the one nearer the pot. This comes
    // last because SetFrontOrder acts on the skeleton of the corner already chosen.
    item->SetFrontOrder(kFrontOrder + _index);
}

// The mark lets LiveNodeAt pass over this node while something still refers to it, until it is
// used again.
void Lvy::MarkAndReturnToPool() {
    BarrierSprite::MarkAndReturnToPool();
    isDestory = true;
    _isInClearing = false;
}

void Lvy::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    // The tip is left out because it has no cell beyond it.
    if (_config && _index < int(_config->areaIndexList.size()) - 1) {
        // A plant that was cut back: the cell beyond it holds no node in the record.
        const int next = _config->areaIndexList[_index + 1];
        const auto& cache = GameMgr::CacheData;
        const bool nextSaved = cache && Lists::HasIndex(cache->elementArr, next) && cache->elementArr[next] &&
                               cache->elementArr[next]->barrier;
        // No particles, since the cut happened before the level was saved.
        if (!nextSaved) SwitchToTopLvy(false);
    }
    if (_curLvyItem) _curLvyItem->SetHpState(showHp());
}

// ---- Hits ----

void Lvy::PlayBeAttackedSound() {
    const bool pot = _curLvyItem == _bottomLvy;
    if (showHp() >= 1)
        AudioMgr::PlaySound(pot ? "LevelScene/SFX_Elements_Potted_plants_Flowerpot_Break1"
                                : "LevelScene/SFX_Elements_Potted_plants_Trunk_Break1");
    else
        AudioMgr::PlaySound(pot ? "LevelScene/SFX_Elements_Potted_plants_Flowerpot_Break2"
                                : "LevelScene/SFX_Elements_Potted_plants_Trunk_Break2");
}

void Lvy::Attacked(int, bool isSpecial, float delay, bool, bool) {
    // A pot whose last hit waits out its delay is still in its cell, and has nothing left to take.
    if (RefusesSpentHit()) return;
    StoreShowHp(showHp() - 1);
    if (showHp() == 0) {
        // Only the pot counts for the goal, so a plant counts once however many cells it has. The
        // answer is taken now because the node has already left its cell when it is used.
        const bool collects = AtPot();
        const auto leave = [this, collects] {
            Destroyed();
            if (collects) CollectIfNeeded();
        };
        if (delay > 0)
            Delay(node, delay, {this, leave});
        else
            leave();
        // Not held back by the delay: the rest of the plant starts to go while this cell still
        // waits. With the cells beyond marked and off the board, the cell before can then become
        // the tip.
        FindBehindNodesAndDestroy();
        const int before = GetPreIndex(elementIndex);
        // At the pot the answer is the pot's own cell, and there is nothing left to turn into a
        // tip.
        if (before >= 0 && before != elementIndex)
            if (const Ref<Lvy> newTip = LiveNodeAt(before)) newTip->SwitchToTopLvy(true);
    }
    PlayBeAttackedSound();
    if (_curLvyItem) {
        _curLvyItem->SetHpState(showHp());
        if (showHp() > 1) _curLvyItem->PlayAttackedAnim(showHp());
    }
    // Takes the hit points left, as the sound above does, so both must follow the lowering of the
    // count.
    PlayBreakEffect(showHp());
    if (isSpecial) {
        // A special hit shakes the cells on both sides. After a last hit those beyond are no
        // longer live, so only the cell before can answer.
        for (const int side : {GetPreIndex(elementIndex), GetNextIndex(elementIndex)})
            if (side >= 0 && side != elementIndex)
                if (const Ref<Lvy> neighbour = LiveNodeAt(side)) neighbour->PlayAttackedAnim();
    }
}

void Lvy::PlayAttackedAnim() {
    if (_curLvyItem) _curLvyItem->PlayAttackedAnim(showHp());
}

void Lvy::FindBehindNodesAndDestroy() {
    if (!_config) return;
    const std::vector<int>& cells = _config->areaIndexList;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // A gap in the line is skipped rather than ending the walk, so live cells past it are cleared
    // too.
    for (int position = _index + 1; position < int(cells.size()); ++position) {
        const Ref<Lvy> beyond = LiveNodeAt(cells[position]);
        if (!beyond) continue;
        beyond->isSelected = true;
        // Marked at once, though the node goes later, so that no other search takes it for live
        // during the wait.
        beyond->_isInClearing = true;
        // The tile stays locked until DestroyedByOtherLvy runs, which has to release it on every
        // way out.
        SkySpriteU::LockTile(beyond->elementIndex, TileLockType::ClearElement);
        level->SetElementSprite(beyond->elementIndex, nullptr, false);
        MapGridU::SetDropTime(beyond->elementIndex, Time::Now() + beyond->RemoveDeleyDropTime());
        // The wait grows with the distance from the hit: after a hit at position 1, positions 2
        // and 3 go after 0.1 and 0.2 seconds.
        Delay(node, (position - _index) * kCascadeStep, {beyond, [beyond] { beyond->DestroyedByOtherLvy(); }});
    }
}

void Lvy::DestroyedByOtherLvy() {
    // A node already spent when its turn comes gives no effects and no count, but its lock must
    // still go or the cell would stay locked.
    if (showHp() < 1) {
        SkySpriteU::UnlockTile(elementIndex, TileLockType::ClearElement);
        return;
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Potted_plants_Trunk_Break2");
    isSelected = false;
    SkySpriteU::UnlockTile(elementIndex, TileLockType::ClearElement);
    const bool collects = AtPot();
    MarkAndReturnToPool();
    // Plays the effects of all the stages it still had together: a cell with three hit points
    // plays those for 2, 1 and 0 left.
    for (int hp = 0; hp < showHp(); ++hp) PlayBreakEffect(hp);
    if (collects) CollectIfNeeded();
}

// Changes the look, never the hit points. Without a current look there is nothing to replace.
void Lvy::SwitchToTopLvy(bool needParticle) {
    if (!_curLvyItem) return;
    _curLvyItem->node->SetActive(false);
    Ref<LvyItem> tip;
    // A pot with nothing beyond it takes the look of a one-cell plant. Any other cell becomes a
    // tip and points away from the cell before it.
    if (_curLvyItem == _bottomLvy || _curLvyItem == _singleLvy) {
        tip = _singleLvy;
        tip->SetDirection(GetDirection());
    } else {
        tip = _topLvy;
        tip->SetDirection(GetTopDirection());
    }
    Show(tip);
    if (needParticle && showHp() > 1) {
        // A cell with three hit points plays the effects for 1 and 2 left, while a cell with one
        // plays none and gives no smoke.
        for (int hp = 1; hp < showHp(); ++hp) PlayBreakEffect(hp);
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kSmoke), CellPosition());
    }
}

void Lvy::PlayBreakEffect(int hp) const {
    // The argument is the hit points left, and the effect's number is one higher: 3 left plays
    // number 4, and 0 left plays number 1 with smoke. Anything outside 0 to 3 has no pool.
    if (hp < 0 || hp > 3) return;
    const Vec3 at = CellPosition();
    if (hp == 0) FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kSmoke), at);
    const std::string effect = Format(AtPot() ? "Lvy/LvyBotomBreakParticle{0}" : "Lvy/LvyBreakParticle{0}", hp + 1);
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(effect), at);
}

void Lvy::OnClick() {
    if (_curLvyItem) _curLvyItem->PlayClickAnim(showHp(), CellPosition());
    const bool pot = _curLvyItem == _bottomLvy;
    const int hp = showHp();
    if (hp > 2)
        AudioMgr::PlaySound(pot ? "LevelScene/SFX_Elements_Potted_plants_Flowerpot_Click1"
                                : "LevelScene/SFX_Elements_Potted_plants_Trunk_Click1");
    else if (hp == 2)
        AudioMgr::PlaySound(pot ? "LevelScene/SFX_Elements_Potted_plants_Flowerpot_Click2"
                                : "LevelScene/SFX_Elements_Potted_plants_Trunk_Click2");
    else if (hp == 1)
        AudioMgr::PlaySound(pot ? "LevelScene/SFX_Elements_Potted_plants_Flowerpot_Click3"
                                : "LevelScene/SFX_Elements_Potted_plants_Trunk_Click3");
}

// ---- As a target ----

int Lvy::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    // The pot keeps its weight whatever the rest of the plant looks like.
    if (AtPot() || !_config) return weight;
    const int own = GetWeightHp(aim);
    for (const int cell : _config->areaIndexList) {
        const Ref<Lvy> other = LiveNodeAt(cell);
        // A trunk cell steps back when another live cell of the line, the pot included, is weaker.
        // With 3, 2 and 2 along the trunk, the 3 gets -1 and both 2s keep their weight, since a
        // tie does not count.
        if (other && other != this && other->GetWeightHp(aim) < own) return -1;
    }
    return weight;
}

// True only for the pot's cell, as its loss is what ends the plant, and only with exactly one hit
// point left on an element that can have more.
bool Lvy::IsLastBlood(int, PropellerAim aim) {
    if (GetMaxHp() <= 1 || GetWeightHp(aim) != 1 || !_config || _config->areaIndexList.empty()) return false;
    return elementIndex == _config->areaIndexList.front();
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::Lvy);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 190, .code = int(BarrierElementType::Lvy)});
