// What the board's rules remember about one board, and keep to themselves. Each board starts with a new one.
// What elements share is in BoardState.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/level/logic/DelayCallData.h"
#include "game/level/logic/MoveHints.h"

class MeshCombine;

struct PlayState {
    // ---- The build ----
    Vec3 emptyRowOrColOffset{0}; // centres the part of the board that has cells
    std::shared_ptr<MeshCombine> meshCombine;
    std::vector<int> exitIndexList;
    OrderedMap<int, Ref<Node>> exitDic;
    OrderedMap<int, Time::Moment> exitDropTime;               // by exit: it collects nothing more until then
    std::vector<std::optional<PortalConfig>> portalConfigArr; // by cell: the portal that leaves or arrives there
    RoutineHandle useStartBoosterRoutine;

    // ---- Calm ----
    Time::Moment mapTime = 0; // of this board step
    bool isRepairingMap = false;
    bool calm = false;
    bool isFirstCalmed = false;
    bool hadCheckMapCanExchangeAfterOpt = false; // the search for a move has run in this calm
    Time::Moment checkEndGameDelayTime = 0;
    Time::Moment checkNoMatchDelayTime = 0;
    bool inEndDebug = false;  // the next board step logs why it is not calm
    ElementList dropElements; // those that have fallen since the last calm
    int piecesAsked = 0;      // resting pieces whose way down the last board step had to look into

    // ---- The finger, and the move it made ----
    Ref<ElementSprite> currentSelectElementSprite;
    bool isMapDraging = false;
    bool isPressMoved = false;
    Vec3 downWorldPos{0};
    Ref<ElementSprite> lastSelectedTile1, lastSelectedTile2; // a new special prefers their cells
    bool IsOprateActiving = false;                           // the move is still resolving
    bool isNeedChangeStepStatus = false;                     // it has, and the elements have yet to hear of it

    // ---- Matches and combos ----
    MatchList canMatchExchangeList;
    std::vector<DelayCallData> DelayCallListList; // each with the game time at which it is due

    // ---- Hints ----
    MoveHints hints;
    std::optional<Time::Moment> tipMatchTime, tipAimTime; // since when each kind has been waiting, if it is
    bool needGetNewMatch = false;
    bool isNeedTipAimStatus = false; // so few goal pieces are missing that they are worth marking
    int specialMatchType = 0;        // the kind of match that this level wants to teach
    bool aimTiped = false;           // goal pieces are marked, so no move is shown
};
