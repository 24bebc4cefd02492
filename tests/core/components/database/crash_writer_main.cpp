// Writes sales through the atomic sale write until it is killed. Used by the crash-safety test.
#include "core/components/database/database.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

using namespace tavrin::db;

namespace {

// Awaits each sale before building the next, so one write is in flight at a time. A failed write
// ends the process with code 1, which the test sees as a normal exit, not as a kill.
QCoro::Task<void> writeForever(AppDatabase& db)
{
    bool announced = false;
    for (qint64 n = 0;; ++n) {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto order = OrdersCompanion::insert(uuid, QStringLiteral("completed"));
        order.posSessionId = qint64(1);
        order.totalPrice = 30.0;
        std::vector<OrderTendersCompanion> tenders;
        // Two tenders of 15.0 make up the order's total of 30.0.
        for (const char* method : {"Cash", "Card"}) {
            OrderTendersCompanion t;
            t.method = QString::fromLatin1(method);
            t.amount = 15.0;
            t.status = QStringLiteral("approved");
            // The test searches the stored receipt data for the leading digits of this number and
            // expects no match.
            t.receiptData = QStringLiteral("{\"pan\":\"4111111111111111\"}");
            tenders.push_back(t);
        }
        std::vector<OrderItemsCompanion> lines;
        for (qint64 item = 1; item <= 3; ++item) {
            OrderItemsCompanion l;
            l.itemId = item;
            // Cycles through 1 to 5: n = 7 gives 3.
            l.quantity = n % 5 + 1;
            l.name = QStringLiteral("item %1").arg(item).repeated(20);
            lines.push_back(l);
        }
        auto outbox = OutboxOpsCompanion::insert(QStringLiteral("order"), QString(), QStringLiteral("create"), QStringLiteral("{}"),
                                                 QString());
        // The order has no id yet; the checker expects entity_id to hold it once the sale is
        // stored.
        outbox.entityId = Value<QString>::absent();
        outbox.priority = qint64(20);
        auto r = co_await db.ordersDao().createOrderWithStockUpdate(order, tenders, lines, outbox);
        if (!r) {
            std::fprintf(stderr, "write failed: %s\n", qPrintable(r.error().message));
            QCoreApplication::exit(1);
            co_return;
        }
        if (!announced) {
            std::fputs("ready\n", stdout);
            // Output to a pipe is buffered, so without the flush the test could wait in vain for
            // the line.
            std::fflush(stdout);
            announced = true;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AppDatabase db(QString::fromLocal8Bit(argv[1]), DatabaseServices{});
    // A QCoro task starts running at once; the event loop below lets it go on after its first
    // wait.
    auto task = writeForever(db);
    return app.exec();
}
