// The order event's life: a period opened with the first board, five energy and the clock at now, and its close.
#pragma once

namespace MergeOrder {

// The event has just opened: its red dot, its keys reset, a fresh record with five energy, one more period.
void StartPeriod();
// The home screen's check of the event, and the console's fresh period.
void CheckOrders();
void FreshOrders();

}
