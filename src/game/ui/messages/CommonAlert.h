// The message box. Open it through UIMgr::ShowCommonAlert.
#pragma once

#include "game/ui/windows/BaseAlert.h"

struct CommonAlertData;

class CommonAlert : public BaseAlert {
public:
    void SetData(const CommonAlertData& data);

    COMPONENT(CommonAlert, BaseAlert);
};
