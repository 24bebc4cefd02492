/*
 * Builds the environment that the history and details pages run in, over a real temporary
 * database. A test writes sales with sell(), which goes through the same use case the pages read
 * from, then puts a page into a window with show() and lets the event loop deliver the data. The
 * callbacks given to env read the fixture's members when they are called, so a test can change
 * saleTime or seller later. What the pages ask for in return is collected in opened, backs and the
 * recording printer.
 */
#pragma once

#include "core/components/database/database_test_support.h"
#include "core/components/database/src/daos/session_dao.h"
#include "core/failures/failure_text.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/data/datasources/pos_order_local_data_source.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/view/history/order_details_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "support/recording_printing.h"
#include "support/sync_sale_writer.h"
#include "view/till/till_fixture.h"

#include <QVBoxLayout>

namespace tavrin::pos::history::testing {

// The name is JSON with one entry for each language, in UTF-8 because it holds Arabic. Tax is
// fixed at 15 percent, which the totals in sell() count on.
inline PosCartLineEntity cartLine(int itemId, const char* name, double price, int qty)
{
    PosCartLineEntity l;
    l.itemId = itemId;
    l.name = QString::fromUtf8(name);
    l.unitPrice = price;
    l.taxPercent = 15;
    l.quantity = qty;
    return l;
}

// The history and details pages over a real temporary database, written through the till's own
// sale write, and a recording printer service.
class HistoryTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        build();
    }
    void build()
    {
        // Everything from here on is tied to the current db, so build() has to run again whenever
        // the database is reopened.
        writer = std::make_shared<pos::testing::SyncSaleWriter>(*db);
        // Reads saleTime at each call, so a sale gets the time the fixture holds at that moment.
        auto now = [this] { return saleTime; };
        auto local = std::make_shared<PosOrderLocalDataSource>(db->ordersDao(), *db, now);
        auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, now);
        env = std::make_shared<HistoryEnvironment>();
        env->orders = std::make_shared<CreateOrderUseCase>(repo);
        // Passes on the open session's id, or nullopt when none is open. A failed read is dropped,
        // so the page keeps the last id it was given.
        env->watchOpenSessionId = [this](QObject* context, std::function<void(std::optional<qint64>)> sink) {
            return db->sessionDao().watchActiveSession(context, [sink](const db::DbResult<std::optional<db::PosSession>>& s) {
                if (s)
                    sink(*s ? std::optional<qint64>((*s)->id) : std::nullopt);
            });
        };
        env->session = [this] { return seller; };
        env->receiptPdf = std::make_shared<ReceiptPdfService>();
        env->printer = printer;
        env->openDetails = [this](const PosOrderEntity& o) { opened.push_back(o.id); };
        env->back = [this] { ++backs; };
        env->timers = nullptr; // the grids' row syncs run on the event loop
    }
    // Reopens the database file, as a restart of the application does.
    void restart()
    {
        // Goes before open(), because the use case and data source held by env work on the
        // database that is about to be replaced.
        env.reset();
        open();
        build();
    }
    void openSession(qint64 id)
    {
        db::PosSessionsCompanion s;
        s.id = id;
        s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.status = QStringLiteral("open");
        ASSERT_TRUE(db::testing::await(db->sessionDao().upsertRemoteSession(s)));
    }
    // A sale of `session` written as the till writes one; its temporary id.
    qint64 sell(qint64 session, const QString& reference, std::optional<QString> customer = {}, std::optional<QString> phone = {},
                std::vector<TenderEntity> tenders = {}, std::optional<QString> qr = QStringLiteral("QR-STORED"))
    {
        // The amounts agree with the cart: 3 x 10 + 1 x 12.5 = 42.5, 15 percent of that is 6.375,
        // rounded to 6.38, and the total is 48.88.
        CreateOrderParams p;
        p.posSessionId = session;
        p.paymentMethod = QStringLiteral("cash");
        p.cartLines = {cartLine(5, R"({"en":"Tea","ar":"شاي"})", 10, 3), cartLine(6, R"({"en":"Cake","ar":"كعكة"})", 12.5, 1)};
        p.subtotal = 42.5;
        p.discountAmount = 0;
        p.taxAmount = 6.38;
        p.totalPrice = p.totalDue = 48.88;
        // Without tenders of its own a sale is paid by one cash tender for the full 48.88, with an
        // id made from the reference so that sales do not share it.
        if (tenders.empty())
            tenders = {TenderEntity{QStringLiteral("t-") + reference, kCash, 48.88, TenderStatus::idle, {}, {}, {}, {}}};
        p.tenders = std::move(tenders);
        p.qrCodeData = qr;
        p.referenceNumber = reference;
        if (customer) {
            // "Sara Ali" becomes first name "Sara" and last name "Ali". A single word leaves the
            // last name empty, and a third word is ignored.
            const QStringList parts = customer->split(QLatin1Char(' '));
            auto c = db::testing::await(writer->createCustomer(std::nullopt, parts.value(0), parts.value(1), phone.value_or(QString())));
            EXPECT_TRUE(c.has_value());
            if (c)
                p.customerId = c->id;
        }
        auto id = db::testing::await(env->orders->call(p));
        EXPECT_TRUE(id.has_value()) << (id ? "" : failureText(id.error()).toStdString());
        // Each sale is a minute later than the one before, which gives newest-first lists a
        // definite order.
        saleTime = saleTime.addSecs(60);
        // A failed sale is reported by the EXPECT above and gives 0, as ASSERT cannot be used in a
        // function that returns a value.
        return id.value_or(0);
    }
    template <class Page>
    Page* show(till::testing::Window& w, Page* page)
    {
        // The layout makes the page a child of the window, which then deletes it. A window takes
        // one layout, so each page needs a Window of its own.
        auto* l = new QVBoxLayout(&w.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
        settle();
        return page;
    }
    void settle() { tavrin::testing::settle(); }

    QDateTime saleTime = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    std::shared_ptr<pos::testing::SyncSaleWriter> writer;
    std::shared_ptr<HistoryEnvironment> env;
    // Made with the fixture and not in build(), so the saved printer and the recorded receipts
    // outlive restart().
    std::shared_ptr<tavrin::testing::RecordingPrinterService> printer = std::make_shared<tavrin::testing::RecordingPrinterService>();
    PosSessionContext seller;
    tavrin::testing::FakeTime time;
    std::vector<qint64> opened;
    int backs = 0;
};

} // namespace tavrin::pos::history::testing
