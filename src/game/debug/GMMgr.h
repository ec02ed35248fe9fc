// The developers' console and panels.
#pragma once

#include "engine/scene/Node.h"

namespace GMMgr {

void OpenGMBtnByUI(std::string_view uiName, Ref<Node> parent);

}
