// Sells one pack of a booster for coins. From the pre-level window it closes that window first, and brings it back
// afterwards with the booster chosen; from the level's booster button it calls back so that the booster is used.
#pragma once

#include "game/core/kinds/ElementTypes.h"
#include "game/ui/windows/BaseAlert.h"

class Image;
class LevelConfig;
class ResQueue;
class TextLabelEx;
struct ItemVo;

class ItemBuyAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/ItemBuy/ItemBuyAlert";

    static void PreLoad(ResQueue& queue, int itemId, int itemCount, LevelDifficultyType levelDifficultyType);
    void Init(int itemId, bool isRestart, bool isLevelPass, bool createFromGameStart,
              std::shared_ptr<LevelConfig> levelConfig, Callback<> callback);
    void BuyItem();
    void OnCloseBtn() override;
    // Opens the pre-level window again; a bought booster comes back chosen.
    static void BackGameStartView(std::shared_ptr<LevelConfig> level, bool isReStart, bool isLevelPass, int buyItemId,
                                  bool isNeedBlack);

private:
    void OnStart() override;
    void DressFor(const std::shared_ptr<LevelConfig>& level);

    Ref<Image> ItemImg;
    Ref<TextLabelEx> itemCountText;
    Ref<TextLabelEx> itemDescText;
    Ref<TextLabelEx> priceText;
    Ref<Node> coinBar;
    Ref<TextLabelEx> coinText;

    int itemId = 0;
    const ItemVo* itemVo = nullptr;
    std::shared_ptr<LevelConfig> levelConfig;
    bool isReStart = false;
    bool isLevelPass = false;
    bool createFromGameStart = false;
    bool bought = false;
    Callback<> closeCallback;

    COMPONENT(ItemBuyAlert, BaseAlert);
};
