// How each layer's record of a cell is laid out in the unfinished-level file. The codes that keep more than their
// type decide the bytes that follow, so the writer and both readers share these tables.
#pragma once

#include "engine/storage/BytesU.h"
#include "game/level/cache/CacheRecords.h"

#include <initializer_list>
#include <memory>

class ElementSprite;

namespace LevelCacheFormat {

enum class Layer { Ground, Flex, Barrier, Special, Surround, Cover, Sky };

// What follows a code in the file: nothing (Plain), its hit points (Hp), or what a kind of its own keeps, whose
// record is in CacheRecords.h and whose bytes are in LevelCacheFormat.cpp.
enum class Shape {
    Rejected,
    Plain,
    Hp,
    Special,
    RingBox,
    Clockwork,
    TV,
    Bear,
    BreadMachine,
    PaintCan,
    Dog,
    Chicken,
    SnowCannon,
    Jigsaw,
};

// Each kind says, from its own folder, what the file keeps of its codes (a run of them from first to last); a code of
// no row is written alone, with an error logged, and read back as an empty layer. `since` is the first version of the
// file that keeps it: older files wrote no byte for it. A code in two rows is a fault.
//
//     LEVEL_CACHE_SHAPE(Layer::Cover, Shape::Plain, CoverType::ChainLock1);
//     LEVEL_CACHE_SHAPE(Layer::Cover, Shape::Hp, CoverType::ChainLock2);
//     LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::WoodBox2, BarrierElementType::WoodBox5);
struct ShapeRow {
    Layer layer = Layer::Ground;
    Shape shape = Shape::Rejected;
    int first = 0;
    int last = 0;
    int since = 0;
};
bool AddShape(const ShapeRow& row);
template <class Code>
bool AddShapes(Layer layer, Shape shape, std::initializer_list<Code> codes, int since = 0) {
    for (const Code code : codes) AddShape({layer, shape, int(code), int(code), since});
    return true;
}
// The shape that a file of that version gives the code; Rejected for one it does not keep.
Shape ShapeOf(Layer layer, int code, int version = 2);

// An empty record of the shape that the file gives that code, or null for a code that it does not keep.
std::shared_ptr<CacheData::ElementRecord> MakeRecord(Layer layer, int code);

// For a kind's SaveCacheState: the record of its own shape, or null when the file gives its code a shape that keeps
// none of what the kind saves (a plain or hit-point one), which is a fault: the element would be resumed without its
// state.
void ReportUnkeptState(const CacheData::ElementRecord& record);
template <class Record>
Record* KeptState(CacheData::ElementRecord& record) {
    Record* kept = dynamic_cast<Record*>(&record);
    if (!kept) ReportUnkeptState(record);
    return kept;
}

// The record of what stands on a layer of a cell: its code, index and hit points, and what the kind itself keeps.
std::shared_ptr<CacheData::ElementRecord> RecordOf(Layer layer, int code, const ElementSprite& element);

// The code, then what the file keeps of it. A code that it does not keep is written alone, and logged.
void Write(Layer layer, int code, const CacheData::ElementRecord* record, BytesU::Buffer& bytes);
// Null for a code that the file does not keep (logged): that layer stays empty. `version` is the file's.
std::shared_ptr<CacheData::ElementRecord> Read(Layer layer, BytesU::View bytes, int& pos, int elementIndex,
                                               int version);

} // namespace LevelCacheFormat

#define LEVEL_CACHE_SHAPE_JOIN2(a, b) a##b
#define LEVEL_CACHE_SHAPE_JOIN(a, b) LEVEL_CACHE_SHAPE_JOIN2(a, b)
#define LEVEL_CACHE_SHAPE(layer, shape, ...)                                                                           \
    [[maybe_unused]] static const bool LEVEL_CACHE_SHAPE_JOIN(levelCacheShapeIsListed, __COUNTER__) =                  \
        LevelCacheFormat::AddShapes(LevelCacheFormat::layer, LevelCacheFormat::shape, {__VA_ARGS__})
#define LEVEL_CACHE_SHAPE_RUN(layer, shape, first, last)                                                               \
    [[maybe_unused]] static const bool LEVEL_CACHE_SHAPE_JOIN(levelCacheShapeIsListed, __COUNTER__) =                  \
        LevelCacheFormat::AddShape({LevelCacheFormat::layer, LevelCacheFormat::shape, int(first), int(last)})
