#include "services/store/FreeStore.h"

#include "engine/core/Format.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

#include <algorithm>
#include <stdexcept>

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
    if (std::exchange(isSelling, true)) return Reply<Result<StoreSale>>(done).Send(Status::Cancelled());
    // The sale is entered in the ledger the moment the player confirms, as a store takes the payment then.
    const Reply<Status> reply(Finished(shared_from_this(), [this, product, done](const Status& status) {
        isSelling = false;
        if (!status.Ok()) return done(status);
        StoreSale sale{Format("sale-{0}", ledger.size() + 1), product};
        ledger.push_back({sale});
        done(Result<StoreSale>(std::move(sale)));
    }));
    ServiceLink::Send(Service::Store, Unowned([product, title, reply] { AskPlayer(product, title, reply); }));
}

void FreeStore::Finish(const StoreSale& sale) { Settle(sale, Settled::Finished); }

void FreeStore::GiveBack(const StoreSale& sale) { Settle(sale, Settled::GivenBack); }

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
}

std::shared_ptr<Store> MakeFreeStore() { return std::make_shared<FreeStore>(); }
