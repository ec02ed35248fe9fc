// The picture of one moving frame: a rail along each of the two sides that face its way of travel. A rail shows only
// where the frame faces open space; it thins away as the frame closes on tiled cells, and grows back as it leaves.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/Component.h"
#include "game/level/data/ObjectConfigs.h"

class GridIndexMap;
class SpriteRenderer;

class MovingFrameView : public Component {
public:
    using PositionOf = std::function<Vec3(int elementIndex)>;

    Ref<SpriteRenderer> _spriteRendererH; // the rail above and below a frame that travels up and down
    Ref<SpriteRenderer> _spriteRendererV; // left and right of one that travels sideways

    // `frameIndex` is -1 for a picture that only shows where a frame lies, which never thins.
    void Init(const MovingFrameConfig& config, int mapRow, int mapCol, int frameIndex, float cellWidth,
              float cellHeight, PositionOf getPosition);
    void Configure(const MovingFrameConfig& config);
    // Before a shift: which cells touch a rail that is partly thinned, as they will be numbered after it.
    void CaptureContacts(int origin, const GridIndexMap& shift);
    // Places the rails for the frame at `origin`. During a slide they blend from the captured start by `progress`.
    void Refresh(int origin, bool updateContact, float progress);

    bool IsHorizontal() const { return horizontal; }
    Ref<SpriteRenderer> Edge(int side) const { return _edges.at(side); }

private:
    struct Geometry {
        Vec2 size;
        Vec3 offset;
    };

    Geometry GetEdgeGeometry(const SpriteRenderer& edge, CellRect rect, int side) const;
    float GetEdgeScale(const SpriteRenderer& edge, CellRect rect, int side, bool restore,
                       const std::vector<int>* neighbors) const;
    int GetNeighborIndex(CellRect rect, int side, int offset) const;
    bool HasOuterEdge(int index, DirectionType direction) const;
    float AlongFactor() const;
    float AcrossFactor() const;
    float CellAlong() const { return horizontal ? _cellWidth : _cellHeight; }
    float CellAcross() const { return horizontal ? _cellHeight : _cellWidth; }
    Vec3 Normal(int side) const;

    std::vector<Ref<SpriteRenderer>> _edgesH, _edgesV;
    std::vector<Ref<SpriteRenderer>> _edges;
    std::array<Vec3, 2> _endOffsets{};
    std::array<Vec2, 2> _startSizes{};
    std::array<Vec3, 2> _startEnds{};
    std::array<std::vector<int>, 2> _startNeighbors;
    std::array<int, 2> _contactFrames{-1, -1};
    MovingFrameConfig _config;
    PositionOf _getPosition;
    int _mapCol = 0;
    int _mapRow = 0;
    int _frameIndex = -1;
    float _cellWidth = 0;
    float _cellHeight = 0;
    float _edgeHeight = 0; // the horizontal rail's thickness
    float _edgeWidth = 0;  // the vertical rail's
    bool horizontal = false;

    COMPONENT(MovingFrameView, Component);
};
