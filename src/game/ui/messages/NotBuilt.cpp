/*
 * Repeats TipView::ShowTip and WaitingAlert::HideLoading with NOT_BUILT bodies, so it cannot be
 * linked together with TipView.cpp or WaitingAlert.cpp.
 */
#include "engine/core/Fault.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/messages/WaitingAlert.h"

FIELDS(CommonAlert);
FIELDS(TipView);
FIELDS(WaitingAlert);
void CommonAlert::SetData(const CommonAlertData&) { NOT_BUILT(); }
void TipView::ShowTip(std::string_view, float, float, float, float, Ease, float) { NOT_BUILT(); }
void WaitingAlert::HideLoading() { NOT_BUILT(); }
