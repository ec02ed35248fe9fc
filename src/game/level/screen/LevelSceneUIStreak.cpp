// The win streak's boosters at the start of a level: a gift box opens on the screen, the boosters pop out of it, fly
// in arcs onto their pieces, and each piece becomes the booster's special where it lands.
#include "game/level/screen/LevelSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

namespace {

// The effect played where each booster lands.
constexpr std::string_view kFlyDownEffect = "Assets/Res/Prefabs/UI/LevelScene/Game/WinningStreakItemFlyDownAni";
constexpr int kBoxBackOrderWhileFlying = 20035;
constexpr float kArcHeight = 500;
constexpr float kFlightTime = 0.8f;

// Where the boosters sit in the box, for two, three and four of them: x, y and a tilt in degrees.
const std::vector<std::vector<Vec3>> winningStreakItemPos{
    {{86, 37, 17}, {-82, 27, 0}},
    {{122, 38, 30}, {-119, 27, 0}, {-17, 37, 0}},
    {{-17, 88, 0}, {122, 38, 30}, {-119, 27, 0}, {-9, 10, 0}},
};

}

// Changes the picture only. The board is still given the original item when the booster is
// created.
int LevelSceneUI::StreakBoosterPicture(int itemId) {
    return itemId == int(ItemId::Item_StartColor) && GameMgr::isSuperColor ? int(ItemId::Item_SuperColor) : itemId;
}

// The table of places begins at two boosters, and the routine takes two from the number of tiles,
// so fewer than two must stop here.
void LevelSceneUI::ShowWinningStreakBooster(std::vector<int> items, std::vector<Ref<ElementSprite>> tiles) {
    if (tiles.size() < 2) return;
    StartRoutine(WinningStreakBoosters(std::move(items), std::move(tiles)));
}

// The lists are taken by value, as the routine goes on using them after its caller has returned.
// Pictures are set first, then the box opens, the boosters take off one by one, and all pieces
// change together after the last landing.
Routine LevelSceneUI::WinningStreakBoosters(std::vector<int> items, std::vector<Ref<ElementSprite>> tiles) {
    // Two tiles take the first row, three the second, and four or more the last.
    const std::vector<Vec3>& places =
        winningStreakItemPos.at(std::min<size_t>(tiles.size() - 2, winningStreakItemPos.size() - 1));
    // The smallest list decides. Three tiles with two items use the first two places of the row
    // for three.
    const size_t shown = std::min({tiles.size(), items.size(), winningStreakItemAnis.size(), places.size()});
    // The icon and flier lists may be shorter than the slots. A missing entry gives null, and that
    // booster skips its flight but still reaches the board.
    const auto icon = [&](size_t i) { return i < winningStreakItemImgs.size() ? winningStreakItemImgs[i] : nullptr; };
    const auto flier = [&](size_t i) { return i < winningStreakItemObjs.size() ? winningStreakItemObjs[i] : nullptr; };

    AddNeedUnloadPath(kFlyDownEffect);
    ResU::LoadAsset<Template>(kFlyDownEffect, {});
    // Drawn once for the whole set, so that the tilt in flight and the special made on the board
    // agree. It stays at -1 when no rocket item is among those shown.
    int rowOrColumn = -1;
    for (size_t i = 0; i < shown; ++i) {
        const int picture = StreakBoosterPicture(items[i]);
        if (picture == int(ItemId::Item_StartTwoSpecial)) rowOrColumn = RandomU::RandomBool() ? 1 : 0;
        const Ref<Node> slot = winningStreakItemAnis[i]->node;
        slot->SetActive(true);
        slot->SetAnchoredPosition(Vec2(places[i]));
        if (const Ref<Image> image = icon(i)) {
            if (places[i].z > 0) image->node->SetLocalEulerAngles({0, 0, places[i].z});
            AddNeedUnloadPath(ResU::SetItemSprite(image, picture, 0, true, true));
        }
    }
    // Chosen by the number of items, not by `shown`: two give picture 1, three give 2, and any
    // other number gives 3.
    const int boxSize = items.size() == 2 ? 1 : items.size() == 3 ? 2 : 3;
    if (winningStreakBack)
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(winningStreakBack, "WinningStreak",
                                                       Format("flyBoxBack{0}", boxSize), {}, true));
    if (winningStreakFront)
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(winningStreakFront, "WinningStreak",
                                                       Format("flyBoxFront{0}", boxSize), {}, true));
    co_await Seconds(0.02f);

    if (winningStreakRoot) winningStreakRoot->SetActive(true);
    if (winningStreakAni) winningStreakAni->SetTrigger("active");
    AudioMgr::PlaySound("MainScene/Get_Rewards");
    co_await Seconds(22.f / 60);

    // Boosters with a tilt in the table shake with a clip of their own.
    for (size_t i = 0; i < shown; ++i) winningStreakItemAnis[i]->SetTrigger(places[i].z > 0 ? "ShakeRight" : "Shake");
    co_await Seconds(53.f / 60);

    if (winningStreakBoxEff) winningStreakBoxEff->SetActive(true);
    co_await Seconds(5.f / 60);

    std::vector<int> lockedCells;
    float landing = 0;
    for (size_t i = 0; i < shown; ++i) {
        const Ref<Node> object = flier(i);
        // The flier moves to the fly root before its slot is switched off below, so it does not
        // vanish with the slot.
        if (object && winningStreakFlyRoot) object->SetParent(winningStreakFlyRoot, true);
        winningStreakItemAnis[i]->node->SetActive(false);
        AudioMgr::PlaySound("LevelScene/Winning_Streak_Prop_Out");
        // The cell is locked from take-off until every booster has landed. Its index is noted, so
        // the unlocking reaches the same cell whatever becomes of the piece meanwhile.
        LevelLogicU::LockOneTile(tiles[i]->elementIndex, TileLockType::CreatElement);
        lockedCells.push_back(tiles[i]->elementIndex);
        if (object && icon(i) && winningStreakFlyRoot) {
            if (i < winningStreakItemTrails.size() && winningStreakItemTrails[i])
                winningStreakItemTrails[i]->SetActive(true);
            // Read after the change of parent, so that start and end are both in the fly root's
            // space.
            const Vec3 start = object->LocalPosition();
            Vec3 end = winningStreakFlyRoot->InverseTransformPoint(tiles[i]->node->Position());
            end.z = 0;
            // Both control points stand 500 above their ends. Between two points of equal height
            // the arc peaks at three quarters of that, 375, halfway along.
            const Vec3 lift1(start.x, start.y + kArcHeight, start.z), lift2(end.x, end.y + kArcHeight, 0);
            Tween::Float(0, 1, kFlightTime,
                         {object,
                          [object, start, lift1, lift2, end](float t) {
                              Vec3 at = BezierU::CalculateCubicBezierPoint(t, start, lift1, lift2, end);
                              // Depth leaves the curve and falls faster to zero: halfway it is an
                              // eighth of the start's, where the curve would give half.
                              at.z = (1 - t) * (1 - t) * (1 - t) * start.z;
                              object->SetLocalPosition(at);
                          }})
                .SetEase(Ease::OutQuad)
                .SetTarget(object);
            Tween::Scale(object, 1, 0.1f);
            Tween::LocalRotate(object, Vec3(0), 0.1f);
            // A rocket drawn as 1 is turned by 90 degrees on its way.
            const bool lying = items[i] == int(ItemId::Item_StartTwoSpecial) && rowOrColumn == 1;
            const Ref<Node> image = icon(i)->node;
            Tween::LocalRotate(image, {0, 0, lying ? 90.f : 0.f}, 0.1f);
            Tween::Scale(image, 0.5f, 0.7f).SetEase(Ease::OutQuad).SetDelay(0.1f);
        }
        // Overwritten at each take-off, so it ends as the landing time of the last one. Three
        // boosters land at about 0.8, 0.88 and 0.96 seconds after the first leaves.
        landing = Time::Now() + kFlightTime;
        co_await Seconds(0.08f);
    }

    // Changed only after the last booster has left the box.
    if (winningStreakBoxBack) winningStreakBoxBack->SetSortingOrder(kBoxBackOrderWhileFlying);
    co_await Until([&] { return Time::Now() >= landing; });

    // All cells are unlocked, with the same lock type as before, ahead of the first change to a
    // piece.
    for (const int cell : lockedCells) LevelLogicU::UnLockOneTile(cell, TileLockType::CreatElement);
    for (size_t i = 0; i < shown; ++i) {
        const Ref<Node> object = flier(i);
        if (object && icon(i)) object->SetActive(false);
        // Takes the item itself, not its picture, along with the direction drawn above.
        MapBoosterU::CreateStartBooster(tiles[i], items[i], true, rowOrColumn);
        if (!object) continue;
        const Vec3 place = object->LocalPosition();
        // The place is copied into the callback, so the effect does not depend on the flier once
        // it arrives. If no effect could be made its path is unloaded at once; otherwise the level
        // takes over the unloading.
        ResU::Instantiate(kFlyDownEffect, object->Parent(), Unowned([place](const std::string& path, Ref<Node> effect) {
                              AudioMgr::PlaySound("MainScene/SFX_PropAppear");
                              if (!effect) return ResU::UnloadAsset(path);
                              if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(path);
                              effect->SetLocalPosition(place);
                          }));
    }
    // The box is left up for the end of its animation before it is put away.
    co_await Seconds(40.f / 60);
    if (winningStreakAni) winningStreakAni->node->SetActive(false);
}
