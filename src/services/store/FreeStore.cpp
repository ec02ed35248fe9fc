#include "services/store/Store.h"

#include "services/Services.h"
#include "services/core/ServiceLink.h"

namespace {

class FreeStore final : public Store, public std::enable_shared_from_this<FreeStore> {
public:
    void Connect(std::vector<StoreProduct> products, Finished done) override {
        ServiceLink::Call(Service::Store, done, [self = shared_from_this(), products] {
            self->catalogue = products;
            return Status();
        });
    }

    bool IsReady() const override { return catalogue.has_value(); }

    std::optional<StoreProduct> Find(std::string_view id) const override {
        if (!catalogue) return std::nullopt;
        const auto found = std::ranges::find(*catalogue, id, &StoreProduct::id);
        return found != catalogue->end() ? std::optional(*found) : std::nullopt;
    }

    void Purchase(const StoreProduct& product, std::string title, Finished done) override {
        if (std::exchange(isSelling, true)) return Reply<Status>(done).Send(Status::Cancelled());
        const Reply<Status> reply(Finished(shared_from_this(), [this, done](const Status& status) {
            isSelling = false;
            done(status);
        }));
        ServiceLink::Send(Service::Store, Unowned([product, title, reply] { AskPlayer(product, title, reply); }));
    }

private:
    static void AskPlayer(const StoreProduct& product, const std::string& title, const Reply<Status>& reply) {
        if (const Status link = ServiceLink::Check(Service::Store); !link.Ok()) return reply.Send(link);
        const auto& presenter = Services::Get().presenters.store;
        if (!presenter) return reply.Send(Status::Faulted("there is no confirm sheet"));
        presenter->ConfirmPurchase(product, title, reply);
    }

    std::optional<std::vector<StoreProduct>> catalogue;
    bool isSelling = false;
};

}

std::shared_ptr<Store> MakeFreeStore() { return std::make_shared<FreeStore>(); }
