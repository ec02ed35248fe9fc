// The steps that blasts and line clears put into the level's combo queue, so that they spread cell by cell.
//
//     level->AddQueue_Combo({0.1f, ComboStep::PieceHit{cell, piece, carpet}});
//
// Whoever queues steps first raises GameMgr's count of combos or of cakes, and queues the matching end last.
#pragma once

#include "game/level/board/layers/LayerSprites.h"

#include <variant>

namespace ComboStep {

// The skies that one combo has hit, so that it hits none twice.
using SkiesHit = std::shared_ptr<ElementList>;

// Knocks a resting piece aside, the less the longer `direction` is, and lets it come back.
struct Nudge {
    Ref<ElementSprite> piece;
    Vec3 direction{};
};

// A bomb's booked hit. The counts are the returnToPoolTimes seen when it was booked.
struct BombHit {
    int cell = 0;
    Ref<ElementSprite> piece;
    int piecePoolCount = 0;
    Ref<SkySprite> sky;
    int skyPoolCount = 0;
    bool hidden = false; // the blast has hidden the piece
    bool carpet = false;
};

struct SkyHit {
    Ref<SkySprite> sky;
    int skyPoolCount = 0;
};

// Hits the cover, the surround or the ground. Given `skies`, it minds a sky over the cell as well.
struct EmptyCellHit {
    int cell = 0;
    bool carpet = false;
    SkiesHit skies;
};

struct PieceHit {
    int cell = 0;
    Ref<ElementSprite> piece;
    bool carpet = false;
};

// A hit on a piece whose animation a bomb has stopped. One that no goal wants shatters.
struct BombCoveredHit {
    int cell = 0;
    Ref<ElementSprite> piece;
    bool carpet = false;
    bool lingers = true; // it keeps its cell for a moment after shattering
};

// One half of a line clear, from its centre outwards. All the steps of that half share it.
struct HalfLine {
    bool horV = true;     // along a row
    bool remove0 = false; // the half that goes left or up; it leaves the centre to the other
    bool isCreateCarpet = false;
    ElementList tilesToExplode; // missing where a cell has no piece to hit
    std::vector<int> tilePosToExplode;
    std::vector<int> skips;
    std::vector<int> tempCreateCarpet; // not empty once the half has crossed carpet
    SkiesHit skySpriteList;            // shared with the other half
};

struct LineClear {
    std::shared_ptr<HalfLine> line;
    int index = 0;
    bool dropFirst = false; // the arm's own cell has had its step: drop it before index 0
};

struct ComboEnd {};
struct CakeEnd {};

using Any = std::variant<Nudge, BombHit, SkyHit, EmptyCellHit, PieceHit, BombCoveredHit, LineClear, ComboEnd, CakeEnd>;

}

struct DelayCallData {
    float delayTime = 0; // from now; with none, the step runs at once
    ComboStep::Any step;
};
