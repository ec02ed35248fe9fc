/*
 * Fills a window that sells one booster pack for coins and decides which window follows it. Init
 * takes the item and, when there is one, the level whose difficulty dresses the window; a level
 * that is missing may be fetched and arrive later. BuyItem either pays, grants and closes, or
 * hands over to the coin shop when the coins fall short. When the pre-level window opened this
 * one, buying, closing and the coin shop lead back through the static BackGameStartView, which
 * rebuilds that window from the level and flags kept here.
 */
#include "game/level/flow/start/ItemBuyAlert.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ItemBuyAlert, REQUIRED(ItemImg), REQUIRED(itemCountText), REQUIRED(itemDescText), REQUIRED(priceText),
       OPTIONAL(coinBar), OPTIONAL(coinText), HANDLER(BuyItem));

namespace {

constexpr int kCoinItem = ItemId::GoldCoin;
constexpr const char* kTitleFolder = "Assets/Res/Prefabs/UI/Common/";

// The names of the boosters in the coin-spending events.
std::string_view SpendName(int itemId) {
    // An item outside this list gives an empty name, and BuyItem then sends no spending event for
    // it.
    switch (itemId) {
    case ItemId::Item_Hammer: return "Hammer";
    case ItemId::Item_Row: return "Arrow";
    case ItemId::Item_Col: return "Cannon";
    case ItemId::Item_Exchange: return "Hand";
    case ItemId::Item_StartTwoSpecial: return "Rocket";
    case ItemId::Item_StartBomb: return "Bomb";
    case ItemId::Item_StartColor: return "Color";
    default: return {};
    }
}

}

// Queues what Init and DressFor will show. The plain "AlertBg" needs nothing more than the item
// sprite, so the background and title strip are loaded just for difficulties that have their own.
void ItemBuyAlert::PreLoad(ResQueue& queue, int itemId, int itemCount, LevelDifficultyType d) {
    ResU::LoadItemSprite(itemId, itemCount, false, queue.Counted());
    if (DifficultyUIU::GetBGName(d) == "AlertBg") return;
    ResU::LoadSpriteFromNotAtlas("AlertBg", DifficultyUIU::GetBGName(d), queue.Counted());
    queue.Load<Template>(std::string(kTitleFolder) + DifficultyUIU::GetTitleName_1Line(d));
}

void ItemBuyAlert::OnStart() {
    BaseAlert::OnStart();
    // The coin bar is optional in the template; where it exists it moves down by the notch height.
    if (coinBar) coinBar->SetLocalY(coinBar->LocalPosition().y - float(ScreenU::GetNotchHeight()));
}

void ItemBuyAlert::Init(int id, bool isRestart, bool levelPass, bool fromGameStart, std::shared_ptr<LevelConfig> level,
                        Callback<> callback) {
    itemId = id;
    isReStart = isRestart;
    isLevelPass = levelPass;
    createFromGameStart = fromGameStart;
    levelConfig = std::move(level);
    closeCallback = std::move(callback);
    itemVo = ItemCFG::getVo(itemId);
    if (levelConfig) {
        // The level is in hand, so the window is dressed before the texts below are set.
        DressFor(levelConfig);
    } else if (GameMgr::maxLevelId() >= PlayerData::MaxUnlockLevelId()) {
        // The answer may come after Init has returned. It is dropped if a level is already set or
        // none was found, so the first level stays, and storing it also lets BackGameStartView
        // reopen the pre-level window.
        ConfigMgr::Instance()->GetMaxUnlockLevelConfig({this, [this](std::shared_ptr<LevelConfig> arrived) {
                                                            if (levelConfig || !arrived) return;
                                                            levelConfig = arrived;
                                                            DressFor(levelConfig);
                                                        }});
    }
    if (!itemVo) return;
    // Until a level dresses it, the template's strip names the booster.
    UpdateAlertTitle_Text(LanguageMgr::GetText(itemVo->Name));
    itemDescText->SetTextId(itemVo->Description);
    itemCountText->SetTextStr(NumberU::FormatCounts("x{0}", itemVo->GetNum));
    // Icon and count stay hidden until the sprite is set, then appear together, so the template's
    // own picture is not seen meanwhile.
    ItemImg->node->SetActive(false);
    itemCountText->node->SetActive(false);
    AddNeedUnloadPath(
        ResU::SetItemSprite(ItemImg, itemId, itemVo->GetNum, false, true, {this, [this] {
                                                                               ItemImg->node->SetActive(true);
                                                                               itemCountText->node->SetActive(true);
                                                                           }}));
    // An item priced in anything but coins keeps the template's price text, and BuyItem refuses to
    // sell it.
    if (itemVo->CostId == kCoinItem) priceText->SetTextStr(NumberU::GetHumenReadStr(itemVo->CostNum));
}

// Chooses background and title by difficulty. A passed level, or no level, counts as Normal, and
// the background is then set just while GameMgr::IsInLevelPass holds. Coin and Rescue levels leave
// the background alone but still go through the title choice below.
void ItemBuyAlert::DressFor(const std::shared_ptr<LevelConfig>& level) {
    LevelDifficultyType d = level ? level->levelDifficultyType : LevelDifficultyType::Normal;
    if (isLevelPass || !level || d == LevelDifficultyType::Normal) {
        d = LevelDifficultyType::Normal;
        if (GameMgr::IsInLevelPass) UpdateAlertBg(DifficultyUIU::GetBGName(d));
    } else if (d != LevelDifficultyType::Coin && d != LevelDifficultyType::Rescue) {
        UpdateAlertBg(DifficultyUIU::GetBGName(d));
    }
    if (!itemVo) return;
    const std::string name = LanguageMgr::GetText(itemVo->Name);
    // A normal level keeps the template's own title strip.
    if (DifficultyUIU::GetTitleName_1Line(d) == "Title") return UpdateAlertTitle_Text(name);
    UpdateAlertTitle(DifficultyUIU::GetTitleName_1Line(d), name);
}

void ItemBuyAlert::BuyItem() {
    // The bought flag stops a second tap from paying twice while the window is closing.
    if (IsClosed() || bought || !itemVo || itemVo->CostId != kCoinItem) return;
    // Having exactly the price is enough: with 900 coins and a cost of 900 the purchase goes
    // through and leaves 0.
    if (PlayerData::GoldCoin() < itemVo->CostNum) {
        // Until the coin shop is in the game, the player hears that it is coming.
        if (!ResU::Exists(Format("Assets/Res/{0}", CoinStoreAlert::kKey)))
            return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("1002901"));
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CoinStoreAlert::PreLoad(*queue);
        // Copied by value, because this window closes below while the shop's callbacks run later
        // and must not reach into it.
        const bool fromStart = createFromGameStart;
        const auto back = [level = levelConfig, restart = isReStart, pass = isLevelPass] {
            BackGameStartView(level, restart, pass, 0, true);
        };
        UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey,
                                                     Unowned([fromStart, back](Ref<CoinStoreAlert> shop) {
                                                         shop->SetCoinLink(true);
                                                         // Closing the shop leads back to the pre-level
                                                         // window, not to this one. The 0 says that no
                                                         // booster was bought, and true makes the reopened
                                                         // window bring its own mask.
                                                         if (fromStart) shop->closeAction = Unowned(back);
                                                     }),
                                                     {.openAnimation = 0,
                                                      .showBlackBgType = kAdoptedMask,
                                                      .queue = queue,
                                                      // Without the shop the player goes back to where they were.
                                                      .loadFailed = Unowned([fromStart, back](const std::string&) {
                                                          if (fromStart) back();
                                                      })});
        // Runs on the shortfall path whichever window opened this one; the mask is kept for the
        // shop, which adopts it.
        ObserverMgr::notifyObserver("GameStart_Close");
        OnCloseBtn_KeepBlackBg();
        return;
    }
    // Set before the coins move, so that a repeated call ends at the guard above.
    bought = true;
    // Paid and granted in one frame, and so saved together.
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - itemVo->CostNum);
    RewardU::PickReward(itemId, itemVo->GetNum, 0);
    if (createFromGameStart) {
        // The dimming stays up because the reopened window is asked to adopt it.
        OnCloseBtn_KeepBlackBg();
        BackGameStartView(levelConfig, isReStart, isLevelPass, itemId, false);
    } else {
        BaseAlert::OnCloseBtn();
    }
    // Called after the coins are taken and the pack is granted, so the caller can count on the
    // booster being there. A window closed without buying doesn't call it.
    if (closeCallback) closeCallback();
    if (const std::string_view name = SpendName(itemId); !name.empty()) EventMgr::RuvEvent("Coin_Spend1", "K1", name);
}

void ItemBuyAlert::OnCloseBtn() {
    if (IsClosed()) return;
    OnUnloadLoadRes();
    if (!createFromGameStart) return BaseAlert::OnCloseBtn();
    OnCloseBtn_KeepBlackBg();
    BackGameStartView(levelConfig, isReStart, isLevelPass, 0, false);
}

// Static, so that callbacks can use it after the buying window is gone. Without a level there is
// nothing to reopen and the call does nothing.
void ItemBuyAlert::BackGameStartView(std::shared_ptr<LevelConfig> level, bool isReStart, bool isLevelPass,
                                     int buyItemId, bool isNeedBlack) {
    if (!level) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    GameStartAlert::PreLoad(*queue, level, isReStart, isLevelPass);
    const auto opened = [=](Ref<GameStartAlert> window) {
        // Recorded before Init, so the window can find the booster as it sets itself up. Since
        // this waits for the window to open, a failed load leaves the list untouched.
        if (buyItemId > 0) GameMgr::sucessBuyStartItemIdList.push_back(buyItemId);
        window->Init(level, isReStart, false, true, false, isLevelPass);
    };
    // Its dimming goes with it. The retry stood over a level given up: without it, the way on is home, as closing it
    // goes.
    const auto failed = [isReStart](const std::string&) {
        if (isReStart) SceneMgr::Instance()->LoadScene(SceneName::kMain);
    };
    UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey, Unowned(opened),
                                                 {.openAnimation = 1,
                                                  .showBlackBgType = isNeedBlack ? kOwnMask : kAdoptedMask,
                                                  .queue = queue,
                                                  .loadFailed = Unowned(failed)});
}
