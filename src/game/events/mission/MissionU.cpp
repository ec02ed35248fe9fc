#include "game/events/mission/MissionU.h"

#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <cmath>

FIELDS(MissionStartDrag);

namespace {

ActivityTheme ThemeOf(int activityId) {
    return activityId > 0 ? PlayerData::GetActivityData().GetActivityTheme(ActivityType{activityId})
                          : ActivityTheme::None;
}

Ref<CanvasGroup> CellGroup(const Ref<Node>& cell) {
    Ref<CanvasGroup> group = cell->GetComponent<CanvasGroup>();
    return group ? group : cell->AddComponent<CanvasGroup>();
}

}

std::string MissionU::GetActivityThemeMissionIcon(int activityId, ActivityTheme theme, const std::string& iconName) {
    if (theme == ActivityTheme::None || activityId == int(ActivityType::Merge3) ||
        activityId == int(ActivityType::Merge6))
        return iconName;
    return Format("{0}_{1}", iconName, EnumName(theme));
}

std::string MissionU::IconOf(const MissionVo& row) {
    return GetActivityThemeMissionIcon(row.ActivityId, ThemeOf(row.ActivityId), row.MissionIcon);
}

std::string MissionU::IconPath(const MissionVo& row) {
    return "Assets/ResourcesAssets/Textures/Atlas/Mission_Icon_remote/" + IconOf(row);
}

bool MissionU::HaveSingularAndPlural() {
    using enum Language;
    return IsAnyOf(LanguageMgr::GetLanguage(), EN, RU, DE, ES, PT, IT, FR, PL);
}

bool MissionU::TipsHaveSingular() {
    using enum Language;
    return IsAnyOf(LanguageMgr::GetLanguage(), EN, ES, PT, IT, FR, PL);
}

std::string MissionU::MissionText(const MissionVo& row, TextKind kind, int count, bool hasSingular) {
    const bool desc = kind == TextKind::Desc;
    const std::string& special = desc ? row.MissionDescSpecial : row.MissionTipsSpecial;
    const std::string& single = desc ? row.MissionDesc1 : row.MissionTips1;
    const std::string& plain = desc ? row.MissionDesc : row.MissionTips;
    std::string id = plain;
    bool format = true;
    if (LanguageMgr::GetLanguage() == Language::RU && count >= 2 && count <= 4) {
        id = special.empty() ? plain : special;
    } else if (count == 1 && hasSingular && !single.empty()) {
        id = single;
        format = false;
    }
    const ActivityType event{row.ActivityId};
    if (MergeU::IsMergeActivity(event)) {
        const ActivityTheme theme = ThemeOf(row.ActivityId);
        const std::string item = MergeU::GetMergeItemName(event, theme, false);
        if (desc) return LanguageMgr::GetFormatText(id, {std::to_string(count), item});
        return LanguageMgr::GetFormatText(
            id, {MergeU::GetMergeThemeName(event, theme, false), std::to_string(count), item});
    }
    return format ? LanguageMgr::GetFormatText(id, count) : LanguageMgr::GetText(id);
}

void MissionU::PlayCellsEntry(Ref<Node> owner, const std::vector<Ref<Node>>& cells) {
    if (cells.empty()) return;
    for (const Ref<Node>& cell : cells)
        if (cell) cell->SetActive(true);
    Tween::CompleteAll(owner);
    const Tween sequence = Tween::Sequence().SetId(owner).SetTarget(owner);
    if (const Ref<Node> first = cells[0]) {
        first->SetLocalScale(0.92f);
        CellGroup(first)->SetAlpha(0.6f);
        sequence.Append(Tween::Scale(first, 1.02f, 0.05f));
        sequence.Join(Tween::Fade(CellGroup(first), 1, 7.0f / 60));
        sequence.Append(Tween::Scale(first, 1, 4.0f / 60));
    }
    for (size_t i = 1; i < cells.size(); ++i) {
        const Ref<Node> cell = cells[i];
        if (!cell) continue;
        cell->SetActive(false);
        cell->SetLocalScale(0.23f);
        CellGroup(cell)->SetAlpha(0.15f);
        const float at = float(i - 1) * 5.0f / 60;
        sequence.InsertCallback(at, {cell, [cell] { cell->SetActive(true); }});
        sequence.Insert(at, Tween::Scale(cell, 1.02f, 8.0f / 60));
        sequence.Insert(at, Tween::Fade(CellGroup(cell), 1, 11.0f / 60));
        sequence.Insert(at + 11.0f / 60, Tween::Scale(cell, 1, 0.05f));
    }
}

float MissionU::NeedMoveY(Ref<Node> viewport, Ref<Node> cell) {
    if (!viewport || !cell) return 0;
    const float height = viewport->Size().y, cellHeight = cell->Size().y;
    const float y = viewport->InverseTransformPoint(cell->Position()).y;
    const float d = std::abs(y - cellHeight / 2);
    return d > height ? d - height : 0;
}

void MissionStartDrag::OnBeginDrag(const PointerEvent&) { ObserverMgr::notifyObserver("HideMissionItemTips"); }
