// The scanner's feed as the page shows it (its feed list over the kit's keyed list, with the
// page's cards), beside a bare page of the same success cards, through the shared list bench
// (bench/support). A live change is a new scan: its loading card joins the top of the feed and
// the scan before it turns into its result, which opens itself and closes the one open before.
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/feed/scan_feed_card.h"
#include "features/employee_scanner/view/feed/scan_feed_list.h"
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

#include <map>

using namespace tavrin;
using namespace tavrin::employee_scanner;

namespace {

ScanEntry entryFor(qint64 id, int version)
{
    const QJsonObject text{{"en", "Points balance"}, {"ar", "رصيد النقاط"}};
    return ScanEntryModel::fromMap(
               QJsonObject{{"type", id % 3 ? "loyalty_pass" : "request"},
                           {"id", id},
                           {"header", QJsonObject{{"title", QStringLiteral("Customer %1 (v%2)").arg(id).arg(version)},
                                                  {"badge", QJsonObject{{"label", "Gold"}, {"color", "#B8860B"}}}}},
                           {"blocks", QJsonArray{QJsonObject{{"kind", "metric"}, {"title", text}, {"value", QString::number(id * 7)}},
                                                 QJsonObject{{"kind", "fields"},
                                                             {"fields", QJsonArray{QJsonObject{{"label", "Member since"}, {"value", "2023-04-12"}}}},
                                                             {"intents", QJsonArray{QJsonObject{{"intent", "call"}, {"label", "Phone"},
                                                                                                {"value", "+971500000101"}}}}}}},
                           {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", "Open pass"}, {"target", "loyalty_pass"},
                                                              {"id", id}}}}})
        .toEntity();
}

scanning::ScannerResult scanOf(qint64 id, const QDateTime& at)
{
    return {QStringLiteral("PASS-%1").arg(id), scanning::ScannerSource::usb, at};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    auto clock = std::make_shared<SystemClock>();
    auto services = std::make_shared<ScanCardServices>();
    services->clock = clock;
    services->timers = std::make_shared<QtTimerFactory>();
    // The kit's own clock and timers, as the app's root hands them in.
    ui::KitTimeLease kitTime(*ui::defaultKitEnv(), clock, services->timers);

    // The results the feed opens with, made before the clock runs (they are the container's, not
    // the list's work).
    std::map<int, QList<ScanFeedItem>> opening;
    const QDateTime hourAgo = clock->now().addSecs(-3600);
    for (const int rows : {1000, 10000}) {
        QList<ScanFeedItem>& items = opening[rows];
        for (qint64 id = rows; id >= 1; --id)
            items.append(ScanFeedSuccess{id, scanOf(id, hourAgo), hourAgo, entryFor(id, 0)});
    }

    QList<ScanFeedItem> feed;
    ScanFeedList* list = nullptr;
    qint64 nextId = 0;
    // The n-th change's new scan.
    std::vector<qint64> scanned;

    const auto newest = [&]() -> QWidget* {
        const QList<QWidget*> rows = list->list()->rowWidgets();
        return rows.isEmpty() ? nullptr : rows.first();
    };

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        // Results of an hour ago: no card enters or glows as the feed opens.
        feed = opening.at(rows);
        scanned.clear();
        nextId = rows;
        list = new ScanFeedList(services, window);
        auto* l = new QVBoxLayout(window);
        l->addWidget(list);
        // Once as made and once more as the page's next state: the newest result then opens.
        list->setFeed(feed);
        list->setFeed(feed);
    };
    subject.opened = [&] {
        auto* card = qobject_cast<ScanFeedCard*>(newest());
        return card && card->itemId() == nextId && card->isVisible();
    };
    subject.change = [&](int n) {
        const QDateTime now = clock->now();
        // The scan before this one answers; this one starts resolving.
        if (auto* loading = std::get_if<ScanFeedLoading>(&feed.first()))
            feed.first() = ScanFeedSuccess{loading->id, loading->scan, now, entryFor(loading->id, n)};
        const qint64 id = ++nextId;
        feed.prepend(ScanFeedLoading{id, scanOf(id, now), now});
        scanned.push_back(id);
        list->setFeed(feed);
    };
    subject.changed = [&](int n) {
        auto* card = qobject_cast<ScanFeedLoadingCard*>(newest());
        return card && card->itemId() == scanned[size_t(n)] && card->isVisible();
    };
    subject.rowsMade = [&] { return list ? list->list()->rowsMade() : 0; };
    subject.close = [&] { list = nullptr; };

    bench::BareRows bare;
    bare.make = [&](QWidget* parent) { return new ScanFeedCard(services, parent); };
    bare.bind = [&](QWidget* w, int index, int version) {
        const QDateTime before = clock->now().addSecs(-3600);
        const qint64 id = index + 1;
        static_cast<ScanFeedCard*>(w)->bind(ScanFeedSuccess{id, scanOf(id, before), before, entryFor(id, version)}, index == 0, {});
    };

    return bench::runListBench({.name = QStringLiteral("scanner_feed_bench")}, subject, bare, argc, argv);
}
