// What both mission events' views share: a mission's icon in the look of the event that feeds it, its texts, the
// drag that closes an open mission tip, and the cells' entry.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

class ContentBaseTip;
class Image;
class Node;
class ResQueue;
class ScrollView;
class TextLabelEx;
class Text_Time;
struct MissionVo;
struct OneMissionData;

namespace MissionU {

inline constexpr std::string_view kIconAtlas = "Mission_Icon_remote";

// The icon's name for the theme of the event that feeds the mission; the merge boards of generations 3 and 6 keep
// one look.
std::string GetActivityThemeMissionIcon(int activityId, ActivityTheme theme, const std::string& iconName);
// The same for a mission's row, with its event's current theme.
std::string IconOf(const MissionVo& row);
// The path that preloads it.
std::string IconPath(const MissionVo& row);

// Which of a mission's texts a count takes, and that text formatted.
enum class TextKind { Desc, Tips };
// `singularLanguages`: the languages whose single count has a text of its own in that view.
std::string MissionText(const MissionVo& row, TextKind kind, int count, bool hasSingular);
// The cells' languages with a singular text: English, Russian, German, Spanish, Portuguese, Italian, French, Polish.
bool HaveSingularAndPlural();
// The tip view's: the same without Russian and German.
bool TipsHaveSingular();

// Cell 0 grows in place; the others pop in a twelfth of a second apart (both mission windows).
void PlayCellsEntry(Ref<Node> owner, const std::vector<Ref<Node>>& cells);

// The need-move distance of a cell: how far its bottom lies below the viewport's.
float NeedMoveY(Ref<Node> viewport, Ref<Node> cell);

// How wide a text would stand in the label, measured without showing it.
float PreferredWidth(const Ref<TextLabelEx>& label, const std::string& text);
// The missions narrowest text first, ties by id; `width` measures a mission's first stage.
void SortByTextWidth(std::vector<OneMissionData>& missions, float (*width)(void* cell, int missionId), void* cell);
// Loads a window's pictures and templates, counted on the queue when there is one; the window releases them.
void PreLoadPaths(const std::vector<std::string>& paths, ResQueue* queue);
void UnloadPaths(std::vector<std::string>& paths);
// The countdown to the run's end, or the end's label once it has passed.
void ShowTimeLeft(ActivityType type, const Ref<Node>& timeGo, const Ref<Text_Time>& timer, const Ref<Node>& finished);
// A window's column: the notch above, a banner's room below when one can show.
void PadLayout(const Ref<Node>& layout, float bottomWithBanner, float bottom);
// A cell's look by its state: background, the text's place and colour.
void ApplyCellLook(int state, const Ref<Image>& bg, const std::vector<std::string>& bgSprites,
                   const Ref<TextLabelEx>& desc, const std::vector<Ref<Node>>& descPlaces, Color color);
// A tip opens at the node, or closes when it is open.
void ToggleTip(const Ref<ContentBaseTip>& tip, const Ref<Node>& at);

}

// On a mission window's list: a drag closes the open mission tip.
class MissionStartDrag final : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    COMPONENT(MissionStartDrag, Component);
};
