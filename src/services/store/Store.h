// The store that sells the game's packs. The embedded one takes no money, and says so on its confirm sheet.
#pragma once

#include "services/core/Result.h"

struct StoreProduct {
    std::string id;
    double price = 0;
    std::string currency = "USD"; // ISO code
};

// A sale the store has taken: its own number for it, and what was bought.
struct StoreSale {
    std::string id;
    StoreProduct product;
};

class Store {
public:
    virtual ~Store() = default;

    // Loads the catalogue for the game's products, which are given with their prices in US dollars.
    virtual void Connect(std::vector<StoreProduct> products, Finished done) = 0;
    virtual bool IsReady() const = 0;
    // With its local price. Nothing until the catalogue is ready.
    virtual std::optional<StoreProduct> Find(std::string_view id) const = 0;
    // Completes with the sale only when the player confirms, and is cancelled when they back out or another purchase
    // is under way. It needs no catalogue. `title` is ready for display.
    //
    // A sale that completes is the game's to settle, exactly once: it finishes it once what was bought is granted and
    // saved, and only then does the store keep the payment; a sale the game cannot deliver it gives back, and the
    // store returns the payment and never delivers that sale again. A sale left neither, as when the game is killed
    // before its grant was saved, kept nothing of it: the store returns that payment too, after its own wait.
    virtual void Purchase(const StoreProduct& product, std::string title, Answered<StoreSale> done) = 0;
    virtual void Finish(const StoreSale& sale) = 0;
    virtual void GiveBack(const StoreSale& sale) = 0;
    // The sales that an earlier launch of the game took and never settled, as the store hands them over once its
    // catalogue is ready: a game killed between a sale's answer and its settling settles them at its next start,
    // each once, as any other. Until then the store holds their payment.
    virtual std::vector<StoreSale> Unsettled() const = 0;
};

class StorePresenter {
public:
    virtual ~StorePresenter() = default;
    virtual void ConfirmPurchase(const StoreProduct& product, const std::string& title, Reply<Status> confirmed) = 0;
};

// The embedded store, its ledger kept in `ledgerFile` (none: in memory only).
std::shared_ptr<Store> MakeFreeStore(std::string ledgerFile = {});
