/*
 * Runs a box on two hit points, 2 for shut and 1 for open. A hit that leaves 1 draws a special,
 * hangs it under content and plays the opening; a step without a hit gives the point back, plays
 * the closing and returns the special to its pool; Destroyed hands the special over to the cell.
 * Two flags guard the turns: changing covers the closing and refuses hits, beAtking covers the
 * opening and holds off a closing. On resume a fixed box works its special out again from
 * flexType, while the plain one reads its special and weights from the saved record.
 */
#include "game/level/elements/flex/clockwork_box/ClockworkBox.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/SpecialSprite.h"

FIELDS(ClockworkBox, REQUIRED(spineAnimator_Front).Clips("idle2", "Open", "back", "Click1", "Click2"),
       REQUIRED(spineAnimator_Back).Clips("idle2", "Open", "Close", "Click1", "Click2"), REQUIRED(content),
       FIELD(render1), FIELD(render2));

namespace {
constexpr std::string_view kLand = "ClockworkBox/LandParticle";
constexpr std::string_view kBreak = "ClockworkBox/RingBox_Break";
constexpr int kSpecialOrder = 61; // over the box's back, in every raise of its order
constexpr int kClosingOrder = 800;
// Subtracting this from a fixed box's code gives its special's number: ClockworkBox_SpecialRow
// becomes 1, the next code 2, and so on. The two enums must therefore keep the same order.
constexpr auto kFirstFixed = int(FlexElementType::ClockworkBox_SpecialRow) - 1;
} // namespace

void ClockworkBox::OnEnable() {
    FlexSprite::OnEnable();
    // RefreshAfterStep takes this as the ceiling when it gives a point back.
    excel->Hp = kClosedHp;
    StoreHp(kClosedHp);
    StoreShowHp(kClosedHp);
    changing = beAtking = false;
    atkedStep = -1;
    turnCall.Cancel();
    PlayBoth("idle2");
}

void ClockworkBox::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    // Destroyed makes the same device test before it plays this effect, so the two must change
    // together.
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetFlexParticlePool(kLand, count);
    FxPool::Instance()->SetFlexParticlePool(kBreak, count);
}

void ClockworkBox::Init(int elementIndex) {
    FlexSprite::Init(elementIndex);
    // A fixed box leaves this null. SetSpecial overwrites it with the saved weights when a plain
    // box is resumed.
    config = flexType == FlexElementType::ClockworkBox ? LevelConfigU::GetClockworkConfig(elementIndex) : nullptr;
}

bool ClockworkBox::IsFixedKind() const { return flexType != FlexElementType::ClockworkBox; }

SpecialElementType ClockworkBox::specialType() const {
    return special ? special->GetSpecialElementType() : SpecialElementType::None;
}

// Draws by weight in one pass. With weights 3, 1 and 2 the total is 6; a draw of 4 passes the
// first (4 - 3 = 1) and the second (1 - 1 = 0), and 0 < 2 picks the third. An entry of weight 0 is
// never picked, a total of 0 gives SpecialPlane, and a box without weights falls through to the
// plain random type.
SpecialElementType ClockworkBox::GetRandomType() const {
    if (IsFixedKind()) return SpecialElementType(int(flexType) - kFirstFixed);
    if (config && !config->genConfigs.empty()) {
        int total = 0;
        for (const ClockworkBoxGenConfig& gen : config->genConfigs) total += gen.weights;
        if (total == 0) return SpecialElementType::SpecialPlane;
        int draw = RandomU::randomIntOpen(0, total);
        for (const ClockworkBoxGenConfig& gen : config->genConfigs) {
            if (draw < gen.weights) return gen.specialType;
            draw -= gen.weights;
        }
    }
    return SpecialElementType(RandomU::randomInt(1, 5));
}

// ---- Resume ----

void ClockworkBox::SetHp(int value) {
    // Both counters are written directly, so no opening sound or turn runs as it would after a
    // hit.
    StoreShowHp(value);
    StoreHp(value);
    if (value != 1) return;
    // A fixed box saves no special, so it is made again here. The plain box gets its own through
    // RestoreCacheState.
    if (IsFixedKind()) PutSpecialInside();
    // Starting at normalized time 1 shows the clip's last pose, an open box, without replaying the
    // movement.
    PlayBoth("Open", 1);
}

void ClockworkBox::SetSpecial(SpecialElementType type, std::shared_ptr<ClockworkBoxConfig> weights) {
    // The weights are taken before the early return, because a shut box is saved with no special
    // and still needs them for its next opening.
    config = std::move(weights);
    if (type == SpecialElementType::None || special) return;
    const Ref<SpecialSprite> inside = TilePool::Instance()->Take<SpecialSprite>(type);
    if (!inside) return;
    special = inside;
    inside->node->SetParent(content, false);
    inside->node->SetLocalScale(1);
    inside->node->SetLocalPosition({0, 0, 0});
    inside->node->SetLocalAngle(0);
    render3 = inside->node->GetOrAddComponent<SortingGroup>();
    // AddOrder shifts this order by differences, so it must start from the raise already in force:
    // with orderChanged at 100 the special gets 161.
    render3->SetSortingOrder(orderChanged + kSpecialOrder);
}

void ClockworkBox::SaveCacheState(CacheData::ElementRecord& record) const {
    // A box of one fixed special keeps only its hits: its special is its code's.
    if (IsFixedKind()) return;
    auto* box = LevelCacheFormat::KeptState<CacheData::ElementData_ClockworkBox>(record);
    if (!box) return;
    box->special = int(specialType());
    // Missing weights are saved as an empty list, which RestoreCacheState turns back into null, so
    // GetRandomType chooses the same way after a resume.
    box->genCfg = config ? *config : ClockworkBoxConfig{};
}

void ClockworkBox::RestoreCacheState(const CacheData::ElementRecord& record) {
    FlexSprite::RestoreCacheState(record);
    if (const auto* box = dynamic_cast<const CacheData::ElementData_ClockworkBox*>(&record))
        SetSpecial(SpecialElementType(box->special),
                   box->genCfg.genConfigs.empty() ? nullptr : std::make_shared<ClockworkBoxConfig>(box->genCfg));
}

// ---- Hits ----

bool ClockworkBox::IsCanbeAttackState() const { return !changing && FlexSprite::IsCanbeAttackState(); }

// While the box closes its points are already back at 2 but the old special is still inside. A hit
// let through then would open it again and reach PutSpecialInside with a special present.
bool ClockworkBox::IsCanbePreAttackState(bool isSide) const {
    return !changing && FlexSprite::IsCanbePreAttackState(isSide);
}

void ClockworkBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (!IsCanbeAttackState()) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    // RefreshAfterStep compares this with the current step, so a box is not wound shut in the step
    // that hit it.
    atkedStep = LevelSceneMgr::usedStep;
    if (showHp() == 1) StartOpening();
}

void ClockworkBox::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (IsCanbeAttackState()) FlexSprite::SideAttacked(atkedElementIndex, matchColorType);
}

void ClockworkBox::PutSpecialInside() {
    // The special already inside is kept; replacing it would drop the reference without returning
    // it to its pool.
    if (special) return DebugEx::LogError("创建特消发现已存在错误！");
    // SetSpecial overwrites config with what it is given, so the box passes its own to keep it.
    SetSpecial(GetRandomType(), config);
}

void ClockworkBox::StartOpening() {
    // This does not refuse hits, as IsCanbeAttackState looks at changing; it keeps clicks and
    // RefreshAfterStep from cutting into the opening.
    beAtking = true;
    AudioMgr::PlaySound("LevelScene/MysteryBox_Open");
    PutSpecialInside();
    PlayBoth("Open");
    Delay(node, kTurnTime, {this, [this, use = returnToPoolTimes] {
                                // No handle is kept for this delay. The pool count taken at the
                                // start tells a late call that the box has since been reused, so
                                // it leaves the new flag alone.
                                if (use == returnToPoolTimes) beAtking = false;
                            }});
}

void ClockworkBox::RefreshAfterStep(bool, bool isUnderDropableSky) {
    if (isUnderDropableSky || Hp() < 1 || changing || beAtking || LockCount() > 0) return;
    // A box hit in step 7 stays open when this runs for step 7. If usedStep is 8 and atkedStep is
    // still 7, it goes on to close.
    if (atkedStep == LevelSceneMgr::usedStep) return;
    if (showHp() >= excel->Hp) return;
    StoreShowHp(showHp() + 1);
    StoreHp(Hp() + 1);
    StartClosing();
}

// Front and back use different clip names here, so PlayBoth cannot serve. The raise by
// kClosingOrder must be taken back exactly once, either by the delayed call or by
// MarkAndReturnToPool, and changing tells whether it is still owed.
void ClockworkBox::StartClosing() {
    changing = true;
    AudioMgr::PlaySound("LevelScene/MysteryBox_Close");
    spineAnimator_Front->Play("back", 0, 0);
    spineAnimator_Back->Play("Close", 0, 0);
    AddOrder(kClosingOrder);
    turnCall = Delay(node, kTurnTime, {this, [this] {
                                           turnCall = nullptr;
                                           AddOrder(-kClosingOrder);
                                           // The special leaves after the turn, so that it does
                                           // not vanish while the box is still seen closing.
                                           ReturnSpecial();
                                           changing = false;
                                       }});
}

// The sorting group was put on the special's own node, so it is removed before the special goes
// back to the pool. With nothing inside this does nothing more, so it may be called at any time.
void ClockworkBox::ReturnSpecial() {
    if (render3) Destroy(render3);
    render3 = nullptr;
    if (!special) return;
    special->node->SetParent(TilePool::Instance()->node, false);
    special->node->SetLocalScale(1);
    special->MarkAndReturnToPool();
    special = nullptr;
}

void ClockworkBox::MarkAndReturnToPool() {
    // The cancel comes first so that the closing call cannot lower the order a second time after
    // the next line has done it.
    turnCall.Cancel();
    if (changing) AddOrder(-kClosingOrder);
    changing = false;
    ReturnSpecial();
    FlexSprite::MarkAndReturnToPool();
}

void ClockworkBox::Destroyed() {
    AudioMgr::PlaySound("LevelScene/MysteryBox_Breaking");
    if (render3) Destroy(render3);
    render3 = nullptr;
    PlayBoth("idle2");
    // The special is taken out before the base call; left in the member, it would be sent to the
    // pool by ReturnSpecial if the box is returned.
    const Ref<SpecialSprite> freed = std::exchange(special, nullptr);
    if (freed) freed->node->SetParent(TilePool::Instance()->node, true);
    // Copied before the base call, so the effects and the special's placing do not depend on what
    // the box holds afterwards.
    const int cell = elementIndex;
    FlexSprite::Destroyed();
    const Vec3 at = ILevelLogic::Instance()->getTilePosition(cell);
    if (DeviceU::IsHighDevice()) FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kLand), at);
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreak), at);
    if (!freed) return;
    const Ref<Node> view = freed->node;
    Tween::Move(view, at, 0.05f);
    Tween::Scale(view, 1.15f, 0.083333336f);
    // The scales run one after another: up to 1.15 by 0.083 s, down to 0.9 from 0.133 to 0.25 s,
    // then back to 1 by 0.4 s. Overlapping them would set two tweens on the same scale.
    Tween::Scale(view, 0.9f, 0.11666667f).SetDelay(0.13333334f);
    Tween::Scale(view, 1, 0.15f).SetDelay(0.25f);
    Tween::LocalRotate(view, Vec3(0), 0.15f).SetDelay(0.25f);
    // The special takes the cell after FlexSprite::Destroyed has dealt with the box, so its entry
    // is the later one.
    freed->elementIndex = cell;
    freed->Init(cell);
    ILevelLogic::Instance()->SetElementSprite(cell, freed, false);
}

// ---- Looks ----

void ClockworkBox::PlayBoth(std::string_view clip, float normalizedTime) {
    SetAnimating(true);
    spineAnimator_Front->Play(clip, 0, normalizedTime);
    spineAnimator_Back->Play(clip, 0, normalizedTime);
}

void ClockworkBox::OnClick() {
    // A click during either turn is ignored, since its clip would replace the one that is turning
    // the box.
    if (Hp() <= 0 || changing || beAtking) return;
    PlayBoth(showHp() >= 2 ? "Click2" : "Click1");
    AudioMgr::PlaySound("LevelScene/MysteryBox_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

// Orders move by a difference, so each raise needs an equal negative call later. The special's
// group moves along while it is inside, which keeps it between the same layers.
void ClockworkBox::AddOrder(int order) {
    FlexSprite::AddOrder(order);
    for (const Ref<Drawable>& render : {render1, render2})
        if (render) render->SetSortingOrder(render->SortingOrder() + order);
    if (render3) render3->SetSortingOrder(render3->SortingOrder() + order);
}

int ClockworkBox::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // A box whose GetWeightHp falls below 1 answers -1 in place of the base weight.
    return GetWeightHp(aim) < 1 ? -1 : FlexSprite::GetPlaneTargetWeight(targetIndex, aim);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Flex, Shape::Hp, FlexElementType::ClockworkBox_SpecialRow,
                      FlexElementType::ClockworkBox_SpecialColor);
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Clockwork, FlexElementType::ClockworkBox);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 140, .code = int(FlexElementType::ClockworkBox)});
