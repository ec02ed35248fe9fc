// The developers' console and panels.
#pragma once

#include "engine/scene/Node.h"

namespace GMMgr {

// Starts loading the console. Below 0: why it was refused.
int OpenGMObject(bool force);
void OpenGMBtnByUI(std::string_view uiName, Ref<Node> parent);

}
