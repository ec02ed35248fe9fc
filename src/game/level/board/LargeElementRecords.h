// How the cache of an unfinished level stores the large elements of one kind: a count, then the anchor cell and the
// shown hit points of each that still stands. Every number is a byte.
#pragma once

#include "engine/storage/BytesU.h"
#include "game/core/DebugEx.h"
#include "game/level/logic/ILevelLogic.h"

namespace LargeElementRecords {

template <class Kind>
void SaveLargeDic(const OrderedMap<int, Ref<Kind>>& elements, BytesU::Buffer& bytes) {
    const auto stands = [](const auto& entry) { return entry.second && entry.second->showHp() > 0; };
    BytesU::WriteByte(int(std::ranges::count_if(elements, stands)), bytes);
    for (const auto& entry : elements) {
        if (!stands(entry)) continue;
        BytesU::WriteByte(entry.first, bytes);
        BytesU::WriteByte(entry.second->showHp(), bytes);
    }
}

// For a kind that is found on its anchor cells.
template <class Kind>
void SaveLargeArr(const std::vector<int>& anchors, BytesU::Buffer& bytes) {
    OrderedMap<int, Ref<Kind>> elements;
    for (const int anchor : anchors) {
        const Ref<Kind> element = ILevelLogic::Instance()->GetElementSprite(anchor).As<Kind>();
        if (element && element->showHp() > 0 && element->elementIndex != anchor)
            DebugEx::LogErrorFormat(
                "元素elementIndex参数与所在格子不对应错误： element:{2} element.elementIndex:{0} elementIndex:{1}",
                element->elementIndex, anchor, element->Describe());
        elements[anchor] = element;
    }
    SaveLargeDic(elements, bytes);
}

}
