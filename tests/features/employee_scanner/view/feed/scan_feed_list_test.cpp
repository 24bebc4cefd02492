// The feed as the kit's keyed list: a live change rebinds its one card, a new scan makes one, and
// the success cards open as an accordion with each new result opening itself once.
#include "../scanner_view_fixture.h"

#include "features/employee_scanner/view/feed/scan_feed_card.h"
#include "features/employee_scanner/view/feed/scan_feed_list.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
using tavrin::testing::ScannerCardsFixture;

namespace {

const QDateTime kAt(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC);

ScanFeedItem success(qint64 id, const QString& title = QStringLiteral("Mona Saleh"))
{
    QJsonObject card = tavrin::testing::ScriptedResolve::pass();
    card.insert(QStringLiteral("header"), QJsonObject{{"title", title}});
    return ScanFeedSuccess{id, {QStringLiteral("PASS-%1").arg(id), scanning::ScannerSource::usb, kAt}, kAt,
                           ScanEntryModel::fromMap(card).toEntity()};
}
ScanFeedItem loading(qint64 id)
{
    return ScanFeedLoading{id, {QStringLiteral("PASS-%1").arg(id), scanning::ScannerSource::usb, kAt}, kAt};
}
ScanFeedItem failed(qint64 id, ScanFailureKind kind = ScanFailureKind::network)
{
    return ScanFeedError{id, {QStringLiteral("PASS-%1").arg(id), scanning::ScannerSource::usb, kAt}, kAt, kind};
}

// Newest first, as the container keeps it.
QList<ScanFeedItem> results(qint64 from, qint64 to)
{
    QList<ScanFeedItem> feed;
    for (qint64 id = to; id >= from; --id)
        feed << success(id);
    return feed;
}

} // namespace

TEST(ScanFeedList, OneLiveChangeRebindsOneRowInPlaceAndANewScanMakesOneRowWhateverTheFeedsLength)
{
    for (const int length : {20, 2000}) {
        SCOPED_TRACE(length);
        ScannerCardsFixture f;
        auto* feed = f.add(new ScanFeedList(f.services, &f.window));
        QList<ScanFeedItem> items = results(1, length);
        feed->setFeed(items);
        feed->setFeed(items);
        f.advance(400);
        auto* list = feed->list();
        const int made = list->rowsMade();
        EXPECT_GT(made, 2);
        EXPECT_LT(made, 40) << "rows made for cards nobody can see";
        const int rebound = list->rowsRebound();
        QWidget* second = feed->cardFor(length - 1);
        ASSERT_TRUE(second);

        // The second card's record resolved again: its card alone is bound again, in place.
        items[1] = success(length - 1, QStringLiteral("Mona Saleh (Gold)"));
        feed->setFeed(items);
        f.settle();
        EXPECT_EQ(list->rowsMade(), made);
        EXPECT_EQ(list->rowsRebound(), rebound + 1);
        EXPECT_EQ(feed->cardFor(length - 1), second) << "the changed card is another widget";
        EXPECT_EQ(static_cast<ScanFeedCard*>(second)->title()->text(), QStringLiteral("Mona Saleh (Gold)"));

        // A change far below the view costs nothing now.
        if (length > 100) {
            items[length - 1] = success(1, QStringLiteral("Someone else"));
            feed->setFeed(items);
            f.settle();
            EXPECT_EQ(list->rowsMade(), made);
            EXPECT_EQ(list->rowsRebound(), rebound + 1);
        }

        // A new scan: one loading card at the top, the others where they were.
        const int beforeScan = list->rowsMade() + list->rowsRebound();
        items.prepend(loading(length + 1));
        feed->setFeed(items);
        f.settle();
        EXPECT_EQ(list->rowsMade() + list->rowsRebound(), beforeScan + 1) << "a new scan cost more than its row";
        EXPECT_EQ(feed->cardFor(length - 1), second) << "the cards below the new one were made again";
        EXPECT_TRUE(qobject_cast<QWidget*>(feed->cardFor(length + 1)));

        // Its answer: the loading card gives way to the result's card in the same place.
        const int before = list->rowsMade() + list->rowsRebound();
        items[0] = success(length + 1);
        feed->setFeed(items);
        f.settle();
        EXPECT_EQ(list->rowsMade() + list->rowsRebound(), before + 2)
            << "the new result and the card it closed should be the only rows bound";
        EXPECT_TRUE(qobject_cast<ScanFeedCard*>(feed->cardFor(length + 1)));
        EXPECT_EQ(feed->expandedId(), length + 1);
        EXPECT_EQ(feed->cardFor(length - 1), second);
    }
}

TEST(ScanFeedList, EachNewResultOpensItselfOnceAndAListMadeForResultsShowsThemClosed)
{
    ScannerCardsFixture f;
    auto* feed = f.add(new ScanFeedList(f.services, &f.window));
    const auto open = [&](qint64 id) { return static_cast<ScanFeedCard*>(feed->cardFor(id))->expanded(); };

    // Made for a feed that holds results: closed until the next feed.
    QList<ScanFeedItem> items = results(1, 2);
    feed->setFeed(items);
    f.settle();
    EXPECT_FALSE(open(2));
    EXPECT_FALSE(open(1));
    feed->setFeed(items);
    f.settle();
    EXPECT_TRUE(open(2)) << "the newest result did not open on the next feed";
    EXPECT_FALSE(open(1));

    // Closed by a tap, it stays closed while no newer result comes.
    static_cast<ScanFeedCard*>(feed->cardFor(2))->tapHeader();
    f.settle();
    EXPECT_FALSE(open(2));
    feed->setFeed(items);
    f.settle();
    EXPECT_FALSE(open(2)) << "a result that stays the newest opened again";

    // A newer result opens and closes the one open before.
    static_cast<ScanFeedCard*>(feed->cardFor(1))->tapHeader();
    f.settle();
    EXPECT_TRUE(open(1));
    items.prepend(success(3));
    feed->setFeed(items);
    f.settle();
    EXPECT_TRUE(open(3));
    EXPECT_FALSE(open(1));

    // A retried failure that succeeds opens only when no result stands before it.
    items = {failed(4), success(3)};
    feed->setFeed(items);
    items[0] = success(4);
    feed->setFeed(items);
    f.settle();
    EXPECT_TRUE(open(4));
    EXPECT_FALSE(open(3));
    items = {success(5), failed(6)};
    feed->setFeed(items);
    items[1] = success(6);
    feed->setFeed(items);
    f.settle();
    EXPECT_TRUE(open(5));
    EXPECT_FALSE(open(6)) << "a result behind the newest opened";
}

TEST(ScanFeedList, AnEmptyFeedShowsTheDashedFrameAndDismissingItsOnlyCardBringsItBack)
{
    ScannerCardsFixture f;
    auto* feed = f.add(new ScanFeedList(f.services, &f.window));
    feed->setFeed({});
    f.settle();
    ASSERT_TRUE(feed->emptyView());
    EXPECT_TRUE(feed->emptyView()->findChild<QLabel*>(QStringLiteral("scanFeedEmpty")));
    feed->setFeed({failed(1, ScanFailureKind::notFound)});
    f.settle();
    EXPECT_FALSE(feed->emptyView());
    feed->setFeed({});
    f.settle();
    ASSERT_TRUE(feed->emptyView());
    EXPECT_EQ(feed->emptyView()->findChild<QLabel*>(QStringLiteral("scanFeedEmpty"))->text(),
              QStringLiteral("Scanned results appear here as cards."));
}
