/*
 * Sells products without a payment and keeps the sales in a ledger in memory, mirrored to a JSON
 * file when a file name is given. A confirmed purchase gets a number, enters the ledger, is
 * written out and only then handed to the game, which settles it by Finish or GiveBack. The
 * constructor reads the file back, so Unsettled can return what an earlier launch left open. A
 * shared_ptr must own the object, as from MakeFreeStore, since Connect and Purchase call
 * shared_from_this.
 */
#include "services/store/FreeStore.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

#include <algorithm>
#include <stdexcept>

// The ledger as its file holds it.
struct StoreLedgerSale {
    std::string id;
    std::string product;
    double price = 0;
    std::string currency;
    std::string settled; // "open", "finished", "given back"
    RECORD(StoreLedgerSale);
};

struct StoreLedger {
    // Stored apart from the list, whose length cannot give it once old settled sales are dropped
    // from the file.
    int taken = 0;
    std::vector<StoreLedgerSale> sales;
    RECORD(StoreLedger);
};

FIELDS(StoreLedgerSale, FIELD(id), FIELD(product), FIELD(price), FIELD(currency), FIELD(settled));
FIELDS(StoreLedger, FIELD(taken), FIELD(sales));

namespace {

const DataFolder::Entry& kLedgerFile = DataFolder::Declare({
    .path = "services/store.json",
    .holds = "the embedded store's ledger: each sale it took, and whether the game finished it or gave it back",
    .writer = "the embedded store, as it takes each sale and as the game settles it",
    .maxBytes = 1 << 20,
    .missing = "begun anew: a sale an earlier launch left unsettled is not handed to the game, and the embedded "
               "store took no money for it",
    .damaged = "set aside and begun anew, as when missing",
    .unwritable = "the ledger is kept in memory for this launch: a sale a kill leaves unsettled is not handed to the "
                  "next one",
});

// Settled sales the file keeps beside the open ones, the latest.
constexpr size_t kSettledKept = 100;

// These words go into the file, and FromWord matches them on loading. Changing one would make
// sales settled under the old word read as open, and Unsettled would hand them to the game again.
constexpr std::string_view Word(FreeStore::Settled how) {
    switch (how) {
    case FreeStore::Settled::Open: return "open";
    case FreeStore::Settled::Finished: return "finished";
    case FreeStore::Settled::GivenBack: return "given back";
    }
    return "open";
}

FreeStore::Settled FromWord(std::string_view word) {
    for (const FreeStore::Settled how : {FreeStore::Settled::Finished, FreeStore::Settled::GivenBack})
        if (Word(how) == word) return how;
    return FreeStore::Settled::Open;
}

}

FreeStore::FreeStore(std::string ledgerFile) : ledgerFile(std::move(ledgerFile)) { Load(); }

void FreeStore::Connect(std::vector<StoreProduct> products, Finished done) {
    ServiceLink::Call(Service::Store, done, [self = shared_from_this(), products] {
        self->catalogue = products;
        return Status();
    });
}

bool FreeStore::IsReady() const { return catalogue.has_value(); }

std::optional<StoreProduct> FreeStore::Find(std::string_view id) const {
    if (!catalogue) return std::nullopt;
    const auto found = std::ranges::find(*catalogue, id, &StoreProduct::id);
    return found != catalogue->end() ? std::optional(*found) : std::nullopt;
}

void FreeStore::Purchase(const StoreProduct& product, std::string title, Answered<StoreSale> done) {
    // A second purchase is cancelled through a reply of its own, so the flag stays set for the one
    // under way.
    if (std::exchange(isSelling, true)) return Reply<Result<StoreSale>>(done).Send(Status::Cancelled());
    // The sale is entered in the ledger the moment the player confirms, as a store takes the payment then.
    const Reply<Status> reply(Finished(shared_from_this(), [this, product, done](const Status& status) {
        // Cleared before `done` runs, so the game may start another purchase from inside its
        // answer.
        isSelling = false;
        if (!status.Ok()) return done(status);
        StoreSale sale{Format("sale-{0}", ++taken), product};
        ledger.push_back({sale});
        // Written before the game hears of the sale: a kill during `done` then leaves it open in
        // the file for the next launch.
        Keep();
        done(Result<StoreSale>(std::move(sale)));
    }));
    ServiceLink::Send(Service::Store, Unowned([product, title, reply] { AskPlayer(product, title, reply); }));
}

void FreeStore::Finish(const StoreSale& sale) { Settle(sale, Settled::Finished); }

void FreeStore::GiveBack(const StoreSale& sale) { Settle(sale, Settled::GivenBack); }

std::vector<StoreSale> FreeStore::Unsettled() const {
    std::vector<StoreSale> open;
    // Sales of this launch are left out even while open, as the answer to Purchase hands those
    // over.
    for (const Entry& entry : ledger)
        if (entry.earlier && entry.settled == Settled::Open) open.push_back(entry.sale);
    return open;
}

void FreeStore::AskPlayer(const StoreProduct& product, const std::string& title, const Reply<Status>& reply) {
    if (const Status link = ServiceLink::Check(Service::Store); !link.Ok()) return reply.Send(link);
    const auto& presenter = Services::Get().presenters.store;
    if (!presenter) return reply.Send(Status::Faulted("there is no confirm sheet"));
    presenter->ConfirmPurchase(product, title, reply);
}

// A sale is settled once: a second word on it, or one on a sale this store never took, is the game's fault.
void FreeStore::Settle(const StoreSale& sale, Settled how) {
    const auto entry = std::ranges::find(ledger, sale.id, [](const Entry& e) { return e.sale.id; });
    if (entry == ledger.end()) throw std::logic_error(Format("the store took no sale {0}", sale.id));
    if (entry->settled != Settled::Open) throw std::logic_error(Format("sale {0} was settled already", sale.id));
    entry->settled = how;
    Keep();
}

void FreeStore::Load() {
    if (ledgerFile.empty()) return;
    std::string aside;
    const std::optional<std::string> text = DataFolder::Read(kLedgerFile, ledgerFile, &aside);
    if (!text) return;
    const std::optional<StoreLedger> kept = Json::Read<StoreLedger>(*text);
    if (!kept) {
        DataFolder::SetAside(kLedgerFile, ledgerFile, "it is no ledger");
        return;
    }
    // Numbering goes on from the file: with 7 taken, the next sale is sale-8. Starting again at 1
    // could repeat an id, and Settle acts on the first entry that matches.
    taken = kept->taken;
    for (const StoreLedgerSale& line : kept->sales)
        ledger.push_back({{line.id, {line.product, line.price, line.currency}}, FromWord(line.settled), true});
}

void FreeStore::Keep() const {
    if (ledgerFile.empty()) return;
    StoreLedger kept{.taken = taken};
    size_t settled = size_t(std::ranges::count_if(ledger, [](const Entry& e) { return e.settled != Settled::Open; }));
    for (const Entry& entry : ledger) {
        // `settled` counts the settled sales from this one on, so the oldest are skipped first.
        // With 103 of them the test sees 103, 102 and 101, which are dropped, then 100, and the
        // last hundred stay. Open sales never reach the count and are all written.
        if (entry.settled != Settled::Open && settled-- > kSettledKept) continue;
        kept.sales.push_back({entry.sale.id, entry.sale.product.id, entry.sale.product.price,
                              entry.sale.product.currency, std::string(Word(entry.settled))});
    }
    try {
        DataFolder::Write(kLedgerFile, ledgerFile, Json::Write(kept));
    } catch (const std::exception& error) {
        // A failed write ends in this warning, so the purchase or settling under way still
        // completes from memory.
        Log::Warning("The store's ledger is not kept: {0}", error.what());
    }
}

std::shared_ptr<Store> MakeFreeStore(std::string ledgerFile) {
    return std::make_shared<FreeStore>(std::move(ledgerFile));
}
