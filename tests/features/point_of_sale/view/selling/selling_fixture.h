/*
 * Sets up what the selling screens run on in tests: customers held in memory, a barcode lookup
 * over the till's catalogue, and the blocs and screens environment wired to both. SellingWorld
 * shares one instance of each fake between the blocs and the environment, so data changed in a
 * fake reaches whichever part reads it. Customer lists arrive through the event loop, so a test
 * settles after a change before it looks at the result. Delayed answers instead wait on the till's
 * fake time and come only when the test moves that forward.
 */
#pragma once

#include "features/point_of_sale/application/pos_customer_use_case.h"
#include "features/point_of_sale/view/sheet/pos_screens_environment.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "view/till/till_fixture.h"

#include <QLabel>
#include <QTimer>

#include <map>

namespace tavrin::pos::selling::testing {

using namespace tavrin::pos::till::testing;

// Customers kept in memory: the stored list as a live query, and a backend search and creation
// whose answers wait on fake time as long as the test says.
class FakeCustomers final : public PosCustomerUseCase {
public:
    explicit FakeCustomers(TimerFactory& timers) : PosCustomerUseCase(nullptr), m_timers(timers) {}

    std::vector<PosCustomerEntity> stored;
    struct Answer {
        int delayMs = 0;
        Result<std::vector<PosCustomerEntity>> result;
    };
    std::map<QString, Answer> remote; // by query; a query not listed answers an empty list at once
    // Noted before the wait, so a search still pending is already listed here.
    std::vector<QString> remoteCalls;
    // When set, creation fails with this message after its delay, and nothing is stored or noted.
    std::optional<QString> createFailure;
    int createDelayMs = 0;
    // Numbers that got past the failure check, including those that matched a customer already
    // stored.
    std::vector<QString> createdPhones;

    // The entry is a cancel flag shared with the returned handle. Cancelling leaves the sink in
    // m_sinks; deliver then skips it.
    pos::WatchHandle watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink) override
    {
        auto entry = std::make_shared<db::detail::WatchEntry>();
        m_sinks.push_back({entry, sink, QPointer<QObject>(context)});
        deliver(m_sinks.back());
        return pos::WatchHandle([entry] { entry->cancelled = true; });
    }
    QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString query) override
    {
        remoteCalls.push_back(query);
        // The answer is copied before the wait, so editing remote while a search is pending does
        // not change what that search returns.
        Answer a{0, std::vector<PosCustomerEntity>{}};
        if (auto it = remote.find(query); it != remote.end())
            a = it->second;
        if (a.delayMs > 0) {
            auto wait = delay(m_timers, a.delayMs);
            co_await std::move(wait);
        }
        co_return a.result;
    }
    QCoro::Task<Result<PosCustomerEntity>> createCustomer(QString phoneNumber, QString firstName, QString lastName,
                                                          std::optional<QString> email) override
    {
        if (createDelayMs > 0) {
            auto wait = delay(m_timers, createDelayMs);
            co_await std::move(wait);
        }
        // Read after the wait, so a test may set the failure while a creation is pending.
        if (createFailure)
            co_return fail(Failure::local(*createFailure));
        createdPhones.push_back(phoneNumber);
        const QString key = normalizePhoneKey(phoneNumber);
        // A number already stored gives back that customer: no second entry, and no new list for
        // the watchers. Keys are compared, not the raw texts.
        for (const auto& c : stored)
            if (normalizePhoneKey(c.phoneNumber.value_or(QString())) == key)
                co_return c;
        // New ids are negative and follow the list size: the first customer in an empty list gets
        // -1, one added to two stored gets -3.
        PosCustomerEntity c{-int(stored.size()) - 1, firstName + QLatin1Char(' ') + lastName, phoneNumber, email};
        stored.push_back(c);
        changed();
        co_return c;
    }
    // Call this after editing stored directly. The list is read when each delivery runs, so two
    // edits made before the loop turns both deliver the final list.
    void changed()
    {
        for (auto& s : m_sinks)
            deliver(s);
    }

private:
    struct Sink {
        std::shared_ptr<db::detail::WatchEntry> entry;
        ListSink<PosCustomerEntity> sink;
        QPointer<QObject> context;
    };
    void deliver(const Sink& s)
    {
        std::weak_ptr<db::detail::WatchEntry> weak = s.entry;
        auto sink = s.sink;
        // Even the first list comes through the event loop, never inside watchCustomers. The flag
        // is checked when the call runs, so a handle cancelled in between hears nothing; a context
        // destroyed in between drops the call.
        QTimer::singleShot(0, s.context.data(), [this, weak, sink] {
            if (auto e = weak.lock(); e && !e->cancelled)
                sink(stored);
        });
    }
    TimerFactory& m_timers;
    std::vector<Sink> m_sinks;
};

// The memory catalogue with barcodes: a code finds the item carrying it; "boom" fails.
class BarcodeCatalog final : public PosCatalogRepository {
public:
    explicit BarcodeCatalog(std::shared_ptr<MemoryCatalog> inner) : m_inner(std::move(inner)) {}
    pos::WatchHandle watchRootCategories(QObject* c, ListSink<PosCategoryEntity> s) override { return m_inner->watchRootCategories(c, s); }
    pos::WatchHandle watchSubcategories(int p, QObject* c, ListSink<PosCategoryEntity> s) override { return m_inner->watchSubcategories(p, c, s); }
    pos::WatchHandle watchItemsByCategory(std::optional<int> id, QObject* c, ItemListSink s) override
    {
        return m_inner->watchItemsByCategory(id, c, s);
    }
    pos::WatchHandle searchItems(const QString& q, QObject* c, ItemListSink s) override { return m_inner->searchItems(q, c, s); }
    pos::WatchHandle searchItemsInCategory(const QString& q, int id, QObject* c, ItemListSink s) override
    {
        return m_inner->searchItemsInCategory(q, id, c, s);
    }
    // Holds each code asked for, including unknown and failing ones.
    std::vector<QString> lookups;
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString code) override
    {
        lookups.push_back(code);
        if (code == QLatin1String("boom"))
            co_return fail(Failure::local(QStringLiteral("lookup failed")));
        // If two rows carry the same code, the first one wins.
        for (const auto& r : m_inner->rows)
            if (r.item.barcode && *r.item.barcode == code)
                co_return std::optional<PosItemEntity>{r.item};
        // An unknown code is a success holding no item, which keeps it apart from a failed lookup.
        co_return std::optional<PosItemEntity>{};
    }

private:
    std::shared_ptr<MemoryCatalog> m_inner;
};

// Everything the selling screens need, on the till's fake time.
struct SellingWorld : TillWorld {
    // Members are built in this order, and the later ones take the earlier: lookup wraps barcodes,
    // and customers reads customerData.
    std::shared_ptr<FakeCustomers> customerData = std::make_shared<FakeCustomers>(time);
    std::shared_ptr<BarcodeCatalog> barcodes = std::make_shared<BarcodeCatalog>(catalogue);
    std::shared_ptr<WatchCatalogUseCase> lookup = std::make_shared<WatchCatalogUseCase>(barcodes);
    std::shared_ptr<PosCustomersBloc> customers = std::make_shared<PosCustomersBloc>(customerData, time);
    std::shared_ptr<PosScannerBloc> scanner;
    std::shared_ptr<PosScreensEnvironment> screens = std::make_shared<PosScreensEnvironment>();
    // Counts both ways out of a screen, leave and back.
    int leaves = 0;
    std::vector<std::function<void(const QString&)>> screenPhaseSinks;

    SellingWorld()
    {
        // The callback holds its own share of the orders bloc, not a pointer to this world.
        auto o = orders;
        scanner = std::make_shared<PosScannerBloc>(
            [o](const PosItemEntity& item, int quantity) { o->add(orders_event::AddItem{item, quantity}); }, lookup, time);
        screens->orders = orders;
        screens->catalog = catalog;
        screens->customers = customers;
        screens->scanner = scanner;
        screens->customerUseCase = customerData;
        screens->catalogUseCase = lookup;
        screens->timers = &time;
        screens->clock = &time;
        screens->leave = [this] { ++leaves; };
        screens->back = [this] { ++leaves; };
        // The sink gets the current phase at once and is kept for later ones. The returned handle
        // is empty, so dropping it does not remove the sink.
        screens->watchBootstrapPhase = [this](QObject*, std::function<void(const QString&)> sink) {
            sink(phase);
            screenPhaseSinks.push_back(sink);
            return db::WatchHandle();
        };
    }
    void setScreenPhase(const QString& p)
    {
        phase = p;
        for (auto& s : screenPhaseSinks)
            s(p);
    }
    void startCustomers(std::vector<PosCustomerEntity> list)
    {
        // The list must be in place before the bloc starts; otherwise the settle could deliver the
        // older one.
        customerData->stored = std::move(list);
        customers->add(customers_event::Started{});
        settle();
    }
    // An open tab holding nothing.
    void openTab()
    {
        orders->add(orders_event::CreateNewOrder{});
        settle();
    }
};

[[nodiscard]] inline PosCustomerEntity customer(int id, const QString& name, std::optional<QString> phone,
                                                std::optional<QString> email = {})
{
    return {id, name, std::move(phone), std::move(email)};
}

// The texts of the toasts now on the window.
[[nodiscard]] inline QStringList toastTexts(QWidget& window)
{
    QStringList out;
    // Only direct children of the window count as toasts, while labels are found at any depth
    // inside them. Hidden toasts and empty labels are left out.
    for (QWidget* t : window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        if (t->isVisible())
            for (QLabel* l : t->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    out << l->text();
    return out;
}

} // namespace tavrin::pos::selling::testing
