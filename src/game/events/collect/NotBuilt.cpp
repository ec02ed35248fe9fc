#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/events/collect/CollectItemPanel.h"

FIELDS(CollectItemPanel);
void CollectItemPanel::Init() { NOT_BUILT(); }
void CollectItemPanel::Init_OneOnOne() { NOT_BUILT(); }
void CollectItemPanel::ShowCollectItemAni(int, int) { NOT_BUILT(); }
void CollectItemPanel::ShowOneOnOneCollectAni_Step(int, int) { NOT_BUILT(); }
void CollectItemPanel::ShowOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void CollectItemPanel::AddOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void CollectItemPanel::HideOneOnOneCollectAni(Ref<ElementSprite>) { NOT_BUILT(); }
void CollectItemPanel::Hide() { NOT_BUILT(); }

FIELDS(CollectActivityBar);
void CollectActivityBar::StopCollectPresentation() { NOT_BUILT(); }
void CollectActivityBar::SetData(Callback<std::string_view, bool>) { NOT_BUILT(); }
void CollectActivityBar::ShowAddNums(Ref<Node>) { NOT_BUILT(); }
void CollectActivityBar::SetEndAni() { NOT_BUILT(); }

// Their rules are built; the bar and the level panel are not, so they stay shut.
ACTIVITY_NOT_BUILT(ActivityType::CollectPlane, ActivityType::CollectRed);
