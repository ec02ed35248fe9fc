// The embedded store. Its confirm sheet takes no money, but it keeps the ledger that a real store keeps of the
// payments it holds: every sale it took, and whether the game finished it (the store keeps the payment) or gave it
// back (the store returns it). A sale still open is one the game has not settled yet. The ledger outlives the game as a
// real store's does: it is written to its file as each sale is taken and settled, so that a sale a kill left open is
// handed to the next launch.
#pragma once

#include "services/store/Store.h"

#include <memory>
#include <vector>

class FreeStore final : public Store, public std::enable_shared_from_this<FreeStore> {
public:
    enum class Settled { Open, Finished, GivenBack };
    struct Entry {
        StoreSale sale;
        Settled settled = Settled::Open;
        bool earlier = false; // taken by an earlier launch
    };

    explicit FreeStore(std::string ledgerFile = {});

    void Connect(std::vector<StoreProduct> products, Finished done) override;
    bool IsReady() const override;
    std::optional<StoreProduct> Find(std::string_view id) const override;
    void Purchase(const StoreProduct& product, std::string title, Answered<StoreSale> done) override;
    void Finish(const StoreSale& sale) override;
    void GiveBack(const StoreSale& sale) override;
    std::vector<StoreSale> Unsettled() const override;

    const std::vector<Entry>& Ledger() const { return ledger; }

private:
    static void AskPlayer(const StoreProduct& product, const std::string& title, const Reply<Status>& reply);
    void Settle(const StoreSale& sale, Settled how);
    void Load();
    void Keep() const;

    std::string ledgerFile;
    std::optional<std::vector<StoreProduct>> catalogue;
    std::vector<Entry> ledger;
    int taken = 0; // the sales ever taken, which number the next
    bool isSelling = false;
};
