// The game's screens for the embedded services.
#pragma once

#include "services/Services.h"

Presenters MakeServicePresenters();
