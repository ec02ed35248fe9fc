#include "engine/core/Fault.h"
#include "game/shop/SuperColorBtn.h"
#include "game/shop/WeekGiftMgr.h"

void WeekGiftMgr::TryUnlockNextDay() { NOT_BUILT(); }
FIELDS(SuperColorBtn, OPTIONAL(superColorObj));
void SuperColorBtn::Init() { NOT_BUILT(); }
void SuperColorBtn::SetProgress(int, int, float, bool, Callback<> callback, bool) {
    NOT_BUILT();
    if (callback) callback();
}
void SuperColorBtn::OnClickBtn(Ref<Node>) { NOT_BUILT(); }
