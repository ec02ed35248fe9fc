// What every large element's editor hooks share: a record placed with its anchor on a cell, taken away through any
// cell of its footprint, and the pictures of all records of the kind drawn again on the editor's board. Each kind
// gives its own values; only the editor's hooks include this.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/large/LargeSprite.h"

namespace LargeEditU {

using Drawn = std::vector<Ref<LargeSprite>> LEMgr::*;

template <class Config>
struct Kind {
    ConfigDic<Config> LevelConfig::* records;
    Drawn drawn;
    Vec3 offset{0.5f, -0.5f, 0}; // of the picture from the anchor's middle, in cells
    // What a picture does with its record once it has come; by default it takes it with Init.
    void (*arrive)(LargeSprite&, const Config&) = nullptr;
};

// Destroys the kind's pictures.
void Clear(Drawn drawn);
// A picture of the kind on the anchor's cell; `arrive` gets it once it has come.
void DrawOne(LargeElementType code, int anchor, Drawn drawn, Vec3 offset, std::function<void(LargeSprite&)> arrive);

template <class Config>
void UpdateSprite_Edit(const Kind<Config>& kind) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    Clear(kind.drawn);
    for (const auto& [anchor, record] : EditedLevel().*kind.records) {
        if (!record) continue;
        const auto arrive = kind.arrive;
        DrawOne(record->Type(), record->areaIndexList.at(0), kind.drawn, kind.offset,
                [record, arrive](LargeSprite& picture) {
                    if (arrive) return arrive(picture, *record);
                    picture.Init(*record);
                });
    }
}

// Refused when the anchor holds a record of the kind already, or the footprint leaves the board.
template <class Config>
bool Add(const Kind<Config>& kind, std::shared_ptr<Config> record) {
    auto& records = EditedLevel().*kind.records;
    const int anchor = record->areaIndexList.at(0);
    if (records.contains(anchor) || std::ranges::find(record->areaIndexList, -1) != record->areaIndexList.end())
        return false;
    records[anchor] = record;
    UpdateSprite_Edit(kind);
    EditorU::SetAreaLargeType(record->areaIndexList, record->Type());
    return true;
}

// The first record whose footprint holds the cell goes, and its cells get random pieces.
template <class Config>
void Remove(const Kind<Config>& kind, int elementIndex) {
    auto& records = EditedLevel().*kind.records;
    for (const auto& [anchor, record] : records) {
        if (!record || !record->Contain(elementIndex)) continue;
        const std::shared_ptr<Config> gone = record;
        records.erase(anchor);
        UpdateSprite_Edit(kind);
        EditorU::SetAreaRandomType(gone->areaIndexList);
        return;
    }
}

} // namespace LargeEditU
