// The store's products and their rewards, as the product table gives them.
#pragma once

class IapConfig {
public:
    void ReloadConfig();
    // Parses the rewards, which needs the player's data.
    void InitRewards();
};
