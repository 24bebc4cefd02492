/*
 * Fills events and states from the orders, till, setup and attendance screens with one invented
 * customer's details, and checks that none of those details come out in log lines or breadcrumbs.
 * cases() turns each event or state change into its text form, and WrittenLines joins a logger, a
 * Sentry client and the bloc observer so that every output can be captured. The test writes the
 * cases one at a time and searches the text forms, the console, the published messages and the new
 * breadcrumbs. An event or state is covered only if cases() has an entry for it.
 */
#include "core/error_tracking/error_tracking_manager.h"
#include "core/error_tracking/sentry_client.h"
#include "core/error_tracking/sentry_rate_limiter.h"
#include "core/logging/app_bloc_observer.h"
#include "core/logging/logger.h"
#include "core/state/bloc.h"
#include "features/attendance/view/state/attendance_management_bloc.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/location/view/state/location_binding_state.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"
#include "features/point_of_sale/view/state/catalogue_event.h"
#include "features/point_of_sale/view/state/catalogue_state.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_event.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"
#include "support/fake_time.h"
#include "support/start_task.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;

namespace {

// One person's details and what a cashier types, as they would reach the containers.
const QString kName = QStringLiteral("Nasser");
const QString kFamily = QStringLiteral("Qahtani");
const QString kPhone = QStringLiteral("0551234567");
const QString kMail = QStringLiteral("nasser.q@mail.example");
const QString kSearch = QStringLiteral("Olaya Tower");
// The texts searched for in every output. Data added to a case under a new value is checked only
// if that value is listed here too.
const QStringList kPersonal{kName, kFamily, kPhone, kMail, kSearch};

// The full name joins two of the searched texts, so a form that shows only the first or only the
// last name is still caught.
pos::PosCustomerEntity customer()
{
    return pos::PosCustomerEntity{-3, kName + QLatin1Char(' ') + kFamily, kPhone, kMail};
}

// What a container hands the observer: an event's text form, or a change's two state text forms
// (from an empty state to one holding the data).
struct Case {
    const char* name;
    const char* container;
    // One entry means an event; two mean a change, with the old state first. write() relies on
    // this count to choose the observer call, and its second branch reads index 1.
    QStringList forms;
    void write(AppBlocObserver& o, const BlocBase& b) const
    {
        if (forms.size() == 1)
            o.onEvent(b, forms[0]);
        else
            o.onChange(b, forms[0], forms[1]);
    }
};

// describe() is called here, on the concrete event type, so the case keeps only strings and the
// event itself need not outlive this call.
template <class E>
Case event(const char* name, const char* container, E e)
{
    return {name, container, {describe(e)}};
}

// Both states have the same type, and each is described in full; the old one is normally empty, so
// personal text can come only from the new one.
template <class S>
Case change(const char* name, const char* container, S from, S to)
{
    return {name, container, {describe(from), describe(to)}};
}

attendance::EmployeeEntity employee()
{
    return {3, kName + QLatin1Char(' ') + kFamily, kPhone, kMail, QStringLiteral("Cashier"), QStringLiteral("E-3")};
}

// Puts the name, phone and mail into the person part of the record, so the roster state is tested
// with details nested inside its rows.
attendance::AttendanceRecordEntity rosterRow()
{
    const QDateTime start(QDate(2026, 3, 6), QTime(9, 0));
    return attendance::AttendanceRecordEntity::make(start, std::nullopt, QStringLiteral("on time"), QStringLiteral("E-3"), 3, start,
                                                    {kName + QLatin1Char(' ') + kFamily, kPhone, QStringLiteral("Cashier"), kMail},
                                                    nullptr);
}

// Mixes a plain string, a variant list and a string list, because a text form could hide one kind
// of value and still print another. The status "pending" is not among the searched texts, so a
// form may show it.
orders::FilterValues customerFilters()
{
    orders::FilterValues v;
    v.insert(QStringLiteral("customer_name"), kName + QLatin1Char(' ') + kFamily);
    v.insert(QStringLiteral("customer_phone"), kPhone);
    v.insert(QStringLiteral("addresses"), QVariantList{kSearch});
    v.insert(QStringLiteral("status"), QStringList{QStringLiteral("pending")});
    return v;
}

std::vector<Case> cases()
{
    namespace oe = orders;
    using OE = orders::OrdersEvent;
    std::vector<Case> out;

    // The orders screens: the search, the filter, the drivers' search.
    out.push_back(event("orders search", "OrdersBloc", OE::SearchOrders{kPhone}));
    out.push_back(event("orders seeded search", "OrdersBloc", OE::SeedSearched{kSearch, nullptr}));
    out.push_back(event("orders one filter", "OrdersBloc", OE::SetFilterValue{QStringLiteral("customer_name"), kName + QLatin1Char(' ') + kFamily}));
    // The same event as above but with the value inside a list, so that nested values are tried as
    // well as plain ones.
    out.push_back(event("orders filter list", "OrdersBloc", OE::SetFilterValue{QStringLiteral("customer_phone"), QVariantList{kPhone}}));
    out.push_back(event("orders filters", "OrdersBloc", OE::SetFilters{customerFilters()}));
    out.push_back(event("orders drivers search", "OrdersBloc", OE::GetDrivers{kSearch, false}));
    {
        // Each field that can hold typed text gets one: the phone as the search, the filters, the
        // address in the second list and the family name as the drivers' query. A leak from a
        // single field is then enough to fail the case.
        oe::OrdersState searched;
        searched.orders.search = kPhone;
        searched.orders.filterValues = customerFilters();
        searched.all.search = kSearch;
        searched.drivers.query = kFamily;
        out.push_back(change("orders state", "OrdersBloc", oe::OrdersState{}, searched));
    }

    // The till: customers, the catalogue search, the cart's customer and its catalogue view.
    out.push_back(event("till customer created", "PosCustomersBloc",
                        pos::customers_event::CreateRequested{kPhone, kName, kFamily, kMail}));
    out.push_back(event("till customer search", "PosCustomersBloc", pos::customers_event::Searched{kPhone}));
    out.push_back(event("till customers listed", "PosCustomersBloc", pos::customers_event::Updated{{customer()}}));
    // The searching state holds both the customers already listed and the typed phone, so both are
    // tried at once.
    out.push_back(change("till customers searching", "PosCustomersBloc", pos::PosCustomersState::initial(),
                         pos::PosCustomersState::searching({customer()}, kPhone)));
    {
        // The search is set by hand after loaded(), so this state carries a query next to its
        // results.
        pos::PosCustomersState found = pos::PosCustomersState::loaded({customer()});
        found.search = kName;
        out.push_back(change("till customers found", "PosCustomersBloc", pos::PosCustomersState::initial(), found));
    }
    out.push_back(event("till catalogue search", "PosCatalogBloc", pos::catalog_event::Searched{kSearch}));
    {
        pos::catalog_event::RestoredFromTab restored;
        restored.searchQuery = kSearch;
        out.push_back(event("till catalogue restored", "PosCatalogBloc", restored));
        pos::PosCatalogState searching;
        searching.searchQuery = kSearch;
        out.push_back(change("till catalogue state", "PosCatalogBloc", pos::PosCatalogState{}, searching));
    }
    out.push_back(event("till cart customer", "PosOrdersBloc", pos::orders_event::SelectCustomer{customer()}));
    out.push_back(event("till cart catalogue", "PosOrdersBloc",
                        pos::orders_event::UpdateCatalogSelection{std::nullopt, kSearch, std::nullopt}));
    {
        pos::PosOrdersState empty;
        empty.tabs.push_back(pos::SectionState::initial(1));
        // Copied from the state with one tab, so the change differs only in that tab's customer
        // and catalogue search, and index 0 exists.
        pos::PosOrdersState withCustomer = empty;
        withCustomer.tabs[0].order.selectedCustomer = customer();
        withCustomer.tabs[0].catalog.searchQuery = kSearch;
        out.push_back(change("till cart state", "PosOrdersBloc", empty, withCustomer));
    }

    // Setting the computer up: the location search.
    out.push_back(event("setup location search", "LocationBindingBloc",
                        location::LocationBindingEvent::SearchChanged{kSearch, QStringLiteral("en")}));
    {
        location::LocationBindingState searched;
        searched.locations.search = kSearch;
        out.push_back(change("setup location state", "LocationBindingBloc", location::LocationBindingState{}, searched));
    }

    // Attendance: the manager's employee search and the one opened, and a store's roster.
    namespace ae = attendance::AttendanceManagementEvent;
    // Wrapped in the variant, so describe() is given the variant type rather than the bare Search
    // event.
    out.push_back(event("attendance search", "AttendanceManagementBloc", ae::Variant{ae::Search{kSearch}}));
    out.push_back(event("attendance employee opened", "AttendanceManagementBloc", ae::Variant{ae::SelectEmployee{employee()}}));
    {
        attendance::AttendanceManagementState found;
        // A next page's address carries the search.
        found.employees = PagedAsync<attendance::EmployeeEntity>::loaded(
            {employee()}, std::make_shared<net::UrlMeta>(QStringLiteral("https://t.example/api/employees?search=") + kFamily));
        found.query = kSearch;
        found.selectedEmployee = employee();
        out.push_back(change("attendance employees found", "AttendanceManagementBloc", attendance::AttendanceManagementState{}, found));
    }
    {
        attendance::LocationAttendanceState present;
        present.active = PagedAsync<attendance::AttendanceRecordEntity>::loaded({rosterRow()}, nullptr);
        // The same rows fill both lists, so a leak from either one fails the case.
        present.history = present.active;
        out.push_back(change("attendance roster", "LocationAttendanceBloc", attendance::LocationAttendanceState{}, present));
    }
    return out;
}

// Member order matters: client takes time, and tracking and observer are built on log and client.
// Members are destroyed in reverse, so the two that use the others go first.
struct WrittenLines : ::testing::Test {
    tavrin::testing::FakeTime time;
    LoggerLogging log;
    QStringList console;
    // The messages as the logger publishes them, while console holds the lines as they are
    // printed. They are captured separately because text could leak in one and not in the other.
    QStringList published;
    SentryClient client{time};
    std::unique_ptr<SentryTrackingManager> tracking;
    std::unique_ptr<AppBlocObserver> observer;

    void SetUp() override
    {
        log.setConsole([this](const QString& line) { console << line; });
        log.installMessageHandler();
        QObject::connect(&log, &Logger::logged, [this](const LogMessage& m) { published << m.message; });
        tracking = std::make_unique<SentryTrackingManager>(log, QString(), QStringLiteral("test"),
                                                           std::make_shared<SentryRateLimiter>(), client, time);
        // Reporting is started before the observer exists, so that the first line the observer
        // writes can already become a breadcrumb.
        tavrin::testing::startTask(tracking->enableReporting());
        observer = std::make_unique<AppBlocObserver>(log);
    }

    // Reduces the client's breadcrumbs to their messages, in stored order, so that the test can
    // slice them by position.
    QStringList breadcrumbs() const
    {
        QStringList out;
        for (const Breadcrumb& b : client.breadcrumbs())
            out << b.message;
        return out;
    }
};

} // namespace

// Whatever a container holds of a customer or of what was typed, the observer's lines (printed and
// kept as breadcrumbs of the next report) carry none of it.
TEST_F(WrittenLines, NoCustomerDataOrTypedTextReachesTheLogOrTheBreadcrumbs)
{
    // All cases share one fixture, so the trace names the case behind a failure.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The two lists are emptied for each case, but breadcrumbs pile up in the client, so their
        // count is noted instead. With 5 before and 6 after, mid(5) below leaves just the one this
        // case added.
        console.clear();
        published.clear();
        const qsizetype crumbsBefore = client.breadcrumbs().size();
        // A plain BlocBase that has only the container's name is enough, since the states and
        // events are passed in as text; no real bloc has to run.
        BlocBase container(QString::fromLatin1(c.container));
        c.write(*observer, container);
        // The whole text form, not only the part a line keeps: other lines print it in full.
        for (const QString& personal : kPersonal)
            EXPECT_TRUE(c.forms.filter(personal).isEmpty()) << personal.toStdString() << "\n" << c.forms.join('\n').toStdString();

        // Without these two checks, an observer that wrote nothing would pass the searches below,
        // as an empty list contains no personal text.
        ASSERT_FALSE(published.isEmpty());
        ASSERT_FALSE(console.isEmpty());
        const QStringList crumbs = breadcrumbs().mid(crumbsBefore);
        // Also guards the breadcrumb search: if lines stopped becoming breadcrumbs, that search
        // would pass with nothing to look at.
        ASSERT_EQ(crumbs.size(), published.size()) << "every info line is a breadcrumb";
        EXPECT_TRUE(console.join('\n').contains(QString::fromLatin1(c.container))) << "the line names its container";
        // filter() keeps the entries that contain the text anywhere, so "Nasser" is also found
        // inside "Nasser Qahtani". The three outputs are checked separately so that a failure
        // shows where the text got out.
        for (const QString& personal : kPersonal) {
            EXPECT_TRUE(console.filter(personal).isEmpty()) << personal.toStdString() << "\n" << console.join('\n').toStdString();
            EXPECT_TRUE(published.filter(personal).isEmpty()) << personal.toStdString();
            EXPECT_TRUE(crumbs.filter(personal).isEmpty()) << personal.toStdString() << "\n" << crumbs.join('\n').toStdString();
        }
    }
}
