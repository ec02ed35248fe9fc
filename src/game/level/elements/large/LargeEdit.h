// What every large element's editor hooks share: a record placed with its anchor on a cell, taken away through any
// cell of its footprint, and the pictures of all records of the kind drawn again on the editor's board. Each kind
// gives its own values; only the editor's hooks include this.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/core/QVAssetPath.h"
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
// A picture of the kind on the anchor's cell, drawn over the board's cells; `arrive` gets it once it has come.
void DrawOne(const std::string& path, int anchor, Drawn drawn, Vec3 offset, std::function<void(LargeSprite&)> arrive);

template <class Config>
void UpdateSprite_Edit(const Kind<Config>& kind) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    Clear(kind.drawn);
    for (const auto& [anchor, record] : EditedLevel().*kind.records) {
        if (!record) continue;
        const auto arrive = kind.arrive;
        DrawOne(QVAssetPath::GetPrefabFullPath(record->Type()), record->areaIndexList.at(0), kind.drawn, kind.offset,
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

// ---- Elements that lie on a straight run of cells, dragged from the start to the end ----

template <class Config>
struct LineKind {
    ConfigDic<Config> LevelConfig::* records;
    Drawn drawn;
    const char* straightNotice; // for a drag out of line
    const char* occupiedNotice; // for a start that holds one already
    bool drawnAtStart = false;  // else at the end cell
    // The template under the large elements' folder; by default the kind's own.
    std::string (*path)(const Config&) = nullptr;
    // What a picture does with its record once it has come; by default it takes it with Init.
    void (*arrive)(LargeSprite&, const Config&) = nullptr;
};

template <class Config>
void UpdateSprite_Edit(const LineKind<Config>& kind) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    Clear(kind.drawn);
    for (const auto& [start, record] : EditedLevel().*kind.records) {
        if (!record) continue;
        const std::string path = kind.path ? "Assets/Res/Prefabs/Element/Large/" + kind.path(*record)
                                           : QVAssetPath::GetPrefabFullPath(record->Type());
        const auto arrive = kind.arrive;
        DrawOne(path, kind.drawnAtStart ? record->StartElementIndex : record->EndElementIndex, kind.drawn, Vec3(0),
                [record, arrive](LargeSprite& picture) {
                    if (arrive) return arrive(picture, *record);
                    picture.Init(*record);
                });
    }
}

template <class Config>
bool Add_Edit(const LineKind<Config>& kind, int start, int end) {
    if (ElementU::GetRow(start) != ElementU::GetRow(end) && ElementU::GetCol(start) != ElementU::GetCol(end)) {
        EditorU::Notice(kind.straightNotice);
        return false;
    }
    if (start == end) {
        EditorU::Notice("至少2格");
        return false;
    }
    auto& records = EditedLevel().*kind.records;
    if (records.contains(start)) {
        EditorU::Notice(kind.occupiedNotice);
        return false;
    }
    const auto record = std::make_shared<Config>(start, end);
    records[start] = record;
    UpdateSprite_Edit(kind);
    EditorU::SetAreaLargeType(record->areaIndexList, record->Type());
    return true;
}

// The first whose footprint holds the cell goes, and its cells get random pieces.
template <class Config>
bool Remove_Edit(const LineKind<Config>& kind, int elementIndex) {
    auto& records = EditedLevel().*kind.records;
    for (const auto& [start, record] : records) {
        if (!record || !record->Contain(elementIndex)) continue;
        const std::shared_ptr<Config> gone = record;
        records.erase(start);
        UpdateSprite_Edit(kind);
        EditorU::SetAreaRandomType(gone->areaIndexList);
        return true;
    }
    return false;
}

} // namespace LargeEditU
