/*
 * Puts count markers over the board for the collect events and the one-on-one race, and returns
 * them to a pool afterwards. One of the two Init methods must run first, since it requests the
 * template the pool builds markers from; until that has loaded, requests to show a marker do
 * nothing. Take then places a pooled node, and a setter on its marker writes the text and triggers
 * the animation. Collect and step markers go back by themselves when "active" completes, while
 * live ones are held in itemDic until they are hidden.
 */
#include "game/events/collect/CollectItemPanel.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Delay.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/collect/CollectItemAni.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CollectItemPanel, REQUIRED(aniPool));
FIELDS(CollectItemAni, OPTIONAL(numText),
       LEFT_OUT(numBgText, "the count's backing outline is drawn by numText's own outline; the game's fonts carry no "
                           "coded outline glyphs to spell it"),
       LEFT_OUT(numText2, "the one-on-one markers write their text to numText when it is absent"),
       REQUIRED(animator).Clips("active", "hide"), HANDLER(Hide));

namespace {

constexpr std::string_view kCollectMarker = "Assets/Res/Prefabs/UI/LevelScene/Main/CollectItemAni";
constexpr std::string_view kStepMarker = "Assets/Res/Prefabs_remote/UI/OneOnOne/OneOnOneCollectItemAni";
constexpr std::string_view kLiveMarker = "Assets/Res/Prefabs_remote/UI/OneOnOne/OneOnOneCollectActiveAni";

ActivityData& PanelData() { return PlayerData::GetActivityData(); }

// The race counts as running when its content is downloaded, its period is open and its state is
// above zero.
bool OneOnOneRuns() {
    return GameMgr::IsActivityDownloaded(ActivityType::OneOnOne) &&
           PanelData().IsActivityOpening(ActivityType::OneOnOne) && PanelData().OneOnOneState > 0;
}

bool CollectOpening() {
    return PanelData().IsActivityOpening(ActivityType::CollectRed) ||
           PanelData().IsActivityOpening(ActivityType::CollectPlane);
}

// A point of the board as a point of the interface layer above it.
Vec3 OnInterface(Vec3 board) {
    // The point goes through the screen and back and ends at depth 0. Without a camera the board's
    // own x and y are used.
    const Ref<Camera> camera = UIMgr::Instance()->uiCamera;
    if (!camera) return Vec3(Vec2(board), 0);
    const Vec3 world = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(board));
    return Vec3(Vec2(world), 0);
}

}

// ---- The marker ----

std::string CollectItemAni::MarkerName(CollectActivityType collectType) {
    // The letter returned here is also the key that BgCode looks up, so a new letter needs an
    // entry in bgKeyDic too.
    if (collectType == CollectActivityType::P && GameMgr::IsInABTest(ABTestGroup::PropellerB)) return "S";
    return std::string(EnumName(collectType));
}

std::string CollectItemAni::BgCode(const std::string& name, int num) {
    static const std::map<std::string, std::string> bgKeyDic{{"+", "a"}, {"R", "l"}, {"P", "m"}, {"S", "n"}};
    const auto key = bgKeyDic.find(name);
    // A name missing from the table adds no letter of its own. "S" with 30 gives "n", then "a" for
    // the plus, then "e" and "b" for 3 and 0: "naeb".
    std::string code = (key == bgKeyDic.end() ? "" : key->second) + bgKeyDic.at("+");
    for (const char digit : std::to_string(num))
        if (digit >= '0' && digit <= '9') code += char('b' + (digit - '0'));
    return code;
}

void CollectItemAni::OnCreate() { animator->stateCompleted.Add({this, &CollectItemAni::OnStateCompleted}); }

void CollectItemAni::OnStateCompleted(const std::string& state) {
    // Completion of "hide" is ignored here; the panel returns a live marker with its own delay.
    if (state == "active" && returnsAfterActive) Hide();
}

void CollectItemAni::SetMarkerText(const std::string& text) {
    // Whichever label the prefab carries gets the text, numText2 first; with neither, the marker
    // plays without text.
    if (numText2)
        numText2->SetTextStr(text);
    else if (numText)
        numText->SetText(text);
}

void CollectItemAni::SetData(CollectActivityType collectType, int num) {
    const std::string name = MarkerName(collectType);
    if (numText) numText->SetText(name + "+" + NumberU::GetHumenReadStr(num));
    if (numBgText) numBgText->SetText(BgCode(name, num));
    // Set before the trigger, because a reused marker may last have been a live one, which does
    // not return by itself.
    returnsAfterActive = true;
    animator->SetTrigger("active");
}

void CollectItemAni::SetOneOnOneStepData(int num) {
    SetMarkerText("+" + std::to_string(num));
    returnsAfterActive = true;
    animator->SetTrigger("active");
}

void CollectItemAni::SetOneOnOneActiveData(int num) {
    // The full count is stored at once, even while the shown number is still rolling up, so later
    // additions start from the true total.
    collectNum = num;
    returnsAfterActive = false;
    if (num > 2) {
        const float seconds = PanelData().SuperColorState == 2 ? 1.2f : 0.8f;
        // Counts of 3 and more roll up from 0, slowly at first. The cast cuts fractions, so 4.9
        // still shows "+4" and the full number appears at the end of the roll.
        Tween::Float(0, float(num), seconds,
                     {this, [this](float value) { SetMarkerText("+" + std::to_string(int(value))); }})
            .SetEase(Ease::InQuad)
            .SetTarget(node);
    } else {
        // Zero is written as "0", without a plus.
        SetMarkerText(num > 0 ? "+" + std::to_string(num) : std::to_string(num));
    }
    animator->SetTrigger("active");
}

void CollectItemAni::SetOneOnOneAddNum(int num) {
    // Adds to the count the marker was started with: 5 and then 3 more shows "+8". No trigger is
    // fired, so the animation is not restarted.
    collectNum += num;
    SetMarkerText("+" + std::to_string(collectNum));
}

void CollectItemAni::SetOneOnOneHide() { animator->SetTrigger("hide"); }

void CollectItemAni::Hide() {
    // Cleared so that a marker already back in its pool does not return a second time when
    // "active" completes.
    returnsAfterActive = false;
    if (const Ref<PooledObject> pooled = node->GetComponent<PooledObject>(); pooled && pooled->pool)
        pooled->pool->ReturnObject(node);
    else
        node->SetActive(false);
}

// ---- The panel ----

void CollectItemPanel::Load(std::string_view path) {
    // The pool has a single template, so a later Load on the same panel replaces the earlier one.
    aniPool->templatePath = std::string(path);
    const Ref<ObjectPool> pool = aniPool;
    const std::string wanted(path);
    loadedPaths.push_back(wanted);
    // The load ends later, so the callback keeps its own reference to the pool and its own copy of
    // the path, which arrives as a mere view.
    ResU::LoadAsset<Template>(wanted, {this, [pool, wanted](const std::string&, Template loaded) {
                                           if (!loaded)
                                               return DebugEx::LogError("marker template did not load: " + wanted);
                                           if (pool) pool->objectTemplate = loaded;
                                       }});
}

void CollectItemPanel::Init() {
    // The race goes before the collect events: when both run, this panel shows step markers.
    if (OneOnOneRuns())
        Load(kStepMarker);
    else if (CollectOpening())
        Load(kCollectMarker);
}

void CollectItemPanel::Init_OneOnOne() {
    if (OneOnOneRuns()) Load(kLiveMarker);
}

Ref<CollectItemAni> CollectItemPanel::Take(Vec3 boardPoint) {
    // Null means the template has not loaded or the pool gave no node; callers then skip the
    // marker.
    if (!aniPool || !aniPool->objectTemplate) return nullptr;
    const Ref<Node> made = aniPool->ApplyObject(true);
    if (!made) return nullptr;
    made->SetPosition(OnInterface(boardPoint));
    return made->GetComponent<CollectItemAni>();
}

void CollectItemPanel::ShowCollectItemAni(int elementIndex, int num) {
    CollectActivityType type = CollectActivityType::None;
    // Red goes before plane, the same order in which the stage rules choose the event that drives
    // the bar.
    if (!PanelData().IsActivityClosed(ActivityType::CollectRed))
        type = CollectActivityType::R;
    else if (!PanelData().IsActivityClosed(ActivityType::CollectPlane))
        type = CollectActivityType::P;
    const Ref<ILevelLogic> logic = ILevelLogic::Instance();
    if (type == CollectActivityType::None || !logic) return;
    if (const Ref<CollectItemAni> marker = Take(logic->getTilePosition(elementIndex))) marker->SetData(type, num);
}

void CollectItemPanel::ShowOneOnOneCollectAni_Step(int elementIndex, int num) {
    const Ref<ILevelLogic> logic = ILevelLogic::Instance();
    if (!logic) return;
    Vec3 local = logic->getTilePosition_Local(elementIndex);
    // The shift of one tile is made in the board's local space, before the point is turned into a
    // world position.
    local.y += QVConst::kTileSizeY;
    if (const Ref<CollectItemAni> marker = Take(logic->getTilePosition(local))) marker->SetOneOnOneStepData(num);
}

void CollectItemPanel::ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    if (!element) return;
    const Ref<CollectItemAni> marker = Take(element->node->Position());
    if (!marker) return;
    // Stored under the object number so that later additions and the hide find this marker again.
    if (!itemDic.Find(element->obIdx)) itemDic.Add(element->obIdx, marker);
    marker->SetOneOnOneActiveData(num);
}

void CollectItemPanel::AddOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    if (!element) return;
    if (const Ref<CollectItemAni>* held = itemDic.Find(element->obIdx); held && *held) (*held)->SetOneOnOneAddNum(num);
}

void CollectItemPanel::HideOneOnOneCollectAni(Ref<ElementSprite> element) {
    if (!element) return;
    const Ref<CollectItemAni>* held = itemDic.Find(element->obIdx);
    if (!held) return;
    // The reference is copied before the erase, because held points into the entry that is about
    // to go.
    const Ref<CollectItemAni> marker = *held;
    itemDic.erase(element->obIdx);
    if (!marker) return;
    marker->SetOneOnOneHide();
    // Half a second leaves time for "hide" to play before the node goes back. The entry is already
    // gone from itemDic, so additions in that time no longer reach this marker.
    Delay(marker->node, 0.5f, {marker, [marker] { marker->Hide(); }});
}

void CollectItemPanel::Hide() { node->SetActive(false); }

void CollectItemPanel::OnDestroy() {
    // The pool lets go first, since its template comes from the assets unloaded next.
    if (aniPool) aniPool->Release();
    for (const std::string& path : loadedPaths) ResU::UnloadAsset(path);
    loadedPaths.clear();
}
