// What a rescue level asks of the screen over it: the story room's hub, the level's hub with its one goal item and its
// move counter, and the end of a level. The rescue scene's screen implements it, and the level finds it by its key, so
// that the board's rules never name the screen.
#pragma once

#include "engine/core/Ref.h"

#include <string_view>

class ElementSprite;
class HGDecorateNewManager;
class Node;

class RescueLevelScreen {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/Rescue/Scene/RescueSceneUI";
    // The one that is open, or none.
    static Ref<RescueLevelScreen> Instance();

    virtual ~RescueLevelScreen() = default;

    // ---- The story room ----
    virtual void BindDecorateManager(Ref<HGDecorateNewManager> manager) = 0;
    virtual void ShowDecorateHud() = 0;
    // Where the pieces of a won mini level fly into the room: 1 to 3.
    virtual Ref<Node> GetMiniCollectFlyTarget(int miniLevelIdx) const = 0;
    // A task has started a mini level; the screen swaps its hubs and slides the board in (PlayBoardEnterMoveNow).
    virtual void OnEnterTempMiniLevel() = 0;
    virtual void OnTempMiniLevelSuccessAfterFly() = 0;
    virtual void OnTempMiniLevelFailedOrAbort() = 0;

    // ---- The level ----
    // A board has been built: read its goals and its energy.
    virtual void Init() = 0;
    virtual void HideUI() = 0;
    virtual void ShowSuccess() = 0;
    virtual void ShowFail() = 0;
    // The level on show is won or lost, though its board may still be settling or its end still to land: the board
    // takes no more touches.
    virtual bool IsLevelDecided() const = 0;
    // The goal item's node, where goal pieces land.
    virtual Ref<Node> GoalItemNode() const = 0;
    // The node of the moves left; the spare moves fly from it at the end.
    virtual Ref<Node> StepTextNode() const = 0;
    // How far the screen is scaled to fit the display.
    virtual float AspectRootScale() const = 0;

    // ---- Events that count what the board does ----
    virtual void ShowCollectItemAni(int elementIndex, int count) = 0;
    virtual void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int count) = 0;
    virtual void AddOneOnOneCollectAni(Ref<ElementSprite> element, int count) = 0;
    virtual void HideOneOnOneCollectAni(Ref<ElementSprite> element) = 0;
    virtual void ShowOneOnOneCollectAni_Step(int elementIndex, int count) = 0;
};
