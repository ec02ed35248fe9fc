/*
 * Picks the texts and icons of missions and does the layout, animation and asset work their
 * windows share. The helpers keep no state of their own: they read the player's event data, the
 * language and the row at each call, so a caller must call again when one of these changes. Icon
 * names pass through IconOf both for preloading and for showing, which keeps the two in agreement.
 * What PreLoadPaths loads, the caller gives back through UnloadPaths.
 */
#include "game/events/mission/MissionU.h"

#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "services/adverts/AdNetwork.h"

#include <algorithm>
#include <cmath>

FIELDS(MissionStartDrag);

namespace {

// A mission that no event feeds has an id of 0 or less and takes no theme, without a lookup.
ActivityTheme ThemeOf(int activityId) {
    return activityId > 0 ? PlayerData::GetActivityData().GetActivityTheme(ActivityType{activityId})
                          : ActivityTheme::None;
}

// The group is added just once, so a cell that plays its entry again reuses the one it has.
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

// Chooses a text id first, then formats it. In Russian, counts 2 to 4 take the special text, or
// the plain one if the row has none. A count of 1 takes the single text if the view's languages
// allow it and the row has one; everything else takes the plain text.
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
        // The single text is fetched as it stands, with no number put in.
        format = false;
    }
    const ActivityType event{row.ActivityId};
    // Merge events name the item as well, so the text is formatted even for a count of 1. The
    // argument order matters to the texts: count and item for Desc; theme name, count and item for
    // Tips.
    if (MergeU::IsMergeActivity(event)) {
        const ActivityTheme theme = ThemeOf(row.ActivityId);
        const std::string item = MergeU::GetMergeItemName(event, theme, false);
        if (desc) return LanguageMgr::GetFormatText(id, {NumberU::GetHumenReadStr(count), item});
        return LanguageMgr::GetFormatText(
            id, {MergeU::GetMergeThemeName(event, theme, false), NumberU::GetHumenReadStr(count), item});
    }
    return format ? LanguageMgr::GetCountText(id, count) : LanguageMgr::GetText(id);
}

void MissionU::PlayCellsEntry(Ref<Node> owner, const std::vector<Ref<Node>>& cells) {
    if (cells.empty()) return;
    for (const Ref<Node>& cell : cells)
        if (cell) cell->SetActive(true);
    // An entry still running is completed before new start values are written, or the two would
    // fight over scale and alpha. The owner set as the sequence's id is what lets this call find
    // it.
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
        // Hidden until its turn; the callback below shows it at the moment its tweens start.
        cell->SetActive(false);
        cell->SetLocalScale(0.23f);
        CellGroup(cell)->SetAlpha(0.15f);
        // Cell 1 starts at 0, cell 2 at 5/60 s, cell 3 at 10/60 s. Each settles 14 frames after
        // its start, so cell 3 is done at 24/60 s.
        const float at = float(i - 1) * 5.0f / 60;
        sequence.InsertCallback(at, {cell, [cell] { cell->SetActive(true); }});
        sequence.Insert(at, Tween::Scale(cell, 1.02f, 8.0f / 60));
        sequence.Insert(at, Tween::Fade(CellGroup(cell), 1, 11.0f / 60));
        sequence.Insert(at + 11.0f / 60, Tween::Scale(cell, 1, 0.05f));
    }
}

// Takes the cell's position as its centre and the viewport's origin as its top edge. With a
// viewport 600 high and a cell 100 high at y -700, the bottom lies at -750, so the result is 150;
// a cell that fits gives 0.
float MissionU::NeedMoveY(Ref<Node> viewport, Ref<Node> cell) {
    if (!viewport || !cell) return 0;
    const float height = viewport->Size().y, cellHeight = cell->Size().y;
    const float y = viewport->InverseTransformPoint(cell->Position()).y;
    const float d = std::abs(y - cellHeight / 2);
    return d > height ? d - height : 0;
}

// The label really takes the text for the measurement, then gets its old one back before the call
// returns.
float MissionU::PreferredWidth(const Ref<TextLabelEx>& label, const std::string& text) {
    const std::string before = label->TextComponent()->Text();
    label->SetTextStr(text);
    const float width = label->PreferredWidth();
    label->SetTextStr(before);
    return width;
}

// Widths are measured once per mission before the sort, since measuring inside the comparison
// would repeat the work. Widths 120, 90, 90 for ids 103, 105, 102 give the order 102, 105, 103.
// `cell` is only handed on to `width`.
void MissionU::SortByTextWidth(std::vector<OneMissionData>& missions, float (*width)(void* cell, int missionId),
                               void* cell) {
    std::vector<std::pair<float, OneMissionData>> measured;
    for (const OneMissionData& mission : missions) measured.emplace_back(width(cell, mission.MissionId), mission);
    std::ranges::stable_sort(measured, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.MissionId < b.second.MissionId;
    });
    for (size_t i = 0; i < missions.size(); ++i) missions[i] = measured[i].second;
}

void MissionU::PreLoadPaths(const std::vector<std::string>& paths, ResQueue* queue) {
    for (const std::string& path : paths) {
        if (!ResU::Exists(path)) continue;
        // The path alone decides the kind: one under /Textures/ or starting with Art/ is a sprite,
        // any other a template. A new picture folder must match one of these or it loads as the
        // wrong type.
        const bool sprite = path.find("/Textures/") != std::string::npos || path.starts_with("Art/");
        if (queue && sprite)
            queue->Load<Sprite>(path);
        else if (queue)
            queue->Load<Template>(path);
        else if (sprite)
            ResU::LoadAsset<Sprite>(path, {});
        else
            ResU::LoadAsset<Template>(path, {});
    }
}

void MissionU::UnloadPaths(std::vector<std::string>& paths) {
    for (const std::string& path : paths) ResU::UnloadAsset(path);
    // Emptied so that a second call releases nothing twice.
    paths.clear();
}

void MissionU::ShowTimeLeft(ActivityType type, const Ref<Node>& timeGo, const Ref<Text_Time>& timer,
                            const Ref<Node>& finished) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(type).EndTime;
    // The run still counts as open in the moment that equals its end time. This is judged once per
    // call; nothing here switches the nodes when the end comes later.
    const bool over = end < TimeU::Now();
    if (finished) finished->SetActive(over);
    if (timeGo) timeGo->SetActive(!over);
    if (!timer) return;
    timer->node->SetActive(!over);
    if (!over) timer->SetEndTime(end);
}

namespace {

// The room at the foot of the column: the banner's, measured where the column stands, or the plain one.
float FootOf(const Node& layout, float bottomWithBanner, float bottom) {
    if (!ADMgr::Instance() || !ADMgr::Instance()->isCanShowBanner()) return bottom;
    // The larger of the two heights goes in, so a small bottomWithBanner can't leave less than the
    // banner needs.
    return ScreenU::BannerRoom(std::max(bottomWithBanner, float(Advert::kBannerHeight)), layout);
}

}

void MissionU::PadLayout(const Ref<Node>& layout, float bottomWithBanner, float bottom) {
    const Ref<ColumnLayout> column = layout ? layout->GetComponent<ColumnLayout>() : nullptr;
    if (!column) return;
    // Sets only foot and top, keeps the sides, and returns the foot for the list's measurement
    // below.
    const auto pad = [column, layout, bottomWithBanner, bottom] {
        const float foot = FootOf(*layout, bottomWithBanner, bottom);
        column->SetPadding({column->Padding().left, foot, column->Padding().right, float(ScreenU::GetNotchHeight())});
        return foot;
    };
    pad();
    // Once the window stands on the screen: the room again, now that the fitter's scale is known, and the missions'
    // list, which comes last, ends where it begins, so that the banner covers none of the list and its last mission
    // can be scrolled into view.
    Delay(layout, 0, {layout, [layout, pad] {
                          const float foot = pad();
                          Ref<Node> list;
                          for (const Ref<Node>& child : layout->Children())
                              if (child->ActiveSelf()) list = child;
                          if (!list) return;
                          // The new padding must be laid out before the rectangles below are read,
                          // or they would show the old places.
                          Layout::Rebuild(*layout);
                          const float unit = list->WorldScale().y;
                          // A list scaled to nothing has no usable unit, and the division below
                          // would fail.
                          if (unit <= 0) return;
                          // The layout's bottom edge raised by the foot, in world units.
                          const float floor = layout->WorldRect().y + foot * layout->WorldScale().y;
                          // From the list's top down to that floor, turned back into the list's
                          // own units. With the top at 900, the layout's bottom at 0, a foot of
                          // 100 and both scales 0.5, the floor is 50 and the room 1700.
                          const float room = (list->WorldRect().Max().y - floor) / unit;
                          // The list is only ever shortened: with a room of 1700, one of 2000 is
                          // cut and one of 1500 stays.
                          if (room > 0 && room < list->Size().y) list->SetSizeDelta({list->SizeDelta().x, room});
                      }});
}

// States outside 0 to 2 take the nearest look, so 5 is shown as 2. A missing sprite or place
// leaves what the cell had, which matters when a cell is reused; the colour is always set, so
// `desc` must not be null.
void MissionU::ApplyCellLook(int state, const Ref<Image>& bg, const std::vector<std::string>& bgSprites,
                             const Ref<TextLabelEx>& desc, const std::vector<Ref<Node>>& descPlaces, Color color) {
    const size_t look = size_t(std::clamp(state, 0, 2));
    if (bg && look < bgSprites.size() && !bgSprites[look].empty()) bg->SetSprite(Sprite::Load(bgSprites[look]));
    if (look < descPlaces.size() && descPlaces[look])
        desc->node->SetAnchoredPosition(descPlaces[look]->AnchoredPosition());
    desc->TextComponent()->SetColor(color);
}

void MissionU::ToggleTip(const Ref<ContentBaseTip>& tip, const Ref<Node>& at) {
    if (!tip) return;
    if (tip->isOnShow)
        tip->Hide();
    else
        tip->Show(at);
}

// The list doesn't know which tip is open; it only sends the notice, and whoever listens for it
// does the hiding.
void MissionStartDrag::OnBeginDrag(const PointerEvent&) { ObserverMgr::notifyObserver("HideMissionItemTips"); }
