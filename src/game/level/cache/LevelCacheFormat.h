// How each layer's record of a cell is laid out in the unfinished-level file. The codes that keep more than their
// type decide the bytes that follow, so the writer and both readers share these tables.
#pragma once

#include "engine/storage/BytesU.h"
#include "game/level/cache/CacheRecords.h"

#include <memory>

class ElementSprite;

namespace LevelCacheFormat {

enum class Layer { Ground, Flex, Barrier, Special, Surround, Cover, Sky };

// An empty record of the shape that the file gives that code, or null for a code that it does not keep.
std::shared_ptr<CacheData::ElementRecord> MakeRecord(Layer layer, int code);

// The record of what stands on a layer of a cell: its code, index and hit points, and what the kind itself keeps.
std::shared_ptr<CacheData::ElementRecord> RecordOf(Layer layer, int code, const ElementSprite& element);

// The code, then what the file keeps of it. A code that it does not keep is written alone, and logged.
void Write(Layer layer, int code, const CacheData::ElementRecord* record, BytesU::Buffer& bytes);
// Null for a code that the file does not keep (logged): that layer stays empty. `version` is the file's.
std::shared_ptr<CacheData::ElementRecord> Read(Layer layer, BytesU::View bytes, int& pos, int elementIndex,
                                               int version);

} // namespace LevelCacheFormat
