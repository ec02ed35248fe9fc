// Sells the products of the store.
#pragma once

namespace IapMgr {

// Builds the product list from its table.
void InitCfg();

}
