// Install attribution.
#pragma once

namespace AppsFlyerMgr {

void Init();

}
